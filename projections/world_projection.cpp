#include "projections/world_projection.h"

#include "foundation/polylines.h"
#include "foundation/rect_operations.h"
#include "foundation/values.h"
#include "projections/checked_math.h"
#include "projections/parameter_defaults.h"
#include "projections/projection_errors.h"
#include "projections/property_list.h"
#include "projections/reference_ellipsoids.h"
#include "projections/world_map.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// The whole globe in degrees.
constexpr TModelRect WholeGlobe = MakeModelRect(-180, -90, 180, 90);

// Geographic values are kept within +-180 degrees while the inverse
// searches (latitude too: the search may step past a pole).
constexpr double SearchLimit = 180;
constexpr int SearchSteps = 101;
constexpr double Radian = 0.017453292519943295;
// The search ends once a step moves the estimate by less than this
// (degrees: 1e-11 radians, 0.06 micrometres on the earth). The steps
// converge faster than linearly near the answer, so the error left after
// such a step is far smaller than the step.
constexpr double SearchTolerance = 1e-11 / Radian;
// The secant differences span at least this much (degrees, about 0.1 m
// on the earth): over shorter spans the rounding of the plane coordinates
// would swamp the differences.
constexpr double MinSpan = 1e-6;
// The first trial's distance from the start (degrees).
constexpr double FirstTrial = 0.1;

// The next trial of a secant step from the trial (L1, B1), whose image is
// P, given the images Pr of (La, B1) and Pe of (L1, Ba), for Target. With
// both slopes of both coordinates known the step solves the linear model;
// where the model is singular each coordinate moves by its own slope, and
// one without a slope stays.
TModelPoint SecantStep(const TModelPoint& Target, double L1, double B1, double La, double Ba, const TModelPoint& P,
                       const TModelPoint& Pr, const TModelPoint& Pe)
{
    const double dL = L1 - La;
    const double dB = B1 - Ba;
    const double j11 = (P.X - Pr.X) / dL;
    const double j21 = (P.Y - Pr.Y) / dL;
    const double j12 = (P.X - Pe.X) / dB;
    const double j22 = (P.Y - Pe.Y) / dB;
    const double rx = Target.X - P.X;
    const double ry = Target.Y - P.Y;
    const double det = j11 * j22 - j12 * j21;
    if (det != 0 && std::isfinite(det)) {
        const double L = L1 + (j22 * rx - j12 * ry) / det;
        const double B = B1 + (j11 * ry - j21 * rx) / det;
        if (std::isfinite(L) && std::isfinite(B))
            return {L, B};
    }
    const double L = j11 != 0 ? L1 + rx / j11 : L1;
    const double B = j22 != 0 ? B1 + ry / j22 : B1;
    return {std::isfinite(L) ? L : L1, std::isfinite(B) ? B : B1};
}

// The secant search for Target through Map: the first step from the trial
// First with the other corners at Anchor, Best the point the search starts
// from. Returns the estimate it ends on: the last trial once a step is
// below the tolerance, else (after SearchSteps steps or an exception of
// Map) the trial whose image came nearest to Target.
TModelPoint SecantSearch(const TPointMap& Map, const TModelPoint& Target, TModelPoint Anchor, TModelPoint First,
                         TModelPoint Best, double BestMiss)
{
    double L1 = First.X, B1 = First.Y;
    double La = Anchor.X, Ba = Anchor.Y;
    try {
        for (int step = 0; step < SearchSteps; ++step) {
            const TModelPoint P = Map(L1, B1);
            const double miss = std::hypot(Target.X - P.X, Target.Y - P.Y);
            if (!(miss >= BestMiss)) {
                Best = {L1, B1};
                BestMiss = miss;
            }
            const TModelPoint Pr = Map(La, B1);
            const TModelPoint Pe = Map(L1, Ba);
            const TModelPoint next = SecantStep(Target, L1, B1, La, Ba, P, Pr, Pe);
            const double L = std::clamp(next.X, -SearchLimit, SearchLimit);
            const double B = std::clamp(next.Y, -SearchLimit, SearchLimit);
            if (std::fabs(L - L1) <= SearchTolerance && std::fabs(B - B1) <= SearchTolerance)
                return {L, B};
            La = std::fabs(L - L1) >= MinSpan ? L1 : L - MinSpan;
            Ba = std::fabs(B - B1) >= MinSpan ? B1 : B - MinSpan;
            L1 = L;
            B1 = B;
        }
    } catch (...) {
        // A trial Forward cannot convert ends the search with the nearest
        // estimate, as the cap does.
    }
    return Best;
}

TProperty& AppendRow(TPropertyList& List)
{
    List.SetCount(List.Count() + 1);
    return List.Items(List.Count() - 1);
}

void AppendFloat(TPropertyList& List, int Id, double Value, double Min, double Max)
{
    AppendRow(List).InitFloatRange(ParameterCaption(Id), Id, Value, Max, Min);
}

} // namespace

TWorldProjection::TWorldProjection()
    : SemiMajorAxis(ParameterDefault(piSemiMajorAxis)),
      SemiMinorAxis(ParameterDefault(piSemiMinorAxis)),
      SphereRadius(ParameterDefault(piSphereRadius)),
      PolarRadius(ParameterDefault(piPolarRadius)),
      StandardParallel(ParameterDefault(piStandardParallel)),
      SouthParallel(ParameterDefault(piSouthParallel)),
      NorthParallel(ParameterDefault(piNorthParallel)),
      CentralMeridian(ParameterDefault(piCentralMeridian)),
      ScaleFactor(ParameterDefault(piScaleFactor)),
      K1(ParameterDefault(piK1)),
      K2(ParameterDefault(piK2)),
      PoleLatitude(ParameterDefault(piPoleLatitude)),
      PoleLongitude(ParameterDefault(piPoleLongitude))
{
}

// --- Conversions -------------------------------------------------------------

void TWorldProjection::Inverse(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    if (Count <= 0)
        return;
    TPointMap map;
    try {
        map = PointForward();
    } catch (...) {
        // No point converts: every search would stop at its start.
        for (int i = 0; i < Count; ++i)
            Dst[i] = {CentralMeridian, 0};
        return;
    }
    for (int i = 0; i < Count; ++i)
        Dst[i] = Search(map, Src[i]);
}

TModelPoint TWorldProjection::InverseByIteration(const TModelPoint& Target) const
{
    try {
        return Search(PointForward(), Target);
    } catch (...) {
        return {CentralMeridian, 0};
    }
}

TPointMap TWorldProjection::PointForward() const
{
    return [this](double Lon, double Lat) { return ForwardPoint(this, {Lon, Lat}); };
}

TModelPoint TWorldProjection::Search(const TPointMap& Map, const TModelPoint& Target) const
{
    // From the centre of the map (CentralMeridian, 0), the first trial a
    // tenth of a degree towards the target in each coordinate.
    const double lambda0 = CentralMeridian;
    try {
        const TModelPoint centre = Map(lambda0, 0);
        const TModelPoint first{centre.X < Target.X ? lambda0 + FirstTrial : lambda0 - FirstTrial,
                                centre.Y < Target.Y ? FirstTrial : -FirstTrial};
        const double miss = std::hypot(Target.X - centre.X, Target.Y - centre.Y);
        return SecantSearch(Map, Target, {lambda0, 0}, first, {lambda0, 0}, miss);
    } catch (...) {
        return {lambda0, 0};
    }
}

TModelPoint TWorldProjection::SearchFrom(const TPointMap& Map, const TModelPoint& Target,
                                         const TModelPoint& Start) const
{
    const TModelPoint start{std::clamp(Start.X, -SearchLimit, SearchLimit),
                            std::clamp(Start.Y, -SearchLimit, SearchLimit)};
    return SecantSearch(Map, Target, {start.X - MinSpan, start.Y - MinSpan}, start, start,
                        std::numeric_limits<double>::infinity());
}

bool TWorldProjection::OnGlobe(const TModelPoint& P)
{
    return P.X >= -SearchLimit && P.X <= SearchLimit && P.Y >= -90 && P.Y <= 90;
}

TModelRect TWorldProjection::TransformRect(const TModelRect& Src) const
{
    const TModelRect r = IsEmptyModelRect(Src) ? WholeGlobe : Src;
    const double width = r.Right - r.Left;
    const double height = r.Top - r.Bottom;
    std::vector<TModelPoint> points;
    if (SamplingMode == 3) {
        constexpr int side = 16;
        points.resize(side * side);
        for (int i = 0; i < side; ++i)
            for (int j = 0; j < side; ++j)
                points[i * side + j] = {r.Left + width * i / (side - 1), r.Bottom + height * j / side};
    } else {
        const int n = SamplingMode == 0 ? 1 : SamplingMode == 1 ? 2 : 64;
        points.resize(4 * n);
        for (int i = 0; i < n; ++i) {
            const double x = r.Left + width * i / n;
            const double y = r.Bottom + height * i / n;
            points[i] = {x, r.Bottom};
            points[n + i] = {x, r.Top};
            points[2 * n + i] = {r.Left, y};
            points[3 * n + i] = {r.Right, y};
        }
    }
    const int count = static_cast<int>(points.size());
    Forward(count, points.data(), points.data());
    return FlatPointsBounds(points.data(), count);
}

TModelRect TWorldProjection::GetDomain() const { return WholeGlobe; }

double TWorldProjection::GetScale() const
{
    try {
        const TModelRect image = TransformRect(EmptyModelRect);
        return checked::Divide(360, image.Right - image.Left);
    } catch (...) {
        return 1;
    }
}

double TWorldProjection::GetPointScaleX(const TModelPoint&) const { return GetScale(); }

double TWorldProjection::GetPointScaleY(const TModelPoint&) const { return GetScale(); }

// --- Texts ---------------------------------------------------------------------

bool TWorldProjection::CanDrawPreview() const { return true; }

void TWorldProjection::DrawPreview(TCanvas& Canvas, const TRect& Rect) const
{
    DrawWorldMap(GetWorldMap(), Canvas, Rect, this);
}

std::string TWorldProjection::GetGroupName() const { return "проекция карты мира"; }

std::string TWorldProjection::GetKindName() const { return "нестандартная"; }

std::string TWorldProjection::GetCharacterName() const { return "произвольная"; }

bool TWorldProjection::IsGeographic() const { return true; }

uint8_t TWorldProjection::GetTypeCode(uint8_t) const { return 4; }

// --- Parameters ----------------------------------------------------------------

void TWorldProjection::FillParameters(TPropertyList& List) const
{
    TProjection::FillParameters(List);
    constexpr double Unbounded = UnboundedMaxFloat;
    if (IsSphere) {
        AppendRow(List).InitHeader("Референц-сфера");
        std::vector<std::string> names;
        for (int i = 0; i < ReferenceSphereCount; ++i)
            names.push_back(ReferenceSphere(i).Name);
        AppendRow(List).InitList(ParameterCaption(piSphere), names, FindSphereIndex(), piSphere);
        AppendFloat(List, piSphereRadius, static_cast<double>(SphereRadius), 0, Unbounded);
    } else {
        AppendRow(List).InitHeader("Референц-эллипсоид");
        std::vector<std::string> names;
        for (int i = 0; i < ReferenceEllipsoidCount; ++i)
            names.push_back(ReferenceEllipsoid(i).Name);
        AppendRow(List).InitList(ParameterCaption(piEllipsoid), names, FindEllipsoidIndex(), piEllipsoid);
        AppendFloat(List, piSemiMajorAxis, static_cast<double>(SemiMajorAxis), 0, Unbounded);
        AppendFloat(List, piSemiMinorAxis, static_cast<double>(SemiMinorAxis), 0, Unbounded);
    }
    if (UsesNewPole && !HidesNewPole) {
        AppendRow(List).InitHeader("Координаты нового полюса");
        AppendFloat(List, piPoleLatitude, PoleLatitude, -90, 90);
        AppendFloat(List, piPoleLongitude, PoleLongitude, -180, 180);
    }
    if (UsesPolarRadius || UsesStandardParallel || UsesParallels || UsesCentralMeridian || UsesScaleFactor ||
        UsesImageRotation) {
        AppendRow(List).InitHeader("Параметры проекции");
        if (UsesPolarRadius)
            AppendFloat(List, piPolarRadius, PolarRadius, 0, Unbounded);
        if (UsesStandardParallel)
            AppendFloat(List, piStandardParallel, StandardParallel, -90, 90);
        if (UsesParallels) {
            AppendFloat(List, piNorthParallel, NorthParallel, -90, 90);
            AppendFloat(List, piSouthParallel, SouthParallel, -90, 90);
        }
        if (UsesCentralMeridian)
            AppendFloat(List, piCentralMeridian, CentralMeridian, -180, 180);
        if (UsesScaleFactor)
            AppendFloat(List, piScaleFactor, ScaleFactor, 0, Unbounded);
        if (UsesImageRotation)
            AppendFloat(List, piImageRotation, ImageRotation, -180, 180);
    }
    if (UsesCoefficients && !HidesCoefficients) {
        AppendRow(List).InitHeader("Управляющие коэффициенты");
        AppendFloat(List, piK1, K1, -Unbounded, Unbounded);
        AppendFloat(List, piK2, K2, -Unbounded, Unbounded);
    }
}

void TWorldProjection::ApplyParameter(const TProperty& Prop)
{
    RememberParameterDefault(Prop);
    switch (Prop.Id) {
    case piEllipsoid: {
        const int index = Prop.GetInteger();
        if (index >= 0 && index < ReferenceEllipsoidCount) {
            SemiMajorAxis = ReferenceEllipsoid(index).SemiMajorAxis;
            SemiMinorAxis = ReferenceEllipsoid(index).SemiMinorAxis;
            SetParameterDefault(piSemiMajorAxis, static_cast<double>(SemiMajorAxis));
            SetParameterDefault(piSemiMinorAxis, static_cast<double>(SemiMinorAxis));
        }
        break;
    }
    case piSphere: {
        const int index = Prop.GetInteger();
        if (index >= 0 && index < ReferenceSphereCount) {
            SphereRadius = ReferenceSphere(index).Radius;
            SetParameterDefault(piSphereRadius, static_cast<double>(SphereRadius));
        }
        break;
    }
    case piSemiMajorAxis: SemiMajorAxis = Prop.GetFloat(); break;
    case piSemiMinorAxis: SemiMinorAxis = Prop.GetFloat(); break;
    case piSphereRadius: SphereRadius = Prop.GetFloat(); break;
    case piCentralMeridian: CentralMeridian = Prop.GetFloat(); break;
    case piScaleFactor: ScaleFactor = Prop.GetFloat(); break;
    case piImageRotation: ImageRotation = Prop.GetFloat(); break;
    case piStandardParallel: StandardParallel = Prop.GetFloat(); break;
    case piSouthParallel: SouthParallel = Prop.GetFloat(); break;
    case piNorthParallel: NorthParallel = Prop.GetFloat(); break;
    case piK1: K1 = Prop.GetFloat(); break;
    case piK2: K2 = Prop.GetFloat(); break;
    case piPolarRadius: PolarRadius = Prop.GetFloat(); break;
    case piOffsetX: OffsetX = Prop.GetFloat(); break;
    case piOffsetY: OffsetY = Prop.GetFloat(); break;
    case piPoleLatitude: PoleLatitude = Prop.GetFloat(); break;
    case piPoleLongitude: PoleLongitude = Prop.GetFloat(); break;
    default: break;
    }
}

// --- Checks --------------------------------------------------------------------

void TWorldProjection::ValidateEllipsoid() const
{
    if (!(SemiMajorAxis >= SemiMinorAxis && SemiMinorAxis > 0))
        RaiseWrongEllipsoid();
}

void TWorldProjection::ValidateSphere() const
{
    if (!(SphereRadius > 0))
        RaiseWrongSphere();
}

void TWorldProjection::ValidateFigure() const
{
    if (IsSphere)
        ValidateSphere();
    else
        ValidateEllipsoid();
}

int TWorldProjection::FindEllipsoidIndex() const
{
    for (int i = 1; i < ReferenceEllipsoidCount; ++i) {
        const TReferenceEllipsoid& e = ReferenceEllipsoid(i);
        if (SameExtended(e.SemiMajorAxis, SemiMajorAxis) && SameExtended(e.SemiMinorAxis, SemiMinorAxis))
            return i;
    }
    return 0;
}

int TWorldProjection::FindSphereIndex() const
{
    for (int i = 1; i < ReferenceSphereCount; ++i)
        if (SameExtended(ReferenceSphere(i).Radius, SphereRadius))
            return i;
    return 0;
}
