/*
 * Each raiser throws its fixed message; the first three throw EProjectionError and the last throws
 * EListError.
 */
#include "projections/projection_errors.h"

void RaiseWrongEllipsoid() { throw EProjectionError("Параметры референц-эллипсоида заданы неверно"); }

void RaiseWrongSphere() { throw EProjectionError("Параметры референц-сферы заданы неверно"); }

void RaiseWrongStandardParallel() { throw EProjectionError("Неверное значение стандартной параллели"); }

void RaiseShiftIndexOutOfRange()
{
    throw EListError("Индексы вектора смещения выходят за допустимые значения");
}
