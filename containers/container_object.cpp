// The container automation object: link, view, conversions, navigation,
// history, the master container and the published properties.

#include "containers/container_object.h"

#include "containers/container_object_arguments.h"

#include "containers/custom_container.h"
#include "foundation/automation/geometry_conversions.h"
#include "foundation/automation/handle_table.h"
#include "foundation/automation/owner_callback.h"
#include "platform/com/ole_errors.h"
#include "platform/drawing/bitmap.h"
#include "platform/forms/control_canvas.h"
#include "platform/forms/forms.h"

namespace {

// Any nonzero Animate gives 2, the same value that ZoomIn, ZoomOut, ZoomToFullExtent, ZoomToRect,
// ScrollStep and AutoScroll always pass; false gives 0.
int Anim(WordBool Animate) { return Animate ? 2 : 0; }

// Reads an automation point into a record. The record is value-initialized first, so it holds
// zeros before IFlatPointToFlatPoint fills it.
TFlatPoint FlatPointOf(IFlatPoint* P)
{
    TFlatPoint rec{};
    IFlatPointToFlatPoint(P, rec);
    return rec;
}

// The rectangle counterpart of FlatPointOf: a value-initialized record filled by
// IFlatRectToFlatRect.
TFlatRect FlatRectOf(IFlatRect* R)
{
    TFlatRect rec{};
    IFlatRectToFlatRect(R, rec);
    return rec;
}

// Throws E_INVALIDARG with the refused handle in the message. Being [[noreturn]] lets
// ArgumentContainer and ArgumentHandler end on this call without a return statement.
[[noreturn]] void RaiseInvalidHandle(OLE_HANDLE Handle)
{
    throw EOleSysError(E_INVALIDARG, "Неизвестный идентификатор объекта (" + std::to_string(Handle) + ")");
}

} // namespace

// Both bounds are inclusive. For example, with First 0 and Last 7, a Value of 7 comes back
// unchanged and 8 throws. Inside Act the exception becomes the member's failure, before anything
// is stored.
int32_t CheckedRange(int32_t Value, int32_t First, int32_t Last)
{
    if (Value < First || Value > Last)
        throw EOleSysError(E_INVALIDARG, "Недопустимое значение: " + std::to_string(Value));
    return Value;
}

TCustomContainer* ArgumentContainer(ICustomContainer* Argument)
{
    OLE_HANDLE handle = 0;
    // The comma expression first runs Get_Handle under OleCheck, which throws if that call fails,
    // and only then tests the handle. A nil interface or a zero handle gives null, which lets a
    // caller clear a link.
    if (Argument == nullptr || (OleCheck(Argument->Get_Handle(&handle)), handle == 0))
        return nullptr;
    // A linear search of ContainerList that compares each container's ContainerHandle with the
    // argument's handle.
    for (TCustomContainer* container : ContainerList())
        if (container->ContainerHandle() == handle)
            return container;
    // A nonzero handle that matches no listed container is refused rather than treated as nil.
    RaiseInvalidHandle(handle);
}

TContainerModeHandler* ArgumentHandler(TCustomContainer& Container, IContainerModeHandler* Argument)
{
    OLE_HANDLE handle = 0;
    if (Argument == nullptr || (OleCheck(Argument->Get_Handle(&handle)), handle == 0))
        return nullptr;
    // The handle is looked up in the automation handle table. When that lookup yields no handler,
    // the loop below never runs and the handle is refused.
    const TComObjectLink* link = AutomationHandles().Find(handle);
    TContainerModeHandler* handler = link ? link->Owner<TContainerModeHandler>() : nullptr;
    // A handler that exists is still refused unless it is one of Container's own mode handlers,
    // found by pointer comparison over its index range.
    for (int i = 0; handler != nullptr && i < Container.GetModeHandlerCount(); ++i)
        if (Container.GetModeHandler(i) == handler)
            return handler;
    RaiseInvalidHandle(handle);
}

// link_ pairs this object's IUnknown with the container. Container() reads link_, and it is null
// once the container is gone.
TCCustomContainer::TCCustomContainer(TCustomContainer* Container) : link_(GetUnknown(), Container) {}

// --- Write-backs ---------------------------------------------------------

void TCCustomContainer::ViewOriginChanged(const TFlatPoint& Point, int32_t)
{
    // Tag is ignored. After the container is gone, an edit made through a handed-out point is
    // silently dropped.
    if (TCustomContainer* container = Container())
        container->SetViewOrigin(Point);
}

void TCCustomContainer::ViewCenterChanged(const TFlatPoint& Point, int32_t)
{
    if (TCustomContainer* container = Container())
        container->SetViewCenter(Point);
}

void TCCustomContainer::VisibleRectChanged(const TFlatRect& Rect, int32_t)
{
    // An edit to the rectangle handed out by Get_VisibleRect goes through ShowRect, the same call
    // that Set_VisibleRect makes.
    if (TCustomContainer* container = Container())
        container->ShowRect(Rect);
}

// --- Buffers, window and view ----------------------------------------------

HRESULT TCCustomContainer::Get_ContentBitmapHandle(OLE_HANDLE* Value)
{
    return Read(Value, OLE_HANDLE(0), [](TCustomContainer& c) { return c.ContentBitmapHandle(); });
}

HRESULT TCCustomContainer::Get_ContentDC(HDC* Value)
{
    // The DC of the content bitmap's canvas. Get_DC, by contrast, returns the DC of the
    // container's own canvas.
    return Read(Value, HDC(0), [](TCustomContainer& c) { return c.GetContentBitmap().Canvas().GetHandle(); });
}

HRESULT TCCustomContainer::Get_WindowHandle(OLE_HANDLE* Value)
{
    // Reads the window handle from the container's ComObject member.
    return Read(Value, OLE_HANDLE(0), [](TCustomContainer& c) { return c.ComObject.Handle(); });
}

HRESULT TCCustomContainer::Get_DC(HDC* Value)
{
    return Read(Value, HDC(0), [](TCustomContainer& c) { return c.Canvas()->GetHandle(); });
}

HRESULT TCCustomContainer::Get_ContentWidth(int32_t* Value)
{
    return Read(Value, 0, [](TCustomContainer& c) { return c.GetContentBitmap().GetWidth(); });
}

HRESULT TCCustomContainer::Get_ContentHeight(int32_t* Value)
{
    return Read(Value, 0, [](TCustomContainer& c) { return c.GetContentBitmap().GetHeight(); });
}

HRESULT TCCustomContainer::Get_ViewScale(double* Value)
{
    // The neutral value here is 1.0, not 0, so a reader after the container is gone still sees a
    // scale it can divide by.
    return Read(Value, 1.0, [](TCustomContainer& c) { return c.ViewScale(); });
}

HRESULT TCCustomContainer::Set_ViewScale(double Value)
{
    return Act([&](TCustomContainer& c) { c.SetViewScale(Value); });
}

HRESULT TCCustomContainer::Get_ViewOrigin(IFlatPoint** Value)
{
    return ReadObject(Value, [&](TCustomContainer& c) {
        // The callback holds a ComPtr to this object, so the handed-out point keeps this
        // automation object alive. Writes to the point arrive in ViewOriginChanged with tag 0.
        return FlatPointToIFlatPoint(c.ViewOrigin(), 0,
                                     BindToOwner(ComPtr<TCCustomContainer>(this), &TCCustomContainer::ViewOriginChanged));
    });
}

HRESULT TCCustomContainer::Set_ViewOrigin(IFlatPoint* Value)
{
    return Act([&](TCustomContainer& c) { c.SetViewOrigin(FlatPointOf(Value)); });
}

HRESULT TCCustomContainer::_Set_ViewOrigin(IFlatPoint** Value)
{
    // The by-reference put variant: a nil outer pointer is forwarded as a nil interface.
    return Set_ViewOrigin(Value ? *Value : nullptr);
}

HRESULT TCCustomContainer::Get_SystemAxes(int32_t* Value)
{
    return Read(Value, 0, [](TCustomContainer& c) { return int32_t(c.SystemAxes()); });
}

HRESULT TCCustomContainer::Set_SystemAxes(int32_t Value)
{
    // The value is checked against saXright_Yup..saXdown_Yleft before the cast, so no value
    // outside the enumeration is ever stored.
    return Act([&](TCustomContainer& c) { c.SetSystemAxes(TSystemAxes(CheckedRange(Value, saXright_Yup, saXdown_Yleft))); });
}

HRESULT TCCustomContainer::Get_SystemAxesRotation(double* Value)
{
    return Read(Value, 0.0, [](TCustomContainer& c) { return c.SystemAxesRotation(); });
}

HRESULT TCCustomContainer::Set_SystemAxesRotation(double Value)
{
    return Act([&](TCustomContainer& c) { c.SetSystemAxesRotation(Value); });
}

// --- Conversions -----------------------------------------------------------

HRESULT TCCustomContainer::ModelRectToDevice(IModelRect* Rect, IRect** Value)
{
    return ReadObject(Value, [&](TCustomContainer& c) {
        TModelRect r{};
        IModelRectToModelRect(Rect, r);
        // Uses transformator 0, as every conversion here does. The empty third argument gives a
        // detached copy with no write-back.
        return RectToIRect(c.GetTransformator(0).ModelRectToDevice(r), 0, {});
    });
}

HRESULT TCCustomContainer::DeviceRectToModel(IRect* Rect, IModelRect** Value)
{
    return ReadObject(Value, [&](TCustomContainer& c) {
        TRect r{};
        IRectToRect(Rect, r);
        return ModelRectToIModelRect(c.GetTransformator(0).DeviceRectToModel(r), 0, {});
    });
}

HRESULT TCCustomContainer::ModelToDevice(IModelPoint* Point, IPoint** Value)
{
    return ReadObject(Value, [&](TCustomContainer& c) {
        TModelPoint p{};
        IModelPointToModelPoint(Point, p);
        // The transformator maps the model point to flat coordinates, and the container then maps
        // flat to device. This order keeps the container's own view transform as the last step.
        return PointToIPoint(c.FlatToDevice(c.GetTransformator(0).ModelPointToFlat(p)), 0, {});
    });
}

HRESULT TCCustomContainer::DeviceToModel(IPoint* Point, IModelPoint** Value)
{
    return ReadObject(Value, [&](TCustomContainer& c) {
        TPoint p{};
        IPointToPoint(Point, p);
        // The exact reverse of ModelToDevice: device to flat through the container, then flat to
        // model through transformator 0.
        return ModelPointToIModelPoint(c.GetTransformator(0).FlatPointToModel(c.DeviceToFlat(p)), 0, {});
    });
}

HRESULT TCCustomContainer::FlatToDeviceLength(double Length, double* Value)
{
    return Read(Value, 0.0, [&](TCustomContainer& c) { return c.FlatToDeviceLength(Length); });
}

HRESULT TCCustomContainer::DeviceToFlatLength(double Length, double* Value)
{
    return Read(Value, 0.0, [&](TCustomContainer& c) { return c.DeviceToFlatLength(Length); });
}

HRESULT TCCustomContainer::FlatToDeviceSquare(double Square, double* Value)
{
    // The Square pair converts area values, kept separate from the Length pair.
    return Read(Value, 0.0, [&](TCustomContainer& c) { return c.FlatToDeviceSquare(Square); });
}

HRESULT TCCustomContainer::DeviceToFlatSquare(double Square, double* Value)
{
    return Read(Value, 0.0, [&](TCustomContainer& c) { return c.DeviceToFlatSquare(Square); });
}

// --- Zoom and navigation ---------------------------------------------------

HRESULT TCCustomContainer::DragMasterView()
{
    return Act([](TCustomContainer& c) { c.DragMasterView(); });
}

HRESULT TCCustomContainer::ZoomIn()
{
    // Steps by 2 with false. ZoomOut and ZoomToFullExtent below likewise pass fixed arguments
    // rather than anything the caller supplies.
    return Act([](TCustomContainer& c) { c.ZoomIn(2, false); });
}

HRESULT TCCustomContainer::ZoomOut()
{
    return Act([](TCustomContainer& c) { c.ZoomOut(2, false); });
}

HRESULT TCCustomContainer::ZoomToFullExtent()
{
    return Act([](TCustomContainer& c) { c.ZoomToFullExtent(2); });
}

HRESULT TCCustomContainer::ZoomToRect(IFlatRect* Rect)
{
    return Act([&](TCustomContainer& c) { c.ZoomToRect(FlatRectOf(Rect), 2); });
}

HRESULT TCCustomContainer::SetScaleCentered(double Scale, WordBool Animate)
{
    return Act([&](TCustomContainer& c) { c.SetScaleCentered(Anim(Animate), Scale); });
}

HRESULT TCCustomContainer::SetView(double Scale, IFlatPoint* Origin, WordBool Animate)
{
    return Act([&](TCustomContainer& c) { c.SetView(FlatPointOf(Origin), Anim(Animate), Scale); });
}

HRESULT TCCustomContainer::ZoomToRectEx(IFlatRect* Rect, WordBool Animate)
{
    return Act([&](TCustomContainer& c) { c.ZoomToRect(FlatRectOf(Rect), Anim(Animate)); });
}

HRESULT TCCustomContainer::SetViewCentered(double Scale, IFlatPoint* Center, WordBool Animate)
{
    return Act([&](TCustomContainer& c) { c.SetViewCentered(FlatPointOf(Center), Anim(Animate), Scale); });
}

HRESULT TCCustomContainer::ScrollStep(int32_t Direction, WordBool Fast)
{
    // Direction must lie in 0..7; any value outside that range fails with E_INVALIDARG before any
    // scrolling happens.
    return Act([&](TCustomContainer& c) { c.AutoScrollStep(CheckedRange(Direction, 0, 7), bool(Fast), 2); });
}

HRESULT TCCustomContainer::AutoScroll(IPoint* Point, WordBool* Value)
{
    // Gives VARIANT_FALSE when the container is gone; otherwise the bool from the container's
    // AutoScroll is converted to WordBool.
    return Read(Value, VARIANT_FALSE, [&](TCustomContainer& c) {
        TPoint p{};
        IPointToPoint(Point, p);
        return WordBool(c.AutoScroll(p, 2));
    });
}

HRESULT TCCustomContainer::Get_Handle(OLE_HANDLE* Value)
{
    return Read(Value, OLE_HANDLE(0), [](TCustomContainer& c) { return c.ContainerHandle(); });
}

HRESULT TCCustomContainer::LockBufferSize()
{
    return Act([](TCustomContainer& c) { c.LockBufferSize(); });
}

HRESULT TCCustomContainer::UnlockBufferSize()
{
    return Act([](TCustomContainer& c) { c.UnlockBufferSize(); });
}

HRESULT TCCustomContainer::DrawContentNow()
{
    return Act([](TCustomContainer& c) { c.DrawContentNow(); });
}

HRESULT TCCustomContainer::UpdateCursor()
{
    return Act([](TCustomContainer& c) { c.UpdateCursor(); });
}

// Succeeds without consulting the container, whether or not it is still alive.
HRESULT TCCustomContainer::CheckMouseCapture() { return S_OK; }

// --- View history and the master ---------------------------------------------

HRESULT TCCustomContainer::PushView()
{
    return Act([](TCustomContainer& c) { c.PushView(); });
}

HRESULT TCCustomContainer::PreviousView()
{
    return Act([](TCustomContainer& c) { c.PreviousView(); });
}

HRESULT TCCustomContainer::Get_LastViewScale(double* Value)
{
    return Read(Value, 0.0, [](TCustomContainer& c) {
        // When there is no saved view, the scale reads as 0.0. Get_LastViewOrigin below gives nil
        // with success in the same case.
        const TContainerView* view = c.GetLastView();
        return view ? view->ViewScale : 0.0;
    });
}

HRESULT TCCustomContainer::Get_LastViewOrigin(IModelPoint** Value)
{
    return ReadObject(Value, [](TCustomContainer& c) {
        const TContainerView* view = c.GetLastView();
        return view ? ModelPointToIModelPoint(view->Origin, 0, {}) : nullptr;
    });
}

HRESULT TCCustomContainer::UpdateScrollBars()
{
    return Act([](TCustomContainer& c) { c.UpdateScrollBars(); });
}

HRESULT TCCustomContainer::Get_MasterContainer(ICustomContainer** Value)
{
    return ReadObject(Value, [](TCustomContainer& c) {
        // GetInterface creates the master's automation object on first request, so reading this
        // property can create one.
        TCustomContainer* master = c.MasterContainer();
        return master ? master->GetInterface() : nullptr;
    });
}

HRESULT TCCustomContainer::Set_MasterContainer(ICustomContainer* Value)
{
    // A nil interface or a zero handle clears the master. A nonzero handle that names no live
    // container fails the call, and the master stays unchanged.
    return Act([&](TCustomContainer& c) { c.SetMasterContainer(ArgumentContainer(Value)); });
}

HRESULT TCCustomContainer::_Set_MasterContainer(ICustomContainer** Value)
{
    return Set_MasterContainer(Value ? *Value : nullptr);
}

HRESULT TCCustomContainer::Get_ClientWidth(int32_t* Value)
{
    return Read(Value, 0, [](TCustomContainer& c) { return c.ClientWidth(); });
}

HRESULT TCCustomContainer::Get_ClientHeight(int32_t* Value)
{
    return Read(Value, 0, [](TCustomContainer& c) { return c.ClientHeight(); });
}

HRESULT TCCustomContainer::Get_ViewCenter(IFlatPoint** Value)
{
    return ReadObject(Value, [&](TCustomContainer& c) {
        return FlatPointToIFlatPoint(c.GetViewCenter(), 0,
                                     BindToOwner(ComPtr<TCCustomContainer>(this), &TCCustomContainer::ViewCenterChanged));
    });
}

HRESULT TCCustomContainer::Set_ViewCenter(IFlatPoint* Value)
{
    return Act([&](TCustomContainer& c) { c.SetViewCenter(FlatPointOf(Value)); });
}

HRESULT TCCustomContainer::_Set_ViewCenter(IFlatPoint** Value) { return Set_ViewCenter(Value ? *Value : nullptr); }

HRESULT TCCustomContainer::EnsureRectVisible(IFlatRect* Rect, WordBool Animate)
{
    return Act([&](TCustomContainer& c) { c.EnsureRectVisible(FlatRectOf(Rect), Anim(Animate)); });
}

HRESULT TCCustomContainer::Invalidate()
{
    return Act([](TCustomContainer& c) {
        // While the content is incomplete, the request succeeds but does nothing. Repaint below
        // follows the same rule.
        if (c.ContentComplete())
            c.Invalidate();
    });
}

HRESULT TCCustomContainer::Repaint()
{
    return Act([](TCustomContainer& c) {
        if (c.ContentComplete())
            c.Repaint();
    });
}

// --- Buffer, visible area and published properties ----------------------------

HRESULT TCCustomContainer::Get_BufferRect(IFlatRect** Value)
{
    return ReadObject(Value, [](TCustomContainer& c) { return FlatRectToIFlatRect(c.GetBufferRect(), 0, {}); });
}

HRESULT TCCustomContainer::RedrawAll(WordBool Erase)
{
    // Erase comes from the caller, and the second argument is always true.
    return Act([&](TCustomContainer& c) { c.RedrawAll(bool(Erase), true); });
}

HRESULT TCCustomContainer::Get_VisibleRect(IFlatRect** Value)
{
    return ReadObject(Value, [&](TCustomContainer& c) {
        // Like Get_ViewOrigin, the rectangle carries a callback that holds this object, so edits
        // reach VisibleRectChanged and from there ShowRect.
        return FlatRectToIFlatRect(c.GetVisibleRect(), 0,
                                   BindToOwner(ComPtr<TCCustomContainer>(this), &TCCustomContainer::VisibleRectChanged));
    });
}

HRESULT TCCustomContainer::Set_VisibleRect(IFlatRect* Value)
{
    return Act([&](TCustomContainer& c) { c.ShowRect(FlatRectOf(Value)); });
}

HRESULT TCCustomContainer::_Set_VisibleRect(IFlatRect** Value) { return Set_VisibleRect(Value ? *Value : nullptr); }

HRESULT TCCustomContainer::Get_MultipointTracker(int32_t* Value)
{
    return Read(Value, 0, [](TCustomContainer& c) { return int32_t(c.MultipointTracker); });
}

HRESULT TCCustomContainer::Set_MultipointTracker(int32_t Value)
{
    // Accepts only values from mtNone through mtTriangle3. The field is assigned directly, with no
    // setter call.
    return Act([&](TCustomContainer& c) { c.MultipointTracker = TMultipointTracker(CheckedRange(Value, mtNone, mtTriangle3)); });
}

HRESULT TCCustomContainer::Get_TrackStopMode(int32_t* Value)
{
    return Read(Value, 0, [](TCustomContainer& c) { return int32_t(c.TrackStopMode); });
}

HRESULT TCCustomContainer::Set_TrackStopMode(int32_t Value)
{
    // The range has a single member, so tsRightClick is the only value that can be stored.
    return Act([&](TCustomContainer& c) { c.TrackStopMode = TTrackStopMode(CheckedRange(Value, tsRightClick, tsRightClick)); });
}

HRESULT TCCustomContainer::Set_ScrollBars(WordBool Value)
{
    // Any nonzero Value selects ssBoth, and false selects ssNone.
    return Act([&](TCustomContainer& c) { c.SetScrollBars(Value ? ssBoth : ssNone); });
}

HRESULT TCCustomContainer::Get_ScrollBars(WordBool* Value)
{
    // Reads true only for ssBoth, so any other scroll-bar style set elsewhere reads as false.
    return Read(Value, VARIANT_FALSE, [](TCustomContainer& c) { return WordBool(c.ScrollBars() == ssBoth); });
}

HRESULT TCCustomContainer::Set_BorderStyle(int32_t Value)
{
    // Accepts only bsNone through bsSingle.
    return Act([&](TCustomContainer& c) { c.SetBorderStyle(TBorderStyle(CheckedRange(Value, bsNone, bsSingle))); });
}

HRESULT TCCustomContainer::Get_BorderStyle(int32_t* Value)
{
    return Read(Value, 0, [](TCustomContainer& c) { return int32_t(c.BorderStyle()); });
}

HRESULT TCCustomContainer::Set_ScrollTracking(WordBool Value)
{
    return Act([&](TCustomContainer& c) { c.ScrollTracking = bool(Value); });
}

HRESULT TCCustomContainer::Get_ScrollTracking(WordBool* Value)
{
    return Read(Value, VARIANT_FALSE, [](TCustomContainer& c) { return WordBool(c.ScrollTracking); });
}

HRESULT TCCustomContainer::BeginUpdate()
{
    // Forwarded as is. BeginUpdate and EndUpdate keep no count on this side.
    return Act([](TCustomContainer& c) { c.BeginUpdate(); });
}

HRESULT TCCustomContainer::EndUpdate()
{
    return Act([](TCustomContainer& c) { c.EndUpdate(); });
}

// --- Grid ------------------------------------------------------------------

HRESULT TCCustomContainer::Set_ShowGrid(WordBool Value)
{
    return Act([&](TCustomContainer& c) { c.SetShowGrid(bool(Value)); });
}

HRESULT TCCustomContainer::Get_ShowGrid(WordBool* Value)
{
    return Read(Value, VARIANT_FALSE, [](TCustomContainer& c) { return WordBool(c.ShowGrid()); });
}

HRESULT TCCustomContainer::Set_GridSizeX(double Value)
{
    return Act([&](TCustomContainer& c) { c.SetGridSizeX(Value); });
}

HRESULT TCCustomContainer::Get_GridSizeX(double* Value)
{
    // Reports the value stored through Set_GridSizeX via GridSizeX(). Get_ActualGridSizeX asks a
    // different getter, GetGridSizeX(). The Y size, the type and the colour follow the same split.
    return Read(Value, 0.0, [](TCustomContainer& c) { return c.GridSizeX(); });
}

HRESULT TCCustomContainer::Get_ActualGridSizeX(double* Value)
{
    return Read(Value, 0.0, [](TCustomContainer& c) { return c.GetGridSizeX(); });
}

HRESULT TCCustomContainer::Set_GridSizeY(double Value)
{
    return Act([&](TCustomContainer& c) { c.SetGridSizeY(Value); });
}

HRESULT TCCustomContainer::Get_GridSizeY(double* Value)
{
    return Read(Value, 0.0, [](TCustomContainer& c) { return c.GridSizeY(); });
}

HRESULT TCCustomContainer::Get_ActualGridSizeY(double* Value)
{
    return Read(Value, 0.0, [](TCustomContainer& c) { return c.GetGridSizeY(); });
}

HRESULT TCCustomContainer::Set_GridType(int32_t Value)
{
    // Accepts only cgtDotsBeneath through cgtSquaresAbove.
    return Act([&](TCustomContainer& c) { c.SetGridType(TContainerGridType(CheckedRange(Value, cgtDotsBeneath, cgtSquaresAbove))); });
}

HRESULT TCCustomContainer::Get_GridType(int32_t* Value)
{
    return Read(Value, 0, [](TCustomContainer& c) { return int32_t(c.GridType()); });
}

HRESULT TCCustomContainer::Get_ActualGridType(int32_t* Value)
{
    return Read(Value, 0, [](TCustomContainer& c) { return int32_t(c.GetGridType()); });
}

HRESULT TCCustomContainer::Set_GridColor(int32_t Value)
{
    // The colour is cast to TColor without any range check, unlike the enumerated properties.
    return Act([&](TCustomContainer& c) { c.SetGridColor(TColor(Value)); });
}

HRESULT TCCustomContainer::Get_GridColor(int32_t* Value)
{
    return Read(Value, 0, [](TCustomContainer& c) { return int32_t(c.GridColor()); });
}

HRESULT TCCustomContainer::Get_ActualGridColor(int32_t* Value)
{
    return Read(Value, 0, [](TCustomContainer& c) { return int32_t(c.GetGridColor()); });
}

// --- The container's side --------------------------------------------------

ComPtr<ICustomContainer> TCustomContainer::GetInterface()
{
    // ComObject.Object calls the factory only when it has no object yet, so repeated calls reuse
    // the same automation object. The result is then queried for ICustomContainer.
    const ComPtr<IUnknown> object = ComObject.Object([&] { return GetAutomationClass()(this); });
    return QueryAs<ICustomContainer>(object.Get());
}

TComClass<TCustomContainer> TCustomContainer::GetAutomationClass()
{
    // The factory that GetInterface calls to make a TCCustomContainer bound to this container.
    return &MakeModelComObject<TCCustomContainer, TCustomContainer>;
}

OLE_HANDLE TCustomContainer::ContentBitmapHandle()
{
    TBitmap* bitmap = &GetContentBitmap();
    // The link is rebuilt only when it is missing or wraps a different bitmap than
    // GetContentBitmap now returns. Repeated calls then give the same handle until the bitmap
    // object changes.
    if (!ContentBitmapLink || ContentBitmapLink->Owner<TBitmap>() != bitmap)
        ContentBitmapLink = std::make_unique<TComObjectLink>(bitmap);
    return ContentBitmapLink->Handle();
}
