#pragma once
// The automation interfaces of a container's interaction modes.
//
// IContainerModeEvents is what an outside object implements to be a mode of
// a container: the container's mode handler for it forwards the input,
// tracking, drawing and menu notifications it receives. Each method returns
// a result that the handler ignores. Booleans are 16-bit (-1 true, any
// non-zero value read back counts as true); the by-reference parameters
// come in holding the handler's values (strings empty) and what the object
// leaves in them goes back to the handler. The menu and the message values
// are in-process values of pointer size; a device context is the
// platform's id.
//
// IContainerModeHandler exposes any registered mode handler (built-in or
// outside) to automation clients. Both stand outside the type library.

#include "platform/com/dispatch.h"
#include "platform/com/dispatch_table.h"
#include "platform/com/word_bool.h"
#include "platform/drawing/device_context.h"
#include "typelib/ole_handle.h"

#include <cstdint>
#include <string>

class IContainerModeEvents : public IUnknown {
public:
    static constexpr GUID Iid = GuidLiteral("{7770200B-170B-11D7-A13A-0050BF5A903A}");
    using BaseInterface = IUnknown;

    virtual HRESULT Activate() = 0;
    virtual HRESULT Deactivate() = 0;
    // PopupMenu: the menu the container is about to show.
    virtual HRESULT ContextPopup(int32_t X, int32_t Y, intptr_t PopupMenu, WordBool* Handled) = 0;
    virtual HRESULT ContextPopupClosed() = 0;
    virtual HRESULT GetDescription(std::u16string* Caption, std::u16string* Hint, std::u16string* LongCaption,
                                   int32_t* ImageIndex, WordBool* Enabled, int32_t* ShortCut, int32_t* Group,
                                   int32_t* Order) = 0;
    virtual HRESULT GetItemGroupCount(int32_t* Count) = 0;
    virtual HRESULT GetItemGroup(int32_t Group, std::u16string* Caption, int32_t* ImageIndex) = 0;
    virtual HRESULT GetItem(int32_t Group, int32_t Index, std::u16string* Caption, int32_t* ImageIndex,
                            WordBool* Enabled, int32_t* ShortCut) = 0;
    virtual HRESULT IsItemChecked(WordBool* Checked) = 0;
    virtual HRESULT DrawItemImage(int32_t Group, int32_t Index, HDC DC, int32_t Left, int32_t Top, int32_t Right,
                                  int32_t Bottom) = 0;
    virtual HRESULT InitiateAction() = 0;
    // Result is the message's own result field.
    virtual HRESULT WndProc(int32_t Msg, uintptr_t WParam, intptr_t LParam, intptr_t* Result,
                            WordBool* Handled) = 0;
    virtual HRESULT WindowCreated() = 0;
    // Cursor comes in as 0; its low 16 bits are the cursor identifier.
    virtual HRESULT GetCursor(int32_t X, int32_t Y, int32_t* Cursor) = 0;
    virtual HRESULT MouseDown(int32_t Button, int32_t Shift, int32_t X, int32_t Y, WordBool* Handled) = 0;
    virtual HRESULT MouseUp(int32_t Button, int32_t Shift, int32_t X, int32_t Y, WordBool* Handled) = 0;
    virtual HRESULT MouseMove(int32_t Shift, int32_t X, int32_t Y) = 0;
    virtual HRESULT MouseWheel(int32_t Shift, int32_t X, int32_t Y, WordBool Down, WordBool* Handled) = 0;
    virtual HRESULT MouseEnter() = 0;
    virtual HRESULT MouseLeave() = 0;
    // A virtual key code; its low 16 bits count.
    virtual HRESULT KeyDown(int32_t* Key, int32_t Shift) = 0;
    virtual HRESULT KeyUp(int32_t* Key, int32_t Shift) = 0;
    // A character code.
    virtual HRESULT KeyPress(int32_t* Key) = 0;
    // The tracked point in flat coordinates, which the object may move.
    virtual HRESULT Tracking(double PrevX, double PrevY, double* X, double* Y) = 0;
    virtual HRESULT Tracked(double* X, double* Y, WordBool* Continue) = 0;
    virtual HRESULT ViewChanged() = 0;
    virtual HRESULT BeforeContentDraw() = 0;
    virtual HRESULT AfterContentDraw() = 0;
    virtual HRESULT AfterPaint() = 0;
    virtual HRESULT BeforePaint() = 0;

protected:
    ~IContainerModeEvents() = default;
};

// Groups and items are counted from 0.
class IContainerModeHandler : public IDispatch {
public:
    static constexpr GUID Iid = GuidLiteral("{7770200C-170B-11D7-A13A-0050BF5A903A}");
    using BaseInterface = IDispatch;
    static const TDispatchTable& DispatchTable();

    virtual HRESULT Get_GroupIndex(int32_t* Value) = 0;
    virtual HRESULT Get_ItemIndex(int32_t* Value) = 0;
    // The values go in to the handler and come back as it leaves them.
    virtual HRESULT GetDescription(std::u16string* Caption, std::u16string* Hint, std::u16string* TwoLineCaption,
                                   int32_t* ImageIndex, WordBool* Enabled, int32_t* ShortCut, int32_t* Group,
                                   int32_t* Order) = 0;
    virtual HRESULT Get_ItemGroupCount(int32_t* Value) = 0;
    virtual HRESULT GetItemGroup(int32_t Group, std::u16string* Caption, int32_t* ItemCount,
                                 int32_t* ImageIndex) = 0;
    virtual HRESULT GetItem(int32_t Group, int32_t Index, std::u16string* Caption, int32_t* ImageIndex,
                            WordBool* Enabled, int32_t* ShortCut) = 0;
    virtual HRESULT Get_IsItemChecked(WordBool* Value) = 0;
    // DC must name a live device context.
    virtual HRESULT DrawItemImage(int32_t Group, int32_t Index, HDC DC, int32_t Left, int32_t Top, int32_t Right,
                                  int32_t Bottom) = 0;
    virtual HRESULT GetGroupAndOrder(int32_t* Group, int32_t* Order) = 0;
    virtual HRESULT Get_HasItems(WordBool* Value) = 0;
    virtual HRESULT Get_IsCurrent(WordBool* Value) = 0;
    virtual HRESULT Get_Name(std::u16string* Value) = 0;
    // The outside object of a mode that one implements; nil for the others.
    virtual HRESULT Get_Events(IContainerModeEvents** Value) = 0;
    // Identifies the handler while it lives.
    virtual HRESULT Get_Handle(OLE_HANDLE* Value) = 0;

protected:
    ~IContainerModeHandler() = default;
};
