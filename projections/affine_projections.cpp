/*
 * Two affine projections share one 3×3 matrix P whose third column is OffsetX, OffsetY and P33.
 * Inverse maps points through P, while Forward maps them through Q, the inverse that UpdateInverse
 * computes from P, so every change to an entry must be followed by UpdateInverse. Both maps treat
 * the third row as a homogeneous weight and divide by it. TAffineProjection takes its entries from
 * parameters, while TRotateProjection builds them from an angle and stores them back as parameter
 * defaults. Each class writes its own version ahead of its base data, and
 * RegisterAffineProjections makes both known by name.
 */
#include "projections/affine_projections.h"

#include "foundation/geometry/polylines.h"
#include "foundation/geometry/rect_operations.h"
#include "foundation/streams/stream_values.h"
#include "projections/checked_math.h"
#include "projections/parameter_defaults.h"
#include "projections/projection_classes.h"
#include "projections/property_list.h"
#include "projections/world_map.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

// Each class writes and checks its own version ahead of its base's data.
constexpr int32_t AffineStreamVersion = 1;
constexpr int32_t RotateStreamVersion = 1;
// Both classes report this same image index.
constexpr int AffineImageIndex = 1491;
// The square that stands for an empty source rectangle.
constexpr TModelRect DefaultSourceSquare = MakeModelRect(-100, -100, 100, 100);

// (X / W, Y / W) when W is not 0 and the division succeeds, else (X, Y).
TModelPoint Dehomogenize(double X, double Y, double W)
{
    // A zero weight leaves the point undivided, and so does a division that checked::Divide
    // reports as a fault. For example, (4, 6, 2) gives (2, 3) and (4, 6, 0) gives (4, 6).
    if (W == 0)
        return {X, Y};
    try {
        return {checked::Divide(X, W), checked::Divide(Y, W)};
    } catch (const EMathError&) {
        return {X, Y};
    }
}

} // namespace

// --- TCustomAffineProjection ---------------------------------------------------

TCustomAffineProjection::TCustomAffineProjection() = default;

void TCustomAffineProjection::UpdateInverse()
{
    const double P13 = OffsetX;
    const double P23 = OffsetY;
    const std::array<double, 9> p = {P11, P12, P13, P21, P22, P23, P31, P32, P33};
    // This is the adjugate of P in row order: each entry is the cofactor of the transposed
    // position, so dividing it by the determinant gives the inverse of P.
    const std::array<double, 9> cofactors = {
        P22 * P33 - P23 * P32,    -(P12 * P33 - P13 * P32), P12 * P23 - P13 * P22,
        -(P21 * P33 - P23 * P31), P11 * P33 - P13 * P31,    -(P11 * P23 - P13 * P21),
        P21 * P32 - P22 * P31,    -(P11 * P32 - P12 * P31), P11 * P22 - P12 * P21,
    };
    // The determinant is an expansion along the first row, since entries 0, 3 and 6 hold the
    // cofactors of P11, P12 and P13.
    const double d = P11 * cofactors[0] + P12 * cofactors[3] + P13 * cofactors[6];
    std::array<double, 9> q{};
    bool overflow = !std::isfinite(d);
    // A singular matrix leaves Q as it was. For example, the diagonal 2, 2, 1 with no offsets
    // gives d = 4 and Q diagonal 0.5, 0.5, 1.
    if (!overflow && d == 0)
        return;
    for (int i = 0; i < 9; ++i) {
        q[i] = cofactors[i] / d;
        overflow = overflow || !std::isfinite(q[i]) || !std::isfinite(cofactors[i]);
    }
    // With finite entries a result that is not finite can only come from an
    // overflow; a NaN entry is no fault and just spreads.
    const bool finiteEntries = std::all_of(p.begin(), p.end(), [](double v) { return std::isfinite(v); });
    // A zeroed Q makes every numerator and the weight 0, so Forward then sends every point to (0,
    // 0).
    if (overflow && finiteEntries)
        q.fill(0);
    Q11 = q[0], Q12 = q[1], Q13 = q[2];
    Q21 = q[3], Q22 = q[4], Q23 = q[5];
    Q31 = q[6], Q32 = q[7], Q33 = q[8];
}

// Src and Dst may be the same array, as TransformRect passes them, because each point is read into
// x and y before its slot is written.
void TCustomAffineProjection::Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    for (int i = 0; i < Count; ++i) {
        const double x = Src[i].X;
        const double y = Src[i].Y;
        Dst[i] = Dehomogenize(Q11 * x + Q12 * y + Q13, Q21 * x + Q22 * y + Q23, Q31 * x + Q32 * y + Q33);
    }
}

void TCustomAffineProjection::Inverse(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    // The offsets are scaled by P33 here, as this transformation always
    // did; with P33 = 1, the default, Inverse undoes Forward exactly.
    for (int i = 0; i < Count; ++i) {
        const double x = Src[i].X;
        const double y = Src[i].Y;
        Dst[i] = Dehomogenize(P11 * x + P12 * y + OffsetX * P33, P21 * x + P22 * y + OffsetY * P33,
                              P31 * x + P32 * y + P33);
    }
}

TModelRect TCustomAffineProjection::TransformRect(const TModelRect& Src) const
{
    // An empty source is replaced by the square from -100 to 100, so the bounds then come from
    // that square.
    const TModelRect r = IsEmptyModelRect(Src) ? DefaultSourceSquare : Src;
    TModelPoint corners[4] = {{r.Left, r.Top}, {r.Left, r.Bottom}, {r.Right, r.Top}, {r.Right, r.Bottom}};
    Forward(4, corners, corners);
    // Only the four corners are mapped. For example, a rotation by 90° maps the default square
    // onto itself.
    return FlatPointsBounds(corners, 4);
}

double TCustomAffineProjection::GetScale() const
{
    // The square root of the area factor of the linear part: the same as
    // sqrt(P11 P22 / P33) for a diagonal matrix, and right for rotations
    // and mirrors too.
    const double area = std::sqrt(std::fabs(P11 * P22 - P12 * P21));
    // A fault in the division, such as P33 = 0, falls back to the undivided root. A rotation has
    // area 1 and P33 = 1, so its scale is 1, while a uniform scale of 2 gives 2.
    return OrOnFault(area, [&] { return checked::Divide(area, std::fabs(P33)); });
}

double TCustomAffineProjection::GetPointScaleX(const TModelPoint&) const { return GetScale(); }

double TCustomAffineProjection::GetPointScaleY(const TModelPoint&) const { return GetScale(); }

TProjectionInfo TCustomAffineProjection::GetInfo() const
{
    return {"Общее преобразование",
            "Общее афинное преобразование по матрице 3x3. В частных случаях возможны масштабирование, поворот, "
            "наклон, зеркальное отображение.",
            AffineImageIndex};
}

bool TCustomAffineProjection::CanDrawPreview() const { return true; }

void TCustomAffineProjection::DrawPreview(TCanvas& Canvas, const TRect& Rect) const
{
    DrawWorldMap(GetWorldMap(), Canvas, Rect, this);
}

std::string TCustomAffineProjection::GetGroupName() const { return "афинное преобразование"; }

std::string TCustomAffineProjection::GetKindName() const { return "общая"; }

std::string TCustomAffineProjection::GetCharacterName() const { return "произвольная"; }

uint8_t TCustomAffineProjection::GetTypeCode(uint8_t) const { return 0; }

void TCustomAffineProjection::ApplyParameter(const TProperty& Prop)
{
    // The value is remembered as a default before it is applied, whatever its id.
    RememberParameterDefault(Prop);
    double* const fields[] = {&OffsetX, &OffsetY, &P11, &P12, &P21, &P22, &P31, &P32, &P33};
    // The field array follows the ids from piOffsetX to piP33, so those ids must be contiguous in
    // that order; for example, piP12 is three past piOffsetX and lands on P12. Other ids change no
    // field, but Q is rebuilt anyway.
    if (Prop.Id >= piOffsetX && Prop.Id <= piP33)
        *fields[Prop.Id - piOffsetX] = Prop.GetFloat();
    UpdateInverse();
}

void TCustomAffineProjection::SaveToStream(TStream& Stream) const
{
    StreamWriteVersion(Stream, AffineStreamVersion);
    TProjection::SaveToStream(Stream);
    // The seven entries go out in this fixed order without the offsets, and LoadFromStream reads
    // them back in the same order.
    for (double v : {P11, P12, P21, P22, P31, P32, P33})
        StreamWriteDouble(Stream, v);
}

void TCustomAffineProjection::LoadFromStream(TStream& Stream)
{
    int32_t version = 0;
    StreamReadVersion(Stream, version, AffineStreamVersion, "афинное преобразование");
    TProjection::LoadFromStream(Stream);
    // Q is not rebuilt here; the derived loaders call UpdateInverse after this returns.
    for (double* field : {&P11, &P12, &P21, &P22, &P31, &P32, &P33})
        *field = StreamReadDouble(Stream);
}

// --- TAffineProjection -----------------------------------------------------------

TAffineProjection::TAffineProjection()
{
    P11 = ParameterDefault(piP11);
    P12 = ParameterDefault(piP12);
    P21 = ParameterDefault(piP21);
    P22 = ParameterDefault(piP22);
    P31 = ParameterDefault(piP31);
    P32 = ParameterDefault(piP32);
    P33 = ParameterDefault(piP33);
    // The entries come from parameter defaults, and Q has to follow them before the first
    // transform.
    UpdateInverse();
}

void TAffineProjection::FillParameters(TPropertyList& List) const
{
    // The list holds one header row and nine matrix rows.
    List.SetCount(10);
    List.Items(0).InitHeader("Матрица преобразования");
    // The rows follow the matrix row by row, with each offset as the third entry of its row.
    const std::pair<int, double> rows[] = {
        {piP11, P11}, {piP12, P12}, {piOffsetX, OffsetX}, {piP21, P21}, {piP22, P22},
        {piOffsetY, OffsetY}, {piP31, P31}, {piP32, P32}, {piP33, P33},
    };
    for (int i = 0; i < 9; ++i) {
        const auto [id, value] = rows[i];
        // The offsets are the matrix's third column here.
        const std::string caption = id == piOffsetX ? "P[1,3]" : id == piOffsetY ? "P[2,3]" : ParameterCaption(id);
        List.Items(i + 1).InitFloat(caption, id, value);
    }
}

void TAffineProjection::LoadFromStream(TStream& Stream)
{
    TCustomAffineProjection::LoadFromStream(Stream);
    UpdateInverse();
}

// --- TRotateProjection -------------------------------------------------------------

TRotateProjection::TRotateProjection() : Angle(ParameterDefault(piRotationAngle)) { UpdateMatrix(); }

void TRotateProjection::SetAngle(double Value)
{
    // An unchanged angle skips the rebuild, so callers that need Q current call UpdateInverse
    // themselves, as ApplyParameter and LoadFromStream do.
    if (Value != Angle) {
        Angle = Value;
        UpdateMatrix();
    }
}

void TRotateProjection::UpdateMatrix()
{
    // This is a counter-clockwise rotation with no weight terms. For Angle = π/2 it gives P11 = 0,
    // P12 = -1, P21 = 1 and P22 = 0, so Inverse maps (1, 0) to (0, 1) plus the offsets.
    P11 = std::cos(Angle);
    P12 = -std::sin(Angle);
    P21 = std::sin(Angle);
    P22 = std::cos(Angle);
    P31 = 0;
    P32 = 0;
    P33 = 1;
    const std::pair<int, double> defaults[] = {{piP11, P11}, {piP12, P12}, {piP21, P21}, {piP22, P22},
                                               {piP31, P31}, {piP32, P32}, {piP33, P33}};
    // The entries are stored as parameter defaults, so the matrix defaults follow the angle.
    for (const auto& [id, value] : defaults)
        SetParameterDefault(id, value);
    UpdateInverse();
}

TProjectionInfo TRotateProjection::GetInfo() const
{
    return {"Поворот и сдвиг", "Поворот и сдвиг системы координат.", AffineImageIndex};
}

void TRotateProjection::FillParameters(TPropertyList& List) const
{
    TProjection::FillParameters(List);
    List.SetCount(List.Count() + 2);
    // The angle is kept in radians and shown in degrees, so π/2 shows as 90; the row is limited to
    // 360 and -360.
    List.Items(List.Count() - 2).InitHeader("Вращение");
    List.Items(List.Count() - 1)
        .InitFloatRange(ParameterCaption(piRotationAngle), piRotationAngle, Angle * 180 / std::numbers::pi, 360,
                        -360);
}

void TRotateProjection::ApplyParameter(const TProperty& Prop)
{
    if (Prop.Id == piRotationAngle) {
        RememberParameterDefault(Prop);
        // The degrees from the list become radians here. Every other id, including the matrix
        // entries and offsets, takes the general path below.
        SetAngle(Prop.GetFloat() * std::numbers::pi / 180);
        // SetAngle skips an unchanged angle, so Q is rebuilt here either way.
        UpdateInverse();
        return;
    }
    TCustomAffineProjection::ApplyParameter(Prop);
}

void TRotateProjection::SaveToStream(TStream& Stream) const
{
    // The rotation's own version comes first, then the base's version and matrix, then the angle,
    // and LoadFromStream reads them back in that order.
    StreamWriteVersion(Stream, RotateStreamVersion);
    TCustomAffineProjection::SaveToStream(Stream);
    StreamWriteDouble(Stream, Angle);
}

void TRotateProjection::LoadFromStream(TStream& Stream)
{
    int32_t version = 0;
    StreamReadVersion(Stream, version, RotateStreamVersion, "преобразование поворота");
    TCustomAffineProjection::LoadFromStream(Stream);
    // The loaded matrix is rebuilt from the angle only when that angle differs from the one held
    // before loading, and UpdateInverse then follows the entries either way.
    SetAngle(StreamReadDouble(Stream));
    UpdateInverse();
}

void RegisterAffineProjections()
{
    const TProjectionClass classes[] = {
        ProjectionClassOf<TAffineProjection>("TAffineProjection"),
        ProjectionClassOf<TRotateProjection>("TRotateProjection"),
    };
    // Both classes are registered under their class names.
    RegisterProjections(classes);
}
