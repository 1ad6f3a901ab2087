/*
 * Exercises the automation wrappers for points, rectangles and parallelograms. Each conversion
 * function wraps a plain record in a COM object with a tag and an optional owner callback, and
 * each put on that object hands the whole updated record and the tag back to that callback.
 * TRecorder captures those callbacks, CornerOf and ModelCornerOf read a corner back into a record,
 * and SampleParallelogram builds a known figure. The tests cover round trips, errors reported
 * through the thread's error information, integer saturation, the computed fourth corner,
 * write-back from corner objects and server object counting. The fixture registers the factories
 * once per suite and clears error information before each test.
 */
#include "foundation/automation/automation_factories.h"
#include "foundation/automation/geometry_conversions.h"
#include "foundation/automation/parallelogram_objects.h"
#include "foundation/automation/point_objects.h"
#include "foundation/automation/rect_objects.h"
#include "platform/com/com_server.h"
#include "platform/com/error_info.h"
#include "platform/com/ole_errors.h"
#include "platform/text/wide_string.h"
#include "point_matchers.h"
#include "error_info_text.h"
#include "exception_message.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

// The calls an owner's callback received.
template <class TRecord>
struct TRecorder {
    // Every callback invocation in arrival order, each stored as the record passed plus the tag
    // the object was made with.
    std::vector<std::pair<TRecord, int32_t>> Calls;
    TGeometryChangeEvent<TRecord> Callback()
    {
        // The lambda captures this, so the recorder must outlive every object holding the
        // callback. Each test declares the recorder before the object, so the recorder is
        // destroyed after it.
        return [this](const TRecord& rec, int32_t tag) { Calls.emplace_back(rec, tag); };
    }
};

// Reads corner Index of either parallelogram interface into a device point. The EXPECT records a
// failure without stopping, and the -99 sentinel stays when no corner came back, so a comparison
// fails instead of dereferencing null.
template <class I>
TPoint CornerOf(I* parallelogram, int32_t index)
{
    ComPtr<IPoint> corner;
    EXPECT_EQ(parallelogram->Get_Corner(index, corner.ReleaseAndGetAddressOf()), S_OK);
    TPoint p{-99, -99};
    if (corner)
        IPointToPoint(corner.Get(), p);
    return p;
}

// Model-coordinate twin of CornerOf, with the same -99 sentinel for a missing corner.
TModelPoint ModelCornerOf(IModelParallelogram* parallelogram, int32_t index)
{
    ComPtr<IModelPoint> corner;
    EXPECT_EQ(parallelogram->Get_Corner(index, corner.ReleaseAndGetAddressOf()), S_OK);
    TModelPoint p{-99, -99};
    if (corner)
        IModelPointToModelPoint(corner.Get(), p);
    return p;
}

// A parallelogram with P0 (0, 20), P1 (0, 0), P2 (10, 0).
ComPtr<IParallelogram> SampleParallelogram()
{
    // Corners go in through Set_Corner, each from a throwaway point with tag 0 and no owner. P3 is
    // never set because it is derived as P2 - P1 + P0, here (10, 20).
    const ComPtr<IParallelogram> p = MakeComObject<TCParallelogram>();
    const TPoint corners[] = {{0, 20}, {0, 0}, {10, 0}};
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(p->Set_Corner(i, PointToIPoint(corners[i], 0, nullptr).Get()), S_OK);
    return p;
}

class GeometryObjectsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterGeometryFactories(); }
    // Clearing the thread's error information keeps LastErrorDescription from reporting a message
    // left by an earlier test.
    void SetUp() override { SetErrorInfo(0, nullptr); }
};

} // namespace

TEST_F(GeometryObjectsTest, EachChangeOfAPositionCallsTheOwnerWithTheWholePoint)
{
    TRecorder<TModelPoint> owner;
    // Tag 3 must come back unchanged with every callback.
    const ComPtr<IModelPoint> position = ModelPointToIModelPoint({1, 2}, 3, owner.Callback());
    EXPECT_EQ(position->Set_X(5), S_OK);
    EXPECT_EQ(position->Set_Y(6), S_OK);
    // Two puts give two callbacks. The first already carries the new X with the old Y, (5, 2), so
    // each put reports the whole point, not just the changed coordinate.
    ASSERT_EQ(owner.Calls.size(), 2u);
    EXPECT_TRUE(PointNear(owner.Calls[0].first, {5, 2}));
    EXPECT_TRUE(PointNear(owner.Calls[1].first, {5, 6}));
    EXPECT_EQ(owner.Calls[0].second, 3);
    EXPECT_EQ(owner.Calls[1].second, 3);
}

TEST_F(GeometryObjectsTest, RectanglePutsWriteBackTheWholeRectangle)
{
    TRecorder<TRect> device;
    // Fields run Left, Top, Right, Bottom. Ymax on a device rectangle is Top, so setting it to 5
    // turns {0, 0, 10, 20} into {0, 5, 10, 20}.
    const ComPtr<IRect> rect = RectToIRect({0, 0, 10, 20}, 2, device.Callback());
    EXPECT_EQ(rect->Set_Ymax(5), S_OK);
    ASSERT_EQ(device.Calls.size(), 1u);
    EXPECT_EQ(device.Calls[0].first, (TRect{0, 5, 10, 20}));
    EXPECT_EQ(device.Calls[0].second, 2);

    TRecorder<TFlatRect> flat;
    // A flat rectangle keeps its larger Y as Top, so Ymin maps to the fourth field: {0, 20, 10, 0}
    // with Ymin 1 becomes {0, 20, 10, 1}.
    const ComPtr<IFlatRect> flatRect = FlatRectToIFlatRect({0, 20, 10, 0}, 4, flat.Callback());
    EXPECT_EQ(flatRect->Set_Ymin(1), S_OK);
    ASSERT_EQ(flat.Calls.size(), 1u);
    EXPECT_TRUE(RectEqual(flat.Calls[0].first, {0, 20, 10, 1}));
    EXPECT_EQ(flat.Calls[0].second, 4);
}

TEST_F(GeometryObjectsTest, AFailingCallbackFailsThePutAndTheObjectKeepsTheValue)
{
    // The callback throws, so the put must turn the exception into E_UNEXPECTED with the
    // exception's message as the error description.
    const ComPtr<IPoint> point =
        PointToIPoint({1, 2}, 0, [](const TPoint&, int32_t) { throw Exception("Точка не принята"); });
    EXPECT_EQ(point->Set_X(9), E_UNEXPECTED);
    EXPECT_EQ(LastErrorDescription(), "Точка не принята");
    int32_t x = 0;
    // The object still reads 9 afterwards, so a rejected write-back does not roll back the stored
    // coordinate.
    EXPECT_EQ(point->Get_X(&x), S_OK);
    EXPECT_EQ(x, 9);
}

TEST_F(GeometryObjectsTest, RecordsComeBackAsTheyWent)
{
    TPoint point;
    // Each record goes out through its conversion function and back through the matching reader,
    // with tag 0 and no owner.
    IPointToPoint(PointToIPoint({-3, 7}, 0, nullptr).Get(), point);
    EXPECT_EQ(point, (TPoint{-3, 7}));

    TRect rect;
    IRectToRect(RectToIRect({1, 2, 3, 4}, 0, nullptr).Get(), rect);
    EXPECT_EQ(rect, (TRect{1, 2, 3, 4}));

    // Left 1, Top 4, Right 3, Bottom 2: every side distinct, so a side read
    // into the wrong field shows.
    TFlatRect flat;
    IFlatRectToFlatRect(FlatRectToIFlatRect({1, 4, 3, 2}, 0, nullptr).Get(), flat);
    EXPECT_TRUE(RectEqual(flat, {1, 4, 3, 2}));

    TModelRect model;
    IModelRectToModelRect(ModelRectToIModelRect({1, 4, 3, 2}, 0, nullptr).Get(), model);
    EXPECT_TRUE(RectEqual(model, {1, 4, 3, 2}));

    TFlatPoint flatPoint;
    // Halves and quarters are exact in binary, so a zero tolerance is enough.
    IFlatPointToFlatPoint(FlatPointToIFlatPoint({0.5, -0.25}, 0, nullptr).Get(), flatPoint);
    EXPECT_TRUE(PointNear(flatPoint, {0.5, -0.25}, 0));
}

namespace {

// Some other implementation of IModelPoint whose Y cannot be read.
class TBrokenPoint : public TAutoObject<IModelPoint> {
public:
    // X reads fine and only Y fails, so the conversion has already read one coordinate when the
    // failure arrives.
    HRESULT Get_X(double* Value) override { return SafeCall([&] { *Value = 1; }); }
    HRESULT Set_X(double) override { return E_NOTIMPL; }
    // SafeCall turns the thrown Exception into a failing HRESULT with its message as error
    // information, which is the message the conversion then raises.
    HRESULT Get_Y(double*) override { return SafeCall([] { throw Exception("Координата недоступна"); }); }
    HRESULT Set_Y(double) override { return E_NOTIMPL; }
    HRESULT DistanceTo(double, double, double*) override { return E_NOTIMPL; }
};

} // namespace

TEST_F(GeometryObjectsTest, ReadingNilOrAFailingObjectRaisesAndLeavesTheRecord)
{
    TModelPoint point{7, 8};
    // A null interface raises its own message instead of being called through.
    EXPECT_EQ(MessageOf([&] { IModelPointToModelPoint(nullptr, point); }), "COM object is empty");
    EXPECT_EQ(MessageOf([&] { IModelPointToModelPoint(MakeComObject<TBrokenPoint>().Get(), point); }),
              "Координата недоступна");
    // X was readable, yet the record still holds (7, 8), so the reader assigns nothing until both
    // coordinates are read.
    EXPECT_TRUE(PointNear(point, {7, 8}, 0));
    TRect rect{1, 2, 3, 4};
    EXPECT_EQ(MessageOf([&] { IRectToRect(nullptr, rect); }), "COM object is empty");
    EXPECT_EQ(rect, (TRect{1, 2, 3, 4}));
}

TEST_F(GeometryObjectsTest, DeviceRectangleSizesSaturate)
{
    constexpr int32_t lo = std::numeric_limits<int32_t>::min();
    constexpr int32_t hi = std::numeric_limits<int32_t>::max();
    // Left lo, Top hi, Right hi, Bottom lo. Width is Right - Left = hi - lo and Height is Bottom -
    // Top = lo - hi. Both fall outside int32_t, so they clamp to hi and lo.
    const ComPtr<IRect> rect = RectToIRect({lo, hi, hi, lo}, 0, nullptr);
    int32_t width = 0;
    int32_t height = 0;
    EXPECT_EQ(rect->Get_Width(&width), S_OK);
    EXPECT_EQ(rect->Get_Height(&height), S_OK);
    EXPECT_EQ(width, hi);
    EXPECT_EQ(height, lo);
}

TEST_F(GeometryObjectsTest, TheFourthCornerIsComputedAndCannotBeSet)
{
    const ComPtr<IParallelogram> p = SampleParallelogram();
    EXPECT_EQ(CornerOf(p.Get(), 3), (TPoint{10, 20}));
    // Index 3 is derived, so putting it fails with the same out-of-range error as a bad index, and
    // the corner stays (10, 20).
    EXPECT_EQ(p->Set_Corner(3, PointToIPoint({1, 1}, 0, nullptr).Get()), E_UNEXPECTED);
    EXPECT_EQ(LastErrorDescription(), "Point index is out of valid range");
    EXPECT_EQ(CornerOf(p.Get(), 3), (TPoint{10, 20}));
}

TEST_F(GeometryObjectsTest, CornerIndicesOutsideTheRangeFail)
{
    const ComPtr<IParallelogram> p = SampleParallelogram();
    // -1 and 4 sit just outside the valid range 0 to 3.
    for (int32_t index : {-1, 4}) {
        ComPtr<IPoint> corner;
        EXPECT_EQ(p->Get_Corner(index, corner.ReleaseAndGetAddressOf()), E_UNEXPECTED) << index;
        EXPECT_EQ(LastErrorDescription(), "Point index is out of valid range");
        // A failed get leaves the out pointer null.
        EXPECT_EQ(corner, nullptr);
    }
    // A null point with a bad index still fails, while a nil put with a good index succeeds, so
    // the index is checked before the point.
    EXPECT_EQ(p->Set_Corner(-1, nullptr), E_UNEXPECTED);
}

TEST_F(GeometryObjectsTest, ACornerWritesBackWhileTheMainCornerIsACopy)
{
    const ComPtr<IParallelogram> p = SampleParallelogram();
    ComPtr<IPoint> corner0;
    ComPtr<IPoint> main;
    ASSERT_EQ(p->Get_Corner(0, corner0.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_EQ(p->Get_MainCorner(main.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(corner0->Set_X(5), S_OK);
    EXPECT_EQ(main->Set_X(7), S_OK);
    // Corner 0's object writes back, moving P0 to (5, 20). The main-corner object is detached, so
    // X 7 leaves P1 at (0, 0).
    EXPECT_EQ(CornerOf(p.Get(), 0), (TPoint{5, 20}));
    EXPECT_EQ(CornerOf(p.Get(), 1), (TPoint{0, 0}));
}

TEST_F(GeometryObjectsTest, ACornerKeepsItsParallelogramAlive)
{
    ComPtr<IModelPoint> corner;
    {
        const ComPtr<IModelParallelogram> p = MakeComObject<TCModelParallelogram>();
        // Corner 1 is taken while p holds the only client reference, and p is released at the
        // closing brace.
        ASSERT_EQ(p->Get_Corner(1, corner.ReleaseAndGetAddressOf()), S_OK);
    }
    // The client has let go of the parallelogram; the write-back still lands.
    EXPECT_EQ(corner->Set_X(2.5), S_OK);
}

TEST_F(GeometryObjectsTest, ModelCornersWriteBackToo)
{
    const ComPtr<IModelParallelogram> p = MakeComObject<TCModelParallelogram>();
    ComPtr<IModelPoint> corner1;
    ASSERT_EQ(p->Get_Corner(1, corner1.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(corner1->Set_Y(-1.5), S_OK);
    EXPECT_TRUE(PointNear(ModelCornerOf(p.Get(), 1), {0, -1.5}, 0));
    // Corner 3 = P2 - P1 + P0 = (0, 1.5).
    EXPECT_TRUE(PointNear(ModelCornerOf(p.Get(), 3), {0, 1.5}, 0));
}

TEST_F(GeometryObjectsTest, NilCornersChangeNothing)
{
    const ComPtr<IParallelogram> p = SampleParallelogram();
    IPoint* none = nullptr;
    // Each nil put succeeds and keeps all three corners, whether the point is passed by value or
    // through the put-by-reference form.
    EXPECT_EQ(p->Set_MainCorner(nullptr), S_OK);
    EXPECT_EQ(p->_Set_MainCorner(&none), S_OK);
    EXPECT_EQ(p->Set_Corner(0, nullptr), S_OK);
    EXPECT_EQ(p->_Set_Corner(2, &none), S_OK);
    EXPECT_EQ(CornerOf(p.Get(), 0), (TPoint{0, 20}));
    EXPECT_EQ(CornerOf(p.Get(), 1), (TPoint{0, 0}));
    EXPECT_EQ(CornerOf(p.Get(), 2), (TPoint{10, 0}));
}

TEST_F(GeometryObjectsTest, ObjectsMadeForAnOwnerDoNotCountForTheServer)
{
    // Objects wrapping an owner's record are not counted by the server, so holding two of them
    // must leave the count unchanged.
    const int32_t before = ComServer().ObjectCount();
    const ComPtr<IModelPoint> position = ModelPointToIModelPoint({1, 2}, 0, nullptr);
    // {} gives an all-zero rectangle; only the object count matters here.
    const ComPtr<IRect> rect = RectToIRect({}, 0, nullptr);
    EXPECT_EQ(ComServer().ObjectCount(), before);
}
