#pragma once
// Multipart shapes: polylines and polygons made of parts (contours), each an
// ordered list of points, with a measure per point in the M types and Z plus
// a measure in the Z types. A polygon's part is a ring closed implicitly:
// its last point does not repeat the first. A new polyline has one part of
// 2 points, a new polygon one of 3, all (0, 0).
//
// Points are addressed by part and index, or by a running index over all
// parts, part after part. Bad parts raise "Недопустимый номер контура"
// (tested first), bad points "Недопустимый номер точки".
//
//   auto road = TShapeMultipart::CreateFromParts<TShapePolyline>(parts);
//   road->InsertPoint(-1, -1, {10, 20});   // append to the last part

#include <algorithm>
#include <memory>
#include <span>
#include <vector>

#include "graphics/shape_multipoint.h"
#include "platform/system/exceptions.h"

class TShapeMultipart : public TShapeNonpoint {
public:
    // No parts.
    explicit TShapeMultipart(TFigureSet* Set = nullptr);

    // Shapes of class TShape in no set: PartCount empty parts; one part per
    // count, of that many points (0, 0); no parts for High -1, else one
    // part of the points 0..High; the parts copied.
    template <class TShape>
    static std::unique_ptr<TShape> CreateWithPartCount(int PartCount);
    template <class TShape>
    static std::unique_ptr<TShape> CreateWithParts(std::span<const int> PartCounts);
    template <class TShape>
    static std::unique_ptr<TShape> CreateFromPoints(const TModelPoint* Points, int High);
    template <class TShape>
    static std::unique_ptr<TShape> CreateFromParts(const TModelPointDynMatrix& Parts);

    // After a coordinate change the area is stale too.
    void Change(uint8_t Phase, uint8_t Kind) override;
    TModelRect CalcExtent() const override;
    // Version 1, the figure's image, the part count, then per part its point
    // count, its points and its M and Z values as the type has them.
    void SaveToStream(TStream& Stream) const override;
    void LoadFromStream(TStream& Stream) override;
    void Transform(ICoordinateConvertor& Convertor) override;
    // The distance from Point to the open lines of a polyline, or to the
    // rings of a polygon (InsideValue for a point inside them).
    double DistanceTo(const TModelPoint& Point, double InsideValue) override;
    TShapeGeometry GetGeometry() const override;
    // The parts as given.
    void SetGeometry(const TShapeGeometry& Geometry) override;
    // The mean of all points of all parts; (0, 0) for none.
    TModelPoint GetCenter() const override;

    // Handles: point i of a part owns slot 2i, its vertex, and slot 2i + 1,
    // the midpoint of the segment to the next vertex (cyclically). A
    // polyline's end vertices are kind 2 and its closing midpoint kind 3
    // (not drawn); other vertices kind 0, other midpoints kind 4. A part of
    // one point owns its vertex (kind 0) and a kind-3 slot. None while the
    // figure is protected.
    int GetAdjustPointCount() const override;
    TAdjustPoint GetAdjustPoint(int Index) const override;
    // Dragging draws lines from the neighbours to the handle; phases 0 and 3
    // move a vertex, or insert one at a midpoint.
    void MoveAdjustPoint(int Index, const TModelPoint& PreviousPoint, const TModelPoint& NewPoint, int Phase,
                         TCanvas* Canvas, TCoordinateTransformator* Transformator) override;
    // Deletes the vertices of the vertex slots listed, last part first and
    // the highest index first, and then every part left without points, as
    // one change; midpoint slots are ignored.
    void DeleteAdjustPoints(const std::vector<int>& Indexes) override;

    // --- Parts and points ------------------------------------------------------

    int GetPartCount() const { return int(FParts.size()); }
    // A negative count counts as 0; new parts are empty.
    void SetPartCount(int Count);
    int GetPartPointCount(int Part) const;
    // A negative count counts as 0; new points are (0, 0) with M and Z 0.
    void SetPartPointCount(int Part, int Count);
    // The total over all parts, cached.
    int GetPointCount() override;
    TModelPoint GetPoint(int Part, int Index) const;
    // Moves the point unless it stays the same.
    void SetPoint(int Part, int Index, const TModelPoint& P);

    // The part and index of a running index; both -1 outside the points.
    void LocatePoint(int RunningIndex, int& Part, int& Index) const;
    int GetPointIndex(int Part, int Index) const;
    TModelPoint GetPointByIndex(int RunningIndex);
    void SetPointByIndex(int RunningIndex, const TModelPoint& P);
    TModelPoint GetPointAt(int Index) override { return GetPointByIndex(Index); }
    void SetPointAt(int Index, const TModelPoint& P) override { SetPointByIndex(Index, P); }

    TModelPointDynMatrix GetPartPoints() const;
    void SetPartPoints(const TModelPointDynMatrix& Parts);
    // All points, part after part, and the point count of each part.
    void GetPoints(TModelPointDynArray& Points, std::vector<int>& PartCounts) const;
    // The parts of PartCounts filled from Points in turn. Every count is
    // checked before anything changes: none may be negative, and they must
    // add up to the number of points.
    void SetPoints(std::span<const TModelPoint> Points, std::span<const int> PartCounts);
    // The same for Count points at Buffer; a null buffer sets only the parts.
    void SetPointBuffer(const TModelPoint* Buffer, std::span<const int> PartCounts, int Count);

    // A negative Part is the last part (made when there is none); an Index
    // outside the part appends. The new point takes the M and Z of the
    // point that followed it (0 when appended).
    void InsertPoint(int Part, int Index, const TModelPoint& P);
    void DeletePoint(int Part, int Index);
    void DeletePart(int Part);

    // --- Measures ----------------------------------------------------------------

    // Polylines only.
    double GetLength() const;
    // Polygons only.
    double GetPerimeter() const;
    // The spatial length and perimeter along the Z values (Z 0 in types
    // without Z).
    double GetLength3D() const;
    double GetPerimeter3D() const;
    // Polygons only: the area the rings enclose by the even-odd rule, so
    // holes and the doubly covered loops of a ring that crosses itself do
    // not count. Cached until the coordinates change.
    double GetArea();
    // Whether P is inside the rings of the parts (even-odd).
    bool ContainsPoint(const TModelPoint& P) const;

    // --- Rebuilding ----------------------------------------------------------------

    // Densifies the segments (a polygon's closing ones too) so that none is
    // longer than Step, inserting evenly spaced points with M and Z
    // interpolated, as one change. A Step of 0 or less is the length or
    // perimeter divided by MaxCount. A positive MaxCount is a budget: false
    // when the shape already has more points, and a Step too long to use
    // it up shrinks to length / (MaxCount + 1). False, and no change, when
    // no segment is longer than Step.
    bool InsertIntermediatePoints(int MaxCount, double Step);
    // Polygons only: rebuilds the rings through a geometric net, so that
    // crossings become vertices, duplicate points and edges go, and the
    // rings come out as even-odd contours (outer ones clockwise, holes
    // counter-clockwise) with their points' Z and M; MergeCollinear also
    // drops the vertices in the middle of straight runs. The parts are
    // replaced, as one change, when the net changed anything or Force is
    // set; returns whether they were.
    bool Simplify(bool Force, bool MergeCollinear);

protected:
    void CheckPart(int Part) const;
    void CheckPoint(int Part, int Index) const;
    // Replaces the parts; M and Z values are 0.
    void ReplaceParts(TModelPointDynMatrix Parts);
    // Gives the M and Z values (as the type has them) the structure of the
    // parts, keeping the values that still have a point.
    void FitValues();
    // Gives the parts the sizes of PartCounts and copies Buffer into them
    // when given.
    void FillParts(const TModelPoint* Buffer, std::span<const int> PartCounts);
    // The part and local slot of handle Index; false outside all parts.
    bool LocateSlot(int Index, int& Part, int& Slot) const;
    // The spatial length of every part, open or closed.
    double Length3D(bool Closed) const;

    TModelPointDynMatrix FParts;
    // The values of the types that have them, parallel to the parts; empty
    // in the other types.
    TDoubleDynMatrix FM;
    TDoubleDynMatrix FZ;

private:
    int FPointCount = 0;
    double FArea = 0;
};

class TShapePolyline : public TShapeMultipart {
public:
    explicit TShapePolyline(TFigureSet* Set = nullptr);
    TShapeType GetShapeType() const override { return stPolyLine; }
    TFigureClass ClassType() const override { return &CreateFigureOf<TShapePolyline>; }
};

class TShapePolygon : public TShapeMultipart {
public:
    explicit TShapePolygon(TFigureSet* Set = nullptr);
    TShapeType GetShapeType() const override { return stPolygon; }
    TFigureClass ClassType() const override { return &CreateFigureOf<TShapePolygon>; }
};

class TShapeMultipartM : public TShapeMultipart {
public:
    using TShapeMultipart::TShapeMultipart;

    // Points 0..High with M values 0..HighM (HighM must equal High); MParts
    // parallel to Parts, part by part.
    template <class TShape>
    static std::unique_ptr<TShape> CreateFromPoints(const TModelPoint* Points, int High, const double* MValues,
                                                    int HighM);
    template <class TShape>
    static std::unique_ptr<TShape> CreateFromParts(const TModelPointDynMatrix& Parts,
                                                   const TDoubleDynMatrix& MParts);

    double GetM(int Part, int Index) const;
    // Checks the protection even when M stays the same.
    void SetM(int Part, int Index, double M);
    // Makes the shape one part of Count points and copies each buffer given;
    // with both null nothing happens.
    void SetPointsM(const TModelPoint* Points, const double* MValues, int Count);
    // One value per point, in running order; the parts stay.
    void SetMValues(std::span<const double> MValues);
    // The mean (0 for none), least (1.7e308 for none) and greatest
    // (-1.7e308 for none) M value.
    double GetMeanM() const;
    double GetMMin() const;
    double GetMMax() const;

protected:
    TValueSummary SummaryOfM() const;
    // Points 0..High as one part (none for -1) with the M values given.
    void MakeFromPoints(const TModelPoint* Points, int High, const double* MValues);
};

class TShapePolylineM : public TShapeMultipartM {
public:
    explicit TShapePolylineM(TFigureSet* Set = nullptr);
    TShapeType GetShapeType() const override { return stPolyLineM; }
    TFigureClass ClassType() const override { return &CreateFigureOf<TShapePolylineM>; }
};

class TShapePolygonM : public TShapeMultipartM {
public:
    explicit TShapePolygonM(TFigureSet* Set = nullptr);
    TShapeType GetShapeType() const override { return stPolygonM; }
    TFigureClass ClassType() const override { return &CreateFigureOf<TShapePolygonM>; }
};

class TShapeMultipartZ : public TShapeMultipartM {
public:
    using TShapeMultipartM::TShapeMultipartM;

    // A HighZ or HighM of -1 leaves those values 0, otherwise it must equal
    // High; an empty ZParts or MParts leaves those values 0.
    template <class TShape>
    static std::unique_ptr<TShape> CreateFromPoints(const TModelPoint* Points, int High, const double* ZValues,
                                                    int HighZ, const double* MValues, int HighM);
    template <class TShape>
    static std::unique_ptr<TShape> CreateFromParts(const TModelPointDynMatrix& Parts,
                                                   const TDoubleDynMatrix& ZParts,
                                                   const TDoubleDynMatrix& MParts);

    double GetZ(int Part, int Index) const;
    // Changes Z unless it stays the same.
    void SetZ(int Part, int Index, double Z);
    // Makes the shape one part of Count points and copies each buffer given.
    void SetPointsZ(const TModelPoint* Points, const double* ZValues, const double* MValues, int Count);
    void SetZValues(std::span<const double> ZValues);
    // The mean Z (0 for none) and the Z range (0 and 0 for none), cached.
    double GetMeanZ() const;
    double GetZMin();
    double GetZMax();

private:
    void UpdateZRange();

    double FZMin = 0;
    double FZMax = 0;
};

class TShapePolylineZ : public TShapeMultipartZ {
public:
    explicit TShapePolylineZ(TFigureSet* Set = nullptr);
    TShapeType GetShapeType() const override { return stPolyLineZ; }
    TFigureClass ClassType() const override { return &CreateFigureOf<TShapePolylineZ>; }
};

class TShapePolygonZ : public TShapeMultipartZ {
public:
    explicit TShapePolygonZ(TFigureSet* Set = nullptr);
    TShapeType GetShapeType() const override { return stPolygonZ; }
    TFigureClass ClassType() const override { return &CreateFigureOf<TShapePolygonZ>; }
};

// --- Named constructors ------------------------------------------------------------

template <class TShape>
std::unique_ptr<TShape> TShapeMultipart::CreateWithPartCount(int PartCount)
{
    auto shape = std::make_unique<TShape>();
    static_cast<TShapeMultipart&>(*shape).ReplaceParts(TModelPointDynMatrix(std::max(PartCount, 0)));
    return shape;
}

template <class TShape>
std::unique_ptr<TShape> TShapeMultipart::CreateWithParts(std::span<const int> PartCounts)
{
    auto shape = std::make_unique<TShape>();
    TModelPointDynMatrix parts;
    for (int count : PartCounts)
        parts.emplace_back(std::max(count, 0));
    static_cast<TShapeMultipart&>(*shape).ReplaceParts(std::move(parts));
    return shape;
}

template <class TShape>
std::unique_ptr<TShape> TShapeMultipart::CreateFromPoints(const TModelPoint* Points, int High)
{
    auto shape = std::make_unique<TShape>();
    TModelPointDynMatrix parts;
    if (High >= 0)
        parts.emplace_back(Points, Points + High + 1);
    static_cast<TShapeMultipart&>(*shape).ReplaceParts(std::move(parts));
    return shape;
}

template <class TShape>
std::unique_ptr<TShape> TShapeMultipart::CreateFromParts(const TModelPointDynMatrix& Parts)
{
    auto shape = std::make_unique<TShape>();
    static_cast<TShapeMultipart&>(*shape).ReplaceParts(Parts);
    return shape;
}

template <class TShape>
std::unique_ptr<TShape> TShapeMultipartM::CreateFromPoints(const TModelPoint* Points, int High,
                                                           const double* MValues, int HighM)
{
    if (HighM != High)
        throw Exception(ShapeMCountText);
    auto shape = std::make_unique<TShape>();
    static_cast<TShapeMultipartM&>(*shape).MakeFromPoints(Points, High, MValues);
    return shape;
}

template <class TShape>
std::unique_ptr<TShape> TShapeMultipartM::CreateFromParts(const TModelPointDynMatrix& Parts,
                                                          const TDoubleDynMatrix& MParts)
{
    CheckValuesFitParts(Parts, MParts, ShapeMCountText);
    auto shape = TShapeMultipart::CreateFromParts<TShape>(Parts);
    static_cast<TShapeMultipartM&>(*shape).FM = MParts;
    return shape;
}

template <class TShape>
std::unique_ptr<TShape> TShapeMultipartZ::CreateFromPoints(const TModelPoint* Points, int High,
                                                           const double* ZValues, int HighZ,
                                                           const double* MValues, int HighM)
{
    CheckGivenValueCounts(High, HighZ, HighM);
    auto shape = std::make_unique<TShape>();
    auto& multipart = static_cast<TShapeMultipartZ&>(*shape);
    multipart.MakeFromPoints(Points, High, HighM == -1 ? nullptr : MValues);
    if (HighZ != -1 && High >= 0)
        multipart.FZ[0].assign(ZValues, ZValues + High + 1);
    return shape;
}

template <class TShape>
std::unique_ptr<TShape> TShapeMultipartZ::CreateFromParts(const TModelPointDynMatrix& Parts,
                                                          const TDoubleDynMatrix& ZParts,
                                                          const TDoubleDynMatrix& MParts)
{
    CheckGivenValueParts(Parts, ZParts, MParts);
    auto shape = TShapeMultipart::CreateFromParts<TShape>(Parts);
    auto& multipart = static_cast<TShapeMultipartZ&>(*shape);
    if (!MParts.empty())
        multipart.FM = MParts;
    if (!ZParts.empty())
        multipart.FZ = ZParts;
    return shape;
}
