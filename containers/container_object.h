#pragma once
// TCCustomContainer: the automation object of a container
// (ICustomContainer). The container makes it on the first request for its
// interface (TCustomContainer::GetInterface) and keeps a plain link to it;
// the object keeps a plain link back, and whichever goes first clears the
// other's. Once the container is gone every member succeeds with a neutral
// value (0, false, nil, 1.0 for ViewScale) and changes nothing.
//
// The objects that ViewOrigin, ViewCenter and VisibleRect hand out write a
// change back to the container (while it lives); the other geometry
// results are detached copies. Arguments that name other objects of the
// program (a master container, a mode handler) are taken by their Handle
// and must name a live object of the expected kind, else the member fails
// with E_INVALIDARG. Values of enumerations are checked before they are
// stored. A track that the user cancels, or that degenerates to a click,
// gives nil with success; any other error of a track is the member's
// failure.

#include "foundation/automation/com_object_link.h"
#include "foundation/geometry/geometry_records.h"
#include "platform/com/auto_object.h"
#include "typelib/container_interfaces.h"


class TCustomContainer;

class TCCustomContainer : public TAutoObject<ICustomContainer> {
public:
    explicit TCCustomContainer(TCustomContainer* Container);

    // The container; null once it is gone.
    TCustomContainer* Container() const { return link_.Get(); }

    // The write-backs of the objects handed out by ViewOrigin, ViewCenter
    // and VisibleRect.
    void ViewOriginChanged(const TFlatPoint& Point, int32_t Tag);
    void ViewCenterChanged(const TFlatPoint& Point, int32_t Tag);
    void VisibleRectChanged(const TFlatRect& Rect, int32_t Tag);

    HRESULT Get_ContentBitmapHandle(OLE_HANDLE* Value) override;
    HRESULT Get_ContentDC(HDC* Value) override;
    HRESULT Get_WindowHandle(OLE_HANDLE* Value) override;
    HRESULT Get_DC(HDC* Value) override;
    HRESULT Get_ContentWidth(int32_t* Value) override;
    HRESULT Get_ContentHeight(int32_t* Value) override;
    HRESULT Get_ViewScale(double* Value) override;
    HRESULT Set_ViewScale(double Value) override;
    HRESULT Get_ViewOrigin(IFlatPoint** Value) override;
    HRESULT Set_ViewOrigin(IFlatPoint* Value) override;
    HRESULT _Set_ViewOrigin(IFlatPoint** Value) override;
    HRESULT Get_SystemAxes(int32_t* Value) override;
    HRESULT Set_SystemAxes(int32_t Value) override;
    HRESULT Get_SystemAxesRotation(double* Value) override;
    HRESULT Set_SystemAxesRotation(double Value) override;
    HRESULT ModelRectToDevice(IModelRect* Rect, IRect** Value) override;
    HRESULT DeviceRectToModel(IRect* Rect, IModelRect** Value) override;
    HRESULT ModelToDevice(IModelPoint* Point, IPoint** Value) override;
    HRESULT DeviceToModel(IPoint* Point, IModelPoint** Value) override;
    HRESULT FlatToDeviceLength(double Length, double* Value) override;
    HRESULT DeviceToFlatLength(double Length, double* Value) override;
    HRESULT FlatToDeviceSquare(double Square, double* Value) override;
    HRESULT DeviceToFlatSquare(double Square, double* Value) override;
    HRESULT TrackPoint(int32_t Reserved, IFlatPoint** Value) override;
    HRESULT TrackModelPoint(int32_t Reserved, IModelPoint** Value) override;
    HRESULT TrackMultipoint(int32_t Reserved, IShapeMultipoint** Value) override;
    HRESULT TrackModelMultipoint(int32_t Reserved, IShapeMultipoint** Value) override;
    HRESULT TrackDividedRect(int32_t DivisionsX, int32_t DivisionsY, int32_t Reserved, IFlatRect** Value) override;
    HRESULT TrackRectangleShape(int32_t ShapeType, int32_t DivisionsX, int32_t DivisionsY, int32_t Reserved,
                                IShapePolyline** Value) override;
    HRESULT TrackFilledRect(int32_t Reserved, IFlatRect** Value) override;
    HRESULT TrackFilledRectangleShape(int32_t ShapeType, int32_t Reserved, IShapePolygon** Value) override;
    HRESULT TrackCell(IFlatPoint* CellSize, WordBool Snap, int32_t Reserved, IFlatRect** Value) override;
    HRESULT TrackAspectRect(int32_t Width, int32_t Height, int32_t Reserved, IFlatRect** Value) override;
    HRESULT TrackViewRect(int32_t Reserved, IFlatRect** Value) override;
    HRESULT TrackCircle(int32_t Reserved, IFlatRect** Value) override;
    HRESULT TrackCircleShape(int32_t ShapeType, int32_t Reserved, IShapePolyline** Value) override;
    HRESULT TrackFilledCircle(int32_t Reserved, IFlatRect** Value) override;
    HRESULT TrackFilledCircleShape(int32_t ShapeType, int32_t Reserved, IShapePolygon** Value) override;
    HRESULT TrackEllipseRect(int32_t Reserved, IFlatRect** Value) override;
    HRESULT TrackEllipseShape(int32_t ShapeType, int32_t Reserved, IShapePolyline** Value) override;
    HRESULT TrackFilledEllipseRect(int32_t Reserved, IFlatRect** Value) override;
    HRESULT TrackFilledEllipseShape(int32_t ShapeType, int32_t Reserved, IShapePolygon** Value) override;
    HRESULT TrackSegment(int32_t ShapeType, int32_t Reserved, IShapePolyline** Value) override;
    HRESULT TrackModelSegment(int32_t ShapeType, int32_t Reserved, IShapePolyline** Value) override;
    HRESULT TrackPolyline(int32_t ShapeType, int32_t Reserved, IShapePolyline** Value) override;
    HRESULT TrackModelPolyline(int32_t ShapeType, int32_t Reserved, IShapePolyline** Value) override;
    HRESULT TrackPolygon(int32_t ShapeType, int32_t Reserved, IShapePolygon** Value) override;
    HRESULT TrackModelPolygon(int32_t ShapeType, int32_t Reserved, IShapePolygon** Value) override;
    HRESULT TrackFilledPolygon(int32_t ShapeType, int32_t Reserved, IShapePolygon** Value) override;
    HRESULT TrackModelFilledPolygon(int32_t ShapeType, int32_t Reserved, IShapePolygon** Value) override;
    HRESULT ZoomInByRect() override;
    HRESULT ZoomOutByRect() override;
    HRESULT TrackMasterRect() override;
    HRESULT DragMasterView() override;
    HRESULT PickAndDragPan(WordBool* Value) override;
    HRESULT ZoomIn() override;
    HRESULT ZoomOut() override;
    HRESULT ZoomToFullExtent() override;
    HRESULT ZoomToRect(IFlatRect* Rect) override;
    HRESULT SetScaleCentered(double Scale, WordBool Animate) override;
    HRESULT SetView(double Scale, IFlatPoint* Origin, WordBool Animate) override;
    HRESULT ZoomToRectEx(IFlatRect* Rect, WordBool Animate) override;
    HRESULT SetViewCentered(double Scale, IFlatPoint* Center, WordBool Animate) override;
    HRESULT ScrollStep(int32_t Direction, WordBool Fast) override;
    HRESULT AutoScroll(IPoint* Point, WordBool* Value) override;
    HRESULT Get_Handle(OLE_HANDLE* Value) override;
    HRESULT LockBufferSize() override;
    HRESULT UnlockBufferSize() override;
    HRESULT DrawContentNow() override;
    HRESULT UpdateCursor() override;
    HRESULT CheckMouseCapture() override;
    HRESULT PushView() override;
    HRESULT PreviousView() override;
    HRESULT Get_LastViewScale(double* Value) override;
    HRESULT Get_LastViewOrigin(IModelPoint** Value) override;
    HRESULT UpdateScrollBars() override;
    HRESULT Get_MasterContainer(ICustomContainer** Value) override;
    HRESULT Set_MasterContainer(ICustomContainer* Value) override;
    HRESULT _Set_MasterContainer(ICustomContainer** Value) override;
    HRESULT Get_ClientWidth(int32_t* Value) override;
    HRESULT Get_ClientHeight(int32_t* Value) override;
    HRESULT Get_ViewCenter(IFlatPoint** Value) override;
    HRESULT Set_ViewCenter(IFlatPoint* Value) override;
    HRESULT _Set_ViewCenter(IFlatPoint** Value) override;
    HRESULT EnsureRectVisible(IFlatRect* Rect, WordBool Animate) override;
    HRESULT Get_FixedCursor(int32_t* Value) override;
    HRESULT Set_FixedCursor(int32_t Value) override;
    HRESULT Get_ContentModelSurface(IContainerSurface** Value) override;
    HRESULT Get_ContentDeviceSurface(IContainerSurface** Value) override;
    HRESULT Get_ScreenModelSurface(IContainerSurface** Value) override;
    HRESULT Get_ScreenDeviceSurface(IContainerSurface** Value) override;
    HRESULT Get_MemoryModelSurface(IContainerSurface** Value) override;
    HRESULT Get_MemoryDeviceSurface(IContainerSurface** Value) override;
    HRESULT Invalidate() override;
    HRESULT Repaint() override;
    HRESULT Get_ModeHandler(IContainerModeHandler** Value) override;
    HRESULT SetModeHandler(IContainerModeHandler* Handler) override;
    HRESULT SetModeHandlerEx(IContainerModeHandler* Handler, int32_t Tag, int32_t Data) override;
    HRESULT SetModeByName(const std::u16string& Name, int32_t Tag, int32_t Data) override;
    HRESULT Get_ModeHandlerCount(int32_t* Value) override;
    HRESULT Get_ModeHandlers(int32_t Index, IContainerModeHandler** Value) override;
    HRESULT AddModeHandler(IContainerModeEvents* Events, IContainerModeHandler** Value) override;
    HRESULT Get_BufferRect(IFlatRect** Value) override;
    HRESULT RedrawAll(WordBool Erase) override;
    HRESULT Get_VisibleRect(IFlatRect** Value) override;
    HRESULT Set_VisibleRect(IFlatRect* Value) override;
    HRESULT _Set_VisibleRect(IFlatRect** Value) override;
    HRESULT Get_MultipointTracker(int32_t* Value) override;
    HRESULT Set_MultipointTracker(int32_t Value) override;
    HRESULT Get_TrackStopMode(int32_t* Value) override;
    HRESULT Set_TrackStopMode(int32_t Value) override;
    HRESULT Set_ScrollBars(WordBool Value) override;
    HRESULT Get_ScrollBars(WordBool* Value) override;
    HRESULT Set_BorderStyle(int32_t Value) override;
    HRESULT Get_BorderStyle(int32_t* Value) override;
    HRESULT Set_ScrollTracking(WordBool Value) override;
    HRESULT Get_ScrollTracking(WordBool* Value) override;
    HRESULT FlashPoint(int32_t X, int32_t Y) override;
    HRESULT FlashFlatPoint(double X, double Y) override;
    HRESULT FlashModelPoint(double X, double Y, int32_t Reserved) override;
    HRESULT FlashPoints(const TSafeArray* Coordinates) override;
    HRESULT FlashFlatPoints(const TSafeArray* Coordinates) override;
    HRESULT FlashModelPoints(const TSafeArray* Coordinates, int32_t Reserved) override;
    HRESULT RipplePoint(int32_t X, int32_t Y) override;
    HRESULT RippleFlatPoint(double X, double Y) override;
    HRESULT RippleModelPoint(double X, double Y, int32_t Reserved) override;
    HRESULT BeginUpdate() override;
    HRESULT EndUpdate() override;
    HRESULT Set_ShowGrid(WordBool Value) override;
    HRESULT Get_ShowGrid(WordBool* Value) override;
    HRESULT Set_GridSizeX(double Value) override;
    HRESULT Get_GridSizeX(double* Value) override;
    HRESULT Get_ActualGridSizeX(double* Value) override;
    HRESULT Set_GridSizeY(double Value) override;
    HRESULT Get_GridSizeY(double* Value) override;
    HRESULT Get_ActualGridSizeY(double* Value) override;
    HRESULT Set_GridType(int32_t Value) override;
    HRESULT Get_GridType(int32_t* Value) override;
    HRESULT Get_ActualGridType(int32_t* Value) override;
    HRESULT Set_GridColor(int32_t Value) override;
    HRESULT Get_GridColor(int32_t* Value) override;
    HRESULT Get_ActualGridColor(int32_t* Value) override;

protected:
    // Runs Body (the container) while the container lives; S_OK otherwise.
    template <class Body>
    HRESULT Act(Body&& body)
    {
        return SafeCall([&] {
            if (TCustomContainer* container = Container())
                body(*container);
        });
    }
    // *Value := Neutral, then Body's value while the container lives.
    template <class T, class Body>
    HRESULT Read(T* Value, T Neutral, Body&& body)
    {
        if (Value == nullptr)
            return E_POINTER;
        *Value = Neutral;
        return SafeCall([&] {
            if (TCustomContainer* container = Container())
                *Value = body(*container);
        });
    }
    // The same for an interface result, nil first.
    template <class I, class Body>
    HRESULT ReadObject(I** Value, Body&& body)
    {
        if (Value == nullptr)
            return E_POINTER;
        *Value = nullptr;
        return SafeCall([&] {
            if (TCustomContainer* container = Container())
                *Value = ComPtr<I>(body(*container)).Detach();
        });
    }

private:
    TModelLink<TCustomContainer> link_;

    // A track's result: nil with success when the user cancelled it or it
    // degenerated to a click, the failure of any other error.
    template <class I, class Body>
    HRESULT Track(I** Value, Body&& body);
};
