/*
 * The base projection shifts points by the offsets, which start from the remembered defaults, and
 * answers every other query with a neutral value. TransformRect and TransformRectByOutline map a
 * rectangle by converting a polygon along its outline through a convertor that calls ForwardPoint,
 * so a subclass's Forward override drives the result. The parameter list has a header row and the
 * two offset rows, and the stream record holds only the version.
 */
#include "projections/projection.h"

#include "foundation/geometry/rect_operations.h"
#include "foundation/streams/stream_values.h"
#include "graphics/shape_factories.h"
#include "platform/com/com_ptr.h"
#include "projections/parameter_defaults.h"
#include "projections/projection_convertor.h"
#include "projections/property_list.h"

#include <algorithm>

namespace {

// The version of the base record, written first by SaveToStream and passed to StreamReadVersion on
// load.
constexpr int32_t BaseStreamVersion = 1;

// Each side of an outline is cut into this many pieces plus one.
constexpr int OutlineDivisions = 64;

// Adds (DX, DY) to each point; for example (10, 20) shifted by (5, -3) becomes (15, 17).
void Shift(int Count, const TModelPoint* Src, TModelPoint* Dst, double DX, double DY)
{
    if (Count <= 0)
        return;
    // With zero offsets the points are copied unchanged, and nothing is done at all when both
    // arrays are the same.
    if (DX == 0 && DY == 0) {
        if (Src != Dst)
            std::copy(Src, Src + Count, Dst);
        return;
    }
    // Each Dst[i] is built only from Src[i], so the shift also works in place when Dst is Src.
    for (int i = 0; i < Count; ++i)
        Dst[i] = {Src[i].X + DX, Src[i].Y + DY};
}

} // namespace

// The offsets start from ParameterDefault, so a new projection takes the values last remembered
// for piOffsetX and piOffsetY.
TProjection::TProjection()
    : OffsetX(ParameterDefault(piOffsetX)), OffsetY(ParameterDefault(piOffsetY))
{
}

void TProjection::Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    Shift(Count, Src, Dst, OffsetX, OffsetY);
}

void TProjection::Inverse(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    // Subtracts the same offsets, so Inverse after Forward gives back the original point, up to
    // rounding.
    Shift(Count, Src, Dst, -OffsetX, -OffsetY);
}

TModelRect TProjection::TransformRect(const TModelRect& Src) const
{
    if (IsEmptyModelRect(Src))
        return EmptyModelRect;
    // This goes through the virtual Forward, so any subclass override decides the image.
    return TransformRectByOutline(this, Src);
}

int TProjection::GetCategory() const { return 1; }

TModelRect TProjection::GetDomain() const { return EmptyModelRect; }

double TProjection::GetScale() const { return 1; }

double TProjection::GetPointAngle(const TModelPoint&) const { return 0; }

double TProjection::GetPointScaleX(const TModelPoint&) const { return 1; }

double TProjection::GetPointScaleY(const TModelPoint&) const { return 1; }

TProjectionInfo TProjection::GetInfo() const { return {"Неизвестно", "", -1}; }

bool TProjection::CanDrawPreview() const { return false; }

void TProjection::DrawPreview(TCanvas&, const TRect&) const {}

std::string TProjection::GetGroupName() const { return {}; }

std::string TProjection::GetKindName() const { return {}; }

std::string TProjection::GetCharacterName() const { return {}; }

bool TProjection::IsGeographic() const { return false; }

uint8_t TProjection::GetTypeCode(uint8_t Default) const { return Default; }

// The rows use the ids piOffsetX and piOffsetY, which are the ids ApplyParameter receives back.
void TProjection::FillParameters(TPropertyList& List) const
{
    List.SetCount(3);
    List.Items(0).InitHeader("Начало координат");
    List.Items(1).InitFloat(ParameterCaption(piOffsetX), piOffsetX, OffsetX);
    List.Items(2).InitFloat(ParameterCaption(piOffsetY), piOffsetY, OffsetY);
}

// The base takes no row back.
void TProjection::ApplyParameter(const TProperty&) {}

void TProjection::SaveToStream(TStream& Stream) const { StreamWriteVersion(Stream, BaseStreamVersion); }

// Only the version is read, because the base record has no fields and the offsets are not stored.
void TProjection::LoadFromStream(TStream& Stream)
{
    int32_t version = 0;
    StreamReadVersion(Stream, version, BaseStreamVersion, "проекция");
}

// dst starts as Src, so a Forward that writes nothing still returns the source point.
TModelPoint ForwardPoint(const TProjection* Projection, const TModelPoint& Src)
{
    if (!Projection)
        return Src;
    TModelPoint dst = Src;
    Projection->Forward(1, &Src, &dst);
    return dst;
}

// The empty check comes before the null check, so an empty source gives EmptyModelRect even
// without a projection.
TModelRect TransformRectByOutline(const TProjection* Projection, const TModelRect& Src)
{
    if (IsEmptyModelRect(Src))
        return EmptyModelRect;
    if (!Projection)
        return Src;
    // 64 divisions cut each side into 65 pieces; every vertex is converted on its own, and the
    // result is the extent of the converted polygon.
    const std::unique_ptr<TShapeFigure> outline = CreateRectangleShape(Src, OutlineDivisions, stPolygon);
    const ComPtr<ICoordinateConvertor> convertor(new TCProjectionProjectConvertor(Projection));
    outline->Transform(*convertor);
    return outline->GetExtent();
}
