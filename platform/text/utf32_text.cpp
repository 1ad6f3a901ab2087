/*
 * Converts UTF-8 to UCS-4 code points and back by going through QString.
 */
#include "platform/text/utf32_text.h"

#include <QList>
#include <QString>

std::u32string ToUtf32(const std::string& text)
{
    auto units = QString::fromStdString(text).toUcs4();
    return std::u32string(units.begin(), units.end());
}

std::string ToUtf8(const std::u32string& text)
{
    return QString::fromUcs4(text.data(), qsizetype(text.size())).toStdString();
}
