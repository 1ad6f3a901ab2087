#pragma once
// The drawing surface's automation interfaces. They are dual in form but
// outside the type library: no type information describes them and their
// dispatch tables are empty, so clients call them through the function
// table only. Coordinates are model units, colours TColor values, pen,
// brush and font styles their enumeration values as integers.
//
// The members that hand out the surface, its point buffer, canvas, graphics
// object or device context give in-process pointers and handles; they mean
// something only to code running in the program itself.

#include "platform/com/dispatch.h"
#include "platform/com/dispatch_table.h"
#include "platform/com/safe_array.h"
#include "platform/com/word_bool.h"
#include "platform/drawing/device_context.h"

#include <cstdint>
#include <string>

class QWidget;
class TCanvas;
class TGpGraphics;
class TModelSurface;
struct TDoublePoint;

// A surface that something else attached: a container's, or a plain one.
class ICustomSurface : public IDispatch {
public:
    static constexpr GUID Iid = GuidLiteral("{77707005-170B-11D7-A13A-0050BF5A903A}");
    using BaseInterface = IDispatch;
    static const TDispatchTable& DispatchTable();

    // The surface object; null once it is gone.
    virtual HRESULT Surface(TModelSurface** Value) = 0;
    // The surface's device-point buffer with room for Count points, valid
    // until the next drawing call.
    virtual HRESULT PointBuffer(int32_t Count, TPoint** Value) = 0;
    virtual HRESULT ModelToDevice(double X, double Y, int32_t* DeviceX, int32_t* DeviceY) = 0;
    virtual HRESULT ModelToDeviceArray(const TDoublePoint* ModelPoints, TPoint* DevicePoints, int32_t Count) = 0;
    virtual HRESULT DC(HDC* Value) = 0;
    virtual HRESULT Canvas(TCanvas** Value) = 0;
    virtual HRESULT Graphics(TGpGraphics** Value) = 0;
    // Lines end in round caps in the antialiased mode.
    virtual HRESULT SetPen(TColor Color, double Width, int32_t Style) = 0;
    virtual HRESULT SetBrush(TColor Color, int32_t Style) = 0;
    // Size in points.
    virtual HRESULT SetFont(const std::u16string& Name, double Size, int32_t Style) = 0;
    virtual HRESULT Line(double X1, double Y1, double X2, double Y2) = 0;
    // The *Array members take a one-dimensional array of doubles X0, Y0,
    // X1, Y1, ...; the others Count points.
    virtual HRESULT PolylineArray(const TSafeArray* Points) = 0;
    virtual HRESULT Polyline(const TDoublePoint* Points, int32_t Count) = 0;
    virtual HRESULT BezierArray(const TSafeArray* Points) = 0;
    virtual HRESULT Bezier(const TDoublePoint* Points, int32_t Count) = 0;
    virtual HRESULT Arc(double Left, double Top, double Right, double Bottom, double StartX, double StartY,
                        double EndX, double EndY) = 0;
    virtual HRESULT FramePolygonArray(const TSafeArray* Points) = 0;
    virtual HRESULT FramePolygon(const TDoublePoint* Points, int32_t Count) = 0;
    virtual HRESULT FrameRect(double Left, double Top, double Right, double Bottom) = 0;
    virtual HRESULT FrameEllipse(double Left, double Top, double Right, double Bottom) = 0;
    virtual HRESULT FillPolygonArray(const TSafeArray* Points) = 0;
    virtual HRESULT FillPolygon(const TDoublePoint* Points, int32_t Count) = 0;
    virtual HRESULT FillRect(double Left, double Top, double Right, double Bottom) = 0;
    virtual HRESULT FillEllipse(double Left, double Top, double Right, double Bottom) = 0;
    virtual HRESULT Text(double X, double Y, const std::u16string& Text) = 0;

protected:
    ~ICustomSurface() = default;
};

// A plain surface that the client attaches itself.
class IModelSurface : public ICustomSurface {
public:
    static constexpr GUID Iid = GuidLiteral("{77707007-170B-11D7-A13A-0050BF5A903A}");
    using BaseInterface = ICustomSurface;
    static const TDispatchTable& DispatchTable();

    // 0 detached, 1 plain drawing, 2 antialiased drawing.
    virtual HRESULT Mode(int32_t* Value) = 0;
    virtual HRESULT Attach(HDC DC, WordBool UseGdiPlus) = 0;
    virtual HRESULT AttachWindow(QWidget* Window, WordBool UseGdiPlus) = 0;

protected:
    ~IModelSurface() = default;
};

// A container's drawing surface: the container binds it to its window, its
// paint copy or its content bitmap, in device or in flat coordinates.
class IContainerSurface : public ICustomSurface {
public:
    static constexpr GUID Iid = GuidLiteral("{77702009-170B-11D7-A13A-0050BF5A903A}");
    using BaseInterface = ICustomSurface;
    static const TDispatchTable& DispatchTable();

    virtual HRESULT Get_UseGdiPlus(WordBool* Value) = 0;
    // Binds the surface again in the other mode.
    virtual HRESULT Set_UseGdiPlus(WordBool Value) = 0;

protected:
    ~IContainerSurface() = default;
};
