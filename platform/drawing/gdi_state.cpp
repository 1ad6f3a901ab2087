/*
 * Maps each handle to its TDeviceContext and forwards to it. Setters read the old value from
 * State() and then call the context's setter, so the context decides how each change is applied.
 * Mode setters for stretching and arc direction refuse out-of-range values with 0 and leave the
 * state unchanged.
 */
#include "platform/drawing/gdi_state.h"

#include "platform/drawing/system_colors.h"

#include <cmath>

namespace {

// Previous is copied when the call is made, before Assign runs. The result is therefore the old
// value, even though Assign changes the state it was read from.
template <class T, class Set>
T Exchange(T Previous, Set Assign)
{
    Assign();
    return Previous;
}

// Previous is optional, and null skips the report.
void SetPrevious(TPoint* Previous, TPoint Value)
{
    if (Previous)
        *Previous = Value;
}

// std::lround rounds halves away from zero, so 2.5 becomes 3 and -2.5 becomes -3.
TPoint Round(const QPointF& P) { return {int(std::lround(P.x())), int(std::lround(P.y()))}; }

}  // namespace

int SaveDC(HDC DC) { return DeviceContext(DC).Save(); }

bool RestoreDC(HDC DC, int Level) { return DeviceContext(DC).Restore(Level); }

int SetROP2(HDC DC, int Rop2)
{
    TDeviceContext& dc = DeviceContext(DC);
    return Exchange(dc.State().Rop2, [&] { dc.SetRop2(Rop2); });
}

int GetROP2(HDC DC) { return DeviceContext(DC).State().Rop2; }

int SetBkMode(HDC DC, int Mode)
{
    TDeviceContext& dc = DeviceContext(DC);
    return Exchange(dc.State().BkMode, [&] { dc.SetBkMode(Mode); });
}

int GetBkMode(HDC DC) { return DeviceContext(DC).State().BkMode; }

TColor SetBkColor(HDC DC, TColor Color)
{
    TDeviceContext& dc = DeviceContext(DC);
    return Exchange(dc.State().BkColor, [&] { dc.SetBkColor(Color); });
}

TColor SetTextColor(HDC DC, TColor Color)
{
    TDeviceContext& dc = DeviceContext(DC);
    return Exchange(dc.State().TextColor, [&] { dc.SetTextColor(Color); });
}

unsigned SetTextAlign(HDC DC, unsigned Align)
{
    TDeviceContext& dc = DeviceContext(DC);
    return Exchange(dc.State().TextAlign, [&] { dc.SetTextAlign(Align); });
}

int SetPolyFillMode(HDC DC, int Mode)
{
    TDeviceContext& dc = DeviceContext(DC);
    return Exchange(dc.State().PolyFillMode, [&] { dc.SetPolyFillMode(Mode); });
}

int SetStretchBltMode(HDC DC, int Mode)
{
    TDeviceContext& dc = DeviceContext(DC);
    if (Mode < BLACKONWHITE || Mode > HALFTONE)
        return 0;
    return Exchange(dc.State().StretchMode, [&] { dc.SetStretchMode(Mode); });
}

int GetStretchBltMode(HDC DC) { return DeviceContext(DC).State().StretchMode; }

int SetArcDirection(HDC DC, int Direction)
{
    TDeviceContext& dc = DeviceContext(DC);
    if (Direction != AD_CLOCKWISE && Direction != AD_COUNTERCLOCKWISE)
        return 0;
    return Exchange(dc.State().ArcDirection, [&] { dc.SetArcDirection(Direction); });
}

bool SetBrushOrgEx(HDC DC, int X, int Y, TPoint* Previous)
{
    TDeviceContext& dc = DeviceContext(DC);
    SetPrevious(Previous, dc.State().BrushOrigin);
    dc.SetBrushOrigin({X, Y});
    return true;
}

bool MoveToEx(HDC DC, int X, int Y, TPoint* Previous)
{
    TDeviceContext& dc = DeviceContext(DC);
    SetPrevious(Previous, dc.State().CurrentPosition);
    dc.MoveTo(X, Y);
    return true;
}

bool LineTo(HDC DC, int X, int Y)
{
    DeviceContext(DC).LineTo(X, Y);
    return true;
}

bool SetWindowOrgEx(HDC DC, int X, int Y, TPoint* Previous)
{
    TDeviceContext& dc = DeviceContext(DC);
    SetPrevious(Previous, dc.State().WindowOrigin);
    dc.SetWindowOrigin({X, Y});
    return true;
}

bool GetWindowOrgEx(HDC DC, TPoint& Origin)
{
    Origin = DeviceContext(DC).State().WindowOrigin;
    return true;
}

bool SetViewportOrgEx(HDC DC, int X, int Y, TPoint* Previous)
{
    TDeviceContext& dc = DeviceContext(DC);
    SetPrevious(Previous, dc.State().ViewportOrigin);
    dc.SetViewportOrigin({X, Y});
    return true;
}

int SetGraphicsMode(HDC DC, int Mode)
{
    TDeviceContext& dc = DeviceContext(DC);
    const int previous = dc.State().GraphicsMode;
    // The old mode is read before the attempt, and a refusal returns 0.
    return dc.SetGraphicsMode(Mode) ? previous : 0;
}

int GetGraphicsMode(HDC DC) { return DeviceContext(DC).State().GraphicsMode; }

QTransform ToQTransform(const XFORM& T) { return QTransform(T.eM11, T.eM12, T.eM21, T.eM22, T.eDx, T.eDy); }

XFORM ToXFORM(const QTransform& T)
{
    return {float(T.m11()), float(T.m12()), float(T.m21()), float(T.m22()), float(T.dx()), float(T.dy())};
}

bool SetWorldTransform(HDC DC, const XFORM& Transform)
{
    return DeviceContext(DC).SetWorldTransform(ToQTransform(Transform));
}

bool GetWorldTransform(HDC DC, XFORM& Transform)
{
    Transform = ToXFORM(DeviceContext(DC).State().World);
    return true;
}

// With QTransform's row-vector convention, A * B applies A first. So LEFTMULTIPLY puts Transform
// before the current transform. A null Transform fails both multiply modes, while MWT_IDENTITY
// ignores it.
bool ModifyWorldTransform(HDC DC, const XFORM* Transform, int Mode)
{
    TDeviceContext& dc = DeviceContext(DC);
    const QTransform& current = dc.State().World;
    switch (Mode) {
    case MWT_IDENTITY: return dc.SetWorldTransform(QTransform());
    case MWT_LEFTMULTIPLY: return Transform && dc.SetWorldTransform(ToQTransform(*Transform) * current);
    case MWT_RIGHTMULTIPLY: return Transform && dc.SetWorldTransform(current * ToQTransform(*Transform));
    default: return false;
    }
}

// DeviceTransform maps logical coordinates to device coordinates. Results are rounded to whole
// pixels, and a Count of 0 or less changes nothing.
bool LPtoDP(HDC DC, TPoint* Points, int Count)
{
    const QTransform t = DeviceContext(DC).DeviceTransform();
    for (int i = 0; i < Count; ++i)
        Points[i] = Round(t.map(QPointF(Points[i].X, Points[i].Y)));
    return true;
}

bool DPtoLP(HDC DC, TPoint* Points, int Count)
{
    bool invertible = false;
    // For a non-invertible mapping, such as a zero scale, the result is false and the points are
    // left untouched.
    const QTransform t = DeviceContext(DC).DeviceTransform().inverted(&invertible);
    if (!invertible)
        return false;
    for (int i = 0; i < Count; ++i)
        Points[i] = Round(t.map(QPointF(Points[i].X, Points[i].Y)));
    return true;
}

TColor GetNearestColor(HDC DC, TColor Color)
{
    // Called only for its lookup of the handle. The result is unused.
    DeviceContext(DC);
    // Only the low 24 bits of the converted colour are returned, so the top byte is cleared.
    return ColorToRGB(Color) & 0xFFFFFF;
}
