// The page "Засечки" of the book window: adding points of every kind, the
// list, the editor of the selected point, renaming and deleting.

#include "book_window_fixture.h"
#include "exchange/exchange_files.h"
#include "keys_on_focus.h"

#include "controls/text/text_label.h"
#include "controls/trees/tree_selector.h"
#include "editor/additional_points/intersection_editor.h"
#include "editor/additional_points/known_point_editor.h"
#include "editor/additional_points/measurement_editor.h"
#include "editor/additional_points/three_point_editor.h"
#include "platform/forms/actions.h"
#include "platform/system/exceptions.h"
#include "platform/text/ansi_codec.h"
#include "platform/widgets/list_view.h"
#include "platform/widgets/page_control.h"
#include "platform/widgets/panel.h"
#include "platform/system/virtual_keys.h"
#include "survey/field_traverse.h"
#include "survey/from3_add_point.h"
#include "survey/intersection_add_point.h"
#include "survey/known_add_point.h"
#include "survey/measure_add_point.h"
#include "survey/geodesy_book.h"
#include "foundation/numbers/number_format.h"
#include "editor/window/scope_exit.h"

#include "controls/edits/angle_edit.h"
#include "controls/edits/float_edit.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/up_down.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPoint>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace {

// A point of a class the page does not know.
class TOtherAddPoint : public TAdditionalPoint {
public:
    using TAdditionalPoint::TAdditionalPoint;
};

// A known point whose position cannot be computed: its editor fails as
// it shows the point.
class TFailingAddPoint : public TKnownAddPoint {
public:
    using TKnownAddPoint::TKnownAddPoint;
    void Calculate() override { throw Exception("Координаты не вычисляются"); }
};

class BookWindowAdditionalPoints : public BookWindowTest {
protected:
    void SetUp() override
    {
        BookWindowTest::SetUp();
        OpenWindow();
        T = Book().GetFieldTraverse(0);
        Window().RefreshBook();
        QCoreApplication::processEvents();
    }

    // An action as the window runs it: its state updated first.
    void Run(TAction* Action)
    {
        Action->Update();
        ASSERT_TRUE(Action->Enabled());
        Action->Execute();
    }
    // Adds a point with the add action of Tag.
    TAdditionalPoint* Add(int Tag)
    {
        Run(Window().AddPointActions[size_t(Tag + 1)]);
        Window().AddPointsListView->EndEditing(true);
        return T->GetAdditionalPoint(T->GetAdditionalPointCount() - 1);
    }
    // Appends Point to T and shows the list.
    void Append(std::unique_ptr<TAdditionalPoint> Point)
    {
        AppendAdditionalPoint(std::move(Point));
        Window().FillAdditionalPointsList(false);
    }
    int CurrentIndex()
    {
        const TListItem* item = Window().AddPointsListView->Selected();
        return item ? item->Index() : -1;
    }
    // The editor form the point's panel owns; nullptr for none of that
    // class.
    template <class Editor>
    Editor* ShownEditor()
    {
        TPanel* panel = Window().AddPointPanel;
        for (int i = 0; panel && i < panel->ComponentCount(); ++i)
            if (auto* editor = dynamic_cast<Editor*>(panel->Components(i)))
                return editor;
        return nullptr;
    }
    static TModalAnswer Answer(TModalResult Result)
    {
        TModalAnswer answer;
        answer.Result = Result;
        return answer;
    }
    void Key(uint16_t Code, TShiftState Shift)
    {
        TCustomListView* list = Window().AddPointsListView;
        list->OnKeyDown(list, Code, Shift);
    }

    TFieldTraverse* T = nullptr;
};

struct TKindCase {
    int Tag;
    const std::type_info& Class;
    int IntersectionType;  // -1: not an intersection
    int Image;
    const char* Name;
};

TEST_F(BookWindowAdditionalPoints, EachAddActionMakesItsKindWithItsImageAndName)
{
    const TKindCase cases[] = {
        {-1, typeid(TKnownAddPoint), -1, 2058, "По известным координатам"},
        {0, typeid(TMeasureAddPoint), -1, 1571, "По промерам"},
        {1, typeid(TFrom3AddPoint), -1, 1572, "По трем точкам"},
        {2, typeid(TIntersectionAddPoint), 0, 1573, "Полярная засечка"},
        {3, typeid(TIntersectionAddPoint), 1, 1574, "Линейная засечка"},
        {4, typeid(TIntersectionAddPoint), 2, 1575, "Прямая угловая засечка"},
        {5, typeid(TIntersectionAddPoint), 3, 1576, "Створная засечка"},
        {6, typeid(TIntersectionAddPoint), 4, 1577, "Параллельная линия"},
        {7, typeid(TIntersectionAddPoint), 5, 1578, "Перпендикуляр в створ"},
        {8, typeid(TIntersectionAddPoint), 6, 1579, "Перпендикуляр от створа"},
        {9, typeid(TIntersectionAddPoint), 7, 1580, "Пересечение двух отрезков"},
        {10, typeid(TIntersectionAddPoint), 8, 1575, "Обратная угловая засечка"},
    };
    for (const TKindCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TAction* action = Window().AddPointActions[size_t(c.Tag + 1)];
        EXPECT_EQ(action->Tag, c.Tag);
        EXPECT_EQ(action->Caption(), c.Name);
        EXPECT_EQ(action->ImageIndex, c.Image);
        TAdditionalPoint* point = Add(c.Tag);
        EXPECT_EQ(typeid(*point), c.Class);
        if (c.IntersectionType >= 0) {
            EXPECT_EQ(static_cast<TIntersectionAddPoint*>(point)->GetIntersectionType(), c.IntersectionType);
        }
        std::string name;
        Window().GetAdditionalPointKindName(point, name);
        EXPECT_EQ(name, c.Name);
        EXPECT_EQ(Window().GetAdditionalPointImage(point), c.Image);
        EXPECT_EQ(Window().AddPointsListView->Selected()->ImageIndex(), c.Image);
        EXPECT_EQ(Window().LabelAddPointType->Caption(), std::string("Тип: $i1") + c.Name + ".");
    }
    EXPECT_EQ(T->GetAdditionalPointCount(), 12);

    auto other = std::make_unique<TOtherAddPoint>(T, &Book());
    std::string name;
    Window().GetAdditionalPointKindName(other.get(), name);
    EXPECT_EQ(name, "Засечка");
    EXPECT_EQ(Window().GetAdditionalPointImage(other.get()), -1);
}

TEST_F(BookWindowAdditionalPoints, TheThirdPointAddedIsNumberThreeAndOpensForRenaming)
{
    Add(0)->SetNumber("Угол дома");
    Add(-1)->SetNumber("7");
    Window().PageControl->SetActivePageIndex(0);
    Window().SetModified(false);

    Run(Window().AddPointActions[4]);
    EXPECT_EQ(Window().PageControl->ActivePageIndex(), 3);
    ASSERT_EQ(T->GetAdditionalPointCount(), 3);
    EXPECT_EQ(T->GetAdditionalPoint(2)->GetDisplayName(), "Засечка № 3");
    TCustomListView* list = Window().AddPointsListView;
    ASSERT_EQ(list->Items().Count(), 3);
    EXPECT_EQ(list->Items().Item(0)->Caption(), "Угол дома");
    EXPECT_EQ(list->Items().Item(2)->Caption(), "Засечка № 3");
    EXPECT_EQ(CurrentIndex(), 2);
    EXPECT_EQ(list->EditedItem(), list->Items().Item(2));
    EXPECT_TRUE(Window().GetModified());
}

TEST_F(BookWindowAdditionalPoints, AnEditedCaptionRenamesThePoint)
{
    Add(3);
    Window().SetModified(false);
    TCustomListView* list = Window().AddPointsListView;
    // F2 opens the caption of the current item.
    Window().AddPointsEdit->Update();
    Key(VK_F2, 0);
    ASSERT_TRUE(list->IsEditing());
    auto* editor = list->findChild<QLineEdit*>("KelvoItemEditor");
    ASSERT_NE(editor, nullptr);
    editor->setText("Опора 12");
    list->EndEditing(false);
    EXPECT_EQ(T->GetAdditionalPoint(0)->GetDisplayName(), "Опора 12");
    EXPECT_TRUE(Window().GetModified());

    // The same caption again changes nothing.
    Window().SetModified(false);
    Run(Window().AddPointsEdit);
    list->EndEditing(false);
    EXPECT_FALSE(Window().GetModified());
}

TEST_F(BookWindowAdditionalPoints, InsertDropsTheKindsDownAndCtrlDeleteDeletes)
{
    Window().PageControl->SetActivePageIndex(3);
    TModalAnswer choice;
    choice.Fields["Caption"] = "Линейная засечка";
    Responder.Answers.push_back(choice);
    Key(VK_INSERT, 0);
    ASSERT_EQ(Responder.Requests.size(), 1u);
    EXPECT_EQ(Responder.Requests[0].Kind, TModalKind::PopupMenu);
    ASSERT_EQ(T->GetAdditionalPointCount(), 1);
    EXPECT_EQ(static_cast<TIntersectionAddPoint*>(T->GetAdditionalPoint(0))->GetIntersectionType(), 1);
    Window().AddPointsListView->EndEditing(true);

    // Keys with other modifiers do nothing.
    Key(VK_INSERT, ssShift);
    Key(VK_DELETE, 0);
    EXPECT_EQ(Responder.Requests.size(), 1u);
    EXPECT_EQ(T->GetAdditionalPointCount(), 1);

    Window().DelAddPointAction->Update();
    Key(VK_DELETE, ssCtrl);
    EXPECT_EQ(T->GetAdditionalPointCount(), 0);
    // Without references nothing is asked.
    EXPECT_EQ(Responder.Requests.size(), 1u);
}

TEST_F(BookWindowAdditionalPoints, DeletingTheLastItemMakesTheNewLastCurrent)
{
    for (int tag : {-1, 0, 1})
        Add(tag);
    ASSERT_EQ(CurrentIndex(), 2);
    Window().SetModified(false);
    Run(Window().DelAddPointAction);
    ASSERT_EQ(T->GetAdditionalPointCount(), 2);
    EXPECT_EQ(Window().AddPointsListView->Items().Count(), 2);
    EXPECT_EQ(CurrentIndex(), 1);
    // The new current point's editor is shown.
    EXPECT_NE(ShownEditor<TMeasurementForm>(), nullptr);
    EXPECT_TRUE(Window().GetModified());
    EXPECT_TRUE(Responder.Requests.empty());

    Run(Window().DelAddPointAction);
    Run(Window().DelAddPointAction);
    EXPECT_EQ(CurrentIndex(), -1);
    EXPECT_FALSE(Window().AddPointsListView->Enabled());
    EXPECT_EQ(Window().AddPointPanel, nullptr);
    EXPECT_FALSE(Window().PanelAddPointType->Visible());
    Window().DelAddPointAction->Update();
    EXPECT_FALSE(Window().DelAddPointAction->Enabled());
}

TEST_F(BookWindowAdditionalPoints, AReferenceQuestionCancelledKeepsThePoint)
{
    TAdditionalPoint* base = Add(-1);
    base->SetPosition({100, 200});
    auto* measured = static_cast<TMeasureAddPoint*>(Add(0));
    measured->SetRangeLinkToPoint(MeasureStation, base);
    Window().AddPointsListView->SetSelected(Window().AddPointsListView->Items().Item(0));

    Responder.Answers.push_back(Answer(mrCancel));
    Window().DelAddPointAction->Update();
    EXPECT_THROW(Window().DelAddPointAction->Execute(), EAbort);
    ASSERT_EQ(Responder.Requests.size(), 1u);
    EXPECT_EQ(Responder.Requests[0].Kind, TModalKind::MessageBox);
    EXPECT_EQ(T->GetAdditionalPointCount(), 2);
    EXPECT_TRUE(measured->HasRangeLinkTo(base));

    const int32_t baseId = base->Id;
    Responder.Answers.push_back(Answer(mrYes));
    Window().DelAddPointAction->Execute();
    EXPECT_EQ(T->GetAdditionalPointCount(), 1);
    EXPECT_FALSE(measured->HasRangeLinkToId(baseId));
    EXPECT_EQ(CurrentIndex(), 0);
}

TEST_F(BookWindowAdditionalPoints, DeletingAllAsksOnceAndOnlyCancelStops)
{
    Add(2);
    Add(5);
    Window().PageControl->SetActivePageIndex(3);
    Window().SetModified(false);
    Responder.Answers.push_back(Answer(mrCancel));
    Run(Window().DelAllAddPointsAction);
    ASSERT_EQ(Responder.Requests.size(), 1u);
    EXPECT_EQ(Responder.Requests[0].Text, "Удалить все дополнительные точки?");
    EXPECT_EQ(Responder.Requests[0].DialogType, mtConfirmation);
    EXPECT_EQ(Responder.Requests[0].Buttons, TMsgDlgButtons(mbOK | mbCancel));
    EXPECT_EQ(T->GetAdditionalPointCount(), 2);
    EXPECT_FALSE(Window().GetModified());

    Responder.Answers.push_back(Answer(mrOk));
    Run(Window().DelAllAddPointsAction);
    EXPECT_EQ(T->GetAdditionalPointCount(), 0);
    EXPECT_EQ(Window().AddPointsListView->Items().Count(), 0);
    EXPECT_EQ(Window().AddPointPanel, nullptr);
    EXPECT_TRUE(Window().GetModified());
    Window().DelAllAddPointsAction->Update();
    EXPECT_FALSE(Window().DelAllAddPointsAction->Enabled());
}

TEST_F(BookWindowAdditionalPoints, EachClassGetsItsEditorAndAResectionTheThreePointOne)
{
    Add(-1);
    EXPECT_NE(ShownEditor<TKnownPointForm>(), nullptr);
    Add(0);
    EXPECT_NE(ShownEditor<TMeasurementForm>(), nullptr);
    Add(1);
    ASSERT_NE(ShownEditor<TFrom3Pnt>(), nullptr);
    EXPECT_EQ(ShownEditor<TFrom3Pnt>()->Kind, f3ThreePoints);
    Add(4);
    EXPECT_NE(ShownEditor<TIntersectionForm>(), nullptr);
    Add(10);
    EXPECT_EQ(ShownEditor<TIntersectionForm>(), nullptr);
    ASSERT_NE(ShownEditor<TFrom3Pnt>(), nullptr);
    EXPECT_EQ(ShownEditor<TFrom3Pnt>()->Kind, f3Resection);
    EXPECT_EQ(Window().LabelAddPointType->Caption(), "Тип: $i1Обратная угловая засечка.");
    EXPECT_TRUE(Window().PanelAddPointType->Visible());
    // One editor panel at a time.
    EXPECT_EQ(Window().Panel10->ControlCount(), 1);
}

TEST_F(BookWindowAdditionalPoints, AnEditorThatFailsLeavesNoPanelAndNoMessage)
{
    auto failing = std::make_unique<TFailingAddPoint>(T, &Book());
    failing->SetNumber("Сбой");
    failing->Dirty = true;
    Append(std::move(failing));
    Window().AddPointsListView->SetSelected(Window().AddPointsListView->Items().Item(0));
    EXPECT_EQ(Window().AddPointPanel, nullptr);
    EXPECT_EQ(Window().Panel10->ControlCount(), 0);
    EXPECT_TRUE(Responder.Requests.empty());
    // The point is still listed and the page goes on working.
    EXPECT_EQ(Window().AddPointsListView->Items().Item(0)->Caption(), "Сбой");
    Add(0);
    EXPECT_NE(ShownEditor<TMeasurementForm>(), nullptr);
}

TEST_F(BookWindowAdditionalPoints, TheListFollowsTheCurrentTraverse)
{
    Add(0);
    Add(3);
    TFieldTraverse* second = Book().AddFieldTraverse();
    Window().RefreshBook();
    Window().SetActiveFieldTraverse(second);
    EXPECT_EQ(Window().AddPointsListView->Items().Count(), 0);
    EXPECT_EQ(Window().AddPointPanel, nullptr);
    Window().SetActiveFieldTraverse(T);
    EXPECT_EQ(Window().AddPointsListView->Items().Count(), 2);
    EXPECT_NE(Window().AddPointPanel, nullptr);
}

TEST_F(BookWindowAdditionalPoints, ThePageAsItLooks)
{
    Window().SetClientSize(900, 520);
    Add(0);
    Add(3);
    Add(-1)->SetNumber("Репер");
    Window().FillAdditionalPointsList(false);
    Window().AddPointsListView->SetSelected(Window().AddPointsListView->Items().Item(1));
    Window().show();
    QCoreApplication::processEvents();
    SavePicture("book_window_additional_points.png");
    Window().hide();
}

// The page shown in its active window, as the user has it when typing
// into the editor of a point.
class AddPointTyping : public BookWindowAdditionalPoints {
protected:
    void SetUp() override
    {
        BookWindowAdditionalPoints::SetUp();
        ShowActive(1000, 650);
        Window().PageControl->SetActivePage(Window().AddPointsTabSheet);
        Settle();
    }

    // The control Name of the editor shown for the current point.
    template <class Control = TWinControl>
    Control& Field(const std::string& Name)
    {
        TAddPointEditor* editor = ShownEditor<TAddPointEditor>();
        EXPECT_NE(editor, nullptr) << Name;
        auto* field = editor ? dynamic_cast<Control*>(editor->FindComponent(Name)) : nullptr;
        if (!field)
            throw Exception("no field " + Name);
        return *field;
    }
    // A click into the field Name (into the degree part of an angle), as
    // the user starts typing in it, then Keys.
    void Enter(const std::string& Name, const std::string& Keys)
    {
        ClickInto(Field(Name));
        TypeOnFocus(Keys);
    }
    // A click on the list item of the point Index.
    void ClickItem(int Index) { ClickListItem(*Window().AddPointsListView, Index); }
};

void ExpectNear(const TModelPoint& P, double X, double Y)
{
    EXPECT_NEAR(P.X, X, 1e-9);
    EXPECT_NEAR(P.Y, Y, 1e-9);
}

// The pickers of the linked points show their names whole, in the window
// of a 1600 x 1000 and of a 1024 x 768 screen, so that the begin and end
// points of the traverse, or two intersections, never read the same; each
// picker lies whole inside the page.
TEST_F(AddPointTyping, ThePickersShowTheLinkedNamesWhole)
{
    TAdditionalPoint* first = Add(3);
    TAdditionalPoint* second = Add(3);
    auto& cross = static_cast<TRangeAddPoint&>(*Add(9));
    auto& measured = static_cast<TRangeAddPoint&>(*Add(0));
    const std::vector<TCustomGeoPoint*> ends{T->AimingBeginPoint.get(), T->BeginPoint.get(), T->EndPoint.get(),
                                             T->AimingEndPoint.get()};
    for (int i = 0; i < 4; ++i)
        cross.SetRangeLinkToPoint(i, ends[size_t(i)]);
    measured.SetRangeLinkToPoint(MeasureStation, first);
    measured.SetRangeLinkToPoint(MeasureAimingPoint, second);
    for (const auto& [width, height] : {std::pair{1600, 1000}, {1024, 768}}) {
        SCOPED_TRACE("window " + std::to_string(width) + " x " + std::to_string(height));
        ShowActive(width, height);
        Settle();
        for (const int item : {2, 3}) {
            ClickItem(item);
            Settle();
            TAddPointEditor* editor = ShownEditor<TAddPointEditor>();
            ASSERT_NE(editor, nullptr);
            const TPanel& page = *Window().AddPointPanel;
            auto& range = static_cast<TRangeAddPoint&>(*editor->Point);
            int shown = 0;
            for (int i = 0; i < editor->ComponentCount(); ++i) {
                auto* picker = dynamic_cast<TTreeSelector*>(editor->Components(i));
                if (!picker || !picker->isVisible())
                    continue;
                ++shown;
                picker->Repaint();
                Settle();
                const std::string name = range.GetRangeLinkToPoint(int(picker->Tag))->GetDisplayName();
                EXPECT_EQ(picker->FaceText(), name);
                EXPECT_LE(picker->mapTo(&page, QPoint(picker->Width(), 0)).x(), page.ClientWidth()) << name;
            }
            EXPECT_EQ(shown, range.RangePointCount());
            SavePicture("additional_point_pickers_" + std::to_string(width) + "_" + std::to_string(item) + ".png");
        }
    }
}

// Every kind's editor stores what is typed into its fields, whether Tab or
// Return ends the entry: the point is computed from it. The book's axes
// have X to the north and Y to the east; the expected points are worked
// out from the constructions:
// - by measures: the station at (0, 0) aims due east at (0, 100); 90°
//   turned clockwise from there is due south, 10 m away: (-10, 0);
// - by three points: P3 + (P1 - P2) = (5, 5) + (-1, 0) = (4, 5);
// - polar: from the station, point 2 at (0, 0), 90° clockwise from the
//   direction north to point 1, 10 m away: (0, 10);
// - linear: 6 m from (0, 0) and 8 m from (10, 0), 10 m north of it, make a
//   right angle at the point: 6² / 10 = 3.6 along the line and
//   6 · 8 / 10 = 4.8 off it, to the left (west) by default: (3.6, -4.8);
// - direct angular: 45° at (0, 0) and at (0, 10), 10 m east, meet 5 m
//   north of the middle of the base: (5, 5);
// - range: 4 from point 1 shows the rest, 6, from point 2; Tab goes on to
//   that distance with its text selected, and 2 typed over it leaves
//   10 - 2 = 8 from point 1, along the base due east: (0, 8);
// - parallel: 3 m from (0, 5) parallel to the base pointing north: (3, 5);
// - perpendicular to the range: the foot of (4, 3) on the north-south
//   line through (0, 0): (4, 0);
// - perpendicular from the range: 4 m along the base north, then 3 m to
//   the right of it (east): (4, 3);
// - crossing: the diagonals of the square (0, 0)-(10, 10): (5, 5);
// - resection: from (0, 0) the points (10, 0), (0, 10) and (-10, 0) lie
//   north, east and south; on the plan (north up, east right) the angle
//   counter-clockwise from north to east, and from east to south, is 270°,
//   so these angles give back (0, 0).
TEST_F(AddPointTyping, EveryKindStoresWhatIsTypedIntoItsFields)
{
    using TKeys = std::vector<std::pair<std::string, std::string>>;
    const TKeys base{{"EditX1", "0\t"}, {"EditY1", "0\t"}, {"EditX2", "10\t"}, {"EditY2", "0\t"}};
    const auto with = [&](TKeys Keys) {
        Keys.insert(Keys.begin(), base.begin(), base.end());
        return Keys;
    };
    struct TCase {
        int Tag;
        TKeys Keys;
        TModelPoint Expected;
    };
    const TCase cases[] = {
        {-1, {{"EditX1", "10\t"}, {"EditY1", "20\t"}, {"EditZ1", "30\t"}}, {10, 20}},
        {0,
         {{"XEdit", "0\t"},
          {"YEdit", "0\t"},
          {"AimingXEdit", "0\t"},
          {"AimingYEdit", "100\r"},
          {"LengthEdit", "10\r"},
          {"RightAngleEdit", "90\r"}},
         {-10, 0}},
        {1,
         {{"EditX1", "0\t"},
          {"EditY1", "0\t"},
          {"EditX2", "1\t"},
          {"EditY2", "0\t"},
          {"EditX3", "5\t"},
          {"EditY3", "5\r"}},
         {4, 5}},
        {2,
         {{"EditX1", "100\t"},
          {"EditY1", "0\t"},
          {"EditX2", "0\t"},
          {"EditY2", "0\t"},
          {"PolarAngleEdit", "90\r"},
          {"PolarLengthEdit", "10\t"}},
         {0, 10}},
        {3, with({{"LinearLength1Edit", "6\t"}, {"LinearLength2Edit", "8\r"}}), {3.6, -4.8}},
        {4,
         {{"EditX1", "0\t"},
          {"EditY1", "0\t"},
          {"EditX2", "0\t"},
          {"EditY2", "10\t"},
          {"AngleAngle1Edit", "45\r"},
          {"AngleAngle2Edit", "45\r"}},
         {5, 5}},
        {5,
         {{"EditX1", "0\t"},
          {"EditY1", "0\t"},
          {"EditX2", "0\t"},
          {"EditY2", "10\t"},
          {"FoldingLehgth1Edit", "4\t2\r"}},
         {0, 8}},
        {6, with({{"ParallelXEdit", "0\t"}, {"ParallelYEdit", "5\t"}, {"ParallelLengthEdit", "3\r"}}), {3, 5}},
        {7, with({{"PerpendicularToXEdit", "4\t"}, {"PerpendicularToYEdit", "3\t"}}), {4, 0}},
        {8, with({{"PerpendicularFromLength1Edit", "4\t"}, {"PerpendicularFromLength2Edit", "3\r"}}), {4, 3}},
        {9,
         {{"EditX1", "0\t"},
          {"EditY1", "0\t"},
          {"EditX2", "10\t"},
          {"EditY2", "10\t"},
          {"CrossX3Edit", "0\t"},
          {"CrossY3Edit", "10\t"},
          {"CrossX4Edit", "10\t"},
          {"CrossY4Edit", "0\r"}},
         {5, 5}},
        {10,
         {{"EditX1", "10\t"},
          {"EditY1", "0\t"},
          {"EditX2", "0\t"},
          {"EditY2", "10\t"},
          {"EditX3", "-10\t"},
          {"EditY3", "0\t"},
          {"AngleEdit1", "270\r"},
          {"AngleEdit2", "270\r"}},
         {0, 0}},
    };
    for (const TCase& c : cases) {
        TAdditionalPoint* point = Add(c.Tag);
        SCOPED_TRACE(point->GetDisplayName());
        for (const auto& [name, keys] : c.Keys)
            Enter(name, keys);
        ExpectNear(point->GetPosition(), c.Expected.X, c.Expected.Y);
    }
    EXPECT_TRUE(Responder.Requests.empty());
}

// A seven-digit zone coordinate with the book's two decimals, typed into
// any coordinate box, shows whole in the box's font once the box is left.
TEST_F(AddPointTyping, ASevenDigitZoneCoordinateShowsWhole)
{
    const std::string coordinate = "6123456.78";
    const std::pair<int, std::vector<std::string>> kinds[] = {
        {-1, {"EditX1", "EditY1", "EditZ1"}},
        {0, {"XEdit", "YEdit", "AimingXEdit", "AimingYEdit"}},
        {1, {"EditX1", "EditY1", "EditX2", "EditY2", "EditX3", "EditY3"}},
        {6, {"EditX1", "EditY1", "EditX2", "EditY2", "ParallelXEdit", "ParallelYEdit"}},
        {7, {"PerpendicularToXEdit", "PerpendicularToYEdit"}},
        {9, {"CrossX3Edit", "CrossY3Edit", "CrossX4Edit", "CrossY4Edit"}},
    };
    for (const auto& [tag, names] : kinds) {
        TAdditionalPoint* point = Add(tag);
        SCOPED_TRACE(point->GetDisplayName());
        for (const std::string& name : names) {
            SCOPED_TRACE(name);
            Enter(name, coordinate + "\t");
            auto& box = Field<TFloatEdit>(name);
            ASSERT_EQ(box.GetDisplayText(), coordinate);
            EXPECT_GE(box.Width(), box.TextFitWidth(coordinate));
        }
    }
}

// The steps of a user on a point with known coordinates: what is typed,
// stepped with the arrow key or the arrows, or worked out by the pocket
// calculator reaches the point at once, and the editor shows it again
// after another point was selected.
TEST_F(AddPointTyping, AKnownPointKeepsWhatIsTypedSteppedAndCalculated)
{
    Add(0);
    TAdditionalPoint* point = Add(-1);
    Enter("EditX1", "10\t");
    Enter("EditY1", "20\t");
    Enter("EditZ1", "30\t");
    ExpectNear(point->GetPosition(), 10, 20);
    EXPECT_EQ(point->Height, 30);
    ClickItem(0);
    ASSERT_NE(ShownEditor<TMeasurementForm>(), nullptr);
    ClickItem(1);
    EXPECT_EQ(Field<TFloatEdit>("EditX1").GetValueOrNaN(), 10);
    EXPECT_EQ(Field<TFloatEdit>("EditY1").GetValueOrNaN(), 20);
    EXPECT_EQ(Field<TFloatEdit>("EditZ1").GetValueOrNaN(), 30);

    Enter("EditZ1", "");
    PressOnFocus(Qt::Key_Up);
    EXPECT_EQ(point->Height, 31);
    TUpDown* arrows = Field<TFloatEdit>("EditX1").Arrows();
    ASSERT_NE(arrows, nullptr);
    ClickAt(arrows, {arrows->width() / 2, 2});
    ExpectNear(point->GetPosition(), 11, 20);
    // F4 opens the calculator on the value; Return gives 20 + 3, Escape
    // closes the calculator and the next Return confirms.
    Enter("EditY1", "");
    PressOnFocus(Qt::Key_F4);
    TypeOnFocus("+3\r\x1b\r");
    ExpectNear(point->GetPosition(), 11, 23);
    EXPECT_TRUE(Responder.Requests.empty());
}

// An edit in an editor marks the book modified, so that closing it asks
// to save; showing a point's editor does not, not even the polar one, whose
// side buttons click as they are checked.
TEST_F(AddPointTyping, AnEditMarksTheBookModifiedShowingAPointDoesNot)
{
    Add(2);
    Add(-1);
    Window().SetModified(false);
    ClickItem(0);
    ASSERT_NE(ShownEditor<TIntersectionForm>(), nullptr);
    ClickItem(1);
    EXPECT_FALSE(Window().GetModified());
    Enter("EditX1", "10\t");
    EXPECT_TRUE(Window().GetModified());
}

// A step of the minutes with the arrow key, and minutes typed over and
// confirmed with Return, reach the point at once; so does a step back to
// minutes that were reported before.
TEST_F(AddPointTyping, StepsOfTheMinutesReachThePointAtOnce)
{
    auto* point = static_cast<TIntersectionAddPoint*>(Add(2));
    const auto clickMinutes = [&] {
        QWidget* minutes = Field<TAngleEdit>("PolarAngleEdit").MinutesEdit()->NativeWidget();
        ClickAt(minutes, {4, minutes->height() / 2});
    };
    const auto expectAngle = [&](double Degrees, double Minutes) {
        EXPECT_NEAR(point->Param1, (Degrees + Minutes / 60) * std::numbers::pi / 180, 1e-12);
    };
    Enter("PolarAngleEdit", "90\r");
    clickMinutes();
    PressOnFocus(Qt::Key_Up);
    expectAngle(90, 1);
    // The minutes typed over (Delete twice from the start) and confirmed.
    clickMinutes();
    TypeOnFocus("\x7f\x7f" "00\r");
    expectAngle(90, 0);
    PressOnFocus(Qt::Key_Up);
    expectAngle(90, 1);
}

// A field that is only passed through reports nothing: a range point
// linked to a book point keeps its link and its exact coordinates, which
// the field shows rounded.
TEST_F(AddPointTyping, PassingThroughAFieldLeavesALinkedPointAsItWas)
{
    T->BeginPoint->SetNumber("Опора");
    T->BeginPoint->SetPosition({1.23456, 2.5});
    auto* point = static_cast<TIntersectionAddPoint*>(Add(4));
    // F4 opens the selector's tree; Down goes to the traverse, its start
    // orientation point and "Опора"; Return links point 1 to it.
    Enter("TreeSelector1", "");
    PressOnFocus(Qt::Key_F4);
    for (int i = 0; i < 3; ++i)
        PressOnFocus(Qt::Key_Down);
    PressOnFocus(Qt::Key_Return);
    ASSERT_EQ(point->GetRangeLinkToPoint(0), T->BeginPoint.get());
    EXPECT_EQ(Field<TFloatEdit>("EditX1").Text(), "1.23");
    EXPECT_EQ(Field<TFloatEdit>("EditX1").GetValueOrNaN(), 1.23456);
    Enter("EditX1", "\t");
    Enter("EditY1", "\r");
    EXPECT_EQ(point->GetRangeLinkToPoint(0), T->BeginPoint.get());
    ExpectNear(point->GetRangePoint(0), 1.23456, 2.5);
}

// Coordinates, distances and heights typed to the millimetre into the
// fields of every kind of editor are stored as typed, though the fields show
// them at the book's two decimals, and the saved file holds them. At 0
// decimals the fields show whole metres: a field clicked and left with
// Return or Tab without typing changes nothing and marks nothing, and a
// value typed there is stored as typed.
TEST_F(AddPointTyping, TypedMillimetresAreStoredAsTypedAtAnyDecimals)
{
    const auto range = [](int Index, bool X) {
        return [Index, X](TAdditionalPoint& P) {
            const TModelPoint p = dynamic_cast<TRangeAddPoint&>(P).GetRangePoint(Index);
            return X ? p.X : p.Y;
        };
    };
    const auto param = [](bool First) {
        return [First](TAdditionalPoint& P) {
            const auto& i = dynamic_cast<TIntersectionAddPoint&>(P);
            return First ? i.Param1 : i.Param2;
        };
    };
    struct TCase {
        int Tag;
        const char* Field;
        const char* Keys;
        double Typed;
        // The field's text at two and at no decimals.
        const char* Shown2;
        const char* Shown0;
        std::function<double(TAdditionalPoint&)> Stored;
    };
    const TCase cases[] = {
        {-1, "EditX1", "2000.123\r", 2000.123, "2000.12", "2000", [](TAdditionalPoint& P) { return P.GetPosition().X; }},
        {-1, "EditY1", "3000.456\t", 3000.456, "3000.46", "3000", [](TAdditionalPoint& P) { return P.GetPosition().Y; }},
        {-1, "EditZ1", "150.789\r", 150.789, "150.79", "151", [](TAdditionalPoint& P) { return P.Height; }},
        {0, "LengthEdit", "80.074\r", 80.074, "80.07", "80", [](TAdditionalPoint& P) { return dynamic_cast<TMeasureAddPoint&>(P).Length; }},
        {0, "XEdit", "10.006\t", 10.006, "10.01", "10", range(MeasureStation, true)},
        {1, "EditX3", "5.557\t", 5.557, "5.56", "6", range(2, true)},
        {2, "PolarLengthEdit", "12.345\r", 12.345, "12.35", "12", param(false)},
        {3, "LinearLength1Edit", "6.006\t", 6.006, "6.01", "6", param(true)},
        {6, "ParallelLengthEdit", "3.003\r", 3.003, "3.00", "3", param(true)},
        {8, "PerpendicularFromLength2Edit", "3.007\r", 3.007, "3.01", "3", param(false)},
        {9, "CrossX4Edit", "10.011\t", 10.011, "10.01", "10", range(3, true)},
        {10, "EditY2", "10.512\t", 10.512, "10.51", "11", range(1, false)},
    };
    // One point per case, in the cases' order.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Field);
        TAdditionalPoint* point = Add(c.Tag);
        Enter(c.Field, c.Keys);
        EXPECT_DOUBLE_EQ(c.Stored(*point), c.Typed);
        EXPECT_EQ(Field<TFloatEdit>(c.Field).Text(), c.Shown2);
    }
    Book().SaveToFile(Path("typed.vgb"));
    TGeodesyBook saved;
    saved.LoadFromFile(Path("typed.vgb"));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_DOUBLE_EQ(cases[i].Stored(*saved.GetFieldTraverse(0)->GetAdditionalPoint(int(i))), cases[i].Typed)
            << cases[i].Field;

    const uint8_t precision = DefaultNumberPrecision;
    DefaultNumberPrecision = 0;
    const TOnExit restore([precision] { DefaultNumberPrecision = precision; });
    Window().SetModified(false);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const TCase& c = cases[i];
        SCOPED_TRACE(c.Field);
        ClickItem(int(i));
        EXPECT_EQ(Field<TFloatEdit>(c.Field).Text(), c.Shown0);
        Enter(c.Field, "\r");
        Enter(c.Field, "\t");
        EXPECT_DOUBLE_EQ(c.Stored(*T->GetAdditionalPoint(int(i))), c.Typed);
    }
    EXPECT_FALSE(Window().GetModified());
    ClickItem(0);
    TypeOver(Field("EditX1"), "2000.4\r");
    EXPECT_DOUBLE_EQ(T->GetAdditionalPoint(0)->GetPosition().X, 2000.4);
    EXPECT_EQ(Field<TFloatEdit>("EditX1").Text(), "2000");
    EXPECT_TRUE(Window().GetModified());
    EXPECT_TRUE(Responder.Requests.empty());
}

// The worked example of the direct angular intersection, the angles typed
// with their minutes and seconds. A is (0, 0) and B (100, 0) in the book's
// axes (X north, Y east), so B lies 100 m north of A. The angle at A is
// turned counter-clockwise from AB and the one at B clockwise from BA, so
// the point P lies west of AB. The angle at P is 180° - 60° - 45° = 75°;
// by the sine rule AP = AB sin 45° / sin 75° = 100 (√3 - 1). From A, P lies
// AP cos 60° = 50 (√3 - 1) = 36.6025 m north and AP sin 60° = 50 (3 - √3)
// = 63.3975 m west: P = (36.6025, -63.3975). Checked from B: BP = AB sin 60°
// / sin 75°, and B - BP cos 45° = 100 - 63.3975 = 36.6025 north, BP sin 45° =
// 63.3975 west.
TEST_F(AddPointTyping, ADirectAngularIntersectionFromSixtyAndFortyFiveDegrees)
{
    auto* point = static_cast<TIntersectionAddPoint*>(Add(4));
    Enter("EditX1", "0\t");
    Enter("EditY1", "0\t");
    Enter("EditX2", "100\t");
    Enter("EditY2", "0\t");
    // Space moves on from the degrees to the minutes and to the seconds;
    // Tab from the seconds leaves the angle.
    Enter("AngleAngle1Edit", "60 00 00\t");
    Enter("AngleAngle2Edit", "45 00 00\t");
    EXPECT_NEAR(point->Param1, std::numbers::pi / 3, 1e-12);
    EXPECT_NEAR(point->Param2, std::numbers::pi / 4, 1e-12);
    const double x = 50 * (std::sqrt(3.0) - 1);
    const double y = -50 * (3 - std::sqrt(3.0));
    ExpectNear(point->GetPosition(), x, y);
    const auto* editor = ShownEditor<TIntersectionForm>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->XResLabel->Caption(), "X = $i136.60");
    EXPECT_EQ(editor->YResLabel->Caption(), "Y = $i1-63.40");
    EXPECT_TRUE(editor->OKBtn->Enabled());
    EXPECT_TRUE(Responder.Requests.empty());
}

// A resection of three points on one circle: B (1000, 1200), C (1100, 1100)
// and A (1000, 1000) in the book's axes (X north, Y east) lie on the circle
// around (1000, 1100) of radius 100, BA a diameter. Every point of its arc
// from A to B sees B to C and C to A under 45° each, so these angles fix no
// point: the editor shows "?", offers no "Продолжить", and the text export
// (from the "Файл" menu, its options as they come) writes no line for it.
// Under 30° each the station lies on the line Y = 1100 through C, where
// tan 30° = 100 / (1000 - X): X = 1000 - 100 sqrt 3 = 826.79.
TEST_F(AddPointTyping, AResectionFromTheCircleThroughItsPointsHasNoPoint)
{
    TAdditionalPoint* point = Add(10);
    for (const auto& [name, keys] : {std::pair{"EditX1", "1000\t"}, {"EditY1", "1200\t"}, {"EditX2", "1100\t"},
                                     {"EditY2", "1100\t"}, {"EditX3", "1000\t"}, {"EditY3", "1000\t"},
                                     {"AngleEdit1", "45 00 00\t"}, {"AngleEdit2", "45 00 00\t"}})
        Enter(name, keys);
    const auto* editor = ShownEditor<TFrom3Pnt>();
    ASSERT_NE(editor, nullptr);
    const auto exported = [&] {
        const std::string file = Path("points.txt");
        Responder.Answers = {{mrOk, {}}, {mrOk, {{"FileName", file}}}};
        Window().MenuExport->Items(1)->Click();
        Settle();
        return ReadFileBytes(file);
    };
    EXPECT_EQ(editor->XResLabel->Caption(), "X = $i1?");
    EXPECT_EQ(editor->YResLabel->Caption(), "Y = $i1?");
    EXPECT_FALSE(editor->OKBtn->Enabled());
    EXPECT_EQ(exported(), "");

    TypeOver(Field("AngleEdit1"), "30\r");
    TypeOver(Field("AngleEdit2"), "30\r");
    ExpectNear(point->GetPosition(), 1000 - 100 * std::sqrt(3.0), 1100);
    EXPECT_EQ(editor->XResLabel->Caption(), "X = $i1826.79");
    EXPECT_EQ(editor->YResLabel->Caption(), "Y = $i11100.00");
    EXPECT_TRUE(editor->OKBtn->Enabled());
    EXPECT_EQ(exported(), "         826.79         1100.00             0.00 \"" + Utf8ToAnsi(point->GetDisplayName()) + "\" \"\"\r\n");
}

} // namespace
