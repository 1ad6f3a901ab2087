/*
 * Builds the dispatch descriptions of the additional-point interfaces, one table per interface,
 * each listing the name, dispid and description of that interface's own members. Every table is a
 * function-local static, built on the first call and kept for the program's life, so all callers
 * share one instance. Dispids are grouped by level: 0x101 for the shared member, 0x2xx for the
 * range members, 0x3xx for the measured and intersection members. Interfaces with no members of
 * their own get a table that holds only their Iid.
 */
#include "typelib/additional_point_interfaces.h"

#include "typelib/angle_interface.h"
#include "typelib/geometry_interfaces.h"

const TDispatchTable& IAdditionalPoint::DispatchTable()
{
    // AdditionalPointType is read-only: it has a get entry and no put.
    static const TDispatchTable table{
        Iid, {DispGet<&IAdditionalPoint::Get_AdditionalPointType>("AdditionalPointType", 0x101, "Тип засечки")}};
    return table;
}

const TDispatchTable& IKnownAdditionalPoint::DispatchTable()
{
    // The list is empty because IKnownAdditionalPoint adds no members, so the table only names the
    // interface.
    static const TDispatchTable table{Iid, {}};
    return table;
}

const TDispatchTable& IRangeAdditionalPoint::DispatchTable()
{
    using I = IRangeAdditionalPoint;
    // Each description is a constexpr view shared by the get, put and putref entries of one
    // property, which also share one dispid, as the parts of a dispatch property do.
    constexpr std::string_view rangePoints = "Массив координат створных точек";
    constexpr std::string_view links = "Массив ссылок створных точек на другие точки";
    static const TDispatchTable table{
        Iid,
        {
            DispGet<&I::Get_RangePointCount>("RangePointCount", 0x201, "Количество створных (опорных) точек"),
            DispGet<&I::Get_RangePoints>("RangePoints", 0x202, rangePoints),
            DispPut<&I::Set_RangePoints>("RangePoints", 0x202, rangePoints),
            DispPutRef<&I::_Set_RangePoints>("RangePoints", 0x202, rangePoints),
            DispGet<&I::Get_RangeLinkToPoints>("RangeLinkToPoints", 0x203, links),
            DispPut<&I::Set_RangeLinkToPoints>("RangeLinkToPoints", 0x203, links),
            DispPutRef<&I::_Set_RangeLinkToPoints>("RangeLinkToPoints", 0x203, links),
        }};
    return table;
}

const TDispatchTable& IMeasureAdditionalPoint::DispatchTable()
{
    using I = IMeasureAdditionalPoint;
    constexpr std::string_view aimingDirAngle = "Дирекционный угол на точку наведения";
    constexpr std::string_view length = "Измеренное расстояние";
    constexpr std::string_view horzAngle = "Измеренный горизонтальный угол";
    constexpr std::string_view dirAngle = "Дирекционный угол";
    constexpr std::string_view vertAngle = "Вертикальный угол";
    // Length is a plain double, so it has only get and put entries; the four angle properties also
    // get a putref entry for the angle object.
    static const TDispatchTable table{
        Iid,
        {
            DispGet<&I::Get_AimingDirAngle>("AimingDirAngle", 0x301, aimingDirAngle),
            DispPut<&I::Set_AimingDirAngle>("AimingDirAngle", 0x301, aimingDirAngle),
            DispPutRef<&I::_Set_AimingDirAngle>("AimingDirAngle", 0x301, aimingDirAngle),
            DispGet<&I::Get_Length>("Length", 0x302, length),
            DispPut<&I::Set_Length>("Length", 0x302, length),
            DispGet<&I::Get_HorzAngle>("HorzAngle", 0x303, horzAngle),
            DispPut<&I::Set_HorzAngle>("HorzAngle", 0x303, horzAngle),
            DispPutRef<&I::_Set_HorzAngle>("HorzAngle", 0x303, horzAngle),
            DispGet<&I::Get_DirAngle>("DirAngle", 0x304, dirAngle),
            DispPut<&I::Set_DirAngle>("DirAngle", 0x304, dirAngle),
            DispPutRef<&I::_Set_DirAngle>("DirAngle", 0x304, dirAngle),
            DispGet<&I::Get_VertAngle>("VertAngle", 0x305, vertAngle),
            DispPut<&I::Set_VertAngle>("VertAngle", 0x305, vertAngle),
            DispPutRef<&I::_Set_VertAngle>("VertAngle", 0x305, vertAngle),
        }};
    return table;
}

const TDispatchTable& IBy3PointAdditionalPoint::DispatchTable()
{
    static const TDispatchTable table{Iid, {}};
    return table;
}

// Dispids start at 0x302.
const TDispatchTable& IIntersectionAdditionalPoint::DispatchTable()
{
    using I = IIntersectionAdditionalPoint;
    // Param1 to AdditionalParam take dispids 0x302 to 0x304, the numbers IMeasureAdditionalPoint
    // uses; the two interfaces are siblings under IRangeAdditionalPoint, not one derived from the
    // other.
    constexpr std::string_view param1 = "Первый параметр (определяется типом засечки)";
    constexpr std::string_view param2 = "Второй параметр (определяется типом засечки)";
    constexpr std::string_view additional = "Дополнительный параметр";
    static const TDispatchTable table{Iid,
                                      {
                                          DispGet<&I::Get_Param1>("Param1", 0x302, param1),
                                          DispPut<&I::Set_Param1>("Param1", 0x302, param1),
                                          DispGet<&I::Get_Param2>("Param2", 0x303, param2),
                                          DispPut<&I::Set_Param2>("Param2", 0x303, param2),
                                          DispGet<&I::Get_AdditionalParam>("AdditionalParam", 0x304, additional),
                                          DispPut<&I::Set_AdditionalParam>("AdditionalParam", 0x304, additional),
                                      }};
    return table;
}
