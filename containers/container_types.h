#pragma once
// The value types a container publishes: the marks of multipoint tracks,
// the track stop mode, the looks of the grid, the view of the history and
// the types of the container's events.

#include "foundation/cursors/cursors.h"
#include "foundation/geometry/geometry_records.h"
#include "platform/drawing/colors.h"
#include "platform/forms/components.h"
#include "platform/system/standard_cursors.h"

#include <cstdint>
#include <functional>
#include <string>

// The mark drawn at the points of a multipoint track.
enum TMultipointTracker : uint8_t {
    mtNone,
    mtCircle1,
    mtCircle2,
    mtCircle3,
    mtSquare1,
    mtSquare2,
    mtSquare3,
    mtTriangle1,
    mtTriangle2,
    mtTriangle3,
};

// How the user ends a track; kept with the form only.
enum TTrackStopMode : uint8_t { tsRightClick };

// Even values lie beneath the content, odd ones above it; value div 2 is
// the look (dots, crosses, dashes, lines, squares).
enum TContainerGridType : uint8_t {
    cgtDotsBeneath,
    cgtDotsAbove,
    cgtCrossesBeneath,
    cgtCrossesAbove,
    cgtDashesBeneath,
    cgtDashesAbove,
    cgtLinesBeneath,
    cgtLinesAbove,
    cgtSquaresBeneath,
    cgtSquaresAbove,
};

// One entry of the view history: a scale and the flat point at the
// top-left corner of the client area.
class TContainerView {
public:
    double ViewScale = 1;
    TFlatPoint Origin{0, 0};
};

using TGetFullExtentEvent = std::function<void(TObject* Sender, TFlatRect& FullExtent)>;
using TTrackingPosEvent =
    std::function<void(TObject* Sender, const TFlatPoint& PreviousPos, TFlatPoint& CurrentPos)>;
using TTrackedPosEvent = std::function<void(TObject* Sender, TFlatPoint& FlatPos, bool& Continue)>;
using TTrackedObjectEvent = std::function<void(TObject* Sender, const TFlatPoint& Pos)>;
using TCursorPosChangeEvent = std::function<void(TObject* Sender, const TFlatPoint& FlatPos)>;
using TMeasureDistanceEvent = std::function<void(TObject* Sender, double Length, double LastLength,
                                                 double DeltaX, double DeltaY, double Azimuth, double Angle)>;
using TMeasureSquareEvent =
    std::function<void(TObject* Sender, double Square, double Perimeter, double LastLength, double DeltaX,
                       double DeltaY, double Azimuth, double Angle)>;
using TGetQuickInfoEvent =
    std::function<void(TObject* Sender, const TFlatPoint& FlatPos, std::string& QuickInfo)>;
using TValidateScaleEvent = std::function<void(TObject* Sender, double& Scale)>;
using TStatusMessageEvent = std::function<void(TObject* Sender, const std::string& Message)>;

class TCanvas;

// The colour of flashed squares (blue).
inline constexpr TColor FlashColor = 0xFF0000;

// Runs after each pass of the flashing on the window canvas.
using TFlashCallback = std::function<void(TCanvas& Canvas, void* Data)>;
