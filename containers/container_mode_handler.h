#pragma once
// TContainerModeHandler: an exchangeable interaction mode of a container.
// The container hands its input, tracking and drawing notifications to its
// current handler, and to the other registered handlers that declare
// themselves listeners. A handler also describes itself for menus and tool
// bars and may offer sub-commands (items in groups). The base class does
// nothing and describes nothing.
//
// TContainerModeHandlerClass stands for a class reference with a virtual
// constructor: the container finds handlers by their exact class and makes
// new ones of a class it is given.

#include "containers/container_types.h"
#include "foundation/automation/com_object_link.h"
#include "platform/forms/components.h"
#include "platform/forms/messages.h"
#include "platform/drawing/point_rect.h"
#include "platform/system/shift_state.h"
#include "platform/system/shortcuts.h"
#include "platform/system/standard_cursors.h"

#include <memory>
#include <string>
#include <typeinfo>

class TBitmap;
class TCanvas;
class TContainerLayer;
class TCustomContainer;
class TPopupMenu;
class TContainerModeHandler;
class IContainerModeHandler;

struct TContainerModeHandlerClass {
    const std::type_info* Type;
    std::unique_ptr<TContainerModeHandler> (*Create)(TCustomContainer* Container, int Param);
};

// The class descriptor of T, a handler class constructible from
// (TCustomContainer*, int).
template <class T>
TContainerModeHandlerClass ModeHandlerClass()
{
    return {&typeid(T), [](TCustomContainer* Container, int Param) -> std::unique_ptr<TContainerModeHandler> {
                return std::make_unique<T>(Container, Param);
            }};
}

// The image of a mode that has no picture of its own in the shared image
// list.
inline constexpr int DefaultModeImageIndex = 361;

// The fixed self-description of a ready-made mode.
struct TModeDescription {
    const char* Caption;
    const char* LongCaption;  // may hold a line break
    const char* Hint;
    int ImageIndex;
    TShortCut ShortCut;
    int Group;
    int Order;
};

class TContainerModeHandler : public TObject {
public:
    TContainerModeHandler(TCustomContainer* AContainer, int AParam);
    TContainerModeHandler(const TContainerModeHandler&) = delete;
    TContainerModeHandler& operator=(const TContainerModeHandler&) = delete;

    TCustomContainer* Container;  // the owner of this handler
    int Param;                    // tells handlers of one class apart
    int GroupIndex = 0;           // the current item (sub-command), set by
    int ItemIndex = 0;            // TCustomContainer::SetModeHandler

    // The automation object (mode_handler_object.h), made on the first
    // request; it keeps a plain link to this handler, and whichever goes
    // first clears the other's. Its Handle names this handler.
    TComObjectLink ComObject{this};
    virtual ComPtr<IContainerModeHandler> GetInterface();

    // Whether this handler is of exactly that class.
    bool IsClass(const TContainerModeHandlerClass& HandlerClass) const;

    virtual void InitiateAction();
    // The cursor over client point (X, Y); 0 is the default cursor.
    virtual TCursor GetCursor(TShiftState Shift, int X, int Y);
    virtual void MouseMove(TShiftState Shift, int X, int Y);
    // Called after the handler became current / before another one (or
    // none) becomes current.
    virtual void Activate();
    virtual void Deactivate(TContainerModeHandler* NewHandler, int NewGroupIndex);

    // --- Self-description for menus and tool bars -------------------------
    // ImageIndex refers to the program's shared image list; Group and Order
    // sort the modes of tool bars and menus.
    virtual void GetDescription(std::string& Caption, std::string& Hint, std::string& LongCaption,
                                int& ImageIndex, bool& Enabled, TShortCut& ShortCut, int& Group, int& Order);
    virtual int GetItemGroupCount();
    virtual void GetItemGroup(int Group, std::string& Caption, int& ImageIndex, int& ItemCount);
    virtual void GetItem(int Group, int Index, std::string& Caption, int& ImageIndex, bool& Enabled,
                         TShortCut& ShortCut);
    virtual bool IsItemChecked();
    virtual void DrawItemImage(int Group, int Index, TCanvas& Canvas, const TRect& Rect);
    // The class name without its leading "T"; modes are found by it,
    // without regard to case.
    virtual std::string GetName();

    // --- Window and input ------------------------------------------------
    // The current handler sees every message of the container's window
    // first; Handled keeps the container from handling it.
    virtual void WndProc(TMessage& Message, bool& Handled);
    // The container's window was created again.
    virtual void WindowCreated();
    // A listener receives mouse input also while it is not current.
    virtual bool IsMouseListener();
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y, bool& Handled);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y, bool& Handled);
    virtual void MouseWheel(TShiftState Shift, TPoint MousePos, bool Down, bool& Handled);
    virtual void MouseEnter();
    virtual void MouseLeave();
    // A listener receives keys also while it is not current.
    virtual bool IsKeyListener();
    virtual void KeyDown(uint16_t& Key, TShiftState Shift);
    virtual void KeyUp(uint16_t& Key, TShiftState Shift);
    virtual void KeyPress(char32_t& Key);
    // Handled keeps the container from showing PopupMenu.
    virtual void ContextPopup(int X, int Y, TPopupMenu* PopupMenu, bool& Handled);
    virtual void ContextPopupClosed();

    // --- Tracking and drawing ----------------------------------------------
    // May move the tracked point.
    virtual void Tracking(const TFlatPoint& PreviousPos, TFlatPoint& CurrentPos);
    // May change the point or end the track.
    virtual void Tracked(TFlatPoint& FlatPos, bool& Continue);
    virtual void ViewChanged();
    virtual void BeforeContentDraw();
    virtual void AfterContentDraw();
    // Around the drawing of one layer of a layered container.
    virtual void BeforeLayerDraw(TContainerLayer* Layer, TCanvas& Canvas, TBitmap& LayerBitmap);
    virtual void AfterLayerDraw(TContainerLayer* Layer, TCanvas& Canvas, TBitmap& LayerBitmap);
    // Temporary marks go on the container's paint copy here.
    virtual void BeforePaint();
    virtual void AfterPaint();

    // GetDescription's answer from a fixed description; Enabled is set apart.
    static void Describe(const TModeDescription& Description, std::string& Caption, std::string& Hint,
                         std::string& LongCaption, int& ImageIndex, TShortCut& ShortCut, int& Group, int& Order);

    // Group and Order of GetDescription.
    void GetGroupAndOrder(int& Group, int& Order);
    // Whether this is its container's current handler.
    bool IsCurrent() const;
    bool HasItems();
};
