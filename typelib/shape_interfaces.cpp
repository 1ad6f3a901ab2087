/*
 * Builds the dispatch tables of the shape interfaces. Each DispatchTable() initialises a
 * function-local static table on its first call and returns that same instance afterwards. Entries
 * give only a member function, a name and a dispatch id, with no help string. The get and put
 * entries of a property share one name and id, and object-valued point properties add a
 * put-by-reference entry.
 */
#include "typelib/shape_interfaces.h"

#include "typelib/geometry_interfaces.h"

// Dispatch identifiers: IShapeFigure's members from 1, the members a
// derived interface adds from 101, those of the third level from 201.

const TDispatchTable& IShapeFigure::DispatchTable()
{
    using I = IShapeFigure;
    // Center, CenterPoint, Extent, Handle, HasZ and HasM get a get entry only. The five operations
    // from DistanceTo to DistanceToShape are registered as functions with ids 10 to 14.
    static const TDispatchTable table{Iid,
                                      {
                                          DispGet<&I::Get_Selected>("Selected", 1),
                                          DispPut<&I::Set_Selected>("Selected", 1),
                                          DispGet<&I::Get_ShapeType>("ShapeType", 2),
                                          DispPut<&I::Set_ShapeType>("ShapeType", 2),
                                          DispGet<&I::Get_Data>("Data", 3),
                                          DispPut<&I::Set_Data>("Data", 3),
                                          DispGet<&I::Get_Center>("Center", 4),
                                          DispGet<&I::Get_CenterPoint>("CenterPoint", 5),
                                          DispGet<&I::Get_Extent>("Extent", 6),
                                          DispGet<&I::Get_Handle>("Handle", 7),
                                          DispGet<&I::Get_HasZ>("HasZ", 8),
                                          DispGet<&I::Get_HasM>("HasM", 9),
                                          DispFunction<&I::DistanceTo>("DistanceTo", 10),
                                          DispFunction<&I::Clone>("Clone", 11),
                                          DispFunction<&I::IsInside>("IsInside", 12),
                                          DispFunction<&I::Intersects>("Intersects", 13),
                                          DispFunction<&I::DistanceToShape>("DistanceToShape", 14),
                                      }};
    // A local static is initialised once, even when the first calls run concurrently, so returning
    // it by reference never hands out a half-built table.
    return table;
}

const TDispatchTable& IShapePoint::DispatchTable()
{
    using I = IShapePoint;
    // Point is an IModelPoint, so it gets get, put and put-by-reference entries. X, Y, Z and M are
    // doubles with get and put entries.
    static const TDispatchTable table{Iid,
                                      {
                                          DispGet<&I::Get_Point>("Point", 101),
                                          DispPut<&I::Set_Point>("Point", 101),
                                          DispPutRef<&I::_Set_Point>("Point", 101),
                                          DispGet<&I::Get_X>("X", 102),
                                          DispPut<&I::Set_X>("X", 102),
                                          DispGet<&I::Get_Y>("Y", 103),
                                          DispPut<&I::Set_Y>("Y", 103),
                                          DispGet<&I::Get_Z>("Z", 104),
                                          DispPut<&I::Set_Z>("Z", 104),
                                          DispGet<&I::Get_M>("M", 105),
                                          DispPut<&I::Set_M>("M", 105),
                                      }};
    return table;
}

const TDispatchTable& IShapeMultipoint::DispatchTable()
{
    using I = IShapeMultipoint;
    // Point, Z and M take the point index as an extra argument. PointCount has a put entry here,
    // unlike the PointCount of IShapeMultipart.
    static const TDispatchTable table{Iid,
                                      {
                                          DispGet<&I::Get_PointCount>("PointCount", 101),
                                          DispPut<&I::Set_PointCount>("PointCount", 101),
                                          DispGet<&I::Get_Point>("Point", 102),
                                          DispPut<&I::Set_Point>("Point", 102),
                                          DispPutRef<&I::_Set_Point>("Point", 102),
                                          DispGet<&I::Get_Z>("Z", 103),
                                          DispPut<&I::Set_Z>("Z", 103),
                                          DispGet<&I::Get_M>("M", 104),
                                          DispPut<&I::Set_M>("M", 104),
                                      }};
    return table;
}

// The sibling interfaces reuse ids from 101. For example, 101 is Point in IShapePoint and
// PointCount in IShapeMultipoint and IShapeMultipart; no id repeats along any single base chain.
const TDispatchTable& IShapeMultipart::DispatchTable()
{
    using I = IShapeMultipart;
    // The total PointCount has a get entry only. Per-part counts are set one part at a time
    // through PartPointCount (103) or all at once through PartPointCounts (104, put only). Point,
    // Z and M take the part and then the index within it.
    static const TDispatchTable table{Iid,
                                      {
                                          DispGet<&I::Get_PointCount>("PointCount", 101),
                                          DispGet<&I::Get_PartCount>("PartCount", 102),
                                          DispPut<&I::Set_PartCount>("PartCount", 102),
                                          DispGet<&I::Get_PartPointCount>("PartPointCount", 103),
                                          DispPut<&I::Set_PartPointCount>("PartPointCount", 103),
                                          DispPut<&I::Set_PartPointCounts>("PartPointCounts", 104),
                                          DispGet<&I::Get_Point>("Point", 105),
                                          DispPut<&I::Set_Point>("Point", 105),
                                          DispPutRef<&I::_Set_Point>("Point", 105),
                                          DispGet<&I::Get_Z>("Z", 106),
                                          DispPut<&I::Set_Z>("Z", 106),
                                          DispGet<&I::Get_M>("M", 107),
                                          DispPut<&I::Set_M>("M", 107),
                                      }};
    return table;
}

const TDispatchTable& IShapePolyline::DispatchTable()
{
    using I = IShapePolyline;
    // A polyline's chain uses ids 1 to 14, then 101 to 107, then 201 and 202.
    static const TDispatchTable table{Iid,
                                      {
                                          DispGet<&I::Get_Length>("Length", 201),
                                          DispGet<&I::Get_Length3D>("Length3D", 202),
                                      }};
    return table;
}

const TDispatchTable& IShapePolygon::DispatchTable()
{
    using I = IShapePolygon;
    // Perimeter and Perimeter3D reuse 201 and 202, as IShapePolyline's lengths do. Area has a get
    // entry only, and Simplify is a function whose WordBool result comes through its out
    // parameter.
    static const TDispatchTable table{Iid,
                                      {
                                          DispGet<&I::Get_Perimeter>("Perimeter", 201),
                                          DispGet<&I::Get_Perimeter3D>("Perimeter3D", 202),
                                          DispGet<&I::Get_Area>("Area", 203),
                                          DispFunction<&I::Simplify>("Simplify", 204),
                                      }};
    return table;
}
