#include "projections/world_projection.h"

#include "foundation/geometry/polylines.h"
#include "foundation/geometry/rect_operations.h"
#include "foundation/numbers/values.h"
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
// The search projects at most this many points after the centre: three
// for each of 101 steps.
constexpr int SearchBudget = 3 * 101;
constexpr double Radian = 0.017453292519943295;
// The search ends once a step moves the estimate by less than this
// (degrees: 1e-12 radians, 6 micrometres on the earth). The steps
// converge faster than linearly near the answer, so the error left after
// such a step is far smaller than the step.
constexpr double SearchTolerance = 1e-12 / Radian;
// The secant differences span between these (degrees): the first trial's
// distance from the start, and about 0.1 m on the earth, below which the
// rounding of the plane coordinates would swamp the differences.
constexpr double MaxSpan = 0.1;
constexpr double MinSpan = 1e-6;
// A step moves each coordinate by at most this much (degrees), so that the
// search does not leap from a good estimate into a region where the map
// is folded or flat.
constexpr double MaxStep = 10;

double Miss(const TModelPoint& Target, const TModelPoint& P) { return std::hypot(Target.X - P.X, Target.Y - P.Y); }

// A span of at least MinSpan and at most MaxSpan in the direction of Step
// (forwards for a zero step).
double Span(double Step)
{
    return std::copysign(std::clamp(std::fabs(Step), MinSpan, MaxSpan), Step);
}

// The step from C, whose image is P, towards Target, given the images Pr
// of (C.X - SpanL, C.Y) and Pe of (C.X, C.Y - SpanB): with both slopes of
// both coordinates known it solves the linear model; where the model is
// singular each coordinate moves by its own slope, and one without a slope
// stays.
TModelPoint SecantStep(const TModelPoint& Target, double SpanL, double SpanB, const TModelPoint& P,
                       const TModelPoint& Pr, const TModelPoint& Pe)
{
    const double j11 = (P.X - Pr.X) / SpanL;
    const double j21 = (P.Y - Pr.Y) / SpanL;
    const double j12 = (P.X - Pe.X) / SpanB;
    const double j22 = (P.Y - Pe.Y) / SpanB;
    const double rx = Target.X - P.X;
    const double ry = Target.Y - P.Y;
    const double det = j11 * j22 - j12 * j21;
    if (det != 0 && std::isfinite(det)) {
        const double dL = (j22 * rx - j12 * ry) / det;
        const double dB = (j11 * ry - j21 * rx) / det;
        if (std::isfinite(dL) && std::isfinite(dB))
            return {dL, dB};
    }
    const double dL = j11 != 0 ? rx / j11 : 0;
    const double dB = j22 != 0 ? ry / j22 : 0;
    return {std::isfinite(dL) ? dL : 0, std::isfinite(dB) ? dB : 0};
}

// The state of one search: the point whose image came nearest to the
// target so far, and how many more points it may project.
struct TSearch {
    const TPointMap& Map;
    TModelPoint Target;
    TModelPoint Best;
    double BestMiss;
    int Budget = SearchBudget;
};

// The secant search from the point C, the slopes of its first step taken
// over SpanL and SpanB, latitudes kept within +-LatLimit. Each step
// projects C's two neighbours at the spans and the point the slopes lead
// to, at most MaxStep away; a point that misses the target by more than C
// (or that Forward cannot convert) is tried again half as far. The spans
// of the next step are the last step's. True once a step is below the
// tolerance at a latitude inside the limits, the estimate then in Best;
// false when the budget runs out, a neighbour cannot be converted, or the
// search ends pinned at a latitude limit.
bool SecantSearch(TSearch& S, TModelPoint C, double SpanL, double SpanB, double LatLimit)
{
    const auto clamped = [&](const TModelPoint& P) {
        return TModelPoint{std::clamp(P.X, -SearchLimit, SearchLimit), std::clamp(P.Y, -LatLimit, LatLimit)};
    };
    const auto settled = [&](const TModelPoint& P) {
        S.Best = P;
        return std::fabs(P.Y) < LatLimit && std::fabs(P.X) < SearchLimit;
    };
    C = clamped(C);
    try {
        if (S.Budget < 1)
            return false;
        --S.Budget;
        TModelPoint P = S.Map(C.X, C.Y);
        double miss = Miss(S.Target, P);
        if (!(miss >= S.BestMiss)) {
            S.Best = C;
            S.BestMiss = miss;
        }
        while (S.Budget >= 3) {
            const TModelPoint Pr = S.Map(C.X - SpanL, C.Y);
            const TModelPoint Pe = S.Map(C.X, C.Y - SpanB);
            S.Budget -= 2;
            TModelPoint step = SecantStep(S.Target, SpanL, SpanB, P, Pr, Pe);
            const double length = std::max(std::fabs(step.X), std::fabs(step.Y));
            if (length > MaxStep)
                step = {step.X * MaxStep / length, step.Y * MaxStep / length};
            for (;;) {
                const TModelPoint next = clamped({C.X + step.X, C.Y + step.Y});
                step = {next.X - C.X, next.Y - C.Y};
                const bool small = std::fabs(step.X) <= SearchTolerance && std::fabs(step.Y) <= SearchTolerance;
                if (small && miss <= S.BestMiss)
                    return settled(next);
                if (S.Budget < 1)
                    return false;
                --S.Budget;
                double nextMiss = std::numeric_limits<double>::infinity();
                TModelPoint image{};
                try {
                    image = S.Map(next.X, next.Y);
                    nextMiss = Miss(S.Target, image);
                } catch (const EMathError&) {
                    // Forward cannot convert the point: it counts as a worse one.
                }
                if (nextMiss < miss) {
                    // A second step along a limit within the globe: the
                    // answer lies beyond it, if anywhere.
                    const bool pinned = (std::fabs(next.Y) == LatLimit && std::fabs(C.Y) == LatLimit) ||
                                        (std::fabs(next.X) == SearchLimit && std::fabs(C.X) == SearchLimit);
                    if (pinned && LatLimit < SearchLimit) {
                        if (nextMiss < S.BestMiss) {
                            S.Best = next;
                            S.BestMiss = nextMiss;
                        }
                        return false;
                    }
                    C = next;
                    P = image;
                    miss = nextMiss;
                    if (miss < S.BestMiss) {
                        S.Best = C;
                        S.BestMiss = miss;
                    }
                    if (small)
                        return settled(C);
                    break;
                }
                if (small)
                    return settled(C);
                step = {step.X / 2, step.Y / 2};
            }
            SpanL = Span(step.X);
            SpanB = Span(step.Y);
        }
    } catch (...) {
        // A neighbour Forward cannot convert ends the search with the
        // nearest estimate, as the budget does.
    }
    return false;
}

// The point among a coarse grid of the globe (every 30 degrees of
// longitude, every 30 degrees of latitude between -60 and 60) whose image
// lies nearest to the target (Best too when nearer than Best).
TModelPoint ScanGlobe(TSearch& S)
{
    TModelPoint nearest = S.Best;
    double nearestMiss = std::numeric_limits<double>::infinity();
    for (double lat = -60; lat <= 60; lat += 30) {
        for (double lon = -165; lon < 180; lon += 30) {
            if (S.Budget < 1)
                return nearest;
            --S.Budget;
            try {
                const double miss = Miss(S.Target, S.Map(lon, lat));
                if (miss < nearestMiss) {
                    nearest = {lon, lat};
                    nearestMiss = miss;
                }
            } catch (const EMathError&) {
                // A grid point Forward cannot convert is no candidate.
            }
        }
    }
    if (nearestMiss < S.BestMiss) {
        S.Best = nearest;
        S.BestMiss = nearestMiss;
    }
    return nearest;
}

// Of a point past a pole, the same place written within the globe, or the
// mirror latitude with the same longitude, when its image lies at least as
// near to the target; else the point itself.
TModelPoint WithinGlobe(TSearch& S, const TModelPoint& P)
{
    if (std::fabs(P.Y) <= 90)
        return P;
    const double mirror = std::copysign(180, P.Y) - P.Y;
    const double opposite = P.X > 0 ? P.X - 180 : P.X + 180;
    for (const TModelPoint candidate : {TModelPoint{opposite, mirror}, TModelPoint{P.X, mirror}}) {
        try {
            if (Miss(S.Target, S.Map(candidate.X, candidate.Y)) <= S.BestMiss)
                return candidate;
        } catch (const EMathError&) {
            // Not convertible: not the same place.
        }
    }
    return P;
}

// The search within the globe from C; where that ends pinned at a pole or
// fails, again from the grid point whose image lies nearest (and from
// across the 180th meridian when that ends on it); then on from
// the nearest estimate with latitudes up to +-180 (past a pole). The
// nearest estimate when none settles.
TModelPoint SearchInTwoRanges(TSearch& S, const TModelPoint& C, double SpanL, double SpanB)
{
    if (SecantSearch(S, C, SpanL, SpanB, 90))
        return S.Best;
    if (SecantSearch(S, ScanGlobe(S), MaxSpan, MaxSpan, 90))
        return S.Best;
    // Pinned at the 180th meridian: the answer may lie just across it.
    if (std::fabs(S.Best.X) == SearchLimit && SecantSearch(S, {-S.Best.X, S.Best.Y}, -MaxSpan, MaxSpan, 90))
        return S.Best;
    SecantSearch(S, S.Best, SpanL, SpanB, SearchLimit);
    return WithinGlobe(S, S.Best);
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
            Dst[i] = SearchStart();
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
        return SearchStart();
    }
}

TModelPoint TWorldProjection::SearchStart() const { return {CentralMeridian, 0}; }

TPointMap TWorldProjection::PointForward() const
{
    return [this](double Lon, double Lat) { return ForwardPoint(this, {Lon, Lat}); };
}

TModelPoint TWorldProjection::Search(const TPointMap& Map, const TModelPoint& Target) const
{
    // From the centre of the map, the first trial a tenth of a degree
    // towards the target in each coordinate, its slopes taken back to the
    // centre's meridian and parallel.
    const TModelPoint start = SearchStart();
    try {
        const TModelPoint centre = Map(start.X, start.Y);
        const double spanL = centre.X < Target.X ? MaxSpan : -MaxSpan;
        const double spanB = centre.Y < Target.Y ? MaxSpan : -MaxSpan;
        TSearch search{Map, Target, start, Miss(Target, centre)};
        return SearchInTwoRanges(search, {start.X + spanL, start.Y + spanB}, spanL, spanB);
    } catch (...) {
        return start;
    }
}

TModelPoint TWorldProjection::SearchFrom(const TPointMap& Map, const TModelPoint& Target,
                                         const TModelPoint& Start) const
{
    TSearch search{Map, Target, Start, std::numeric_limits<double>::infinity()};
    return SearchInTwoRanges(search, Start, MinSpan, MinSpan);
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
