#pragma once
// TAnamorphousProjection: a rubber sheet. Over a rectangular area divided
// into CellsX by CellsY cells every grid node carries a displacement vector
// (dx, dy); a point inside the area, or less than one cell outside it, is
// shifted by the vectors of the nodes around it, weighted linearly or
// smoothly, the weights fading to zero one cell outside the area. Points
// farther out stay where they are. It works in the units of its input and
// uses none of the world base's figure, offsets or parameters, although the
// world base's rows head its list.

#include "projections/world_projection.h"

#include <functional>
#include <memory>
#include <vector>

class TAnamorphousProjection;

// Fills the vectors of a projection for the command row of that id: the
// host's routine. Empty unless a host installs one.
using TAnamorphousCalculator = std::function<void(TAnamorphousProjection& Projection, int Id)>;
extern TAnamorphousCalculator AnamorphousCalculator;

class TAnamorphousProjection : public TWorldProjection {
public:
    // The area, the cell counts and the interpolation from the remembered
    // defaults (ids 39 to 45), all vectors (0, 0).
    TAnamorphousProjection();

    // The deformed area: Left Xmin, Right Xmax, Bottom Ymin, Top Ymax.
    TModelRect AnamorphosisArea;
    // Linear weights, else the smooth ones (2t^2 below 1/2, 1 - 2(1-t)^2 above).
    bool LinearInterpolation = false;

    TProjectionInfo GetInfo() const override;
    // Shifts each point; never raises (a fault leaves the point as it was).
    void Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const override;
    // The bounds of 64 converted points per edge of Src, or of the area
    // when Src is empty.
    TModelRect TransformRect(const TModelRect& Src) const override;

    // Runs AnamorphousCalculator with this projection and Id, when installed.
    virtual void CalculateVectors(int Id);

    int GetCellsX() const { return FCellsX; }
    int GetCellsY() const { return static_cast<int>(FVectors->size()) - 1; }
    // Counts are clamped to 1..1000; vectors whose node still exists keep
    // their value, new ones are (0, 0).
    void SetCellsX(int N);
    void SetCellsY(int N);
    // The vector of node (Column, Row); EListError outside 0..CellsX,
    // 0..CellsY.
    TModelPoint GetVector(int Column, int Row) const;
    void SetVector(int Column, int Row, const TModelPoint& Vector);

    // The world base's rows, then the area, the interpolation, the cell
    // counts, the command row that calculates the vectors, and two rows per
    // vector, grid row by grid row (Tag = row * 65536 + column). The grid's
    // rows (up to two million of them) are made on demand, from the vectors
    // as they were when the list was filled.
    void FillParameters(TPropertyList& List) const override;
    // The world base's first (it remembers the value), then ids 39 to 47.
    void ApplyParameter(const TProperty& Prop) override;
    // Version 1, the area, the counts and the vectors row by row; no world
    // record.
    void SaveToStream(TStream& Stream) const override;
    // Reads the counts as stored, clamps the grid, then reads the stored
    // vectors one by one and keeps those inside it. The projection takes
    // the record over only once it is read whole: a record that ends early
    // raises the stream's read error and leaves the projection as it was.
    void LoadFromStream(TStream& Stream) override;

private:
    // Rows 0..CellsY of columns 0..CellsX.
    using TVectorGrid = std::vector<std::vector<TModelPoint>>;

    void CheckNode(int Column, int Row) const;
    // The grid to change: copied first while a parameter list shares it.
    TVectorGrid& OwnVectors();

    int FCellsX = 1;
    // Shared with the parameter lists filled from it, which make their rows
    // from it later; never changed while shared.
    std::shared_ptr<TVectorGrid> FVectors = std::make_shared<TVectorGrid>();
};

// Registers the class, the last of the list.
void RegisterAnamorphousProjection();
