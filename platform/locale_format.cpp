#include "platform/locale_format.h"

#include <QLocale>

namespace {
std::optional<std::string>& Override()
{
    static std::optional<std::string> value;
    return value;
}
} // namespace

std::string DecimalSeparator()
{
    if (Override())
        return *Override();
    return QLocale::system().decimalPoint().toStdString();
}

void SetDecimalSeparatorOverride(std::optional<std::string> separator)
{
    Override() = std::move(separator);
}
