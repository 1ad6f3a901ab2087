/*
 * Builds the dispatch tables of the geometry interfaces: points, 3D points, rectangles and
 * parallelograms. Interfaces that share members share a template that takes the interface as its
 * parameter. Each one therefore gets its own table with its own Iid, but the same names, dispids
 * and help strings. Each DispatchTable method keeps its table in a function-local static, built on
 * the first call and returned by reference afterwards. Rectangle help text comes from one of two
 * TRectSideHelp sets, chosen per interface.
 */
#include "typelib/geometry_interfaces.h"

namespace {

// The distance methods of rectangles and parallelograms: InsideDistance
// defaults to 0.0.
std::vector<OleVariant> InsideDistanceDefault()
{
    // This is the default list for the optional InsideDistance argument of each DistanceTo here
    // that takes one, so a client that passes only the point gets InsideDistance 0.0. A new vector
    // is returned for each table built.
    return {OleVariant(0.0)};
}

// IPoint, IFlatPoint and IModelPoint share their members; dispid 3 is unused.
template <class I>
TDispatchTable PointTable()
{
    return {I::Iid,
            {
                DispGet<&I::Get_X>("X", 0x1, "Координата X точки"),
                DispPut<&I::Set_X>("X", 0x1, "Координата X точки"),
                DispGet<&I::Get_Y>("Y", 0x2, "Координата Y точки"),
                DispPut<&I::Set_Y>("Y", 0x2, "Координата Y точки"),
                DispFunction<&I::DistanceTo>("DistanceTo", 0x4,
                                             "Вычисляет расстояние от данной точки до другой заданнной"),
            }};
}

// Help strings of the four side members of a real rectangle.
struct TRectSideHelp {
    // These are the help texts of the Xmin, Xmax, Ymin and Ymax members; IRect reuses them for
    // Left, Right, Bottom and Top.
    std::string_view Xmin, Xmax, Ymin, Ymax;
};

// Used by IRect and IFlatRect; the texts describe the sides of the rectangle.
constexpr TRectSideHelp DeviceRectSideHelp{
    "Координата левой стороны прямоугольника (меньшая координата по оси X)",
    "Координата правой стороны прямоугольника (большая координата по оси X)",
    "Координата нижней стороны прямоугольника (меньшая координата по оси Y)",
    "Координата верхней стороны прямоугольника (большая координата по оси Y)",
};

// Used by IModelRect; the texts describe the least and greatest coordinates.
constexpr TRectSideHelp ModelRectSideHelp{
    "Наименьшая координата прямоугольника по оси X",
    "Наибольшая координата прямоугольника по оси X",
    "Наименьшая координата прямоугольника по оси Y",
    "Наибольшая координата прямоугольника по оси Y",
};

// Shared by IRect and both real rectangles, whose DistanceTo and IsInside sit at the same dispids.
constexpr std::string_view RectDistanceHelp =
    "Вычисляет расстояние от указанной точки на плоскости до данного прямоугольника";
constexpr std::string_view RectInsideHelp = "Проверить, попадает ли заданная точка внутрь прямоугольника";

// IFlatRect and IModelRect share their members and dispids (those of IRect
// from 0xcd on).
template <class I>
TDispatchTable RealRectTable(const TRectSideHelp& help)
{
    // Width and Height have only get entries, as in IRect. A client that learned dispids 0xcd to
    // 0xd4 from IRect reaches the same members here.
    return {I::Iid,
            {
                DispGet<&I::Get_Xmin>("Xmin", 0xcd, help.Xmin),
                DispPut<&I::Set_Xmin>("Xmin", 0xcd, help.Xmin),
                DispGet<&I::Get_Xmax>("Xmax", 0xce, help.Xmax),
                DispPut<&I::Set_Xmax>("Xmax", 0xce, help.Xmax),
                DispGet<&I::Get_Ymin>("Ymin", 0xcf, help.Ymin),
                DispPut<&I::Set_Ymin>("Ymin", 0xcf, help.Ymin),
                DispGet<&I::Get_Ymax>("Ymax", 0xd0, help.Ymax),
                DispPut<&I::Set_Ymax>("Ymax", 0xd0, help.Ymax),
                DispGet<&I::Get_Width>("Width", 0xd1, "Ширина прямоугольника"),
                DispGet<&I::Get_Height>("Height", 0xd2, "Высота прямоугольника"),
                DispFunction<&I::DistanceTo>("DistanceTo", 0xd3, RectDistanceHelp, InsideDistanceDefault()),
                DispFunction<&I::IsInside>("IsInside", 0xd4, RectInsideHelp),
            }};
}

// IParallelogram and IModelParallelogram share their members.
template <class I>
TDispatchTable ParallelogramTable()
{
    constexpr std::string_view mainCorner =
        "Координаты левого нижнего угла параллелограмма (этот же угол доступен как Corner(1))";
    // The help states that Index runs from 0 to 3 and that corner 3 cannot be set because it
    // follows from the other corners. The table only records this text and checks nothing. Like
    // the other help strings, these are views of literals and stay valid after the function
    // returns.
    constexpr std::string_view corner =
        "Координаты углов параллелограмма (Index должен быть от 0 до 3, при этом угол с индексом 3 запрещен "
        "на изменение, т.к. он вычисляется по координатам других углов)";
    // MainCorner and Corner are interface-valued, so each has get, put and put-by-reference
    // entries under one dispid. Square is read-only, while Width, Height, Rotation and Skew can
    // also be set.
    return {I::Iid,
            {
                DispGet<&I::Get_MainCorner>("MainCorner", 0x1, mainCorner),
                DispPut<&I::Set_MainCorner>("MainCorner", 0x1, mainCorner),
                DispPutRef<&I::_Set_MainCorner>("MainCorner", 0x1, mainCorner),
                DispGet<&I::Get_Corner>("Corner", 0x2, corner),
                DispPut<&I::Set_Corner>("Corner", 0x2, corner),
                DispPutRef<&I::_Set_Corner>("Corner", 0x2, corner),
                DispGet<&I::Get_Width>("Width", 0x3, "Ширина параллелограмма"),
                DispPut<&I::Set_Width>("Width", 0x3, "Ширина параллелограмма"),
                DispGet<&I::Get_Height>("Height", 0x4, "Высота параллелограмма"),
                DispPut<&I::Set_Height>("Height", 0x4, "Высота параллелограмма"),
                DispGet<&I::Get_Rotation>("Rotation", 0x5, "Поворот параллелограмма"),
                DispPut<&I::Set_Rotation>("Rotation", 0x5, "Поворот параллелограмма"),
                DispGet<&I::Get_Skew>("Skew", 0x6, "Наклон параллелограмма"),
                DispPut<&I::Set_Skew>("Skew", 0x6, "Наклон параллелограмма"),
                DispGet<&I::Get_Square>("Square", 0x7, "Площадь параллелограмма"),
                DispFunction<&I::DistanceTo>(
                    "DistanceTo", 0x8,
                    "Вычисляет расстояние от указанной точки на плоскости до данного параллелограмма",
                    InsideDistanceDefault()),
                DispFunction<&I::IsInside>("IsInside", 0x9,
                                           "Проверить, попадает ли заданная точка внутрь параллелограмма"),
            }};
}

} // namespace

const TDispatchTable& IPoint::DispatchTable()
{
    // The table is copied from the template's result once, on the first call.
    static const TDispatchTable table = PointTable<IPoint>();
    return table;
}

const TDispatchTable& IPoint3D::DispatchTable()
{
    // Written out rather than built by PointTable, because Z takes dispid 3 and there is no
    // DistanceTo.
    static const TDispatchTable table{Iid,
                                      {
                                          DispGet<&IPoint3D::Get_X>("X", 0x1, "Координата X точки"),
                                          DispPut<&IPoint3D::Set_X>("X", 0x1, "Координата X точки"),
                                          DispGet<&IPoint3D::Get_Y>("Y", 0x2, "Координата Y точки"),
                                          DispPut<&IPoint3D::Set_Y>("Y", 0x2, "Координата Y точки"),
                                          DispGet<&IPoint3D::Get_Z>("Z", 0x3, "Высота Z точки"),
                                          DispPut<&IPoint3D::Set_Z>("Z", 0x3, "Высота Z точки"),
                                      }};
    return table;
}

const TDispatchTable& IFlatPoint::DispatchTable()
{
    static const TDispatchTable table = PointTable<IFlatPoint>();
    return table;
}

const TDispatchTable& IModelPoint::DispatchTable()
{
    static const TDispatchTable table = PointTable<IModelPoint>();
    return table;
}

const TDispatchTable& IRect::DispatchTable()
{
    // Left, Top, Right and Bottom at 0xc9 to 0xcc carry the help of the side members. Top gets the
    // help of Ymax and Bottom that of Ymin, so top is the side with the larger Y. For example,
    // Left and Xmin show the same help text.
    const TRectSideHelp& side = DeviceRectSideHelp;
    static const TDispatchTable table{
        Iid,
        {
            DispGet<&IRect::Get_Left>("Left", 0xc9, side.Xmin),
            DispPut<&IRect::Set_Left>("Left", 0xc9, side.Xmin),
            DispGet<&IRect::Get_Top>("Top", 0xca, side.Ymax),
            DispPut<&IRect::Set_Top>("Top", 0xca, side.Ymax),
            DispGet<&IRect::Get_Right>("Right", 0xcb, side.Xmax),
            DispPut<&IRect::Set_Right>("Right", 0xcb, side.Xmax),
            DispGet<&IRect::Get_Bottom>("Bottom", 0xcc, side.Ymin),
            DispPut<&IRect::Set_Bottom>("Bottom", 0xcc, side.Ymin),
            DispGet<&IRect::Get_Xmin>("Xmin", 0xcd, side.Xmin),
            DispPut<&IRect::Set_Xmin>("Xmin", 0xcd, side.Xmin),
            DispGet<&IRect::Get_Xmax>("Xmax", 0xce, side.Xmax),
            DispPut<&IRect::Set_Xmax>("Xmax", 0xce, side.Xmax),
            DispGet<&IRect::Get_Ymin>("Ymin", 0xcf, side.Ymin),
            DispPut<&IRect::Set_Ymin>("Ymin", 0xcf, side.Ymin),
            DispGet<&IRect::Get_Ymax>("Ymax", 0xd0, side.Ymax),
            DispPut<&IRect::Set_Ymax>("Ymax", 0xd0, side.Ymax),
            DispGet<&IRect::Get_Width>("Width", 0xd1, "Ширина прямоугольника"),
            DispGet<&IRect::Get_Height>("Height", 0xd2, "Высота прямоугольника"),
            DispFunction<&IRect::DistanceTo>("DistanceTo", 0xd3, RectDistanceHelp, InsideDistanceDefault()),
            DispFunction<&IRect::IsInside>("IsInside", 0xd4, RectInsideHelp),
        }};
    return table;
}

const TDispatchTable& IFlatRect::DispatchTable()
{
    // Uses the same side help as IRect; IModelRect below differs only in its help set.
    static const TDispatchTable table = RealRectTable<IFlatRect>(DeviceRectSideHelp);
    return table;
}

const TDispatchTable& IModelRect::DispatchTable()
{
    static const TDispatchTable table = RealRectTable<IModelRect>(ModelRectSideHelp);
    return table;
}

const TDispatchTable& IParallelogram::DispatchTable()
{
    // Same members and dispids as IModelParallelogram; only the Iid differs.
    static const TDispatchTable table = ParallelogramTable<IParallelogram>();
    return table;
}

const TDispatchTable& IModelParallelogram::DispatchTable()
{
    static const TDispatchTable table = ParallelogramTable<IModelParallelogram>();
    return table;
}
