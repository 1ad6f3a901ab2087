#include "survey/traverse_point.h"

#include "foundation/geometry/angles.h"
#include "foundation/geometry/directions.h"
#include "foundation/geometry/point_operations.h"
#include "platform/system/exceptions.h"
#include "survey/checked_arithmetic.h"
#include "survey/field_traverse.h"
#include "survey/model_errors.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double HalfPi = static_cast<double>(Pi / 2);

// The back slope length below which the back sight counts as level.
constexpr double NoLength = 1e-13;

} // namespace

TTraversePoint::TTraversePoint(TTraversePoint* SourceStation, TGeodesyBook* Book, TPointRole Role,
                               TFieldTraverse* Traverse)
    : TCustomSurveyPoint(Book)
    , Traverse(Traverse)
{
    SetSourceStation(SourceStation);
    this->Role = Role;
}

// Links -----------------------------------------------------------------

TTraversePoint* TTraversePoint::GetLinkEnd()
{
    // Most points are linked to none: they end their own chain.
    if (!LinkedPoint)
        return this;
    // Links never close a cycle (SetLinkedPoint refuses that); the walk still
    // stops at a point it has seen, so that no data can make it run forever.
    std::vector<const TTraversePoint*> seen{this};
    TTraversePoint* p = this;
    while (p->LinkedPoint && std::find(seen.begin(), seen.end(), p->LinkedPoint) == seen.end()) {
        p = p->LinkedPoint;
        seen.push_back(p);
    }
    return p;
}

void TTraversePoint::SetLinkedPoint(TTraversePoint* Point)
{
    // Refused when the chain from Point leads back here.
    std::vector<const TTraversePoint*> seen;
    for (const TTraversePoint* p = Point; p && std::find(seen.begin(), seen.end(), p) == seen.end();
         p = p->LinkedPoint) {
        if (p == this)
            RaiseCyclicLink(Point->GetDisplayName());
        seen.push_back(p);
    }
    LinkedPoint = Point;
}

TModelPoint TTraversePoint::GetCalcPosition()
{
    TTraversePoint* end = GetLinkEnd();
    return end == this ? GetPosition() : end->GetCorrectedPosition();
}

double TTraversePoint::GetCalcHeight()
{
    TTraversePoint* end = GetLinkEnd();
    if (end != this && !std::isnan(end->CorrectedH))
        return end->CorrectedH;
    return end->Height;
}

TModelPoint TTraversePoint::GetCorrectedPosition()
{
    // Without adjusted coordinates the computed position is worked out once.
    if (std::isnan(CorrectedX) && std::isnan(CorrectedY))
        return GetCalcPosition();
    return {GetCorrectedX(), GetCorrectedY()};
}

double TTraversePoint::GetCorrectedX() { return std::isnan(CorrectedX) ? GetCalcPosition().X : CorrectedX; }

double TTraversePoint::GetCorrectedY() { return std::isnan(CorrectedY) ? GetCalcPosition().Y : CorrectedY; }

double TTraversePoint::GetCorrectedH() { return std::isnan(CorrectedH) ? GetCalcHeight() : CorrectedH; }

// The chain of the traverse ------------------------------------------------

TCustomGeoPoint* TTraversePoint::GetSourceStation() const { return SourceStation; }

void TTraversePoint::SetSourceStation(TCustomGeoPoint* Point)
{
    auto* station = dynamic_cast<TTraversePoint*>(Point);
    if (Point && !station)
        RaiseInvalidCast();
    SourceStation = station;
}

TCustomSurveyPoint* TTraversePoint::GetNextPoint() const
{
    if (!Traverse)
        return nullptr;
    const auto& stations = Traverse->Stations;
    const int count = static_cast<int>(stations.size());
    switch (Role) {
    case prAimingBeginPoint:
        return Traverse->BeginPoint.get();
    case prBeginPoint:
        return count <= 1 ? Traverse->EndPoint.get() : stations[0].get();
    case prStation: {
        const auto it = std::find_if(stations.begin(), stations.end(),
                                     [this](const auto& s) { return s.get() == this; });
        if (it == stations.end())
            return nullptr;
        const int i = static_cast<int>(it - stations.begin());
        // The last element is the leg into the end point: the chain goes on
        // from the element before it straight to the end point.
        return i + 1 < count - 1 ? stations[i + 1].get() : Traverse->EndPoint.get();
    }
    case prEndPoint:
        return Traverse->AimingEndPoint.get();
    default:
        return nullptr;
    }
}

bool TTraversePoint::IsLastStation() const
{
    return Traverse && !Traverse->Stations.empty() && Traverse->Stations.back().get() == this;
}

TMeasuring* TTraversePoint::GetMeasuring() const { return Traverse; }

// Directions and lengths ------------------------------------------------

double TTraversePoint::GetDirAngle()
{
    const bool directionGiven = Traverse && Traverse->IsAimingDirAngle;
    if (Role == prBeginPoint || Role == prAimingEndPoint) {
        if (!SourceStation)
            return UndefinedValue;
        if (Role == prBeginPoint && directionGiven && SourceStation->Role == prAimingBeginPoint) {
            // The aiming begin point then stores the direction from the begin
            // point to it.
            const double base = GetBaseDirAngle();
            return IsUndefined(base) ? UndefinedValue : static_cast<double>(base + Pi);
        }
        if (Role == prAimingEndPoint && directionGiven && SourceStation->Role == prEndPoint)
            return DirAngle;
        return DirectionAngle(SourceStation->GetCalcPosition(), GetCalcPosition(), true);
    }
    return DirAngle;
}

double TTraversePoint::GetCorrectedLength() const { return Length + LengthCorrection(); }

double TTraversePoint::GetBaseDirAngle()
{
    return SourceStation ? SourceStation->GetDirAngle() : UndefinedValue;
}

double TTraversePoint::GetCorrectedVertAngle()
{
    if (!IsUndefined(VertAngle))
        return ElevationOf(VertAngle);
    // Without a measured angle, the one the height difference gives.
    const double length = GetCorrectedLength();
    const double dh = GetDH();
    if (std::isnan(length) || std::isnan(dh) || !(length > 0))
        return 0;
    return CheckedArcSin(dh / length).value_or(0);
}

double TTraversePoint::GetInstrumentHeight() const
{
    return SourceStation ? SourceStation->InstrumentHeight : NaN;
}

double TTraversePoint::GetCorrectedBackVertAngle() const
{
    return IsUndefined(BackVertAngle) ? BackVertAngle : ElevationOf(BackVertAngle);
}

double TTraversePoint::GetHorzLength()
{
    const double length = GetCorrectedLength();
    const double forward =
        std::isnan(length) ? NaN : std::fabs(std::cos(GetCorrectedVertAngle()) * length);
    double back = NaN;
    if (!std::isnan(BackLength)) {
        // The back length is taken without the length correction.
        const double bv = GetCorrectedBackVertAngle();
        back = IsUndefined(bv) ? BackLength : std::fabs(std::cos(bv) * BackLength);
    }
    if (std::isnan(back))
        return forward;
    if (std::isnan(forward))
        return back;
    return (forward + back) / 2;
}

void TTraversePoint::SetHorzLength(double L)
{
    const std::optional<double> forward = CheckedDivide(L, std::cos(GetCorrectedVertAngle()));
    double back = NaN;
    const double bv = GetCorrectedBackVertAngle();
    if (!IsUndefined(bv)) {
        const std::optional<double> b = CheckedDivide(L, std::cos(bv));
        if (b)
            back = std::fabs(*b) - LengthCorrection();
    }
    // The back length first, so that the position placed by SetLength
    // already uses both new lengths.
    BackLength = back;
    SetLength(forward ? std::fabs(*forward) - LengthCorrection() : 0);
}

double TTraversePoint::GetBackHorzLength() const
{
    if (std::isnan(BackLength))
        return NaN;
    const double bv = GetCorrectedBackVertAngle();
    return std::fabs(std::cos(IsUndefined(bv) ? 0 : bv) * BackLength);
}

void TTraversePoint::SetBackHorzLength(double L)
{
    if (std::isnan(L)) {
        BackLength = NaN;
        return;
    }
    const double bv = GetCorrectedBackVertAngle();
    BackLength = CheckedDivide(L, std::cos(IsUndefined(bv) ? 0 : bv)).value_or(NaN);
}

// Heights ---------------------------------------------------------------

double TTraversePoint::MeasuredHeight(double ForwardHeight, double BaseHeight)
{
    // The leg into the end point was sighted back from the end point, whose
    // instrument height is kept in this element.
    const double backInstrument =
        IsLastStation() ? Traverse->EndPoint->GetInstrumentHeight() : InstrumentHeight;
    if (std::isnan(backInstrument) || std::isnan(BackVaneHeight))
        return ForwardHeight;
    const double bv = GetCorrectedBackVertAngle();
    const double backLength = !IsUndefined(bv) && bv == 0 ? 0 : BackLength;
    if (IsUndefined(bv) || std::isnan(backLength))
        return ForwardHeight;
    const double back = BaseHeight - std::sin(bv) * backLength - (backInstrument - BackVaneHeight);
    return (ForwardHeight + back) / 2;
}

void TTraversePoint::SetHeight(double H)
{
    TCustomSurveyPoint::SetHeight(H);
    if (Role != prEndPoint && !std::isnan(Height) && SourceStation &&
        !std::isnan(SourceStation->Height)) {
        if (std::isnan(InstrumentHeight) || std::isnan(BackVaneHeight))
            return;
        // The difference seen back from this point to its source.
        const double dhb = SourceStation->Height - Height - (InstrumentHeight - BackVaneHeight);
        if (!std::isnan(BackLength) && !std::isnan(BackVertAngle)) {
            if (dhb != 0 && BackLength < NoLength) {
                BackVertAngle = 0;
            } else {
                // The run of the back sight at its current angle; a run of
                // (almost) nothing gives a right angle of the difference's sign.
                const double bv = GetCorrectedBackVertAngle();
                const double run = IsUndefined(bv) ? BackLength : std::fabs(std::cos(bv) * BackLength);
                const std::optional<double> slope = CheckedDivide(dhb, run);
                const double a = dhb == 0 ? 0 : slope ? std::atan(*slope) : std::copysign(HalfPi, dhb);
                BackVertAngle = StoredVertAngle(a);
            }
        }
        SetPosition(Position);
    }
    if (FixedXYZ() || KeepsGivenPlace())
        Height = H;
}

void TTraversePoint::CarryHeightChange(double Delta)
{
    for (TCustomSurveyPoint* q = GetNextPoint(); q; q = q->GetNextPoint()) {
        TCustomSurveyPoint* target = q;
        // The end point holds the known height; the computed one is in the
        // last element of the station list.
        if (q->Role == prEndPoint) {
            const TFieldTraverse* traverse = static_cast<TTraversePoint*>(q)->Traverse;
            target = traverse && !traverse->Stations.empty() ? traverse->Stations.back().get() : nullptr;
        }
        if (target && target != this)
            target->Height += Delta;
    }
}

// Adjustment ------------------------------------------------------------

TModelPoint TTraversePoint::GetDXDY()
{
    if (!SourceStation)
        return {NaN, NaN};
    const TModelPoint own = GetCorrectedPosition();
    const TModelPoint source = SourceStation->GetCorrectedPosition();
    if (IsNanModelPoint(own) || IsNanModelPoint(source))
        return {NaN, NaN};
    return {own.X - Fx - source.X, own.Y - Fy - source.Y};
}

double TTraversePoint::GetCorrectedDirAngle()
{
    if (!SourceStation)
        return UndefinedValue;
    if (SourceStation->Role == prAimingBeginPoint && Traverse && Traverse->IsAimingDirAngle) {
        const double d = SourceStation->GetDirAngle();
        return IsUndefined(d) ? UndefinedValue : static_cast<double>(d + Pi);
    }
    // The begin points have no angle-corrected coordinates of their own.
    auto adjusted = [](TTraversePoint* p) -> TModelPoint {
        if (p->Role == prBeginPoint || p->Role == prAimingBeginPoint)
            return p->GetCorrectedPosition();
        return {p->CorrectedX, p->CorrectedY};
    };
    const TModelPoint own = adjusted(this);
    const TModelPoint source = adjusted(SourceStation);
    if (IsNanModelPoint(own) || IsNanModelPoint(source))
        return UndefinedValue;
    return DirectionAngle(source, own, true);
}

void TTraversePoint::SetFa(double A)
{
    // Corrections are whole seconds whatever the display precision.
    Fa = static_cast<double>(RoundAngle(AngleModeSeconds, A));
    LayOutCorrectedLeg();
}

void TTraversePoint::LayOutCorrectedLeg()
{
    CorrectedX = NaN;
    CorrectedY = NaN;
    if (Role == prAimingEndPoint || !SourceStation || IsUndefined(HorzAngle) || IsUndefined(Fa))
        return;
    const double base = SourceStation->GetCorrectedDirAngle();
    if (IsUndefined(base))
        return;
    // Shown at the angle step, unless it is the direction the point was
    // given.
    if (!GivesOwnDirection(static_cast<double>(GetBaseDirAngle() + Pi - GetHorzAngle())))
        DirAngle = static_cast<double>(RoundAngle(AngleModeDefault, DirAngle));
    const double sourceX = SourceStation->GetCorrectedX();
    const double sourceY = SourceStation->GetCorrectedY();
    if (std::isnan(Length) || std::isnan(sourceX) || std::isnan(sourceY))
        return;
    // The direction of the leg after the angular correction.
    const double h = static_cast<double>(base + Pi - (static_cast<long double>(GetHorzAngle()) + Fa));
    const double d = GetHorzLength();
    CorrectedX = std::cos(h) * d + sourceX;
    CorrectedY = std::sin(h) * d + sourceY;
}
