/*
 * Raises the survey model's errors as platform Exceptions carrying the text the user sees, built
 * from the offending name or value; none of these functions returns.
 */
#include "survey/model_errors.h"

#include "platform/system/exceptions.h"

void RaiseCyclicLink(const std::string& PointName)
{
    // The \r breaks the message before its reason.
    throw Exception("Невозможно установить ссылку на точку " + PointName +
                    ",\rтак как обнаружена циклическая ссылка");
}

void RaiseInvalidIntersectionType(int Kind)
{
    throw Exception("Недопустимый тип засечки: " + std::to_string(Kind));
}

void RaiseInvalidAdditionalParam(int Value)
{
    throw Exception("Недопустимый дополнительный параметр засечки: " + std::to_string(Value) +
                    " (допустимы 0 и 1)");
}

void RaiseInversionFromUnknownEnd(const std::string& TraverseName)
{
    throw Exception("Невозможно инвертировать ход \"" + TraverseName +
                    "\": инвертированный ход начнется с его конечной точки, а у нее нет координат");
}
