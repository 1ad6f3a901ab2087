// The automation objects of shape figures, driven through their interfaces
// as a client drives them.

#include <gtest/gtest.h>

#include "foundation/automation/geometry_conversions.h"
#include "graphics/automation/shape_objects.h"
#include "graphics/shapes.h"
#include "platform/com/dispatch_client.h"
#include "platform/com/error_info.h"
#include "platform/com/ole_errors.h"
#include "platform/com/safe_array.h"
#include "platform/com/com_server.h"
#include "platform/text/wide_string.h"
#include "typelib/geometry_interfaces.h"
#include "error_info_text.h"

namespace {

// Gets the automation object of a shape and asks it for interface I, marking the test failed when
// the object does not answer.
template <class I>
ComPtr<I> ObjectFor(TShapeFigure& Shape)
{
    ComPtr<I> object = GetShapeFigureInterface(&Shape).As<I>();
    EXPECT_TRUE(object);
    return object;
}

// Converts the point object's coordinates into a plain point through the shared conversion.
TModelPoint PointOf(IModelPoint* Point)
{
    TModelPoint p;
    IModelPointToModelPoint(Point, p);
    return p;
}

// A client's own implementation of IShapeFigure, reporting the Handle of
// one of the program's shapes.
class TForeignShape final : public TAutoObject<IShapeFigure> {
public:
    // Claimed is the Handle this object reports. Every other member answers E_NOTIMPL, so the
    // handle is all it offers the program's objects.
    explicit TForeignShape(OLE_HANDLE Claimed) : FClaimed(Claimed) {}

    HRESULT Get_Handle(OLE_HANDLE* Value) override
    {
        *Value = FClaimed;
        return S_OK;
    }
    HRESULT Get_Selected(WordBool*) override { return E_NOTIMPL; }
    HRESULT Set_Selected(WordBool) override { return E_NOTIMPL; }
    HRESULT Get_ShapeType(int32_t*) override { return E_NOTIMPL; }
    HRESULT Set_ShapeType(int32_t) override { return E_NOTIMPL; }
    HRESULT Get_Data(int32_t*) override { return E_NOTIMPL; }
    HRESULT Set_Data(int32_t) override { return E_NOTIMPL; }
    HRESULT Get_Center(IModelPoint**) override { return E_NOTIMPL; }
    HRESULT Get_CenterPoint(IModelPoint**) override { return E_NOTIMPL; }
    HRESULT Get_Extent(IModelRect**) override { return E_NOTIMPL; }
    HRESULT Get_HasZ(WordBool*) override { return E_NOTIMPL; }
    HRESULT Get_HasM(WordBool*) override { return E_NOTIMPL; }
    HRESULT DistanceTo(double, double, double*) override { return E_NOTIMPL; }
    HRESULT Clone(IShapeFigure**) override { return E_NOTIMPL; }
    HRESULT IsInside(IShapeFigure*, double, WordBool*) override { return E_NOTIMPL; }
    HRESULT Intersects(IShapeFigure*, double, WordBool*) override { return E_NOTIMPL; }
    HRESULT DistanceToShape(IShapeFigure*, double*) override { return E_NOTIMPL; }

private:
    // The handle of a real shape, reported as if it were this object's.
    OLE_HANDLE FClaimed;
};

TEST(ShapeObjects, EachClassAnswersItsInterfaces)
{
    // Each case names a shape type, the interfaces its object must answer besides the common four,
    // and some it must refuse.
    struct Case {
        TShapeType Type;
        std::vector<IID> Answered;
        std::vector<IID> Refused;
    };
    // Every figure object answers these four, whatever its type.
    const IID common[] = {IUnknown::Iid, IDispatch::Iid, ISupportErrorInfo::Iid, IShapeFigure::Iid};
    const Case cases[] = {
        {stPointM, {IShapePoint::Iid}, {IShapeMultipoint::Iid, IShapeMultipart::Iid}},
        // A multipoint's class derives from the point's but refuses its interface.
        {stMultiPointZ, {IShapeMultipoint::Iid}, {IShapePoint::Iid, IShapeMultipart::Iid}},
        {stPolyLineM, {IShapeMultipart::Iid, IShapePolyline::Iid}, {IShapePolygon::Iid, IShapePoint::Iid}},
        {stPolygonZ, {IShapeMultipart::Iid, IShapePolygon::Iid}, {IShapePolyline::Iid, IShapeMultipoint::Iid}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.Type));
        const auto shape = CreateShapeFigure(c.Type);
        const ComPtr<IShapeFigure> object = GetShapeFigureInterface(shape.get());
        std::vector<IID> answered(std::begin(common), std::end(common));
        answered.insert(answered.end(), c.Answered.begin(), c.Answered.end());
        // Each granted interface is released at once, to balance the reference the successful
        // query added.
        for (const IID& iid : answered) {
            void* p = nullptr;
            EXPECT_EQ(object->QueryInterface(iid, &p), S_OK);
            if (p)
                static_cast<IUnknown*>(p)->Release();
        }
        for (const IID& iid : c.Refused) {
            // The out pointer starts non-null so the test proves that a refusal clears it.
            void* p = reinterpret_cast<void*>(1);
            EXPECT_EQ(object->QueryInterface(iid, &p), E_NOINTERFACE);
            EXPECT_EQ(p, nullptr);
        }
    }
    // No shape gives no object.
    EXPECT_FALSE(GetShapeFigureInterface(nullptr));
}

TEST(ShapeObjects, TheClassFollowsTheBaseTypeAndTheTypeIsReportedInFull)
{
    // Each Z and M type pairs with the interface of its base type.
    const std::pair<TShapeType, IID> cases[] = {
        {stPointZ, IShapePoint::Iid},        {stPolyLineZ, IShapePolyline::Iid},
        {stPolygonZ, IShapePolygon::Iid},    {stMultiPointZ, IShapeMultipoint::Iid},
        {stPointM, IShapePoint::Iid},        {stPolyLineM, IShapePolyline::Iid},
        {stPolygonM, IShapePolygon::Iid},    {stMultiPointM, IShapeMultipoint::Iid},
    };
    // The object count is taken before any object is made, to compare after each one.
    const int before = ComServer().ObjectCount();
    for (const auto& [type, iid] : cases) {
        SCOPED_TRACE(int(type));
        const auto shape = CreateShapeFigure(type);
        const ComPtr<IShapeFigure> object = GetShapeFigureInterface(shape.get());
        void* p = nullptr;
        ASSERT_EQ(object->QueryInterface(iid, &p), S_OK);
        static_cast<IUnknown*>(p)->Release();
        int32_t reported = 0;
        // The reported type is the full one, Z or M included, not the base type.
        EXPECT_EQ(object->Get_ShapeType(&reported), S_OK);
        EXPECT_EQ(reported, type);
        WordBool hasZ;
        object->Get_HasZ(&hasZ);
        // Get_HasZ follows the full type as well.
        EXPECT_EQ(bool(hasZ), ShapeTypeHasZ(type));
        // The objects do not keep the program running.
        EXPECT_EQ(ComServer().ObjectCount(), before);
    }
}

TEST(ShapeObjects, TheObjectEditsItsOwnCopy)
{
    // A polygon of two triangles, built open.
    auto source = TShapeMultipart::CreateFromParts<TShapePolygon>({{{0, 0}, {0, 4}, {4, 4}}, {{9, 9}, {9, 10}, {10, 9}}});
    // The object works on a copy of the shape it was given.
    const auto polygon = ObjectFor<IShapePolygon>(*source);
    ComPtr<IModelPoint> point;
    // The arguments are the part, then the point within that part.
    ASSERT_EQ(polygon->Get_Point(1, 0, point.ReleaseAndGetAddressOf()), S_OK);
    // The point object writes X back to the first point of the second part.
    EXPECT_EQ(point->Set_X(20), S_OK);
    ComPtr<IModelPoint> again;
    polygon->Get_Point(1, 0, again.ReleaseAndGetAddressOf());
    EXPECT_EQ(PointOf(again.Get()).X, 20);
    EXPECT_EQ(PointOf(again.Get()).Y, 9);
    EXPECT_EQ(source->GetPoint(1, 0).X, 9);  // the shape handed in is untouched

    int32_t count = 0;
    // A part count of 0 is raised to one part, and the call still succeeds.
    EXPECT_EQ(polygon->Set_PartCount(0), S_OK);
    polygon->Get_PartCount(&count);
    EXPECT_EQ(count, 1);
    // A negative point count is taken as zero for that part. The source keeps both parts, as the
    // edits reach only the object's copy.
    EXPECT_EQ(polygon->Set_PartPointCount(0, -5), S_OK);
    polygon->Get_PointCount(&count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(source->GetPartCount(), 2);

    // The vector is a temporary but lives until the end of the statement, so its data is still
    // there while the shape is built; the shape gets two points.
    auto multipoint = TShapeMultipoint::CreateFromPoints(std::vector<TModelPoint>{{1, 1}, {2, 2}}.data(), 1);
    const auto many = ObjectFor<IShapeMultipoint>(*multipoint);
    // Counts of zero or below leave one point in the object's copy and still succeed, while the
    // source keeps two.
    for (int32_t value : {0, -7}) {
        EXPECT_EQ(many->Set_PointCount(value), S_OK);
        many->Get_PointCount(&count);
        EXPECT_EQ(count, 1);
    }
    EXPECT_EQ(multipoint->GetPointCount(), 2);
}

TEST(ShapeObjects, PointCountsOfAllPartsFromASafeArray)
{
    // Two rings of four points each.
    auto source = TShapeMultipart::CreateFromParts<TShapePolygon>({{{0, 0}, {0, 4}, {4, 4}, {4, 0}}, {{9, 9}, {9, 10}, {10, 9}, {10, 10}}});
    const auto polygon = ObjectFor<IShapePolygon>(*source);
    // Reads both parts' counts, starting at -1 so that a failed call shows.
    const auto counts = [&] {
        int32_t a = -1, b = -1;
        polygon->Get_PartPointCount(0, &a);
        polygon->Get_PartPointCount(1, &b);
        return std::pair(a, b);
    };
    // A polygon's parts keep at least 3 points.
    OleVariant ones = VarArrayOf({OleVariant(int32_t(1)), OleVariant(int32_t(1))});
    // Elements map to parts by position, and each count below 3 is raised to 3.
    EXPECT_EQ(polygon->Set_PartPointCounts(ones.Array()), S_OK);
    EXPECT_EQ(counts(), std::pair(3, 3));
    // A text element is skipped, and the call crosses IDispatch too.
    DispatchPut(polygon.Get(), "PartPointCounts", VarArrayOf({OleVariant(u"7"), OleVariant(int16_t(5))}));
    // The text "7" left part 0 at 3 while the 16-bit 5 set part 1, so a skipped element still
    // takes up its position.
    EXPECT_EQ(counts(), std::pair(3, 5));
    // A two-dimensional array and no array are ignored.
    OleVariant square = VarArrayCreate({{0, 1}, {0, 1}}, VT_I4);
    // Neither call changes anything, and both report success.
    EXPECT_EQ(polygon->Set_PartPointCounts(square.Array()), S_OK);
    EXPECT_EQ(polygon->Set_PartPointCounts(nullptr), S_OK);
    EXPECT_EQ(counts(), std::pair(3, 5));
    // An element beyond the parts fails after the parts before it changed.
    OleVariant three = VarArrayCreate({{1, 3}}, VT_I4);
    for (int32_t i = 1; i <= 3; ++i)
        three.Array()->PutElement({&i, 1}, OleVariant(int32_t(4)));
    // The third element has no part to go to. Parts 0 and 1 already hold 4 points when the call
    // fails, and they are not rolled back.
    EXPECT_NE(polygon->Set_PartPointCounts(three.Array()), S_OK);
    // The failure also sets the error description that the client reads.
    EXPECT_EQ(LastErrorDescription(), "Недопустимый номер контура");
    EXPECT_EQ(counts(), std::pair(4, 4));
}

TEST(ShapeObjects, MeasuresCentresAndRelations)
{
    // The hypotenuse of a 3-4-5 right triangle, so its length in the plane is 5.
    const TModelPoint ends[2] = {{0, 0}, {3, 4}};
    const double m[2] = {1, 2};
    // Built with M values but no Z.
    auto line = TShapeMultipartM::CreateFromPoints<TShapePolylineM>(ends, 1, m, 1);
    const auto polyline = ObjectFor<IShapePolyline>(*line);
    double length = 0, length3D = 0;
    EXPECT_EQ(polyline->Get_Length(&length), S_OK);
    EXPECT_EQ(polyline->Get_Length3D(&length3D), S_OK);
    EXPECT_EQ(length, 5);
    // With no Z, the three-dimensional length equals the planar one.
    EXPECT_EQ(length3D, 5);

    ComPtr<IModelPoint> center, centerPoint;
    polyline->Get_Center(center.ReleaseAndGetAddressOf());
    polyline->Get_CenterPoint(centerPoint.ReleaseAndGetAddressOf());
    // Only X of Center is checked, at 1.5. CenterPoint is the segment's midpoint, (1.5, 2).
    EXPECT_EQ(PointOf(center.Get()).X, 1.5);
    EXPECT_EQ(PointOf(centerPoint.Get()).X, 1.5);
    EXPECT_EQ(PointOf(centerPoint.Get()).Y, 2);

    WordBool inside = true;
    // A null other shape is answered with success and false, not with an error.
    EXPECT_EQ(polyline->IsInside(nullptr, 1, &inside), S_OK);
    EXPECT_FALSE(bool(inside));
    double distance = 0;
    EXPECT_EQ(polyline->DistanceToShape(nullptr, &distance), S_OK);
    // A null shape's distance likewise comes back as UndefinedValue.
    EXPECT_EQ(distance, UndefinedValue);

    // An 11 by 11 square that holds the whole line.
    auto square = TShapeMultipart::CreateFromParts<TShapePolygon>({{{-1, -1}, {-1, 10}, {10, 10}, {10, -1}}});
    const auto area = ObjectFor<IShapePolygon>(*square);
    EXPECT_EQ(polyline->IsInside(area.Get(), 0, &inside), S_OK);
    EXPECT_TRUE(bool(inside));
    double squareArea = 0;
    EXPECT_EQ(area->Get_Area(&squareArea), S_OK);
    // 11 × 11 = 121.
    EXPECT_EQ(squareArea, 121);
    EXPECT_EQ(area->DistanceTo(20, 5, &distance), S_OK);
    // The distance from (20, 5) to the side at x = 10 is 10.
    EXPECT_EQ(distance, 10);

    // A client's own object is refused, whatever Handle it reports.
    OLE_HANDLE handle = 0;
    // A real shape's handle, which is nonzero.
    EXPECT_EQ(area->Get_Handle(&handle), S_OK);
    EXPECT_NE(handle, 0);
    const ComPtr<IShapeFigure> foreign = MakeComObject<TForeignShape>(handle);
    // The handle belongs to a program shape, but the foreign object is not one of the program's
    // own objects. It is rejected with E_INVALIDARG and an error description.
    EXPECT_EQ(polyline->IsInside(foreign.Get(), 0, &inside), E_INVALIDARG);
    EXPECT_FALSE(LastErrorDescription().empty());
    EXPECT_EQ(polyline->DistanceToShape(foreign.Get(), &distance), E_INVALIDARG);
}

TEST(ShapeObjects, TypeChanges)
{
    // A plain point at (3, 4).
    TShapePoint point({3, 4});
    const auto object = ObjectFor<IShapePoint>(point);
    EXPECT_EQ(object->Set_ShapeType(0x100 | stPolyLineZ), S_OK);  // only the low byte counts
    int32_t type = 0;
    object->Get_ShapeType(&type);
    EXPECT_EQ(type, stPolyLineZ);
    // The object keeps its class, but its point members do not take a line
    // for a point.
    double x = 0;
    // The object stays a point object, but reading X now fails with E_FAIL and a message naming
    // the new type.
    EXPECT_EQ(object->Get_X(&x), E_FAIL);
    EXPECT_EQ(LastErrorDescription(), "Операция неприменима к фигуре типа \"Полилиния трёхмерная\"");
    // 31 is no supported type, so the call gives E_UNEXPECTED with a message of its own.
    EXPECT_EQ(object->Set_ShapeType(31), E_UNEXPECTED);
    EXPECT_EQ(LastErrorDescription(), "Фигура имеет неподдерживаемый формат");
    // Going back to a point type makes the point members work again.
    EXPECT_EQ(object->Set_ShapeType(stPointM), S_OK);
    EXPECT_EQ(object->Get_X(&x), S_OK);
    EXPECT_EQ(x, 3);  // the centre of the two points of the line
    // The source point keeps its type; only the object's copy changed.
    EXPECT_EQ(point.GetShapeType(), stPoint);
}

TEST(ShapeObjects, PointsAndTheirWriteBack)
{
    // The Z of 6 read below shows that the constructor takes M before Z.
    TShapePointZ point({3, 4}, 5, 6);
    ComPtr<IModelPoint> handedOut;
    {
        const auto object = ObjectFor<IShapePoint>(point);
        double z = 0;
        object->Get_Z(&z);
        EXPECT_EQ(z, 6);
        EXPECT_EQ(object->Set_M(8), S_OK);
        // The handed-out point is held past the end of this block, when the shape object's last
        // client reference goes.
        ASSERT_EQ(object->Get_Point(handedOut.ReleaseAndGetAddressOf()), S_OK);
        // A null point is refused with E_UNEXPECTED and a message about an empty object.
        EXPECT_EQ(object->Set_Point(nullptr), E_UNEXPECTED);
        EXPECT_EQ(LastErrorDescription(), "COM object is empty");
    }
    // The point outlives the client's last reference to the shape object:
    // its write-back still reaches a live object.
    EXPECT_EQ(handedOut->Set_Y(40), S_OK);

    // Two points with M values 7 and 9. The temporary vectors live until the statement ends.
    auto multipoint = TShapeMultipointM::CreateFromPoints(std::vector<TModelPoint>{{1, 1}, {2, 2}}.data(), 1,
                                                          std::vector<double>{7, 9}.data(), 1);
    const auto many = ObjectFor<IShapeMultipoint>(*multipoint);
    ComPtr<IModelPoint> second;
    // Indexes start at 0, so index 2 of two points is out of range, and the message carries the
    // index.
    EXPECT_EQ(many->Get_Point(2, second.ReleaseAndGetAddressOf()), E_UNEXPECTED);
    EXPECT_EQ(LastErrorDescription(), "Индекс списка слишком велик (2)");
    ASSERT_EQ(many->Get_Point(1, second.ReleaseAndGetAddressOf()), S_OK);
    // Cutting to one point leaves the held point object on index 1.
    many->Set_PointCount(1);
    // The point object refers to its index rather than holding its own copy, so writing back now
    // fails with the same range message.
    EXPECT_EQ(second->Set_X(5), E_UNEXPECTED);
    EXPECT_EQ(LastErrorDescription(), "Индекс списка слишком велик (1)");
    double value = 0;
    many->Get_M(0, &value);
    EXPECT_EQ(value, 7);
    many->Get_Z(0, &value);  // no Z: 0
    EXPECT_EQ(value, 0);
}

}  // namespace
