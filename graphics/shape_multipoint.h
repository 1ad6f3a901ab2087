#pragma once
// Shapes of several points: TShapeNonpoint, the base of multipoints and
// multiparts, caches the extent; TShapeMultipoint is a set of points, with a
// measure per point in TShapeMultipointM and also a Z in TShapeMultipointZ.
// A new multipoint is the one point (0, 0).
//
// Index errors raise "Недопустимый номер точки".

#include <memory>
#include <span>
#include <vector>

#include "foundation/geometry/geometry_records.h"
#include "graphics/shape_figure.h"
#include "graphics/shape_statistics.h"

// Raises Text unless Values has the structure of Parts, part by part.
void CheckValuesFitParts(const TModelPointDynMatrix& Parts, const TDoubleDynMatrix& Values, const char* Text);

// Raises the M or Z count text unless each of HighZ and HighM is -1 (no
// values given) or High.
void CheckGivenValueCounts(int High, int HighZ, int HighM);
// The same for values by part: an empty ZParts or MParts gives none.
void CheckGivenValueParts(const TModelPointDynMatrix& Parts, const TDoubleDynMatrix& ZParts,
                          const TDoubleDynMatrix& MParts);

class TShapeNonpoint : public TShapeFigure {
public:
    using TShapeFigure::TShapeFigure;

    // The cached bounding rectangle, computed by CalcExtent when stale.
    TModelRect GetExtent() override;
    // The bounding rectangle of the points.
    virtual TModelRect CalcExtent() const = 0;

    virtual int GetPointCount() = 0;
    // Point Index counted over the whole shape.
    virtual TModelPoint GetPointAt(int Index) = 0;
    // Moves point Index unless it stays the same.
    virtual void SetPointAt(int Index, const TModelPoint& P) = 0;

private:
    TModelRect FExtent = EmptyModelRect;
};

class TShapeMultipoint : public TShapeNonpoint {
public:
    // The virtual constructor: the one point (0, 0).
    explicit TShapeMultipoint(TFigureSet* Set = nullptr);
    // Points 0..High, in no set.
    static std::unique_ptr<TShapeMultipoint> CreateFromPoints(const TModelPoint* Points, int High);
    // Every point of every part, part after part.
    static std::unique_ptr<TShapeMultipoint> CreateFromParts(const TModelPointDynMatrix& Parts);

    TShapeType GetShapeType() const override { return stMultiPoint; }
    TFigureClass ClassType() const override { return &CreateFigureOf<TShapeMultipoint>; }
    TModelRect CalcExtent() const override;
    // Version 1, the figure's image, the count, the points, then the M and
    // the Z values as the type has them.
    void SaveToStream(TStream& Stream) const override;
    void LoadFromStream(TStream& Stream) override;
    // Every point through Convertor; M and Z stay.
    void Transform(ICoordinateConvertor& Convertor) override;
    // The distance from Point to the nearest point; 1.7e308 for none.
    double DistanceTo(const TModelPoint& Point, double InsideValue) override;
    // One part of all the points.
    TShapeGeometry GetGeometry() const override;
    // All points of all parts, part after part.
    void SetGeometry(const TShapeGeometry& Geometry) override;
    // The mean of the points.
    TModelPoint GetCenter() const override;
    // One handle (kind 0) per point; none while the figure is protected.
    int GetAdjustPointCount() const override;
    TAdjustPoint GetAdjustPoint(int Index) const override;
    // A cross follows the dragged point; phases 0 and 3 move it.
    void MoveAdjustPoint(int Index, const TModelPoint& PreviousPoint, const TModelPoint& NewPoint, int Phase,
                         TCanvas* Canvas, TCoordinateTransformator* Transformator) override;
    // Deletes the points of the valid indexes, as one change.
    void DeleteAdjustPoints(const std::vector<int>& Indexes) override;

    int GetPointCount() override { return int(FPoints.size()); }
    TModelPoint GetPointAt(int Index) override;
    void SetPointAt(int Index, const TModelPoint& P) override;
    TModelPointDynArray GetPoints() const { return FPoints; }
    void SetPoints(std::span<const TModelPoint> Points);
    // Count points from Buffer; nothing for a null buffer.
    void SetPointBuffer(const TModelPoint* Buffer, int Count);
    // A negative count counts as 0; new points are (0, 0) with M and Z 0.
    void SetPointCount(int Count);
    void DeletePoint(int Index);

protected:
    void CheckPointIndex(int Index) const;
    // Gives the points, M and Z values the length Count together (M and Z
    // as the type has them); when that fails all are emptied and the
    // failure passes on. The extent and Z range are stale afterwards.
    void ResizePoints(int Count);
    // Count values (all of them for null) of an M or Z array as given.
    void CopyValues(std::vector<double>& Values, const double* Source, int Count);

    TModelPointDynArray FPoints;
    // The values of the types that have them, one per point; empty in the
    // other types.
    std::vector<double> FM;
    std::vector<double> FZ;
};

class TShapeMultipointM : public TShapeMultipoint {
public:
    explicit TShapeMultipointM(TFigureSet* Set = nullptr);
    // Points 0..High with M values 0..HighM; HighM must equal High.
    static std::unique_ptr<TShapeMultipointM> CreateFromPoints(const TModelPoint* Points, int High,
                                                               const double* MValues, int HighM);
    // MParts parallel to Parts, part by part.
    static std::unique_ptr<TShapeMultipointM> CreateFromParts(const TModelPointDynMatrix& Parts,
                                                              const TDoubleDynMatrix& MParts);

    TShapeType GetShapeType() const override { return stMultiPointM; }
    TFigureClass ClassType() const override { return &CreateFigureOf<TShapeMultipointM>; }

    double GetM(int Index) const;
    void SetM(int Index, double M);
    // Count points and M values; a null buffer leaves its data alone, and
    // with both null nothing happens.
    void SetPointsM(const TModelPoint* Points, const double* MValues, int Count);
    // One value per point.
    void SetMValues(std::span<const double> MValues);
    // The mean (0 for none), least (1.7e308 for none) and greatest
    // (-1.7e308 for none) M value.
    double GetMeanM() const;
    double GetMMin() const;
    double GetMMax() const;

private:
    TValueSummary SummaryOfM() const;
};

class TShapeMultipointZ : public TShapeMultipointM {
public:
    explicit TShapeMultipointZ(TFigureSet* Set = nullptr);
    // A HighZ or HighM of -1 leaves those values 0; otherwise it must equal
    // High.
    static std::unique_ptr<TShapeMultipointZ> CreateFromPoints(const TModelPoint* Points, int High,
                                                               const double* ZValues, int HighZ,
                                                               const double* MValues, int HighM);
    // An empty ZParts or MParts leaves those values 0.
    static std::unique_ptr<TShapeMultipointZ> CreateFromParts(const TModelPointDynMatrix& Parts,
                                                              const TDoubleDynMatrix& ZParts,
                                                              const TDoubleDynMatrix& MParts);

    TShapeType GetShapeType() const override { return stMultiPointZ; }
    TFigureClass ClassType() const override { return &CreateFigureOf<TShapeMultipointZ>; }

    double GetZ(int Index) const;
    // Checks the protection even when Z stays the same.
    void SetZ(int Index, double Z);
    // Count points, Z and M values; each buffer may be null.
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
