#include "survey/model_errors.h"

#include "platform/exceptions.h"

void RaiseCyclicLink(const std::string& PointName)
{
    throw Exception("Невозможно установить ссылку на точку " + PointName +
                    ",\rтак как обнаружена циклическая ссылка");
}

void RaiseListIndexError(int Index)
{
    throw Exception("Индекс списка слишком велик (" + std::to_string(Index) + ")");
}

void RaiseInvalidCast() { throw Exception("Неверное преобразование класса"); }
