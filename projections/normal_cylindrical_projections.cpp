// The normal cylindrical projections: meridians and parallels are straight
// lines at right angles, x grows with the longitude itself (none of them
// uses a central meridian) and y depends on the latitude alone.

#include "projections/cylindrical_projections.h"

#include "foundation/streams/stream_values.h"
#include "projections/checked_math.h"
#include "projections/ellipsoid_formulas.h"
#include "projections/parameter_defaults.h"
#include "projections/projection_errors.h"
#include "projections/property_list.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;
// Degrees to radians; every map here takes Lon and Lat in degrees and scales them by this before
// any trigonometry.
constexpr double Radian = Pi / 180;
// GetInfo image indices, each shared by several members rather than one per class.
constexpr int ArbitraryImageIndex = 1491;
constexpr int ConformalImageIndex = 1492;
constexpr int AuthalicImageIndex = 1493;

// Mercator's y is kept within this many radii of the offset.
constexpr double MercatorLimit = 10;
// The central cylindrical projection stops at this latitude and y at this
// many radii from the offset.
constexpr double WetchLatitudeLimit = 89.9;
// tan 89.9° is about 573, so the y clamp binds first: R tan phi reaches 20 R near phi = 87.14°.
// The latitude clamp only keeps the tangent finite.
constexpr double WetchLimit = 20;

// SaveToStream writes it ahead of the base class's data, and LoadFromStream passes it to
// StreamReadVersion before reading anything else.
constexpr int32_t ComboStreamVersion = 1;

} // namespace

// --- Mercator -----------------------------------------------------------------------

TConformalCylinderProjection::TConformalCylinderProjection() { UsesStandardParallel = true; }

TProjectionInfo TConformalCylinderProjection::GetInfo() const
{
    return {"Равноугольная",
            "Равноугольная цилиндрическая проекция. Проекция известна также как проекция Меркатора. Широко "
            "применяется для составления морских и аэронавигационных карт.",
            ConformalImageIndex};
}

// Offsets included: y is clamped after they are added.
auto TConformalCylinderProjection::PointMap() const
{
    // y = r0 ln U, with U the isometric-latitude factor, so the radius r0 of the standard parallel
    // sets the scale. Clamping y to ±MercatorLimit r0 about OffsetY holds the isometric latitude
    // within ±10, which on the sphere is about ±89.995°: 2 atan(e^10) - 90° ≈ 89.9948°.
    ValidateEllipsoid();
    const double a = static_cast<double>(SemiMajorAxis);
    const double b = static_cast<double>(SemiMinorAxis);
    const double r0 = ParallelRadius(a, b, StandardParallel);
    const double e = Eccentricity(a, b);
    const double lower = OffsetY - MercatorLimit * r0;
    const double upper = OffsetY + MercatorLimit * r0;
    // The map captures this for OffsetX and OffsetY, so the projection must outlive it.
    return [=, this](double Lon, double Lat) -> TModelPoint {
        const double lambda = Lon * Radian;
        const double phi = Lat * Radian;
        // The sphere's form stands in where the ellipsoid's faults, and the
        // lower limit where that faults too (the south pole).
        const auto spherical = [&] {
            // Falling back to lower - OffsetY makes y + OffsetY equal lower, the bottom of the
            // clamp.
            return OrOnFault(lower - OffsetY,
                             [&] { return r0 * checked::Ln(checked::Tan(Pi / 4 + phi / 2)); });
        };
        double y = 0;
        // With e = 0 the ellipsoid form reduces to the sphere's, since the power of e becomes 1,
        // so it is skipped.
        if (e == 0) {
            y = spherical();
        } else {
            try {
                // psi satisfies sin psi = e sin phi; this is the same U as
                // IsometricLatitudeFactor, but with phi already in radians and r0 in front.
                const double psi = checked::ArcSin(e * std::sin(phi));
                y = r0 * checked::Ln(checked::Divide(checked::Tan(Pi / 4 + phi / 2),
                                                     checked::Power(checked::Tan(Pi / 4 + psi / 2), e)));
            } catch (const EMathError&) {
                // Any EMathError of the ellipsoid form drops to the sphere's form rather than out
                // of the map.
                y = spherical();
            }
        }
        // x passes through checked::Finite, and y is clamped only after OffsetY is added, against
        // limits that already include it.
        return TModelPoint{checked::Finite(r0 * lambda + OffsetX), std::clamp(y + OffsetY, lower, upper)};
    };
}

// MapEachPoint rather than ForEachPoint, because this map adds the offsets itself.
void TConformalCylinderProjection::Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    MapEachPoint(Count, Src, Dst, PointMap());
}

// Returned without OffsetMap, since the map already adds OffsetX and OffsetY.
TPointMap TConformalCylinderProjection::PointForward() const { return PointMap(); }

void TConformalCylinderProjection::Inverse(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    double r0 = 0;
    // If the ellipsoid fails validation or r0 faults, all Count points go to
    // TWorldProjection::Inverse instead.
    try {
        ValidateEllipsoid();
        r0 = ParallelRadius(static_cast<double>(SemiMajorAxis), static_cast<double>(SemiMinorAxis), StandardParallel);
    } catch (...) {
        TWorldProjection::Inverse(Count, Src, Dst);
        return;
    }
    // Built from the same axes as the forward map, so its Latitude undoes y / r0 = ln U.
    const TIsometricLatitude isometric(static_cast<double>(SemiMajorAxis), static_cast<double>(SemiMinorAxis));
    const double lower = OffsetY - MercatorLimit * r0;
    const double upper = OffsetY + MercatorLimit * r0;
    // x / r0 is the longitude in radians, because the forward x is r0 lambda with no central
    // meridian.
    InverseByEstimate(Count, Src, Dst, [&](const TModelPoint& T) {
        // y / r0 is the isometric latitude; exact short of the limits.
        return TInverseEstimate{{(T.X - OffsetX) / r0 / Radian, isometric.Latitude((T.Y - OffsetY) / r0) / Radian},
                                T.Y > lower && T.Y < upper};
    });
}

// --- Equal-area -------------------------------------------------------------------------

TAuthalicCylinderProjection::TAuthalicCylinderProjection() { UsesStandardParallel = true; }

TProjectionInfo TAuthalicCylinderProjection::GetInfo() const
{
    return {"Равновеликая",
            "Равновеликая цилиндрическая проекция. Используется при создании мелкомасштабных обзорных карт.",
            AuthalicImageIndex};
}

// x = r0 cos phi0 lambda and y = (r0 / cos phi0) sin phi. A standard parallel of 0 gives r0 = a
// and c0 = 1, so x = a lambda and y = a sin phi.
auto TAuthalicCylinderProjection::PointMap() const
{
    ValidateEllipsoid();
    const double a = static_cast<double>(SemiMajorAxis);
    const double b = static_cast<double>(SemiMinorAxis);
    const double r0 = ParallelRadius(a, b, StandardParallel);
    const double c0 = std::cos(StandardParallel * Radian);
    // The cosine of a standard parallel in degrees is never exactly 0, so
    // this error stays out of reach; it guards the division all the same.
    double k = 0;
    try {
        k = checked::Divide(r0, c0);
    } catch (const EMathError&) {
        RaiseWrongStandardParallel();
    }
    // The spherical formulas with r0 for R, on the ellipsoid too: there the
    // map is not equal-area, as it has always been drawn.
    return [=](double Lon, double Lat) -> TModelPoint {
        return {r0 * c0 * Lon * Radian, k * std::sin(Lat * Radian)};
    };
}

void TAuthalicCylinderProjection::Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    ForEachPoint(Count, Src, Dst, PointMap());
}

TPointMap TAuthalicCylinderProjection::PointForward() const { return OffsetMap(PointMap()); }

TIsoCylinderProjection::TIsoCylinderProjection() { IsSphere = true; }

TProjectionInfo TIsoCylinderProjection::GetInfo() const
{
    return {"Изоцилиндрическая",
            "Изоцилиндрическая проекция. Является равновеликой цилиндрической проекцией, сохраняющей длину "
            "экватора.",
            AuthalicImageIndex};
}

auto TIsoCylinderProjection::PointMap() const
{
    ValidateSphere();
    const double R = static_cast<double>(SphereRadius);
    // The poles land at ±R from the offset and the equator at 0; x grows by R per radian.
    return [=](double Lon, double Lat) -> TModelPoint {
        return {R * Lon * Radian, R * std::sin(Lat * Radian)};
    };
}

void TIsoCylinderProjection::Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    ForEachPoint(Count, Src, Dst, PointMap());
}

TPointMap TIsoCylinderProjection::PointForward() const { return OffsetMap(PointMap()); }

void TIsoCylinderProjection::Inverse(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    const double R = static_cast<double>(SphereRadius);
    // Both formulas are inverted directly. The flag is always true, since every y within R of
    // OffsetY has exactly one latitude; a y beyond that is left to checked::ArcSin.
    InverseByEstimate(Count, Src, Dst, [&](const TModelPoint& T) {
        return TInverseEstimate{{(T.X - OffsetX) / (R * Radian), checked::ArcSin((T.Y - OffsetY) / R) / Radian}, true};
    });
}

// --- Equidistant ---------------------------------------------------------------------------

TEquidistantCylinderProjection::TEquidistantCylinderProjection() { UsesStandardParallel = true; }

TProjectionInfo TEquidistantCylinderProjection::GetInfo() const
{
    return {"Равнопромежуточная по меридианам", "Равнопромежуточная по меридианам цилиндрическая проекция.",
            ArbitraryImageIndex};
}

// x = r0 lambda with r0 the radius of the standard parallel, and y is the meridian arc from the
// equator, so distances along every meridian keep their length.
auto TEquidistantCylinderProjection::PointMap() const
{
    ValidateEllipsoid();
    const double a = static_cast<double>(SemiMajorAxis);
    const double b = static_cast<double>(SemiMinorAxis);
    const double r0 = ParallelRadius(a, b, StandardParallel);
    // The series is worked out once here and copied into the map, which then only evaluates it for
    // each point.
    const TMeridianArcSeries arc(a, b);
    return [=](double Lon, double Lat) -> TModelPoint {
        const double phi = Lat * Radian;
        return {r0 * Lon * Radian, arc.Arc(phi, std::sin(phi), std::cos(phi))};
    };
}

void TEquidistantCylinderProjection::Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    ForEachPoint(Count, Src, Dst, PointMap());
}

TPointMap TEquidistantCylinderProjection::PointForward() const { return OffsetMap(PointMap()); }

TSquareEquidistantCylinderProjection::TSquareEquidistantCylinderProjection() { IsSphere = true; }

TProjectionInfo TSquareEquidistantCylinderProjection::GetInfo() const
{
    return {"Квадратная",
            "Квадратная равнопромежуточная по меридианам цилиндрическая проекция. Является обычной "
            "равнопромежуточная по меридианам, когда стандартная параллель установлена в 0.",
            ArbitraryImageIndex};
}

auto TSquareEquidistantCylinderProjection::PointMap() const
{
    ValidateSphere();
    const double R = static_cast<double>(SphereRadius);
    // One degree covers R Radian on both axes, so the graticule is square. Unlike its neighbours,
    // this member reads no standard parallel.
    return [=](double Lon, double Lat) -> TModelPoint {
        return {R * Lon * Radian, R * Lat * Radian};
    };
}

void TSquareEquidistantCylinderProjection::Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    ForEachPoint(Count, Src, Dst, PointMap());
}

TPointMap TSquareEquidistantCylinderProjection::PointForward() const { return OffsetMap(PointMap()); }

void TSquareEquidistantCylinderProjection::Inverse(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    const double R = static_cast<double>(SphereRadius);
    // Plain division undoes both axes, so the flag is true for every point.
    InverseByEstimate(Count, Src, Dst, [&](const TModelPoint& T) {
        return TInverseEstimate{{(T.X - OffsetX) / (R * Radian), (T.Y - OffsetY) / (R * Radian)}, true};
    });
}

// --- Arbitrary and perspective ----------------------------------------------------------------

TUrmaevCylinderProjection::TUrmaevCylinderProjection() { IsSphere = true; }

TProjectionInfo TUrmaevCylinderProjection::GetInfo() const
{
    return {"Прямая Урмаева",
            "Произвольная прямая цилиндрическая проекция Н.А.Урмаева. На параллелях с широтами 0°, 60° и 80° "
            "имеет частные масштабы длин соответственно 1.0, 1.5 и 2.0.",
            ConformalImageIndex};
}

auto TUrmaevCylinderProjection::PointMap() const
{
    ValidateSphere();
    const double R = static_cast<double>(SphereRadius);
    return [=](double Lon, double Lat) -> TModelPoint {
        const double phi = Lat * Radian;
        const double phi2 = phi * phi;
        // y = R phi (1 + 1175/3024 phi^2 + 125/1008 phi^4) in Horner form. Its slope at phi = 0 is
        // R, so the equator keeps its scale; at phi = 1 rad, y is about 1.513 R.
        return {R * Lon * Radian, R * phi * (1 + phi2 * (1175.0 / 3024 + phi2 * (125.0 / 1008)))};
    };
}

void TUrmaevCylinderProjection::Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    ForEachPoint(Count, Src, Dst, PointMap());
}

TPointMap TUrmaevCylinderProjection::PointForward() const { return OffsetMap(PointMap()); }

TWetchCylinderProjection::TWetchCylinderProjection() { IsSphere = true; }

TProjectionInfo TWetchCylinderProjection::GetInfo() const
{
    return {"Уэтча", "Перспективно-цилиндрическая проекция Уэтча.", ConformalImageIndex};
}

// Offsets included: y is clamped after they are added.
auto TWetchCylinderProjection::PointMap() const
{
    ValidateSphere();
    const double R = static_cast<double>(SphereRadius);
    const double lower = OffsetY - WetchLimit * R;
    const double upper = OffsetY + WetchLimit * R;
    // tan grows without bound toward the poles, so both clamps are needed: the latitude clamp for
    // tan, and the y clamp for the map's extent. The map reads OffsetX and OffsetY through this.
    return [=, this](double Lon, double Lat) {
        const double x = R * Lon * Radian;
        const double phi = std::clamp(Lat, -WetchLatitudeLimit, WetchLatitudeLimit) * Radian;
        return TModelPoint{checked::Finite(x + OffsetX), std::clamp(R * std::tan(phi) + OffsetY, lower, upper)};
    };
}

void TWetchCylinderProjection::Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    // MapEachPoint, because the map already adds the offsets.
    MapEachPoint(Count, Src, Dst, PointMap());
}

// Returned without OffsetMap, since the offsets are already inside the map.
TPointMap TWetchCylinderProjection::PointForward() const { return PointMap(); }

TBrownCylinderProjection::TBrownCylinderProjection() { IsSphere = true; }

TProjectionInfo TBrownCylinderProjection::GetInfo() const
{
    return {"Брауна", "Перспективно-цилиндрическая проекция Брауна.", ArbitraryImageIndex};
}

auto TBrownCylinderProjection::PointMap() const
{
    ValidateSphere();
    const double R = static_cast<double>(SphereRadius);
    return [=](double Lon, double Lat) -> TModelPoint {
        // y = 2 R tan(phi / 2): the poles land at ±2 R, and 45° at about 0.828 R.
        return {R * Lon * Radian, 2 * R * std::tan(Lat * Radian / 2)};
    };
}

void TBrownCylinderProjection::Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    ForEachPoint(Count, Src, Dst, PointMap());
}

TPointMap TBrownCylinderProjection::PointForward() const { return OffsetMap(PointMap()); }

void TBrownCylinderProjection::Inverse(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    const double R = static_cast<double>(SphereRadius);
    // 2 atan(y / 2R) undoes y for any value, so the flag is always true.
    InverseByEstimate(Count, Src, Dst, [&](const TModelPoint& T) {
        return TInverseEstimate{{(T.X - OffsetX) / (R * Radian), 2 * std::atan((T.Y - OffsetY) / (2 * R)) / Radian},
                                true};
    });
}

THollCylinderProjection::THollCylinderProjection()
{
    IsSphere = true;
    UsesStandardParallel = true;
}

TProjectionInfo THollCylinderProjection::GetInfo() const
{
    return {"Голла",
            "Перспективно-цилиндрическая проекция Голла. При значении стандартной параллели 30° применялась в "
            "Большом Советском атласе Мира (БСАМ).",
            ArbitraryImageIndex};
}

auto THollCylinderProjection::PointMap() const
{
    ValidateSphere();
    const double R = static_cast<double>(SphereRadius);
    const double c0 = std::cos(StandardParallel * Radian);
    // x = R cos phi0 lambda and y = R (1 + cos phi0) tan(phi / 2). With phi0 = 0 this is the Brown
    // map; with phi0 = 30°, cos phi0 ≈ 0.866 and the poles land at ±1.866 R.
    return [=](double Lon, double Lat) -> TModelPoint {
        return {R * c0 * Lon * Radian, R * (1 + c0) * std::tan(Lat * Radian / 2)};
    };
}

void THollCylinderProjection::Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    ForEachPoint(Count, Src, Dst, PointMap());
}

TPointMap THollCylinderProjection::PointForward() const { return OffsetMap(PointMap()); }

void THollCylinderProjection::Inverse(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    const double R = static_cast<double>(SphereRadius);
    const double c0 = std::cos(StandardParallel * Radian);
    // c0 is recomputed from StandardParallel, so the inverse divides out the same R cos phi0 and R
    // (1 + cos phi0) that the forward map used.
    InverseByEstimate(Count, Src, Dst, [&](const TModelPoint& T) {
        return TInverseEstimate{
            {(T.X - OffsetX) / (R * c0 * Radian), 2 * std::atan((T.Y - OffsetY) / (R * (1 + c0))) / Radian}, true};
    });
}

// --- Combined perspective ----------------------------------------------------------------------

TComboPerspectiveCylinderProjection::TComboPerspectiveCylinderProjection()
    : PerspectiveK1(ParameterDefault(piK1)),
      PerspectiveK2(ParameterDefault(piK2)),
      FrontPoint(ParameterDefault(piFrontPoint)),
      BackPoint(ParameterDefault(piBackPoint))
{
    IsSphere = true;
    UsesStandardParallel = true;
}

TProjectionInfo TComboPerspectiveCylinderProjection::GetInfo() const
{
    return {"Комбинированная",
            "Комбинированная перспективно-цилиндрическая проекция с негативным и позитивным изображениями.",
            AuthalicImageIndex};
}

auto TComboPerspectiveCylinderProjection::PointMap() const
{
    ValidateSphere();
    // k = R cos phi0 serves both as the x scale and as the radius inside both perspectives.
    const double k = static_cast<double>(SphereRadius) * std::cos(StandardParallel * Radian);
    const double F = FrontPoint;
    const double B = BackPoint;
    // F and B are copied when PointMap runs, while PerspectiveK1 and PerspectiveK2 are read
    // through this on each call.
    return [=, this](double Lon, double Lat) -> TModelPoint {
        const double phi = Lat * Radian;
        const double ks = k * std::sin(phi);
        const double kc = k * std::cos(phi);
        // Two perspective values of y, one with k added to BackPoint and one with k subtracted,
        // are blended with the weights K1 and K2. At phi = 0, ks is 0, so both vanish and the
        // equator lies on y = 0.
        const double positive = checked::Divide(ks * (B + k), kc + F);
        const double negative = checked::Divide(ks * (B - k), F - kc);
        // Nothing here catches a Divide fault: kc + F or F - kc equal to 0, or K1 + K2 equal to 0,
        // raises out of the map.
        return {k * Lon * Radian,
                checked::Divide(PerspectiveK1 * positive + PerspectiveK2 * negative, PerspectiveK1 + PerspectiveK2)};
    };
}

void TComboPerspectiveCylinderProjection::Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    ForEachPoint(Count, Src, Dst, PointMap());
}

TPointMap TComboPerspectiveCylinderProjection::PointForward() const { return OffsetMap(PointMap()); }

void TComboPerspectiveCylinderProjection::FillParameters(TPropertyList& List) const
{
    TWorldProjection::FillParameters(List);
    // Appends six items after the base class's: a header and the two projection points, then a
    // header and the two coefficients. Each id given is the one ApplyParameter matches, so an item
    // and its case must keep the same id.
    const int first = List.Count();
    List.SetCount(first + 6);
    List.Items(first).InitHeader("Точки проецирования");
    List.Items(first + 1).InitFloatRange(ParameterCaption(piFrontPoint), piFrontPoint, FrontPoint, UnboundedMaxFloat, 0);
    List.Items(first + 2).InitFloatRange(ParameterCaption(piBackPoint), piBackPoint, BackPoint, UnboundedMaxFloat, 0);
    List.Items(first + 3).InitHeader("Управляющие коэффициенты");
    List.Items(first + 4).InitFloatRange(ParameterCaption(piK1), piK1, PerspectiveK1, UnboundedMaxFloat, 0);
    List.Items(first + 5).InitFloatRange(ParameterCaption(piK2), piK2, PerspectiveK2, UnboundedMaxFloat, 0);
}

void TComboPerspectiveCylinderProjection::ApplyParameter(const TProperty& Prop)
{
    // Sets the field whose id matches, then passes every property, this class's included, on to
    // the base class.
    switch (Prop.Id) {
    case piK1: PerspectiveK1 = Prop.GetFloat(); break;
    case piK2: PerspectiveK2 = Prop.GetFloat(); break;
    case piFrontPoint: FrontPoint = Prop.GetFloat(); break;
    case piBackPoint: BackPoint = Prop.GetFloat(); break;
    default: break;
    }
    TWorldProjection::ApplyParameter(Prop);
}

void TComboPerspectiveCylinderProjection::SaveToStream(TStream& Stream) const
{
    // Writes the version, then the base class's data, then the four doubles in the order K1, K2,
    // FrontPoint, BackPoint. LoadFromStream reads them back in exactly this order, so the two must
    // change together.
    StreamWriteVersion(Stream, ComboStreamVersion);
    TWorldProjection::SaveToStream(Stream);
    for (double v : {PerspectiveK1, PerspectiveK2, FrontPoint, BackPoint})
        StreamWriteDouble(Stream, v);
}

void TComboPerspectiveCylinderProjection::LoadFromStream(TStream& Stream)
{
    int32_t version = 0;
    // Mirrors SaveToStream: version, base class, then the four fields in the same order; the text
    // names the class in what StreamReadVersion reports.
    StreamReadVersion(Stream, version, ComboStreamVersion, "проекция TComboPerspectiveCylinderProjection");
    TWorldProjection::LoadFromStream(Stream);
    for (double* field : {&PerspectiveK1, &PerspectiveK2, &FrontPoint, &BackPoint})
        *field = StreamReadDouble(Stream);
}
