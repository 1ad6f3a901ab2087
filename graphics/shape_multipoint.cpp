/*
 * Implements multipoint shapes: an unordered set of points, with optional per-point M values and Z
 * values held in vectors parallel to FPoints. ResizePoints keeps the three arrays the same length
 * and marks the cached extent and Z range stale, so every bulk change goes through it or erases
 * from all three arrays at one index. Edits run inside Modify or ModifyAll after a protection
 * check, and validation of given counts happens before that call so bad input throws first.
 * Factories fill the vectors directly, and streaming writes and reads the same fixed sequence of
 * fields.
 */
#include "graphics/shape_multipoint.h"

#include <algorithm>
#include <set>

#include "foundation/geometry/coordinate_convertors.h"
#include "foundation/geometry/point_operations.h"
#include "foundation/geometry/polylines.h"
#include "foundation/streams/stream_values.h"
#include "graphics/adjust_feedback.h"
#include "graphics/shape_streams.h"
#include "platform/system/exceptions.h"

namespace {

// Written by SaveToStream and required by LoadFromStream through StreamReadVersion.
constexpr int32_t MultipointShapeVersion = 1;

// All points of Parts, part after part.
TModelPointDynArray JoinParts(const TModelPointDynMatrix& Parts)
{
    TModelPointDynArray points;
    for (const auto& part : Parts)
        points.insert(points.end(), part.begin(), part.end());
    return points;
}

// Flattens value parts in the same order as JoinParts, so index i of the result pairs with point
// i.
std::vector<double> JoinValues(const TDoubleDynMatrix& Parts)
{
    std::vector<double> values;
    for (const auto& part : Parts)
        values.insert(values.end(), part.begin(), part.end());
    return values;
}

}  // namespace

void CheckValuesFitParts(const TModelPointDynMatrix& Parts, const TDoubleDynMatrix& Values, const char* Text)
{
    // Compares part counts first, then each part's length; for Parts sized {2, 3} and Values sized
    // {2, 2} the second part fails and Text is thrown.
    bool same = Values.size() == Parts.size();
    for (std::size_t i = 0; same && i < Parts.size(); ++i)
        same = Values[i].size() == Parts[i].size();
    if (!same)
        throw Exception(Text);
}

void CheckGivenValueCounts(int High, int HighZ, int HighM)
{
    // M is checked before Z, so with both wrong the M text is raised; High 4 with HighZ 4 and
    // HighM -1 passes.
    if (HighM != -1 && HighM != High)
        throw Exception(ShapeMCountText);
    if (HighZ != -1 && HighZ != High)
        throw Exception(ShapeZCountText);
}

void CheckGivenValueParts(const TModelPointDynMatrix& Parts, const TDoubleDynMatrix& ZParts,
                          const TDoubleDynMatrix& MParts)
{
    if (!MParts.empty())
        CheckValuesFitParts(Parts, MParts, ShapeMCountText);
    if (!ZParts.empty())
        CheckValuesFitParts(Parts, ZParts, ShapeZCountText);
}

// --- TShapeNonpoint ---------------------------------------------------------------

TModelRect TShapeNonpoint::GetExtent()
{
    // The extent is recomputed only when the cache flag is stale; ResizePoints and DeletePoint
    // clear it.
    if (!IsCacheValid(ShapeExtentCache)) {
        FExtent = CalcExtent();
        ValidateCache(ShapeExtentCache);
    }
    return FExtent;
}

// --- TShapeMultipoint -----------------------------------------------------------

TShapeMultipoint::TShapeMultipoint(TFigureSet* Set) : TShapeNonpoint(Set)
{
    // The default point keeps the shape non-empty, so the M and Z constructors can size their
    // values from FPoints.size().
    FPoints.resize(1);
    // The values of the type are sized once the type is known, in the
    // constructors of the M and Z classes.
}

std::unique_ptr<TShapeMultipoint> TShapeMultipoint::CreateFromPoints(const TModelPoint* Points, int High)
{
    auto shape = std::make_unique<TShapeMultipoint>();
    // High + 1 is clamped at 0, so a High of -1 or less gives an empty shape without reading
    // Points.
    shape->FPoints.assign(Points, Points + std::max(High + 1, 0));
    return shape;
}

std::unique_ptr<TShapeMultipoint> TShapeMultipoint::CreateFromParts(const TModelPointDynMatrix& Parts)
{
    auto shape = std::make_unique<TShapeMultipoint>();
    shape->FPoints = JoinParts(Parts);
    return shape;
}

TModelRect TShapeMultipoint::CalcExtent() const
{
    // The helper takes the last index, so an empty shape passes -1.
    return ModelPointArrayBounds(FPoints.data(), int(FPoints.size()) - 1);
}

void TShapeMultipoint::SaveToStream(TStream& Stream) const
{
    // LoadFromStream reads these fields in exactly this order, so both must change together.
    StreamWriteVersion(Stream, MultipointShapeVersion);
    TFigure::SaveToStream(Stream);
    StreamWriteInteger(Stream, int32_t(FPoints.size()));
    WriteShapePoints(Stream, FPoints);
    if (HasM())
        WriteShapeValues(Stream, FM);
    if (HasZ())
        WriteShapeValues(Stream, FZ);
}

void TShapeMultipoint::LoadFromStream(TStream& Stream)
{
    CheckNotProtected();
    int32_t version = 0;
    StreamReadVersion(Stream, version, MultipointShapeVersion, "многоточечная фигура");
    ModifyAll(SetPointsCaption, [&] {
        TFigure::LoadFromStream(Stream);
        // Everything is read into locals first, so a read that throws leaves the point and value
        // arrays untouched.
        const int count = ReadShapePointCount(Stream, HasM(), HasZ());
        TModelPointDynArray points = ReadShapePoints(Stream, count);
        std::vector<double> m = HasM() ? ReadShapeValues(Stream, count) : std::vector<double>{};
        std::vector<double> z = HasZ() ? ReadShapeValues(Stream, count) : std::vector<double>{};
        // Called for its cache invalidation and consistent sizing before the moved vectors replace
        // the arrays.
        ResizePoints(count);
        FPoints = std::move(points);
        FM = std::move(m);
        FZ = std::move(z);
    });
}

void TShapeMultipoint::Transform(ICoordinateConvertor& Convertor)
{
    CheckNotProtected();
    // Only point coordinates are converted, each in place, with the same point passed as source
    // and target.
    Modify(TransformShapeCaption, true, false, false, [&] {
        for (TModelPoint& p : FPoints)
            Convertor.Convert(p, p);
    });
}

double TShapeMultipoint::DistanceTo(const TModelPoint& Point, double)
{
    // Measures to vertices only, since a multipoint has no edges; the last index is -1 for an
    // empty shape.
    return DistanceToNearestVertex(Point, FPoints.data(), int(FPoints.size()) - 1);
}

TShapeGeometry TShapeMultipoint::GetGeometry() const
{
    // All points go into a single part; M and Z stay empty unless the type has them.
    TShapeGeometry geometry{{FPoints}, {}, {}};
    if (HasM())
        geometry.M = {FM};
    if (HasZ())
        geometry.Z = {FZ};
    return geometry;
}

void TShapeMultipoint::SetGeometry(const TShapeGeometry& Geometry)
{
    // Validation runs outside ModifyAll so a mismatched geometry throws before any change begins.
    CheckGivenValueParts(Geometry.Parts, Geometry.Z, Geometry.M);
    ModifyAll(SetPointsCaption, [&] {
        TModelPointDynArray points = JoinParts(Geometry.Parts);
        ResizePoints(int(points.size()));
        FPoints = std::move(points);
        // Used when the geometry carries no M or Z, so the value arrays still match the new point
        // count.
        const std::vector<double> zeros(FPoints.size());
        if (HasM())
            FM = Geometry.M.empty() ? zeros : JoinValues(Geometry.M);
        if (HasZ())
            FZ = Geometry.Z.empty() ? zeros : JoinValues(Geometry.Z);
    });
}

TModelPoint TShapeMultipoint::GetCenter() const
{
    return AverageModelPoint(FPoints);
}

int TShapeMultipoint::GetAdjustPointCount() const
{
    // Hiding handles while protected keeps editors from offering moves that would throw.
    return Protected() ? 0 : int(FPoints.size());
}

TAdjustPoint TShapeMultipoint::GetAdjustPoint(int Index) const
{
    CheckPointIndex(Index);
    return TAdjustPoint{FPoints[Index].X, FPoints[Index].Y, 0};
}

void TShapeMultipoint::MoveAdjustPoint(int Index, const TModelPoint& PreviousPoint, const TModelPoint& NewPoint,
                                       int Phase, TCanvas* Canvas, TCoordinateTransformator* Transformator)
{
    // Out-of-range indexes are ignored here, unlike GetAdjustPoint, which throws.
    if (Index < 0 || Index >= GetPointCount())
        return;
    // Feedback is drawn for every phase, while the point is only committed in phases 0 and 3.
    ShowDragFeedback(Phase, Canvas, Transformator, DrawAdjustCross, PreviousPoint, NewPoint);
    if (Phase == 0 || Phase == 3)
        ModifyAll(MoveAdjustPointCaption, [&] { SetPointAt(Index, NewPoint); });
}

void TShapeMultipoint::DeleteAdjustPoints(const std::vector<int>& Indexes)
{
    // The set drops duplicates and invalid indexes and sorts the rest.
    std::set<int> marked;
    for (int index : Indexes)
        if (index >= 0 && index < GetPointCount())
            marked.insert(index);
    if (marked.empty())
        return;
    ModifyAll(DeleteAdjustPointsCaption, [&] {
        // Deleting from the highest index down keeps lower indexes valid; for {1, 3, 1} point 3
        // goes first, then point 1.
        for (auto index = marked.rbegin(); index != marked.rend(); ++index)
            DeletePoint(*index);
    });
}

void TShapeMultipoint::CheckPointIndex(int Index) const
{
    if (Index < 0 || Index >= int(FPoints.size()))
        throw Exception(ShapePointIndexText);
}

TModelPoint TShapeMultipoint::GetPointAt(int Index)
{
    CheckPointIndex(Index);
    return FPoints[Index];
}

void TShapeMultipoint::SetPointAt(int Index, const TModelPoint& P)
{
    CheckPointIndex(Index);
    // Returning early for an unchanged point means the protection check only applies to a real
    // move.
    if (SameModelPoint(P, FPoints[Index]))
        return;
    CheckNotProtected();
    Modify(SetPointCaption, true, false, false, [&] { FPoints[Index] = P; });
}

void TShapeMultipoint::SetPoints(std::span<const TModelPoint> Points)
{
    SetPointBuffer(Points.data(), int(Points.size()));
}

void TShapeMultipoint::SetPointBuffer(const TModelPoint* Buffer, int Count)
{
    if (Buffer == nullptr)
        return;
    ModifyAll(SetPointsCaption, [&] {
        ResizePoints(Count);
        // Copies FPoints.size() points, which is Count clamped at 0, so Buffer must hold at least
        // that many.
        std::copy(Buffer, Buffer + FPoints.size(), FPoints.begin());
    });
}

void TShapeMultipoint::SetPointCount(int Count)
{
    ModifyAll(SetPointCountCaption, [&] { ResizePoints(Count); });
}

void TShapeMultipoint::DeletePoint(int Index)
{
    CheckPointIndex(Index);
    ModifyAll(DeletePointCaption, [&] {
        // The same index is erased from every array the type has, keeping M and Z aligned with the
        // points.
        FPoints.erase(FPoints.begin() + Index);
        if (HasM())
            FM.erase(FM.begin() + Index);
        if (HasZ())
            FZ.erase(FZ.begin() + Index);
        InvalidateCache(ShapeExtentCache);
        InvalidateCache(ShapeZRangeCache);
    });
}

void TShapeMultipoint::ResizePoints(int Count)
{
    // A negative Count becomes 0 instead of wrapping to a huge size_t.
    const std::size_t count = std::size_t(std::max(Count, 0));
    InvalidateCache(ShapeExtentCache);
    InvalidateCache(ShapeZRangeCache);
    // If any resize throws, all three arrays are cleared so they still have equal lengths before
    // the exception passes on.
    try {
        FPoints.resize(count);
        // Types without M or Z resize those vectors to 0, keeping them empty.
        FM.resize(HasM() ? count : 0);
        FZ.resize(HasZ() ? count : 0);
    } catch (...) {
        FPoints.clear();
        FM.clear();
        FZ.clear();
        throw;
    }
}

void TShapeMultipoint::CopyValues(std::vector<double>& Values, const double* Source, int Count)
{
    // Copies the lesser of Count and Values.size(): Count 5 into three values copies 3; a null
    // Source changes nothing.
    if (Source != nullptr)
        std::copy(Source, Source + std::min<std::size_t>(std::max(Count, 0), Values.size()), Values.begin());
}

// --- TShapeMultipointM ----------------------------------------------------------

TShapeMultipointM::TShapeMultipointM(TFigureSet* Set) : TShapeMultipoint(Set)
{
    // The base constructor already made one point, so this gives it one M value of 0.
    FM.resize(FPoints.size());
}

std::unique_ptr<TShapeMultipointM> TShapeMultipointM::CreateFromPoints(const TModelPoint* Points, int High,
                                                                       const double* MValues, int HighM)
{
    // High -1 with HighM -1 passes and yields an empty shape.
    if (HighM != High)
        throw Exception(ShapeMCountText);
    auto shape = std::make_unique<TShapeMultipointM>();
    const int count = std::max(High + 1, 0);
    shape->FPoints.assign(Points, Points + count);
    shape->FM.assign(MValues, MValues + count);
    return shape;
}

std::unique_ptr<TShapeMultipointM> TShapeMultipointM::CreateFromParts(const TModelPointDynMatrix& Parts,
                                                                      const TDoubleDynMatrix& MParts)
{
    // Checked before the shape is made, so a mismatch throws without allocating.
    CheckValuesFitParts(Parts, MParts, ShapeMCountText);
    auto shape = std::make_unique<TShapeMultipointM>();
    shape->FPoints = JoinParts(Parts);
    shape->FM = JoinValues(MParts);
    return shape;
}

double TShapeMultipointM::GetM(int Index) const
{
    CheckPointIndex(Index);
    return FM[Index];
}

void TShapeMultipointM::SetM(int Index, double M)
{
    CheckPointIndex(Index);
    // Exact comparison; an equal value returns before the protection check.
    if (M == FM[Index])
        return;
    CheckNotProtected();
    Modify(SetPointMCaption, false, false, true, [&] { FM[Index] = M; });
}

void TShapeMultipointM::SetPointsM(const TModelPoint* Points, const double* MValues, int Count)
{
    // With one buffer null, the arrays are still resized to Count and that buffer's data stays as
    // resized.
    if (Points == nullptr && MValues == nullptr)
        return;
    ModifyAll(SetPointsCaption, [&] {
        ResizePoints(Count);
        if (Points != nullptr)
            std::copy(Points, Points + FPoints.size(), FPoints.begin());
        // A null MValues leaves existing M values, and new ones stay 0 after the resize.
        CopyValues(FM, MValues, Count);
    });
}

void TShapeMultipointM::SetMValues(std::span<const double> MValues)
{
    // The length must match exactly; the copy never resizes FM.
    if (MValues.size() != FPoints.size())
        throw Exception(ShapeMCountText);
    ModifyAll(SetPointsCaption, [&] { std::copy(MValues.begin(), MValues.end(), FM.begin()); });
}

// Rebuilt on every call, so mean, min and max each scan all M values.
TValueSummary TShapeMultipointM::SummaryOfM() const
{
    TValueSummary summary;
    summary.Add(FM);
    return summary;
}

double TShapeMultipointM::GetMeanM() const
{
    return SummaryOfM().Mean();
}

double TShapeMultipointM::GetMMin() const
{
    return SummaryOfM().Least;
}

double TShapeMultipointM::GetMMax() const
{
    return SummaryOfM().Greatest;
}

// --- TShapeMultipointZ ----------------------------------------------------------

TShapeMultipointZ::TShapeMultipointZ(TFigureSet* Set) : TShapeMultipointM(Set)
{
    // Adds one Z value of 0 for the default point.
    FZ.resize(FPoints.size());
}

std::unique_ptr<TShapeMultipointZ> TShapeMultipointZ::CreateFromPoints(const TModelPoint* Points, int High,
                                                                       const double* ZValues, int HighZ,
                                                                       const double* MValues, int HighM)
{
    CheckGivenValueCounts(High, HighZ, HighM);
    auto shape = std::make_unique<TShapeMultipointZ>();
    const int count = std::max(High + 1, 0);
    // Sizes points, M and Z together, so values whose high index is -1 stay 0.
    shape->ResizePoints(count);
    std::copy(Points, Points + count, shape->FPoints.begin());
    if (HighM != -1)
        shape->CopyValues(shape->FM, MValues, count);
    if (HighZ != -1)
        shape->CopyValues(shape->FZ, ZValues, count);
    return shape;
}

std::unique_ptr<TShapeMultipointZ> TShapeMultipointZ::CreateFromParts(const TModelPointDynMatrix& Parts,
                                                                      const TDoubleDynMatrix& ZParts,
                                                                      const TDoubleDynMatrix& MParts)
{
    CheckGivenValueParts(Parts, ZParts, MParts);
    auto shape = std::make_unique<TShapeMultipointZ>();
    shape->FPoints = JoinParts(Parts);
    // An empty part list gives zeros sized to the joined points.
    shape->FM = MParts.empty() ? std::vector<double>(shape->FPoints.size()) : JoinValues(MParts);
    shape->FZ = ZParts.empty() ? std::vector<double>(shape->FPoints.size()) : JoinValues(ZParts);
    return shape;
}

double TShapeMultipointZ::GetZ(int Index) const
{
    CheckPointIndex(Index);
    return FZ[Index];
}

void TShapeMultipointZ::SetZ(int Index, double Z)
{
    // Unlike SetM, protection is checked before the index and the unchanged case.
    CheckNotProtected();
    CheckPointIndex(Index);
    if (Z == FZ[Index])
        return;
    Modify(SetPointZCaption, false, true, false, [&] { FZ[Index] = Z; });
}

void TShapeMultipointZ::SetPointsZ(const TModelPoint* Points, const double* ZValues, const double* MValues,
                                   int Count)
{
    if (Points == nullptr && ZValues == nullptr && MValues == nullptr)
        return;
    ModifyAll(SetPointsCaption, [&] {
        ResizePoints(Count);
        if (Points != nullptr)
            std::copy(Points, Points + FPoints.size(), FPoints.begin());
        // Both use the original Count, each clamped to the resized array length.
        CopyValues(FZ, ZValues, Count);
        CopyValues(FM, MValues, Count);
    });
}

void TShapeMultipointZ::SetZValues(std::span<const double> ZValues)
{
    if (ZValues.size() != FPoints.size())
        throw Exception(ShapeZCountText);
    ModifyAll(SetPointsCaption, [&] { std::copy(ZValues.begin(), ZValues.end(), FZ.begin()); });
}

// Unlike the Z range, the mean is not cached and rescans FZ on every call.
double TShapeMultipointZ::GetMeanZ() const
{
    TValueSummary summary;
    summary.Add(FZ);
    return summary.Mean();
}

void TShapeMultipointZ::UpdateZRange()
{
    // Valid until ResizePoints or DeletePoint clears the flag.
    if (IsCacheValid(ShapeZRangeCache))
        return;
    // Fills both bounds in one pass over FZ.
    DoubleArrayRange(FZ, FZMin, FZMax);
    ValidateCache(ShapeZRangeCache);
}

double TShapeMultipointZ::GetZMin()
{
    UpdateZRange();
    return FZMin;
}

double TShapeMultipointZ::GetZMax()
{
    UpdateZRange();
    return FZMax;
}
