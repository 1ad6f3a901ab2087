// The polygon operations that rebuild the rings through a geometric net:
// the even-odd area and the simplification of the contours.

#include <memory>

#include "foundation/geometry/polylines.h"
#include "graphics/geometric_net.h"
#include "graphics/shape_multipart.h"

namespace {

constexpr const char* SimplifyCaption = "Упрощение структуры полигона";

}  // namespace

double TShapeMultipart::GetArea()
{
    if (!IsPolygon())
        throw Exception(ShapeOnlyPolygonsText);
    if (!IsCacheValid(ShapeAreaCache)) {
        // The signed areas of even-odd contours add up to the covered area
        // (holes run the other way), which raw rings that overlap or cross
        // themselves would not give; the copy keeps this shape unchanged.
        const std::unique_ptr<TShapeMultipart> copy(static_cast<TShapeMultipart*>(Clone(false)));
        copy->Simplify(true, false);
        FArea = PolygonsArea(copy->FParts, true);
        ValidateCache(ShapeAreaCache);
    }
    return FArea;
}

bool TShapeMultipart::Simplify(bool Force, bool MergeCollinear)
{
    if (!IsPolygon())
        throw Exception(ShapeOnlyPolygonsText);
    CheckNotProtected();
    TGeometricNet net(1);
    net.SetExtent(ModelPointMatrixBounds(FParts));
    net.AddParts(FParts, HasZ() ? &FZ : nullptr, HasM() ? &FM : nullptr, 0, true);
    net.InsertQueued();
    net.BuildAdjacency();
    if (MergeCollinear)
        net.MergeCollinear();
    if (!Force && !net.Changed())
        return false;
    ModifyAll(SimplifyCaption, [&] {
        TModelPointDynMatrix contours;
        TDoubleDynMatrix z, m;
        net.GetContours(contours, HasZ() ? &z : nullptr, HasM() ? &m : nullptr, -1);
        FParts = std::move(contours);
        FZ = std::move(z);
        FM = std::move(m);
        InvalidateCache(ShapePointCountCache);
    });
    return true;
}
