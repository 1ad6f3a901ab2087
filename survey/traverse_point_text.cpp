// The text accessors of the values only a traverse station has.

#include "survey/traverse_point.h"

#include "foundation/geometry/angles.h"
#include "survey/field_traverse.h"
#include "survey/value_text.h"

#include <cmath>

std::string TTraversePoint::GetBackLengthText() const { return NumberText(BackLength); }

void TTraversePoint::SetBackLengthText(const std::string& Text)
{
    BackLength = NumberFromText(Text);
    SetLength(Length);
}

std::string TTraversePoint::GetBackVertAngleText() const
{
    if (IsUndefined(BackVertAngle))
        return {};
    return AngleText(static_cast<double>(NormalizeAngleSigned(BackVertAngle)));
}

void TTraversePoint::SetBackVertAngleText(const std::string& Text)
{
    BackVertAngle = AngleFromText(Text, UndefinedValue);
    SetVertAngle(VertAngle);
}

std::string TTraversePoint::GetInstrumentHeightText() const { return NumberText(InstrumentHeight); }

void TTraversePoint::SetInstrumentHeightText(const std::string& Text)
{
    InstrumentHeight = NumberFromText(Text);
    // The instrument set up on the end point is kept in the last element of
    // the station list, the end point's source.
    if (Role == prEndPoint && SourceStation)
        SourceStation->InstrumentHeight = InstrumentHeight;
    // A height sighted from this set-up has no instrument height to stand
    // on any more: it is no height, as when none was ever given, and what is
    // computed from it follows in the recalculation.
    if (std::isnan(InstrumentHeight) && Traverse)
        for (const auto& station : Traverse->Stations)
            if (station->GetSourceStation() == this)
                station->Height = NaN;
    SetVertAngle(VertAngle);
    if (TCustomSurveyPoint* next = GetNextPoint())
        next->SetVertAngle(next->VertAngle);
}

std::string TTraversePoint::GetBackVaneHeightText() const { return NumberText(BackVaneHeight); }

void TTraversePoint::SetBackVaneHeightText(const std::string& Text)
{
    BackVaneHeight = NumberFromText(Text);
    SetVertAngle(VertAngle);
}

std::string TTraversePoint::GetDXText() { return NumberText(GetDXDY().X); }

std::string TTraversePoint::GetDYText() { return NumberText(GetDXDY().Y); }
