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
#include <vector>

namespace {

// The whole globe in degrees.
constexpr TModelRect WholeGlobe = MakeModelRect(-180, -90, 180, 90);

// Geographic values are kept within +-180 degrees while the inverse
// searches (latitude too: the search may step past a pole).
constexpr double SearchLimit = 180;
// The search stops once a step moves the estimate by less than 1e-4 degrees.
constexpr double SearchTolerance2 = 1e-8;
constexpr int SearchSteps = 101;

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
    for (int i = 0; i < Count; ++i)
        Dst[i] = InverseByIteration(Src[i]);
}

TModelPoint TWorldProjection::InverseByIteration(const TModelPoint& Target) const
{
    const double X = Target.X;
    const double Y = Target.Y;
    const double lambda0 = CentralMeridian;
    double L = lambda0;
    double B = 0;
    // Any exception ends the search with the estimate reached: the inverse
    // of a point outside the image has no answer, and the caller gets the
    // nearest the search came.
    try {
        const TModelPoint centre = ForwardPoint(this, {lambda0, 0});
        double L1 = centre.X < X ? lambda0 + 0.1 : lambda0 - 0.1;
        double B1 = centre.Y < Y ? 0.1 : -0.1;
        double d2 = 0;
        int steps = 0;
        do {
            const TModelPoint trial = ForwardPoint(this, {L1, B1});
            const double xr = ForwardPoint(this, {lambda0, B1}).X;
            const double ye = ForwardPoint(this, {L1, 0}).Y;
            const double nextL = trial.X == xr ? L1 : OrOnFault(L1, [&] {
                return lambda0 + checked::Divide(checked::Finite((L1 - lambda0) * (X - xr)), trial.X - xr);
            });
            const double nextB = trial.Y == ye ? B1 : OrOnFault(B1, [&] {
                return checked::Divide(checked::Finite(B1 * (Y - ye)), trial.Y - ye);
            });
            L = nextL;
            B = nextB;
            if (L == L1 && B == B1)
                break;
            L = std::clamp(L, -SearchLimit, SearchLimit);
            B = std::clamp(B, -SearchLimit, SearchLimit);
            d2 = (L - L1) * (L - L1) + (B - B1) * (B - B1);
            L1 = L;
            B1 = B;
            ++steps;
        } while (d2 >= SearchTolerance2 && steps < SearchSteps);
    } catch (...) {
    }
    return {L, B};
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
