/*
 * Keeps one process-wide table of parameter defaults: a Double slot per id, plus a Boolean and two
 * 16-bit counts held outside the array. Defaults() builds the table from InitialDefaults on first
 * use, and every reader, setter, remember and reset call goes through it, so they all share one
 * state. IsRememberedDouble and HasDoubleDefault decide which ids use the array; ids 39, 44 and 45
 * go to their own fields. Captions are a separate read-only table, built once.
 */
#include "projections/parameter_defaults.h"

#include "projections/property.h"

#include <array>
#include <numbers>

namespace {

// Radius of the nominal sphere of the earth, metres.
constexpr double NominalRadius = 6370997;

struct TDefaults {
    // Indexed directly by id, 0..45. The braces zero every slot, so any id that InitialDefaults
    // does not set starts at 0, such as the central meridian, the offsets and the rotation angle.
    std::array<double, ParameterIdCount> Values{};
    bool LinearInterpolation = false;
    uint16_t CellsX = 64;
    uint16_t CellsY = 32;
};

TDefaults InitialDefaults()
{
    TDefaults d;
    auto& v = d.Values;
    // Equal semi-axes give a sphere of the nominal radius as the starting ellipsoid.
    v[piSemiMajorAxis] = v[piSemiMinorAxis] = v[piSphereRadius] = v[piPolarRadius] = NominalRadius;
    v[piLeftMeridian] = -45;
    v[piRightMeridian] = 45;
    v[piScaleFactor] = 1;
    v[piStandardParallel] = 45;
    v[piSouthParallel] = 10;
    v[piNorthParallel] = 80;
    v[piK1] = 1;
    v[piK2] = 2;
    v[piFrontPoint] = 3 * NominalRadius;
    v[piBackPoint] = 2 * NominalRadius;
    // Only the diagonal terms P11, P22 and P33 are set to 1; P12, P21, P31 and P32 stay 0 from the
    // zeroed array.
    v[piP11] = v[piP22] = v[piP33] = 1;
    // The area starts as the full range of -180..180 by -90..90.
    v[piAreaXmin] = -180;
    v[piAreaXmax] = 180;
    v[piAreaYmin] = -90;
    v[piAreaYmax] = 90;
    return d;
}

TDefaults& Defaults()
{
    // A function-local static is initialised once, on the first call. Later calls and
    // ResetParameterDefaults act on this same object.
    static TDefaults defaults = InitialDefaults();
    return defaults;
}

// Ids whose default is a Double taken as it is from a row.
bool IsRememberedDouble(int Id)
{
    // Covers 1, 2, 4..9, 11..13, 15..28, 30..33 and 40..43. It leaves out the picks 0 and 3, the
    // unused 10 and 14, and 29, which RememberParameterDefault converts separately.
    return Id == 1 || Id == 2 || (Id >= 4 && Id <= 9) || (Id >= 11 && Id <= 13) || (Id >= 15 && Id <= 28) ||
           (Id >= 30 && Id <= 33) || (Id >= 40 && Id <= 43);
}

// Adds 29 so that reads and direct sets treat it as a plain Double slot. Those paths do no degree
// conversion.
bool HasDoubleDefault(int Id) { return IsRememberedDouble(Id) || Id == piRotationAngle; }

const std::array<std::string, ParameterIdCount>& Captions()
{
    // Ids given no caption below stay empty strings, for example 10, 14, 30 and 34..38.
    static const std::array<std::string, ParameterIdCount> captions = [] {
        std::array<std::string, ParameterIdCount> c;
        c[0] = "Тип";
        c[1] = "Большая полуось";
        c[2] = "Малая полуось";
        c[3] = "Тип";
        c[4] = "Радиус";
        c[5] = "Осевой меридиан";
        c[6] = "Левый меридиан";
        c[7] = "Правый меридиан";
        c[8] = "Коэффициент растяжения";
        c[9] = "Поворот изображения";
        c[11] = "Стандартная параллель";
        c[12] = "Южная параллель";
        c[13] = "Северная параллель";
        c[15] = "K(1)";
        c[16] = "K(2)";
        c[17] = "Передняя точка";
        c[18] = "Задняя точка";
        c[19] = "Полярный радиус";
        c[20] = "Смещение по горизонтали";
        c[21] = "Смещение по вертикали";
        c[22] = "P[1,1]";
        c[23] = "P[1,2]";
        c[24] = "P[2,1]";
        c[25] = "P[2,2]";
        c[26] = "P[3,1]";
        c[27] = "P[3,2]";
        c[28] = "P[3,3]";
        c[29] = "Угол поворота";
        c[31] = "Расстояние до точки проектирования";
        c[32] = "Широта";
        c[33] = "Долгота";
        c[39] = "Линейная интерполяция";
        c[40] = "Xmin";
        c[41] = "Xmax";
        c[42] = "Ymin";
        c[43] = "Ymax";
        c[44] = "По координате X";
        c[45] = "По координате Y";
        return c;
    }();
    return captions;
}

} // namespace

const std::string& ParameterCaption(int Id)
{
    // Any id outside 0..45, such as 46 or 47, gets a reference to this static empty string, so the
    // returned reference stays valid.
    static const std::string none;
    return Id >= 0 && Id < ParameterIdCount ? Captions()[Id] : none;
}

double ParameterDefault(int Id)
{
    // The checks run in this order. With the initial table, id 44 falls through to the count
    // branch and returns 64.0, and id 39 returns 0.
    if (HasDoubleDefault(Id))
        return Defaults().Values[Id];
    if (Id == piLinearInterpolation)
        return Defaults().LinearInterpolation ? 1 : 0;
    if (Id == piCellsX || Id == piCellsY)
        return ParameterDefaultInteger(Id);
    return 0;
}

// Any nonzero default counts as true, including Double ids; for example, the initial scale factor
// of 1 gives true.
bool ParameterDefaultBoolean(int Id) { return ParameterDefault(Id) != 0; }

int ParameterDefaultInteger(int Id)
{
    if (Id == piCellsX)
        return Defaults().CellsX;
    if (Id == piCellsY)
        return Defaults().CellsY;
    return 0;
}

void SetParameterDefault(int Id, double Value)
{
    // Ids 39, 44 and 45 are ignored here, even though they have defaults; only
    // RememberParameterDefault changes them.
    if (HasDoubleDefault(Id))
        Defaults().Values[Id] = Value;
}

void RememberParameterDefault(const TProperty& Prop)
{
    const int id = Prop.Id;
    // The first matching branch wins. Id 29 stores radians, so an entry of 90 is stored as about
    // 1.5708.
    if (IsRememberedDouble(id))
        Defaults().Values[id] = Prop.GetFloat();
    else if (id == piRotationAngle)
        Defaults().Values[id] = Prop.GetFloat() * std::numbers::pi / 180;
    else if (id == piLinearInterpolation)
        Defaults().LinearInterpolation = Prop.GetBoolean();
    else if (id == piCellsX)
        Defaults().CellsX = static_cast<uint16_t>(Prop.GetInteger());
    else if (id == piCellsY)
        Defaults().CellsY = static_cast<uint16_t>(Prop.GetInteger());
}

// Replaces the whole struct, so the Boolean and both counts go back to false, 64 and 32 along with
// the array.
void ResetParameterDefaults() { Defaults() = InitialDefaults(); }
