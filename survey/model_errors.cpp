#include "survey/model_errors.h"

#include "platform/exceptions.h"

void RaiseCyclicLink(const std::string& PointName)
{
    throw Exception("Невозможно установить ссылку на точку " + PointName +
                    ",\rтак как обнаружена циклическая ссылка");
}
