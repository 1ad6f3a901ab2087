// The vector container over a list of rectangle figures: transformations
// through flat coordinates with progress, the protection check, the
// selection frame, the edit phase and the selection marks.

#include "container_fixture.h"

#include "containers/composition.h"
#include "containers/vector_container.h"
#include "containers/vector_edit_modes.h"
#include "foundation/geometry/geometry_settings.h"
#include "foundation/progress.h"
#include "foundation/geometry/rect_operations.h"
#include "graphics/shape_multipart.h"
#include "platform/drawing/canvas.h"
#include "platform/system/input_queue.h"
#include "platform/system/key_state.h"
#include "platform/system/virtual_keys.h"

#include <cstdint>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace {

// A rectangle in model coordinates; Top is its largest Y.
struct TRectFigure {
    TModelRect R;
    // Protected drives IsFigureProtected, which the container checks before transforming. Locked
    // drives IsFigureLocked, which the area tests expect to keep a figure out of a selection.
    bool Protected = false;
    bool Locked = false;
    // Counts TransformFigure calls, so a test can tell how many passes each figure went through.
    int Transforms = 0;
};

struct TVectorLayer {
    std::vector<TRectFigure> Figures;
};

// A handle is the figure's or layer's own address reinterpreted, and Of turns it back. A handle is
// meaningful only while the object keeps its address, so the tests take handles after the figures
// are added.
TContainerFigure* Handle(TRectFigure& Figure) { return reinterpret_cast<TContainerFigure*>(&Figure); }
TRectFigure& Of(TContainerFigure* Figure) { return *reinterpret_cast<TRectFigure*>(Figure); }
TContainerLayer* Handle(TVectorLayer& Layer) { return reinterpret_cast<TContainerLayer*>(&Layer); }

// Answers the container's figure and layer queries from the TRectFigure objects behind the
// handles, and records each call that the tests check.
class TTestVectorContainer : public TVectorContainer {
public:
    using TVectorContainer::TVectorContainer;

    bool IsFigureProtected(TContainerLayer*, TContainerFigure* Figure) override { return Of(Figure).Protected; }
    bool IsFigureLocked(TContainerLayer*, TContainerFigure* Figure) override { return Of(Figure).Locked; }
    void SetFigureSelected(TContainerLayer*, TContainerFigure* Figure, bool Value) override
    {
        // Only selecting is recorded; deselections are dropped, so MarkedSelected lists the
        // figures that were marked selected.
        if (Value)
            MarkedSelected.push_back(Figure);
    }
    void SetLayerSelection(TContainerLayer*, const TFigureHandleList& List, bool& Redraw) override
    {
        // Stores the list for GetLayerSelection to hand back, and clears Redraw.
        LayerSelection = List;
        Redraw = false;
    }
    void GetLayerSelection(TContainerLayer*, TFigureHandleList& List) override { List = LayerSelection; }
    void SetLayerShowSelection(TContainerLayer*, bool Value) override { ShowSelection = Value; }
    bool GetLayerShowSelection(TContainerLayer*) override { return ShowSelection; }
    void GetFigureExtent(TContainerLayer*, TContainerFigure* Figure, TModelRect& Extent) override
    {
        Extent = Of(Figure).R;
    }
    void TransformFigure(TContainerLayer*, TContainerFigure* Figure, ICoordinateConvertor* Convertor) override
    {
        TRectFigure& figure = Of(Figure);
        // Only the bottom-left and top-right corners are converted, and the rectangle is rebuilt
        // from them in the order Left, Top, Right, Bottom. Under a rotation the result is
        // therefore the box of those two corners, not of all four.
        TModelPoint a{figure.R.Left, figure.R.Bottom};
        TModelPoint b{figure.R.Right, figure.R.Top};
        Convertor->Convert(a, a);
        Convertor->Convert(b, b);
        figure.R = {a.X, b.Y, b.X, a.Y};
        ++figure.Transforms;
    }
    bool DrawLayerFigures(TContainerLayer*, TCanvas&, const TRect&, TDeadline, bool DragImage, bool, int32_t& Cursor1,
                          int32_t& Cursor2, int32_t& Cursor3) override
    {
        // Logs the cursors it receives, then sets Cursor1 to the call count and zeroes the others.
        // It returns false on odd calls and true on even ones, so one layer takes two calls to
        // finish. It also captures the colour, the selection and the drag-image flag as they were
        // while drawing.
        Drawn.push_back({Cursor1, Cursor2, Cursor3});
        DrawnColour = SelectionColor;
        DrawnSelection = LayerSelection;
        DrawnAsDragImage = DragImage;
        Cursor1 = int32_t(Drawn.size());
        Cursor2 = Cursor3 = 0;
        return Drawn.size() % 2 == 0;
    }
    bool SelectFigureAt(const TModelPoint& Point, bool) override
    {
        SelectedAt = Point;
        // FigureUnderClick decides whether the click counts as a hit.
        return FigureUnderClick;
    }
    void DiscardNewFigure(TContainerLayer*, TContainerFigure* Figure) override { Discarded = Figure; }
    void DrawPopupMarker(TCanvas&, int X, int Y) override { PopupMarker = {X, Y}; }
    // Three points: selectable kinds 0 and 1, and a kind 4 point that the
    // selected-points display hides.
    int GetFigurePointCount(TContainerLayer*, TContainerFigure*) override { return 3; }
    uint8_t GetFigurePointKind(TContainerLayer*, TContainerFigure*, int Index) override
    {
        return Index == 1 ? 4 : 0;
    }
    void GetFigurePoint(TContainerLayer*, TContainerFigure*, TModelPoint& Point, int Index) override
    {
        // Indexes 0, 1 and 2 give model x = 20, 60 and 100, all at y = 100.
        Point = {20.0 + 40 * Index, 100};
    }

    void CollectFiguresInShape(TContainerLayer* Layer, TShapeMultipart& Shape, bool Inside,
                               TFigureHandleList& List) override
    {
        // Records whether the inside rule was asked for and the shape's extent, then returns every
        // figure of the layer, locked ones included, so any filtering the tests see is done by the
        // container.
        Collected.push_back(Inside);
        CollectedExtent = Shape.GetExtent();
        for (TRectFigure& figure : reinterpret_cast<TVectorLayer*>(Layer)->Figures)
            List.push_back(Handle(figure));
    }
    void GetFigureAdjustPoints(TContainerLayer*, TContainerFigure* Figure, TAdjustPointDynArray& Points,
                               double) override
    {
        const TModelRect& r = Of(Figure).R;
        // Two adjust points: the bottom-left corner with kind 0 and the top-right corner with kind
        // 3.
        Points = {{r.Left, r.Bottom, 0}, {r.Right, r.Top, 3}};
    }
    void MoveFigurePoint(TContainerLayer*, TContainerFigure*, int Phase, const TModelPoint& NewPoint,
                         const TModelPoint&, int Index) override
    {
        // One entry per call, with the phase, the point index and the new position.
        PointMoves.push_back({Phase, Index, NewPoint.X, NewPoint.Y});
    }
    // Undo groups are logged as strings so a test can compare the captions the container chose.
    void BeginUndoGroup(const std::string& Caption) override { Undo.push_back("begin " + Caption); }
    void EndUndoGroup() override { Undo.push_back("end"); }

    std::vector<std::string> Undo;
    std::vector<bool> Collected;
    TModelRect CollectedExtent = EmptyModelRect;
    struct TPointMove {
        int Phase, Index;
        double X, Y;
        // The defaulted == lets whole vectors of moves be compared.
        bool operator==(const TPointMove&) const = default;
    };
    std::vector<TPointMove> PointMoves;
    TFigureHandleList LayerSelection;
    TFigureHandleList MarkedSelected;
    bool ShowSelection = false;
    // One entry per DrawLayerFigures call, holding the three cursor values it received.
    std::vector<std::vector<int32_t>> Drawn;
    TColor DrawnColour = 0;
    TFigureHandleList DrawnSelection;
    bool DrawnAsDragImage = false;
    bool FigureUnderClick = false;
    TModelPoint SelectedAt{0, 0};
    TContainerFigure* Discarded = nullptr;
    // Starts at (-1, -1), so a marker that was never drawn shows.
    TPoint PopupMarker{-1, -1};
};

class VectorContainer : public testing::Test {
protected:
    void SetUp() override
    {
        ShowContainer(Container, 200, 200);
        Container.ActiveLayer = Handle(Layer);
        // Counts OnSelectionChanged, so tests can check how many change events a step fires.
        Container.OnSelectionChanged = [this](TObject*) { ++Changes; };
    }
    void AddFigures(int Count)
    {
        // Figure i spans x from i to i + 1 and y from i to i + 2; for example, i = 1 gives (1,
        // 1)-(2, 3).
        for (int i = 0; i < Count; ++i)
            Layer.Figures.push_back({{double(i), 2.0 + i, 1.0 + i, double(i)}});
    }
    TFigureHandleList AllFigures()
    {
        // Fresh handles in layer order, taken after any change to Figures.
        TFigureHandleList list;
        for (TRectFigure& figure : Layer.Figures)
            list.push_back(Handle(figure));
        return list;
    }

    TVectorLayer Layer;
    TTestVectorContainer Container{nullptr};
    int Changes = 0;
};

// Records what the progress facility is told.
class VectorContainerProgress : public VectorContainer {
protected:
    void SetUp() override
    {
        VectorContainer::SetUp();
        // The hooks are saved here and restored in TearDown, so later tests get the original
        // progress behaviour.
        Saved = ProgressHooks();
        ProgressHooks().OnBegin = [this](int32_t Max, const std::string& Caption, bool) {
            // Each begin is recorded as the caption followed by its maximum.
            Begun.push_back(Caption + " " + std::to_string(Max));
        };
        ProgressHooks().OnPosition = [this](int32_t Position) { Positions.push_back(Position); };
    }
    void TearDown() override { ProgressHooks() = Saved; }

    TProgressHooks Saved;
    std::vector<std::string> Begun;
    std::vector<int32_t> Positions;
};

TEST_F(VectorContainerProgress, ManyFiguresShowProgressAndEachMovesExactly)
{
    // Model to flat turns a quarter counter-clockwise: (x, y) -> (-y, x),
    // so the flat shift (5, -3) is the model shift (-3, -5).
    Container.SetSystemAxesRotation(std::numbers::pi / 2);
    // The progress threshold lies between 10 and 11 figures. Ten figures run without progress;
    // eleven open it with a maximum of 300, and the last position reported reaches that maximum.
    for (int count : {10, 11}) {
        Layer.Figures.clear();
        Begun.clear();
        AddFigures(count);
        // Identity linear part with the flat shift (5, -3). For i = 0, Left becomes 0 - 3 and Top
        // becomes 2 - 5.
        Container.TransformFiguresFlat(Handle(Layer), AllFigures(), 1, 0, 5, 0, 1, -3);
        for (int i = 0; i < count; ++i) {
            const TModelRect& r = Layer.Figures[i].R;
            EXPECT_NEAR(r.Left, i - 3.0, 1e-9);
            EXPECT_NEAR(r.Right, i + 1 - 3.0, 1e-9);
            EXPECT_NEAR(r.Top, i + 2 - 5.0, 1e-9);
            EXPECT_NEAR(r.Bottom, i - 5.0, 1e-9);
            // Each figure gets exactly three TransformFigure calls in a flat transform, with the
            // progress path as well as without it.
            EXPECT_EQ(Layer.Figures[i].Transforms, 3);
        }
        if (count == 10)
            EXPECT_TRUE(Begun.empty());
        else
            EXPECT_EQ(Begun, std::vector<std::string>{"Преобразование координат... 300"});
    }
    ASSERT_FALSE(Positions.empty());
    EXPECT_EQ(Positions.back(), 300);
}

TEST_F(VectorContainerProgress, ModelTransformationAppliesTheMatrixOnce)
{
    AddFigures(2);
    // x' = 2x + 1 and y' = 3y - 1.
    Container.TransformFiguresModel(Handle(Layer), AllFigures(), 2, 0, 1, 0, 3, -1);
    // (1, 1)-(2, 3) doubled in x plus 1, tripled in y minus 1.
    const TModelRect& r = Layer.Figures[1].R;
    EXPECT_DOUBLE_EQ(r.Left, 3);
    EXPECT_DOUBLE_EQ(r.Right, 5);
    EXPECT_DOUBLE_EQ(r.Bottom, 2);
    EXPECT_DOUBLE_EQ(r.Top, 8);
    // Two figures are below the progress threshold.
    EXPECT_TRUE(Begun.empty());
}

TEST_F(VectorContainer, AProtectedFigureSelectsOnlyItselfAndStopsTheEdit)
{
    AddFigures(3);
    Layer.Figures[1].Protected = true;
    Container.Selection = AllFigures();
    TRectFigure& protectedFigure = Layer.Figures[1];
    // The protection check runs before any figure is transformed. On a protected figure it
    // reselects only that figure, fires one change event and throws, so every Transforms count
    // stays 0.
    try {
        Container.TransformFiguresModel(Handle(Layer), AllFigures(), 1, 0, 10, 0, 1, 10);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, "Редактирование невозможно, т.к. фигура защищена от изменений");
    }
    EXPECT_EQ(Container.Selection, TFigureHandleList{Handle(protectedFigure)});
    EXPECT_EQ(Container.MarkedSelected, TFigureHandleList{Handle(protectedFigure)});
    EXPECT_EQ(Changes, 1);
    for (const TRectFigure& figure : Layer.Figures)
        EXPECT_EQ(figure.Transforms, 0);
}

// A composition that records the kind it is asked for and maps model
// points unchanged.
class TKindComposition : public TComposition, public TTransformationStep {
public:
    void FillSteps(TTransformKind Kind, TTransformationStepList& List) override
    {
        AskedKind = Kind;
        List.push_back(this);
    }
    TTransformKind AskedKind = 0;
};

TEST_F(VectorContainer, SelectionFrameIsTheUnionThroughTheLayersTransformator)
{
    // Model (x, y) -> flat (-y, x) with the quarter turn.
    Container.SetSystemAxesRotation(std::numbers::pi / 2);
    // In model terms figure 0 spans x 0..1 and y 0..2, and figure 1 spans x 4..6 and y 3..5, which
    // gives x 0..6 and y 0..5. The figure with an undefined Left must not widen that.
    Layer.Figures = {{{0, 2, 1, 0}}, {{4, 5, 6, 3}}, {{UndefinedModelPoint.X, 1, 1, 0}}};
    Container.Selection = AllFigures();
    Container.SelectionChanged();
    // Flat x runs over -y (-5 .. 0), flat y over x (0 .. 6).
    const TFlatRect frame = Container.SelectionFrame();
    EXPECT_NEAR(frame.Left, -5, 1e-9);
    EXPECT_NEAR(frame.Right, 0, 1e-9);
    EXPECT_NEAR(frame.Bottom, 0, 1e-9);
    EXPECT_NEAR(frame.Top, 6, 1e-9);
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Container.LayerSelection.size(), 0u) << "the layer does not show its selection";

    // The layer's transformation kind is its whole handle.
    TKindComposition composition;
    Container.SetComposition(&composition);
    Container.SetEditPhase(epGroup);
    // The kind passed is the layer handle itself; the static_assert ensures a pointer fits in it.
    EXPECT_EQ(composition.AskedKind, reinterpret_cast<TTransformKind>(Handle(Layer)));
    static_assert(sizeof(TTransformKind) == sizeof(void*));
    // Detached before the local composition goes out of scope.
    Container.SetComposition(nullptr);
}

TEST_F(VectorContainer, EditPhaseFollowsTheFrame)
{
    // epGroup is refused while there is no selection frame.
    Container.SetEditPhase(epGroup);
    EXPECT_EQ(Container.EditPhase(), epSelect) << "no selection, no frame";
    AddFigures(1);
    Container.Selection = AllFigures();
    Container.SetEditPhase(epGroup);
    EXPECT_EQ(Container.EditPhase(), epGroup);
    Container.SetEditPhase(epSelect);
    EXPECT_EQ(Container.EditPhase(), epSelect);
    Container.SetEditPhase(epGroup);
    Container.Selection.clear();
    // The view change recomputes the frame from the now empty selection, which forces the phase
    // back to epSelect.
    Container.SetViewScale(2);
    EXPECT_EQ(Container.EditPhase(), epSelect) << "the frame emptied on the view change";
}

TEST_F(VectorContainer, CtrlAltClickSelectsAtTheModelPoint)
{
    AddFigures(2);
    Container.DefaultEditPhase = epGroup;
    Container.Selection = AllFigures();
    // With this origin, device (30, 50) is model (30, 150).
    Container.SetViewOrigin({0, 200});
    Container.FigureUnderClick = true;
    // Ctrl+Alt over a figure selects at the model point, keeps epGroup, switches to the edit mode
    // and fires no change event from the container.
    Container.MouseDown(mbLeft, ssCtrl | ssAlt, 30, 50);
    EXPECT_DOUBLE_EQ(Container.SelectedAt.X, 30);
    EXPECT_DOUBLE_EQ(Container.SelectedAt.Y, 150);
    EXPECT_EQ(Container.EditPhase(), epGroup);
    EXPECT_NE(dynamic_cast<TContainerModeEdit*>(Container.ModeHandler()), nullptr);
    EXPECT_EQ(Changes, 0);

    Container.FigureUnderClick = false;
    // A miss clears the selection, fires one change event and falls back to epSelect.
    Container.MouseDown(mbLeft, ssCtrl | ssAlt, 30, 50);
    EXPECT_TRUE(Container.Selection.empty());
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Container.EditPhase(), epSelect);

    Container.SelectedAt = {-1, -1};
    Container.SetModeHandler(nullptr, -1, -1);
    // With no mode handler, Ctrl alone leaves SelectFigureAt uncalled.
    Container.MouseDown(mbLeft, ssCtrl, 30, 50);
    EXPECT_DOUBLE_EQ(Container.SelectedAt.X, -1) << "Ctrl alone is not taken";
}

TEST_F(VectorContainer, DrawingCursorsStartEachLayerAnew)
{
    TBitmap buffer;
    buffer.SetSize(200, 200);
    // The test layer needs two calls; the cursors persist between them.
    Container.Drawn.clear();
    bool handled = false;
    TBitmap none;
    // DoBeforeLayerDraw resets the cursors to 0x7FFFFFFF. The first DrawLayer gets those and
    // reports the layer unfinished; the second gets the (1, 0, 0) left by the first and finishes.
    Container.DoBeforeLayerDraw(Handle(Layer), buffer.Canvas(), handled, none);
    EXPECT_FALSE(Container.DrawLayer(Handle(Layer), buffer.Canvas(), {0, 0, 200, 200}, NoDeadline, false, true));
    EXPECT_TRUE(Container.DrawLayer(Handle(Layer), buffer.Canvas(), {0, 0, 200, 200}, NoDeadline, false, true));
    // A new DoBeforeLayerDraw starts the next layer from 0x7FFFFFFF again, not from the saved
    // cursors.
    Container.DoBeforeLayerDraw(Handle(Layer), buffer.Canvas(), handled, none);
    Container.DrawLayer(Handle(Layer), buffer.Canvas(), {0, 0, 200, 200}, NoDeadline, false, true);
    const std::vector<std::vector<int32_t>> expected{
        {0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF}, {1, 0, 0}, {0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF}};
    EXPECT_EQ(Container.Drawn, expected);
}

TEST_F(VectorContainer, ANewFigureIsDroppedWhenAnotherLayerIsSelected)
{
    AddFigures(2);
    Container.Selection = AllFigures();
    Container.NewFigure = Handle(Layer.Figures[1]);
    // A nullptr selects another layer: the pending new figure is handed to DiscardNewFigure,
    // NewFigure is cleared, the figure is taken out of the selection, and one change event fires.
    Container.DoLayerSelecting(Handle(Layer), nullptr);
    EXPECT_EQ(Container.Discarded, Handle(Layer.Figures[1]));
    EXPECT_EQ(Container.NewFigure, nullptr);
    EXPECT_EQ(Container.Selection, TFigureHandleList{Handle(Layer.Figures[0])});
    EXPECT_EQ(Changes, 1);
}

TEST_F(VectorContainer, PopupFigureIsDrawnAloneInTheHighlightColour)
{
    AddFigures(3);
    Container.LayerSelection = {Handle(Layer.Figures[0]), Handle(Layer.Figures[1])};
    Container.Selection = Container.LayerSelection;
    // Figure 2 is not in the selection, so it is drawn alone, as a drag image, in
    // PopupHighlightColor. The selection colour, the layer selection and ShowSelection are then
    // put back, and the marker goes at (12, 34).
    Container.HighlightPopupFigure(12, 34, Handle(Layer.Figures[2]), Handle(Layer));
    EXPECT_EQ(Container.DrawnColour, PopupHighlightColor);
    EXPECT_EQ(Container.DrawnSelection, TFigureHandleList{Handle(Layer.Figures[2])});
    EXPECT_TRUE(Container.DrawnAsDragImage);
    EXPECT_EQ(SelectionColor, DefaultSelectionColor);
    EXPECT_EQ(Container.LayerSelection, Container.Selection);
    EXPECT_FALSE(Container.ShowSelection);
    EXPECT_EQ(Container.PopupMarker.X, 12);
    EXPECT_EQ(Container.PopupMarker.Y, 34);

    // A figure of a selection of two is not highlighted alone.
    Container.Drawn.clear();
    Container.HighlightPopupFigure(12, 34, Handle(Layer.Figures[1]), Handle(Layer));
    EXPECT_TRUE(Container.Drawn.empty());
}

TEST_F(VectorContainer, SelectedPointsShowTheirState)
{
    // Points at model (20, 100), (60, 100) hidden kind 4, (100, 100):
    // device (20, 100), (60, 100), (100, 100) with the view below.
    Container.SetViewOrigin({0, 200});
    AddFigures(1);
    Container.Selection = AllFigures();
    // Point 0 is selected and gets the first colour. The kind 4 point is never drawn. Point 2 gets
    // the second colour unless hiding is on.
    Container.SelectedPoints = {0};
    for (bool hide : {false, true}) {
        TBitmap buffer;
        buffer.SetPixelFormat(pf24bit);
        buffer.SetSize(200, 200);
        buffer.Canvas().Brush.Color = clBlue;
        buffer.Canvas().FillRect({0, 0, 200, 200});
        Container.DrawSelectedPoints(buffer.Canvas(), hide, false);
        EXPECT_EQ(buffer.Canvas().GetPixels(20, 100), AdjustPointColors[0]);
        EXPECT_EQ(buffer.Canvas().GetPixels(60, 100), clBlue);
        EXPECT_EQ(buffer.Canvas().GetPixels(100, 100), hide ? clBlue : AdjustPointColors[1]);
    }
}

// Scripted frame drags on the selection; the view maps flat (x, y) to
// device (x, 200 - y) and the frame (0, 0)-(100, 100) lies at device
// (0, 100)-(100, 200).
class VectorContainerDrags : public VectorContainer {
protected:
    void SetUp() override
    {
        VectorContainer::SetUp();
        Container.SetViewOrigin({0, 200});
        // The left button reads as held, so the drag code sees it down while it reads the posted
        // records.
        SetAsyncKeyStateOverride([](uint16_t Key) { return Key == VK_LBUTTON; });
    }
    void TearDown() override
    {
        SetAsyncKeyStateOverride({});
        TMsg msg;
        // A leftover record would mean the drag stopped before its release.
        EXPECT_FALSE(PeekMessage(msg, nullptr, 0, 0, PM_REMOVE)) << "every scripted record is used";
    }
    void Select(std::vector<TModelRect> Rects)
    {
        Layer.Figures.clear();
        for (const TModelRect& r : Rects)
            Layer.Figures.push_back({r});
        Container.Selection = AllFigures();
        Container.SelectionChanged();
        Container.SetEditPhase(epGroup);
        // Undo is cleared so only the drag's own group is compared.
        Container.Undo.clear();
    }
    void Drag(TPoint From, TPoint To)
    {
        // Only the move and the release are posted; From is the press, passed directly.
        PushInputMessage(MouseMessage(WM_MOUSEMOVE, &Container, To));
        PushInputMessage(MouseMessage(WM_LBUTTONUP, &Container, To));
        Container.TransformSelection(From.X, From.Y, false);
    }
};

TEST_F(VectorContainerDrags, TransformCaptionsSayWhatWasDone)
{
    struct {
        TPoint From, To;
        const char* One;
        const char* Several;
    } cases[] = {
        {{107, 207}, {157, 257}, "Растяжение фигуры", "Растяжение фигур"},
        {{116, 150}, {50, 100}, "Вращение фигуры", "Вращение фигур"},
        {{0, 84}, {20, 84}, "Наклон фигуры", "Наклон фигур"},
    };
    for (const auto& c : cases) {
        Select({{0, 100, 100, 0}});
        Drag(c.From, c.To);
        EXPECT_EQ(Container.Undo, (std::vector<std::string>{std::string("begin ") + c.One, "end"}));
        EXPECT_EQ(Layer.Figures[0].Transforms, 3) << "through flat coordinates and back";
        Select({{0, 100, 50, 0}, {50, 100, 100, 0}});
        Drag(c.From, c.To);
        EXPECT_EQ(Container.Undo, (std::vector<std::string>{std::string("begin ") + c.Several, "end"}));
    }
}

TEST_F(VectorContainerDrags, AStretchScalesTheFigureAndTheFrame)
{
    // The bottom-right handle 50 px right and down: 1.5 about the top-left.
    Select({{0, 100, 100, 0}});
    // The handle moves 50 px on a 100 px frame, a factor of 1.5. Right goes from 0 to 150, and
    // Bottom from 100 - 150 to -50.
    Drag({107, 207}, {157, 257});
    const TModelRect& r = Layer.Figures[0].R;
    EXPECT_NEAR(r.Left, 0, 1e-9);
    EXPECT_NEAR(r.Top, 100, 1e-9);
    EXPECT_NEAR(r.Right, 150, 1e-9);
    EXPECT_NEAR(r.Bottom, -50, 1e-9);
    // The selection frame follows the figure.
    EXPECT_NEAR(Container.SelectionFrame().Right, 150, 1e-9);
}

TEST_F(VectorContainerDrags, NoTransformOutsideTheGroupPhaseOrOfAProtectedFigure)
{
    Select({{0, 100, 100, 0}});
    Container.SetEditPhase(epSelect);
    // Outside epGroup a press on a handle does nothing and opens no undo group.
    Container.TransformSelection(107, 207, false);
    EXPECT_TRUE(Container.Undo.empty());
    Select({{0, 100, 100, 0}});
    Layer.Figures[0].Protected = true;
    // A protected figure throws before any undo group is opened.
    EXPECT_THROW(Container.TransformSelection(107, 207, false), Exception);
    EXPECT_TRUE(Container.Undo.empty());
}

TEST_F(VectorContainerDrags, ASelectionMovesOnlyBeyondTwoPixels)
{
    Select({{0, 100, 100, 0}});
    Container.LastMouseDown = {50, 150};
    PushInputMessage(MouseMessage(WM_MOUSEMOVE, &Container, {51, 151}));
    PushInputMessage(MouseMessage(WM_LBUTTONUP, &Container, {51, 151}));
    // A shift of 1 px in both x and y from LastMouseDown is not a move.
    EXPECT_FALSE(Container.DragSelection(false, false));
    EXPECT_TRUE(Container.Undo.empty());
    EXPECT_EQ(Layer.Figures[0].Transforms, 0);

    PushInputMessage(MouseMessage(WM_MOUSEMOVE, &Container, {52, 151}));
    PushInputMessage(MouseMessage(WM_LBUTTONUP, &Container, {52, 151}));
    // A shift of 2 px in x is enough. The move is then grouped for undo, the capture is released
    // and the fixed cursor is cleared.
    EXPECT_TRUE(Container.DragSelection(false, false));
    EXPECT_EQ(Container.Undo, (std::vector<std::string>{"begin Перемещение фигур", "end"}));
    // Two pixels right and one down: model (+2, -1).
    EXPECT_DOUBLE_EQ(Layer.Figures[0].R.Left, 2);
    EXPECT_DOUBLE_EQ(Layer.Figures[0].R.Top, 99);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(Container.GetFixedCursor(), 0);
}

TEST_F(VectorContainerDrags, AnAdjustPointDrag)
{
    // The adjust point (10, 20) of the figure is at device (10, 180); the
    // figure says its point 0 is at (20, 100).
    Select({{10, 60, 50, 20}});
    Container.SetEditPhase(epSelect);
    PushInputMessage(MouseMessage(WM_LBUTTONUP, &Container, {11, 181}));
    Container.MoveAdjustPoint(11, 181);
    using TMove = TTestVectorContainer::TPointMove;
    // A release in place gives phase 1 and then phase 4 at the figure's own point 0, with no undo
    // group.
    EXPECT_EQ(Container.PointMoves, (std::vector<TMove>{{1, 0, 20, 100}, {4, 0, 20, 100}}));
    EXPECT_TRUE(Container.Undo.empty()) << "released in place";

    Container.PointMoves.clear();
    PushInputMessage(MouseMessage(WM_MOUSEMOVE, &Container, {30, 170}));
    PushInputMessage(MouseMessage(WM_LBUTTONUP, &Container, {30, 170}));
    Container.MoveAdjustPoint(11, 181);
    // The move to device (30, 170) is model (30, 30): phase 1 at the start, then phases 2 and 3 at
    // the new point, inside an undo group.
    EXPECT_EQ(Container.PointMoves, (std::vector<TMove>{{1, 0, 20, 100}, {2, 0, 30, 30}, {3, 0, 30, 30}}));
    EXPECT_EQ(Container.Undo, (std::vector<std::string>{"begin Перемещение точки настройки", "end"}));

    // Esc puts the point back; nothing far from a point starts a drag.
    Container.PointMoves.clear();
    Container.Undo.clear();
    PushInputMessage(MouseMessage(WM_MOUSEMOVE, &Container, {30, 170}));
    PushInputMessage(KeyMessage(WM_KEYDOWN, VK_ESCAPE, &Container));
    // Escape aborts with EAbort after a final phase 4 that puts the point back at (20, 100), and
    // no undo group is opened.
    EXPECT_THROW(Container.MoveAdjustPoint(11, 181), EAbort);
    EXPECT_EQ(Container.PointMoves.back(), (TMove{4, 0, 20, 100}));
    EXPECT_TRUE(Container.Undo.empty());
    Container.PointMoves.clear();
    // (50, 140) is exactly on the kind 3 point, yet no drag starts.
    Container.MoveAdjustPoint(50, 140);
    EXPECT_TRUE(Container.PointMoves.empty()) << "kind 3 is not taken";
}

// Area selection by scripted tracks; the left button is up, so the tracks
// take their presses from the input.
class VectorContainerArea : public VectorContainer {
protected:
    void SetUp() override
    {
        VectorContainer::SetUp();
        Container.SetViewOrigin({0, 200});
        AddFigures(3);
        Layer.Figures[1].Locked = true;
        // Every key reads as up, including the left button.
        SetAsyncKeyStateOverride([](uint16_t) { return false; });
    }
    void TearDown() override
    {
        SetAsyncKeyStateOverride({});
    }
    void Post(uint32_t Message, int X, int Y, uintptr_t Buttons = 0)
    {
        PushInputMessage(MouseMessage(Message, &Container, {X, Y}, Buttons));
    }
    void Drag(TPoint From, TPoint To)
    {
        Post(WM_LBUTTONDOWN, From.X, From.Y, MK_LBUTTON);
        Post(WM_MOUSEMOVE, To.X, To.Y, MK_LBUTTON);
        Post(WM_LBUTTONUP, To.X, To.Y);
    }
};

TEST_F(VectorContainerArea, EachRuleTracksItsShapeAndLockedFiguresStayOut)
{
    const struct {
        TContainerSelectMode Mode;
        bool Inside;
    } cases[] = {{smInsideRect, true}, {smByRect, false}, {smInsideCircle, true}, {smByCircle, false}};
    for (const auto& c : cases) {
        Container.ContainerSelectMode = c.Mode;
        Container.Collected.clear();
        // Device (50, 150)-(90, 120) is model (50, 50)-(90, 80). (90, 80) is 40 across and 30 up
        // from (50, 50), so the circle's radius is 50.
        Drag({50, 150}, {90, 120});
        TFigureHandleList list{Handle(Layer.Figures[1])};
        Container.SelectByArea(list);
        EXPECT_EQ(Container.Collected, std::vector<bool>{c.Inside}) << int(c.Mode);
        // The list passed in held only the locked figure; afterwards it holds the unlocked figures
        // 0 and 2.
        EXPECT_EQ(list, (TFigureHandleList{Handle(Layer.Figures[0]), Handle(Layer.Figures[2])}));
        // Area tracks snap, and releasing the button ends their drag kinds.
        EXPECT_TRUE(Container.TrackSnapping);
        EXPECT_EQ(Container.ReleaseEndsTrackKinds, DragTrackKinds);
    }
    // The circle of radius 50 about model (50, 50), the rectangle (50, 50)-(90, 80).
    EXPECT_NEAR(Container.CollectedExtent.Right, 100, 1e-9);
    EXPECT_NEAR(Container.CollectedExtent.Left, 0, 1e-9);
}

TEST_F(VectorContainerArea, APolygonAndAClick)
{
    Container.ContainerSelectMode = smByPolygon;
    // Device (20, 100), (80, 100) and (80, 40) are model (20, 100), (80, 100) and (80, 160), so
    // the extent has Left 20 and Top 160. Enter closes the polygon.
    for (TPoint p : {TPoint{20, 100}, TPoint{80, 100}, TPoint{80, 40}}) {
        Post(WM_LBUTTONDOWN, p.X, p.Y, MK_LBUTTON);
        Post(WM_LBUTTONUP, p.X, p.Y);
    }
    PushInputMessage(KeyMessage(WM_KEYDOWN, VK_RETURN, &Container));
    TFigureHandleList list;
    Container.SelectByArea(list);
    EXPECT_EQ(Container.Collected, std::vector<bool>{false});
    EXPECT_NEAR(Container.CollectedExtent.Left, 20, 1e-9);
    EXPECT_NEAR(Container.CollectedExtent.Top, 160, 1e-9);

    Container.ContainerSelectMode = smInsideRect;
    // Two clicks in place give the rectangle track a single point, so SelectByArea throws
    // EPointTracked instead of collecting figures.
    for (int i = 0; i < 2; ++i) {
        Post(WM_LBUTTONDOWN, 50, 150, MK_LBUTTON);
        Post(WM_LBUTTONUP, 50, 150);
    }
    EXPECT_THROW(Container.SelectByArea(list), EPointTracked);
    EXPECT_TRUE(Container.TrackSnapping);
}

}  // namespace
