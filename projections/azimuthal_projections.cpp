// The azimuthal projections. Latitudes and longitudes in degrees, polar
// distances and azimuths in radians; R the sphere radius, a, b the semi-
// axes; N, r, U of ellipsoid_formulas.h.

#include "projections/azimuthal_projections.h"

#include "projections/checked_math.h"
#include "projections/ellipsoid_formulas.h"
#include "projections/parameter_defaults.h"
#include "projections/projection_classes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;
// Degrees to radians.
constexpr double Radian = 0.017453292519943295;

// The image index shared by every GetInfo in this file.
constexpr int AzimuthalImageIndex = 1500;

// Converts a stored axis or radius to double for the formulas below.
double Semi(long double Axis) { return static_cast<double>(Axis); }

// The polar isometric factor tan(pi/4 + phi/2) / tan(pi/4 + psi/2)^e with
// sin psi = e sin phi, phi in radians; 1 where it has no value.
double PolarIsometricFactor(double Phi, double E)
{
    // With E = 0 psi is 0 and the divisor is 1, so the factor is tan(pi/4 + phi/2), which is 1 at
    // phi = 0; any fault inside the checked calls yields 1.
    return OrOnFault(1, [&] {
        const double psi = checked::ArcSin(E * std::sin(Phi));
        return checked::Divide(checked::Tan(Pi / 4 + Phi / 2), checked::Power(checked::Tan(Pi / 4 + psi / 2), E));
    });
}

} // namespace

// --- The family -------------------------------------------------------------------------

TAzimuthalProjection::TAzimuthalProjection()
{
    // The image rotation is remembered in degrees and turned into radians where it is used.
    UsesImageRotation = true;
    UsesNewPole = true;
    SamplingMode = 3;
    ImageRotation = ParameterDefault(piImageRotation);
}

// The ellipsoid is checked, and the rotation and the squared eccentricity computed, once per call;
// the returned map captures this, so it reads the pole and calls the overridden RadialDistance for
// each point. The derived classes must set their factor or constant before asking for the map.
auto TAzimuthalProjection::PointMap() const
{
    ValidateEllipsoid();
    const double theta = ImageRotation * Radian;
    const double e2 = EccentricitySquared(Semi(SemiMajorAxis), Semi(SemiMinorAxis));
    return [=, this](double L, double B) {
        double Z = 0, Az = 0;
        // Z is the distance from the chosen pole and Az the azimuth there, both in radians.
        PoleDistanceAzimuth(L, B, PoleLongitude, PoleLatitude, e2, Z, Az);
        // At most the hemisphere about the pole: farther points fall onto
        // its rim.
        Z = std::min(Z, Pi / 2);
        // A fault in the radial formula puts the point at the centre.
        const double rho = OrOnFault(0, [&] { return RadialDistance(Z); });
        // Az = 0 points along +Y and Az = pi/2 along +X, so azimuths turn clockwise on the plane;
        // the image rotation adds to every azimuth.
        return TModelPoint{rho * std::sin(Az + theta), rho * std::cos(Az + theta)};
    };
}

void TAzimuthalProjection::Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    ForEachPoint(Count, Src, Dst, PointMap());
}

// The same per-point map, wrapped by OffsetMap.
TPointMap TAzimuthalProjection::PointForward() const { return OffsetMap(PointMap()); }

// The pole, in longitude and latitude order, where the polar distance is zero.
TModelPoint TAzimuthalProjection::SearchStart() const { return {PoleLongitude, PoleLatitude}; }

void TAzimuthalProjection::Inverse(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    double e2 = 0;
    // If the ellipsoid does not validate, the base class's Inverse handles every point instead of
    // the formulas below.
    try {
        ValidateEllipsoid();
        e2 = EccentricitySquared(Semi(SemiMajorAxis), Semi(SemiMinorAxis));
    } catch (...) {
        TWorldProjection::Inverse(Count, Src, Dst);
        return;
    }
    const double theta = ImageRotation * Radian;
    const double sinPole = std::sin(PoleLatitude * Radian);
    const double cosPole = std::cos(PoleLatitude * Radian);
    // Undoes the offsets, turns the plane distance into a polar distance with the overridden
    // PolarDistance, removes the rotation from the azimuth, then solves the spherical triangle
    // from the pole for latitude and longitude.
    InverseByEstimate(Count, Src, Dst, [&](const TModelPoint& T) {
        const double dx = T.X - OffsetX;
        const double dy = T.Y - OffsetY;
        const double Z = PolarDistance(std::hypot(dx, dy));
        const double Az = std::atan2(dx, dy) - theta;
        // The clamp keeps rounding from pushing the sine past ±1 before asin.
        const double sinPhi = std::clamp(sinPole * std::cos(Z) + cosPole * std::sin(Z) * std::cos(Az), -1.0, 1.0);
        const double delta = std::atan2(std::sin(Az) * std::sin(Z) * cosPole, std::cos(Z) - sinPole * sinPhi);
        double L = PoleLongitude + delta / Radian;
        // Wraps the longitude into -180..180: a pole at 170 and a difference of 20 degrees give
        // 190, stored as -170.
        if (L > 180)
            L -= 360;
        else if (L < -180)
            L += 360;
        // The flag is set only when e2 is 0 and Z is below pi/2; on an ellipsoid the forward map
        // uses e2, which these spherical formulas ignore, and at the rim many points share one
        // image.
        return TInverseEstimate{{L, std::asin(sinPhi) / Radian}, e2 == 0 && Z < Pi / 2};
    });
}

double TAzimuthalProjection::RadialDistance(double Z) const
{
    // The sphere radius, although the list shows the ellipsoid: as the
    // maps have always been drawn.
    return Semi(SphereRadius) * Z;
}

// Undoes R Z and stops at pi/2, the same cap the forward map puts on Z.
double TAzimuthalProjection::PolarDistance(double Rho) const { return std::min(Rho / Semi(SphereRadius), Pi / 2); }

TAzimuthal1Projection::TAzimuthal1Projection() { UsesStandardParallel = true; }

// Zs is the polar distance of the standard parallel, and the factor sin Zs / Zs makes the radius R
// Z k equal R sin Zs there: a standard parallel of 60 gives Zs = 0.5236 and k = 0.955. At 90 the
// division has no value and the fallback 1 is the limit of the ratio.
void TAzimuthal1Projection::SetRadialFactor() const
{
    const double Zs = (90 - StandardParallel) * Radian;
    RadialFactor = OrOnFault(1, [&] { return checked::Divide(std::sin(Zs), Zs); });
}

void TAzimuthal1Projection::Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    // RadialFactor is kept between calls; the inherited Inverse reads through PolarDistance
    // whatever factor the last Forward or PointForward left.
    SetRadialFactor();
    TAzimuthalProjection::Forward(Count, Src, Dst);
}

TPointMap TAzimuthal1Projection::PointForward() const
{
    SetRadialFactor();
    return TAzimuthalProjection::PointForward();
}

double TAzimuthal1Projection::RadialDistance(double Z) const { return Semi(SphereRadius) * Z * RadialFactor; }

double TAzimuthal1Projection::PolarDistance(double Rho) const
{
    // Undoes R Z k and keeps the same pi/2 cap.
    return std::min(Rho / (Semi(SphereRadius) * RadialFactor), Pi / 2);
}

// --- Conformal ------------------------------------------------------------------------------

TPoleConformalAzimuthalProjection::TPoleConformalAzimuthalProjection() { UsesStandardParallel = true; }

// C = ParallelRadius(phi_s) * f(phi_s), so RadialDistance at Z = pi/2 - phi_s is C / f(phi_s): the
// standard parallel is drawn with the radius ParallelRadius gives for it. The eccentricity is
// stored beside C for RadialDistance.
void TPoleConformalAzimuthalProjection::SetRadialConstant() const
{
    const double a = Semi(SemiMajorAxis);
    const double b = Semi(SemiMinorAxis);
    ValidateEllipsoid();
    EllipsoidEccentricity = Eccentricity(a, b);
    RadialConstant =
        ParallelRadius(a, b, StandardParallel) * PolarIsometricFactor(StandardParallel * Radian, EllipsoidEccentricity);
}

void TPoleConformalAzimuthalProjection::Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    // Sets the constant and eccentricity first; PolarDistance reads RadialConstant as the last
    // Forward or PointForward left it.
    SetRadialConstant();
    TAzimuthalProjection::Forward(Count, Src, Dst);
}

TPointMap TPoleConformalAzimuthalProjection::PointForward() const
{
    SetRadialConstant();
    return TAzimuthalProjection::PointForward();
}

// pi/2 - Z is the latitude the factor is taken at; the checked division raises if the factor is
// zero.
double TPoleConformalAzimuthalProjection::RadialDistance(double Z) const
{
    return checked::Divide(RadialConstant, PolarIsometricFactor(Pi / 2 - Z, EllipsoidEccentricity));
}

double TPoleConformalAzimuthalProjection::PolarDistance(double Rho) const
{
    // ln(C / rho) is the isometric latitude of the point.
    const TIsometricLatitude isometric(Semi(SemiMajorAxis), Semi(SemiMinorAxis));
    // The cap at pi/2 mirrors the forward clamp of Z.
    return std::min(Pi / 2 - isometric.Latitude(std::log(RadialConstant / Rho)), Pi / 2);
}

TOvalConformalAzimuthalProjection::TOvalConformalAzimuthalProjection()
{
    UsesStandardParallel = true;
    UsesCentralMeridian = true;
}

// The standard parallel is kept inside ±89.999 so its tangent and cosine terms stay finite. k is
// chosen so that the conformal latitude chi of that parallel equals beta: atan(k F(phiC)) is then
// beta / 2 + pi / 4, and 2 (that - pi / 4) = beta.
auto TOvalConformalAzimuthalProjection::PointMap() const
{
    ValidateEllipsoid();
    const double a = Semi(SemiMajorAxis);
    const double b = Semi(SemiMinorAxis);
    const double phiC = std::clamp(StandardParallel, -89.999, 89.999);
    const double beta = OrOnFault(Pi, [&] { return 2 * std::atan(std::sin(phiC * Radian)); });
    const double k = OrOnFault(
        1, [&] { return checked::Divide(checked::Tan(beta / 2 + Pi / 4), IsometricLatitudeFactor(a, b, phiC)); });
    const double secant = OrOnFault(1, [&] { return checked::Divide(1, std::cos(beta)) + 1; });
    // The scale constant: the parallel's radius times (1 / cos beta + 1), falling back to a second
    // term of 1 on a fault.
    const double m = ParallelRadius(a, b, phiC) * secant;
    return [=, this](double L, double B) {
        // The conformal latitude chi and the longitude from the central
        // meridian on the conformal sphere.
        const double chi =
            OrOnFault(-Pi / 2, [&] { return 2 * (std::atan(k * IsometricLatitudeFactor(a, b, B)) - Pi / 4); });
        const double delta = (L - CentralMeridian) * Radian;
        // d is zero where cos chi cos delta = -1, for instance chi = 0 with delta = 180 degrees.
        const double d = 1 + std::cos(chi) * std::cos(delta);
        // Near that point the raw m is used instead of dividing by a vanishing d.
        const double q = std::fabs(d) <= 1e-12 ? m : OrOnFault(m, [&] { return checked::Divide(m, d); });
        // Y is q sin chi itself, measured from the conformal equator.
        return TModelPoint{q * std::cos(chi) * std::sin(delta), q * std::sin(chi)};
    };
}

void TOvalConformalAzimuthalProjection::Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    ForEachPoint(Count, Src, Dst, PointMap());
}

TPointMap TOvalConformalAzimuthalProjection::PointForward() const { return OffsetMap(PointMap()); }

TModelPoint TOvalConformalAzimuthalProjection::SearchStart() const
{
    // The same clamp as the forward map, so the start matches the centre it uses.
    return {CentralMeridian, std::clamp(StandardParallel, -89.999, 89.999)};
}

void TOvalConformalAzimuthalProjection::Inverse(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    // No closed-form inverse: every point goes through the base class's Inverse.
    TWorldProjection::Inverse(Count, Src, Dst);
}

TEllipsoidConformalAzimuthalProjection::TEllipsoidConformalAzimuthalProjection() { UsesStandardParallel = true; }

void TEllipsoidConformalAzimuthalProjection::SetRadialConstant() const
{
    ValidateEllipsoid();
    // Scale 1 on the almucantar at the polar distance Zs of the standard
    // parallel: 2 q tan(Zs/2) has the derivative 1 there for
    // q = cos^2(Zs/2).
    const double halfZs = (90 - StandardParallel) * Radian / 2;
    const double q = std::cos(halfZs) * std::cos(halfZs);
    // The radius is PrimeVerticalRadius at the pole's latitude; a standard parallel of 60 gives Zs
    // = 30 degrees, q = cos^2(15 degrees) = 0.933.
    RadialConstant = 2 * PrimeVerticalRadius(Semi(SemiMajorAxis), Semi(SemiMinorAxis), PoleLatitude) * q;
}

void TEllipsoidConformalAzimuthalProjection::Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    SetRadialConstant();
    TAzimuthalProjection::Forward(Count, Src, Dst);
}

TPointMap TEllipsoidConformalAzimuthalProjection::PointForward() const
{
    SetRadialConstant();
    return TAzimuthalProjection::PointForward();
}

double TEllipsoidConformalAzimuthalProjection::RadialDistance(double Z) const
{
    // 2 q N tan(Z/2): the same form as the sphere's stereographic radius, with 2 q N in place of 2
    // R.
    return RadialConstant * std::tan(Z / 2);
}

double TEllipsoidConformalAzimuthalProjection::PolarDistance(double Rho) const
{
    // The exact inverse of the radius above; unlike the polar distances elsewhere it has no pi/2
    // cap.
    return 2 * std::atan(Rho / RadialConstant);
}

TSphereConformalAzimuthalProjection::TSphereConformalAzimuthalProjection() { IsSphere = true; }

double TSphereConformalAzimuthalProjection::RadialDistance(double Z) const
{
    // At the pi/2 cap of the forward map the rim lies at 2R.
    return 2 * Semi(SphereRadius) * std::tan(Z / 2);
}

double TSphereConformalAzimuthalProjection::PolarDistance(double Rho) const
{
    // The exact inverse of 2R tan(Z/2).
    return 2 * std::atan(Rho / (2 * Semi(SphereRadius)));
}

// --- Equal-area --------------------------------------------------------------------------------

TAuthalicAzimuthalProjection::TAuthalicAzimuthalProjection() { IsSphere = true; }

double TAuthalicAzimuthalProjection::RadialDistance(double Z) const
{
    // rho = 2 k R sin(Z/2) with k = RadialFactor; at the pi/2 cap the rim lies at k R sqrt 2.
    return 2 * RadialFactor * Semi(SphereRadius) * std::sin(Z / 2);
}

double TAuthalicAzimuthalProjection::PolarDistance(double Rho) const
{
    // Capping the ratio at sin(pi/4) keeps the result at most pi/2, matching the forward clamp,
    // and keeps asin in range.
    return 2 * std::asin(std::min(Rho / (2 * RadialFactor * Semi(SphereRadius)), std::sin(Pi / 4)));
}

TAuthalic1AzimuthalProjection::TAuthalic1AzimuthalProjection() { UsesStandardParallel = true; }

void TAuthalic1AzimuthalProjection::SetRadialFactor() const
{
    // k = cos(Zs/2) with Zs the polar distance of the standard parallel: a parallel of 30 gives Zs
    // = 60 degrees and k = 0.866. The 1e-5 floor keeps PolarDistance from dividing by zero when
    // the parallel is -90.
    RadialFactor = std::max(std::cos((90 - StandardParallel) * Pi / 360), 1e-5);
}

void TAuthalic1AzimuthalProjection::Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    SetRadialFactor();
    TAzimuthalProjection::Forward(Count, Src, Dst);
}

TPointMap TAuthalic1AzimuthalProjection::PointForward() const
{
    SetRadialFactor();
    return TAzimuthalProjection::PointForward();
}

// --- Perspective ------------------------------------------------------------------------------

TGnomonicAzimuthalProjection::TGnomonicAzimuthalProjection() { IsSphere = true; }

double TGnomonicAzimuthalProjection::RadialDistance(double Z) const
{
    // Z is held at pi/4, so points beyond 45 degrees land on the rim at R, where tan equals 1.
    return Semi(SphereRadius) * std::tan(std::min(Z, Pi / 4));
}

double TGnomonicAzimuthalProjection::PolarDistance(double Rho) const
{
    // The image ends at 45 degrees: its rim stands for the rest.
    const double Z = std::atan(Rho / Semi(SphereRadius));
    // Every radius from R outward maps to pi/2, the polar distance the forward map clamps to.
    return Z < Pi / 4 ? Z : Pi / 2;
}

TStereographicAzimuthalProjection::TStereographicAzimuthalProjection() { IsSphere = true; }

double TStereographicAzimuthalProjection::RadialDistance(double Z) const
{
    // At the pi/2 cap the rim lies at 2R.
    return 2 * Semi(SphereRadius) * std::tan(Z / 2);
}

double TStereographicAzimuthalProjection::PolarDistance(double Rho) const
{
    // The exact inverse of 2R tan(Z/2).
    return 2 * std::atan(Rho / (2 * Semi(SphereRadius)));
}

TOrthographicAzimuthalProjection::TOrthographicAzimuthalProjection() { IsSphere = true; }

// At the pi/2 cap the rim lies at R.
double TOrthographicAzimuthalProjection::RadialDistance(double Z) const { return Semi(SphereRadius) * std::sin(Z); }

double TOrthographicAzimuthalProjection::PolarDistance(double Rho) const
{
    // Radii past R are taken as R, keeping asin in range and returning pi/2.
    return std::asin(std::min(Rho / Semi(SphereRadius), 1.0));
}

TLairAzimuthalProjection::TLairAzimuthalProjection() { IsSphere = true; }

double TLairAzimuthalProjection::RadialDistance(double Z) const
{
    const double R = Semi(SphereRadius);
    // At Z = pi/2 this is R / (1 + sin 45 degrees), about 0.586 R; a fault yields R.
    return OrOnFault(R, [&] { return checked::Divide(R * std::sin(Z), std::cos(Z) + 1 + std::sin(Pi / 4)); });
}

double TLairAzimuthalProjection::PolarDistance(double Rho) const
{
    // sin Z - r cos Z = r k with r = rho / R, k = 1 + sin 45.
    const double r = Rho / Semi(SphereRadius);
    const double k = 1 + std::sin(Pi / 4);
    // sin Z - r cos Z equals sqrt(1 + r^2) sin(Z - atan r), which gives the sum. At the rim r = 1
    // / k = 0.5858: atan r = 0.5299, r k / hypot = 0.8629, asin = 1.0409, and the sum is pi/2, as
    // the forward formula says.
    return std::min(std::atan(r) + checked::ArcSin(r * k / std::hypot(1.0, r)), Pi / 2);
}

// --- Texts ------------------------------------------------------------------------------------------

TProjectionInfo TAzimuthalProjection::GetInfo() const
{
    // Name, description and the shared image index.
    return {"Без искажений на полюсе",
            "Равнопромежуточная вдоль вертикалов (меридианов) азимутальная проекция Постеля. Искажения "
            "всех видов отсутствуют в точке полюса.",
            AzimuthalImageIndex};
}

TProjectionInfo TAzimuthal1Projection::GetInfo() const
{
    return {"Без искажений на параллели",
            "Равнопромежуточная вдоль вертикалов (меридианов) азимутальная проекция Постеля. Искажения "
            "отсутствуют вдоль стандартной параллели.",
            AzimuthalImageIndex};
}

TProjectionInfo TPoleConformalAzimuthalProjection::GetInfo() const
{
    return {"Для полярных областей",
            "Равноугольная азимутальная проекция для изображения полярных областей. На стандартной "
            "параллели частный масштаб длин равен единице.",
            AzimuthalImageIndex};
}

TProjectionInfo TOvalConformalAzimuthalProjection::GetInfo() const
{
    return {"Для округлых областей",
            "Равноугольная азимутальная проекция для изображения территорий с округлыми очертаниями "
            "(кроме полярных областей). В точке пересечений средних меридианов и параллелей частный "
            "масштаб длин равен единице.",
            AzimuthalImageIndex};
}

TProjectionInfo TEllipsoidConformalAzimuthalProjection::GetInfo() const
{
    return {"Без искажений на параллели",
            "Равноугольная азимутальная проекция, получаемая с использованием косой полярной "
            "сфероидической системы координат. Кроме того, на стандартной параллели отсутствуют "
            "искажения. Используется для картографирования в средних и крупных масштабах любых "
            "территорий с границами округленных начертаний.",
            AzimuthalImageIndex};
}

TProjectionInfo TSphereConformalAzimuthalProjection::GetInfo() const
{
    return {"Проекция шара",
            "Равноугольная азимутальная проекция шара. Является единственной проекцией, в которой "
            "окружности любого конечного радиуса на шаре изображаются на плоскости также окружностями, "
            "но подобными, т.е. в этой проекции нет искажений форм.",
            AzimuthalImageIndex};
}

TProjectionInfo TAuthalicAzimuthalProjection::GetInfo() const
{
    return {"Равновеликая",
            "Равновеликая азимутальная проекция шара Ламберта. Искажения отсутствуют на полюсе.",
            AzimuthalImageIndex};
}

TProjectionInfo TAuthalic1AzimuthalProjection::GetInfo() const
{
    return {"Без искажений на параллели",
            "Равновеликая азимутальная проекция шара Ламберта, в которой отсутствуют искажения на "
            "заданной стандартной параллели.",
            AzimuthalImageIndex};
}

TProjectionInfo TGnomonicAzimuthalProjection::GetInfo() const
{
    return {"Гномическая",
            "Гномическая проекция (перспективная азимутальная проекция с негативным изображением). Дуги "
            "больших кругов (ортодромии) изображаются прямыми линиями, в связи с чем она применяется "
            "при решении навигационнызх задач.",
            AzimuthalImageIndex};
}

TProjectionInfo TStereographicAzimuthalProjection::GetInfo() const
{
    return {"Стереографическая",
            "Стереографическая проекция (перспективная азимутальная проекция с негативным "
            "изображением). Проекция равноугольная, в ней отсутствуют искажения форм - любая окружность "
            "конечных размеров на сфере изображается в проекции также окружностью. Проекция "
            "используется для графического решения задач сферической астрономии.",
            AzimuthalImageIndex};
}

TProjectionInfo TOrthographicAzimuthalProjection::GetInfo() const
{
    return {"Ортографическая",
            "Ортографическая проекция (перспективная азимутальная проекция с негативным изображением). "
            "Расстояния между альмункантаратами (параллелями) при удалении от центральной точки быстро "
            "уменьшаются. Косая и поперечная ортографическая проекция хорошо передает эффект "
            "сферичности. Также используется при создании карт небесных тел.",
            AzimuthalImageIndex};
}

TProjectionInfo TLairAzimuthalProjection::GetInfo() const
{
    return {"Лаира",
            "Проекция Лаира (перспективная азимутальная проекция с негативным изображением). В этой "
            "проекции не сохраняются площади, она не равноугольна, но в ней очертания искажаются "
            "меньше, величины искажения углов и площадей уравновешены. Используется для изображения "
            "северого и южного полушарий.",
            AzimuthalImageIndex};
}

void RegisterAzimuthalProjections()
{
    // Twelve classes, passed to RegisterProjections in the order listed.
    const TProjectionClass classes[] = {
        ProjectionClassOf<TAzimuthalProjection>("TAzimuthalProjection"),
        ProjectionClassOf<TAzimuthal1Projection>("TAzimuthal1Projection"),
        ProjectionClassOf<TPoleConformalAzimuthalProjection>("TPoleConformalAzimuthalProjection"),
        ProjectionClassOf<TOvalConformalAzimuthalProjection>("TOvalConformalAzimuthalProjection"),
        ProjectionClassOf<TEllipsoidConformalAzimuthalProjection>("TEllipsoidConformalAzimuthalProjection"),
        ProjectionClassOf<TSphereConformalAzimuthalProjection>("TSphereConformalAzimuthalProjection"),
        ProjectionClassOf<TAuthalicAzimuthalProjection>("TAuthalicAzimuthalProjection"),
        ProjectionClassOf<TAuthalic1AzimuthalProjection>("TAuthalic1AzimuthalProjection"),
        ProjectionClassOf<TGnomonicAzimuthalProjection>("TGnomonicAzimuthalProjection"),
        ProjectionClassOf<TStereographicAzimuthalProjection>("TStereographicAzimuthalProjection"),
        ProjectionClassOf<TOrthographicAzimuthalProjection>("TOrthographicAzimuthalProjection"),
        ProjectionClassOf<TLairAzimuthalProjection>("TLairAzimuthalProjection"),
    };
    RegisterProjections(classes);
}
