#pragma once
// TContainerModeCOM: the mode handler that stands for a mode implemented
// outside the program, by an object with IContainerModeEvents. It forwards
// every handler operation except the listener queries, GetName and the
// layer draws to that object, converted to automation types: Booleans as
// 16-bit values (any non-zero one coming back is true), texts as wide
// strings passed in empty, button, shift state and keys widened to 32 bits
// and taken back as 16-bit keys, shortcuts and cursors, points as X and Y.
// The object's result codes are ignored; while Events is nil every
// operation leaves its parameters as they are.

#include "containers/container_mode_handler.h"
#include "platform/com/com_ptr.h"
#include "typelib/container_mode_interfaces.h"

class TContainerModeCOM : public TContainerModeHandler {
public:
    using TContainerModeHandler::TContainerModeHandler;

    // The outside object, counted while the handler holds it; set once,
    // right after creation.
    ComPtr<IContainerModeEvents> Events;

    void Activate() override;
    void Deactivate(TContainerModeHandler* NewHandler, int NewGroupIndex) override;
    void ContextPopup(int X, int Y, TPopupMenu* PopupMenu, bool& Handled) override;
    void ContextPopupClosed() override;
    void GetDescription(std::string& Caption, std::string& Hint, std::string& LongCaption, int& ImageIndex,
                        bool& Enabled, TShortCut& ShortCut, int& Group, int& Order) override;
    int GetItemGroupCount() override;
    void GetItemGroup(int Group, std::string& Caption, int& ImageIndex, int& ItemCount) override;
    void GetItem(int Group, int Index, std::string& Caption, int& ImageIndex, bool& Enabled,
                 TShortCut& ShortCut) override;
    bool IsItemChecked() override;
    void DrawItemImage(int Group, int Index, TCanvas& Canvas, const TRect& Rect) override;
    void InitiateAction() override;
    void WndProc(TMessage& Message, bool& Handled) override;
    void WindowCreated() override;
    TCursor GetCursor(TShiftState Shift, int X, int Y) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y, bool& Handled) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y, bool& Handled) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseWheel(TShiftState Shift, TPoint MousePos, bool Down, bool& Handled) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    void KeyUp(uint16_t& Key, TShiftState Shift) override;
    void KeyPress(char32_t& Key) override;
    void Tracking(const TFlatPoint& PreviousPos, TFlatPoint& CurrentPos) override;
    void Tracked(TFlatPoint& FlatPos, bool& Continue) override;
    void ViewChanged() override;
    void BeforeContentDraw() override;
    void AfterContentDraw() override;
    void AfterPaint() override;
    void BeforePaint() override;
};
