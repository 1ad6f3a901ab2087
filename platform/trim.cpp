/*
 * Trim drops trailing blank bytes on the view and then hands the rest to TrimLeft, which drops the
 * leading ones and makes the only copy.
 */
#include "platform/trim.h"

namespace {
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }
} // namespace

std::string Trim(std::string_view S)
{
    while (!S.empty() && IsBlank(S.back()))
        S.remove_suffix(1);
    return TrimLeft(S);
}

std::string TrimLeft(std::string_view S)
{
    while (!S.empty() && IsBlank(S.front()))
        S.remove_prefix(1);
    return std::string(S);
}
