/*
 * Implements polylines and polygons whose points live in FParts, one vector per part, with FM and
 * FZ as matrices parallel to the parts in the types that keep M or Z values. Every edit runs
 * inside Modify or ModifyAll under a caption, and edits that resize parts call FitValues so FM and
 * FZ follow the new shape and the cached point count is dropped. Points are reached by part and
 * index or by a running index over all parts, while editing handles give each point two slots, its
 * vertex and the midpoint after it. Streams hold a version, the figure image and then each part's
 * points and values, and the M and Z subclasses add per-point values, bulk setters and summaries.
 */
#include "graphics/shape_multipart.h"

#include <map>
#include <set>

#include "foundation/geometry/coordinate_convertors.h"
#include "foundation/geometry/point_operations.h"
#include "foundation/geometry/polylines.h"
#include "foundation/streams/stream_values.h"
#include "graphics/adjust_feedback.h"
#include "graphics/shape_streams.h"

namespace {

// Written first by SaveToStream and handed to StreamReadVersion by LoadFromStream, so the two
// methods must keep the same layout for this number.
constexpr int32_t MultipartShapeVersion = 1;

// Values in running order stored part after part into Matrix, which has the
// structure of the parts.
void StoreRunningValues(TDoubleDynMatrix& Matrix, std::span<const double> Values)
{
    // Values must hold one value per cell, and callers check this against GetPointCount. Example:
    // parts of 2 and 3 points with values v0..v4 give part 0 v0, v1 and part 1 v2, v3, v4.
    auto value = Values.begin();
    for (auto& part : Matrix)
        for (double& v : part)
            v = *value++;
}

}  // namespace

// --- TShapeMultipart: structure ---------------------------------------------------

TShapeMultipart::TShapeMultipart(TFigureSet* Set) : TShapeNonpoint(Set) {}

void TShapeMultipart::Change(uint8_t Phase, uint8_t Kind)
{
    // The base class handles the change first; the cached area is dropped only once a coordinate
    // (fkXY) change has finished.
    TShapeNonpoint::Change(Phase, Kind);
    if (Phase == fpAfter && Kind == fkXY)
        InvalidateCache(ShapeAreaCache);
}

void TShapeMultipart::FitValues()
{
    // HasM and HasZ decide whether a matrix keeps one row per part or none at all. Inner rows are
    // resized, so values at surviving indices stay and new ones are 0: a row [a, b] for a part
    // grown to 4 points becomes [a, b, 0, 0].
    for (TDoubleDynMatrix* values : {&FM, &FZ}) {
        const bool kept = values == &FM ? HasM() : HasZ();
        values->resize(kept ? FParts.size() : 0);
        for (std::size_t i = 0; i < values->size(); ++i)
            (*values)[i].resize(FParts[i].size(), 0.0);
    }
    // Part sizes may have changed, so the total point count must be recounted on its next use.
    InvalidateCache(ShapePointCountCache);
}

void TShapeMultipart::ReplaceParts(TModelPointDynMatrix Parts)
{
    FParts = std::move(Parts);
    // Clearing first stops FitValues from keeping old values, so every M and Z of the new parts
    // starts at 0.
    FM.clear();
    FZ.clear();
    FitValues();
}

void TShapeMultipart::CheckPart(int Part) const
{
    if (Part < 0 || Part >= GetPartCount())
        throw Exception(ShapePartIndexText);
}

void TShapeMultipart::CheckPoint(int Part, int Index) const
{
    CheckPart(Part);
    if (Index < 0 || Index >= int(FParts[Part].size()))
        throw Exception(ShapePointIndexText);
}

void TShapeMultipart::SetPartCount(int Count)
{
    Count = std::max(Count, 0);
    if (Count == GetPartCount())
        return;
    ModifyAll(SetPartCountCaption, [&] {
        // If resizing fails, the parts are emptied and refitted so FM and FZ match FParts again,
        // and then the error goes on to the caller.
        try {
            FParts.resize(Count);
            FitValues();
        } catch (...) {
            FParts.clear();
            FitValues();
            throw;
        }
    });
}

int TShapeMultipart::GetPartPointCount(int Part) const
{
    CheckPart(Part);
    return int(FParts[Part].size());
}

void TShapeMultipart::SetPartPointCount(int Part, int Count)
{
    CheckPart(Part);
    Count = std::max(Count, 0);
    if (Count == int(FParts[Part].size()))
        return;
    ModifyAll(SetPointCountCaption, [&] {
        try {
            // Only this part changes size; FitValues then pads or trims its M and Z row and leaves
            // the other rows as they are.
            FParts[Part].resize(Count);
            FitValues();
        } catch (...) {
            FParts[Part].clear();
            FitValues();
            throw;
        }
    });
}

int TShapeMultipart::GetPointCount()
{
    // Recounted only when a structural edit has dropped the cache; the sum covers empty parts as
    // 0.
    if (!IsCacheValid(ShapePointCountCache)) {
        FPointCount = 0;
        for (const auto& part : FParts)
            FPointCount += int(part.size());
        ValidateCache(ShapePointCountCache);
    }
    return FPointCount;
}

TModelPoint TShapeMultipart::GetPoint(int Part, int Index) const
{
    CheckPoint(Part, Index);
    return FParts[Part][Index];
}

void TShapeMultipart::SetPoint(int Part, int Index, const TModelPoint& P)
{
    CheckPoint(Part, Index);
    // The comparison comes before the protection check, so setting an unchanged point on a
    // protected figure raises nothing. The single true flag of Modify sits first here, second in
    // SetZ and third in SetM, matching the kind of value changed.
    if (SameModelPoint(P, FParts[Part][Index]))
        return;
    CheckNotProtected();
    Modify(SetPointCaption, true, false, false, [&] { FParts[Part][Index] = P; });
}

void TShapeMultipart::LocatePoint(int RunningIndex, int& Part, int& Index) const
{
    Part = -1;
    Index = -1;
    if (RunningIndex < 0)
        return;
    // Each part's size is subtracted until the index falls inside a part. Example: sizes 3, 0, 2
    // and running index 4 give 1 after part 0; the empty part 1 is skipped; part 2, index 1.
    // Indexes at or past the total leave both -1.
    for (int i = 0; i < GetPartCount(); ++i) {
        const int count = int(FParts[i].size());
        if (RunningIndex < count) {
            Part = i;
            Index = RunningIndex;
            return;
        }
        RunningIndex -= count;
    }
}

int TShapeMultipart::GetPointIndex(int Part, int Index) const
{
    CheckPoint(Part, Index);
    // The inverse of LocatePoint: the sizes of all earlier parts plus the local index, so sizes 3,
    // 0, 2 turn part 2, index 1 into 4.
    int running = Index;
    for (int i = 0; i < Part; ++i)
        running += int(FParts[i].size());
    return running;
}

TModelPoint TShapeMultipart::GetPointByIndex(int RunningIndex)
{
    int part, index;
    LocatePoint(RunningIndex, part, index);
    // LocatePoint leaves -1 for any index outside the points, which is turned into the point-index
    // error.
    if (part < 0)
        throw Exception(ShapePointIndexText);
    return FParts[part][index];
}

void TShapeMultipart::SetPointByIndex(int RunningIndex, const TModelPoint& P)
{
    int part, index;
    LocatePoint(RunningIndex, part, index);
    if (part < 0)
        throw Exception(ShapePointIndexText);
    SetPoint(part, index, P);
}

TModelPointDynMatrix TShapeMultipart::GetPartPoints() const
{
    TModelPointDynMatrix copy;
    CopyModelPointMatrix(FParts, copy);
    return copy;
}

void TShapeMultipart::SetPartPoints(const TModelPointDynMatrix& Parts)
{
    ModifyAll(SetPointsCaption, [&] {
        // No check is made on the parts; FitValues keeps the M and Z values whose part and index
        // still exist.
        FParts = Parts;
        FitValues();
    });
}

void TShapeMultipart::GetPoints(TModelPointDynArray& Points, std::vector<int>& PartCounts) const
{
    // The outputs are cleared first, so whatever they held before is not kept.
    Points.clear();
    PartCounts.clear();
    for (const auto& part : FParts) {
        Points.insert(Points.end(), part.begin(), part.end());
        PartCounts.push_back(int(part.size()));
    }
}

void TShapeMultipart::SetPoints(std::span<const TModelPoint> Points, std::span<const int> PartCounts)
{
    SetPointBuffer(Points.data(), PartCounts, int(Points.size()));
}

void TShapeMultipart::SetPointBuffer(const TModelPoint* Buffer, std::span<const int> PartCounts, int Count)
{
    // The sum is 64-bit so many large counts cannot wrap around. All checks finish before
    // ModifyAll, so a bad count changes nothing.
    int64_t sum = 0;
    for (int count : PartCounts) {
        if (count < 0)
            throw Exception(ShapeNegativeCountText);
        sum += count;
    }
    if (sum != Count)
        throw Exception(ShapePartCountsText);
    ModifyAll(SetPointsCaption, [&] { FillParts(Buffer, PartCounts); });
}

void TShapeMultipart::FillParts(const TModelPoint* Buffer, std::span<const int> PartCounts)
{
    // Counts are not checked here; callers validate them or pass one clamped count. With a null
    // Buffer the resize keeps the existing points at surviving positions and fills new ones with
    // default points.
    FParts.resize(PartCounts.size());
    for (std::size_t i = 0; i < PartCounts.size(); ++i) {
        FParts[i].resize(PartCounts[i]);
        if (Buffer != nullptr) {
            std::copy(Buffer, Buffer + PartCounts[i], FParts[i].begin());
            // The buffer advances by each part's count, so the parts take consecutive runs of it.
            Buffer += PartCounts[i];
        }
    }
    FitValues();
}

void TShapeMultipart::InsertPoint(int Part, int Index, const TModelPoint& P)
{
    // An existing part is checked before any change; a negative Part is resolved inside the
    // change.
    if (Part >= 0)
        CheckPart(Part);
    ModifyAll(InsertPointCaption, [&] {
        if (Part < 0) {
            if (FParts.empty()) {
                FParts.emplace_back();
                // FitValues gives FM and FZ a row for the new part before that row is indexed
                // below.
                FitValues();
            }
            Part = GetPartCount() - 1;
        }
        auto& points = FParts[Part];
        const int count = int(points.size());
        if (Index < 0 || Index > count)
            Index = count;
        points.insert(points.begin() + Index, P);
        for (TDoubleDynMatrix* values : {&FM, &FZ})
            if (!values->empty()) {
                auto& part = (*values)[Part];
                // The argument is read before insert runs, so the new value copies the point that
                // now follows it. Example: M [5, 7] with an insert at 1 gives [5, 7, 7]; an append
                // gives [5, 7, 0].
                part.insert(part.begin() + Index, Index < count ? part[Index] : 0.0);
            }
        InvalidateCache(ShapePointCountCache);
    });
}

void TShapeMultipart::DeletePoint(int Part, int Index)
{
    CheckPoint(Part, Index);
    ModifyAll(DeletePointCaption, [&] {
        // The same index is erased from the point row and from each value row, so the rows stay
        // the same length.
        FParts[Part].erase(FParts[Part].begin() + Index);
        for (TDoubleDynMatrix* values : {&FM, &FZ})
            if (!values->empty())
                (*values)[Part].erase((*values)[Part].begin() + Index);
        InvalidateCache(ShapePointCountCache);
    });
}

void TShapeMultipart::DeletePart(int Part)
{
    CheckPart(Part);
    ModifyAll(DeletePartCaption, [&] {
        FParts.erase(FParts.begin() + Part);
        for (TDoubleDynMatrix* values : {&FM, &FZ})
            if (!values->empty())
                values->erase(values->begin() + Part);
        InvalidateCache(ShapePointCountCache);
    });
}

// --- TShapeMultipart: image, transformation, extent ---------------------------------

TModelRect TShapeMultipart::CalcExtent() const
{
    return ModelPointMatrixBounds(FParts);
}

void TShapeMultipart::SaveToStream(TStream& Stream) const
{
    // The order written here is the order LoadFromStream reads; each part's count comes before its
    // points so the reader can size them.
    StreamWriteVersion(Stream, MultipartShapeVersion);
    TFigure::SaveToStream(Stream);
    StreamWriteInteger(Stream, GetPartCount());
    for (int i = 0; i < GetPartCount(); ++i) {
        StreamWriteInteger(Stream, int32_t(FParts[i].size()));
        WriteShapePoints(Stream, FParts[i]);
        if (HasM())
            WriteShapeValues(Stream, FM[i]);
        if (HasZ())
            WriteShapeValues(Stream, FZ[i]);
    }
}

void TShapeMultipart::LoadFromStream(TStream& Stream)
{
    CheckNotProtected();
    int32_t version = 0;
    StreamReadVersion(Stream, version, MultipartShapeVersion, "многоточечная фигура");
    // The parts are read into locals and stored only at the end, so a read error partway leaves
    // the current parts and values as they were.
    ModifyAll(SetPointsCaption, [&] {
        TFigure::LoadFromStream(Stream);
        // Each part takes at least its count's 4 bytes.
        const int32_t partCount = StreamReadInteger(Stream);
        // Each part needs at least its 4-byte count, so a corrupt part count cannot exceed the
        // bytes left: 40 bytes remaining allow at most 10 parts.
        if (partCount < 0 || int64_t(partCount) * 4 > Stream.GetSize() - Stream.GetPosition())
            RaiseStreamReadError();
        TModelPointDynMatrix parts(partCount);
        TDoubleDynMatrix m(HasM() ? partCount : 0), z(HasZ() ? partCount : 0);
        for (int i = 0; i < partCount; ++i) {
            const int count = ReadShapePointCount(Stream, HasM(), HasZ());
            parts[i] = ReadShapePoints(Stream, count);
            if (HasM())
                m[i] = ReadShapeValues(Stream, count);
            if (HasZ())
                z[i] = ReadShapeValues(Stream, count);
        }
        FParts = std::move(parts);
        FM = std::move(m);
        FZ = std::move(z);
        InvalidateCache(ShapePointCountCache);
    });
}

void TShapeMultipart::Transform(ICoordinateConvertor& Convertor)
{
    CheckNotProtected();
    Modify(TransformShapeCaption, true, false, false, [&] {
        // Each point is converted in place, passed as both input and output; M and Z values are
        // not touched.
        for (auto& part : FParts)
            for (TModelPoint& p : part)
                Convertor.Convert(p, p);
    });
}

double TShapeMultipart::DistanceTo(const TModelPoint& Point, double InsideValue)
{
    return IsPolygon() ? DistanceToPolygons(Point, FParts, InsideValue) : DistanceToPolylines(Point, FParts);
}

TShapeGeometry TShapeMultipart::GetGeometry() const
{
    return {FParts, FM, FZ};
}

void TShapeMultipart::SetGeometry(const TShapeGeometry& Geometry)
{
    // The given parts and values are checked before the change begins, so invalid geometry changes
    // nothing.
    CheckGivenValueParts(Geometry.Parts, Geometry.Z, Geometry.M);
    ModifyAll(SetPointsCaption, [&] {
        ReplaceParts(Geometry.Parts);
        // ReplaceParts has already set every value to 0, so an empty M or Z matrix in the geometry
        // leaves zeros.
        if (HasM() && !Geometry.M.empty())
            FM = Geometry.M;
        if (HasZ() && !Geometry.Z.empty())
            FZ = Geometry.Z;
    });
}

TModelPoint TShapeMultipart::GetCenter() const
{
    return AverageModelPointMatrix(FParts);
}

// --- TShapeMultipart: handles ---------------------------------------------------------

bool TShapeMultipart::LocateSlot(int Index, int& Part, int& Slot) const
{
    if (Index < 0)
        return false;
    for (int i = 0; i < GetPartCount(); ++i) {
        // Each point owns two slots. Example: part sizes 2 and 3 give part 0 slots 0..3; index 5
        // becomes part 1, slot 1, the midpoint after vertex 0.
        const int slots = 2 * int(FParts[i].size());
        if (Index < slots) {
            Part = i;
            Slot = Index;
            return true;
        }
        Index -= slots;
    }
    return false;
}

int TShapeMultipart::GetAdjustPointCount() const
{
    // A protected figure has no handles, so no slot can be dragged or deleted.
    if (Protected())
        return 0;
    int count = 0;
    for (const auto& part : FParts)
        count += 2 * int(part.size());
    return count;
}

TAdjustPoint TShapeMultipart::GetAdjustPoint(int Index) const
{
    int part, slot;
    if (!LocateSlot(Index, part, slot))
        return TAdjustPoint{0, 0, 0};
    const auto& points = FParts[part];
    const int n = int(points.size());
    const int k = slot / 2;
    // A single-point part has no segment, so slot 0 is its vertex and slot 1 a kind-3 slot at the
    // same place.
    if (n == 1)
        return TAdjustPoint{points[0].X, points[0].Y, uint8_t(slot == 0 ? 0 : 3)};
    if (slot % 2 == 0) {
        const bool end = IsPolyline() && (k == 0 || k == n - 1);
        return TAdjustPoint{points[k].X, points[k].Y, uint8_t(end ? 2 : 0)};
    }
    // The next vertex wraps to 0, so the last midpoint is the closing segment. Example: a 3-point
    // polyline, slot 5 gives k = 2 and next 0, kind 3.
    const int next = (k + 1) % n;
    const TModelPoint mid = ModelMidPoint(points[k], points[next]);
    return TAdjustPoint{mid.X, mid.Y, uint8_t(IsPolyline() && next == 0 ? 3 : 4)};
}

void TShapeMultipart::MoveAdjustPoint(int Index, const TModelPoint& PreviousPoint, const TModelPoint& NewPoint,
                                      int Phase, TCanvas* Canvas, TCoordinateTransformator* Transformator)
{
    int part, slot;
    if (!LocateSlot(Index, part, slot))
        return;
    const auto& points = FParts[part];
    const int n = int(points.size());
    const int k = slot / 2;
    const bool midpoint = slot % 2 == 1;
    // The feedback lines come from the segment's ends for a midpoint, from
    // the vertex's neighbours otherwise (cyclic in a polygon's ring).
    std::vector<TModelPoint> neighbours;
    if (midpoint) {
        neighbours = {points[k], points[(k + 1) % n]};
    } else if (IsPolygon()) {
        neighbours = {points[(k + n - 1) % n], points[(k + 1) % n]};
    } else {
        if (k > 0)
            neighbours.push_back(points[k - 1]);
        if (k < n - 1)
            neighbours.push_back(points[k + 1]);
    }
    // The lambda captures neighbours by reference, which holds because ShowDragFeedback uses it
    // before this method returns.
    const TAdjustFeedback lines = [&](TCanvas& C, TCoordinateTransformator& T, const TModelPoint& P) {
        DrawAdjustLines(C, T, neighbours.data(), int(neighbours.size()), P);
    };
    ShowDragFeedback(Phase, Canvas, Transformator, lines, PreviousPoint, NewPoint);
    // Feedback is drawn in every phase, but the shape changes only in phases 0 and 3.
    if (Phase != 0 && Phase != 3)
        return;
    ModifyAll(MoveAdjustPointCaption, [&] {
        // A midpoint drag inserts the new vertex between k and k + 1; for a closing midpoint k + 1
        // equals the part size and the point is appended.
        if (midpoint)
            InsertPoint(part, k + 1, NewPoint);
        else
            SetPoint(part, k, NewPoint);
    });
}

void TShapeMultipart::DeleteAdjustPoints(const std::vector<int>& Indexes)
{
    // The map and sets sort the marked vertices and drop duplicates, so a vertex listed twice is
    // erased once.
    std::map<int, std::set<int>> marked;  // part -> vertices
    for (int index : Indexes) {
        int part, slot;
        if (LocateSlot(index, part, slot) && slot % 2 == 0)
            marked[part].insert(slot / 2);
    }
    if (marked.empty())
        return;
    ModifyAll(DeleteAdjustPointsCaption, [&] {
        // Erasing in descending part and vertex order keeps the indexes still to be erased valid,
        // since only higher positions shift.
        for (auto part = marked.rbegin(); part != marked.rend(); ++part)
            for (auto vertex = part->second.rbegin(); vertex != part->second.rend(); ++vertex) {
                FParts[part->first].erase(FParts[part->first].begin() + *vertex);
                for (TDoubleDynMatrix* values : {&FM, &FZ})
                    if (!values->empty())
                        (*values)[part->first].erase((*values)[part->first].begin() + *vertex);
            }
        // Parts left empty go, back to front for the same reason; parts that were empty before the
        // call go too.
        for (int i = GetPartCount() - 1; i >= 0; --i)
            if (FParts[i].empty()) {
                FParts.erase(FParts.begin() + i);
                for (TDoubleDynMatrix* values : {&FM, &FZ})
                    if (!values->empty())
                        values->erase(values->begin() + i);
            }
        InvalidateCache(ShapePointCountCache);
    });
}

// --- TShapeMultipart: measures --------------------------------------------------------

double TShapeMultipart::GetLength() const
{
    if (!IsPolyline())
        throw Exception(ShapeOnlyPolylinesText);
    return PolylinesLength(FParts);
}

double TShapeMultipart::GetPerimeter() const
{
    if (!IsPolygon())
        throw Exception(ShapeOnlyPolygonsText);
    return PolygonsPerimeter(FParts);
}

double TShapeMultipart::Length3D(bool Closed) const
{
    double length = 0;
    for (int i = 0; i < GetPartCount(); ++i) {
        const auto& points = FParts[i];
        // A copy of the part's Z row, or zeros for types without Z, gives the 3D routines a height
        // for each point.
        const std::vector<double> heights = HasZ() ? FZ[i] : std::vector<double>(points.size(), 0.0);
        // Closed adds each ring's segment from its last point back to its first.
        length += Closed ? Polygon3DPerimeter(points.data(), heights.data(), int(points.size()))
                         : Polyline3DLength(points.data(), heights.data(), int(points.size()));
    }
    return length;
}

double TShapeMultipart::GetLength3D() const
{
    if (!IsPolyline())
        throw Exception(ShapeOnlyPolylinesText);
    return Length3D(false);
}

double TShapeMultipart::GetPerimeter3D() const
{
    if (!IsPolygon())
        throw Exception(ShapeOnlyPolygonsText);
    return Length3D(true);
}

bool TShapeMultipart::ContainsPoint(const TModelPoint& P) const
{
    // No polygon check is made, so a polyline's parts are tested as rings as well.
    return PointInPolygons(P, FParts);
}

// --- Polylines and polygons -------------------------------------------------------------

TShapePolyline::TShapePolyline(TFigureSet* Set) : TShapeMultipart(Set)
{
    // A new polyline holds one part of two default points; polygons below get three, the fewest
    // for a ring.
    ReplaceParts({TModelPointDynArray(2)});
}

TShapePolygon::TShapePolygon(TFigureSet* Set) : TShapeMultipart(Set)
{
    ReplaceParts({TModelPointDynArray(3)});
}

TShapePolylineM::TShapePolylineM(TFigureSet* Set) : TShapeMultipartM(Set)
{
    ReplaceParts({TModelPointDynArray(2)});
}

TShapePolygonM::TShapePolygonM(TFigureSet* Set) : TShapeMultipartM(Set)
{
    ReplaceParts({TModelPointDynArray(3)});
}

TShapePolylineZ::TShapePolylineZ(TFigureSet* Set) : TShapeMultipartZ(Set)
{
    ReplaceParts({TModelPointDynArray(2)});
}

TShapePolygonZ::TShapePolygonZ(TFigureSet* Set) : TShapeMultipartZ(Set)
{
    ReplaceParts({TModelPointDynArray(3)});
}

// --- Measures and heights -------------------------------------------------------------------

void TShapeMultipartM::MakeFromPoints(const TModelPoint* Points, int High, const double* MValues)
{
    TModelPointDynMatrix parts;
    // High is the last index, so High 2 copies 3 points; -1 gives no parts.
    if (High >= 0)
        parts.emplace_back(Points, Points + High + 1);
    ReplaceParts(std::move(parts));
    if (High >= 0 && MValues != nullptr)
        FM[0].assign(MValues, MValues + High + 1);
}

double TShapeMultipartM::GetM(int Part, int Index) const
{
    CheckPoint(Part, Index);
    return FM[Part][Index];
}

void TShapeMultipartM::SetM(int Part, int Index, double M)
{
    CheckNotProtected();
    CheckPoint(Part, Index);
    if (M == FM[Part][Index])
        return;
    // The protection check comes before the comparison, so unlike SetZ even an unchanged M raises
    // on a protected figure.
    Modify(SetPointMCaption, false, false, true, [&] { FM[Part][Index] = M; });
}

void TShapeMultipartM::SetPointsM(const TModelPoint* Points, const double* MValues, int Count)
{
    if (Points == nullptr && MValues == nullptr)
        return;
    ModifyAll(SetPointsCaption, [&] {
        // A negative Count counts as 0. With Points null, FillParts keeps the old first part's
        // points up to Count and drops every other part.
        const int counts[1] = {std::max(Count, 0)};
        FillParts(Points, counts);
        if (MValues != nullptr)
            FM[0].assign(MValues, MValues + counts[0]);
    });
}

void TShapeMultipartM::SetMValues(std::span<const double> MValues)
{
    // The size must equal the cached total exactly before StoreRunningValues walks FM.
    if (int(MValues.size()) != GetPointCount())
        throw Exception(ShapeMCountText);
    ModifyAll(SetPointsCaption, [&] { StoreRunningValues(FM, MValues); });
}

TValueSummary TShapeMultipartM::SummaryOfM() const
{
    TValueSummary summary;
    // Every part's values feed one summary, so mean, least and greatest cover all points.
    for (const auto& part : FM)
        summary.Add(part);
    return summary;
}

double TShapeMultipartM::GetMeanM() const
{
    return SummaryOfM().Mean();
}

double TShapeMultipartM::GetMMin() const
{
    return SummaryOfM().Least;
}

double TShapeMultipartM::GetMMax() const
{
    return SummaryOfM().Greatest;
}

double TShapeMultipartZ::GetZ(int Part, int Index) const
{
    CheckPoint(Part, Index);
    return FZ[Part][Index];
}

void TShapeMultipartZ::SetZ(int Part, int Index, double Z)
{
    CheckPoint(Part, Index);
    // The comparison comes before the protection check, so an unchanged Z raises nothing on a
    // protected figure.
    if (Z == FZ[Part][Index])
        return;
    CheckNotProtected();
    Modify(SetPointZCaption, false, true, false, [&] { FZ[Part][Index] = Z; });
}

void TShapeMultipartZ::SetPointsZ(const TModelPoint* Points, const double* ZValues, const double* MValues,
                                  int Count)
{
    if (Points == nullptr && ZValues == nullptr && MValues == nullptr)
        return;
    ModifyAll(SetPointsCaption, [&] {
        // As in SetPointsM, each buffer that is given replaces row 0 of its matrix after the
        // resize, and null buffers leave the values FitValues kept.
        const int counts[1] = {std::max(Count, 0)};
        FillParts(Points, counts);
        if (ZValues != nullptr)
            FZ[0].assign(ZValues, ZValues + counts[0]);
        if (MValues != nullptr)
            FM[0].assign(MValues, MValues + counts[0]);
    });
}

void TShapeMultipartZ::SetZValues(std::span<const double> ZValues)
{
    if (int(ZValues.size()) != GetPointCount())
        throw Exception(ShapeZCountText);
    ModifyAll(SetPointsCaption, [&] { StoreRunningValues(FZ, ZValues); });
}

double TShapeMultipartZ::GetMeanZ() const
{
    TValueSummary summary;
    for (const auto& part : FZ)
        summary.Add(part);
    return summary.Mean();
}

void TShapeMultipartZ::UpdateZRange()
{
    // The range is recomputed only when ShapeZRangeCache is not valid; otherwise FZMin and FZMax
    // are returned as stored.
    if (IsCacheValid(ShapeZRangeCache))
        return;
    // DoubleMatrixRange writes the least and greatest Z over all parts into the two fields.
    DoubleMatrixRange(FZ, FZMin, FZMax);
    ValidateCache(ShapeZRangeCache);
}

double TShapeMultipartZ::GetZMin()
{
    UpdateZRange();
    return FZMin;
}

double TShapeMultipartZ::GetZMax()
{
    UpdateZRange();
    return FZMax;
}
