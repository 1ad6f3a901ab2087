// The text accessors of survey points, as the grids and exports use them.

#include "survey/custom_survey_point.h"

#include "foundation/geometry/angles.h"
#include "platform/text/trim.h"
#include "survey/value_text.h"

#include <cmath>

// A typed coordinate is kept as typed: the measurements are worked back
// from it, and the point stays at the typed figures rather than where the
// measurements put it, to the last digit.
void TCustomSurveyPoint::SetXText(const std::string& Text)
{
    const double x = NumberFromText(Text);
    const TModelPoint typed{x, GetPosition().Y};
    SetTypedPosition(typed);
    if (!std::isnan(x))
        Position = typed;
    if (std::isnan(x)) {
        DirAngle = UndefinedValue;
        HorzAngle = UndefinedValue;
    }
}

void TCustomSurveyPoint::SetYText(const std::string& Text)
{
    const double y = NumberFromText(Text);
    const TModelPoint typed{GetPosition().X, y};
    SetTypedPosition(typed);
    if (!std::isnan(y))
        Position = typed;
    if (std::isnan(y)) {
        DirAngle = UndefinedValue;
        HorzAngle = UndefinedValue;
    }
}

void TCustomSurveyPoint::SetTypedPosition(const TModelPoint& P)
{
    // A picket whose height was given keeps it at its new place.
    if (Role == prSurveyPoint && HasGivenHeight())
        SetGivenPlace(P);
    else
        SetPosition(P);
}

// A height typed for a picket stands as typed at its place, rather than
// move the picket along its slope length.
void TCustomSurveyPoint::SetHeightText(const std::string& Text)
{
    const double h = NumberFromText(Text);
    if (Role != prSurveyPoint || std::isnan(h)) {
        SetHeight(h);
        return;
    }
    Height = h;
    StandAtGivenHeight();
}

std::string TCustomSurveyPoint::GetVaneHeightText() const { return NumberText(VaneHeight); }

// A new target height recomputes a picket's height from the sight, unless
// the height was given: that one stands.
void TCustomSurveyPoint::SetVaneHeightText(const std::string& Text)
{
    const double vane = NumberFromText(Text);
    if (Role == prSurveyPoint && HasGivenHeight()) {
        VaneHeight = vane;
        StandAtGivenHeight();
    } else {
        SetVaneHeight(vane);
    }
}

std::string TCustomSurveyPoint::GetDirAngleText() const
{
    return AngleText(static_cast<double>(NormalizeAngle(DirAngle)));
}

void TCustomSurveyPoint::SetDirAngleText(const std::string& Text)
{
    if (Trim(Text).empty()) {
        // Cleared without any recomputation; a point given by coordinates
        // keeps them.
        DirAngle = UndefinedValue;
        HorzAngle = UndefinedValue;
        if (!KeepsGivenPlace())
            Position = {NaN, NaN};
    } else {
        SetDirAngle(AngleFromText(Text, UndefinedValue));
    }
}

std::string TCustomSurveyPoint::GetHorzAngleText() const
{
    return AngleText(static_cast<double>(NormalizeAngle(HorzAngle)));
}

void TCustomSurveyPoint::SetHorzAngleText(const std::string& Text)
{
    if (Trim(Text).empty()) {
        SetHorzAngle(UndefinedValue);
        if (Role != prAimingEndPoint) {
            if (!KeepsGivenPlace())
                Position = {NaN, NaN};
            DirAngle = UndefinedValue;
        }
    } else {
        // The text is the reading as taken; the point is then placed by its
        // effective angle.
        HorzAngle = AngleFromText(Text, UndefinedValue);
        SetHorzAngle(GetHorzAngle());
    }
}

std::string TCustomSurveyPoint::GetLengthText() const { return NumberText(Length); }

void TCustomSurveyPoint::SetLengthText(const std::string& Text)
{
    const double length = NumberFromText(Text);
    SetLength(length);
    if (std::isnan(length) && !KeepsGivenPlace())
        Position = {NaN, NaN};
}

std::string TCustomSurveyPoint::GetVertAngleText() const
{
    if (IsUndefined(VertAngle))
        return {};
    return AngleText(static_cast<double>(NormalizeAngleSigned(VertAngle)));
}

void TCustomSurveyPoint::SetVertAngleText(const std::string& Text)
{
    SetVertAngle(AngleFromText(Text, NaN));
}
