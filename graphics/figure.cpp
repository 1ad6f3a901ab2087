/*
 * Implements the figure base: the flag word, the stream image, the destroying delete that routes a
 * figure still in its set through the set, and the update protocol. BeginUpdate and EndUpdate
 * count nesting in the low bits of FFlags. Only the outermost pair of a figure in a normal set
 * checks that the set is editable, announces the change kinds before and after, and opens the
 * set's change group and an undo level. In that level it records an opening entry, then the stream
 * image when a kind is named, then a closing entry. Assign and Clone build on this protocol and on
 * the stream image, and Change forwards each notification to an editable set and drops the caches
 * that an X/Y or Z change makes stale.
 */
#include "graphics/figure.h"

#include <cstring>
#include <exception>
#include <memory>
#include <typeinfo>

#include "foundation/geometry/coordinate_convertors.h"
#include "foundation/geometry/coordinate_transformator.h"
#include "foundation/streams/stream_values.h"
#include "foundation/undo_manager.h"
#include "graphics/editable_figure_set.h"
#include "graphics/figure_texts.h"
#include "platform/com/com_ptr.h"
#include "platform/system/exceptions.h"
#include "platform/files/memory_stream.h"

namespace {

// Written first in every figure image and passed to StreamReadVersion as the version this code
// reads.
constexpr int32_t FigureVersion = 1;

// The flag mask of an undo entry: bit 0 X/Y, bit 1 Z, bit 2 M.
int32_t ChangeMask(bool XY, bool Z, bool M)
{
    // Example: XY and M give 1 | 4 = 5; the playback lambda in RecordUpdateEntry tests the same
    // three bits.
    return (XY ? 1 : 0) | (Z ? 2 : 0) | (M ? 4 : 0);
}

// The editable set a figure belongs to; null for none or another set.
TEditableFigureSet* EditableSetOf(TFigureSet* Set)
{
    return dynamic_cast<TEditableFigureSet*>(Set);
}

}  // namespace

TFigure::TFigure(TFigureSet* Set) : FSet(Set) {}

void* TFigure::operator new(std::size_t Size)
{
    return ::operator new(Size);
}

void TFigure::operator delete(void* Memory)
{
    ::operator delete(Memory);
}

void TFigure::operator delete(TFigure* Figure, std::destroying_delete_t)
{
    if (Figure->IsOwnedBySet()) {
        // The set frees the figure once it is out of its storage; when it
        // refuses before that, the figure stays in the set, which frees it
        // later. Either way nothing is left to do here, and a deallocation
        // cannot raise.
        try {
            Figure->FSet->Delete(Figure);
        } catch (...) {
        }
        return;
    }
    // The start of the whole object must be taken before the destructor runs, while the dynamic
    // type is still intact; for a descendant it can differ from Figure's own address, and it is
    // the address operator new returned.
    void* memory = dynamic_cast<void*>(Figure);
    // A destroying delete is not preceded by the destructor, so it is called here and the memory
    // is freed afterwards.
    Figure->~TFigure();
    ::operator delete(memory);
}

bool TFigure::IsOwnedBySet() const
{
    // The index must be in range and the set must hold this very figure there; a figure that only
    // points at a set, with index -1 or a stale index, is not owned and is freed directly.
    return FSet != nullptr && FSet->State() == TFigureSetState::fsNormal && FIndex >= 0 && FIndex < FSet->GetCount() &&
           FSet->GetFigure(FIndex) == this;
}

std::string TFigure::GetCaption() const
{
    return "Фигура";
}

void TFigure::Change(uint8_t Phase, uint8_t Kind)
{
    if (FSet != nullptr) {
        // A set that is not editable accepts visibility and selection but raises for fkXY, fkZ and
        // fkM, before any cache is dropped; a figure in no set only reaches the cache step below.
        if (TEditableFigureSet* editable = EditableSetOf(FSet))
            editable->FigureChanged(this, Phase, Kind);
        else if (Kind > fkSelected)
            throw Exception(FigureSetReadOnlyText);
    }
    // Example: Change(fpAfter, fkXY) clears the flag of cache 0, bit 28; fkM, fkVisible and
    // fkSelected drop no cache.
    if (Phase == fpAfter) {
        if (Kind == fkXY)
            InvalidateCache(0);
        else if (Kind == fkZ)
            InvalidateCache(1);
    }
}

void TFigure::Assign(const TFigure* Source)
{
    if (Source == nullptr)
        return;
    CheckNotProtected();
    // The exact dynamic classes must match, so a descendant of this class is refused too.
    if (typeid(*Source) != typeid(*this))
        throw Exception(FigureOtherClassText);
    // The copy may change any data, so the pair names every kind: the
    // loader's own pair is an inner one and announces nothing, and with no
    // kind named here the set and its R-tree would not hear of the change.
    // The outermost pair records the image before the copy.
    Modify(AssignFigureCaption, true, true, true, [&] {
        TMemoryStream image;
        Source->SaveToStream(image);
        // Rewound so that LoadFromStream reads the image from its start; the load also runs the
        // protection check and applies the hidden bit through SetVisible.
        image.SetPosition(0);
        LoadFromStream(image);
    });
}

void TFigure::SaveToStream(TStream& Stream) const
{
    StreamWriteVersion(Stream, FigureVersion);
    // The whole flag word goes out, with the nesting count and the cache, protected and selected
    // bits included.
    StreamWriteCardinal(Stream, FFlags);
}

void TFigure::LoadFromStream(TStream& Stream)
{
    // Checked before the version is read, so a protected figure raises without consuming any of
    // the stream.
    CheckNotProtected();
    int32_t version = 0;
    StreamReadVersion(Stream, version, FigureVersion, "фигура");
    const uint32_t flags = StreamReadCardinal(Stream);
    // Selection, protection, nesting and cache bits of the image are read but not applied; a
    // change of the hidden bit announces fkVisible through SetVisible.
    SetVisible((flags & FigureHiddenFlag) == 0);
}

void TFigure::Transform(ICoordinateConvertor&) {}

double TFigure::DistanceTo(const TModelPoint&, double)
{
    return UndefinedValue;
}

int TFigure::GetAdjustPointCount() const
{
    return 0;
}

TAdjustPoint TFigure::GetAdjustPoint(int) const
{
    return TAdjustPoint{};
}

TAdjustPointDynArray TFigure::GetAdjustPoints() const
{
    // Sized once from GetAdjustPointCount and then filled by index, so a descendant need only
    // override the count and the single-point getter.
    TAdjustPointDynArray points(GetAdjustPointCount());
    for (int i = 0; i < int(points.size()); ++i)
        points[i] = GetAdjustPoint(i);
    return points;
}

void TFigure::MoveAdjustPoint(int, const TModelPoint&, const TModelPoint&, int, TCanvas*, TCoordinateTransformator*) {}

void TFigure::DeleteAdjustPoints(const std::vector<int>&) {}

void TFigure::Release()
{
    // With a set, freeing is left to the set's Delete; with none, delete this reaches the
    // destroying delete, which finds no owning set and destroys and frees the figure.
    if (FSet != nullptr)
        FSet->Delete(this);
    else
        delete this;
}

bool TFigure::IsOutermostIn() const
{
    // False while any pair is open, for a figure in no set, and while the set is in a state other
    // than fsNormal; BeginUpdate and EndUpdate then only count.
    return UpdateCount() == 0 && FSet != nullptr && FSet->State() == TFigureSetState::fsNormal;
}

void TFigure::RecordUpdateEntry(TUndoManager& Undo, const std::string& Caption, bool Closing, bool XY, bool Z,
                                bool M)
{
    // The entry holds the index and the kind mask, not the figure: for example {3, 5} for figure 3
    // changing X/Y and M.
    const int32_t entry[2] = {FIndex, ChangeMask(XY, Z, M)};
    TFigureSet* set = FSet;
    // Undoing the opening of an update closes it, and undoing the closing
    // opens it again, on whatever figure then stands at the index.
    Undo.AddBuffer(
        entry, sizeof entry,
        [set, Closing](const void* Data, int) {
            int32_t recorded[2];
            // The two integers are copied out of the undo buffer before the mask is split into its
            // three bits.
            std::memcpy(recorded, Data, sizeof recorded);
            TFigure* figure = set->GetFigure(recorded[0]);
            const bool xy = recorded[1] & 1, z = recorded[1] & 2, m = recorded[1] & 4;
            if (Closing)
                figure->BeginUpdate("", xy, z, m);
            else
                figure->EndUpdate(xy, z, m);
        },
        Caption);
}

void TFigure::BeginUpdate(const std::string& Caption, bool XY, bool Z, bool M)
{
    // The nesting lives in the low 16 bits, so at 65535 open pairs one more increment would carry
    // out of the mask and UpdateCount would read 0; the call raises instead.
    if (UpdateCount() == int(FigureNestingMask))
        throw Exception(FigureTooManyBeginUpdatesText);
    if (!IsOutermostIn()) {
        // Incrementing FFlags raises the nesting field, which sits in its lowest bits.
        ++FFlags;
        return;
    }
    TEditableFigureSet* editable = EditableSetOf(FSet);
    // Only an editable set that is not read-only accepts an outermost pair.
    if (editable == nullptr || editable->ReadOnly())
        throw Exception(FigureSetReadOnlyText);
    // Before-announcements go out in the order X/Y, Z, M; ChangedAfter sends the
    // after-announcements in the reverse order.
    if (XY)
        Change(fpBefore, fkXY);
    if (Z)
        Change(fpBefore, fkZ);
    if (M)
        Change(fpBefore, fkM);
    TUndoManager* undo = GetUndoManager();
    if (undo != nullptr) {
        // The undo level opens before the opening entry, so that entry, the image and the closing
        // entry all belong to it; a failure to record closes the level with Finish(2) and passes
        // the exception on.
        undo->Start(Caption);
        try {
            RecordUpdateEntry(*undo, Caption, false, XY, Z, M);
        } catch (...) {
            undo->Finish(2);
            throw;
        }
    }
    // Counted before the set's group opens. If opening the group or saving the image raises, the
    // count is taken back and the undo level is closed.
    ++FFlags;
    try {
        FSet->BeginUpdate(Caption);
        try {
            // The image is the figure's state before the change, which its playback loads back;
            // with no kind named or no undo manager, nothing is saved.
            if ((XY || Z || M) && undo != nullptr)
                SaveUndoImage(Caption);
        } catch (...) {
            FSet->EndUpdate(0);
            throw;
        }
    } catch (...) {
        --FFlags;
        if (undo != nullptr)
            undo->Finish(2);
        throw;
    }
}

void TFigure::EndUpdate(bool XY, bool Z, bool M)
{
    if (UpdateCount() == 0)
        throw Exception(FigureEndUpdateWithoutBeginText);
    // Decremented first, so the outermost test below sees the count as it stands after this pair.
    --FFlags;
    if (!IsOutermostIn()) {
        // A figure in no set announces nothing, but the caches its change
        // made stale must go: its Change does only that.
        if (UpdateCount() == 0 && FSet == nullptr)
            ChangedAfter(XY, Z, M);
        return;
    }
    if (EditableSetOf(FSet) == nullptr)
        throw Exception(FigureSetReadOnlyText);
    // The set's group and the undo level close even when a hook raises.
    TUndoManager* undo = GetUndoManager();
    // Holds the first exception, so a failure of the set's EndUpdate wins over a failure to record
    // the closing entry; the undo level still finishes before either is rethrown.
    std::exception_ptr failure;
    try {
        FSet->EndUpdate(0);
    } catch (...) {
        failure = std::current_exception();
    }
    if (undo != nullptr) {
        try {
            RecordUpdateEntry(*undo, "", true, XY, Z, M);
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
        undo->Finish(0);
    }
    if (failure)
        std::rethrow_exception(failure);
    // Reached only when nothing failed, after the set's group and the undo level have closed.
    ChangedAfter(XY, Z, M);
}

void TFigure::ChangedAfter(bool XY, bool Z, bool M)
{
    if (M)
        Change(fpAfter, fkM);
    if (Z)
        Change(fpAfter, fkZ);
    if (XY)
        Change(fpAfter, fkXY);
}

void TFigure::CheckNotProtected() const
{
    if (Protected())
        throw Exception(FigureProtectedText);
}

void TFigure::SetVisible(bool Value)
{
    if (Visible() == Value)
        return;
    Change(fpBefore, fkVisible);
    // XOR toggles the bit; the early return guarantees it differs from Value.
    FFlags ^= FigureHiddenFlag;
    Change(fpAfter, fkVisible);
}

void TFigure::SetSelected(bool Value)
{
    if (Selected() == Value)
        return;
    Change(fpBefore, fkSelected);
    FFlags ^= FigureSelectedFlag;
    Change(fpAfter, fkSelected);
}

void TFigure::SetProtected(bool Value)
{
    // Bypasses Change, so even a protected figure can have its protection switched, and no set
    // hears of it.
    if (Value)
        FFlags |= FigureProtectedFlag;
    else
        FFlags &= ~FigureProtectedFlag;
}

TUndoManager* TFigure::GetUndoManager() const
{
    TEditableFigureSet* editable = EditableSetOf(FSet);
    return editable != nullptr ? editable->GetUndoManager() : nullptr;
}

void TFigure::SaveUndoImage(const std::string& Caption)
{
    TUndoManager* undo = GetUndoManager();
    if (undo == nullptr)
        return;
    TMemoryStream image;
    // The index goes first so that playback can find the figure before it reads the image.
    StreamWriteInteger(image, FIndex);
    SaveToStream(image);
    TFigureSet* set = FSet;
    // Captures the set, not the figure, so playback reaches the figure at the recorded index even
    // when that is a different object by then.
    undo->AddStream(&image, Caption, [set](TStream& Stream) {
        const int32_t index = StreamReadInteger(Stream);
        set->GetFigure(index)->LoadFromStream(Stream);
    });
}

void* TFigure::Data() const
{
    // A figure with index -1 has no slot in the set, so nothing is read or stored.
    return FSet != nullptr && FIndex >= 0 ? FSet->GetFigureData(FIndex) : nullptr;
}

void TFigure::SetData(void* Value)
{
    if (FSet != nullptr && FIndex >= 0)
        FSet->SetFigureData(FIndex, Value);
}

TFigure* TFigure::Clone(bool InSet)
{
    if (!InSet || FSet == nullptr) {
        // The copy starts in no set; if Assign raises, the unique_ptr deletes it and the
        // destroying delete frees it directly.
        std::unique_ptr<TFigure> copy(ClassType()(nullptr));
        copy->Assign(this);
        return copy.release();
    }
    TFigureSet* set = FSet;
    // One set group covers both adding the figure and copying into it; on failure the group is
    // closed and the exception is passed on.
    set->BeginUpdate(CloneFigureCaption);
    TFigure* copy = nullptr;
    try {
        copy = set->NewFigure();
        // Assign raises unless NewFigure made a figure of exactly this class.
        copy->Assign(this);
    } catch (...) {
        set->EndUpdate(0);
        throw;
    }
    set->EndUpdate(0);
    return copy;
}

void TFigure::FlatToModel(TCoordinateTransformator* Transformator)
{
    // With no steps there is nothing to convert, and no convertor object is made.
    if (Transformator == nullptr || !HasTransformationSteps(*Transformator))
        return;
    const ComPtr<ICoordinateConvertor> convertor = MakeComObject<TFlatToModelConvertor>(*Transformator);
    Transform(*convertor);
}
