// Pointing the user at places: the shrinking ripple and the flashing
// squares. Both run on the clock and leave the screen as they found it.

#include "containers/custom_container.h"

#include "platform/forms/control_canvas.h"
#include "platform/system/input_queue.h"
#include "platform/system/system_info.h"

#include <algorithm>
#include <cmath>

namespace {

// Milliseconds of the ripple.
constexpr int RippleDuration = 500;

}  // namespace

// The point is made visible first, which may move the view, so P is recomputed from its flat
// position after the repaint. The start radius is the distance to the farthest client corner: for
// a 200 x 100 client and P at (10, 10) the corner (199, 99) gives about 208.9, so r is 209.
void TCustomContainer::RipplePoint(TPoint P)
{
    const TFlatPoint flat = DeviceToFlat(P);
    EnsurePointVisible(flat, 0);
    Repaint();
    P = FlatToDevice(flat);
    const int w = ClientWidth(), h = ClientHeight();
    double far = 0;
    for (TPoint corner : {TPoint{0, 0}, TPoint{w - 1, 0}, TPoint{0, h - 1}, TPoint{w - 1, h - 1}})
        far = std::max(far, std::hypot(double(corner.X - P.X), double(corner.Y - P.Y)));
    const int r = int(std::lround(far));
    if (r < 2)
        return;
    // Drawing with pmNot means drawing the same circle twice restores the pixels; each step erases
    // the previous circle before drawing the new one.
    TDirectDrawing direct(*this);
    TControlCanvas& canvas = *Canvas();
    canvas.Pen.Style = psSolid;
    canvas.Pen.Width = 3;
    canvas.Pen.Color = clBlack;
    canvas.Pen.Mode = pmNot;
    canvas.Brush.Style = bsClear;
    auto circle = [&](int radius) {
        canvas.Ellipse(P.X - radius, P.Y - radius, P.X + radius, P.Y + radius);
        canvas.FreeHandle();
    };
    const int64_t end = TickCount64() + RippleDuration;
    int drawn = -1;
    for (int64_t now = TickCount64(); now < end; now = TickCount64()) {
        // Cubic ease over 500 ms: at half time the radius is 0.125 * r, falling to 0 at the end.
        const int radius = int(std::lround(std::pow(double(end - now) / RippleDuration, 3) * r));
        // An unchanged radius is not redrawn, which would erase and redraw the same circle.
        if (radius == drawn)
            continue;
        if (drawn >= 0)
            circle(drawn);
        circle(radius);
        drawn = radius;
    }
    // The last circle is erased, leaving the screen as before.
    if (drawn >= 0)
        circle(drawn);
}

void TCustomContainer::RippleFlatPoint(const TFlatPoint& P) { RipplePoint(FlatToDevice(P)); }

void TCustomContainer::RippleModelPoint(const TModelPoint& P, TTransformKind Kind)
{
    RipplePoint(GetTransformator(Kind).ModelPointToDevice(P));
}

// Polls the queue without removing anything: true once Milliseconds pass, false as soon as a key,
// wheel or button message waits, which stays queued for the caller. With 0 it checks the queue
// once.
bool TCustomContainer::WaitUninterrupted(int Milliseconds)
{
    const int64_t end = TickCount64() + Milliseconds;
    for (;;) {
        for (uint32_t message : {WM_KEYDOWN, WM_MOUSEWHEEL, WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN}) {
            TMsg msg;
            if (PeekMessage(msg, nullptr, message, message, PM_NOREMOVE))
                return false;
        }
        if (TickCount64() >= end)
            return true;
    }
}

void TCustomContainer::FlashPoints(const TPoint* Points, int High, void* Data, TFlashCallback Callback,
                                   bool SkipDuplicates)
{
    std::vector<TPoint> shown;
    // With SkipDuplicates only the last occurrence of a point is kept: A, B, A shows B, A.
    for (int i = 0; i <= High; ++i)
        if (!SkipDuplicates || std::find(Points + i + 1, Points + High + 1, Points[i]) == Points + High + 1)
            shown.push_back(Points[i]);
    // Input that comes while the squares flash is kept for afterwards; a
    // key, wheel or button waiting cuts the flashing short.
    TInputLoopScope loop;
    TDirectDrawing direct(*this);
    TControlCanvas& canvas = *Canvas();
    constexpr int waits[3] = {2 * 50, 2 * 100, 2 * 50};
    bool interrupted = false;
    // Odd passes draw the squares and even passes erase them with the XOR pen, with waits of 100,
    // 200 and 100 ms between. The loop leaves only after pass 2 or pass 4, both erasing, so no
    // square stays; after an interruption the remaining waits are 0, and one during the first or
    // second wait ends the flashing after pass 2.
    for (int pass = 1; pass <= 4; ++pass) {
        canvas.Pen.Style = psSolid;
        canvas.Pen.Width = 1;
        canvas.Pen.Color = FlashColor;
        canvas.Pen.Mode = pmNotXor;
        canvas.Brush.Style = bsSolid;
        canvas.Brush.Color = FlashColor;
        for (const TPoint& p : shown)
            canvas.Rectangle(p.X - 5, p.Y - 5, p.X + 6, p.Y + 6);
        canvas.FreeHandle();
        if (Callback)
            Callback(canvas, Data);
        if (pass == 4)
            break;
        if (!WaitUninterrupted(interrupted ? 0 : waits[pass - 1])) {
            interrupted = true;
            if (pass == 2)
                break;
        }
    }
}

void TCustomContainer::FlashFlatPoints(const TFlatPoint* Points, int High, void* Data, TFlashCallback Callback,
                                       bool SkipDuplicates)
{
    TPointDynArray device;
    // Duplicates are judged after conversion, so with SkipDuplicates flat points landing on the
    // same pixel count as one.
    GetTransformator(0).FlatToDeviceArray(Points, High, device);
    FlashPoints(device.data(), High, Data, Callback, SkipDuplicates);
}

void TCustomContainer::FlashModelPoints(const TModelPoint* Points, int High, TTransformKind Kind, void* Data,
                                        TFlashCallback Callback, bool SkipDuplicates)
{
    TPointDynArray device;
    GetTransformator(Kind).ModelToDeviceArray(Points, High, device);
    FlashPoints(device.data(), High, Data, Callback, SkipDuplicates);
}
