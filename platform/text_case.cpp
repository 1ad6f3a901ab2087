/*
 * Decodes the UTF-8 into a QString, applies Qt's upper or lower case mapping, and encodes the
 * result back to UTF-8.
 */
#include "platform/text_case.h"

#include <QString>

std::string AnsiUpperCase(std::string_view Text)
{
    return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size())).toUpper().toStdString();
}

std::string AnsiLowerCase(std::string_view Text)
{
    return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size())).toLower().toStdString();
}
