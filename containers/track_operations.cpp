// The typed tracks: each runs a track of its kind, checks what the user
// entered and hands it back as a point, a rectangle, a circle or a shape,
// in flat or in model coordinates.

#include "containers/custom_container.h"

#include "foundation/geometry/point_operations.h"
#include "graphics/shape_factories.h"
#include "graphics/shape_multipart.h"
#include "graphics/shape_multipoint.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

// Densifying model shapes: at most this many times the tracked points, in
// steps of the extent's width plus height divided by the divisor.
constexpr int ShapeDensifyFactor = 64;
// Used by TrackModelPolyline, TrackModelPolygon and TrackModelFilledPolygon through DensifyCount
// and ToModel.
constexpr double ShapeDensifyDivisor = 128;
// A segment gets at most 64 points, in steps of (w + h) / 64.
constexpr int SegmentDensifyCount = 64;
constexpr double SegmentDensifyDivisor = 64;
// Sides of a tracked rectangle shape are cut into 64 pieces.
constexpr int RectangleShapeDivisions = 63;

// Whether the exception being handled now is an EPointTracked.
bool HandlingPointTracked()
{
    // Outside a catch block there is no current exception, so the result is false; rethrowing is
    // the only way to test its type.
    const std::exception_ptr current = std::current_exception();
    if (!current)
        return false;
    try {
        std::rethrow_exception(current);
    } catch (const EPointTracked&) {
        return true;
    } catch (...) {
        return false;
    }
}

// Resets a value when the scope ends, also on errors.
template <class T>
class TRestore {
public:
    // Keeps the old value and sets the new one; the class cannot be copied, so the value is put
    // back exactly once.
    TRestore(T& Variable, T Value) : Ref(Variable), Saved(Variable) { Ref = Value; }
    ~TRestore() { Ref = Saved; }
    TRestore(const TRestore&) = delete;
    TRestore& operator=(const TRestore&) = delete;

private:
    T& Ref;
    T Saved;
};

} // namespace

// A negative MaxCount means no upper bound; a count out of range aborts as if the user cancelled.
void TCustomContainer::RunTrack(TTrackKind Kind, TTransformKind TransformKind, int MinCount, int MaxCount)
{
    Track(Kind, TransformKind);
    const int count = TrackState->GetPointCount();
    if (count < MinCount || (MaxCount >= 0 && count > MaxCount))
        throw EAbort();
}

// The point of a degenerate drag is the first point of the track that threw EPointTracked, still
// in TrackState.
TFlatPoint TCustomContainer::TrackPoint(TTransformKind TransformKind)
{
    // A caller that caught the click of a degenerate drag takes its point.
    if (HandlingPointTracked() && TrackState->GetPointCount() > 0)
        return TrackState->GetPoint(0);
    RunTrack(tkPoint, TransformKind, 1, -1);
    return TrackState->GetPoint(0);
}

TModelPoint TCustomContainer::TrackModelPoint(TTransformKind TransformKind)
{
    const TFlatPoint p = TrackPoint(TransformKind);
    return GetTransformator(TransformKind).FlatPointToModel(p);
}

TFlatRect TCustomContainer::TrackedRect(TTrackKind Kind, TTransformKind TransformKind)
{
    RunTrack(Kind, TransformKind, 2, 2);
    const TFlatPoint a = TrackState->GetPoint(0), b = TrackState->GetPoint(1);
    const TPoint d0 = TrackState->GetDevicePoint(0), d1 = TrackState->GetDevicePoint(1);
    // Both device sides must exceed 2 pixels, e.g. points (10, 10) and (12, 50) differ by only 2
    // in X, so EPointTracked is thrown and the caller may treat the drag as a click.
    if (!(std::abs(d0.X - d1.X) > 2 && std::abs(d0.Y - d1.Y) > 2))
        throw EPointTracked();
    // Flat Y grows upward, so Top takes the larger Y and Bottom the smaller.
    return {std::min(a.X, b.X), std::max(a.Y, b.Y), std::max(a.X, b.X), std::min(a.Y, b.Y)};
}

TFlatRect TCustomContainer::TrackDividedRect(int DivisionsX, int DivisionsY, TTransformKind TransformKind)
{
    TrackState->DivisionsX = DivisionsX;
    TrackState->DivisionsY = DivisionsY;
    // The divisions go back to 0 on every exit, errors included.
    struct TReset {
        TTrackState& State;
        ~TReset() { State.DivisionsX = State.DivisionsY = 0; }
    } reset{*TrackState};
    return TrackedRect(tkDividedRect, TransformKind);
}

TFlatRect TCustomContainer::TrackFilledRect(TTransformKind TransformKind) { return TrackedRect(tkFilledRect, TransformKind); }

TFlatRect TCustomContainer::TrackAspectRect(int Width, int Height, TTransformKind TransformKind)
{
    TrackAspectWidth = Width;
    TrackAspectHeight = Height;
    // Snapping would move the corner off the fitted aspect, so it is off for this track only.
    TRestore<bool> snapping(TrackSnapping, false);
    return TrackedRect(tkAspectRect, TransformKind);
}

// The rectangle keeps the client area's proportions, with transform kind 0.
TFlatRect TCustomContainer::TrackViewRect() { return TrackAspectRect(ClientWidth(), ClientHeight(), 0); }

TFlatRect TCustomContainer::TrackEllipseRect(TTransformKind TransformKind) { return TrackedRect(tkEllipse, TransformKind); }

TFlatRect TCustomContainer::TrackFilledEllipseRect(TTransformKind TransformKind)
{
    return TrackedRect(tkFilledEllipse, TransformKind);
}

TFlatRect TCustomContainer::TrackCell(const TFlatPoint& CellSize, bool Snap, TTransformKind TransformKind)
{
    TrackCellSnap = Snap;
    TrackState->CellSize = CellSize;
    RunTrack(tkCell, TransformKind, 1, 1);
    TFlatPoint p = TrackState->GetPoint(0);
    if (Snap)
        CellSnap(p);
    const double w = CellSize.X, h = CellSize.Y;
    // The tracked point is the cell's centre, e.g. point (10, 20) and size (4, 2) give left 8, top
    // 21, right 12, bottom 19.
    const double left = p.X - w / 2, top = p.Y + h / 2;
    return {left, top, left + w, top - h};
}

void TCustomContainer::TrackedCircle(TTrackKind Kind, TTransformKind TransformKind, double& CenterX, double& CenterY,
                                     double& Radius)
{
    RunTrack(Kind, TransformKind, 2, 2);
    const TFlatPoint centre = TrackState->GetPoint(0);
    const double radius = FlatPointDistance(centre, TrackState->GetPoint(1));
    // Radius times FViewScale is the radius in pixels; under 2 pixels the outputs stay unchanged
    // and EPointTracked is thrown.
    if (radius * FViewScale < 2)
        throw EPointTracked();
    CenterX = centre.X;
    CenterY = centre.Y;
    Radius = radius;
}

void TCustomContainer::TrackCircle(double& CenterX, double& CenterY, double& Radius, TTransformKind TransformKind)
{
    TrackedCircle(tkCircle, TransformKind, CenterX, CenterY, Radius);
}

void TCustomContainer::TrackFilledCircle(double& CenterX, double& CenterY, double& Radius, TTransformKind TransformKind)
{
    TrackedCircle(tkFilledCircle, TransformKind, CenterX, CenterY, Radius);
}

// --- Shapes ------------------------------------------------------------------

std::unique_ptr<TShapeFigure> TCustomContainer::TrackMultipoint(TShapeType ShapeType, TTransformKind TransformKind)
{
    RunTrack(tkMultipoint, TransformKind, 1, -1);
    std::unique_ptr<TShapeFigure> shape = CreateMultipointShape(ShapeType);
    std::vector<TModelPoint> points;
    // The flat points are stored as model points here; ToModel converts them when used.
    for (const TFlatPoint* p : TrackState->GetPoints())
        points.push_back(*p);
    static_cast<TShapeMultipoint&>(*shape).SetPoints(points);
    return shape;
}

std::unique_ptr<TShapeFigure> TCustomContainer::TrackedMultipart(TTrackKind Kind, TShapeType ShapeType,
                                                                 TTransformKind TransformKind, int MinCount)
{
    // A segment takes exactly two points; other kinds take MinCount or more.
    RunTrack(Kind, TransformKind, MinCount, Kind == tkSegment ? 2 : -1);
    if (Kind == tkSegment) {
        const TPoint d0 = TrackState->GetDevicePoint(0), d1 = TrackState->GetDevicePoint(1);
        // The device distance here is dx plus dy, e.g. (5, 5) and (6, 6) give 2, under 3, so
        // EPointTracked is thrown.
        if (std::abs(d0.X - d1.X) + std::abs(d0.Y - d1.Y) < 3)
            throw EPointTracked();
    }
    const bool polygon = Kind == tkPolygon || Kind == tkFilledPolygon;
    std::unique_ptr<TShapeFigure> shape = polygon ? CreatePolygonShape(ShapeType) : CreatePolylineShape(ShapeType);
    std::vector<TModelPoint> points;
    for (const TFlatPoint* p : TrackState->GetPoints())
        points.push_back(*p);
    // All points form one single part.
    const int counts[] = {int(points.size())};
    static_cast<TShapeMultipart&>(*shape).SetPoints(points, counts);
    return shape;
}

// Converts the shape in place and hands the same object back. A StepDivisor of 0 skips densifying,
// and so does a linear transformation.
std::unique_ptr<TShapeFigure> TCustomContainer::ToModel(std::unique_ptr<TShapeFigure> Shape, TTransformKind TransformKind,
                                                        int MaxCount, double StepDivisor)
{
    TContainerTransformator& transformator = GetTransformator(TransformKind);
    // A curved transformation bends long segments: they get intermediate
    // points first.
    if (StepDivisor > 0 && !transformator.IsLinear()) {
        const TModelRect extent = Shape->GetExtent();
        // E.g. an extent 100 wide and 28 high with divisor 128 gives a step of 1, with at most
        // MaxCount points.
        const double step = (std::fabs(extent.Right - extent.Left) + std::fabs(extent.Top - extent.Bottom)) /
                            StepDivisor;
        static_cast<TShapeMultipart&>(*Shape).InsertIntermediatePoints(MaxCount, step);
    }
    Shape->FlatToModel(&transformator);
    return Shape;
}

std::unique_ptr<TShapeFigure> TCustomContainer::TrackModelMultipoint(TShapeType ShapeType, TTransformKind TransformKind)
{
    return ToModel(TrackMultipoint(ShapeType, TransformKind), TransformKind, 0, 0);
}

std::unique_ptr<TShapeFigure> TCustomContainer::TrackSegment(TShapeType ShapeType, TTransformKind TransformKind)
{
    return TrackedMultipart(tkSegment, ShapeType, TransformKind, 2);
}

std::unique_ptr<TShapeFigure> TCustomContainer::TrackModelSegment(TShapeType ShapeType, TTransformKind TransformKind)
{
    return ToModel(TrackSegment(ShapeType, TransformKind), TransformKind, SegmentDensifyCount,
                   SegmentDensifyDivisor);
}

std::unique_ptr<TShapeFigure> TCustomContainer::TrackPolyline(TShapeType ShapeType, TTransformKind TransformKind)
{
    return TrackedMultipart(tkPolyline, ShapeType, TransformKind, 2);
}

std::unique_ptr<TShapeFigure> TCustomContainer::TrackPolygon(TShapeType ShapeType, TTransformKind TransformKind)
{
    return TrackedMultipart(tkPolygon, ShapeType, TransformKind, 3);
}

std::unique_ptr<TShapeFigure> TCustomContainer::TrackFilledPolygon(TShapeType ShapeType, TTransformKind TransformKind)
{
    return TrackedMultipart(tkFilledPolygon, ShapeType, TransformKind, 3);
}

namespace {

int DensifyCount(TShapeFigure& Shape)
{
    // E.g. a polyline of 5 tracked points may grow to 320 points.
    return ShapeDensifyFactor * static_cast<TShapeNonpoint&>(Shape).GetPointCount();
}

} // namespace

std::unique_ptr<TShapeFigure> TCustomContainer::TrackModelPolyline(TShapeType ShapeType, TTransformKind TransformKind)
{
    std::unique_ptr<TShapeFigure> shape = TrackPolyline(ShapeType, TransformKind);
    const int count = DensifyCount(*shape);
    return ToModel(std::move(shape), TransformKind, count, ShapeDensifyDivisor);
}

std::unique_ptr<TShapeFigure> TCustomContainer::TrackModelPolygon(TShapeType ShapeType, TTransformKind TransformKind)
{
    std::unique_ptr<TShapeFigure> shape = TrackPolygon(ShapeType, TransformKind);
    const int count = DensifyCount(*shape);
    return ToModel(std::move(shape), TransformKind, count, ShapeDensifyDivisor);
}

std::unique_ptr<TShapeFigure> TCustomContainer::TrackModelFilledPolygon(TShapeType ShapeType, TTransformKind TransformKind)
{
    std::unique_ptr<TShapeFigure> shape = TrackFilledPolygon(ShapeType, TransformKind);
    const int count = DensifyCount(*shape);
    return ToModel(std::move(shape), TransformKind, count, ShapeDensifyDivisor);
}

std::unique_ptr<TShapeFigure> TCustomContainer::TrackCircleShape(TShapeType ShapeType, TTransformKind TransformKind)
{
    double x = 0, y = 0, r = 0;
    TrackCircle(x, y, r, TransformKind);
    return ToModel(CreateEllipseShape(x, y, r, r, -1, ShapeType), TransformKind, 0, 0);
}

std::unique_ptr<TShapeFigure> TCustomContainer::TrackFilledCircleShape(TShapeType ShapeType, TTransformKind TransformKind)
{
    double x = 0, y = 0, r = 0;
    TrackFilledCircle(x, y, r, TransformKind);
    return ToModel(CreateEllipseShape(x, y, r, r, -1, ShapeType), TransformKind, 0, 0);
}

namespace {

// Half the sides give the radii; TrackedRect puts Top above Bottom, so the Y radius is positive.
std::unique_ptr<TShapeFigure> EllipseInRect(const TFlatRect& R, TShapeType ShapeType)
{
    return CreateEllipseShape((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2, (R.Right - R.Left) / 2,
                              (R.Top - R.Bottom) / 2, -1, ShapeType);
}

} // namespace

std::unique_ptr<TShapeFigure> TCustomContainer::TrackEllipseShape(TShapeType ShapeType, TTransformKind TransformKind)
{
    return ToModel(EllipseInRect(TrackEllipseRect(TransformKind), ShapeType), TransformKind, 0, 0);
}

std::unique_ptr<TShapeFigure> TCustomContainer::TrackFilledEllipseShape(TShapeType ShapeType, TTransformKind TransformKind)
{
    return ToModel(EllipseInRect(TrackFilledEllipseRect(TransformKind), ShapeType), TransformKind, 0, 0);
}

std::unique_ptr<TShapeFigure> TCustomContainer::TrackRectangleShape(TShapeType ShapeType, int DivisionsX,
                                                                    int DivisionsY, TTransformKind TransformKind)
{
    const TFlatRect r = TrackDividedRect(DivisionsX, DivisionsY, TransformKind);
    return ToModel(CreateRectangleShape(r, RectangleShapeDivisions, ShapeType), TransformKind, 0, 0);
}

std::unique_ptr<TShapeFigure> TCustomContainer::TrackFilledRectangleShape(TShapeType ShapeType, TTransformKind TransformKind)
{
    const TFlatRect r = TrackFilledRect(TransformKind);
    return ToModel(CreateRectangleShape(r, RectangleShapeDivisions, ShapeType), TransformKind, 0, 0);
}
