/*
 * Implements the distance and area measuring modes and the segment arithmetic they share. A left
 * press runs the container's modal polyline or polygon track inside TrackAndDiscard, which
 * invalidates the window whether the track returns or throws; the figure it produces is not kept.
 * While a track with at least one point runs, each pointer move builds a shape from the tracked
 * points plus the pointer. Its length, or its area and perimeter, goes to the container's
 * DoMeasureDistance or DoMeasureSquare, together with MeasureTrackValues' figures for the segment
 * from the last point to the pointer. The destructors clear the status message.
 */
#include "containers/measuring_modes.h"

#include "containers/custom_container.h"
#include "foundation/geometry/angles.h"
#include "foundation/cursors/cursors.h"
#include "foundation/numbers/values.h"
#include "graphics/shape_multipart.h"

#include <cmath>
#include <numbers>

namespace {

constexpr TModeDescription DistanceDescription{"Измерение расстояний", "Измерение\r\nрасстояний",
                                               "Режим измерения расстояний", 354, 'M', 30, 10};
constexpr TModeDescription SquareDescription{"Измерение площадей", "Измерение\r\nплощадей",
                                             "Режим измерения площадей", 355, 'S', 30, 20};

// atan2 that answers 0 where it cannot give a direction.
double SafeArcTan2(double Y, double X)
{
    // A NaN coordinate gives a NaN angle, which becomes 0 here.
    const double angle = std::atan2(Y, X);
    return std::isfinite(angle) ? angle : 0;
}

// The track's points followed by the pointer, as a shape of class TShape.
template <class TShape>
std::unique_ptr<TShape> TrackWithPointer(TCustomContainer* Container)
{
    const int count = Container->GetTrackPointCount();
    // One slot more than the track holds, for the pointer as the last vertex.
    TModelPointDynArray points(size_t(count) + 1);
    for (int i = 0; i < count; ++i) {
        TFlatPoint p;
        Container->GetTrackPoint(i, p);
        points[size_t(i)] = {p.X, p.Y};
    }
    const TFlatPoint cursor = Container->GetTrackCursorPos();
    points[size_t(count)] = {cursor.X, cursor.Y};
    return TShapeMultipart::CreateFromPoints<TShape>(points.data(), count);
}

bool MeasuringTrack(TCustomContainer* Container)
{
    // A mouse move outside a track, or before its first point, reports nothing.
    return Container->Tracking && Container->GetTrackPointCount() >= 1;
}

// Runs the track and drops its figure; the window is invalidated however
// the track ends.
template <class Track>
void TrackAndDiscard(TCustomContainer* Container, Track Run)
{
    try {
        Run();
    } catch (...) {
        Container->Invalidate();
        throw;
    }
    Container->Invalidate();
}

} // namespace

void MeasureTrackValues(TCustomContainer* Container, double& LastLength, double& DeltaX, double& DeltaY,
                        double& Azimuth, double& Angle)
{
    // All outputs are zeroed first, so the early return yields the all-zero result.
    LastLength = DeltaX = DeltaY = Azimuth = Angle = 0;
    if (!MeasuringTrack(Container))
        return;
    const int n = Container->GetTrackPointCount();
    TFlatPoint last;
    Container->GetTrackPoint(n - 1, last);
    const TFlatPoint cursor = Container->GetTrackCursorPos();
    DeltaX = cursor.X - last.X;
    DeltaY = cursor.Y - last.Y;
    // Example: the pointer 3 along X and 4 along Y from the last point gives a length of 5.
    LastLength = std::hypot(DeltaX, DeltaY);
    // The previous segment's direction; a segment of no length has none.
    // One along an axis keeps its direction.
    double previous = 0;
    if (n >= 2) {
        TFlatPoint before;
        Container->GetTrackPoint(n - 2, before);
        const double dx = last.X - before.X;
        const double dy = last.Y - before.Y;
        if (!(IsZeroValue(dx) && IsZeroValue(dy)))
            previous = SafeArcTan2(dy, dx);
    }
    // atan2 measures from +X; subtracting pi/2 measures from +Y: an offset (0, 1) gives 0, and (1,
    // 0) gives -pi/2, normalised to 3 pi/2. A zero-length segment keeps azimuth 0.
    if (!(IsZeroValue(DeltaX) && IsZeroValue(DeltaY)))
        Azimuth = SafeArcTan2(DeltaY, DeltaX) - std::numbers::pi / 2;
    Azimuth = double(NormalizeAngle(Azimuth));
    // Azimuth minus previous plus pi/2 cancels the quarter turn, leaving the current direction
    // minus the previous one: previous along (1, 0) and current along (0, 1) give a turn of pi/2.
    Angle = n == 1 ? Azimuth : double(NormalizeAnglePi(Azimuth - previous + std::numbers::pi / 2));
}

// --- Distance ----------------------------------------------------------------

TContainerModeMeasureDistance::~TContainerModeMeasureDistance() { Container->ClearStatusMessage(); }

void TContainerModeMeasureDistance::GetDescription(std::string& Caption, std::string& Hint,
                                                   std::string& LongCaption, int& ImageIndex, bool& Enabled,
                                                   TShortCut& ShortCut, int& Group, int& Order)
{
    Describe(DistanceDescription, Caption, Hint, LongCaption, ImageIndex, ShortCut, Group, Order);
    Enabled = true;
}

TCursor TContainerModeMeasureDistance::GetCursor(TShiftState, int, int) { return CursorMeasureDistance; }

// Only the left button starts a track; Handled is set only when the track returns normally, since
// an exception leaves before it.
void TContainerModeMeasureDistance::MouseDown(TMouseButton Button, TShiftState, int, int, bool& Handled)
{
    if (Button != mbLeft)
        return;
    TrackAndDiscard(Container, [this] { Container->TrackPolyline(stPolyLine, 0); });
    Handled = true;
}

void TContainerModeMeasureDistance::MouseMove(TShiftState, int, int)
{
    if (!MeasuringTrack(Container))
        return;
    double lastLength, dx, dy, azimuth, angle;
    MeasureTrackValues(Container, lastLength, dx, dy, azimuth, angle);
    // The length covers every tracked segment plus the one to the pointer.
    const double length = TrackWithPointer<TShapePolyline>(Container)->GetLength();
    Container->DoMeasureDistance(length, lastLength, dx, dy, azimuth, angle);
}

// --- Area --------------------------------------------------------------------

TContainerModeMeasureSquare::~TContainerModeMeasureSquare() { Container->ClearStatusMessage(); }

void TContainerModeMeasureSquare::GetDescription(std::string& Caption, std::string& Hint, std::string& LongCaption,
                                                 int& ImageIndex, bool& Enabled, TShortCut& ShortCut, int& Group,
                                                 int& Order)
{
    Describe(SquareDescription, Caption, Hint, LongCaption, ImageIndex, ShortCut, Group, Order);
    Enabled = true;
}

TCursor TContainerModeMeasureSquare::GetCursor(TShiftState, int, int) { return CursorMeasureSquare; }

void TContainerModeMeasureSquare::MouseDown(TMouseButton Button, TShiftState, int, int, bool& Handled)
{
    if (Button != mbLeft)
        return;
    TrackAndDiscard(Container, [this] { Container->TrackFilledPolygon(stPolygon, 0); });
    Handled = true;
}

void TContainerModeMeasureSquare::MouseMove(TShiftState, int, int)
{
    if (!MeasuringTrack(Container))
        return;
    double lastLength, dx, dy, azimuth, angle;
    MeasureTrackValues(Container, lastLength, dx, dy, azimuth, angle);
    // The pointer takes part as the polygon's last vertex, so area and perimeter follow it as it
    // moves.
    const std::unique_ptr<TShapePolygon> polygon = TrackWithPointer<TShapePolygon>(Container);
    Container->DoMeasureSquare(polygon->GetArea(), polygon->GetPerimeter(), lastLength, dx, dy, azimuth, angle);
}
