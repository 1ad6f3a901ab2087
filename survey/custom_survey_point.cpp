#include "survey/custom_survey_point.h"

#include "foundation/geometry/angles.h"
#include "foundation/geometry/directions.h"
#include "foundation/geometry/point_operations.h"
#include "platform/text/trim.h"
#include "survey/checked_arithmetic.h"
#include "survey/measuring.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr long double TwoPi = 2 * Pi;
constexpr double HalfPi = static_cast<double>(Pi / 2);

// The slope length below which a leg counts as having no length at all.
constexpr double NoLength = 1e-13;

// Radians: what the arithmetic of working a reading back and forth leaves
// on an angle, far below any angle step (2e-8 of a second).
constexpr double AngleNoise = 1e-13;

// Metres: what placing a point leaves on its coordinates, even in a zone
// of seven-digit coordinates, far below any coordinate shown.
constexpr double PlaceNoise = 1e-7;

// Whether Angle lies on the angle step the grids show, to Tolerance.
bool OnAngleStep(long double Angle, double Tolerance)
{
    return std::fabs(static_cast<double>(Angle - RoundAngle(AngleModeDefault, Angle))) <= Tolerance;
}

// A reading or direction worked back: rounded to the angle step when
// Rounded says so, otherwise with every digit.
double WorkedBack(long double Angle, bool Rounded)
{
    return static_cast<double>(Rounded ? RoundAngle(AngleModeDefault, Angle) : Angle);
}

} // namespace

TCustomSurveyPoint::TCustomSurveyPoint(TGeodesyBook* Book)
    : TCustomGeoPoint(Book)
{
}

void TCustomSurveyPoint::SetSourceStation(TCustomGeoPoint*) {}

TCustomSurveyPoint* TCustomSurveyPoint::GetNextPoint() const { return nullptr; }

double TCustomSurveyPoint::HorzAngleCorrection() const
{
    const TMeasuring* m = GetMeasuring();
    return m ? m->GetHorzAngleCorrection() : 0;
}

double TCustomSurveyPoint::VertAngleCorrection() const
{
    const TMeasuring* m = GetMeasuring();
    return m ? m->VertAngleCorrection : 0;
}

double TCustomSurveyPoint::LengthCorrection() const
{
    const TMeasuring* m = GetMeasuring();
    return m ? m->LengthCorrection : 0;
}

bool TCustomSurveyPoint::AnglesAreLeft() const
{
    const TMeasuring* m = GetMeasuring();
    return m && m->AnglesAreLeft;
}

bool TCustomSurveyPoint::VertAnglesAreFromZenith() const
{
    const TMeasuring* m = GetMeasuring();
    return m && m->GetVertAnglesAreFromZenith();
}

bool TCustomSurveyPoint::FixedXYZ() const
{
    const TMeasuring* m = GetMeasuring();
    return m && m->FixedXYZ;
}

bool TCustomSurveyPoint::KeepsGivenPlace() const
{
    return Role == prBeginPoint || Role == prAimingBeginPoint || Role == prEndPoint ||
           Role == prAimingEndPoint;
}

double TCustomSurveyPoint::ElevationOf(double Stored) const
{
    const double v = Stored + VertAngleCorrection();
    return VertAnglesAreFromZenith() ? HalfPi - v : v;
}

double TCustomSurveyPoint::StoredVertAngle(double Elevation) const
{
    double a = Elevation;
    if (VertAnglesAreFromZenith())
        a = HalfPi - a;
    return a - VertAngleCorrection();
}

TModelPoint TCustomSurveyPoint::GetSourcePosition()
{
    TCustomGeoPoint* source = GetSourceStation();
    if (!source)
        return {NaN, NaN};
    // A picket is taken from the adjusted station; a traverse leg from the
    // station as computed.
    if (Role == prSurveyPoint)
        return source->GetCorrectedPosition();
    return source->GetCalcPosition();
}

double TCustomSurveyPoint::GetHorzAngle() const
{
    if (IsUndefined(HorzAngle))
        return HorzAngle;
    long double a = HorzAngle + static_cast<long double>(HorzAngleCorrection());
    if (AnglesAreLeft())
        a = TwoPi - a;
    return static_cast<double>(a);
}

double TCustomSurveyPoint::GetDH()
{
    TCustomGeoPoint* source = GetSourceStation();
    if (!source)
        return NaN;
    const double base = source->GetCalcHeight();
    if (std::isnan(Height) || std::isnan(base))
        return NaN;
    return Height - base;
}

double TCustomSurveyPoint::GetHorzLength()
{
    if (std::isnan(Length))
        return NaN;
    return std::fabs(std::cos(GetCorrectedVertAngle()) * GetCorrectedLength());
}

void TCustomSurveyPoint::SetHorzLength(double L)
{
    // No slope length gives a horizontal length at a vertical right angle.
    const std::optional<double> slope = CheckedDivide(L, std::cos(GetCorrectedVertAngle()));
    SetLength(slope ? std::fabs(*slope - LengthCorrection()) : 0);
}

void TCustomSurveyPoint::SetDirAngle(double A)
{
    DirAngle = static_cast<double>(NormalizeAngle(A));
    const TModelPoint source = GetSourcePosition();
    if (Role == prAimingEndPoint || !GetSourceStation())
        return;
    const double base = GetBaseDirAngle();
    if (IsUndefined(base) || IsUndefined(DirAngle))
        return;

    // A direction on the angle step gives a reading on it; any other keeps
    // every digit of its reading, so that the reading gives it back.
    long double h = ReadingFor(base + Pi - DirAngle);
    if (h < 0)
        h += TwoPi;
    HorzAngle = WorkedBack(h, OnAngleStep(DirAngle, AngleNoise));

    if (KeepsGivenPlace())
        return;
    if (!std::isnan(Length) && !IsNanModelPoint(source))
        Position = PolarPoint(source, GetHorzLength(), DirAngle);
    else
        Position = {NaN, NaN};
}

void TCustomSurveyPoint::SetHorzAngle(double A)
{
    if (const std::optional<double> direction = TurnHorzAngle(A))
        PlaceAlong(*direction);
}

long double TCustomSurveyPoint::ReadingFor(long double Effective) const
{
    const long double h = AnglesAreLeft() ? TwoPi - Effective : Effective;
    return h - HorzAngleCorrection();
}

std::optional<double> TCustomSurveyPoint::TurnHorzAngle(double A)
{
    // The inverse of GetHorzAngle: mirrored first, then the correction off.
    const double a = static_cast<double>(NormalizeAngle(A));
    HorzAngle = a;
    if (!IsUndefined(HorzAngle)) {
        long double h = HorzAngle;
        if (AnglesAreLeft())
            h = TwoPi - h;
        HorzAngle = static_cast<double>(h - HorzAngleCorrection());
    }
    if (Role == prAimingEndPoint)
        return std::nullopt;
    if (!GetSourceStation() || IsUndefined(HorzAngle)) {
        if (!KeepsGivenPlace())
            Position = {NaN, NaN};
        return std::nullopt;
    }
    const double base = GetBaseDirAngle();
    if (IsUndefined(base)) {
        if (!KeepsGivenPlace())
            Position = {NaN, NaN};
        DirAngle = UndefinedValue;
        return std::nullopt;
    }
    const double t = static_cast<double>(base + Pi - a);
    if (GivesOwnDirection(t))
        return DirAngle;
    DirAngle = static_cast<double>(RoundAngle(AngleModeDefault, t));
    return t;
}

bool TCustomSurveyPoint::GivesOwnDirection(double Direction) const
{
    if (IsUndefined(HorzAngle) || IsUndefined(DirAngle) || IsUndefined(Direction))
        return false;
    return !OnAngleStep(HorzAngle, AngleNoise) &&
           std::fabs(std::remainder(Direction - DirAngle, static_cast<double>(TwoPi))) <= AngleNoise;
}

void TCustomSurveyPoint::PlaceAlong(double Direction)
{
    if (KeepsGivenPlace())
        return;
    const TModelPoint source = GetSourcePosition();
    const double d = GetHorzLength();
    if (!std::isnan(d) && !IsNanModelPoint(source))
        Position = PolarPoint(source, d, Direction);
    else
        Position = {NaN, NaN};
}

void TCustomSurveyPoint::PlaceFromMeasurements()
{
    // Without a length nothing places the point: a picket keeps the place
    // given for it (coordinates typed or read, one of them perhaps), and so
    // does a station with no placed station to be measured from; any other
    // station has no place without its leg.
    const bool keepsPlace =
        std::isnan(Length) && (Role == prSurveyPoint || IsNanModelPoint(GetSourcePosition()));
    const TModelPoint given = Position;
    // Nor does anything but a level sight give a picket without a length its
    // height: the sight offers one where the picket has none, and a height
    // it has, given or offered before, stands.
    const bool keepsHeight = std::isnan(Length) && Role == prSurveyPoint && !std::isnan(Height);
    const double height = Height;
    std::optional<double> direction;
    const double horz = GetHorzAngle();
    if (IsUndefined(horz))
        SetLength(Length);  // along its stored direction
    else
        direction = TurnHorzAngle(horz);  // from the current orientation
    const bool vertical = !IsUndefined(GetCorrectedVertAngle());
    // The vertical angle places the point along its stored direction
    // whenever it can, replacing the placement along the horizontal angle's
    // own direction: that one is only needed when it stands.
    const bool placedByVertical = vertical && GetSourceStation() && !std::isnan(Length) &&
                                  !IsUndefined(DirAngle) && !IsNanModelPoint(GetSourcePosition());
    if (direction && !placedByVertical)
        PlaceAlong(*direction);
    if (vertical)
        SetVertAngle(VertAngle);
    if (keepsPlace)
        Position = given;
    if (keepsHeight)
        Height = height;
}

void TCustomSurveyPoint::SetLength(double L)
{
    Length = L;
    if (KeepsGivenPlace())
        return;
    const TModelPoint source = GetSourcePosition();
    if (GetSourceStation() && !IsUndefined(DirAngle) && !std::isnan(Length) &&
        !IsNanModelPoint(source))
        Position = PolarPoint(source, GetHorzLength(), DirAngle);
    else
        Position = {NaN, NaN};
}

void TCustomSurveyPoint::SetVertAngle(double V)
{
    TCustomGeoPoint* station = KeepsGivenPlace() ? nullptr : GetSourceStation();
    // Without a length only a level sight gives a height: the height it
    // gave goes with it when the new angle gives none.
    const std::optional<double> level = station && std::isnan(Length) ? SightHeight() : std::nullopt;
    const bool levelHeight = level && MeasuredHeight(*level, SightBaseHeight(*station)) == Height;
    VertAngle = V;
    if (!station)
        return;
    const TModelPoint source = GetSourcePosition();
    if (!std::isnan(Length) && !IsNanModelPoint(source) && !IsUndefined(DirAngle))
        Position = PolarPoint(source, GetHorzLength(), DirAngle);

    if (const std::optional<double> forward = SightHeight())
        Height = MeasuredHeight(*forward, SightBaseHeight(*station));
    else if (levelHeight)
        Height = NaN;
}

std::optional<double> TCustomSurveyPoint::SightHeight()
{
    TCustomGeoPoint* station = GetSourceStation();
    if (!station)
        return std::nullopt;
    return SightHeightFrom(SightBaseHeight(*station), GetInstrumentHeight());
}

std::optional<double> TCustomSurveyPoint::SightHeightFrom(double BaseHeight, double InstrumentHeight)
{
    // No vertical angle reads as the instrument's level reading, which from
    // the zenith is a right angle: a level sight, as the horizontal length
    // takes it, whichever way the angles are counted.
    const double level = VertAnglesAreFromZenith() ? HalfPi : 0;
    const double v = ElevationOf(IsUndefined(VertAngle) ? level : VertAngle);
    // A level sight gives a height even without a length.
    const double L = IsZeroValue(v) ? 0 : GetCorrectedLength();
    if (std::isnan(L) || std::isnan(InstrumentHeight) || std::isnan(VaneHeight))
        return std::nullopt;
    return std::sin(v) * L + BaseHeight + (InstrumentHeight - VaneHeight);
}

void TCustomSurveyPoint::ForgetOfferedHeight(double BaseHeight, double InstrumentHeight)
{
    if (!std::isnan(Length) || std::isnan(Height))
        return;
    if (const std::optional<double> offered = SightHeightFrom(BaseHeight, InstrumentHeight);
        offered && MeasuredHeight(*offered, BaseHeight) == Height)
        Height = NaN;
}

bool TCustomSurveyPoint::HasGivenHeight()
{
    if (std::isnan(Height))
        return false;
    // A vertical angle off the angle step was worked back from a height
    // given for the point; a reading on it gives the height it was read
    // for, and any other height was given.
    if (!IsUndefined(VertAngle) && !OnAngleStep(VertAngle, AngleNoise))
        return true;
    const std::optional<double> sight = SightHeight();
    return !sight || *sight != Height;
}

void TCustomSurveyPoint::StandAtGivenHeight()
{
    const TModelPoint place = Position;
    if (IsNanModelPoint(place))
        return;
    SetGivenPlace(place);
    Position = place;
}

double TCustomSurveyPoint::SightBaseHeight(TCustomGeoPoint& Station) const
{
    // A picket is sighted from the adjusted station; a traverse leg from the
    // station as computed.
    return Role == prSurveyPoint ? Station.GetCorrectedH() : Station.GetCalcHeight();
}

double TCustomSurveyPoint::MeasuredHeight(double ForwardHeight, double) { return ForwardHeight; }

void TCustomSurveyPoint::SetVaneHeight(double V)
{
    VaneHeight = V;
    SetVertAngle(VertAngle);
}

void TCustomSurveyPoint::SetPosition(const TModelPoint& P)
{
    Position = P;
    const TModelPoint source = GetSourcePosition();
    if (GetSourceStation() && !IsNanModelPoint(GetPosition()) && !IsNanModelPoint(source)) {
        // A place a recalculation computed from a reading lies on a
        // direction of the angle step (to the noise of its coordinates):
        // direction and reading are worked back rounded, as the grids show
        // them, which gives back the reading. Any other place was given:
        // direction and reading keep every digit, so that a recalculation
        // puts the point back at P.
        const double distance = ModelPointDistance(source, P);
        DirAngle = DirectionAngle(source, P, true);
        const bool computed = OnAngleStep(DirAngle, PlaceNoise / distance);
        SetHorzLength(distance);
        DirAngle = WorkedBack(DirAngle, computed);
        if (Role != prEndPoint && Role != prAimingEndPoint) {
            const double base = GetBaseDirAngle();
            if (!IsUndefined(base)) {
                long double h = ReadingFor(base + Pi - DirAngle);
                if (h < 0)
                    h += TwoPi;
                if (h > TwoPi) {
                    // Whole turns off, leaving (0, 2 pi].
                    h = std::fmod(h, TwoPi);
                    if (h == 0)
                        h = TwoPi;
                }
                HorzAngle = WorkedBack(h, computed);
            }
        }
    }
    if (FixedXYZ() || KeepsGivenPlace())
        Position = P;
}

void TCustomSurveyPoint::SetGivenPlace(const TModelPoint& P)
{
    TCustomGeoPoint* station = GetSourceStation();
    const TModelPoint source = GetSourcePosition();
    const double base = station ? SightBaseHeight(*station) : NaN;
    if (!IsNanModelPoint(P) && !IsNanModelPoint(source) && !std::isnan(Height) && !std::isnan(base)) {
        // The sight runs from instrument to target when both heights are
        // known, else from point to point.
        const double instrument = GetInstrumentHeight();
        const double sight = std::isnan(instrument) || std::isnan(VaneHeight) ? 0 : instrument - VaneHeight;
        VertAngle = StoredVertAngle(std::atan2(Height - base - sight, ModelPointDistance(source, P)));
    }
    SetPosition(P);
}

void TCustomSurveyPoint::SetHeight(double H)
{
    Height = H;
    TCustomGeoPoint* source = GetSourceStation();
    if (Role != prEndPoint && !std::isnan(H) && source && !std::isnan(source->Height)) {
        const double instrument = GetInstrumentHeight();
        if (std::isnan(instrument) || std::isnan(VaneHeight))
            return;
        const double dh = H - source->Height - (instrument - VaneHeight);
        const double length = GetCorrectedLength();
        if (!std::isnan(length)) {
            if (dh != 0 && length < NoLength) {
                SetVertAngle(0);
                Height = source->Height;
            } else {
                // A difference beyond the slope length gives a right angle
                // of its own sign.
                const double a =
                    dh == 0 ? 0 : CheckedArcSin(dh / length).value_or(std::copysign(HalfPi, dh));
                VertAngle = StoredVertAngle(a);
                Height = H;
            }
            if (Role == prSurveyPoint && FixedXYZ())
                SetPosition(Position);
        }
    }
    if (FixedXYZ() || KeepsGivenPlace())
        Height = H;
}

void TCustomSurveyPoint::CarryHeightChange(double) {}

void TCustomSurveyPoint::SetDH(double dh)
{
    if (std::isnan(dh))
        return;
    const double h = GetHorzLength();
    if (!std::isnan(h)) {
        // Stored without the measuring's correction, but as the measuring
        // reads its vertical angles: a zenith distance in a book of zenith
        // distances, so that the lengths and the difference read back as
        // given.
        Length = std::hypot(dh, h);
        if (Length == 0) {
            VertAngle = UndefinedValue;  // a leg of no length has no direction
        } else if (const std::optional<double> a = CheckedArcCos(h / Length)) {
            const double elevation = *a * ((dh > 0) - (dh < 0));
            VertAngle = VertAnglesAreFromZenith() ? HalfPi - elevation : elevation;
        } else {
            VertAngle = UndefinedValue;
        }
    }
    TCustomGeoPoint* source = GetSourceStation();
    if (!source)
        return;
    double base = source->Height;
    if (std::isnan(base))
        base = source->GetCalcHeight();
    if (std::isnan(base))
        return;
    const double old = Height;
    Height = base + dh;
    // Without a horizontal length the new difference moves the rest of the
    // traverse by the same amount; an unknown old height moves nothing.
    const double delta = Height - old;
    if (std::isnan(h) && !std::isnan(delta))
        CarryHeightChange(delta);
}

double TCustomSurveyPoint::GetMeasuredHorzLength()
{
    if (std::isnan(Length))
        return NaN;
    if (std::isnan(VertAngle)) {
        const double dh = GetDH();
        if (std::isnan(dh))
            return Length;
        return CheckedSqrt(Length * Length - dh * dh).value_or(NaN);
    }
    return Length * std::cos(GetCorrectedVertAngle());
}

void TCustomSurveyPoint::SetMeasuredHorzLength(double L)
{
    if (std::isnan(L)) {
        SetLength(NaN);
        return;
    }
    if (std::isnan(VertAngle)) {
        const double dh = GetDH();
        SetLength(std::isnan(dh) ? L : std::hypot(dh, L));
        return;
    }
    SetLength(CheckedDivide(L, std::cos(GetCorrectedVertAngle())).value_or(0));
}

std::string RoleCaption(TPointRole Role)
{
    switch (Role) {
    case prBeginPoint:
        return "Начальная точка стояния";
    case prAimingBeginPoint:
        return "Начальная точка наведения";
    case prEndPoint:
        return "Конечная точка стояния";
    case prAimingEndPoint:
        return "Конечная точка наведения";
    default:
        return {};
    }
}

std::string TCustomSurveyPoint::GetDisplayName() const
{
    // A number of blanks only counts as none.
    if (std::any_of(Number.begin(), Number.end(), [](char c) { return static_cast<unsigned char>(c) > ' '; }))
        return Number;
    return RoleCaption(Role);
}
