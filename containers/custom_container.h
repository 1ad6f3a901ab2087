#pragma once
// TCustomContainer: the interactive plan view. A window that shows a flat
// plane (X right, Y up) through its view: the flat point at the top-left
// corner of the client area and ViewScale, device pixels per flat unit.
// Model coordinates reach the flat plane through the container's
// transformator (its axes, or its composition). The picture lives in a
// back buffer of the client size rounded up to multiples of 64; every
// mouse and key input goes to the current mode handler first.

#include "containers/container_mode_handler.h"
#include "containers/container_surfaces.h"
#include "containers/container_transformator.h"
#include "containers/container_types.h"
#include "containers/refresher.h"
#include "containers/track_state.h"
#include "foundation/automation/com_object_link.h"
#include "foundation/geometry/system_axes.h"
#include "graphics/shape_figure.h"
#include "platform/com/ole_errors.h"
#include "platform/forms/controls.h"
#include "platform/drawing/bitmap.h"
#include "platform/widgets/scroll_style.h"
#include "typelib/ole_handle.h"

#include <QPointer>

#include <memory>
#include <string>
#include <vector>

class ICustomContainer;
class TComposition;
class TPopupMenu;
struct TMsg;

// The construction menu opens on every right release of a track, not only
// with Shift; the editor's options set it.
extern bool ConstructionMenuOnRightClick;

// The largest number of views the history keeps.
inline constexpr int ViewHistoryLimit = 128;

// The pick tolerance in device pixels.
inline constexpr int PickTolerancePixels = 7;

// SetModeHandler's group index of the switch-off in the destructor: the
// smallest integer plus one, negative and so never stored in a handler.
inline constexpr int DestructionGroupIndex = -2147483647;

class TCustomContainer : public TCustomControl {
public:
    explicit TCustomContainer(TComponent* AOwner);
    ~TCustomContainer() override;

    // --- View ---------------------------------------------------------------
    TFlatPoint ViewOrigin() const { return FViewOrigin; }
    void SetViewOrigin(const TFlatPoint& P);
    double ViewScale() const { return FViewScale; }
    void SetViewScale(double Value);
    TSystemAxes SystemAxes() const { return FSystemAxes; }
    void SetSystemAxes(TSystemAxes Value);
    // Radians, counter-clockwise.
    double SystemAxesRotation() const { return FSystemAxesRotation; }
    void SetSystemAxesRotation(double Value);
    double RotationCos() const { return FRotationCos; }
    double RotationSin() const { return FRotationSin; }
    bool IsSystemAxesRotationStored() const;
    // The factor handed to the transformator; raised only while
    // supersampled content is drawn.
    double SizeFactor() const { return FSizeFactor; }
    // Kept for the form; the container does not consult them.
    double MinScale = 0;
    double MaxScale = 0;

    // Scale kept within 1e-33 .. 1e33, then offered to OnValidateScale,
    // whose answer is taken as it is.
    double ValidateScale(double Scale);

    // The central view change: records the history and moves the view.
    // Animation: 0 none, 1 fast, 2 normal.
    void SetView(const TFlatPoint& Origin, int Animation, double Scale);

    // --- Conversions (the device base point is (0, 0)) -------------------
    TPoint FlatToDevice(const TFlatPoint& P) const;
    TFlatPoint DeviceToFlat(const TPoint& P) const;
    // Normalised results; True when the corners had to be swapped.
    bool FlatRectToDevice(const TFlatRect& R, TRect& Result) const;
    bool DeviceRectToFlat(const TRect& R, TFlatRect& Result) const;
    double DeviceToFlatLength(double L) const { return L / FViewScale; }
    double FlatToDeviceLength(double L) const { return L * FViewScale; }
    double DeviceToFlatSquare(double A) const { return A / (FViewScale * FViewScale); }
    double FlatToDeviceSquare(double A) const { return A * FViewScale * FViewScale; }
    // The flat rectangles of the client area and of the back buffer.
    TFlatRect GetVisibleRect() const;
    TFlatRect GetBufferRect() const;
    TFlatPoint GetViewCenter() const;
    // The pick tolerance in flat units.
    double GetPickTolerance() const;
    // The pixels that Length model units cover at the model point P.
    double ModelToDeviceLength(const TModelPoint& P, TTransformKind Kind, double Length);
    // The pick tolerance in model units at P (at the model origin when P is
    // undefined); the flat tolerance when the local scale is unusable.
    double GetModelPickTolerance(const TModelPoint& P, TTransformKind Kind);
    // Ties the brush pattern of Canvas to flat (0, 0) of the view Origin,
    // Scale, so hatched fills stay in place on the plane.
    static void AlignBrushOrigin(TCanvas& Canvas, const TFlatPoint& Origin, double Scale);
    // The shared transformator, its kind set to Kind until the next call.
    TContainerTransformator& GetTransformator(TTransformKind Kind);

    TComposition* Composition() const { return FComposition; }
    // Joins the composition's containers (leaving the old one's) and makes
    // the quick-info mode current, or the pan mode when Value is null.
    void SetComposition(TComposition* Value);
    // Called at the end of SetComposition; does nothing here.
    virtual void CompositionChanged();

    // --- View history ----------------------------------------------------
    // Records the current view before a change.
    void PushView();
    // Walks back to the newest recorded view (not recorded again).
    void PreviousView();
    // The newest recorded view; null when there is none.
    const TContainerView* GetLastView() const;
    int ViewHistoryCount() const { return int(ViewHistory.size()); }

    // --- Published properties --------------------------------------------
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle Value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    bool ScrollTracking = true;
    TMultipointTracker MultipointTracker = mtSquare1;
    TTrackStopMode TrackStopMode = tsRightClick;
    bool ShowGrid() const { return FShowGrid; }
    double GridSizeX() const { return FGridSizeX; }
    double GridSizeY() const { return FGridSizeY; }
    TContainerGridType GridType() const { return FGridType; }
    TColor GridColor() const { return FGridColor; }
    bool CrossCursorVisible = false;
    // Degrees.
    double CrossCursorAngle = 0;

    // --- Events ----------------------------------------------------------
    TNotifyEvent OnAfterContentDraw;
    TNotifyEvent OnBeforeContentDraw;
    TGetFullExtentEvent OnGetFullExtent;
    TNotifyEvent OnAfterPaint;
    TNotifyEvent OnBeforePaint;
    TNotifyEvent OnModeChange;
    TTrackingPosEvent OnTracking;
    TTrackedPosEvent OnTracked;
    TTrackedObjectEvent OnTrackedObject;
    TCursorPosChangeEvent OnCursorPosChange;
    TMeasureDistanceEvent OnMeasureDistance;
    TMeasureSquareEvent OnMeasureSquare;
    TGetQuickInfoEvent OnGetQuickInfo;
    TNotifyEvent OnScaleChange;
    TValidateScaleEvent OnValidateScale;
    TStatusMessageEvent OnStatusMessage;

    // --- Virtual operations ----------------------------------------------
    virtual void PointTracked(TFlatPoint& Pos, bool& Continue);
    // The current handler's cursor; crArrow without a handler.
    virtual TCursor GetModeCursor(TShiftState Shift, int X, int Y);
    // Called by Paint before the buffer is shown.
    virtual void BeforeShowContent();
    // Always True: there is no design time.
    virtual bool CanDrawContent();
    // The snap switch of a descendant; the base never snaps.
    virtual bool GetSnapEnabled();
    virtual void SetSnapEnabled(bool Value);
    // What a descendant snaps positions to; the base keeps them. Options is
    // always 0 here.
    virtual void SnapPoint(const TFlatPoint& P, int Options, TFlatPoint& Q);
    virtual void SnapToNode(const TFlatPoint& PreviousPos, TFlatPoint& CurrentPos);
    virtual void SnapTrackedNode(TFlatPoint& FlatPos, bool& Continue);
    // A point construction (TrackCommand 10 to 21) was asked for at Pos;
    // nothing here.
    virtual void ConstructionCommand(const TFlatPoint& Pos, TTransformKind TransformKind);
    virtual TTransformKind GetDefaultTransformKind();
    // R := EmptyFlatRect, then OnGetFullExtent may set it.
    virtual void GetFullExtent(TFlatRect& R);
    // Draws content into Canvas within the device rectangle Rect until
    // Deadline; True when everything is drawn. The base draws nothing.
    virtual bool DrawContent(TCanvas& Canvas, const TRect& Rect, TDeadline Deadline);
    virtual TBitmap& GetContentBitmap();
    // The reserved query the transformator's GetFlag reports.
    virtual bool GetTransformFlag();
    // The pointer's flat position before node snapping; the base keeps it.
    virtual void FilterCursorPoint(const TFlatPoint& P, TFlatPoint& Q);

    // The view changed: DoViewChange, DoScaleChange, the mouse-move
    // processing at the pointer when it is over the client area, then the
    // current handler.
    virtual void ViewChanged();
    virtual void GetDesignCaption(std::string& S);
    virtual void GetQuickInfo(const TFlatPoint& FlatPos, std::string& S);
    virtual bool IsQuickInfoEnabled();
    virtual void DoAfterContentDraw();
    virtual void DoBeforeContentDraw();
    virtual void DoBeforePaint();
    virtual void DoAfterPaint();
    virtual void DoModeChange();
    virtual void DoTracking(const TFlatPoint& PreviousPos, TFlatPoint& CurrentPos);
    virtual void DoTracked(TFlatPoint& FlatPos, bool& Continue);
    virtual void DoTrackedObject(const TFlatPoint& Pos);
    virtual void DoCursorPosChange(const TFlatPoint& FlatPos);
    virtual void DoMeasureDistance(double Length, double LastLength, double DeltaX, double DeltaY,
                                   double Azimuth, double Angle);
    virtual void DoMeasureSquare(double Square, double Perimeter, double LastLength, double DeltaX,
                                 double DeltaY, double Azimuth, double Angle);
    virtual void DoGetQuickInfo(const TFlatPoint& FlatPos, std::string& QuickInfo);
    virtual void DoScaleChange();
    virtual void DoValidateScale(double& Scale);
    // The context menu of a right press (re-entry is refused program-wide).
    virtual void ContextPopup();
    virtual void ContextPopupClosed();
    virtual void DoViewChange();

    // --- Mode handlers ---------------------------------------------------
    TContainerModeHandler* ModeHandler() const { return FModeHandler; }
    // Makes a handler of HandlerClass and registers it.
    TContainerModeHandler* AddModeHandler(const TContainerModeHandlerClass& HandlerClass, int Param);
    // Takes Handler over.
    void RegisterModeHandler(std::unique_ptr<TContainerModeHandler> Handler);
    // The first handler of exactly HandlerClass with that Param; null when none.
    TContainerModeHandler* FindModeHandler(const TContainerModeHandlerClass& HandlerClass, int Param) const;
    int GetModeHandlerCount() const { return int(ModeHandlers.size()); }
    TContainerModeHandler* GetModeHandler(int Index) const;
    // Makes Handler (null: none) current with the item GroupIndex,
    // ItemIndex (each kept when negative); False when nothing changed.
    bool SetModeHandler(TContainerModeHandler* Handler, int GroupIndex, int ItemIndex);
    // The registered handler of the class and Param, made when missing;
    // a null class switches the current handler off.
    virtual bool SetModeByClass(const TContainerModeHandlerClass* HandlerClass, int Param, int GroupIndex,
                                int ItemIndex);
    // The first registered handler whose GetName equals Name without
    // regard to case.
    bool SetModeByName(const std::string& Name, int GroupIndex, int ItemIndex);

    // Handlers report their prompts here.
    virtual void StatusMessage(const std::string& Message);
    void ClearStatusMessage() { StatusMessage(""); }

    // --- Grid ------------------------------------------------------------
    void SetShowGrid(bool Value);
    void SetGridType(TContainerGridType Value);
    void SetGridColor(TColor Value);
    void SetGridSizeX(double Value);
    void SetGridSizeY(double Value);
    // Draws the grid of this pass (beneath or above the content) into
    // Canvas within Rect (all of it when empty); OffsetX, OffsetY is where
    // the canvas's top-left pixel lies in the back buffer. True when the
    // grid type belongs to this pass.
    bool DrawGrid(TCanvas& Canvas, const TRect& Rect, bool Beneath, int OffsetX, int OffsetY);
    // The flat area the grid covers: the back buffer's.
    virtual TFlatRect GetGridRect();
    virtual double GetGridSizeX();
    virtual double GetGridSizeY();
    virtual TContainerGridType GetGridType();
    virtual TColor GetGridColor();

    // --- Back buffer and redrawing ---------------------------------------
    // Sizes the back buffer to the client area rounded up to multiples of
    // 64; a larger buffer is redrawn.
    void UpdateBufferSize();
    void LockBufferSize() { ++BufferSizeLock; }
    void UnlockBufferSize();
    TRect PendingRect() const { return FPendingRect; }
    bool PendingErase() const { return FPendingErase; }
    bool ContentStarted() const { return FContentStarted; }
    bool ContentComplete() const { return FContentComplete; }
    // Set while a drag draws on the window itself: the window's paints then
    // leave its screen image alone.
    bool DirectDrawing() const { return ScreenCopyOnly; }
    void SetDirectDrawing(bool Value) { ScreenCopyOnly = Value; }
    // Adds a device rectangle of the back buffer to what is to be redrawn
    // and wakes the refresher; Refresh also updates the scroll bars and
    // shows the pointer the new picture.
    void InvalidateContent(const TRect& Rect, bool Erase, bool Refresh);
    void RedrawAll(bool Erase, bool Refresh);
    // Invalidations inside the bracket are collected and made once by the
    // outermost EndUpdate.
    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return FUpdateCount; }
    // One step of the pending content pass on the back buffer, with the
    // grid and the screen update.
    void DrawPendingContent(TDeadline Deadline);
    // Draws all pending content now.
    void DrawContentNow() { DrawPendingContent(NoDeadline); }
    // One step of a content pass on Canvas over Rect: the opening step
    // (erase, grid beneath, before-draw event) unless done, DrawContent,
    // and when that finishes the grid above and the after-draw event.
    void DrawContentPass(TCanvas& Canvas, TRect& Rect, TDeadline Deadline, bool DrawGrid, bool NoScreenCopy);
    // Whether the refresher still has content to draw.
    bool IsRefreshPending() const;
    // The copy of the back buffer that this paint shows; temporary marks
    // are drawn on it during the paint.
    TBitmap& PaintBitmap();
    bool PaintCopyValid() const { return FPaintCopyValid; }
    // Draws the marks of the saved and the running tracks on the paint copy.
    void DrawTracks();
    // The same on Bitmap (the back buffer while it is dragged).
    void DrawTracks(TBitmap& Bitmap);

    // --- Drawing surfaces ---------------------------------------------------
    // Each made on first ask and bound again at every ask (container_surfaces.h).
    TContainerSurface* GetScreenDeviceSurface();
    TContainerSurface* GetScreenModelSurface();
    TContainerSurface* GetMemoryDeviceSurface();
    TContainerSurface* GetMemoryModelSurface();
    TContainerSurface* GetContentDeviceSurface();
    TContainerSurface* GetContentModelSurface();
    // The GDI+ flag of each kind: set for the screen and content kinds.
    bool SurfaceUseGdiPlus[ContainerSurfaceKindCount] = {true, true, false, false, true, true};
    // The device context a surface of Kind draws on now.
    HDC SurfaceTargetDC(TContainerSurfaceKind Kind);

    // --- Supersampling ---------------------------------------------------
    // The next tile to supersample, counting down; -1 when none is left.
    int SuperSampleTile = 0;
    // Redraws the back buffer tile by tile at Factor (2, 4, 8, 16; 0 for
    // SuperSampleFactor) times the resolution and averages it down, until
    // Deadline; True when no tile is left.
    bool SuperSample(int Factor, TDeadline Deadline, bool ShowProgress);

    // --- Zoom, pan and scrolling (through SetView) ------------------------
    // The view of Scale with P at the client centre.
    void SetViewCentered(const TFlatPoint& P, int Animation, double Scale);
    void SetViewCenter(const TFlatPoint& P);
    // A new scale keeping the client centre.
    void SetScaleCentered(int Animation, double Scale);
    // By 1.25 (1.1 when Fine) about the client centre, or about the device
    // point P, whose flat point stays under it.
    void ZoomIn(int Animation, bool Fine);
    void ZoomIn(const TPoint& P, int Animation, bool Fine);
    void ZoomOut(int Animation, bool Fine);
    void ZoomOut(const TPoint& P, int Animation, bool Fine);
    // Fits Rect into the client area: a segment is widened by 0.001 of its
    // length on each side; a point or an empty rectangle does nothing.
    void ZoomToRect(const TFlatRect& Rect, int Animation);
    void ShowRect(const TFlatRect& Rect);
    void ZoomToFullExtent(int Animation);
    // Zoom to a rectangle the user drags, or one step at a click; Esc
    // leaves the view alone. Nothing when the scale cannot change further.
    void ZoomInByRect();
    // The whole view shrinks into the rectangle the user drags.
    void ZoomOutByRect();
    // Bring P or R into the visible part of the client area; True when the
    // view moved.
    bool EnsurePointVisible(const TFlatPoint& P, int Animation);
    bool EnsureRectVisible(const TFlatRect& R, int Animation);
    // Moves the view by DX, DY flat units; DeviceOffset, when given, gets
    // the move in pixels.
    void ScrollByFlat(TPoint* DeviceOffset, int Animation, double DX, double DY);
    // One step towards a pointer outside the client area (fast beyond 24
    // pixels); False when the pointer is level with it on both axes.
    bool AutoScroll(const TPoint& P, int Animation);
    // A fifth of the visible size (two fifths when Fast) in Direction:
    // 0 up, then clockwise to 7 up-left.
    void AutoScrollStep(int Direction, bool Fast, int Animation);
    // Both bars over the full extent and the view, in units of 0..16000.
    void UpdateScrollBars();
    // Scroll-bar input: the SB_ codes, 126 and 127 a fiftieth of a page
    // forward and back.
    void HandleScroll(int Code, bool Horizontal, int ThumbPos);
    // Copies Bitmap from Offset on to the canvas's (0, 0) (the window's when
    // null) over Width x Height (the client size when below 1) and fills
    // what it leaves with Color.
    void PaintShifted(TBitmap& Bitmap, TPoint Offset, int Height, int Width, TCanvas* Canvas);
    // Pans by dragging with Button held, until its release.
    void DragPan(bool Force, TMouseButton Button);
    // The user picks a point, then drags the view from there.
    void PickAndDragPan();
    // The container whose visible area this one shows as a frame.
    TCustomContainer* MasterContainer() const { return FMasterContainer; }
    void SetMasterContainer(TCustomContainer* Value);
    // Drags the master's frame with the left button; the master follows.
    void DragMasterView();
    // The master shows the rectangle the user drags here.
    void TrackMasterRect();

    // --- Pointing at places ----------------------------------------------
    // A shrinking circle around P for half a second, the view first moved
    // to show it.
    void RipplePoint(TPoint P);
    void RippleFlatPoint(const TFlatPoint& P);
    void RippleModelPoint(const TModelPoint& P, TTransformKind Kind);
    // Flashes squares of 11 pixels around Points[0..High] twice; a key,
    // wheel or button waiting cuts it short. With SkipDuplicates a point
    // is shown once. Callback runs after each of the four passes.
    void FlashPoints(const TPoint* Points, int High, void* Data, TFlashCallback Callback, bool SkipDuplicates);
    void FlashFlatPoints(const TFlatPoint* Points, int High, void* Data, TFlashCallback Callback,
                         bool SkipDuplicates);
    void FlashModelPoints(const TModelPoint* Points, int High, TTransformKind Kind, void* Data, TFlashCallback Callback,
                          bool SkipDuplicates);
    // False as soon as a key, wheel or button press waits; True after
    // Milliseconds.
    bool WaitUninterrupted(int Milliseconds);

    // --- The wheel -------------------------------------------------------
    // After OnMouseWheel: the mode handlers, then Shift scrolls across,
    // Ctrl up and down, no key zooms at the pointer. Always handled.
    bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
    // MousePos in screen coordinates.
    virtual bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos);
    virtual bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos);

    // --- Tracks ------------------------------------------------------------
    // The modal track of Kind: the user enters points with the mouse and
    // keys until the kind has enough of them, or finishes or cancels
    // (EEscapeAbort). A running track is refused with EAbort. TransformKind
    // goes to the point constructions.
    void Track(TTrackKind Kind, TTransformKind TransformKind);
    // The points of the current (or last) track.
    int GetTrackPointCount() const { return TrackState->GetPointCount(); }
    void GetTrackPoint(int Index, TFlatPoint& P) const { P = TrackState->GetPoint(Index); }
    void GetTrackDevicePoint(int Index, TPoint& D) const { D = TrackState->GetDevicePoint(Index); }
    const std::vector<TFlatPoint*>& GetTrackPoints() const { return TrackState->GetPoints(); }
    void ClearTrack() { TrackState->Clear(); }
    TTrackKind GetTrackKind() const { return TrackState->Kind; }
    TFlatPoint GetTrackCellSize() const { return TrackState->CellSize; }
    TFlatPoint GetTrackCursorPos() const { return TrackState->CursorPos; }
    TTrackState& CurrentTrackState() { return *TrackState; }
    // A moved position of the track: the handler, the point snap, the
    // OnTracking event, the cell snap and the angle step may change it.
    void TrackMove(const TFlatPoint& PreviousPos, TFlatPoint& CurrentPos);
    // The construction menu at the pointer; the chosen command runs in the
    // track's next round.
    void PopupConstructionMenu();
    void ConstructionMenuClick(TObject* Sender);
    // Null until the menu is first shown.
    TPopupMenu* ConstructionMenu() const { return FConstructionMenu; }
    // The MultipointTracker mark at (X, Y) with Canvas's pen.
    void DrawTrackerMark(TCanvas& Canvas, int X, int Y);
    // Suspends the running track (its feedback stays) so that a dialog can
    // run a track of its own, and resumes it.
    void PushTrackState();
    void PopTrackState();
    int SavedTrackCount() const { return int(SavedTrackStates.size()); }
    // The kinds whose drag ends with the release of the button.
    TTrackKinds ReleaseEndsTrackKinds = DragTrackKinds;
    // Aspect of a tkAspectRect track, device pixels.
    int TrackAspectWidth = 0;
    int TrackAspectHeight = 0;
    // A tkCell track moves the pointer to cell centres.
    bool TrackCellSnap = false;

    // --- Track operations ------------------------------------------------
    // Each runs a track of its kind and checks the count of points (EAbort
    // when wrong). A rectangle within 2 pixels in X or Y, a circle under 2
    // pixels and a segment under 3 pixels raise EPointTracked (a click).
    // Inside a handler of EPointTracked, TrackPoint answers the first point
    // of that track without a new one.
    TFlatPoint TrackPoint(TTransformKind TransformKind);
    TModelPoint TrackModelPoint(TTransformKind TransformKind);
    // The cell around the tracked point (moved to its cell's centre when
    // Snap is set).
    TFlatRect TrackCell(const TFlatPoint& CellSize, bool Snap, TTransformKind TransformKind);
    // Rectangles come normalised.
    TFlatRect TrackDividedRect(int DivisionsX, int DivisionsY, TTransformKind TransformKind);
    TFlatRect TrackFilledRect(TTransformKind TransformKind);
    // With the proportions of Width x Height pixels, without the point snap.
    TFlatRect TrackAspectRect(int Width, int Height, TTransformKind TransformKind);
    // With the client area's proportions.
    TFlatRect TrackViewRect();
    TFlatRect TrackEllipseRect(TTransformKind TransformKind);
    TFlatRect TrackFilledEllipseRect(TTransformKind TransformKind);
    void TrackCircle(double& CenterX, double& CenterY, double& Radius, TTransformKind TransformKind);
    void TrackFilledCircle(double& CenterX, double& CenterY, double& Radius, TTransformKind TransformKind);
    // Shapes of ShapeType's family ("Фигура имеет неподдерживаемый формат"
    // for another), owned by the caller; flat, or model through the
    // transformator of TransformKind, densified first when that is not
    // linear.
    std::unique_ptr<TShapeFigure> TrackMultipoint(TShapeType ShapeType, TTransformKind TransformKind);
    std::unique_ptr<TShapeFigure> TrackModelMultipoint(TShapeType ShapeType, TTransformKind TransformKind);
    std::unique_ptr<TShapeFigure> TrackSegment(TShapeType ShapeType, TTransformKind TransformKind);
    std::unique_ptr<TShapeFigure> TrackModelSegment(TShapeType ShapeType, TTransformKind TransformKind);
    std::unique_ptr<TShapeFigure> TrackPolyline(TShapeType ShapeType, TTransformKind TransformKind);
    std::unique_ptr<TShapeFigure> TrackModelPolyline(TShapeType ShapeType, TTransformKind TransformKind);
    std::unique_ptr<TShapeFigure> TrackPolygon(TShapeType ShapeType, TTransformKind TransformKind);
    std::unique_ptr<TShapeFigure> TrackModelPolygon(TShapeType ShapeType, TTransformKind TransformKind);
    std::unique_ptr<TShapeFigure> TrackFilledPolygon(TShapeType ShapeType, TTransformKind TransformKind);
    std::unique_ptr<TShapeFigure> TrackModelFilledPolygon(TShapeType ShapeType, TTransformKind TransformKind);
    // Model ellipses and rectangles of the tracked figure.
    std::unique_ptr<TShapeFigure> TrackCircleShape(TShapeType ShapeType, TTransformKind TransformKind);
    std::unique_ptr<TShapeFigure> TrackFilledCircleShape(TShapeType ShapeType, TTransformKind TransformKind);
    std::unique_ptr<TShapeFigure> TrackEllipseShape(TShapeType ShapeType, TTransformKind TransformKind);
    std::unique_ptr<TShapeFigure> TrackFilledEllipseShape(TShapeType ShapeType, TTransformKind TransformKind);
    std::unique_ptr<TShapeFigure> TrackRectangleShape(TShapeType ShapeType, int DivisionsX, int DivisionsY,
                                                      TTransformKind TransformKind);
    std::unique_ptr<TShapeFigure> TrackFilledRectangleShape(TShapeType ShapeType, TTransformKind TransformKind);

    // --- Snapping and cursor ---------------------------------------------
    // Q := P turned about the last tracked point to a 15-degree step (from
    // the X axis with one point, from the last segment with more) while
    // Ctrl is down.
    void SnapAngle(const TFlatPoint& P, TFlatPoint& Q);
    // Shows the fixed cursor, else the cursor of the current mode at the
    // pointer.
    void UpdateCursor();
    // Replaces the mode's cursor; 0 gives it back.
    void SetFixedCursor(TCursor Value);
    TCursor GetFixedCursor() const { return FixedCursor; }
    // The two lines of the cross cursor through its position, at
    // CrossCursorAngle and longer than the client area.
    void GetCrossCursorLines(TPoint& A1, TPoint& A2, TPoint& B1, TPoint& B2) const;
    // Inverts the cross on the window at its position / removes it.
    void ShowCrossCursor();
    void HideCrossCursor();
    TPoint CrossCursorPos{-1, -1};

    // --- Input state -----------------------------------------------------
    bool Tracking = false;
    int TrackCommand = -1;
    bool TrackSnapping = true;
    bool SnapToNodes = false;
    // Set when a track ends, cleared by every press: a press already used
    // by a track does not start the next one.
    bool MouseReleased = false;
    TPoint LastMouseDown{0, 0};
    TPoint PopupPoint{0, 0};
    bool PopupActive = false;

    // The id the automation wrapper hands out as the container's Handle.
    OLE_HANDLE ContainerHandle() const { return FHandle; }

    // --- Automation --------------------------------------------------------
    // The automation object (container_object.h), made on the first request
    // of the class GetAutomationClass names; it keeps a plain link to this
    // container, and whichever goes first clears the other's. The link's
    // handle names the container's window.
    TComObjectLink ComObject{this};
    virtual ComPtr<ICustomContainer> GetInterface();
    virtual TComClass<TCustomContainer> GetAutomationClass();
    // The id that names the content bitmap while it lives.
    OLE_HANDLE ContentBitmapHandle();

    // The input steps, handed to the mode handlers.
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    void KeyUp(uint16_t& Key, TShiftState Shift) override;
    void KeyPress(char32_t& Key) override;
    // The action update, run in every idle pass of the application: every
    // registered handler's InitiateAction.
    void InitiateAction();

protected:
    void WndProc(TMessage& Message) override;
    void CreateWnd() override;
    // The window is about to be made again.
    virtual void DestroyWnd();
    void Loaded() override;
    // Shows the back buffer.
    void Paint() override;
    void contextMenuEvent(QContextMenuEvent* Event) override;
    // A track's processing of its input records.
    void TrackKeyDown(uint16_t Key, TFlatPoint& P);
    void TrackRightRelease(TFlatPoint& P);
    void TrackMouseDown(TShiftState Shift, int X, int Y);
    void TrackMouseMove(int X, int Y);
    void TrackMouseUp(int X, int Y);

private:
    // Runs Call for the current handler, then for each other registered
    // handler whose IsListener answers True.
    template <class F>
    void ForInputHandlers(bool (TContainerModeHandler::*IsListener)(), F Call);
    void RecreateContainerWindow();
    class TDragScope;
    // Sets the fixed cursor while it lives.
    class TFixedCursorScope {
    public:
        TFixedCursorScope(TCustomContainer& Container, TCursor Cursor)
            : Owner(Container), Saved(Container.FixedCursor)
        {
            Owner.SetFixedCursor(Cursor);
        }
        ~TFixedCursorScope() { Owner.SetFixedCursor(Saved); }
        TFixedCursorScope(const TFixedCursorScope&) = delete;
        TFixedCursorScope& operator=(const TFixedCursorScope&) = delete;

    private:
        TCustomContainer& Owner;
        TCursor Saved;
    };
    // While it lives, what is drawn on the window directly stays on screen:
    // the window's paints leave its screen image alone.
    class TDirectDrawing {
    public:
        explicit TDirectDrawing(TCustomContainer& Container) : Flag(Container.ScreenCopyOnly), Saved(Flag)
        {
            Flag = true;
        }
        ~TDirectDrawing() { Flag = Saved; }
        TDirectDrawing(const TDirectDrawing&) = delete;
        TDirectDrawing& operator=(const TDirectDrawing&) = delete;

    private:
        bool& Flag;
        bool Saved;
    };
    // Runs one round of the track loop on Msg.
    void TrackMessage(const TMsg& Msg, TFlatPoint& P);
    void ExecuteTrackCommand(TFlatPoint& P, TTransformKind TransformKind);
    // A press of the point P: moved, tracked, and the end when not Continue.
    void TrackPress(TFlatPoint P);
    void FinishTrack();
    // The device position of a move: the aspect-fitted corner while a
    // tkAspectRect track has its first point.
    TPoint TrackDevicePosition(int X, int Y) const;
    // A press on a scroll bar during a track goes to the bar until its
    // release.
    void ScrollBarPress(int X, int Y);
    // The point snap, Shift inverting the descendant's switch for it.
    void SnapTrackPoint(TFlatPoint& P);
    void CellSnap(TFlatPoint& P) const;
    TFlatPoint PointerFlatPos() const;
    void DrawCrossCursor(TCanvas& Canvas);
    // Runs the track of Kind with the count of points checked.
    void RunTrack(TTrackKind Kind, TTransformKind TransformKind, int MinCount, int MaxCount);
    TFlatRect TrackedRect(TTrackKind Kind, TTransformKind TransformKind);
    void TrackedCircle(TTrackKind Kind, TTransformKind TransformKind, double& CenterX, double& CenterY, double& Radius);
    std::unique_ptr<TShapeFigure> TrackedMultipart(TTrackKind Kind, TShapeType ShapeType, TTransformKind TransformKind,
                                                   int MinCount);
    std::unique_ptr<TShapeFigure> ToModel(std::unique_ptr<TShapeFigure> Shape, TTransformKind TransformKind,
                                          int MaxCountFactor, double StepDivisor);
    static bool SameView(double A, double B);
    void ZoomBy(const TPoint* P, int Animation, double Factor);
    // Whether the scale can be multiplied by Factor without the scale
    // check changing the result.
    bool ScaleCanChange(double Factor);
    // The last point of a track that was a click instead of a drag.
    TPoint ClickPoint() const;
    // The flat rectangle of the visible part of the client area.
    TFlatRect VisibleArea() const;
    void ScrollBarState(int& PageH, int& PageV, int& PosH, int& PosV);
    void PreviewScroll(bool Horizontal, int Target);
    // Moves the back buffer's picture by DX, DY within itself.
    void ShiftBuffer(int DX, int DY);
    // The master's visible area as a maroon frame on Canvas.
    void DrawMasterFrame(TCanvas& Canvas);
    void Wheel(TShiftState Shift, TPoint MousePos, bool Down);
    // Copies Rect of the back buffer onto the window without a paint cycle.
    void CopyToScreen(const TRect& Rect);
    void DrawGridLook(TCanvas& Canvas, int Look, const TFlatRect& Flat, int OffsetX, int OffsetY);
    bool Destroying() const { return ComponentState() & csDestroying; }
    bool Loading() const { return ComponentState() & csLoading; }

    OLE_HANDLE FHandle;
    int IdleHandlerId = 0;
    TFlatPoint FViewOrigin{0, 0};
    double FViewScale = 1;
    double FSizeFactor = 1;
    TSystemAxes FSystemAxes = saXright_Yup;
    double FSystemAxesRotation = 0;
    double FRotationCos = 1;
    double FRotationSin = 0;
    std::vector<std::unique_ptr<TContainerView>> ViewHistory;
    bool HistorySuppressed = false;
    std::unique_ptr<TContainerTransformator> Transformator;
    TComposition* FComposition = nullptr;
    QPointer<TCustomContainer> FMasterContainer;

    TScrollStyle FScrollBars = ssBoth;
    TBorderStyle FBorderStyle;
    bool FShowGrid = false;
    double FGridSizeX = 1;
    double FGridSizeY = 1;
    TContainerGridType FGridType = cgtCrossesBeneath;
    TColor FGridColor = 0x808080;
    TCursor FixedCursor = 0;

    std::unique_ptr<TBitmap> ContentBitmap;
    int BufferSizeLock = 0;
    TRect FPendingRect;
    bool FPendingErase = false;
    bool FContentStarted = false;
    bool FContentComplete = false;
    int FUpdateCount = 0;
    std::unique_ptr<TBitmap> PaintCopy;
    bool FPaintCopyValid = false;
    // Set while the window shows a direct copy already in its screen image.
    bool ScreenCopyOnly = false;

    std::unique_ptr<TTrackState> TrackState;
    std::vector<std::unique_ptr<TTrackState>> SavedTrackStates;
    TPopupMenu* FConstructionMenu = nullptr;

    TContainerModeHandler* FModeHandler = nullptr;
    std::vector<std::unique_ptr<TContainerModeHandler>> ModeHandlers;

    // Last, so that they go before the window and the bitmaps they draw on.
    std::unique_ptr<TContainerSurface> Surfaces[ContainerSurfaceKindCount];
    std::unique_ptr<TComObjectLink> ContentBitmapLink;
    TContainerSurface* Surface(TContainerSurfaceKind Kind);
    // Frees the surfaces of one target when it goes away.
    void FreeSurfaces(TContainerSurfaceKind Device, TContainerSurfaceKind Model);
    // Lets go of what names or draws on the content bitmap before it is
    // replaced.
    void ContentBitmapReplaced();
};

// Every container in existence, in order of creation.
const std::vector<TCustomContainer*>& ContainerList();

// The live container whose ContainerHandle is Handle; raises Exception for
// any other value.
TCustomContainer* ContainerFromHandle(OLE_HANDLE Handle);

// The container behind an automation interface of a container wrapper:
// its Handle, accepted only when it names a live container. A failure of
// the Handle call is raised as an exception.
template <class I>
TCustomContainer* ContainerFromInterface(I* Intf)
{
    OLE_HANDLE handle = 0;
    OleCheck(Intf->Get_Handle(&handle));
    return ContainerFromHandle(handle);
}
