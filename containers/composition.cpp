/*
 * Holds the composition's own transformation step, the text and shortcut of its standard scales,
 * and the state behind its setters. Every setter returns early on an unchanged value and otherwise
 * marks the composition modified, so OnModified fires only on a real change. The step reads the
 * composition's cached cosine and sine, which SetSystemAxesRotation recomputes on each change.
 * Bookmarks and standard scales are owned here through unique_ptr, while containers are only
 * listed.
 */
#include "containers/composition.h"

#include "containers/custom_container.h"
#include "controls/edits/scale_selector.h"
#include "foundation/numbers/values.h"
#include "platform/system/exceptions.h"
#include "platform/text/format.h"

#include <algorithm>
#include <cmath>

// --- The transformation step ----------------------------------------------

void TCompositionTransformationStep::Forward(int Count, const TDoublePoint* Source, TDoublePoint* Dest)
{
    // The cached cosine and sine go in with the angle, so the step does not call trigonometry for
    // each batch of points.
    AxesRotationForward(Composition->SystemAxes(), Composition->SystemAxesRotation(), Composition->RotationCos(),
                        Composition->RotationSin(), Count, Source, Dest);
}

void TCompositionTransformationStep::Backward(int Count, const TDoublePoint* Source, TDoublePoint* Dest)
{
    AxesRotationBackward(Composition->SystemAxes(), Composition->SystemAxesRotation(), Composition->RotationCos(),
                         Composition->RotationSin(), Count, Source, Dest);
}

double TCompositionTransformationStep::ForwardAngle(const TModelPoint&, double Angle)
{
    return AxesAngleToStandard(Composition->SystemAxes(), Angle) + Composition->SystemAxesRotation();
}

double TCompositionTransformationStep::BackwardAngle(const TModelPoint&, double Angle)
{
    // The steps run in the reverse order of ForwardAngle: the rotation is taken off first, then
    // the angle goes back into the composition's axes.
    return StandardAngleToAxes(Composition->SystemAxes(), Angle - Composition->SystemAxesRotation());
}

bool TCompositionTransformationStep::IsMirrored() { return IsMirroredAxes(Composition->SystemAxes()); }

// --- Standard scales --------------------------------------------------------

std::string TStandardScale::GetText() const
{
    std::string text = ScaleToText(Scale);
    // Hot key 0 and negative hot keys get no suffix. A hot key past the table gets a shortcut of
    // 0, which is added only if its text is not empty.
    if (HotKey > 0) {
        const std::string shortcut = ShortCutToText(GetShortCut());
        if (!shortcut.empty())
            text += " (" + shortcut + ")";
    }
    return text;
}

TShortCut TStandardScale::GetShortCut() const
{
    // Hot keys index ScaleShortCuts directly, so slot 0 stands for "none". For example, hot key 3
    // reads ScaleShortCuts[3].
    if (HotKey < 0 || HotKey >= int(ScaleShortCuts.size()))
        return 0;
    return ScaleShortCuts[size_t(HotKey)];
}

// --- The composition --------------------------------------------------------

TComposition::TComposition(TComponent* AOwner) : TComponent(AOwner)
{
    // The step keeps a raw pointer back to this composition, so it must not outlive it. Owning it
    // through Step ties the two lifetimes together.
    Step = std::make_unique<TCompositionTransformationStep>(this);
    auto scale = std::make_unique<TStandardScale>();
    scale->Scale = 1.0;
    scale->HotKey = 1;
    StandardScales.push_back(std::move(scale));
}

TComposition::~TComposition()
{
    // The containers drop the composition here, while it is still whole:
    // they leave its list and redraw through their own axes.
    while (!Containers.empty()) {
        // Each pass takes the last container. The loop ends only because SetComposition(nullptr)
        // takes that container out of Containers.
        TCustomContainer* container = Containers.back();
        container->SetComposition(nullptr);
        container->RedrawAll(true, true);
    }
}

void TComposition::SetSystemAxes(TSystemAxes Value)
{
    if (Value == FSystemAxes)
        return;
    FSystemAxes = Value;
    SetModified(true);
}

void TComposition::SetSystemAxesRotation(double Value)
{
    // The comparison is exact, so a rotation that differs only by rounding still counts as a
    // change and marks the composition modified.
    if (Value == FSystemAxesRotation)
        return;
    FSystemAxesRotation = Value;
    FRotationCos = std::cos(Value);
    FRotationSin = std::sin(Value);
    SetModified(true);
}

bool TComposition::IsSystemAxesRotationStored() const { return !IsZeroValue(FSystemAxesRotation); }

void TComposition::FillSteps(TTransformKind, TTransformationStepList& List)
{
    // A rotation within the zero tolerance counts as none. With standard axes the step is then
    // left out of the chain entirely.
    if (FSystemAxes != saXright_Yup || !IsZeroValue(FSystemAxesRotation))
        List.push_back(Step.get());
}

void TComposition::SetShowScrollBars(bool Value)
{
    if (Value == FShowScrollBars)
        return;
    FShowScrollBars = Value;
    SetModified(true);
}

void TComposition::SetModified(bool Value, int)
{
    if (Value == FModified)
        return;
    FModified = Value;
    // Setting True twice fires the event once. Setting False never fires it.
    if (Value && OnModified)
        OnModified(this);
}

// --- Containers -------------------------------------------------------------

TCustomContainer* TComposition::GetContainer(int Index) const
{
    if (Index < 0 || Index >= int(Containers.size()))
        RaiseListIndexError(Index);
    return Containers[size_t(Index)];
}

TCustomContainer* TComposition::FirstContainer() const { return Containers.empty() ? nullptr : Containers.front(); }

void TComposition::InvalidateAll()
{
    for (TCustomContainer* container : Containers)
        container->Invalidate();
}

void TComposition::ViewChangedAll()
{
    for (TCustomContainer* container : Containers) {
        container->ViewChanged();
        container->RedrawAll(true, true);
    }
}

// --- Bookmarks --------------------------------------------------------------

TContainerBookmark* TComposition::GetBookmark(int Index) const
{
    if (Index < 0 || Index >= int(Bookmarks.size()))
        RaiseListIndexError(Index);
    return Bookmarks[size_t(Index)].get();
}

TContainerBookmark* TComposition::AddBookmark(TCustomContainer* Container)
{
    Bookmarks.push_back(std::make_unique<TContainerBookmark>());
    // The new bookmark is already in the list when the free name and number are searched. The
    // taken lambda therefore skips it by pointer.
    TContainerBookmark* bookmark = Bookmarks.back().get();
    // Without a container the bookmark keeps an empty name, number 0 and scale 0.
    if (!Container)
        return bookmark;
    bookmark->ViewCenter = Container->GetViewCenter();
    bookmark->ViewScale = Container->ViewScale();
    auto taken = [&](auto Same) {
        return std::any_of(Bookmarks.begin(), Bookmarks.end(), [&](const auto& other) {
            return other.get() != bookmark && Same(*other);
        });
    };
    // Picks the lowest free N. For example, with "Закладка 1" and "Закладка 3" taken, the new name
    // is "Закладка 2".
    for (int n = 1;; ++n) {
        std::string name = Format("Закладка %d", {n});
        if (!taken([&](const TContainerBookmark& other) { return other.Name == name; })) {
            bookmark->Name = std::move(name);
            break;
        }
    }
    // The number is searched apart from the name. For example, with numbers 1 and 2 in use, it is
    // 3 even when the name took N = 1.
    for (int number = 1;; ++number)
        if (!taken([&](const TContainerBookmark& other) { return other.Number == number; })) {
            bookmark->Number = number;
            break;
        }
    return bookmark;
}

void TComposition::DeleteBookmark(int Index)
{
    // Called only for its range check, which raises before erase could run past the end. Erasing
    // destroys the bookmark.
    GetBookmark(Index);
    Bookmarks.erase(Bookmarks.begin() + Index);
}

void TComposition::GoToBookmark(TCustomContainer* Container, int Index)
{
    // With no container, the index is not checked.
    if (!Container)
        return;
    const TContainerBookmark* bookmark = GetBookmark(Index);
    Container->SetViewCentered(bookmark->ViewCenter, 2, bookmark->ViewScale);
}

void TComposition::ClearBookmarks() { Bookmarks.clear(); }
