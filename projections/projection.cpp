#include "projections/projection.h"

#include "foundation/polylines.h"
#include "foundation/rect_operations.h"
#include "foundation/stream_values.h"
#include "projections/parameter_defaults.h"
#include "projections/property_list.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int32_t BaseStreamVersion = 1;

// Points per side of a sampled outline.
constexpr int OutlineSteps = 64;

void Shift(int Count, const TModelPoint* Src, TModelPoint* Dst, double DX, double DY)
{
    if (Count <= 0)
        return;
    if (DX == 0 && DY == 0) {
        if (Src != Dst)
            std::copy(Src, Src + Count, Dst);
        return;
    }
    for (int i = 0; i < Count; ++i)
        Dst[i] = {Src[i].X + DX, Src[i].Y + DY};
}

} // namespace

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
    Shift(Count, Src, Dst, -OffsetX, -OffsetY);
}

TModelRect TProjection::TransformRect(const TModelRect& Src) const
{
    if (IsEmptyModelRect(Src))
        return EmptyModelRect;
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

std::string TProjection::GetGroupName() const { return {}; }

std::string TProjection::GetKindName() const { return {}; }

std::string TProjection::GetCharacterName() const { return {}; }

bool TProjection::IsGeographic() const { return false; }

uint8_t TProjection::GetTypeCode(uint8_t Default) const { return Default; }

void TProjection::FillParameters(TPropertyList& List) const
{
    List.SetCount(3);
    List.Items(0).InitHeader("Начало координат");
    List.Items(1).InitFloat(ParameterCaption(piOffsetX), piOffsetX, OffsetX);
    List.Items(2).InitFloat(ParameterCaption(piOffsetY), piOffsetY, OffsetY);
}

void TProjection::ApplyParameter(const TProperty&) {}

void TProjection::SaveToStream(TStream& Stream) const { StreamWriteVersion(Stream, BaseStreamVersion); }

void TProjection::LoadFromStream(TStream& Stream)
{
    int32_t version = 0;
    StreamReadVersion(Stream, version, BaseStreamVersion, "проекция");
}

TModelPoint ForwardPoint(const TProjection* Projection, const TModelPoint& Src)
{
    if (!Projection)
        return Src;
    TModelPoint dst = Src;
    Projection->Forward(1, &Src, &dst);
    return dst;
}

TModelRect TransformRectByOutline(const TProjection* Projection, const TModelRect& Src)
{
    if (IsEmptyModelRect(Src))
        return EmptyModelRect;
    if (!Projection)
        return Src;
    // Around the outline from each corner to the next: every corner and
    // OutlineSteps - 1 points between neighbouring corners.
    const TModelPoint corners[5] = {{Src.Left, Src.Bottom}, {Src.Left, Src.Top}, {Src.Right, Src.Top},
                                    {Src.Right, Src.Bottom}, {Src.Left, Src.Bottom}};
    std::vector<TModelPoint> points;
    points.reserve(4 * OutlineSteps);
    for (int side = 0; side < 4; ++side) {
        const TModelPoint& from = corners[side];
        const TModelPoint& to = corners[side + 1];
        for (int i = 0; i < OutlineSteps; ++i) {
            const double t = static_cast<double>(i) / OutlineSteps;
            points.push_back({from.X + (to.X - from.X) * t, from.Y + (to.Y - from.Y) * t});
        }
    }
    const int count = static_cast<int>(points.size());
    Projection->Forward(count, points.data(), points.data());
    return FlatPointsBounds(points.data(), count);
}
