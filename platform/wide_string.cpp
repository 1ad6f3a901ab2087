/*
 * Converts UTF-8 to UTF-16 through QString::fromUtf8 and back through QStringView::toUtf8, copying
 * Qt's buffers into std strings.
 */
#include "platform/wide_string.h"

#include <QString>

WideString Utf8ToWide(std::string_view text)
{
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return WideString(reinterpret_cast<const char16_t*>(s.utf16()), static_cast<size_t>(s.size()));
}

std::string WideToUtf8(std::u16string_view text)
{
    const QByteArray bytes = QStringView(text.data(), static_cast<qsizetype>(text.size())).toUtf8();
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}
