/*
 * Strips blank bytes from both ends of the view; Trim copies TrimView's result into a std::string,
 * and TrimLeft strips the front only.
 */
#include "platform/text/trim.h"

namespace {
// The cast keeps bytes 0x80 and above from counting as blank, since a signed char would be
// negative and so at most ' '.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }
} // namespace

std::string Trim(std::string_view S)
{
    return std::string(TrimView(S));
}

std::string_view TrimView(std::string_view S)
{
    while (!S.empty() && IsBlank(S.back()))
        S.remove_suffix(1);
    while (!S.empty() && IsBlank(S.front()))
        S.remove_prefix(1);
    return S;
}

std::string TrimLeft(std::string_view S)
{
    while (!S.empty() && IsBlank(S.front()))
        S.remove_prefix(1);
    return std::string(S);
}
