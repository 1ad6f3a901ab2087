/*
 * Builds IGeodesyAngle's dispatch table once, on the first call, as a function-local static. It
 * describes six read-write properties at dispids 0x1 to 0x6, each with a get and a put entry under
 * one description, and the IsEmpty function at 0x7. No property has a putref entry, as each
 * carries a plain value rather than an object.
 */
#include "typelib/angle_interface.h"

const TDispatchTable& IGeodesyAngle::DispatchTable()
{
    using I = IGeodesyAngle;
    // The degree, minute and second descriptions repeat that the parts stay non-negative and Minus
    // holds the sign, so an angle of minus 1 degree 30 minutes is Degrees 1, Minutes 30 and Minus
    // true.
    constexpr std::string_view degrees = "Градусы (всегда неотрицательное целое число. Если угол отрицательный, "
                                         "то это отмечено в свойстве Minus)";
    constexpr std::string_view minutes = "Минуты (всегда неотрицательное целое число. Если угол отрицательный, "
                                         "то это отмечено в свойстве Minus)";
    constexpr std::string_view seconds = "Секунды (всегда неотрицательное вещественное число. Если угол "
                                         "отрицательный, то это отмечено в свойстве Minus)";
    constexpr std::string_view minus = "Признак того, что угол является отрицательным (при этом для "
                                       "отрицательных углов градусы, минуты и секунды задаются положительными)";
    constexpr std::string_view radians = "Значение угла в радианах";
    constexpr std::string_view text = "Значение угла в виде строки";
    // IsEmpty is listed as a function, not a get, so dispatch clients call it rather than read it
    // as a property.
    static const TDispatchTable table{Iid,
                                      {
                                          DispGet<&I::Get_Degrees>("Degrees", 0x1, degrees),
                                          DispPut<&I::Set_Degrees>("Degrees", 0x1, degrees),
                                          DispGet<&I::Get_Minutes>("Minutes", 0x2, minutes),
                                          DispPut<&I::Set_Minutes>("Minutes", 0x2, minutes),
                                          DispGet<&I::Get_Seconds>("Seconds", 0x3, seconds),
                                          DispPut<&I::Set_Seconds>("Seconds", 0x3, seconds),
                                          DispGet<&I::Get_Minus>("Minus", 0x4, minus),
                                          DispPut<&I::Set_Minus>("Minus", 0x4, minus),
                                          DispGet<&I::Get_Radians>("Radians", 0x5, radians),
                                          DispPut<&I::Set_Radians>("Radians", 0x5, radians),
                                          DispGet<&I::Get_Text>("Text", 0x6, text),
                                          DispPut<&I::Set_Text>("Text", 0x6, text),
                                          DispFunction<&I::IsEmpty>("IsEmpty", 0x7, "Значение угла отсутствует"),
                                      }};
    return table;
}
