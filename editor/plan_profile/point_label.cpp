/*
 * Builds a point's label from the number, coordinate and height parts chosen by the flag bits, and
 * drops any part whose value is NaN or undefined.
 */
#include "editor/plan_profile/point_label.h"

#include "foundation/numbers/values.h"
#include "platform/text/format.h"
#include "survey/custom_survey_point.h"

#include <cmath>

namespace {

// The number part: an unnamed begin or end point of a traverse is named by
// its side.
std::string NumberPart(const TCustomGeoPoint& Point)
{
    // A point with a number keeps it; only an unnamed survey point with a begin or end role gets a
    // name.
    if (!Point.Number.empty())
        return Point.Number;
    const auto* surveyPoint = dynamic_cast<const TCustomSurveyPoint*>(&Point);
    if (!surveyPoint)
        return Point.Number;
    switch (surveyPoint->Role) {
    case prBeginPoint: return "I";
    case prEndPoint: return "II";
    default: return {};
    }
}

// NaN and the library's undefined value both count as missing.
bool IsDefined(double Value) { return !std::isnan(Value) && !IsUndefined(Value); }

} // namespace

std::string FormatPointLabel(TCustomGeoPoint& Point, uint8_t Flags, int Precision)
{
    std::string text;
    if (Flags & LabelNumber)
        text = NumberPart(Point);
    if (Flags & LabelCoordinates) {
        const TModelPoint p = Point.GetCalcPosition();
        if (IsDefined(p.X) && IsDefined(p.Y)) {
            if (!text.empty())
                text += "; ";
            text += Format("X = %4.*f; Y = %4.*f", {Precision, p.X, Precision, p.Y});
        }
    }
    if (Flags & LabelHeight) {
        const double h = Point.GetCalcHeight();
        // Only a height that follows another part gets the "H = " prefix: with only LabelHeight
        // set, a height of 12.5 at precision 2 reads "12.50".
        if (IsDefined(h)) {
            if (!text.empty())
                text += "; H = ";
            text += Format("%4.*f", {Precision, h});
        }
    }
    return text;
}
