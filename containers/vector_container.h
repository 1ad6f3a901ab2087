#pragma once
// TVectorContainer: a layered container on which the user selects and
// edits the figures of the active layer. Figures are opaque handles of the
// active layer; every question about a figure (drawing, hit test, extent,
// points, verbs, protection) is a virtual operation a descendant answers.
// The container keeps the selection, its frame in flat coordinates and
// the edit phase, selects figures by area, checks that they may be
// edited and turns edits into affine transformations or point moves.

#include "containers/layered_container.h"
#include "foundation/geometry/coordinate_convertors.h"
#include "foundation/geometry/geometry_records.h"
#include "foundation/menu_verbs.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TContainerFigure;
class TShapeMultipart;

using TFigureHandleList = std::vector<TContainerFigure*>;

// Which figures an area selection takes: "Inside" those lying wholly
// inside the area, "By" those touching it.
enum TContainerSelectMode : uint8_t {
    smInsideRect,
    smByRect,
    smInsidePolygon,
    smByPolygon,
    smInsideCircle,
    smByCircle,
};

// epSelect edits the points of a single figure; epGroup shows the
// selection frame with its handles.
enum TEditPhase : uint8_t { epSelect, epGroup };

// Which figures a search may find.
using TFigureFilter = std::function<bool(TContainerLayer* Layer, TContainerFigure* Figure)>;

// The value a drawing cursor starts a layer with: nothing drawn yet.
inline constexpr int32_t DrawCursorStart = 0x7FFFFFFF;
// The colour selections are drawn in, and the one a popup figure is
// highlighted in instead.
inline constexpr TColor DefaultSelectionColor = 0x00FFFF;
inline constexpr TColor PopupHighlightColor = 0xFF00FF;

// The colour descendants draw selected figures in.
extern TColor SelectionColor;
// False while several points of one figure are moved or transformed as
// one edit; descendants' point operations may consult it.
extern bool SinglePointEdit;

// Clears SinglePointEdit while it lives.
class TSeveralPointsEdit {
public:
    TSeveralPointsEdit() : Saved(SinglePointEdit) { SinglePointEdit = false; }
    ~TSeveralPointsEdit() { SinglePointEdit = Saved; }
    TSeveralPointsEdit(const TSeveralPointsEdit&) = delete;
    TSeveralPointsEdit& operator=(const TSeveralPointsEdit&) = delete;

private:
    bool Saved;
};

// The adjust points a point drag takes: kinds 0, 1, 2 and 4.
inline const TAdjustPointKinds EditableAdjustPointKinds{0b10111};

// The message of an edit refused because a figure is protected.
inline constexpr const char* ProtectedFigureMessage = "Редактирование невозможно, т.к. фигура защищена от изменений";
// The prompts of the drags: the grid snap with Shift while a selection
// moves, the keys while a point moves.
inline constexpr const char* SnapOffPrompt = "Используйте клавишу $i1Shift$iw для отключения привязки к сетке";
inline constexpr const char* SnapOnPrompt = "Используйте клавишу $i1Shift$iw для включения привязки к сетке";
inline constexpr const char* PointDragPrompt = "Используйте клавиши: $i1Alt$iw - для привязки к узлам, "
                                               "$i1Ctrl$iw - для выравнивания углов, $i1Shift$iw - для смены "
                                               "привязки к сетке";
// The progress caption of a transformation of many figures.
inline constexpr const char* TransformProgressCaption = "Преобразование координат...";
// More figures than this show progress while they are transformed.
inline constexpr int TransformProgressThreshold = 10;

class TVectorContainer : public TLayeredContainer {
public:
    explicit TVectorContainer(TComponent* AOwner);
    ~TVectorContainer() override;

    TContainerSelectMode ContainerSelectMode = smInsideRect;
    // The phase taken when exactly one figure gets selected.
    TEditPhase DefaultEditPhase = epSelect;
    // The selected figures of the active layer.
    TFigureHandleList Selection;
    // The selected point indexes of the single selected figure; filled by
    // descendants.
    std::vector<int> SelectedPoints;
    // The figure under the popup menu, its layer and the popup point in the
    // layer's model coordinates (the device point is
    // TCustomContainer::PopupPoint).
    TModelPoint PopupPoint{0, 0};
    TContainerFigure* PopupFigure = nullptr;
    TContainerLayer* PopupLayer = nullptr;
    // A figure being created; dropped when another layer gets selected.
    TContainerFigure* NewFigure = nullptr;
    TNotifyEvent OnSelectionChanged;
    // Declared for descendants; the container never fires it.
    TNotifyEvent OnSwitchToDraw;

    TEditPhase EditPhase() const { return FEditPhase; }
    // Stores a changed phase and recomputes the selection frame.
    void SetEditPhase(TEditPhase Phase);
    // The flat bounding box of the selection; recomputed on every view
    // change and after each edit.
    const TFlatRect& SelectionFrame() const { return FSelectionFrame; }
    // Recomputes the selection frame; an empty one returns to epSelect.
    void UpdateSelectionFrame();
    // The drawing cursors a descendant resumes drawing at.
    int32_t DrawCursor1 = DrawCursorStart;
    int32_t DrawCursor2 = DrawCursorStart;
    int32_t DrawCursor3 = DrawCursorStart;

    TContainerLayer* GetActiveLayer() const { return ActiveLayer; }
    // The selected figure when exactly one is selected, else null.
    TContainerFigure* GetSingleSelected() const;
    // An active layer that is visible and editable.
    bool CanEdit();

    // Raise Exception with ProtectedFigureMessage for a protected figure,
    // after making it alone the selection; nothing is changed otherwise.
    void CheckFigureEditable(TContainerLayer* Layer, TContainerFigure* Figure);
    void CheckFiguresEditable(TContainerLayer* Layer, const TFigureHandleList& List);
    // Tracks an area of the shape ContainerSelectMode gives in the active
    // layer's model coordinates and fills List with the unlocked figures it
    // takes. A track that degenerates to a click raises EPointTracked.
    void SelectByArea(TFigureHandleList& List);
    // Reads the old point and moves the point to NewPoint in one step.
    void SetFigurePoint(TContainerLayer* Layer, TContainerFigure* Figure, const TModelPoint& NewPoint, int Index);
    // x' = A x + B y + C, y' = D x + E y + F applied to the figures in
    // model coordinates, or in the layer's flat coordinates.
    void TransformFiguresModel(TContainerLayer* Layer, const TFigureHandleList& List, double A, double B, double C,
                               double D, double E, double F);
    void TransformFiguresFlat(TContainerLayer* Layer, const TFigureHandleList& List, double A, double B, double C,
                              double D, double E, double F);

    // The selection marks: the single figure's adjust points, or in frame
    // mode the selection frame with its handles.
    void DrawSelection(TCanvas& Canvas, bool FrameMode);
    // The points of the single selected figure, selected ones as kind 0,
    // the others as kind 1 (hidden with HideUnselected); in frame mode with
    // several points selected also the frame.
    void DrawSelectedPoints(TCanvas& Canvas, bool HideUnselected, bool FrameMode);
    // Draws Figure of Layer on the paint copy as if it alone were selected,
    // in PopupHighlightColor, then the popup marker at X, Y.
    void HighlightPopupFigure(int X, int Y, TContainerFigure* Figure, TContainerLayer* Layer);

    // --- Figure operations (neutral in this class) ------------------------
    // Draws the figures of Layer; the cursors say where to resume.
    virtual bool DrawLayerFigures(TContainerLayer* Layer, TCanvas& Canvas, const TRect& Rect, TDeadline Deadline,
                                  bool DragImage, bool Flag, int32_t& Cursor1, int32_t& Cursor2, int32_t& Cursor3);
    virtual bool LayerAcceptsSelection(TContainerLayer* Layer);
    virtual bool IsFigureProtected(TContainerLayer* Layer, TContainerFigure* Figure);
    virtual bool IsFigureSelected(TContainerLayer* Layer, TContainerFigure* Figure);
    virtual void SetFigureSelected(TContainerLayer* Layer, TContainerFigure* Figure, bool Value);
    // A locked figure is never area-selected and ignores double clicks.
    virtual bool IsFigureLocked(TContainerLayer* Layer, TContainerFigure* Figure);
    // Hands the selection to the layer; Redraw says whether everything
    // must be redrawn.
    virtual void SetLayerSelection(TContainerLayer* Layer, const TFigureHandleList& List, bool& Redraw);
    virtual void GetLayerSelection(TContainerLayer* Layer, TFigureHandleList& List);
    // The figure within Tolerance (model units) of Point that Filter (when
    // given) accepts; null when none.
    virtual TContainerFigure* FindFigureAt(TContainerLayer* Layer, const TModelPoint& Point,
                                           const TFigureFilter& Filter, double Tolerance);
    virtual int GetFigurePointCount(TContainerLayer* Layer, TContainerFigure* Figure);
    virtual TCursor GetFigurePointCursor(TContainerLayer* Layer, TContainerFigure* Figure, bool Dragging, int Index);
    // A TAdjustPoint kind; 3 (hidden) here.
    virtual uint8_t GetFigurePointKind(TContainerLayer* Layer, TContainerFigure* Figure, int Index);
    virtual void GetFigurePoint(TContainerLayer* Layer, TContainerFigure* Figure, TModelPoint& Point, int Index);
    // Phase: 0 applies a move, 1 starts a drag, 2 moves the feedback, 3
    // applies at the end of a drag, 4 cancels.
    virtual void MoveFigurePoint(TContainerLayer* Layer, TContainerFigure* Figure, int Phase,
                                 const TModelPoint& NewPoint, const TModelPoint& OldPoint, int Index);
    // Adjusts the flat position of a dragged point.
    virtual void AdjustEditPoint(const TFlatPoint& Point, TFlatPoint& Result);
    virtual void AfterEdit();
    // The selection changed: the layer gets it, the view is refreshed, the
    // frame recomputed and OnSelectionChanged fired.
    virtual void SelectionChanged();
    // UndefinedValue here.
    virtual double FigureDistance(TContainerLayer* Layer, TContainerFigure* Figure, const TModelPoint& Point);
    virtual void GetFigureExtent(TContainerLayer* Layer, TContainerFigure* Figure, TModelRect& Extent);
    virtual void TransformFigure(TContainerLayer* Layer, TContainerFigure* Figure, ICoordinateConvertor* Convertor);
    // Checks the list, then transforms each figure in list order.
    virtual void TransformFigures(TContainerLayer* Layer, const TFigureHandleList& List,
                                  ICoordinateConvertor* Convertor);
    virtual void BeforeEdit();
    virtual void DrawPopupMarker(TCanvas& Canvas, int X, int Y);
    virtual void GetFigureAdjustPoints(TContainerLayer* Layer, TContainerFigure* Figure, TAdjustPointDynArray& Points,
                                       double Scale);
    virtual bool SelectFigureAt(const TModelPoint& Point, bool Add);
    virtual void CollectFiguresInShape(TContainerLayer* Layer, TShapeMultipart& Shape, bool Inside,
                                       TFigureHandleList& List);
    virtual void PointMoveFinishing(const TModelPoint& Point, bool Flag);
    virtual void PointMoved(TContainerLayer* Layer, TContainerFigure* Figure, int Index);
    // Redraws everything and recomputes the selection frame.
    virtual void RedrawSelection();
    virtual bool FigureDoubleClick(TContainerLayer* Layer, TContainerFigure* Figure, const TModelPoint& Point);
    virtual int GetFigureVerbCount(TContainerLayer* Layer, TContainerFigure* Figure);
    virtual void GetFigureVerb(TContainerLayer* Layer, TContainerFigure* Figure, TMenuVerb& Verb,
                               const TModelPoint& Point, int Index);
    virtual void ExecuteFigureVerb(TContainerLayer* Layer, TContainerFigure* Figure, const TModelPoint& Point,
                                   int Index);
    virtual void DiscardNewFigure(TContainerLayer* Layer, TContainerFigure* Figure);

    // --- Edit drags (while the left button is down) -------------------------
    // The frame drag pressed at client point X, Y applied to the selected
    // figures or, in PointsMode, to the selected points of the single
    // selected figure, as one undo group.
    virtual void TransformSelection(int X, int Y, bool PointsMode);
    // Drags the adjust point of the single selected figure under X, Y.
    virtual void MoveAdjustPoint(int X, int Y);
    // Moves the selection (with PointsOnly the selected points of the
    // single selected figure) by a drag from the last press; True when it
    // moved. StartAtOnce shows the drag image before the first move.
    virtual bool DragSelection(bool PointsOnly, bool StartAtOnce);

    // --- Layer and container operations -----------------------------------
    // Resets the drawing cursors for the layer.
    void DoBeforeLayerDraw(TContainerLayer* Layer, TCanvas& Canvas, bool& Handled, TBitmap& LayerBitmap) override;
    bool DrawLayer(TContainerLayer* Layer, TCanvas& Canvas, const TRect& Rect, TDeadline Deadline, bool DragImage,
                   bool Flag) override;
    // Drops a new figure of the old layer.
    void DoLayerSelecting(TContainerLayer* OldLayer, TContainerLayer* NewLayer) override;
    // Forgets the popup figure before the menu is made.
    void ContextPopup() override;
    // Recomputes the selection frame.
    void DoViewChange() override;
    // Takes a left press with Ctrl and Alt: selects at the point and
    // switches to the figure editing mode.
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    TFlatRect CalcSelectionFrame();
    // The selection as it is dragged: the active layer drawn as a drag
    // image, or with PointsMode the selected points' markers (with the
    // frame in FrameMode), inverted on white for SRCINVERT copies.
    std::unique_ptr<TBitmap> MakeDragImage(bool PointsMode, bool FrameMode);
    // Whether a drag step snaps: the snap switch, inverted by Shift.
    bool SnapStep();
    // Takes the selected points of the single selected figure through the
    // flat map Matrix.
    void TransformSelectedPoints(const TAffineMatrix& Matrix);

    TEditPhase FEditPhase = epSelect;
    TFlatRect FSelectionFrame = EmptyFlatRect;
};
