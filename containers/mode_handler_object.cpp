/*
 * Adapts a TContainerModeHandler to the IContainerModeHandler COM interface. Methods with out
 * pointers return E_POINTER for a null one, then hand their body to Act, which runs it through
 * SafeCall on the linked handler and skips it when there is no handler. Read stores a neutral
 * value before asking, so without a handler the getters answer -1, 0, false or an empty name.
 * Strings cross as UTF-16 and reach the handler as UTF-8, then go back converted. On the handler's
 * side, GetInterface obtains this object through the handler's ComObject and queries the interface
 * from it.
 */
#include "containers/mode_handler_object.h"

#include "containers/container_mode_com.h"
#include "platform/com/ole_errors.h"
#include "platform/drawing/canvas.h"
#include "platform/text/wide_string.h"

// link_ ties this COM object's own IUnknown to Handler; Handler() later returns the handler
// through it, or null, which Act checks for.
TCContainerModeHandler::TCContainerModeHandler(TContainerModeHandler* Handler) : link_(GetUnknown(), Handler) {}

// Act runs body on the linked handler inside SafeCall; with no handler the body is skipped and
// SafeCall's result is returned.
template <class Body>
HRESULT TCContainerModeHandler::Act(Body&& body)
{
    return SafeCall([&] {
        if (TContainerModeHandler* handler = Handler())
            body(*handler);
    });
}

template <class T, class Body>
HRESULT TCContainerModeHandler::Read(T* Value, T Neutral, Body&& body)
{
    // The neutral value is stored before the body runs, so a missing handler, or a body that
    // throws before assigning, leaves the caller -1, 0, false or empty.
    if (Value == nullptr)
        return E_POINTER;
    *Value = Neutral;
    return Act([&](TContainerModeHandler& h) { *Value = body(h); });
}

HRESULT TCContainerModeHandler::Get_GroupIndex(int32_t* Value)
{
    return Read(Value, -1, [](TContainerModeHandler& h) { return h.GroupIndex; });
}

HRESULT TCContainerModeHandler::Get_ItemIndex(int32_t* Value)
{
    return Read(Value, -1, [](TContainerModeHandler& h) { return h.ItemIndex; });
}

HRESULT TCContainerModeHandler::GetDescription(std::u16string* Caption, std::u16string* Hint,
                                               std::u16string* TwoLineCaption, int32_t* ImageIndex,
                                               WordBool* Enabled, int32_t* ShortCut, int32_t* Group, int32_t* Order)
{
    // Every out pointer is required; the strings and flags are in and out: their current values go
    // to the handler and its answers are written back.
    if (!Caption || !Hint || !TwoLineCaption || !ImageIndex || !Enabled || !ShortCut || !Group || !Order)
        return E_POINTER;
    return Act([&](TContainerModeHandler& h) {
        std::string caption = WideToUtf8(*Caption), hint = WideToUtf8(*Hint), twoLine = WideToUtf8(*TwoLineCaption);
        bool enabled = bool(*Enabled);
        TShortCut shortCut = TShortCut(*ShortCut);
        h.GetDescription(caption, hint, twoLine, *ImageIndex, enabled, shortCut, *Group, *Order);
        *Caption = Utf8ToWide(caption);
        *Hint = Utf8ToWide(hint);
        *TwoLineCaption = Utf8ToWide(twoLine);
        *Enabled = enabled;
        *ShortCut = shortCut;
    });
}

HRESULT TCContainerModeHandler::Get_ItemGroupCount(int32_t* Value)
{
    return Read(Value, 0, [](TContainerModeHandler& h) { return h.GetItemGroupCount(); });
}

HRESULT TCContainerModeHandler::GetItemGroup(int32_t Group, std::u16string* Caption, int32_t* ItemCount,
                                             int32_t* ImageIndex)
{
    if (!Caption || !ItemCount || !ImageIndex)
        return E_POINTER;
    return Act([&](TContainerModeHandler& h) {
        std::string caption = WideToUtf8(*Caption);
        h.GetItemGroup(Group, caption, *ImageIndex, *ItemCount);
        *Caption = Utf8ToWide(caption);
    });
}

HRESULT TCContainerModeHandler::GetItem(int32_t Group, int32_t Index, std::u16string* Caption, int32_t* ImageIndex,
                                        WordBool* Enabled, int32_t* ShortCut)
{
    if (!Caption || !ImageIndex || !Enabled || !ShortCut)
        return E_POINTER;
    return Act([&](TContainerModeHandler& h) {
        std::string caption = WideToUtf8(*Caption);
        bool enabled = bool(*Enabled);
        TShortCut shortCut = TShortCut(*ShortCut);
        h.GetItem(Group, Index, caption, *ImageIndex, enabled, shortCut);
        *Caption = Utf8ToWide(caption);
        *Enabled = enabled;
        *ShortCut = shortCut;
    });
}

HRESULT TCContainerModeHandler::Get_IsItemChecked(WordBool* Value)
{
    return Read(Value, VARIANT_FALSE, [](TContainerModeHandler& h) { return WordBool(h.IsItemChecked()); });
}

HRESULT TCContainerModeHandler::DrawItemImage(int32_t Group, int32_t Index, HDC DC, int32_t Left, int32_t Top,
                                              int32_t Right, int32_t Bottom)
{
    return Act([&](TContainerModeHandler& h) {
        // The DC must be one that FindDeviceContext knows; otherwise an EOleSysError with
        // E_INVALIDARG is raised inside Act.
        if (FindDeviceContext(DC) == nullptr)
            throw EOleSysError(E_INVALIDARG, "Недопустимый контекст устройства: " + std::to_string(DC));
        TCanvas canvas(DC);
        h.DrawItemImage(Group, Index, canvas, {Left, Top, Right, Bottom});
    });
}

HRESULT TCContainerModeHandler::GetGroupAndOrder(int32_t* Group, int32_t* Order)
{
    if (!Group || !Order)
        return E_POINTER;
    return Act([&](TContainerModeHandler& h) { h.GetGroupAndOrder(*Group, *Order); });
}

HRESULT TCContainerModeHandler::Get_HasItems(WordBool* Value)
{
    return Read(Value, VARIANT_FALSE, [](TContainerModeHandler& h) { return WordBool(h.HasItems()); });
}

HRESULT TCContainerModeHandler::Get_IsCurrent(WordBool* Value)
{
    return Read(Value, VARIANT_FALSE, [](TContainerModeHandler& h) { return WordBool(h.IsCurrent()); });
}

HRESULT TCContainerModeHandler::Get_Name(std::u16string* Value)
{
    return Read(Value, std::u16string(), [](TContainerModeHandler& h) { return Utf8ToWide(h.GetName()); });
}

HRESULT TCContainerModeHandler::Get_Events(IContainerModeEvents** Value)
{
    if (Value == nullptr)
        return E_POINTER;
    *Value = nullptr;
    return Act([&](TContainerModeHandler& h) {
        // Null was stored first, so a handler that is not a TContainerModeCOM answers with no
        // events object; the ComPtr copy takes a reference and Detach hands it to the caller.
        if (auto* outside = dynamic_cast<TContainerModeCOM*>(&h))
            *Value = ComPtr<IContainerModeEvents>(outside->Events).Detach();
    });
}

HRESULT TCContainerModeHandler::Get_Handle(OLE_HANDLE* Value)
{
    return Read(Value, OLE_HANDLE(0), [](TContainerModeHandler& h) { return h.ComObject.Handle(); });
}

// --- The handler's side --------------------------------------------------

ComPtr<IContainerModeHandler> TContainerModeHandler::GetInterface()
{
    // ComObject.Object is given a factory that builds a TCContainerModeHandler for this handler;
    // the interface is then queried from the object it returns.
    const ComPtr<IUnknown> object =
        ComObject.Object([&] { return MakeModelComObject<TCContainerModeHandler, TContainerModeHandler>(this); });
    return QueryAs<IContainerModeHandler>(object.Get());
}
