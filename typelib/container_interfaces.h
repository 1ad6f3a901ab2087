#pragma once
// The container's automation interface: the view (scale, origin, centre,
// visible rectangle, axes), coordinate conversions, interactive tracking
// with geometry or shape results, zoom and navigation, the view history,
// the master container, the six drawing surfaces, the mode handlers (also
// modes that an outside object implements), flashing and ripple marks,
// update brackets and the grid. Dual in form but outside the type library:
// no type information describes it, its dispatch table is empty and clients
// call it through the function table, in the order below.
//
// Window and bitmap handles, and the container's own Handle, are 32-bit ids
// of live objects, never addresses; device contexts are the platform's ids.
// Arguments named Reserved are not used: the model members always work in
// the container's default transformation kind.

#include "platform/com/dispatch.h"
#include "platform/com/dispatch_table.h"
#include "platform/com/word_bool.h"
#include "platform/drawing/device_context.h"
#include "typelib/ole_handle.h"

#include <cstdint>
#include <string>

class IContainerModeEvents;
class IContainerModeHandler;
class IContainerSurface;
class IFlatPoint;
class IFlatRect;
class IModelPoint;
class IModelRect;
class IPoint;
class IRect;
class IShapeMultipoint;
class IShapePolygon;
class IShapePolyline;
class TSafeArray;

class ICustomContainer : public IDispatch {
public:
    static constexpr GUID Iid = GuidLiteral("{7770200E-170B-11D7-A13A-0050BF5A903A}");
    using BaseInterface = IDispatch;
    static const TDispatchTable& DispatchTable();

    // --- Buffers, window and view ------------------------------------------
    virtual HRESULT Get_ContentBitmapHandle(OLE_HANDLE* Value) = 0;
    virtual HRESULT Get_ContentDC(HDC* Value) = 0;
    virtual HRESULT Get_WindowHandle(OLE_HANDLE* Value) = 0;
    virtual HRESULT Get_DC(HDC* Value) = 0;
    virtual HRESULT Get_ContentWidth(int32_t* Value) = 0;
    virtual HRESULT Get_ContentHeight(int32_t* Value) = 0;
    virtual HRESULT Get_ViewScale(double* Value) = 0;
    virtual HRESULT Set_ViewScale(double Value) = 0;
    // The flat point at the top-left corner; changing the object moves the view.
    virtual HRESULT Get_ViewOrigin(IFlatPoint** Value) = 0;
    virtual HRESULT Set_ViewOrigin(IFlatPoint* Value) = 0;
    virtual HRESULT _Set_ViewOrigin(IFlatPoint** Value) = 0;
    virtual HRESULT Get_SystemAxes(int32_t* Value) = 0;
    virtual HRESULT Set_SystemAxes(int32_t Value) = 0;
    // Radians.
    virtual HRESULT Get_SystemAxesRotation(double* Value) = 0;
    virtual HRESULT Set_SystemAxesRotation(double Value) = 0;

    // --- Conversions -------------------------------------------------------
    virtual HRESULT ModelRectToDevice(IModelRect* Rect, IRect** Value) = 0;
    virtual HRESULT DeviceRectToModel(IRect* Rect, IModelRect** Value) = 0;
    virtual HRESULT ModelToDevice(IModelPoint* Point, IPoint** Value) = 0;
    virtual HRESULT DeviceToModel(IPoint* Point, IModelPoint** Value) = 0;
    virtual HRESULT FlatToDeviceLength(double Length, double* Value) = 0;
    virtual HRESULT DeviceToFlatLength(double Length, double* Value) = 0;
    virtual HRESULT FlatToDeviceSquare(double Square, double* Value) = 0;
    virtual HRESULT DeviceToFlatSquare(double Square, double* Value) = 0;

    // --- Tracking: nil when the user cancels ------------------------------
    virtual HRESULT TrackPoint(int32_t Reserved, IFlatPoint** Value) = 0;
    virtual HRESULT TrackModelPoint(int32_t Reserved, IModelPoint** Value) = 0;
    virtual HRESULT TrackMultipoint(int32_t Reserved, IShapeMultipoint** Value) = 0;
    virtual HRESULT TrackModelMultipoint(int32_t Reserved, IShapeMultipoint** Value) = 0;
    virtual HRESULT TrackDividedRect(int32_t DivisionsX, int32_t DivisionsY, int32_t Reserved,
                                     IFlatRect** Value) = 0;
    virtual HRESULT TrackRectangleShape(int32_t ShapeType, int32_t DivisionsX, int32_t DivisionsY,
                                        int32_t Reserved, IShapePolyline** Value) = 0;
    virtual HRESULT TrackFilledRect(int32_t Reserved, IFlatRect** Value) = 0;
    virtual HRESULT TrackFilledRectangleShape(int32_t ShapeType, int32_t Reserved, IShapePolygon** Value) = 0;
    virtual HRESULT TrackCell(IFlatPoint* CellSize, WordBool Snap, int32_t Reserved, IFlatRect** Value) = 0;
    virtual HRESULT TrackAspectRect(int32_t Width, int32_t Height, int32_t Reserved, IFlatRect** Value) = 0;
    virtual HRESULT TrackViewRect(int32_t Reserved, IFlatRect** Value) = 0;
    // The circle's bounding square.
    virtual HRESULT TrackCircle(int32_t Reserved, IFlatRect** Value) = 0;
    virtual HRESULT TrackCircleShape(int32_t ShapeType, int32_t Reserved, IShapePolyline** Value) = 0;
    virtual HRESULT TrackFilledCircle(int32_t Reserved, IFlatRect** Value) = 0;
    virtual HRESULT TrackFilledCircleShape(int32_t ShapeType, int32_t Reserved, IShapePolygon** Value) = 0;
    virtual HRESULT TrackEllipseRect(int32_t Reserved, IFlatRect** Value) = 0;
    virtual HRESULT TrackEllipseShape(int32_t ShapeType, int32_t Reserved, IShapePolyline** Value) = 0;
    virtual HRESULT TrackFilledEllipseRect(int32_t Reserved, IFlatRect** Value) = 0;
    virtual HRESULT TrackFilledEllipseShape(int32_t ShapeType, int32_t Reserved, IShapePolygon** Value) = 0;
    virtual HRESULT TrackSegment(int32_t ShapeType, int32_t Reserved, IShapePolyline** Value) = 0;
    virtual HRESULT TrackModelSegment(int32_t ShapeType, int32_t Reserved, IShapePolyline** Value) = 0;
    virtual HRESULT TrackPolyline(int32_t ShapeType, int32_t Reserved, IShapePolyline** Value) = 0;
    virtual HRESULT TrackModelPolyline(int32_t ShapeType, int32_t Reserved, IShapePolyline** Value) = 0;
    virtual HRESULT TrackPolygon(int32_t ShapeType, int32_t Reserved, IShapePolygon** Value) = 0;
    virtual HRESULT TrackModelPolygon(int32_t ShapeType, int32_t Reserved, IShapePolygon** Value) = 0;
    virtual HRESULT TrackFilledPolygon(int32_t ShapeType, int32_t Reserved, IShapePolygon** Value) = 0;
    virtual HRESULT TrackModelFilledPolygon(int32_t ShapeType, int32_t Reserved, IShapePolygon** Value) = 0;

    // --- Zoom and navigation -----------------------------------------------
    virtual HRESULT ZoomInByRect() = 0;
    virtual HRESULT ZoomOutByRect() = 0;
    virtual HRESULT TrackMasterRect() = 0;
    virtual HRESULT DragMasterView() = 0;
    // False when the pan did not come to its end.
    virtual HRESULT PickAndDragPan(WordBool* Value) = 0;
    virtual HRESULT ZoomIn() = 0;
    virtual HRESULT ZoomOut() = 0;
    virtual HRESULT ZoomToFullExtent() = 0;
    virtual HRESULT ZoomToRect(IFlatRect* Rect) = 0;
    virtual HRESULT SetScaleCentered(double Scale, WordBool Animate) = 0;
    virtual HRESULT SetView(double Scale, IFlatPoint* Origin, WordBool Animate) = 0;
    virtual HRESULT ZoomToRectEx(IFlatRect* Rect, WordBool Animate) = 0;
    virtual HRESULT SetViewCentered(double Scale, IFlatPoint* Center, WordBool Animate) = 0;
    // Direction 0 up, then clockwise to 7 up-left; other values do nothing.
    virtual HRESULT ScrollStep(int32_t Direction, WordBool Fast) = 0;
    virtual HRESULT AutoScroll(IPoint* Point, WordBool* Value) = 0;
    // Identifies the container while it lives.
    virtual HRESULT Get_Handle(OLE_HANDLE* Value) = 0;
    virtual HRESULT LockBufferSize() = 0;
    virtual HRESULT UnlockBufferSize() = 0;
    virtual HRESULT DrawContentNow() = 0;
    virtual HRESULT UpdateCursor() = 0;
    virtual HRESULT CheckMouseCapture() = 0;

    // --- View history and the master ---------------------------------------
    virtual HRESULT PushView() = 0;
    virtual HRESULT PreviousView() = 0;
    virtual HRESULT Get_LastViewScale(double* Value) = 0;
    // The flat origin of the newest recorded view.
    virtual HRESULT Get_LastViewOrigin(IModelPoint** Value) = 0;
    virtual HRESULT UpdateScrollBars() = 0;
    virtual HRESULT Get_MasterContainer(ICustomContainer** Value) = 0;
    virtual HRESULT Set_MasterContainer(ICustomContainer* Value) = 0;
    virtual HRESULT _Set_MasterContainer(ICustomContainer** Value) = 0;
    virtual HRESULT Get_ClientWidth(int32_t* Value) = 0;
    virtual HRESULT Get_ClientHeight(int32_t* Value) = 0;
    // Changing the object recentres the view.
    virtual HRESULT Get_ViewCenter(IFlatPoint** Value) = 0;
    virtual HRESULT Set_ViewCenter(IFlatPoint* Value) = 0;
    virtual HRESULT _Set_ViewCenter(IFlatPoint** Value) = 0;
    virtual HRESULT EnsureRectVisible(IFlatRect* Rect, WordBool Animate) = 0;
    // A signed 16-bit cursor identifier; 0 none.
    virtual HRESULT Get_FixedCursor(int32_t* Value) = 0;
    virtual HRESULT Set_FixedCursor(int32_t Value) = 0;

    // --- Surfaces ----------------------------------------------------------
    virtual HRESULT Get_ContentModelSurface(IContainerSurface** Value) = 0;
    virtual HRESULT Get_ContentDeviceSurface(IContainerSurface** Value) = 0;
    virtual HRESULT Get_ScreenModelSurface(IContainerSurface** Value) = 0;
    virtual HRESULT Get_ScreenDeviceSurface(IContainerSurface** Value) = 0;
    virtual HRESULT Get_MemoryModelSurface(IContainerSurface** Value) = 0;
    virtual HRESULT Get_MemoryDeviceSurface(IContainerSurface** Value) = 0;
    // Both only once the content is drawn completely.
    virtual HRESULT Invalidate() = 0;
    virtual HRESULT Repaint() = 0;

    // --- Mode handlers -----------------------------------------------------
    virtual HRESULT Get_ModeHandler(IContainerModeHandler** Value) = 0;
    virtual HRESULT SetModeHandler(IContainerModeHandler* Handler) = 0;
    virtual HRESULT SetModeHandlerEx(IContainerModeHandler* Handler, int32_t Tag, int32_t Data) = 0;
    virtual HRESULT SetModeByName(const std::u16string& Name, int32_t Tag, int32_t Data) = 0;
    virtual HRESULT Get_ModeHandlerCount(int32_t* Value) = 0;
    virtual HRESULT Get_ModeHandlers(int32_t Index, IContainerModeHandler** Value) = 0;
    // Registers a mode that Events implements; it is not made current.
    virtual HRESULT AddModeHandler(IContainerModeEvents* Events, IContainerModeHandler** Value) = 0;

    // --- Buffer, visible area and published properties ---------------------
    virtual HRESULT Get_BufferRect(IFlatRect** Value) = 0;
    virtual HRESULT RedrawAll(WordBool Erase) = 0;
    // Changing the object shows the new rectangle.
    virtual HRESULT Get_VisibleRect(IFlatRect** Value) = 0;
    virtual HRESULT Set_VisibleRect(IFlatRect* Value) = 0;
    virtual HRESULT _Set_VisibleRect(IFlatRect** Value) = 0;
    virtual HRESULT Get_MultipointTracker(int32_t* Value) = 0;
    virtual HRESULT Set_MultipointTracker(int32_t Value) = 0;
    virtual HRESULT Get_TrackStopMode(int32_t* Value) = 0;
    virtual HRESULT Set_TrackStopMode(int32_t Value) = 0;
    // Both bars or none.
    virtual HRESULT Set_ScrollBars(WordBool Value) = 0;
    virtual HRESULT Get_ScrollBars(WordBool* Value) = 0;
    virtual HRESULT Set_BorderStyle(int32_t Value) = 0;
    virtual HRESULT Get_BorderStyle(int32_t* Value) = 0;
    virtual HRESULT Set_ScrollTracking(WordBool Value) = 0;
    virtual HRESULT Get_ScrollTracking(WordBool* Value) = 0;

    // --- Pointing at places ------------------------------------------------
    virtual HRESULT FlashPoint(int32_t X, int32_t Y) = 0;
    virtual HRESULT FlashFlatPoint(double X, double Y) = 0;
    virtual HRESULT FlashModelPoint(double X, double Y, int32_t Reserved) = 0;
    // A one-dimensional array of numbers X0, Y0, X1, Y1, ...; a missing last
    // Y is 0 and equal points flash once.
    virtual HRESULT FlashPoints(const TSafeArray* Coordinates) = 0;
    virtual HRESULT FlashFlatPoints(const TSafeArray* Coordinates) = 0;
    virtual HRESULT FlashModelPoints(const TSafeArray* Coordinates, int32_t Reserved) = 0;
    virtual HRESULT RipplePoint(int32_t X, int32_t Y) = 0;
    virtual HRESULT RippleFlatPoint(double X, double Y) = 0;
    virtual HRESULT RippleModelPoint(double X, double Y, int32_t Reserved) = 0;
    virtual HRESULT BeginUpdate() = 0;
    virtual HRESULT EndUpdate() = 0;

    // --- Grid: the Actual getters ask the container's overridable queries --
    virtual HRESULT Set_ShowGrid(WordBool Value) = 0;
    virtual HRESULT Get_ShowGrid(WordBool* Value) = 0;
    virtual HRESULT Set_GridSizeX(double Value) = 0;
    virtual HRESULT Get_GridSizeX(double* Value) = 0;
    virtual HRESULT Get_ActualGridSizeX(double* Value) = 0;
    virtual HRESULT Set_GridSizeY(double Value) = 0;
    virtual HRESULT Get_GridSizeY(double* Value) = 0;
    virtual HRESULT Get_ActualGridSizeY(double* Value) = 0;
    virtual HRESULT Set_GridType(int32_t Value) = 0;
    virtual HRESULT Get_GridType(int32_t* Value) = 0;
    virtual HRESULT Get_ActualGridType(int32_t* Value) = 0;
    virtual HRESULT Set_GridColor(int32_t Value) = 0;
    virtual HRESULT Get_GridColor(int32_t* Value) = 0;
    virtual HRESULT Get_ActualGridColor(int32_t* Value) = 0;

protected:
    ~ICustomContainer() = default;
};
