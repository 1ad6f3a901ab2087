#pragma once
// The measuring modes: a left press tracks a polyline (distance) or a
// polygon (area); while the pointer moves the container's measuring event
// reports the length, or area and perimeter, of the tracked points and the
// pointer, with the last segment's length, offsets, azimuth and turn. The
// tracked figure is not kept.

#include "containers/container_mode_handler.h"

// Measures of the segment being drawn in Container's running track, from
// its last point to the pointer, in flat units and radians: its length and
// offsets; its azimuth counter-clockwise from +Y in [0, 2 pi) (east is
// 3 pi/2); and, from the second point on, its turn from the previous
// segment in (-pi, pi] (the azimuth itself for the first segment). All 0
// when no track with a point runs.
void MeasureTrackValues(TCustomContainer* Container, double& LastLength, double& DeltaX, double& DeltaY,
                        double& Azimuth, double& Angle);

class TContainerModeMeasureDistance : public TContainerModeHandler {
public:
    using TContainerModeHandler::TContainerModeHandler;
    // Clears the container's status message.
    ~TContainerModeMeasureDistance() override;

    void GetDescription(std::string& Caption, std::string& Hint, std::string& LongCaption, int& ImageIndex,
                        bool& Enabled, TShortCut& ShortCut, int& Group, int& Order) override;
    TCursor GetCursor(TShiftState Shift, int X, int Y) override;
    // A cancelled track's silent abort passes on after the window was
    // invalidated.
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y, bool& Handled) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
};

class TContainerModeMeasureSquare : public TContainerModeHandler {
public:
    using TContainerModeHandler::TContainerModeHandler;
    // Clears the container's status message.
    ~TContainerModeMeasureSquare() override;

    void GetDescription(std::string& Caption, std::string& Hint, std::string& LongCaption, int& ImageIndex,
                        bool& Enabled, TShortCut& ShortCut, int& Group, int& Order) override;
    TCursor GetCursor(TShiftState Shift, int X, int Y) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y, bool& Handled) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
};
