/*
 * Model points pass through the steps that FillSteps supplies, and the step list is refilled at
 * the start of every conversion, so each call sees the view's current state. Forward chains write
 * step results alternately into two member buffers, and only the last step writes the caller's
 * array. Backward chains run the other way so that they end in Dest. The device stage applies the
 * origin, the scale and a flipped Y. The static Calc* forms take the origin and scale as arguments
 * and clamp the results to DeviceCoordinateLimit. The one-point and rectangle helpers wrap the
 * array forms.
 */
#include "foundation/geometry/coordinate_transformator.h"

#include "foundation/geometry/directions.h"
#include "foundation/geometry/point_operations.h"
#include "foundation/geometry/polylines.h"
#include "foundation/geometry/rect_operations.h"
#include "platform/system/exceptions.h"
#include "platform/text/rounding.h"

#include <algorithm>
#include <cmath>

// The 15000 of the old systems with 16-bit device coordinates does not
// apply on any system the program runs on.
int32_t DeviceCoordinateLimit = 1000000000;

namespace {

// A conversion done in place copies nothing, and copy_n does nothing for a Count of zero or less.
void CopyPoints(int Count, const TDoublePoint* Source, TDoublePoint* Dest)
{
    if (Source != Dest)
        std::copy_n(Source, Count, Dest);
}

// DeviceCoordinateLimit is read on every call, so a change to the limit moves the failure point
// too.
TPoint DeviceFailurePoint() { return {-DeviceCoordinateLimit, -DeviceCoordinateLimit}; }

// 1 / Scale; a zero scale cannot be inverted and is the caller's fault.
double InverseScale(double Scale)
{
    // A zero scale divides to infinity, and so does a scale small enough that its inverse
    // overflows; both raise before any point is written.
    const double k = 1 / Scale;
    if (std::isinf(k))
        throw Exception("Floating point division by zero");
    return k;
}

// Origin + rnd(Offset) kept within the device limit. The offset is first
// held far outside the limit, where rounding no longer matters, so that the
// rounding (ties to even) and the sum are exact in double. Adding and
// taking away 1.5 * 2^52 rounds as nearbyint does: every double between
// 2^52 and 2^53 is a whole number, so the sum is rounded to one, in the
// current rounding mode, and the difference is exact. It saves a library
// call per coordinate, which a redraw of many points feels.
int32_t DeviceCoordinate(int32_t Origin, double Offset)
{
    // The clamp below keeps the shifted sum between 2^52 and 2^53, so the subtraction is exact.
    // For example, 2.5 rounds to 2 and 3.5 rounds to 4.
    constexpr double RoundingShift = 6755399441055744.0;  // 1.5 * 2^52
    const double limit = DeviceCoordinateLimit;
    // An infinite offset is not NaN and is clamped like any other, ending at the matching end of
    // the limit.
    const double shifted = std::clamp(Offset, -4 * limit, 4 * limit) + RoundingShift;
    const double offset = shifted - RoundingShift;
    // The sum is computed in double, so Origin plus an offset of up to 4e9 is exact; for example,
    // Origin 100 and Offset -2.5e9 give -1e9.
    return int32_t(std::clamp(Origin + offset, -limit, limit));
}

// One flat point to the device; see CalcFlatToDevice.
TPoint FlatToDevicePoint(const TFlatPoint& FlatOrigin, const TPoint& DeviceOrigin, double Scale,
                         const TFlatPoint& P)
{
    const double x = (P.X - FlatOrigin.X) * Scale;
    const double y = (P.Y - FlatOrigin.Y) * Scale;
    // Only NaN fails; an infinite x or y is clamped by DeviceCoordinate instead.
    if (std::isnan(x) || std::isnan(y))
        return DeviceFailurePoint();
    // -rnd(y) = rnd(-y) with ties to even.
    return {DeviceCoordinate(DeviceOrigin.X, x), DeviceCoordinate(DeviceOrigin.Y, -y)};
}

// x = X k + Origin.X, y = Origin.Y - Y k for integer or real device points.
template <typename DevicePoint>
void UnscalePoints(const TFlatPoint& Origin, double k, int Count, const DevicePoint* Source,
                   TFlatPoint* Dest)
{
    // Multiplies by a precomputed 1 / Scale instead of dividing once per point.
    for (int i = 0; i < Count; ++i)
        Dest[i] = {Source[i].X * k + Origin.X, Origin.Y - Source[i].Y * k};
}

// P through one of the transformator's conversions of Count points.
template <typename Result, typename Source>
Result OnePoint(TCoordinateTransformator& Transformator,
                void (TCoordinateTransformator::*Convert)(int, const Source*, Result*),
                const Source& P)
{
    // Count is 1, so the conversion writes r unless it raises.
    Result r;
    (Transformator.*Convert)(1, &P, &r);
    return r;
}

} // namespace

// --- TTransformationStep -------------------------------------------------

void TTransformationStep::Forward(int Count, const TDoublePoint* Source, TDoublePoint* Dest)
{
    // The identity; CopyPoints leaves in-place calls untouched.
    CopyPoints(Count, Source, Dest);
}

void TTransformationStep::Backward(int Count, const TDoublePoint* Source, TDoublePoint* Dest)
{
    CopyPoints(Count, Source, Dest);
}

namespace {
// The direction of the image of a short eastward vector at P: a tenth of
// P's distance from the origin, or 1 at the origin itself.
template <typename Map>
double ImageDirection(const TModelPoint& P, Map map)
{
    // Scaling the probe with P's distance keeps it short relative to P; IsZeroValue's tolerance
    // routes points near the origin to the fixed length 1.
    double d = VectorLength(P) / 10;
    if (IsZeroValue(d))
        d = 1;
    const TDoublePoint source[2] = {P, {P.X + d, P.Y}};
    TDoublePoint image[2];
    // Both probe points go through one call of two points, so any step that runs in place sees
    // them together.
    map(source, image);
    return DirectionAngle(image[0], image[1], false);
}
} // namespace

double TTransformationStep::ForwardAngle(const TModelPoint& P, double Angle)
{
    // The image direction is added to Angle, not Angle mapped itself: a step that turns every
    // eastward vector by some amount turns Angle by that same amount.
    return Angle + ImageDirection(P, [this](const TDoublePoint* s, TDoublePoint* d) { Forward(2, s, d); });
}

double TTransformationStep::BackwardAngle(const TModelPoint& P, double Angle)
{
    return Angle + ImageDirection(P, [this](const TDoublePoint* s, TDoublePoint* d) { Backward(2, s, d); });
}

bool TTransformationStep::IsLinear() { return true; }

bool TTransformationStep::IsMirrored() { return false; }

// --- TCoordinateTransformator: life and what a view supplies -------------

TCoordinateTransformator::TCoordinateTransformator(TCoordinateTransformator** HolderLink)
    : FHolderLink(HolderLink)
{
}

TCoordinateTransformator::~TCoordinateTransformator()
{
    // The link is cleared only while the holder still points here, so a holder already pointing at
    // another transformator keeps it.
    if (FHolderLink && *FHolderLink == this)
        *FHolderLink = nullptr;
}

TFlatPoint TCoordinateTransformator::GetOrigin() { return ZeroFlatPoint; }

double TCoordinateTransformator::GetScale() { return 1; }

// The base values describe an untransformed 100 by 100 view; derived views override them.
TRect TCoordinateTransformator::GetDeviceRect() { return {0, 0, 100, 100}; }

double TCoordinateTransformator::GetSizeFactor() { return 1; }

bool TCoordinateTransformator::GetFlag() { return false; }

void TCoordinateTransformator::FillSteps(TTransformationStepList&) {}

double TCoordinateTransformator::TransformAngle(const TModelPoint& P, double Angle)
{
    // A chain with no steps leaves Angle as given.
    RefillSteps();
    if (FSteps.empty())
        return Angle;
    // Linearity is checked once before the loop, because it decides whether q has to follow the
    // steps.
    const bool linear = std::all_of(FSteps.begin(), FSteps.end(),
                                    [](TTransformationStep* s) { return s->IsLinear(); });
    TModelPoint q = P;
    for (TTransformationStep* step : FSteps) {
        Angle = step->ForwardAngle(q, Angle);
        // In a linear chain each step turns angles the same everywhere, so P need not move;
        // otherwise the next step must see P where this one put it, and q is converted in place.
        if (!linear)
            step->Forward(1, &q, &q);
    }
    return Angle;
}

// --- The chain of steps --------------------------------------------------

void TCoordinateTransformator::RefillSteps()
{
    // FillSteps appends, so the list is cleared first or steps would pile up across calls.
    FSteps.clear();
    FillSteps(FSteps);
}

bool TCoordinateTransformator::IsLinear()
{
    RefillSteps();
    return std::all_of(FSteps.begin(), FSteps.end(),
                       [](TTransformationStep* s) { return s->IsLinear(); });
}

void TCoordinateTransformator::EnsureBuffers(int Count)
{
    // The buffers only grow, and both always have the same size.
    if (Count <= 0 || FBuffer1.size() >= size_t(Count))
        return;
    // For example, Count 130 gives 256 points, and Count 128 gives 128.
    const size_t size = (size_t(Count) + 127) / 128 * 128;
    FBuffer1.resize(size);
    FBuffer2.resize(size);
}

// Runs the filled steps forward. Step 0 reads Source and writes buffer 1,
// the next reads buffer 1 and writes buffer 2, and so on, alternating; the
// last step writes Dest when one is given. Returns where the result lies.
const TDoublePoint* TCoordinateTransformator::RunForward(int Count, const TDoublePoint* Source,
                                                         TDoublePoint* Dest)
{
    EnsureBuffers(Count);
    const TDoublePoint* in = Source;
    for (size_t i = 0; i < FSteps.size(); ++i) {
        // With three steps and a Dest, the steps write buffer 1, buffer 2, then Dest. Without a
        // Dest the third step writes buffer 1, and the returned pointer tells the caller to read
        // from there.
        TDoublePoint* out = Dest && i + 1 == FSteps.size() ? Dest
                            : i % 2 == 0                    ? FBuffer1.data()
                                                            : FBuffer2.data();
        FSteps[i]->Forward(Count, in, out);
        in = out;
    }
    return in;
}

// Runs the filled steps backward from the last to the first. The step at
// index 0 writes Dest; the others write buffer 2, buffer 1, buffer 2 ... in
// turn, so a Source in buffer 1 is never overwritten before it is read.
void TCoordinateTransformator::RunBackward(int Count, const TDoublePoint* Source,
                                           TDoublePoint* Dest)
{
    EnsureBuffers(Count);
    const TDoublePoint* in = Source;
    // With three steps: index 2 writes buffer 2, index 1 writes buffer 1 (its input was already
    // consumed from buffer 2), and index 0 writes Dest.
    bool toBuffer2 = true;
    for (size_t i = FSteps.size(); i-- > 0;) {
        TDoublePoint* out = i == 0 ? Dest : toBuffer2 ? FBuffer2.data() : FBuffer1.data();
        toBuffer2 = !toBuffer2;
        FSteps[i]->Backward(Count, in, out);
        in = out;
    }
}

void TCoordinateTransformator::ModelToFlat(int Count, const TModelPoint* Source, TFlatPoint* Dest)
{
    // Returns before RefillSteps, so an empty call does not consult the view.
    if (Count <= 0)
        return;
    RefillSteps();
    // Without steps, flat coordinates equal model coordinates.
    if (FSteps.empty())
        CopyPoints(Count, Source, Dest);
    else
        RunForward(Count, Source, Dest);
}

void TCoordinateTransformator::FlatToModel(int Count, const TFlatPoint* Source, TModelPoint* Dest)
{
    if (Count <= 0)
        return;
    RefillSteps();
    if (FSteps.empty())
        CopyPoints(Count, Source, Dest);
    else
        RunBackward(Count, Source, Dest);
}

void TCoordinateTransformator::ModelToDevice(int Count, const TModelPoint* Source, TPoint* Dest)
{
    if (Count <= 0)
        return;
    RefillSteps();
    // RunForward with no Dest leaves the flat points in a member buffer, which FlatToDevice then
    // reads into the caller's device array.
    FlatToDevice(Count, FSteps.empty() ? Source : RunForward(Count, Source, nullptr), Dest);
}

void TCoordinateTransformator::ModelToFloatDevice(int Count, const TModelPoint* Source,
                                                  TDoublePoint* Dest)
{
    if (Count <= 0)
        return;
    RefillSteps();
    FlatToFloatDevice(Count, FSteps.empty() ? Source : RunForward(Count, Source, nullptr), Dest);
}

void TCoordinateTransformator::DeviceToModel(int Count, const TPoint* Source, TModelPoint* Dest)
{
    if (Count <= 0)
        return;
    RefillSteps();
    if (FSteps.empty()) {
        DeviceToFlat(Count, Source, Dest);
        return;
    }
    // The buffers must be large enough before DeviceToFlat writes buffer 1.
    EnsureBuffers(Count);
    DeviceToFlat(Count, Source, FBuffer1.data());
    // The first backward step writes buffer 2 or, in a one-step chain, Dest directly, so the input
    // in buffer 1 is read before anything can overwrite it.
    RunBackward(Count, FBuffer1.data(), Dest);
}

// --- The device stage ----------------------------------------------------

void TCoordinateTransformator::FlatToDevice(int Count, const TFlatPoint* Source, TPoint* Dest)
{
    if (Count <= 0)
        return;
    const TFlatPoint origin = GetOrigin();
    const double scale = GetScale();
    // This form has no device origin and no DeviceCoordinateLimit clamp. With origin (10, 10) and
    // scale 2, the point (11.25, 8.75) gives x = 2.5 and y = -2.5, so the result is (2, 2).
    for (int i = 0; i < Count; ++i) {
        const double x = (Source[i].X - origin.X) * scale;
        const double y = (Source[i].Y - origin.Y) * scale;
        // -rnd(v) = rnd(-v) with ties to even; negating first cannot
        // overflow at the saturated end of the range.
        Dest[i] = std::isnan(x) || std::isnan(y) ? DeviceFailurePoint()
                                                 : TPoint{RoundToInt32(x), RoundToInt32(-y)};
    }
}

void TCoordinateTransformator::FlatToFloatDevice(int Count, const TFlatPoint* Source,
                                                 TDoublePoint* Dest)
{
    if (Count <= 0)
        return;
    const TFlatPoint origin = GetOrigin();
    const double scale = GetScale();
    for (int i = 0; i < Count; ++i)
        Dest[i] = {(Source[i].X - origin.X) * scale, -((Source[i].Y - origin.Y) * scale)};
}

void TCoordinateTransformator::DeviceToFlat(int Count, const TPoint* Source, TFlatPoint* Dest)
{
    if (Count <= 0)
        return;
    const TFlatPoint origin = GetOrigin();
    UnscalePoints(origin, InverseScale(GetScale()), Count, Source, Dest);
}

void TCoordinateTransformator::FloatDeviceToFlat(int Count, const TDoublePoint* Source,
                                                 TFlatPoint* Dest)
{
    if (Count <= 0)
        return;
    const TFlatPoint origin = GetOrigin();
    UnscalePoints(origin, InverseScale(GetScale()), Count, Source, Dest);
}

void TCoordinateTransformator::ModelToDeviceArray(const TModelPoint* Points, int High,
                                                  TPointDynArray& Result)
{
    // A negative High + 1 gives an empty array, and ModelToDevice then does nothing.
    Result.assign(size_t(std::max(High + 1, 0)), TPoint{});
    ModelToDevice(High + 1, Points, Result.data());
}

void TCoordinateTransformator::FlatToDeviceArray(const TFlatPoint* Points, int High,
                                                 TPointDynArray& Result)
{
    Result.assign(size_t(std::max(High + 1, 0)), TPoint{});
    FlatToDevice(High + 1, Points, Result.data());
}

// --- One point and rectangles --------------------------------------------

TFlatPoint TCoordinateTransformator::ModelPointToFlat(const TModelPoint& P)
{
    // Each single-point form refills the steps, just as the array forms do.
    return OnePoint(*this, &TCoordinateTransformator::ModelToFlat, P);
}

TModelPoint TCoordinateTransformator::FlatPointToModel(const TFlatPoint& P)
{
    return OnePoint(*this, &TCoordinateTransformator::FlatToModel, P);
}

TPoint TCoordinateTransformator::ModelPointToDevice(const TModelPoint& P)
{
    return OnePoint(*this, &TCoordinateTransformator::ModelToDevice, P);
}

TDoublePoint TCoordinateTransformator::ModelPointToFloatDevice(const TModelPoint& P)
{
    return OnePoint(*this, &TCoordinateTransformator::ModelToFloatDevice, P);
}

TModelPoint TCoordinateTransformator::DevicePointToModel(const TPoint& P)
{
    return OnePoint(*this, &TCoordinateTransformator::DeviceToModel, P);
}

TFlatPoint TCoordinateTransformator::DevicePointToFlat(const TPoint& P)
{
    return OnePoint(*this, &TCoordinateTransformator::DeviceToFlat, P);
}

TPoint TCoordinateTransformator::FlatPointToDevice(const TFlatPoint& P)
{
    return OnePoint(*this, &TCoordinateTransformator::FlatToDevice, P);
}

TRect TCoordinateTransformator::ModelRectToDevice(const TModelRect& R)
{
    // All four corners are converted because a step may rotate the rectangle, so any corner can
    // set a device edge.
    const auto corners = ModelRectCorners(R);
    TPoint device[4];
    ModelToDevice(4, corners.data(), device);
    return PointsBounds(device, 4);
}

TModelRect TCoordinateTransformator::DeviceRectToModel(const TRect& R)
{
    const auto corners = RectCorners(R);
    TModelPoint model[4];
    DeviceToModel(4, corners.data(), model);
    return ModelPointsBounds(model, 4);
}

// --- Class-level conversions ---------------------------------------------

void TCoordinateTransformator::CalcFlatToDevice(const TFlatPoint& FlatOrigin,
                                                const TPoint& DeviceOrigin, double Scale,
                                                int Count, const TFlatPoint* Source, TPoint* Dest)
{
    for (int i = 0; i < Count; ++i)
        Dest[i] = FlatToDevicePoint(FlatOrigin, DeviceOrigin, Scale, Source[i]);
}

void TCoordinateTransformator::CalcDeviceToFlat(const TFlatPoint& FlatOrigin,
                                                const TPoint& DeviceOrigin, double Scale,
                                                int Count, const TPoint* Source, TFlatPoint* Dest)
{
    for (int i = 0; i < Count; ++i) {
        // The tolerance test repeats for each point; a zero scale writes (0, 0) for every point.
        if (IsZeroValue(Scale)) {
            Dest[i] = ZeroFlatPoint;
            continue;
        }
        // For example, flat origin (0, 0), device origin (100, 100), scale 2 and device point
        // (104, 96) give (2, 2).
        Dest[i] = {FlatOrigin.X + (double(Source[i].X) - DeviceOrigin.X) / Scale,
                   FlatOrigin.Y - (double(Source[i].Y) - DeviceOrigin.Y) / Scale};
    }
}

void TCoordinateTransformator::CalcFloatDeviceToFlat(const TFlatPoint& FlatOrigin,
                                                     const TPoint& DeviceOrigin, double Scale,
                                                     int Count, const TDoublePoint* Source,
                                                     TFlatPoint* Dest)
{
    // Unlike CalcDeviceToFlat, a zero scale leaves Dest as it was.
    if (IsZeroValue(Scale))
        return;
    for (int i = 0; i < Count; ++i)
        Dest[i] = {FlatOrigin.X + (Source[i].X - DeviceOrigin.X) / Scale,
                   FlatOrigin.Y - (Source[i].Y - DeviceOrigin.Y) / Scale};
}

TPoint TCoordinateTransformator::CalcFlatPointToDevice(const TFlatPoint& FlatOrigin,
                                                       const TPoint& DeviceOrigin, double Scale,
                                                       const TFlatPoint& P)
{
    return FlatToDevicePoint(FlatOrigin, DeviceOrigin, Scale, P);
}

TFlatPoint TCoordinateTransformator::CalcDevicePointToFlat(const TFlatPoint& FlatOrigin,
                                                           const TPoint& DeviceOrigin,
                                                           double Scale, const TPoint& P)
{
    TFlatPoint r;
    CalcDeviceToFlat(FlatOrigin, DeviceOrigin, Scale, 1, &P, &r);
    return r;
}

bool TCoordinateTransformator::CalcFlatRectToDevice(const TFlatPoint& FlatOrigin,
                                                    const TPoint& DeviceOrigin, double Scale,
                                                    const TFlatRect& R, TRect& Result)
{
    // Only two corners are needed here: this stage has no rotation, only a shift, a scale and a Y
    // flip.
    const TFlatPoint corners[2] = {{R.Left, R.Top}, {R.Right, R.Bottom}};
    TPoint device[2];
    CalcFlatToDevice(FlatOrigin, DeviceOrigin, Scale, 2, corners, device);
    Result = {device[0].X, device[0].Y, device[1].X, device[1].Y};
    // The Y flip reverses the vertical order of the corners, so NormalizeRect may swap them; its
    // result is returned as given.
    return NormalizeRect(Result);
}

bool TCoordinateTransformator::CalcDeviceRectToFlat(const TFlatPoint& FlatOrigin,
                                                    const TPoint& DeviceOrigin, double Scale,
                                                    const TRect& R, TFlatRect& Result)
{
    const TPoint corners[2] = {{R.Left, R.Top}, {R.Right, R.Bottom}};
    TFlatPoint flat[2];
    CalcDeviceToFlat(FlatOrigin, DeviceOrigin, Scale, 2, corners, flat);
    Result = {flat[0].X, flat[0].Y, flat[1].X, flat[1].Y};
    return NormalizeFlatRect(Result);
}

bool HasTransformationSteps(TCoordinateTransformator& Transformator)
{
    // Uses a list of its own, so the transformator's FSteps and buffers stay untouched.
    TTransformationStepList steps;
    Transformator.FillSteps(steps);
    return !steps.empty();
}
