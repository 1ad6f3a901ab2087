#pragma once
// The navigation modes: a left press zooms in or out by a tracked
// rectangle, or pans the view by dragging. Other buttons are left to the
// container (the popup menu of the right button).

#include "containers/container_mode_handler.h"

class TContainerModeNavigate : public TContainerModeHandler {
public:
    using TContainerModeHandler::TContainerModeHandler;
};

class TContainerModeZoomIn : public TContainerModeNavigate {
public:
    using TContainerModeNavigate::TContainerModeNavigate;

    void GetDescription(std::string& Caption, std::string& Hint, std::string& LongCaption, int& ImageIndex,
                        bool& Enabled, TShortCut& ShortCut, int& Group, int& Order) override;
    TCursor GetCursor(TShiftState Shift, int X, int Y) override;
    // Zooms in by a dragged rectangle, or by a step at a click.
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y, bool& Handled) override;
};

class TContainerModeZoomOut : public TContainerModeNavigate {
public:
    using TContainerModeNavigate::TContainerModeNavigate;

    void GetDescription(std::string& Caption, std::string& Hint, std::string& LongCaption, int& ImageIndex,
                        bool& Enabled, TShortCut& ShortCut, int& Group, int& Order) override;
    TCursor GetCursor(TShiftState Shift, int X, int Y) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y, bool& Handled) override;
};

class TContainerModePan : public TContainerModeNavigate {
public:
    using TContainerModeNavigate::TContainerModeNavigate;

    void GetDescription(std::string& Caption, std::string& Hint, std::string& LongCaption, int& ImageIndex,
                        bool& Enabled, TShortCut& ShortCut, int& Group, int& Order) override;
    TCursor GetCursor(TShiftState Shift, int X, int Y) override;
    // Drags the view with the left button.
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y, bool& Handled) override;
};
