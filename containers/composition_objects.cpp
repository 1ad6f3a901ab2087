/*
 * Automation methods over bookmarks, standard scales and the composition. Each method hands a
 * lambda over the linked model object to Read, ReadObject or Act. Setters write the model fields
 * directly or go through the composition's own setters, so those setters' change checks and
 * modified marking still apply. The GetInterface methods at the end make each model object's
 * automation object through its ComObject link and query it for the wanted interface.
 */
#include "containers/composition_objects.h"

#include "containers/composition.h"
#include "containers/container_object_arguments.h"
#include "containers/custom_container.h"
#include "foundation/automation/geometry_conversions.h"
#include "platform/system/exceptions.h"
#include "platform/text/wide_string.h"
#include "typelib/container_interfaces.h"

namespace {

// A stored flag takes the low byte of the value.
bool LowByteFlag(int32_t Value) { return uint8_t(Value) != 0; }

// Shared by Get_StandardScale and DeleteStandardScale. It raises the list index error before any
// access outside the list.
template <class T>
T& ListItem(std::vector<std::unique_ptr<T>>& List, int32_t Index)
{
    if (Index < 0 || size_t(Index) >= List.size())
        RaiseListIndexError(Index);
    return *List[size_t(Index)];
}

} // namespace

// --- Bookmark ----------------------------------------------------------------

HRESULT TCContainerBookmark::Get_Name(std::u16string* Value)
{
    // Bookmark names are held in UTF-8 and cross the interface in UTF-16.
    return Read(Value, std::u16string(), [](TContainerBookmark& b) { return Utf8ToWide(b.Name); });
}

HRESULT TCContainerBookmark::Set_Name(const std::u16string& Value)
{
    return Act([&](TContainerBookmark& b) { b.Name = WideToUtf8(Value); });
}

HRESULT TCContainerBookmark::Get_Center(IModelPoint** Value)
{
    // The bookmark's flat centre goes out through the model-point conversion with fixed extra
    // arguments.
    return ReadObject(Value, [](TContainerBookmark& b) { return ModelPointToIModelPoint(b.ViewCenter, 0, {}); });
}

HRESULT TCContainerBookmark::Set_Center(IModelPoint* Value)
{
    return Act([&](TContainerBookmark& b) {
        // p starts zeroed, so anything the conversion leaves unset is zero rather than
        // indeterminate.
        TModelPoint p{};
        IModelPointToModelPoint(Value, p);
        b.ViewCenter = p;
    });
}

// A null pointer-to-pointer passes on as a null point.
HRESULT TCContainerBookmark::_Set_Center(IModelPoint** Value) { return Set_Center(Value ? *Value : nullptr); }

HRESULT TCContainerBookmark::Get_Scale(double* Value)
{
    return Read(Value, 1.0, [](TContainerBookmark& b) { return b.ViewScale; });
}

HRESULT TCContainerBookmark::Set_Scale(double Value)
{
    return Act([&](TContainerBookmark& b) { b.ViewScale = Value; });
}

HRESULT TCContainerBookmark::Get_Number(int32_t* Value)
{
    // There is no setter for Number: only AddBookmark assigns it.
    return Read(Value, 0, [](TContainerBookmark& b) { return int32_t(b.Number); });
}

// --- Standard scale ------------------------------------------------------------

HRESULT TCStandardScale::Get_Scale(double* Value)
{
    return Read(Value, 1.0, [](TStandardScale& s) { return s.Scale; });
}

HRESULT TCStandardScale::Set_Scale(double Value)
{
    return Act([&](TStandardScale& s) { s.Scale = Value; });
}

HRESULT TCStandardScale::Get_HotKey(int32_t* Value)
{
    return Read(Value, 0, [](TStandardScale& s) { return int32_t(s.HotKey); });
}

HRESULT TCStandardScale::Set_HotKey(int32_t Value)
{
    // Any value is accepted. GetShortCut turns hot keys outside the table into 0, and GetText then
    // shows no shortcut.
    return Act([&](TStandardScale& s) { s.HotKey = Value; });
}

HRESULT TCStandardScale::Get_ShortCut(int32_t* Value)
{
    // Derived from the hot key through the scale selector's table.
    return Read(Value, 0, [](TStandardScale& s) { return int32_t(s.GetShortCut()); });
}

HRESULT TCStandardScale::Get_Text(std::u16string* Value)
{
    return Read(Value, std::u16string(), [](TStandardScale& s) { return Utf8ToWide(s.GetText()); });
}

// --- Composition -----------------------------------------------------------------

HRESULT TCComposition::InvalidateAll()
{
    return Act([](TComposition& c) { c.InvalidateAll(); });
}

HRESULT TCComposition::ViewChangedAll()
{
    return Act([](TComposition& c) { c.ViewChangedAll(); });
}

HRESULT TCComposition::Get_ContainerCount(int32_t* Value)
{
    return Read(Value, 0, [](TComposition& c) { return c.GetContainerCount(); });
}

HRESULT TCComposition::Get_Container(int32_t Index, ICustomContainer** Value)
{
    // GetContainer raises on a bad index, inside the lambda.
    return ReadObject(Value, [&](TComposition& c) { return c.GetContainer(Index)->GetInterface(); });
}

HRESULT TCComposition::Get_StoredFlag2(int32_t* Value)
{
    return Read(Value, 0, [](TComposition& c) { return int32_t(c.StoredFlag2); });
}

HRESULT TCComposition::Set_StoredFlag2(int32_t Value)
{
    // Only the low byte counts. For example, 256 gives false and 257 gives true.
    return Act([&](TComposition& c) { c.StoredFlag2 = LowByteFlag(Value); });
}

HRESULT TCComposition::Get_StoredFlag1(int32_t* Value)
{
    return Read(Value, 0, [](TComposition& c) { return int32_t(c.StoredFlag1); });
}

HRESULT TCComposition::Set_StoredFlag1(int32_t Value)
{
    return Act([&](TComposition& c) { c.StoredFlag1 = LowByteFlag(Value); });
}

HRESULT TCComposition::Get_SystemAxes(int32_t* Value)
{
    return Read(Value, 0, [](TComposition& c) { return int32_t(c.SystemAxes()); });
}

HRESULT TCComposition::Set_SystemAxes(int32_t Value)
{
    // Values outside the axes enumeration are refused by CheckedRange before SetSystemAxes sees
    // them.
    return Act([&](TComposition& c) { c.SetSystemAxes(TSystemAxes(CheckedRange(Value, saXright_Yup, saXdown_Yleft))); });
}

HRESULT TCComposition::Get_SystemAxesRotation(double* Value)
{
    return Read(Value, 0.0, [](TComposition& c) { return c.SystemAxesRotation(); });
}

HRESULT TCComposition::Set_SystemAxesRotation(double Value)
{
    return Act([&](TComposition& c) { c.SetSystemAxesRotation(Value); });
}

HRESULT TCComposition::Get_MainContainer(ICustomContainer** Value)
{
    return ReadObject(Value, [](TComposition& c) {
        TCustomContainer* first = c.FirstContainer();
        // Null when the composition has no containers.
        return first ? first->GetInterface() : nullptr;
    });
}

HRESULT TCComposition::Get_MinScale(double* Value)
{
    return Read(Value, 0.0, [](TComposition& c) { return c.MinScale; });
}

HRESULT TCComposition::Set_MinScale(double Value)
{
    return Act([&](TComposition& c) { c.MinScale = Value; });
}

HRESULT TCComposition::Get_MaxScale(double* Value)
{
    return Read(Value, 0.0, [](TComposition& c) { return c.MaxScale; });
}

HRESULT TCComposition::Set_MaxScale(double Value)
{
    return Act([&](TComposition& c) { c.MaxScale = Value; });
}

HRESULT TCComposition::Get_ShowScrollBars(WordBool* Value)
{
    return Read(Value, VARIANT_FALSE, [](TComposition& c) { return WordBool(c.ShowScrollBars()); });
}

HRESULT TCComposition::Set_ShowScrollBars(WordBool Value)
{
    // Any nonzero WordBool counts as true, not only VARIANT_TRUE.
    return Act([&](TComposition& c) { c.SetShowScrollBars(bool(Value)); });
}

HRESULT TCComposition::Get_Handle(OLE_HANDLE* Value)
{
    return Read(Value, OLE_HANDLE(0), [](TComposition& c) { return c.ComObject.Handle(); });
}

HRESULT TCComposition::AddBookmark(ICustomContainer* Container, IContainerBookmark** Value)
{
    return ReadObject(Value, [&](TComposition& c) -> ComPtr<IContainerBookmark> {
        // Unlike TComposition::AddBookmark, which adds a blank bookmark for a null container, no
        // bookmark is added when no container comes through here, and the result is null.
        TCustomContainer* container = ArgumentContainer(Container);
        return container ? c.AddBookmark(container)->GetInterface() : nullptr;
    });
}

HRESULT TCComposition::DeleteBookmark(int32_t Index)
{
    return Act([&](TComposition& c) { c.DeleteBookmark(Index); });
}

HRESULT TCComposition::GoToBookmark(ICustomContainer* Container, int32_t Index)
{
    return Act([&](TComposition& c) {
        // With no container, the index is not checked and nothing happens.
        if (TCustomContainer* container = ArgumentContainer(Container))
            c.GoToBookmark(container, Index);
    });
}

HRESULT TCComposition::ClearBookmarks()
{
    return Act([](TComposition& c) { c.ClearBookmarks(); });
}

HRESULT TCComposition::Get_BookmarkCount(int32_t* Value)
{
    return Read(Value, 0, [](TComposition& c) { return c.GetBookmarkCount(); });
}

HRESULT TCComposition::Get_Bookmark(int32_t Index, IContainerBookmark** Value)
{
    return ReadObject(Value, [&](TComposition& c) { return c.GetBookmark(Index)->GetInterface(); });
}

HRESULT TCComposition::Get_StandardScaleCount(int32_t* Value)
{
    return Read(Value, 0, [](TComposition& c) { return int32_t(c.StandardScales.size()); });
}

HRESULT TCComposition::Get_StandardScale(int32_t Index, IStandardScale** Value)
{
    return ReadObject(Value, [&](TComposition& c) { return ListItem(c.StandardScales, Index).GetInterface(); });
}

HRESULT TCComposition::AddStandardScale(IStandardScale** Value)
{
    return ReadObject(Value, [](TComposition& c) {
        // A new scale has Scale 1.0 and hot key 0, so it has no shortcut until one is set.
        c.StandardScales.push_back(std::make_unique<TStandardScale>());
        return c.StandardScales.back()->GetInterface();
    });
}

HRESULT TCComposition::DeleteStandardScale(int32_t Index)
{
    return Act([&](TComposition& c) {
        // The range check runs first, so erase is never given an index outside the list.
        ListItem(c.StandardScales, Index);
        c.StandardScales.erase(c.StandardScales.begin() + Index);
    });
}

HRESULT TCComposition::Get_BackColor(int32_t* Value)
{
    return Read(Value, int32_t(0xFFFFFF), [](TComposition& c) { return int32_t(c.BackColor); });
}

HRESULT TCComposition::Set_BackColor(int32_t Value)
{
    return Act([&](TComposition& c) {
        const TColor color = TColor(Value);
        // The colour is stored on the composition and also pushed to each container. Only
        // containers whose colour differs are set and redrawn.
        c.BackColor = color;
        for (TCustomContainer* container : c.Containers)
            if (container->Color() != color) {
                container->SetColor(color);
                container->RedrawAll(true, true);
            }
    });
}

HRESULT TCComposition::Get_UnstoredFlag(int32_t* Value)
{
    return Read(Value, 0, [](TComposition& c) { return int32_t(c.UnstoredFlag); });
}

HRESULT TCComposition::Set_UnstoredFlag(int32_t Value)
{
    return Act([&](TComposition& c) { c.UnstoredFlag = LowByteFlag(Value); });
}

// --- The objects' side -------------------------------------------------------------

ComPtr<IContainerBookmark> TContainerBookmark::GetInterface()
{
    // The factory lambda runs only when no automation object is linked yet. Later calls get the
    // same object.
    const ComPtr<IUnknown> object =
        ComObject.Object([&] { return MakeModelComObject<TCContainerBookmark, TContainerBookmark>(this); });
    return QueryAs<IContainerBookmark>(object.Get());
}

ComPtr<IStandardScale> TStandardScale::GetInterface()
{
    const ComPtr<IUnknown> object =
        ComObject.Object([&] { return MakeModelComObject<TCStandardScale, TStandardScale>(this); });
    return QueryAs<IStandardScale>(object.Get());
}

ComPtr<IComposition> TComposition::GetInterface()
{
    // The class comes from the virtual GetAutomationClass, so a derived composition can supply its
    // own automation class.
    const ComPtr<IUnknown> object = ComObject.Object([&] { return GetAutomationClass()(this); });
    return QueryAs<IComposition>(object.Get());
}

TComClass<TComposition> TComposition::GetAutomationClass()
{
    return &MakeModelComObject<TCComposition, TComposition>;
}
