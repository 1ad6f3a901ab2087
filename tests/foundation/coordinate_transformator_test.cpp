/*
 * Checks TCoordinateTransformator, which takes model points through a chain of steps to flat
 * points and back. From flat points it goes by origin, scale and a flip of Y to integer device
 * points, and back again. A view subclass supplies the origin, the scale and the steps, and the
 * chain is read again at every conversion. Steps run in order forward and in reverse backward,
 * switching between two buffers so that no step writes where it reads. Angles are carried by each
 * step's local turn, found by probing eastward. The static Calc functions cover the flat-to-device
 * stage with explicit origins, and the convertor classes wrap an affine map or a transformator.
 */
#include "foundation/geometry/coordinate_convertors.h"
#include "foundation/geometry/coordinate_transformator.h"
#include "platform/system/exceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <utility>

namespace {

constexpr int32_t IntMax = std::numeric_limits<int32_t>::max();
constexpr int32_t IntMin = std::numeric_limits<int32_t>::min();

// (x, y) -> (x + DX, y + DY).
class TShiftStep : public TTransformationStep {
public:
    TShiftStep(double dx, double dy) : DX(dx), DY(dy) {}
    void Forward(int Count, const TDoublePoint* Source, TDoublePoint* Dest) override
    {
        for (int i = 0; i < Count; ++i)
            Dest[i] = {Source[i].X + DX, Source[i].Y + DY};
    }
    void Backward(int Count, const TDoublePoint* Source, TDoublePoint* Dest) override
    {
        for (int i = 0; i < Count; ++i)
            Dest[i] = {Source[i].X - DX, Source[i].Y - DY};
    }
    // Linear is public, so a test can change it after the step is in a chain.
    bool IsLinear() override { return Linear; }

    double DX, DY;
    bool Linear = true;
};

// (x, y) -> (2x, 2y).
class TDoubleStep : public TTransformationStep {
public:
    void Forward(int Count, const TDoublePoint* Source, TDoublePoint* Dest) override
    {
        for (int i = 0; i < Count; ++i)
            Dest[i] = {Source[i].X * 2, Source[i].Y * 2};
    }
    void Backward(int Count, const TDoublePoint* Source, TDoublePoint* Dest) override
    {
        for (int i = 0; i < Count; ++i)
            Dest[i] = {Source[i].X / 2, Source[i].Y / 2};
    }
};

// (x, y) -> (y, x): the book's axes (X north) onto the screen's (X east).
class TSwapStep : public TTransformationStep {
public:
    void Forward(int Count, const TDoublePoint* Source, TDoublePoint* Dest) override
    {
        for (int i = 0; i < Count; ++i)
            Dest[i] = {Source[i].Y, Source[i].X};
    }
    void Backward(int Count, const TDoublePoint* Source, TDoublePoint* Dest) override
    {
        // A swap is its own inverse.
        Forward(Count, Source, Dest);
    }
    bool IsMirrored() override { return true; }
};

// A quarter turn counter-clockwise: (x, y) -> (-y, x).
class TTurnStep : public TTransformationStep {
public:
    void Forward(int Count, const TDoublePoint* Source, TDoublePoint* Dest) override
    {
        for (int i = 0; i < Count; ++i)
            Dest[i] = {-Source[i].Y, Source[i].X};
    }
    void Backward(int Count, const TDoublePoint* Source, TDoublePoint* Dest) override
    {
        for (int i = 0; i < Count; ++i)
            Dest[i] = {Source[i].Y, -Source[i].X};
    }
};

// (x, y) -> (x, y + x^2 / 2): the image of an eastward vector of length d
// at x points along (1, x + d / 2).
class TBendStep : public TTransformationStep {
public:
    void Forward(int Count, const TDoublePoint* Source, TDoublePoint* Dest) override
    {
        for (int i = 0; i < Count; ++i)
            Dest[i] = {Source[i].X, Source[i].Y + Source[i].X * Source[i].X / 2};
    }
    bool IsLinear() override { return false; }
};

// Records the arrays each call reads and writes, and the points it saw.
class TRecordingStep : public TShiftStep {
public:
    // Shifts X by 1, so each recorder in a chain adds 1 to X.
    TRecordingStep() : TShiftStep(1, 0) {}
    void Forward(int Count, const TDoublePoint* Source, TDoublePoint* Dest) override
    {
        Calls.push_back({Source, Dest});
        // Holds only the points of the latest forward call, which the angle tests use to see the
        // probe.
        Seen.assign(Source, Source + Count);
        TShiftStep::Forward(Count, Source, Dest);
    }
    void Backward(int Count, const TDoublePoint* Source, TDoublePoint* Dest) override
    {
        Calls.push_back({Source, Dest});
        TShiftStep::Backward(Count, Source, Dest);
    }
    std::vector<std::pair<const TDoublePoint*, TDoublePoint*>> Calls;
    std::vector<TDoublePoint> Seen;
};

// A view's transformator: its own origin, scale and steps.
class TViewTransformator : public TCoordinateTransformator {
public:
    using TCoordinateTransformator::TCoordinateTransformator;
    TFlatPoint GetOrigin() override { return Origin; }
    double GetScale() override { return Scale; }
    void FillSteps(TTransformationStepList& List) override
    {
        // Appends the current Steps on each call, so changing Steps between conversions changes
        // the chain.
        List.insert(List.end(), Steps.begin(), Steps.end());
    }

    // Flat (100, 50) lands on device (0, 0), at 2 device units per flat unit.
    TFlatPoint Origin{100, 50};
    double Scale = 2;
    TTransformationStepList Steps;
};

void ExpectPoint(const TDoublePoint& p, double x, double y)
{
    EXPECT_DOUBLE_EQ(p.X, x);
    EXPECT_DOUBLE_EQ(p.Y, y);
}

} // namespace

// --- The chain of steps --------------------------------------------------

TEST(TransformatorChain, ForwardAndBackThroughEveryChainLength)
{
    TShiftStep shift(100, 200);
    TDoubleStep twice;
    TSwapStep swap;
    // Model (1, 2): shifted (101, 202), doubled (202, 404), swapped (404, 202).
    struct Case {
        TTransformationStepList steps;
        TFlatPoint flat;
    };
    const Case cases[] = {
        {{}, {1, 2}},
        {{&shift}, {101, 202}},
        {{&shift, &twice}, {202, 404}},
        {{&shift, &twice, &swap}, {404, 202}},
    };
    for (const auto& c : cases) {
        TViewTransformator t;
        t.Steps = c.steps;
        ExpectPoint(t.ModelPointToFlat({1, 2}), c.flat.X, c.flat.Y);
        ExpectPoint(t.FlatPointToModel(c.flat), 1, 2);
        // Reports whether the view filled in any step.
        EXPECT_EQ(HasTransformationSteps(t), !c.steps.empty());
    }
}

TEST(TransformatorChain, ArraysLongerThanTheBuffersRoundTrip)
{
    TShiftStep shift(100, 200);
    TDoubleStep twice;
    TSwapStep swap;
    TViewTransformator t;
    t.Steps = {&shift, &twice, &swap};
    std::vector<TModelPoint> model(300), back(300);
    for (int i = 0; i < 300; ++i)
        model[i] = {i * 0.5, -i * 1.0};
    std::vector<TFlatPoint> flat(300);
    t.ModelToFlat(300, model.data(), flat.data());
    // Point i is (0.5i, -i). Shifting gives (0.5i + 100, 200 - i), doubling gives (i + 200, 400 -
    // 2i), and swapping gives (400 - 2i, i + 200).
    for (int i = 0; i < 300; ++i)
        ExpectPoint(flat[i], (-i + 200) * 2.0, (i * 0.5 + 100) * 2);
    t.FlatToModel(300, flat.data(), back.data());
    for (int i = 0; i < 300; ++i)
        ExpectPoint(back[i], model[i].X, model[i].Y);

    // Device and back: the device points are whole pixels at scale 2.
    std::vector<TPoint> device(300);
    // The flat points are whole numbers, so device = 2 × (flat - origin) is exact and rounding
    // loses nothing on the way back.
    t.ModelToDevice(300, model.data(), device.data());
    t.DeviceToModel(300, device.data(), back.data());
    for (int i = 0; i < 300; ++i)
        ExpectPoint(back[i], model[i].X, model[i].Y);
}

TEST(TransformatorChain, StepsAlternateBetweenTwoBuffers)
{
    TRecordingStep s0, s1, s2;
    TViewTransformator t;
    t.Steps = {&s0, &s1, &s2};
    const TModelPoint source[2] = {{0, 0}, {1, 1}};
    TFlatPoint dest[2];

    // The first step reads the source and the last writes dest. Each middle step reads what the
    // one before it wrote, and consecutive steps write to different buffers.
    t.ModelToFlat(2, source, dest);
    EXPECT_EQ(s0.Calls[0].first, source);
    EXPECT_EQ(s1.Calls[0].first, s0.Calls[0].second);
    EXPECT_EQ(s2.Calls[0].first, s1.Calls[0].second);
    EXPECT_EQ(s2.Calls[0].second, dest);
    EXPECT_NE(s0.Calls[0].second, s1.Calls[0].second);
    // Three recorders each add 1 to X, so (1, 1) becomes (4, 1).
    ExpectPoint(dest[1], 4, 1);

    // Backward from the last step; each step writes somewhere other than
    // where it reads, and the first step writes the result.
    TModelPoint model[2];
    t.FlatToModel(2, dest, model);
    EXPECT_EQ(s2.Calls[1].first, dest);
    EXPECT_EQ(s1.Calls[1].first, s2.Calls[1].second);
    EXPECT_EQ(s0.Calls[1].first, s1.Calls[1].second);
    EXPECT_EQ(s0.Calls[1].second, model);
    for (const auto* s : {&s0, &s1, &s2})
        for (const auto& call : s->Calls)
            EXPECT_NE(static_cast<const void*>(call.first), static_cast<const void*>(call.second));
    ExpectPoint(model[1], 1, 1);

    // Device to model starts from the device points converted into a buffer.
    const TPoint device[2] = {{0, 0}, {20, 20}};
    t.DeviceToModel(2, device, model);
    // The last step reads from an internal buffer, not from the model array.
    EXPECT_NE(static_cast<const void*>(s2.Calls[2].first), static_cast<const void*>(model));
    EXPECT_EQ(s0.Calls[2].second, model);
    // Device (20, 20) gives flat (100 + 20 / 2, 50 - 20 / 2) = (110, 40). Three backward shifts of
    // 1 then give (107, 40).
    ExpectPoint(model[1], 107, 40);
}

TEST(TransformatorChain, StepsAreAskedAgainBeforeEveryConversion)
{
    TShiftStep shift(1, 1);
    TViewTransformator t;
    ExpectPoint(t.ModelPointToFlat({0, 0}), 0, 0);
    t.Steps = {&shift};
    ExpectPoint(t.ModelPointToFlat({0, 0}), 1, 1);
    shift.Linear = false;
    // A change made to a step already in the chain shows at the next IsLinear call.
    EXPECT_FALSE(t.IsLinear());
    t.Steps.clear();
    // An empty chain counts as linear.
    EXPECT_TRUE(t.IsLinear());
}

// --- Angles --------------------------------------------------------------

TEST(TransformatorAngles, StepAddsItsLocalTurn)
{
    TTransformationStep identity;
    // A step with no overrides leaves the angle unchanged, is linear and is not mirrored.
    EXPECT_EQ(identity.ForwardAngle({3, 4}, 0.25), 0.25);
    EXPECT_TRUE(identity.IsLinear());
    EXPECT_FALSE(identity.IsMirrored());

    TTurnStep turn;
    // The quarter turn adds pi/2 going forward and subtracts it going backward.
    EXPECT_DOUBLE_EQ(turn.ForwardAngle({3, 4}, 0.25), 0.25 + std::numbers::pi / 2);
    EXPECT_DOUBLE_EQ(turn.BackwardAngle({3, 4}, 0.25), 0.25 - std::numbers::pi / 2);

    // The eastward probe is a tenth of the point's distance from the origin.
    TRecordingStep probe;
    probe.ForwardAngle({30, 40}, 0);
    ASSERT_EQ(probe.Seen.size(), 2u);
    // (30, 40) is 50 from the origin, so the probe lies 5 to the east, at (35, 40). At the origin
    // the probe is 1 long, giving (1, 0).
    ExpectPoint(probe.Seen[1], 35, 40);
    probe.ForwardAngle({0, 0}, 0);
    ExpectPoint(probe.Seen[1], 1, 0);
}

TEST(TransformatorAngles, ChainCarriesTheAngleAndMovesThePointWhenNotLinear)
{
    TViewTransformator t;
    // With no steps, the angle comes back unchanged.
    EXPECT_EQ(t.TransformAngle({5, 5}, 0.3), 0.3);

    TTurnStep turn;
    TShiftStep shift(10, 0);
    t.Steps = {&turn, &shift};
    // The turn adds pi/2, and the shift adds no turn.
    EXPECT_DOUBLE_EQ(t.TransformAngle({5, 5}, 0.3), 0.3 + std::numbers::pi / 2);

    // A bend after a shift of 10: at the origin's image (10, 0) the probe is
    // 1 long, so the bend turns by atan2(10.5, 1); a linear chain would have
    // left the point at the origin and turned by atan2(0.5, 1).
    TBendStep bend;
    t.Steps = {&shift, &bend};
    EXPECT_DOUBLE_EQ(t.TransformAngle({0, 0}, 0), 1.4758446204521403);
    TShiftStep noShift(0, 0);
    t.Steps = {&noShift, &bend};
    EXPECT_DOUBLE_EQ(t.TransformAngle({0, 0}, 0), 0.4636476090008061);
}

// --- The device stage ----------------------------------------------------

TEST(TransformatorDevice, BaseTransformatorFlipsY)
{
    TCoordinateTransformator t;
    // With the base origin and scale 1, device X is x rounded and device Y is -y rounded, so
    // (10.4, 20.6) gives (10, -21).
    EXPECT_EQ(t.FlatPointToDevice({10.4, 20.6}), (TPoint{10, -21}));
    EXPECT_EQ(t.GetDeviceRect(), (TRect{0, 0, 100, 100}));
    EXPECT_EQ(t.GetScale(), 1);
    EXPECT_EQ(t.GetSizeFactor(), 1);
    EXPECT_FALSE(t.GetFlag());
    EXPECT_FALSE(HasTransformationSteps(t));
}

TEST(TransformatorDevice, OriginAndScale)
{
    TViewTransformator t; // origin (100, 50), 2 pixels per unit
    struct Case {
        TFlatPoint flat;
        TPoint device;
        TDoublePoint floatDevice;
    };
    // device = ((x - 100) × 2, (50 - y) × 2), rounded half to even.
    const Case cases[] = {
        {{110.25, 40}, {20, 20}, {20.5, 20}},   // 20.5 rounds to even 20
        {{100.75, 50.75}, {2, -2}, {1.5, -1.5}}, // 1.5 rounds to 2, -1.5 to -2
        {{100, 50}, {0, 0}, {0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(t.FlatPointToDevice(c.flat), c.device);
        // The view has no steps yet, so model and flat points convert alike.
        EXPECT_EQ(t.ModelPointToDevice(c.flat), c.device);
        ExpectPoint(t.ModelPointToFloatDevice(c.flat), c.floatDevice.X, c.floatDevice.Y);
        TFlatPoint back;
        t.FloatDeviceToFlat(1, &c.floatDevice, &back);
        ExpectPoint(back, c.flat.X, c.flat.Y);
    }
    ExpectPoint(t.DevicePointToFlat({20, 20}), 110, 40);
    ExpectPoint(t.DevicePointToModel({20, 20}), 110, 40);

    TShiftStep shift(100, 200);
    t.Steps = {&shift};
    // (5.125, -150) shifts to (105.125, 50), which lands on device (10.25, 0) and rounds to (10,
    // 0). Back from (10, 0) the flat point is (105, 50), which is model (5, -150).
    EXPECT_EQ(t.ModelPointToDevice({5.125, -150}), (TPoint{10, 0}));
    ExpectPoint(t.DevicePointToModel({10, 0}), 5, -150);
}

TEST(TransformatorDevice, SaturatesInsteadOfOverflowing)
{
    TCoordinateTransformator t;
    const TFlatPoint flat[] = {{1e12, -1e12}, {-1e12, 1e12}, {INFINITY, -INFINITY}, {NaN, 0}, {5, NaN}};
    TPoint device[5];
    t.FlatToDevice(5, flat, device);
    // Y is flipped before it is clamped, so -1e12 and -INFINITY in Y both give IntMax. A NaN in
    // either coordinate sets both coordinates to -1000000000.
    EXPECT_EQ(device[0], (TPoint{IntMax, IntMax}));
    EXPECT_EQ(device[1], (TPoint{IntMin, IntMin}));
    EXPECT_EQ(device[2], (TPoint{IntMax, IntMax}));
    EXPECT_EQ(device[3], (TPoint{-1000000000, -1000000000}));
    EXPECT_EQ(device[4], (TPoint{-1000000000, -1000000000}));
}

TEST(TransformatorDevice, ZeroScaleCannotBeInverted)
{
    TViewTransformator t;
    t.Scale = 0;
    // With scale 0, going from device to flat or model throws, while going from flat to device
    // yields (0, 0).
    EXPECT_THROW(t.DevicePointToFlat({1, 1}), Exception);
    EXPECT_THROW(t.DevicePointToModel({1, 1}), Exception);
    EXPECT_EQ(t.FlatPointToDevice({7, 7}), (TPoint{0, 0}));
}

TEST(TransformatorDevice, ArraysAndRectangles)
{
    TViewTransformator t;
    TPointDynArray out{{1, 1}};
    // The count is the last index: -1 clears the output, 1 converts two points and 0 converts one,
    // and the output is resized to match.
    t.ModelToDeviceArray(nullptr, -1, out);
    EXPECT_TRUE(out.empty());
    const TModelPoint pts[] = {{100, 50}, {110.25, 40}};
    t.ModelToDeviceArray(pts, 1, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1], (TPoint{20, 20}));
    t.FlatToDeviceArray(pts, 0, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], (TPoint{0, 0}));

    // Xmin 100, Ymin 40, Xmax 110, Ymax 50 fills device 0..20 x 0..20.
    const TModelRect r{100, 50, 110, 40};
    EXPECT_EQ(t.ModelRectToDevice(r), (TRect{0, 0, 20, 20}));
    const TModelRect back = t.DeviceRectToModel({0, 0, 20, 20});
    EXPECT_EQ(back.Left, 100);
    EXPECT_EQ(back.Top, 50);
    EXPECT_EQ(back.Right, 110);
    EXPECT_EQ(back.Bottom, 40);

    // In the book's axes the same rectangle is X 40..50, Y 100..110.
    TSwapStep swap;
    t.Steps = {&swap};
    EXPECT_EQ(t.ModelRectToDevice({40, 110, 50, 100}), (TRect{0, 0, 20, 20}));
    const TModelRect swapped = t.DeviceRectToModel({0, 0, 20, 20});
    EXPECT_EQ(swapped.Left, 40);
    EXPECT_EQ(swapped.Top, 110);
}

// --- Class-level conversions ---------------------------------------------

namespace {
const TFlatPoint FlatOrigin{100, 50};
const TPoint DeviceOrigin{10, 20};
} // namespace

TEST(TransformatorCalc, FlatToDeviceAndBack)
{
    struct Case {
        TFlatPoint flat;
        TPoint device;
    };
    // device = (10 + rnd((x - 100) × 2), 20 - rnd((y - 50) × 2)).
    const Case cases[] = {
        {{110.25, 40}, {30, 40}}, // 10 + rnd(20.5), 20 - rnd(-20)
        {{101.25, 50}, {12, 20}}, // 10 + rnd(2.5)
        {{98.75, 51.25}, {8, 18}}, // 10 + rnd(-2.5), 20 - rnd(2.5)
        {{100, 50}, {10, 20}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TCoordinateTransformator::CalcFlatPointToDevice(FlatOrigin, DeviceOrigin, 2, c.flat),
                  c.device);
    }
    // (30 - 10) / 2 + 100 = 110, and 50 - (40 - 20) / 2 = 40.
    ExpectPoint(TCoordinateTransformator::CalcDevicePointToFlat(FlatOrigin, DeviceOrigin, 2, {30, 40}),
                110, 40);
    const TDoublePoint real{30.5, 40};
    TFlatPoint flat;
    // 30.5 gives 100 + 20.5 / 2 = 110.25, with no rounding.
    TCoordinateTransformator::CalcFloatDeviceToFlat(FlatOrigin, DeviceOrigin, 2, 1, &real, &flat);
    ExpectPoint(flat, 110.25, 40);
}

TEST(TransformatorCalc, ClampsToTheDeviceLimitAndFailsToItsNegative)
{
    const TFlatPoint flat[] = {{1e12, -1e12}, {-1e12, 1e12}, {1e300, -INFINITY}, {NaN, 0}};
    TPoint device[4];
    TCoordinateTransformator::CalcFlatToDevice({0, 0}, {0, 0}, 1, 4, flat, device);
    // DeviceCoordinateLimit, 1e9 here, bounds both signs. A NaN coordinate gives the negative
    // limit for the whole point.
    EXPECT_EQ(device[0], (TPoint{1000000000, 1000000000}));
    EXPECT_EQ(device[1], (TPoint{-1000000000, -1000000000}));
    EXPECT_EQ(device[2], (TPoint{1000000000, 1000000000}));
    EXPECT_EQ(device[3], (TPoint{-1000000000, -1000000000}));

    // The origin is added before clamping.
    EXPECT_EQ(TCoordinateTransformator::CalcFlatPointToDevice({0, 0}, {-5, 5}, 1, {999999999, 0}),
              (TPoint{999999994, 5}));

    const int32_t saved = DeviceCoordinateLimit;
    DeviceCoordinateLimit = 15000;
    TCoordinateTransformator::CalcFlatToDevice({0, 0}, {0, 0}, 1, 4, flat, device);
    // The global limit is restored before the checks, so later tests see its usual value.
    DeviceCoordinateLimit = saved;
    EXPECT_EQ(device[0], (TPoint{15000, 15000}));
    EXPECT_EQ(device[3], (TPoint{-15000, -15000}));
}

TEST(TransformatorCalc, ZeroScaleBackToFlat)
{
    const TPoint device[] = {{30, 40}, {1, 2}};
    TFlatPoint flat[2] = {{7, 7}, {7, 7}};
    // Scale 0, or one as small as 1e-13, turns integer device points into flat (0, 0). The float
    // version leaves its output untouched instead.
    TCoordinateTransformator::CalcDeviceToFlat(FlatOrigin, DeviceOrigin, 0, 2, device, flat);
    ExpectPoint(flat[0], 0, 0);
    ExpectPoint(flat[1], 0, 0);
    ExpectPoint(TCoordinateTransformator::CalcDevicePointToFlat(FlatOrigin, DeviceOrigin, 1e-13, {3, 3}),
                0, 0);

    const TDoublePoint real[] = {{30, 40}, {1, 2}};
    TFlatPoint kept[2] = {{7, 7}, {8, 8}};
    TCoordinateTransformator::CalcFloatDeviceToFlat(FlatOrigin, DeviceOrigin, 0, 2, real, kept);
    ExpectPoint(kept[0], 7, 7);
    ExpectPoint(kept[1], 8, 8);
}

TEST(TransformatorCalc, RectanglesAreNormalized)
{
    TRect device;
    // The result is false when the rectangle is already ordered and true when left and right had
    // to be swapped. The output is ordered either way.
    EXPECT_FALSE(TCoordinateTransformator::CalcFlatRectToDevice(FlatOrigin, DeviceOrigin, 2,
                                                                {100, 50, 110, 40}, device));
    EXPECT_EQ(device, (TRect{10, 20, 30, 40}));
    EXPECT_TRUE(TCoordinateTransformator::CalcFlatRectToDevice(FlatOrigin, DeviceOrigin, 2,
                                                               {110, 50, 100, 40}, device));
    EXPECT_EQ(device, (TRect{10, 20, 30, 40}));

    TFlatRect flat;
    EXPECT_FALSE(TCoordinateTransformator::CalcDeviceRectToFlat(FlatOrigin, DeviceOrigin, 2,
                                                                {10, 20, 30, 40}, flat));
    EXPECT_EQ(flat.Left, 100);
    EXPECT_EQ(flat.Top, 50);
    EXPECT_EQ(flat.Right, 110);
    EXPECT_EQ(flat.Bottom, 40);
    EXPECT_TRUE(TCoordinateTransformator::CalcDeviceRectToFlat(FlatOrigin, DeviceOrigin, 2,
                                                               {30, 20, 10, 40}, flat));
    EXPECT_EQ(flat.Left, 100);
    EXPECT_EQ(flat.Right, 110);
}

// --- Holder and convertors -----------------------------------------------

TEST(TransformatorLife, DestructionClearsTheHoldersLink)
{
    TCoordinateTransformator* link = nullptr;
    auto t = std::make_unique<TCoordinateTransformator>(&link);
    // The transformator is given the address of a holder pointer, and it sets that pointer to null
    // when destroyed.
    link = t.get();
    t.reset();
    EXPECT_EQ(link, nullptr);
}

TEST(CoordinateConvertors, AffineAndTransformatorAdapters)
{
    ComPtr<ICoordinateConvertor> affine = MakeComObject<TAffineConvertor>(2, 1, 3, -1, 4, 5);
    TModelPoint p{2, 3};
    affine->Convert(p, p); // in place: 2*2 + 3 + 3, -2 + 12 + 5
    ExpectPoint(p, 10, 15);

    TShiftStep shift(100, 200);
    TSwapStep swap;
    TViewTransformator t;
    t.Steps = {&shift, &swap};
    // Both adapters use t's current chain; flat (202, 101) is (1 + 100, 2 + 200) swapped.
    ComPtr<ICoordinateConvertor> toFlat = MakeComObject<TModelToFlatConvertor>(t);
    ComPtr<ICoordinateConvertor> toModel = MakeComObject<TFlatToModelConvertor>(t);
    TModelPoint flat, model;
    toFlat->Convert({1, 2}, flat);
    ExpectPoint(flat, 202, 101);
    toModel->Convert(flat, model);
    ExpectPoint(model, 1, 2);
    // The transformator adapter also works in place.
    toFlat->Convert(model, model);
    ExpectPoint(model, 202, 101);
}

TEST(CoordinateConvertors, AnswerForTheirInterfaceAndLiveByReferenceCount)
{
    ComPtr<IUnknown> unknown = MakeComObject<TAffineConvertor>(1, 0, 0, 0, 1, 0);
    const ComPtr<ICoordinateConvertor> convertor = unknown.As<ICoordinateConvertor>();
    ASSERT_TRUE(convertor);
    unknown.Reset();
    TModelPoint p{4, 5};
    // Releasing the IUnknown reference leaves the object alive through the ICoordinateConvertor
    // one.
    convertor->Convert(p, p); // still alive through the second reference
    ExpectPoint(p, 4, 5);
    EXPECT_EQ(GUIDToString(ICoordinateConvertor::Iid), "{A0BACA1E-09DC-4D05-90C8-235D52DEAD2D}");
}
