// The editors of additional points: the common frame (pictures, result
// labels, marks, picks on the plan, selectors, buttons), the intersection
// editor and the known-point editor, embedded in a panel and as dialogs.

#include "book_window_fixture.h"
#include "test_folders.h"

#include "containers/container.h"
#include "controls/edits/float_edit.h"
#include "controls/images/kelvo_image_list.h"
#include "controls/text/text_label.h"
#include "controls/trees/tree_selector.h"
#include "editor/additional_points/add_point_images.h"
#include "editor/additional_points/intersection_editor.h"
#include "editor/additional_points/known_point_editor.h"
#include "editor/additional_points/measurement_editor.h"
#include "editor/additional_points/three_point_editor.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/check_box.h"
#include "platform/drawing/bitmap.h"
#include "platform/drawing/screen_image.h"
#include "platform/system/exceptions.h"
#include "platform/widgets/group_box.h"
#include "platform/widgets/image.h"
#include "platform/system/input_queue.h"
#include "platform/widgets/notebook.h"
#include "platform/widgets/page_control.h"
#include "platform/widgets/panel.h"
#include "platform/widgets/speed_button.h"
#include "platform/system/virtual_keys.h"
#include "controls/edits/angle_edit.h"
#include "containers/track_state.h"
#include "foundation/geometry/angles.h"
#include "survey/field_traverse.h"
#include "survey/from3_add_point.h"
#include "survey/measure_add_point.h"
#include "survey/intersection_add_point.h"
#include "survey/known_add_point.h"
#include "survey/point_tree_nodes.h"
#include "survey/traverse_point.h"

#include <QCoreApplication>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// An adapter of a host without a book window that records what the
// editors hand to it.
class TRecordingAdapter : public TGeodesyAdapter {
public:
    // Keeps every point the editor hands over as constructed, in order.
    void AddConstructedPoint(const TModelPoint& P) override { Points.push_back(P); }
    // Keeps each construction line with its flag, so a test can compare them with
    // IntersectionConstructionLines.
    void DrawConstructionLine(const TModelPoint& A, const TModelPoint& B, bool Flag) override
    {
        Lines.push_back({A, B, Flag});
    }
    // Records the flag of each call and answers false to every one.
    bool AddDialogControls(TPanel*, bool Flag) override
    {
        DialogFlags.push_back(Flag);
        return false;
    }
    std::vector<TModelPoint> Points;
    std::vector<TConstructionLine> Lines;
    // One entry per AddDialogControls call; the stand-alone dialog test expects a single true.
    std::vector<bool> DialogFlags;
};

// Checks X and Y separately. The default 1e-9 suits computed values; picked points pass
// PickTolerance.
void ExpectPoint(const TModelPoint& P, double X, double Y, double Tolerance = 1e-9)
{
    EXPECT_NEAR(P.X, X, Tolerance);
    EXPECT_NEAR(P.Y, Y, Tolerance);
}

// A picked point lies on a pixel of the view: within a hundredth of a unit
// at the tests' scale of about one unit per pixel.
constexpr double PickTolerance = 0.01;

// Out-of-range indices such as 12 and 255 fall back to the picture of index 0. The second argument
// switches indices 2 and 3 to other pictures.
TEST(AddPointImages, IndicesBeyondTheTableTakeTheFirstPicture)
{
    EXPECT_EQ(AddPointImageResource(0, false), "KELVOSURVEYMEASURES");
    EXPECT_EQ(AddPointImageResource(12, false), "KELVOSURVEYMEASURES");
    EXPECT_EQ(AddPointImageResource(255, false), "KELVOSURVEYMEASURES");
    EXPECT_EQ(AddPointImageResource(2, true), "KELVOSURVEYPOLAR1");
    EXPECT_EQ(AddPointImageResource(3, true), "KELVOSURVEYLINEAR1");
    EXPECT_EQ(AddPointImageResource(10, false), "KELVOSURVEYREVERSEANGLE");
    // Every one of the twelve indices 0 to 11 loads a picture that is not empty.
    for (uint8_t index = 0; index < 12; ++index)
        EXPECT_FALSE(LoadAddPointImage(index, false)->Empty()) << int(index);
    EXPECT_FALSE(LoadAddPointImage(2, true)->Empty());
    EXPECT_FALSE(LoadAddPointImage(3, true)->Empty());
}

TEST(AddPointImages, TheSharedListHoldsThePointTreePictures)
{
    TKelvoImageList list;
    for (int index : {PointTreeAdditionalPointImage, PointTreeSurveyImage, PointTreeSurveyPointImage}) {
        TBitmap picture;
        picture.SetPixelFormat(pf24bit);
        picture.SetSize(16, 16);
        picture.Canvas().Brush.Color = clWhite;
        picture.Canvas().FillRect({0, 0, 16, 16});
        list.Draw(picture.Canvas(), 0, 0, index);
        int drawn = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                drawn += picture.Canvas().GetPixels(x, y) != clWhite;
        EXPECT_GT(drawn, 10) << index;
    }
}

TEST(AddPointEditorFrame, ResultLabels)
{
    // The value is rounded to the given decimals (12.3456 at 2 gives 12.35) behind the name, " = "
    // and the prefix as written. A NaN shows "?".
    EXPECT_EQ(ResultLabelText("X", 12.3456, 2), "X = $i112.35");
    EXPECT_EQ(ResultLabelText("Y", -0.5, 3), "Y = $i1-0.500");
    EXPECT_EQ(ResultLabelText("X", NAN, 2), "X = $i1?");
}

TEST(AddPointEditorFrame, SegmentLabelsLieBeyondTheEnds)
{
    // A segment, a label height and the two label centres expected.
    struct Case {
        TFlatPoint A, B;
        int Height;
        TFlatPoint TA, TB;
    };
    // The centres lie on the segment's line, beyond each end by Height / 2 + 2 in both rows. A
    // height of 12 gives 8 beyond (0,0) and (10,0). A height of 14 gives 9 along the unit
    // direction (0.6, 0.8) of the 50-long second segment, that is (-5.4, -7.2) and (35.4, 47.2).
    const Case cases[] = {
        {{0, 0}, {10, 0}, 12, {-8, 0}, {18, 0}},
        {{0, 0}, {30, 40}, 14, {-5.4, -7.2}, {35.4, 47.2}},
    };
    for (const Case& c : cases) {
        const auto [a, b] = SegmentLabelCentres(c.A, c.B, c.Height);
        EXPECT_NEAR(a.X, c.TA.X, 1e-9);
        EXPECT_NEAR(a.Y, c.TA.Y, 1e-9);
        EXPECT_NEAR(b.X, c.TB.X, 1e-9);
        EXPECT_NEAR(b.Y, c.TB.Y, 1e-9);
    }
}

TEST(IntersectionEditor, MeasureButtonsFillTheirParameter)
{
    // Tags 11, 13, 15 and 16 fill parameter 1, tags 10, 12, 14 and 17 parameter 2, and any other
    // tag neither (0).
    const int param1[] = {11, 13, 15, 16};
    const int param2[] = {10, 12, 14, 17};
    for (int tag : param1)
        EXPECT_EQ(MeasuredParam(tag), 1) << tag;
    for (int tag : param2)
        EXPECT_EQ(MeasuredParam(tag), 2) << tag;
    for (int tag : {0, 1, 3, 4, 18})
        EXPECT_EQ(MeasuredParam(tag), 0) << tag;
}

TEST(IntersectionEditor, ConstructionLinesOfTheKinds)
{
    // P1 (0, 0), P2 (10, 0), P3 (3, 4), P4 (8, 8); R (5, 6). The foot of
    // P3 on P1-P2 is (3, 0), that of R is (5, 0).
    const std::vector<TModelPoint> p{{0, 0}, {10, 0}, {3, 4}, {8, 8}};
    const TModelPoint r{5, 6};
    struct Case {
        int Kind;
        int Side;
        bool Missing1, Missing2;
        std::vector<TConstructionLine> Lines;
    };
    // Kind 0 draws from the end chosen by Side to R. Kind 1 draws from both ends, unflagged. Kinds
    // 2 and 7 draw nothing. Kind 3 drops the line of a missing end. Kind 4 adds the perpendicular
    // from P3's foot (3,0). Kind 6 runs from P1 to R's foot (5,0) and on to R.
    const Case cases[] = {
        {0, 0, false, false, {{p[0], r, true}}},
        {0, 1, false, false, {{p[1], r, true}}},
        {1, 0, false, false, {{p[0], r, false}, {p[1], r, false}}},
        {2, 0, false, false, {}},
        {3, 0, true, false, {{r, p[0], true}}},
        {3, 0, false, true, {{p[1], r, true}}},
        {3, 0, false, false, {{p[0], r, true}, {r, p[1], true}}},
        {4, 0, false, false, {{p[2], r, true}, {{3, 0}, p[2], true}}},
        {5, 0, false, false, {{p[2], r, true}, {p[0], r, true}}},
        {6, 0, false, false, {{p[0], {5, 0}, true}, {{5, 0}, r, true}}},
        {7, 0, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Kind);
        const auto lines = IntersectionConstructionLines(c.Kind, p, r, c.Side, c.Missing1, c.Missing2);
        // The sizes are asserted first, so the loop indexes both vectors only within range.
        ASSERT_EQ(lines.size(), c.Lines.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            ExpectPoint(lines[i].A, c.Lines[i].A.X, c.Lines[i].A.Y);
            ExpectPoint(lines[i].B, c.Lines[i].B.X, c.Lines[i].B.Y);
            EXPECT_EQ(lines[i].Flag, c.Lines[i].Flag);
        }
    }
}

// The book window on a book whose second traverse holds the points the
// editors edit; the plan shown at scale 1.
class AddPointEditors : public BookWindowTest {
protected:
    // Traverse 0's begin point is named "Опора" and put at (20,20), the point the link tests pick
    // near. The plan is shown at scale 1 with origin (0,100) and drawn once.
    void SetUp() override
    {
        BookWindowTest::SetUp();
        OpenWindow();
        T = Book().GetFieldTraverse(0);
        T->BeginPoint->SetNumber("Опора");
        T->BeginPoint->SetPosition({20, 20});
        Window().RefreshBook();
        Window().resize(900, 600);
        Window().show();
        // The plan page is made active and events processed before scale and origin are set, so
        // DrawContentNow draws a laid-out view.
        Window().PageControl->SetActivePage(Window().PlanTabSheet);
        QCoreApplication::processEvents();
        Plan().SetViewScale(1);
        Plan().SetViewOrigin({0, 100});
        Plan().DrawContentNow();
        // The tests start on the field traverse page; State records the active page, and a pick
        // must leave it unchanged.
        Window().PageControl->SetActivePage(Window().FieldTraverseTabSheet);
        // Host for embedded editors; Editor finds the form among its components.
        Panel = new TPanel(nullptr);
        Panel->SetBounds(0, 0, 600, 300);
    }
    void TearDown() override
    {
        // The panel and its editors go before the book window. A test that deletes the panel
        // itself sets it to nullptr, so this delete does nothing.
        delete Panel;
        BookWindowTest::TearDown();
    }

    TContainer& Plan() { return *Window().SelfContainer; }
    TIntersectionAddPoint& AddIntersection(int Kind)
    {
        // AppendAdditionalPoint takes ownership and returns the base pointer. The cast back is to
        // the type just created.
        auto point = std::make_unique<TIntersectionAddPoint>(Kind, T, &Book());
        return static_cast<TIntersectionAddPoint&>(*AppendAdditionalPoint(std::move(point)));
    }
    TKnownAddPoint& AddKnown()
    {
        return static_cast<TKnownAddPoint&>(*AppendAdditionalPoint(std::make_unique<TKnownAddPoint>(T, &Book())));
    }
    // The embedded editor the panel holds.
    template <class Form>
    Form& Editor()
    {
        // Returns the first component of the panel of the wanted type. Throwing when there is none
        // makes a missing editor fail the test.
        for (int i = 0; i < Panel->ComponentCount(); ++i)
            if (auto* form = dynamic_cast<Form*>(Panel->Components(i)))
                return *form;
        throw Exception("no editor");
    }
    // The device point of plan point P.
    TPoint Device(const TModelPoint& P) { return Plan().GetTransformator(0).ModelPointToDevice(P); }
    // Queues a mouse message for the plan. Queued input is consumed only when a pick button's
    // handler runs its track, so clicks are posted before the handler is called.
    void Post(uint32_t Message, TPoint At, uintptr_t Buttons = 0)
    {
        PushInputMessage(MouseMessage(Message, &Plan(), At, Buttons));
    }
    // A press and a release at the same device point; with scale 1, rounding to a pixel is why
    // picks use PickTolerance.
    void Click(const TModelPoint& P)
    {
        Post(WM_LBUTTONDOWN, Device(P), MK_LBUTTON);
        Post(WM_LBUTTONUP, Device(P));
    }
    // A segment from A to B as the user clicks it.
    void Key(uint16_t VirtualKey) { PushInputMessage(KeyMessage(WM_KEYDOWN, VirtualKey, &Plan())); }
    // Appended and cast the same way as AddIntersection.
    TFrom3AddPoint& AddFrom3()
    {
        return static_cast<TFrom3AddPoint&>(*AppendAdditionalPoint(std::make_unique<TFrom3AddPoint>(T, &Book())));
    }
    TMeasureAddPoint& AddMeasure()
    {
        return static_cast<TMeasureAddPoint&>(
            *AppendAdditionalPoint(std::make_unique<TMeasureAddPoint>(T, &Book())));
    }
    // Two clicks, the first at A and the second at B.
    void Segment(const TModelPoint& A, const TModelPoint& B)
    {
        Click(A);
        Post(WM_LBUTTONDOWN, Device(B), MK_LBUTTON);
        Post(WM_LBUTTONUP, Device(B));
    }
    // What a pick must leave as it found it.
    struct TViewState {
        // Whether tracking and tracked handlers are set, compared by presence only, and the snap
        // flag.
        bool HasTracking, HasTracked, Snap;
        TContainerModeHandler* Mode;
        TCursor Cursor;
        // Saved tracks of the view; a pick that sets a running track aside must restore it.
        int SavedTracks;
        int Page;
    };
    TViewState State()
    {
        // The handlers are turned into bools, so only their presence is compared.
        return {bool(Plan().OnTracking), bool(Plan().OnTracked), Plan().SnapToNodes, Plan().ModeHandler(),
                Plan().GetFixedCursor(), Plan().SavedTrackCount(), Window().PageControl->ActivePageIndex()};
    }
    void ExpectState(const TViewState& S)
    {
        const TViewState now = State();
        EXPECT_EQ(now.HasTracking, S.HasTracking);
        EXPECT_EQ(now.HasTracked, S.HasTracked);
        EXPECT_EQ(now.Snap, S.Snap);
        EXPECT_EQ(now.Mode, S.Mode);
        EXPECT_EQ(now.Cursor, S.Cursor);
        EXPECT_EQ(now.SavedTracks, S.SavedTracks);
        EXPECT_EQ(now.Page, S.Page);
    }
    void SavePanel(const std::string& Name)
    {
        // Shown and events processed before the grab, so the picture holds laid-out content.
        Panel->show();
        QCoreApplication::processEvents();
        Panel->grab().save(PicturePath(QString::fromStdString(Name)));
    }

    TFieldTraverse* T = nullptr;
    TPanel* Panel = nullptr;
};

TEST_F(AddPointEditors, WithoutAWorkViewNothingIsPickedOrHooked)
{
    TIntersectionAddPoint& point = AddIntersection(0);
    // A plain adapter gives the editor no work view.
    auto adapter = std::make_shared<TGeodesyAdapter>();
    const TNotifyEvent before = Plan().OnBeforePaint;
    EditIntersectionPoint(adapter.get(), point, Panel);
    auto& form = Editor<TIntersectionForm>();
    EXPECT_EQ(form.GetWorkView(), nullptr);
    // With no view every pick button is disabled.
    for (TSpeedButton* button : form.PickButtons())
        EXPECT_FALSE(button->Enabled()) << button->Name();
    EXPECT_FALSE(bool(Plan().OnBeforePaint));
    // The handler was already empty before, so the line above shows the editor hooked nothing.
    EXPECT_EQ(bool(before), false);
}

TEST_F(AddPointEditors, TracingTheRangeKeepsTheViewAsItWas)
{
    TIntersectionAddPoint& point = AddIntersection(3);
    // Kind 3. The book window's adapter gives the plan as work view, and pick button 1 traces the
    // range.
    EditIntersectionPoint(Window().Adapter.get(), point, Panel);
    auto& form = Editor<TIntersectionForm>();
    ASSERT_EQ(form.GetWorkView(), &Plan());
    EXPECT_TRUE(form.SpeedButton1->Enabled());
    const TViewState before = State();
    Segment({40, 50}, {80, 50});
    // The two queued clicks trace the range from (40,50) to (80,50).
    form.SpeedButton1Click(form.SpeedButton1);
    // The pick restores every recorded part of the view.
    ExpectState(before);
    ExpectPoint(point.GetRangePoint(0), 40, 50, PickTolerance);
    ExpectPoint(point.GetRangePoint(1), 80, 50, PickTolerance);
    // A traced range is split in halves.
    EXPECT_NEAR(point.Param1, 20, PickTolerance);
    // A length of 40 split gives 20 for each parameter, and the position is the midpoint (60,50).
    EXPECT_NEAR(point.Param2, 20, PickTolerance);
    EXPECT_NEAR(point.Param1, point.Param2, 1e-9);
    ExpectPoint(point.GetPosition(), 60, 50, PickTolerance);
    // The result label shows the new X with two decimals.
    EXPECT_EQ(form.XResLabel->Caption(), "X = $i160.00");
    EXPECT_TRUE(form.OKBtn->Enabled());
    // Both ends lie far from "Опора" at (20,20), so no link is asked for.
    EXPECT_TRUE(Responder.Requests.empty());
}

TEST_F(AddPointEditors, EscapeAndAOnePointSegmentLeaveThePoint)
{
    // Range point 0 starts at (1,2), so the test can see that no aborted pick changes it.
    TIntersectionAddPoint& point = AddIntersection(1);
    point.SetRangePoint(0, {1, 2});
    EditIntersectionPoint(Window().Adapter.get(), point, Panel);
    auto& form = Editor<TIntersectionForm>();
    const TViewState before = State();
    // Escape is queued before the pick starts, so the handler sees it and aborts with EAbort.
    PushInputMessage(KeyMessage(WM_KEYDOWN, VK_ESCAPE, &Plan()));
    EXPECT_THROW(form.SpeedButton1Click(form.SpeedButton1), EAbort);
    ExpectState(before);
    // A segment whose two clicks fall on one point aborts too.
    Segment({40, 50}, {40, 50});
    EXPECT_THROW(form.SpeedButton1Click(form.SpeedButton1), EAbort);
    ExpectState(before);
    ExpectPoint(point.GetRangePoint(0), 1, 2);
    // After each abort the pick button is up again.
    EXPECT_FALSE(form.SpeedButton1->Down());
}

TEST_F(AddPointEditors, APickNearABookPointAsksForTheLink)
{
    TIntersectionAddPoint& point = AddIntersection(4);
    EditIntersectionPoint(Window().Adapter.get(), point, Panel);
    auto& form = Editor<TIntersectionForm>();
    // "No": the picked position, snapped onto the book point, without a link.
    Responder.Answers = {{mrNo, {}}};
    // One unit from "Опора": close enough to ask.
    Click({21, 20});
    // The pick handler is shared, and the sender chooses the range point: SpeedButton2 fills point
    // 2.
    form.SpeedButton1Click(form.SpeedButton2);
    ASSERT_EQ(Responder.Requests.size(), 1u);
    // The question quotes the book point's number.
    EXPECT_EQ(Responder.Requests[0].Text, "Найдена точка \"Опора\". Установить ссылку на нее?");
    EXPECT_EQ(point.GetRangeLinkToPoint(2), nullptr);
    // "No" still snaps the position onto the book point, without a link.
    ExpectPoint(point.GetRangePoint(2), 20, 20);
    // Far from every book point nothing is asked.
    Click({60, 70});
    // Far from every book point nothing is asked and the clicked spot is kept.
    form.SpeedButton1Click(form.SpeedButton2);
    // Still the single request of the first pick.
    EXPECT_EQ(Responder.Requests.size(), 1u);
    ExpectPoint(point.GetRangePoint(2), 60, 70, PickTolerance);
    // "Yes": linked.
    Responder.Answers = {{mrYes, {}}};
    Click({21, 20});
    // "Yes" links point 2 to the traverse's begin point, and its tree selector shows that point.
    form.SpeedButton1Click(form.SpeedButton2);
    EXPECT_EQ(point.GetRangeLinkToPoint(2), T->BeginPoint.get());
    ExpectPoint(point.GetRangePoint(2), 20, 20);
    EXPECT_EQ(form.TreeSelector5->GetSelectedNode()->Text(), "Опора");
    // Typing a coordinate removes the link.
    form.ParallelXEdit->SetValue(30);
    // Leaving the edit with mrExit commits the typed X. The link is dropped and Y keeps 20.
    form.EditX1Modify(form.ParallelXEdit, mrExit);
    EXPECT_EQ(point.GetRangeLinkToPoint(2), nullptr);
    ExpectPoint(point.GetRangePoint(2), 30, 20);
}

TEST_F(AddPointEditors, ATrackInProgressIsSetAsideAndResumed)
{
    TIntersectionAddPoint& point = AddIntersection(0);
    EditIntersectionPoint(Window().Adapter.get(), point, Panel);
    auto& form = Editor<TIntersectionForm>();
    // A track of the view's own is running when the pick starts.
    Plan().Tracking = true;
    // Filled only while the pick shows a status message, that is, in the middle of the pick.
    int during = -1;
    Plan().OnStatusMessage = [&](TObject*, const std::string& message) {
        if (!message.empty())
            during = Plan().SavedTrackCount();
    };
    Segment({0, 0}, {30, 40});
    // SpeedButton6 fills Param2 from the traced segment: (0,0) to (30,40) is 50 long.
    form.SpeedButton1Click(form.SpeedButton6);
    // During the pick the running track is set aside as one saved track.
    EXPECT_EQ(during, 1);
    EXPECT_EQ(Plan().SavedTrackCount(), 0);
    // After it none is saved and tracking is on again.
    EXPECT_TRUE(Plan().Tracking);
    EXPECT_NEAR(point.Param2, 50, PickTolerance);
    // Switched off so the fixture's teardown finds no running track.
    Plan().Tracking = false;
}

TEST_F(AddPointEditors, TheKindsShowTheirControls)
{
    struct Case {
        int Kind;
        bool ResultPick, Swap;
        std::string Caption;
    };
    // Kinds 4, 5 and 7 hide the result pick button. Only kind 7 hides the swap button.
    const Case cases[] = {
        {0, true, true, "Полярная засечка"},     {1, true, true, "Линейная засечка"},
        {2, true, true, "Прямая угловая засечка"}, {3, true, true, "Створная засечка"},
        {4, false, true, "Параллельно створу"},   {5, false, true, "Перпендикуляр в створ"},
        {6, true, true, "Перпендикуляр от створа"}, {7, false, false, "Пересечение двух отрезков"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Kind);
        // A fresh panel for each kind, so Editor finds only the form just made. The points
        // themselves accumulate in the traverse.
        delete Panel;
        Panel = new TPanel(nullptr);
        TIntersectionAddPoint& point = AddIntersection(c.Kind);
        EditIntersectionPoint(Window().Adapter.get(), point, Panel);
        auto& form = Editor<TIntersectionForm>();
        // The notebook page index equals the kind.
        EXPECT_EQ(form.Notebook1->PageIndex(), c.Kind);
        EXPECT_EQ(form.SpeedButton14->Visible(), c.ResultPick);
        EXPECT_EQ(form.SpeedButton5->Visible(), c.Swap);
        EXPECT_EQ(form.Caption(), c.Caption);
        // The editor's group box is moved into the host panel.
        EXPECT_EQ(form.GroupBox1->Parent(), Panel);
        // RadioButton8 and RadioButton5 are hidden for every kind.
        EXPECT_FALSE(form.RadioButton8->Visible());
        EXPECT_FALSE(form.RadioButton5->Visible());
        if (c.Kind == 7) {
            // Kind 7 retitles the group box for its second segment.
            EXPECT_EQ(form.GroupBox3->Caption(), "Точки второго отрезка:");
        }
    }
}

TEST_F(AddPointEditors, TheSwapMovesPositionsThenLinks)
{
    TIntersectionAddPoint& point = AddIntersection(0);
    point.SetRangeLinkToPoint(0, T->BeginPoint.get());
    point.SetRangePoint(1, {5, 6});
    EditIntersectionPoint(Window().Adapter.get(), point, Panel);
    auto& form = Editor<TIntersectionForm>();
    // Point 0's link and point 1's position (5,6) trade places. The linked point's position
    // (20,20) moves with its link to point 1.
    form.SpeedButton5Click(form.SpeedButton5);
    EXPECT_EQ(point.GetRangeLinkToPoint(0), nullptr);
    EXPECT_EQ(point.GetRangeLinkToPoint(1), T->BeginPoint.get());
    ExpectPoint(point.GetRangePoint(0), 5, 6);
    ExpectPoint(point.GetRangePoint(1), 20, 20);
    // The edit of point 0 is refreshed to the new X.
    EXPECT_EQ(form.EditX1->GetValueOrNaN(), 5);
}

TEST_F(AddPointEditors, PolarParametersAndSide)
{
    TIntersectionAddPoint& point = AddIntersection(0);
    point.SetRangePoint(0, {0, 0});
    point.SetRangePoint(1, {10, 0});
    EditIntersectionPoint(Window().Adapter.get(), point, Panel);
    auto& form = Editor<TIntersectionForm>();
    // RadioButton2 is the side checked at start.
    EXPECT_TRUE(form.RadioButton2->Checked());
    form.PolarLengthEdit->SetValue(7);
    // Leaving the edit commits 7 to Param2.
    form.Param2Modify(form.PolarLengthEdit, mrExit);
    EXPECT_EQ(point.Param2, 7);
    form.PolarLengthEdit->SetText("");
    // Empty text stores NaN. OK is disabled and the label shows "?".
    form.Param2Modify(form.PolarLengthEdit, mrExit);
    EXPECT_TRUE(std::isnan(point.Param2));
    EXPECT_FALSE(form.OKBtn->Enabled());
    EXPECT_EQ(form.XResLabel->Caption(), "X = $i1?");
    form.RadioButton1->SetChecked(true);
    // RadioButton1 sets the additional parameter to 0.
    form.RadioButtonClick(form.RadioButton1);
    EXPECT_EQ(point.GetAdditionalParam(), 0);
    // The picture for the kind and side is loaded.
    EXPECT_FALSE(form.Image->Picture().Bitmap().Empty());
    SavePanel("intersection_editor_embedded.png");
}

TEST_F(AddPointEditors, TheHostGetsThePointAndItsConstruction)
{
    // A host without a book window: the stand-alone dialog.
    TIntersectionAddPoint& point = AddIntersection(4);
    // Kind 4 with P1 (0,0), P2 (10,0), P3 (3,4) and Param1 5; the table above gives two lines for
    // this kind.
    point.SetRangePoint(0, {0, 0});
    point.SetRangePoint(1, {10, 0});
    point.SetRangePoint(2, {3, 4});
    point.SetParam1(5);
    auto adapter = std::make_shared<TRecordingAdapter>();
    // Runs while the modal dialog is shown. It checks which controls a dialog shows, saves its
    // picture, and clicks Button1, which hands the point to the host.
    Responder.BeforeAnswer = [&](const TModalRequest&) {
        auto* form = ShownForm<TIntersectionForm>();
        EXPECT_FALSE(form->TreeSelector1->Visible());
        EXPECT_TRUE(form->OKBtn->Visible());
        form->resize(form->Width(), form->Height());
        form->show();
        QCoreApplication::processEvents();
        form->grab().save(PicturePath("intersection_editor_dialog.png"));
        form->Button1Click(form->Button1);
    };
    Responder.Answers = {{mrOk, {}}};
    // No panel: the editor runs as a modal dialog.
    EditIntersectionPoint(adapter.get(), point, nullptr);
    ASSERT_EQ(adapter->Points.size(), 1u);
    const TModelPoint r = point.GetPosition();
    // The host gets exactly the point's computed position.
    ExpectPoint(adapter->Points[0], r.X, r.Y);
    // One dialog-controls call, flagged true.
    EXPECT_EQ(adapter->DialogFlags, std::vector<bool>{true});
    ASSERT_EQ(adapter->Lines.size(), 2u);
    ExpectPoint(adapter->Lines[0].A, 3, 4);
    // The first line starts at P3 and the second runs from P3's foot (3,0) up to P3, as in the
    // table for kind 4.
    ExpectPoint(adapter->Lines[1].A, 3, 0);
    ExpectPoint(adapter->Lines[1].B, 3, 4);
}

TEST_F(AddPointEditors, TheKnownPointsCoordinates)
{
    TKnownAddPoint& point = AddKnown();
    point.SetPosition({1, 2});
    bool previousCalled = false;
    // A handler the view already has, so the test can see whether the editor keeps it.
    Plan().OnBeforePaint = [&](TObject*) { previousCalled = true; };
    EditKnownPoint(Window().Adapter.get(), point, Panel);
    auto& form = Editor<TKnownPointForm>();
    // Embedded, the view has its own handler back at once.
    ASSERT_TRUE(bool(Plan().OnBeforePaint));
    // Calling the view's handler reaches the earlier one, so the editor chains to it.
    Plan().OnBeforePaint(&Plan());
    EXPECT_TRUE(previousCalled);
    EXPECT_TRUE(form.OKBtn->Enabled());
    form.EditX1->SetText("");
    // Clearing X stores NaN and disables OK and Button1.
    form.EditX1Modify(form.EditX1, mrExit);
    EXPECT_TRUE(std::isnan(point.GetPosition().X));
    EXPECT_FALSE(form.OKBtn->Enabled());
    EXPECT_FALSE(form.Button1->Enabled());
    form.EditZ1->SetValue(150);
    // Z is stored, but OK stays off while X is NaN.
    form.EditZ1Modify(form.EditZ1, mrExit);
    EXPECT_EQ(point.Height, 150);
    EXPECT_FALSE(form.OKBtn->Enabled());
    form.EditX1->SetValue(7);
    form.EditX1Modify(form.EditX1, mrExit);
    // A valid X enables Button1 again.
    EXPECT_TRUE(form.Button1->Enabled());
    // A pick sets the position (snapped onto the book point) without
    // asking for a link.
    Click({21, 20});
    // Unlike the intersection editor, this pick snaps without asking.
    form.SpeedButton1Click(form.SpeedButton1);
    ExpectPoint(point.GetPosition(), 20, 20);
    EXPECT_TRUE(Responder.Requests.empty());
    SavePanel("known_point_editor_embedded.png");
}

TEST_F(AddPointEditors, TheKnownPointDialogGivesTheHandlerBackAfterAnError)
{
    TKnownAddPoint& point = AddKnown();
    // The exception is thrown while the dialog is up, with the hook installed.
    Responder.BeforeAnswer = [&](const TModalRequest&) {
        auto* form = ShownForm<TKnownPointForm>();
        EXPECT_TRUE(bool(Plan().OnBeforePaint));
        form->show();
        QCoreApplication::processEvents();
        form->grab().save(PicturePath("known_point_editor_dialog.png"));
        throw Exception("host failure");
    };
    // The exception reaches the caller of EditKnownPoint.
    EXPECT_THROW(EditKnownPoint(Window().Adapter.get(), point, nullptr), Exception);
    // The hook is gone again: the fixture's view had none before.
    EXPECT_FALSE(bool(Plan().OnBeforePaint));
}

TEST_F(AddPointEditors, ThePlanMayGoBeforeTheEditor)
{
    TIntersectionAddPoint& point = AddIntersection(0);
    point.SetRangePoint(0, {0, 0});
    point.SetRangePoint(1, {10, 0});
    // Embedded editor on the plan, then the plan repainted while the editor is hooked.
    EditIntersectionPoint(Window().Adapter.get(), point, Panel);
    Plan().Repaint();
    // The window and its plan close while the editor still lives in the panel. The panel is
    // deleted after it and set to nullptr, so TearDown does not delete it again.
    CloseWindow();
    delete Panel;
    Panel = nullptr;
}

TEST_F(AddPointEditors, TheThreePointKindsShowTheirControls)
{
    TFrom3AddPoint& from3 = AddFrom3();
    // Mode 0, the three-point construction.
    EditPointFrom3Points(0, Window().Adapter.get(), from3, Panel);
    auto& three = Editor<TFrom3Pnt>();
    EXPECT_EQ(three.Caption(), "Построение по трем точкам");
    EXPECT_FALSE(three.GroupBox2->Visible());
    EXPECT_FALSE(three.SpeedButton2->Visible());
    // With the second group hidden, the third group moves up to its place.
    EXPECT_EQ(three.GroupBox3->Top(), three.GroupBox2->Top());
    delete Panel;
    Panel = new TPanel(nullptr);
    TIntersectionAddPoint& resection = AddIntersection(8);
    // Mode 1 with an intersection point of kind 8 shows the resection controls.
    EditPointFrom3Points(1, Window().Adapter.get(), resection, Panel);
    auto& form = Editor<TFrom3Pnt>();
    EXPECT_EQ(form.Caption(), "Обратная угловая засечка");
    EXPECT_TRUE(form.GroupBox2->Visible());
    EXPECT_TRUE(form.SpeedButton2->Visible());
    form.AngleEdit2->SetRadians(1);
    // Leaving the angle edit stores its radians in Param2.
    form.AngleEdit1Modify(form.AngleEdit2, mrExit);
    EXPECT_DOUBLE_EQ(resection.Param2, double(form.AngleEdit2->GetRadians()));
    SavePanel("three_point_editor_embedded.png");
}

TEST_F(AddPointEditors, TheThirdClickEndsTheThreePointTrack)
{
    TFrom3AddPoint& point = AddFrom3();
    EditPointFrom3Points(0, Window().Adapter.get(), point, Panel);
    auto& form = Editor<TFrom3Pnt>();
    int saved = 0;
    // Replaces the forwarded handler, so each call of the three-point handler counts here.
    form.SavedTracked = [&](TObject*, TFlatPoint&, bool&) { ++saved; };
    TTrackState& track = Plan().CurrentTrackState();
    TFlatPoint pos{5, 6};
    bool go = true;
    // The track holds one point, so the handler lets it go on and adds nothing.
    track.AddPoint() = {1, 1};
    form.TrackedThreePoints(&Plan(), pos, go);
    EXPECT_TRUE(go);
    EXPECT_EQ(Plan().GetTrackPointCount(), 1);
    // At two points the handler adds the current position as the third and stops the track.
    track.AddPoint() = {2, 2};
    form.TrackedThreePoints(&Plan(), pos, go);
    EXPECT_FALSE(go);
    ASSERT_EQ(Plan().GetTrackPointCount(), 3);
    // The forwarded handler runs once per call.
    EXPECT_EQ(saved, 2);
    // The track is cleared for the tests that follow.
    track.Clear();
}

TEST_F(AddPointEditors, AThreePointPickAndTheWalkForward)
{
    TFrom3AddPoint& point = AddFrom3();
    // Point 3 is set first, to see that a pick with only two clicks leaves it alone.
    point.SetRangePoint(2, {99, 99});
    EditPointFrom3Points(0, Window().Adapter.get(), point, Panel);
    auto& form = Editor<TFrom3Pnt>();
    // Two points and Return: points 1 and 2 only.
    Click({40, 50});
    Click({60, 50});
    // Return ends the track after two clicks, so only points 1 and 2 are filled.
    Key(VK_RETURN);
    form.SpeedButton1Click(form.SpeedButton1);
    ExpectPoint(point.GetRangePoint(0), 40, 50, PickTolerance);
    ExpectPoint(point.GetRangePoint(1), 60, 50, PickTolerance);
    ExpectPoint(point.GetRangePoint(2), 99, 99);
    // Three clicks: the third ends the track.
    const TViewState before = State();
    // Three clicks end the track without a key.
    Click({0, 0});
    Click({10, 0});
    Click({10, 10});
    form.SpeedButton1Click(form.SpeedButton1);
    ExpectState(before);
    ExpectPoint(point.GetRangePoint(2), 10, 10, PickTolerance);
    // In these cases the position is point 1 + point 3 − point 2: (0,0) + (10,10) − (10,0) gives
    // (0,10).
    ExpectPoint(point.GetPosition(), 0, 10, PickTolerance);
    // OK walks forward: points 2 and 3 become 1 and 2, and the old position becomes point 3. The
    // new position is (10,0) + (0,10) − (10,10) = (0,0).
    form.OKBtnClick(form.OKBtn);
    ExpectPoint(point.GetRangePoint(0), 10, 0, PickTolerance);
    ExpectPoint(point.GetRangePoint(1), 10, 10, PickTolerance);
    ExpectPoint(point.GetRangePoint(2), 0, 10, PickTolerance);
    ExpectPoint(point.GetPosition(), 0, 0, PickTolerance);
}

TEST_F(AddPointEditors, LinkedPointsWalkForwardWithTheirLinks)
{
    // Point 2 follows the book point "Опора" (20, 20).
    TFrom3AddPoint& point = AddFrom3();
    // Point 2 is linked, so its position is the book point's (20,20), and the start position (0,0)
    // + (20,30) − (20,20) gives (0,10).
    point.SetRangePoint(0, {0, 0});
    point.SetRangeLinkToPoint(1, T->BeginPoint.get());
    point.SetRangePoint(2, {20, 30});
    EditPointFrom3Points(0, Window().Adapter.get(), point, Panel);
    auto& form = Editor<TFrom3Pnt>();
    ExpectPoint(point.GetPosition(), 0, 10);
    // The walk moves the link with its point into slot 0 and leaves slots 1 and 2 unlinked.
    form.OKBtnClick(form.OKBtn);
    EXPECT_EQ(point.GetRangeLinkToPoint(0), T->BeginPoint.get());
    EXPECT_EQ(point.GetRangeLinkToPoint(1), nullptr);
    EXPECT_EQ(point.GetRangeLinkToPoint(2), nullptr);
    // The book point moves: the construction follows it.
    T->BeginPoint->SetPosition({25, 20});
    // Recalculating the traverse from the moved point updates the linked range point.
    Book().GetFieldTraverse(0)->Recalculate(T->BeginPoint.get());
    ExpectPoint(point.GetRangePoint(0), 25, 20);
}

TEST_F(AddPointEditors, TypingTheAimingAngleReplacesTheAimingPoint)
{
    TMeasureAddPoint& point = AddMeasure();
    // The station is placed and the aiming point linked to "Опора".
    point.SetRangePoint(MeasureStation, {0, 0});
    point.SetRangeLinkToPoint(MeasureAimingPoint, T->BeginPoint.get());
    EditMeasuredPoint(Window().Adapter.get(), point, Panel);
    auto& form = Editor<TMeasurementForm>();
    form.FromAngleEdit->SetRadians(double(Pi) / 2);
    // A typed aiming angle unlinks the aiming point and sets its position to NaN.
    form.FromAngleEditModify(form.FromAngleEdit, mrExit);
    EXPECT_EQ(point.GetRangeLinkToPoint(MeasureAimingPoint), nullptr);
    EXPECT_TRUE(std::isnan(point.GetRangePoint(MeasureAimingPoint).X));
    EXPECT_TRUE(std::isnan(point.GetRangePoint(MeasureAimingPoint).Y));
    EXPECT_NEAR(point.AimingDirAngle, double(Pi) / 2, 1e-9);
    SavePanel("measurement_editor_embedded.png");
}

TEST_F(AddPointEditors, PickingTheAimingPointSetsTheDirections)
{
    TMeasureAddPoint& point = AddMeasure();
    point.SetRangePoint(MeasureStation, {40, 40});
    point.SetHorzAngle(double(Pi) / 6);
    EditMeasuredPoint(Window().Adapter.get(), point, Panel);
    auto& form = Editor<TMeasurementForm>();
    Click({70, 80});
    // SpeedButton3 sent to the shared handler picks the aiming point from the queued click at
    // (70,80).
    form.SpeedButton1Click(form.SpeedButton3);
    ExpectPoint(point.GetRangePoint(MeasureAimingPoint), 70, 80, PickTolerance);
    // The direction from (40, 40) to (70, 80): atan2(40, 30).
    EXPECT_NEAR(point.AimingDirAngle, std::atan2(40.0, 30.0), 1e-3);
    // The model rounds the direction angle to the second.
    EXPECT_NEAR(point.DirAngle, NormalizeAngle(point.AimingDirAngle + point.HorzAngle), 2.5e-6);
}

TEST_F(AddPointEditors, TheAimingArrowIsFiftyPixelsLong)
{
    TMeasureAddPoint& point = AddMeasure();
    point.SetRangePoint(MeasureStation, {40, 40});
    // Station (40,40) and a typed aiming angle give the arrow.
    point.SetAimingDirAngle(0.6);
    EditMeasuredPoint(Window().Adapter.get(), point, Panel);
    auto& form = Editor<TMeasurementForm>();
    Window().PageControl->SetActivePage(Window().PlanTabSheet);
    QCoreApplication::processEvents();
    // The arrow keeps 50 device pixels at scale 1 and at 7.5.
    for (double scale : {1.0, 7.5}) {
        SCOPED_TRACE(scale);
        Plan().SetViewScale(scale);
        Plan().SetViewOrigin({30, 60});
        Plan().DrawContentNow();
        TPoint from, to;
        ASSERT_TRUE(form.AimingArrow(Plan(), from, to));
        EXPECT_NEAR(std::hypot(to.X - from.X, to.Y - from.Y), 50, 1);
        // Drawn: the pixel at the arrow's middle carries the mark colour.
        const QImage picture = Plan().grab().toImage();
        // The client area's offset turns the arrow's view coordinates into coordinates in the
        // grabbed picture.
        const QPoint origin = ClientAreaOrigin(&Plan());
        const QColor middle =
            picture.pixelColor((from.X + to.X) / 2 + origin.x(), (from.Y + to.Y) / 2 + origin.y());
        EXPECT_EQ(middle, QColor(255, 0, 255));
    }
    // With no aiming angle, AimingArrow reports no arrow.
    form.FromAngleEdit->SetNone(true);
    TPoint from, to;
    EXPECT_FALSE(form.AimingArrow(Plan(), from, to));
}

TEST_F(AddPointEditors, TwoContinuesWalkTheStationForward)
{
    TMeasureAddPoint& point = AddMeasure();
    // The station follows "Опора" at (20,20).
    point.SetRangeLinkToPoint(MeasureStation, T->BeginPoint.get());  // (20, 20)
    point.SetAimingDirAngle(0);
    point.Length = 10;
    point.SetHorzAngle(double(Pi) / 2);
    // Recomputes the position from the values just set.
    point.Invalidate();
    EditMeasuredPoint(Window().Adapter.get(), point, Panel);
    auto& form = Editor<TMeasurementForm>();
    const TModelPoint first = point.GetPosition();
    // The first OK makes the old station the aiming point, link included, and the first result the
    // new station, unlinked.
    form.OKBtnClick(form.OKBtn);
    EXPECT_EQ(point.GetRangeLinkToPoint(MeasureAimingPoint), T->BeginPoint.get());
    EXPECT_EQ(point.GetRangeLinkToPoint(MeasureStation), nullptr);
    ExpectPoint(point.GetRangePoint(MeasureStation), first.X, first.Y);
    const TModelPoint second = point.GetPosition();
    // The second OK repeats the step with the positions of the first step.
    form.OKBtnClick(form.OKBtn);
    ExpectPoint(point.GetRangePoint(MeasureAimingPoint), first.X, first.Y);
    ExpectPoint(point.GetRangePoint(MeasureStation), second.X, second.Y);
    // Each step looks back at the former station and turns by the same
    // right angle, 10 m each.
    const TModelPoint third = point.GetPosition();
    // Each result lies 10 from the station it was measured from.
    EXPECT_NEAR(std::hypot(third.X - second.X, third.Y - second.Y), 10, 1e-6);
    EXPECT_NEAR(std::hypot(second.X - first.X, second.Y - first.Y), 10, 1e-6);
}

} // namespace
