#include "editor/pages/value_room.h"

#include "foundation/geometry/angles.h"
#include "foundation/numbers/number_format.h"

#include <algorithm>

namespace {

// Text ten times over, with every digit '0' in the first, '1' in the
// second and so on.
std::vector<std::string> EveryDigitAlike(const std::string& Text)
{
    std::vector<std::string> texts;
    for (char d = '0'; d <= '9'; ++d) {
        std::string alike = Text;
        std::replace_if(alike.begin(), alike.end(), [](char c) { return c >= '0' && c <= '9'; }, d);
        texts.push_back(alike);
    }
    return texts;
}

} // namespace

std::vector<std::string> RoomyCoordinateTexts() { return EveryDigitAlike(FormatNumber(-1, 9999999.0L)); }

std::vector<std::string> RoomyAngleTexts()
{
    // Every part has its most digits; the fraction shows the seconds'
    // decimals of the finer modes.
    constexpr long double degrees = 358.0L + 58.0L / 60 + 58.888L / 3600;
    return EveryDigitAlike(FormatAngle(AngleModeDefault, true, degrees * Pi / 180));
}

int WidestOf(const std::vector<std::string>& Texts, const std::function<int(const std::string&)>& Width)
{
    int widest = 0;
    for (const std::string& text : Texts)
        widest = std::max(widest, Width(text));
    return widest;
}
