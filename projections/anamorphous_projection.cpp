/*
 * Displaces points by a grid of per-node vectors spread over a rectangle, and lets a parameter
 * list and a stream read and change that grid. Forward turns each point into cell units, picks the
 * two nodes around it on each axis with NodesAround, weighs them with Weight and adds the blended
 * vector; TransformRect runs Forward over points sampled along the edges. The grid lives behind a
 * shared pointer: FillParameters hands a snapshot to rows that are made later, and every change
 * goes through OwnVectors, which first copies the grid while such a snapshot still holds it.
 * ApplyParameter finds a vector by the row's Tag, and SaveToStream and LoadFromStream use one
 * field order.
 */
#include "projections/anamorphous_projection.h"

#include "foundation/numbers/number_format.h"
#include "foundation/geometry/polylines.h"
#include "foundation/geometry/rect_operations.h"
#include "foundation/streams/stream_values.h"
#include "platform/text/format.h"
#include "projections/checked_math.h"
#include "projections/parameter_defaults.h"
#include "projections/projection_classes.h"
#include "projections/projection_errors.h"
#include "projections/property_list.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// An empty function object until a host assigns one; CalculateVectors tests it before calling, so
// without a host the command row only reports back to its editor.
TAnamorphousCalculator AnamorphousCalculator;

namespace {

// Written by SaveToStream and handed to StreamReadVersion by LoadFromStream.
constexpr int32_t AnamorphousStreamVersion = 1;
// Bounds both cell counts, so a grid has at most 1001 by 1001 nodes, and a grid row of the list at
// most 2 * 1000 + 3 rows.
constexpr int MaxCells = 1000;
// Rows of the vectors' parameter rows carry row * TagRow + column.
constexpr int32_t TagRow = 65536;
// Areas narrower than this are not deformed.
constexpr double TinyExtent = 1e-30;

// Keeps a count inside 1..MaxCells: 0 or a negative count becomes 1, and 5000 becomes 1000.
int ClampCells(int N) { return std::clamp(N, 1, MaxCells); }

// The weight of the node below a point at the fraction T (1 at the node, 0
// at the next).
double Weight(double T, bool Linear)
{
    // Linear gives T itself. The smooth curve meets at T = 0.5 with 0.5 from both sides; T = 0.25
    // gives 0.125 and T = 0.75 gives 0.875. Weight(1 - T) = 1 - Weight(T), so the two weights of a
    // pair sum to 1.
    if (Linear)
        return T;
    return T <= 0.5 ? 2 * T * T : 1 - 2 * (1 - T) * (1 - T);
}

// The two nodes along one axis around the cell index I (of Cells), with
// their weights, F the weight of the lower node. Beyond the grid both are
// its edge node, the outer one weighted 0.
struct TNodePair {
    int First, Second;
    double FirstWeight, SecondWeight;
};

// With Cells = 4: a cell index of -1 (within one cell left of the area) gives node 0 the weight 1
// - F, where F = 1 at u = -1 and falls to 0 as u nears 0, so the vector fades in; an index of 4 or
// more gives node 4 the weight F, which is 1 at u = 4 and falls towards u = 5.
TNodePair NodesAround(int I, double F, int Cells)
{
    if (I < 0)
        return {0, 0, 0, 1 - F};
    if (I >= Cells)
        return {Cells, Cells, F, 0};
    return {I, I + 1, F, 1 - F};
}

} // namespace

// FCellsX is set before the body runs, because SetCellsY sizes the new rows to FCellsX + 1
// columns; FVectors starts empty and SetCellsY grows it to CellsY + 1 rows.
TAnamorphousProjection::TAnamorphousProjection()
    : AnamorphosisArea(MakeModelRect(ParameterDefault(piAreaXmin), ParameterDefault(piAreaYmin),
                                     ParameterDefault(piAreaXmax), ParameterDefault(piAreaYmax))),
      LinearInterpolation(ParameterDefaultBoolean(piLinearInterpolation)),
      FCellsX(ClampCells(ParameterDefaultInteger(piCellsX)))
{
    SetCellsY(ParameterDefaultInteger(piCellsY));
}

TProjectionInfo TAnamorphousProjection::GetInfo() const
{
    return {"Анаморфическая", "Анаморфическая проекция.", 1500};
}

void TAnamorphousProjection::Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    // A count of zero or less leaves Dst untouched.
    if (Count < 1)
        return;
    const TModelRect& area = AnamorphosisArea;
    const double W = area.Right - area.Left;
    const double H = area.Top - area.Bottom;
    const int cellsX = GetCellsX();
    const int cellsY = GetCellsY();
    // An area that is too thin or inverted (Right below Left, or Top below Bottom) leaves every
    // point where it was.
    if (W <= TinyExtent || H <= TinyExtent) {
        std::copy(Src, Src + Count, Dst);
        return;
    }
    // The area grown by one cell on each side: exactly where the edge weights reach zero, so
    // points beyond it can skip the arithmetic.
    const TModelRect reach = InflateModelRectXY(area, W / cellsX, H / cellsY);
    for (int k = 0; k < Count; ++k) {
        const TModelPoint p = Src[k];
        // The point is copied before Dst is written, so Src and Dst may be the same array, as
        // TransformRect passes them.
        Dst[k] = p;
        if (!PointInModelRect(p, reach))
            continue;
        // A fault leaves the point as it was.
        try {
            // Cell coordinates: with Left 0, width 100 and 4 cells, X = 30 gives u = 1.2; floor
            // gives i = 1, T = 0.8, so linearly node 1 weighs 0.8 and node 2 weighs 0.2.
            const double u = checked::Finite(cellsX * (p.X - area.Left) / W);
            const double v = checked::Finite(cellsY * (p.Y - area.Bottom) / H);
            const double i = std::floor(u);
            const double j = std::floor(v);
            const TNodePair cx = NodesAround(static_cast<int>(i), Weight(1 - u + i, LinearInterpolation), cellsX);
            const TNodePair cy = NodesAround(static_cast<int>(j), Weight(1 - v + j, LinearInterpolation), cellsY);
            // The lower and upper grid rows around the point; beyond the top or bottom edge both
            // are the edge row.
            const auto& row0 = (*FVectors)[cy.First];
            const auto& row1 = (*FVectors)[cy.Second];
            // Blends along X in each of the two rows, then along Y between them; with each pair of
            // weights summing to 1 inside the area, the shift there is a weighted mean of the four
            // node vectors.
            const double dx = (row0[cx.First].X * cx.FirstWeight + row0[cx.Second].X * cx.SecondWeight) * cy.FirstWeight +
                              (row1[cx.First].X * cx.FirstWeight + row1[cx.Second].X * cx.SecondWeight) * cy.SecondWeight;
            const double dy = (row0[cx.First].Y * cx.FirstWeight + row0[cx.Second].Y * cx.SecondWeight) * cy.FirstWeight +
                              (row1[cx.First].Y * cx.FirstWeight + row1[cx.Second].Y * cx.SecondWeight) * cy.SecondWeight;
            // A fault from any checked call, here or above, lands in the handler below, which
            // restores the original point.
            Dst[k] = {checked::Finite(p.X + dx), checked::Finite(p.Y + dy)};
        } catch (const EMathError&) {
            Dst[k] = p;
        }
    }
}

TModelRect TAnamorphousProjection::TransformRect(const TModelRect& Src) const
{
    // An empty Src stands for the area itself, so the result is the bounds of the deformed area.
    const TModelRect r = IsEmptyModelRect(Src) ? AnamorphosisArea : Src;
    constexpr int n = 64;
    TModelPoint points[4 * n];
    // For i = 0..63 the bottom and top edges are sampled at x = Left + width * i / 64, and the
    // left and right edges at y = Bottom + height * i / 64.
    for (int i = 0; i < n; ++i) {
        const double x = r.Left + (r.Right - r.Left) * i / n;
        const double y = r.Bottom + (r.Top - r.Bottom) * i / n;
        points[i] = {x, r.Bottom};
        points[n + i] = {x, r.Top};
        points[2 * n + i] = {r.Left, y};
        points[3 * n + i] = {r.Right, y};
    }
    // Converted in place, which Forward allows since it reads each point before writing it.
    Forward(4 * n, points, points);
    const TFlatRect bounds = FlatPointsBounds(points, 4 * n);
    return MakeModelRect(bounds.Left, bounds.Bottom, bounds.Right, bounds.Top);
}

void TAnamorphousProjection::CalculateVectors(int Id)
{
    if (AnamorphousCalculator)
        AnamorphousCalculator(*this, Id);
}

// Copy on write: a use count above 1 means a filled parameter list still holds the grid for the
// rows it has yet to make, so the change goes to a fresh copy and the list keeps showing its own
// snapshot.
TAnamorphousProjection::TVectorGrid& TAnamorphousProjection::OwnVectors()
{
    if (FVectors.use_count() > 1)
        FVectors = std::make_shared<TVectorGrid>(*FVectors);
    return *FVectors;
}

void TAnamorphousProjection::SetCellsX(int N)
{
    FCellsX = ClampCells(N);
    // Each row gets FCellsX + 1 entries: shrinking from 4 to 2 cells cuts a row from 5 to 3 nodes,
    // and growing it appends (0, 0) nodes.
    for (auto& row : OwnVectors())
        row.resize(FCellsX + 1, TModelPoint{0, 0});
}

void TAnamorphousProjection::SetCellsY(int N)
{
    // Added rows are FCellsX + 1 wide, which matches the existing rows because SetCellsX always
    // resizes them together with FCellsX.
    OwnVectors().resize(ClampCells(N) + 1, std::vector<TModelPoint>(FCellsX + 1, TModelPoint{0, 0}));
}

void TAnamorphousProjection::CheckNode(int Column, int Row) const
{
    // Nodes number one more than cells, so CellsX and CellsY themselves are valid indices.
    if (Column < 0 || Row < 0 || Column > GetCellsX() || Row > GetCellsY())
        RaiseShiftIndexOutOfRange();
}

TModelPoint TAnamorphousProjection::GetVector(int Column, int Row) const
{
    CheckNode(Column, Row);
    return (*FVectors)[Row][Column];
}

void TAnamorphousProjection::SetVector(int Column, int Row, const TModelPoint& Vector)
{
    CheckNode(Column, Row);
    OwnVectors()[Row][Column] = Vector;
}

void TAnamorphousProjection::FillParameters(TPropertyList& List) const
{
    TWorldProjection::FillParameters(List);
    const TModelRect& area = AnamorphosisArea;
    const int cellsX = GetCellsX();
    const int cellsY = GetCellsY();
    // The eleven fixed rows follow the base's rows: three headers, four area bounds, the
    // interpolation flag, two counts and the command row.
    int next = List.Count();
    List.SetCount(next + 11);
    // Each call returns the next row and advances next, so the order of the calls below is the
    // order of the list.
    const auto row = [&]() -> TProperty& { return List.Items(next++); };
    row().InitHeader("Область анаморфирования");
    // Each bound of the area is limited by the opposite bound as it is now, and left unbounded on
    // its other side.
    row().InitFloatRange("Xmin", piAreaXmin, area.Left, area.Right, UnboundedMinFloat);
    row().InitFloatRange("Xmax", piAreaXmax, area.Right, UnboundedMaxFloat, area.Left);
    row().InitFloatRange("Ymin", piAreaYmin, area.Bottom, area.Top, UnboundedMinFloat);
    row().InitFloatRange("Ymax", piAreaYmax, area.Top, UnboundedMaxFloat, area.Bottom);
    row().InitHeader("Отображение");
    row().InitBoolean("Линейная интерполяция", LinearInterpolation, piLinearInterpolation);
    row().InitHeader("Число ячеек анаморфизма");
    // The same 1..MaxCells range that ClampCells applies when the value comes back.
    row().InitInteger("По координате X", 1, MaxCells, 0, cellsX, piCellsX);
    row().InitInteger("По координате Y", 1, MaxCells, 0, cellsY, piCellsY);
    // The command row takes the editor's tag as its id (0 without an
    // editor); it calculates the vectors, then hands itself to the editor.
    const int32_t commandId = List.Owner ? List.Owner->Tag() : 0;
    // The handler acts only when Row.ExecuteTarget is a TAnamorphousProjection, and tells
    // Row.Owner the command has run whether or not anything was calculated.
    row().InitCommand(
        "Векторы анаморфизма", "Рассчитать...", commandId,
        [](TProperty& Row) {
            if (auto* projection = dynamic_cast<TAnamorphousProjection*>(Row.ExecuteTarget))
                projection->CalculateVectors(Row.Id);
            if (Row.Owner)
                Row.Owner->CommandExecuted(Row);
        },
        const_cast<TAnamorphousProjection*>(this));
    // Grid row j: its header, then the X and Y rows of columns 0..CellsX,
    // made from the vectors as they are now.
    const int perGridRow = 2 * cellsX + 3;
    const int first = next;
    // Holding this pointer in the row maker raises the use count, so OwnVectors copies the grid
    // before changing it.
    const std::shared_ptr<const TVectorGrid> vectors = FVectors;
    // Everything is captured by value, area included, so the headers also show the area as it was
    // at fill time; at the largest counts this asks for 2003 * 1001 rows.
    List.AddRowsOnDemand(perGridRow * (cellsY + 1), [=](TProperty& Row) {
        // Decoding the row's position: with 2 cells (7 rows per grid row), the row nine past first
        // has j = 1 and k = 2, which is the Y row of column 0 of grid row 1.
        const int j = (Row.Index - first) / perGridRow;
        const int k = (Row.Index - first) % perGridRow;
        if (k == 0) {
            const double y = area.Bottom + (area.Top - area.Bottom) * j / cellsY;
            Row.InitSubHeader("Строка векторов " + std::to_string(j) + " (Y = " + FormatFloatLimited(15, y) + ")", 2);
            return;
        }
        // k = 1 and 2 belong to column 0, k = 3 and 4 to column 1, and so on; odd k holds X.
        const int i = (k - 1) / 2;
        const TModelPoint& v = (*vectors)[j][i];
        if (k % 2 == 1)
            Row.InitFloat(Format("X[%d,%d]", {i, j}), piVectorX, v.X);
        else
            Row.InitFloat(Format("Y[%d,%d]", {i, j}), piVectorY, v.Y);
        // A column is at most 1000, below TagRow, so ApplyParameter recovers j and i with / and %;
        // header rows keep their tag.
        Row.Tag = j * TagRow + i;
    });
}

void TAnamorphousProjection::ApplyParameter(const TProperty& Prop)
{
    // The base sees every row first; the area bounds below are taken as given, without checking
    // one against the other.
    TWorldProjection::ApplyParameter(Prop);
    switch (Prop.Id) {
    case piLinearInterpolation: LinearInterpolation = Prop.GetBoolean(); break;
    case piAreaXmin: AnamorphosisArea.Left = Prop.GetFloat(); break;
    case piAreaXmax: AnamorphosisArea.Right = Prop.GetFloat(); break;
    case piAreaYmin: AnamorphosisArea.Bottom = Prop.GetFloat(); break;
    case piAreaYmax: AnamorphosisArea.Top = Prop.GetFloat(); break;
    case piCellsX: SetCellsX(Prop.GetInteger()); break;
    case piCellsY: SetCellsY(Prop.GetInteger()); break;
    case piVectorX:
    case piVectorY: {
        // GetVector checks the node, so the tag of a row made before the counts shrank raises
        // instead of writing outside the grid.
        const int column = Prop.Tag % TagRow;
        const int row = Prop.Tag / TagRow;
        // Read, change one component, write back: an X row leaves Y as it was and a Y row leaves
        // X.
        TModelPoint v = GetVector(column, row);
        (Prop.Id == piVectorX ? v.X : v.Y) = Prop.GetFloat();
        SetVector(column, row, v);
        break;
    }
    default: break;
    }
}

void TAnamorphousProjection::SaveToStream(TStream& Stream) const
{
    StreamWriteVersion(Stream, AnamorphousStreamVersion);
    // Left, Bottom, Right, Top: the order in which LoadFromStream reads them back.
    for (double v : {AnamorphosisArea.Left, AnamorphosisArea.Bottom, AnamorphosisArea.Right, AnamorphosisArea.Top})
        StreamWriteDouble(Stream, v);
    StreamWriteInteger(Stream, GetCellsX());
    StreamWriteInteger(Stream, GetCellsY());
    // (CellsY + 1) * (CellsX + 1) pairs, rows from the bottom one up, each row from column 0.
    for (const auto& row : *FVectors)
        for (const TModelPoint& v : row) {
            StreamWriteDouble(Stream, v.X);
            StreamWriteDouble(Stream, v.Y);
        }
}

void TAnamorphousProjection::LoadFromStream(TStream& Stream)
{
    int32_t version = 0;
    StreamReadVersion(Stream, version, AnamorphousStreamVersion, "анаморфическая проекция");
    // The record is read into locals and taken over once it is whole.
    TModelRect area;
    area.Left = StreamReadDouble(Stream);
    area.Bottom = StreamReadDouble(Stream);
    area.Right = StreamReadDouble(Stream);
    area.Top = StreamReadDouble(Stream);
    // The stored counts come from outside: the grid takes them clamped, and
    // the stored vectors are read one by one, in 64-bit counts, keeping
    // those inside the grid. Nothing is allocated by a stored count.
    const int64_t storedX = StreamReadInteger(Stream);
    const int64_t storedY = StreamReadInteger(Stream);
    // Stored counts of 1200 and 3 give a grid of 1000 by 3 cells; the loop then reads 4 * 1201
    // pairs and keeps those with a column up to 1000. Negative stored counts read no vectors and
    // leave a one-cell grid of zeros.
    const int cellsX = ClampCells(static_cast<int>(storedX));
    const int cellsY = ClampCells(static_cast<int>(storedY));
    auto vectors = std::make_shared<TVectorGrid>(cellsY + 1, std::vector<TModelPoint>(cellsX + 1, TModelPoint{0, 0}));
    for (int64_t j = 0; j <= storedY; ++j)
        for (int64_t i = 0; i <= storedX; ++i) {
            const double x = StreamReadDouble(Stream);
            const double y = StreamReadDouble(Stream);
            if (i <= cellsX && j <= cellsY)
                (*vectors)[j][i] = {x, y};
        }
    // Only reached once every value has been read; LinearInterpolation is not part of the record
    // and keeps its value. FCellsX and FVectors change together, so GetCellsY, taken from the row
    // count, matches the new width.
    AnamorphosisArea = area;
    FCellsX = cellsX;
    // A list still holding the old grid keeps its snapshot.
    FVectors = std::move(vectors);
}

void RegisterAnamorphousProjection()
{
    RegisterProjection(ProjectionClassOf<TAnamorphousProjection>("TAnamorphousProjection"));
}
