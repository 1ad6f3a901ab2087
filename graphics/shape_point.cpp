/*
 * Implements the point shapes: one model point, plus the M and Z values used by the M and Z
 * subclasses, with saving and loading, geometry exchange, transformation and one drag handle. FM
 * and FZ live in the base class for all three types, and HasM and HasZ decide whether they are
 * written, read or reported, so the stream image and geometry depend on the concrete type. After
 * construction, edits run inside Modify or ModifyAll with a caption.
 */
#include "graphics/shape_point.h"

#include "foundation/geometry/coordinate_convertors.h"
#include "foundation/geometry/point_operations.h"
#include "foundation/geometry/rect_operations.h"
#include "foundation/streams/stream_values.h"
#include "graphics/adjust_feedback.h"

namespace {

// Written first by SaveToStream and passed to StreamReadVersion as the expected version when
// loading.
constexpr int32_t PointShapeVersion = 1;

}  // namespace

TShapePoint::TShapePoint(TFigureSet* Set) : TShapeFigure(Set) {}

TShapePoint::TShapePoint(const TModelPoint& P) : TShapeFigure(nullptr), FPoint(P) {}

TModelRect TShapePoint::GetExtent()
{
    return ModelPointRect(FPoint);
}

void TShapePoint::SaveToStream(TStream& Stream) const
{
    StreamWriteVersion(Stream, PointShapeVersion);
    TFigure::SaveToStream(Stream);
    StreamWriteDouble(Stream, FPoint.X);
    StreamWriteDouble(Stream, FPoint.Y);
    // M is written before Z, and LoadFromStream reads them in this same order.
    if (HasM())
        StreamWriteDouble(Stream, FM);
    if (HasZ())
        StreamWriteDouble(Stream, FZ);
}

void TShapePoint::LoadFromStream(TStream& Stream)
{
    CheckNotProtected();
    int32_t version = 0;
    // The version is checked before ModifyAll, so a bad image fails before any modification
    // begins.
    StreamReadVersion(Stream, version, PointShapeVersion, "точечная фигура");
    ModifyAll(SetPointsCaption, [&] {
        TFigure::LoadFromStream(Stream);
        TModelPoint p;
        p.X = StreamReadDouble(Stream);
        p.Y = StreamReadDouble(Stream);
        // Values go into locals first and are stored only after every read has succeeded, so a
        // read error leaves FPoint, FM and FZ as they were.
        const double m = HasM() ? StreamReadDouble(Stream) : FM;
        const double z = HasZ() ? StreamReadDouble(Stream) : FZ;
        FPoint = p;
        FM = m;
        FZ = z;
    });
}

void TShapePoint::Transform(ICoordinateConvertor& Convertor)
{
    TModelPoint p;
    // The conversion runs before the protection check; SetPoint then skips the change if the
    // converted point equals the current one.
    Convertor.Convert(FPoint, p);
    CheckNotProtected();
    Modify(TransformShapeCaption, true, false, false, [&] { SetPoint(p); });
}

double TShapePoint::DistanceTo(const TModelPoint& Point, double)
{
    return ModelPointDistance(Point, FPoint);
}

TShapeGeometry TShapePoint::GetGeometry() const
{
    // One part holding the one point; M and Z stay empty matrices unless the type has them.
    TShapeGeometry geometry{{{FPoint}}, {}, {}};
    if (HasM())
        geometry.M = {{FM}};
    if (HasZ())
        geometry.Z = {{FZ}};
    return geometry;
}

void TShapePoint::SetGeometry(const TShapeGeometry& Geometry)
{
    // The first point and the first values given for it; 0 for none.
    const auto first = [&](const auto& Matrix, auto Empty) {
        for (const auto& part : Matrix)
            if (!part.empty())
                return part.front();
        return Empty;
    };
    ModifyAll(SetPointsCaption, [&] {
        FPoint = first(Geometry.Parts, TModelPoint{0, 0});
        // A type without M or Z keeps 0 there, whatever the geometry supplies.
        FM = HasM() ? first(Geometry.M, 0.0) : 0.0;
        FZ = HasZ() ? first(Geometry.Z, 0.0) : 0.0;
    });
}

int TShapePoint::GetAdjustPointCount() const
{
    return Protected() ? 0 : 1;
}

TAdjustPoint TShapePoint::GetAdjustPoint(int) const
{
    return TAdjustPoint{FPoint.X, FPoint.Y, 0};
}

void TShapePoint::MoveAdjustPoint(int Index, const TModelPoint& PreviousPoint, const TModelPoint& NewPoint,
                                  int Phase, TCanvas* Canvas, TCoordinateTransformator* Transformator)
{
    if (Index != 0)
        return;
    ShowDragFeedback(Phase, Canvas, Transformator, DrawAdjustCross, PreviousPoint, NewPoint);
    if (Phase == 0 || Phase == 3) {
        CheckNotProtected();
        Modify(MoveAdjustPointCaption, true, false, false, [&] { SetPoint(NewPoint); });
    }
}

void TShapePoint::SetPoint(const TModelPoint& P)
{
    // An unchanged point returns before the protection check and records no modification, which
    // SetX and SetY rely on when one coordinate is repeated.
    if (SameModelPoint(P, FPoint))
        return;
    CheckNotProtected();
    Modify(SetPointCaption, true, false, false, [&] { FPoint = P; });
}

void TShapePoint::SetX(double X)
{
    SetPoint({X, FPoint.Y});
}

void TShapePoint::SetY(double Y)
{
    SetPoint({FPoint.X, Y});
}

TShapePointM::TShapePointM(TFigureSet* Set) : TShapePoint(Set) {}

TShapePointM::TShapePointM(const TModelPoint& P, double M) : TShapePoint(P)
{
    // Assigned directly, without SetM's check or Modify.
    FM = M;
}

void TShapePointM::SetM(double M)
{
    // The comparison is exact, so any differing double, however close, counts as a change.
    if (M == FM)
        return;
    CheckNotProtected();
    Modify(SetShapeMCaption, false, false, true, [&] { FM = M; });
}

TShapePointZ::TShapePointZ(TFigureSet* Set) : TShapePointM(Set) {}

TShapePointZ::TShapePointZ(const TModelPoint& P, double M, double Z) : TShapePointM(P, M)
{
    FZ = Z;
}

void TShapePointZ::SetZ(double Z)
{
    if (Z == FZ)
        return;
    CheckNotProtected();
    Modify(SetShapeZCaption, false, true, false, [&] { FZ = Z; });
}
