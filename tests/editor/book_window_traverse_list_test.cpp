// Commands of the traverse list in the book window: moving a traverse under
// the book's reference rule, reversing it through its dialog, deleting
// every traverse, and the check marks that hide a traverse.

#include "book_window_fixture.h"
#include "worked_legs.h"

#include "containers/container.h"
#include "editor/dialogs/inverse_traverse_dialog.h"
#include "editor/window/book_window_hooks.h"
#include "editor/plan_profile/geodesy_profiler.h"
#include "editor/pages/reference_rule.h"
#include "platform/forms/actions.h"
#include "platform/system/application.h"
#include "platform/widgets/check_list_box.h"
#include "platform/widgets/page_control.h"
#include "platform/system/virtual_keys.h"
#include "controls/grids/rich_grid.h"
#include "survey/editor_hooks.h"
#include "survey/field_traverse.h"
#include "survey/survey.h"
#include "survey/survey_point.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionViewItem>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

// Three traverses; the third starts on the second's first station.
class BookWindowTraverseList : public BookWindowTest {
protected:
    void SetUp() override
    {
        BookWindowTest::SetUp();
        OpenWindow();
        T1 = Book().GetFieldTraverse(0);
        T2 = Book().AddFieldTraverse();
        T2->AddStation();
        T3 = Book().AddFieldTraverse();
        T3->BeginPoint->SetLinkedPoint(T2->GetStation(0));
        Window().RefreshBook();
        Window().SetModified(false);
    }
    std::vector<TFieldTraverse*> Order()
    {
        std::vector<TFieldTraverse*> order;
        for (const auto& t : Book().FieldTraverses)
            order.push_back(t.get());
        return order;
    }

    TFieldTraverse* T1 = nullptr;
    // A traverse of the worked legs with a known end, which an inversion
    // reverses, made current; the book is not modified.
    TFieldTraverse* AddReversibleTraverse()
    {
        TFieldTraverse* t = Book().AddFieldTraverse();
        worked_legs::LayOutLegs(*t, {-100, 0}, {0, 0}, 50, true);
        Window().RefreshBook();
        Window().SetActiveFieldTraverse(t);
        Window().SetModified(false);
        return t;
    }

    // "Инвертировать ход..." with the real dialog, closed by a press of
    // Escape as the keyboard posts it; the release never comes, as when
    // the window it would go to has gone.
    void InvertClosedByEscape()
    {
        const TModalResponder scripted = SetModalResponder({});
        QMetaObject::invokeMethod(
            qApp,
            [] {
                auto* dialog = ShownForm<TInverseFieldTraverseForm>();
                ASSERT_NE(dialog, nullptr);
                QCoreApplication::postEvent(dialog, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
                // Should Escape not close it, the test still ends.
                QMetaObject::invokeMethod(
                    dialog,
                    [dialog] {
                        if (dialog->ModalResult() == mrNone) {
                            ADD_FAILURE() << "Escape left the dialog open";
                            dialog->SetModalResult(mrCancel);
                        }
                    },
                    Qt::QueuedConnection);
            },
            Qt::QueuedConnection);
        Application()->CallGuarded([this] { Window().InvertTraverseAction->Execute(); });
        SetModalResponder(scripted);
    }

    TFieldTraverse* T2 = nullptr;
    TFieldTraverse* T3 = nullptr;
};

TEST_F(BookWindowTraverseList, AMoveAboveALinkedTraverseIsRefused)
{
    Window().SetActiveFieldTraverse(T3);
    Window().MoveFieldTraverse(1);
    ASSERT_EQ(Responder.Requests.size(), 1u);
    EXPECT_EQ(Responder.Requests[0].Text,
              "Невозможно переместить ход, так как запрещено\nссылаться на ходы, находящиеся ниже в списке");
    EXPECT_EQ(Order(), (std::vector<TFieldTraverse*>{T1, T2, T3}));
    EXPECT_EQ(Window().FieldTraverseList->ItemIndex(), 2);
    // The linked traverse may not go below the one linking to it either.
    Window().SetActiveFieldTraverse(T2);
    Window().TraverseDownActionExecute(nullptr);
    EXPECT_EQ(Order(), (std::vector<TFieldTraverse*>{T1, T2, T3}));
    EXPECT_EQ(Responder.Requests.size(), 2u);
}

TEST_F(BookWindowTraverseList, AMoveThatKeepsTheRuleReordersTheList)
{
    Window().SetActiveFieldTraverse(T1);
    Window().TraverseDownActionExecute(nullptr);
    EXPECT_TRUE(Responder.Requests.empty());
    EXPECT_EQ(Order(), (std::vector<TFieldTraverse*>{T2, T1, T3}));
    EXPECT_EQ(Window().GetActiveFieldTraverse(), T1);
    EXPECT_EQ(Window().FieldTraverseList->Item(1), T1->Name);
    Window().TraverseUpAction->Update();
    EXPECT_TRUE(Window().TraverseUpAction->Enabled());
}

TEST(ReferenceRule, EveryKindOfReferenceCounts)
{
    // A survey with points standing on a lower traverse's station, and a
    // link of a station: each breaks the rule once the order turns.
    for (int kind = 0; kind < 2; ++kind) {
        TGeodesyBook book;
        TFieldTraverse* upper = book.AddFieldTraverse();
        TFieldTraverse* lower = book.AddFieldTraverse();
        lower->AddStation();
        upper->AddStation();
        if (kind == 0) {
            TSurvey* survey = upper->AddSurvey();
            survey->AddSurveyPoint();
            survey->SetFromStation(lower->GetStation(0));
        } else {
            upper->GetStation(0)->SetLinkedPoint(lower->GetStation(0));
        }
        EXPECT_FALSE(KeepsReferenceRule(book)) << kind;
        std::swap(book.FieldTraverses[0], book.FieldTraverses[1]);
        EXPECT_TRUE(KeepsReferenceRule(book)) << kind;
    }
    // A survey without points and a link of the last element count for
    // nothing.
    TGeodesyBook book;
    TFieldTraverse* upper = book.AddFieldTraverse();
    TFieldTraverse* lower = book.AddFieldTraverse();
    lower->AddStation();
    upper->AddSurvey()->SetFromStation(lower->GetStation(0));
    upper->GetStation(0)->SetLinkedPoint(lower->GetStation(0));
    EXPECT_TRUE(KeepsReferenceRule(book));
}

// "Инвертировать ход..." left by "Отмена" or by Escape changes nothing: the
// book saves the same bytes (those a recalculation would change too, as
// the leg into "1" was lengthened by 20 m without one) and the caption
// gains no mark.
TEST_F(BookWindowTraverseList, ACancelledInversionChangesAndMarksNothing)
{
    InstallSurveyEditorHooks(&BookWindowHooks());
    TFieldTraverse* t = AddReversibleTraverse();
    t->GetStation(0)->Length += 20;
    const std::string before = Saved();
    const std::string caption = Window().Caption();
    ASSERT_EQ(caption.find(" *"), std::string::npos);
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Отмена");
        Responder.Requests.clear();
        if (escape) {
            InvertClosedByEscape();
        } else {
            Responder.Answers.push_back({mrCancel, {}});
            Application()->CallGuarded([this] { Window().InvertTraverseAction->Execute(); });
            ASSERT_EQ(Responder.Requests.size(), 1u);
            EXPECT_EQ(Responder.Requests[0].Text, "TInverseFieldTraverseForm");
        }
        EXPECT_TRUE(Saved() == before) << "the book changed";
        EXPECT_FALSE(Window().GetModified());
        EXPECT_EQ(Window().Caption(), caption);
    }
    InstallSurveyEditorHooks(nullptr);
    t->Recalculate(t->BeginPoint.get());
    EXPECT_FALSE(Saved() == before) << "a recalculation changes nothing";
}

// Escape closed the inversion dialog on its press and its release never
// came: a text export afterwards, with the window in front, polls Escape at
// every position it shows (one per picket) and asks nothing on the way.
TEST_F(BookWindowTraverseList, AnEscapeThatClosedADialogInterruptsNoLaterExport)
{
    InstallSurveyEditorHooks(&BookWindowHooks());
    ShowActive(1000, 700);
    TFieldTraverse* t = AddReversibleTraverse();
    TSurvey* survey = t->AddSurvey();
    for (const char* name : {"p1", "p2", "p3"})
        survey->AddSurveyPoint()->SetNumber(name);
    InvertClosedByEscape();
    InstallSurveyEditorHooks(nullptr);
    Settle();
    QApplication::setActiveWindow(&Window());
    ASSERT_TRUE(IsApplicationInFront());

    const std::string file = Path("points.txt");
    Responder.Requests.clear();
    Responder.Answers.push_back({mrOk, {}});
    Responder.Answers.push_back({mrOk, {{"FileName", file}}});
    Application()->CallGuarded([this] { Window().ExportAction2->Execute(); });
    for (const TModalRequest& request : Responder.Requests)
        EXPECT_NE(request.Caption, "Прерывание операции");
    EXPECT_EQ(Responder.Requests.size(), 2u);
    EXPECT_TRUE(std::filesystem::exists(file));
}

// "Инвертировать ход..." answered with the dialog's defaults (the forward
// measurements, coordinates preferred, the proposed vane). The worked legs
// hanging from "B1" would start again from their end point, which has no
// coordinates: refused before the dialog, the book as it was and not
// modified. Given an end point "2", they run the other way: up 1.745241 m
// to "1" (+1 degree), down 3.489950 m to "B1" (-2 degrees), straight on.
TEST_F(BookWindowTraverseList, AnInversionStartsOnlyFromAnEndWithCoordinates)
{
    using namespace worked_legs;
    InstallSurveyEditorHooks(&BookWindowHooks());
    for (const bool knownEnd : {false, true}) {
        SCOPED_TRACE(knownEnd ? "known end" : "hanging");
        TFieldTraverse* t = Book().AddFieldTraverse();
        LayOutLegs(*t, {-100, 0}, {0, 0}, 50, knownEnd);
        t->BeginPoint->SetNumber("B1");
        if (!knownEnd)
            t->SetFieldTraverseType(FieldTraverseHanging);
        Window().RefreshBook();
        Window().SetActiveFieldTraverse(t);
        Window().SetModified(false);
        const std::string before = Saved();
        Responder.Requests.clear();
        Responder.Answers.push_back({mrOk, {}});

        Application()->CallGuarded([this] { Window().InvertTraverseAction->Execute(); });
        ASSERT_EQ(Responder.Requests.size(), 1u);
        if (!knownEnd) {
            EXPECT_EQ(Responder.Requests[0].Kind, TModalKind::MessageBox);
            EXPECT_EQ(Responder.Requests[0].DialogType, mtError);
            EXPECT_EQ(Responder.Requests[0].Text, "Невозможно инвертировать ход \"" + t->Name +
                                                      "\": инвертированный ход начнется с его конечной точки, "
                                                      "а у нее нет координат");
            EXPECT_EQ(Saved(), before);
            EXPECT_FALSE(Window().GetModified());
            ExpectLegs(*t, Worked);
            continue;
        }
        EXPECT_EQ(Responder.Requests[0].Text, "TInverseFieldTraverseForm");
        ExpectLegs(*t, {{"1", 100, Deg(1), SetUpHeight, Deg(180)}, {"B1", 100, Deg(-2), SetUpHeight, Deg(180)}});
        ExpectPlace(*t->BeginPoint, Horizontal[0] + Horizontal[1], 0, 50 + Rise[0] + Rise[1]);
        ExpectPlace(*t->GetStation(0), Horizontal[0], 0, 50 + Rise[0]);
        ExpectPlace(*t->EndPoint, 0, 0, 50);
        EXPECT_NEAR(t->AimingEndPoint->GetHorzAngle(), Deg(180), 1e-9);
        EXPECT_TRUE(Window().GetModified());
    }
    InstallSurveyEditorHooks(nullptr);
}

TEST_F(BookWindowTraverseList, DeleteAllAsksFirst)
{
    Window().DelAllFieldTraversiesActionExecute(nullptr);
    ASSERT_EQ(Responder.Requests.size(), 1u);
    EXPECT_EQ(Responder.Requests[0].Text, "Удалить все ходы?");
    EXPECT_EQ(Book().GetFieldTraverseCount(), 3);
    EXPECT_FALSE(Window().GetModified());
    Responder.Answers.push_back({mrOk, {}});
    Window().DelAllFieldTraversiesActionExecute(nullptr);
    EXPECT_EQ(Book().GetFieldTraverseCount(), 0);
    EXPECT_EQ(Window().FieldTraverseList->Count(), 0);
    EXPECT_TRUE(Window().GetModified());
    Window().DelAllFieldTraversiesAction->Update();
    EXPECT_FALSE(Window().DelAllFieldTraversiesAction->Enabled());
}

TEST_F(BookWindowTraverseList, ACopyLinksInsideItselfAndOutToTheSources)
{
    // The third traverse: its begin point on the second's station, its
    // aiming end point on its own first station, a survey standing there.
    T3->AddStation();
    T3->AimingEndPoint->SetLinkedPoint(T3->GetStation(0));
    TSurvey* survey = T3->AddSurvey();
    survey->AddSurveyPoint();
    survey->SetFromStation(T3->GetStation(0));
    Window().SetActiveFieldTraverse(T3);
    const int32_t lastId = Book().LastId;
    Window().CloneFieldTraverseExecute(nullptr);
    ASSERT_EQ(Book().GetFieldTraverseCount(), 4);
    TFieldTraverse* copy = Book().GetFieldTraverse(3);
    EXPECT_EQ(Window().GetActiveFieldTraverse(), copy);
    EXPECT_EQ(copy->Name, T3->Name + " (копия)");
    EXPECT_EQ(copy->BeginPoint->GetLinkedPoint(), T2->GetStation(0));
    EXPECT_EQ(copy->AimingEndPoint->GetLinkedPoint(), copy->GetStation(0));
    ASSERT_EQ(copy->GetSurveyCount(), 1);
    EXPECT_EQ(copy->GetSurvey(0)->GetFromStation(), copy->GetStation(0));
    // New identifiers after the remembered last one, in point order, and
    // none twice in the book.
    std::vector<int32_t> ids;
    copy->ForEachPoint([&ids](TCustomGeoPoint* p) { ids.push_back(p->Id); });
    for (size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(ids[i], lastId + 1 + int32_t(i));
    std::set<int32_t> all;
    int points = 0;
    for (const auto& t : Book().FieldTraverses)
        t->ForEachPoint([&](TCustomGeoPoint* p) {
            all.insert(p->Id);
            ++points;
        });
    EXPECT_EQ(int(all.size()), points);
    EXPECT_GE(Book().LastId, ids.back());
}

// A link to a point the book does not hold (its identifier neither in the
// copy nor in the book) leaves the copied point unlinked.
TEST_F(BookWindowTraverseList, ACopysLinkToAnUnknownPointIsDropped)
{
    TGeodesyBook other;
    TTraversePoint* stranger = other.AddFieldTraverse()->BeginPoint.get();
    stranger->Id = Book().LastId + 1000;
    T2->GetStation(0)->SetLinkedPoint(stranger);
    Window().SetActiveFieldTraverse(T2);
    Window().CloneFieldTraverseExecute(nullptr);
    TFieldTraverse* copy = Book().GetFieldTraverse(3);
    EXPECT_EQ(copy->GetStation(0)->GetLinkedPoint(), nullptr);
    T2->GetStation(0)->SetLinkedPoint(nullptr);
}

// The import of pickets, the redraw, fitting and the exports need a
// current traverse.
TEST_F(BookWindowTraverseList, CommandsThatNeedATraverse)
{
    const std::vector<TAction*> actions{Window().ImportAction2,     Window().DrawRefreshAction,
                                        Window().ExtentAction,      Window().ExcelExportAction,
                                        Window().ExportAction2,     Window().ExportAction3,
                                        Window().ExportAction4};
    for (TAction* action : actions) {
        action->Update();
        EXPECT_TRUE(action->Enabled()) << action->Caption();
    }
    Responder.Answers.push_back({mrOk, {}});
    Window().DelAllFieldTraversiesActionExecute(nullptr);
    for (TAction* action : actions) {
        action->Update();
        EXPECT_FALSE(action->Enabled()) << action->Caption();
    }
}

TEST_F(BookWindowTraverseList, CheckMarksAndKeys)
{
    Window().SetActiveFieldTraverse(T2);
    Window().FieldTraverseList->SetChecked(1, false);
    Window().FieldTraverseListClickCheck(nullptr);
    EXPECT_FALSE(T2->Visible);
    EXPECT_TRUE(Window().GetModified());
    uint16_t key = VK_INSERT;
    Window().FieldTraverseListKeyDown(nullptr, key, 0);
    EXPECT_EQ(Book().GetFieldTraverseCount(), 4);
    Window().PageControl->SetActivePageIndex(1);
    Window().ParamsTraverse->Update();
    EXPECT_TRUE(Window().ParamsTraverse->Enabled());
    Window().PageControl->SetActivePageIndex(0);
    Window().ParamsTraverse->Update();
    EXPECT_FALSE(Window().ParamsTraverse->Enabled());
}

TEST_F(BookWindowTraverseList, DeleteAllStationsLeavesOneOnTheBeginPoint)
{
    T2->AddStation();
    ASSERT_EQ(T2->GetStationCount(), 3);
    Window().SetActiveFieldTraverse(T2);
    Window().PageControl->SetActivePageIndex(1);
    Window().DelAllTraversePoint->Update();
    EXPECT_TRUE(Window().DelAllTraversePoint->Enabled());
    // OK, then Yes to the question about the third traverse's link.
    Responder.Answers.push_back({mrOk, {}});
    Responder.Answers.push_back({mrYes, {}});
    Window().DelAllTraversePointExecute(nullptr);
    ASSERT_EQ(Responder.Requests.size(), 2u);
    EXPECT_EQ(Responder.Requests[0].Text, "Удалить все станции хода?");
    ASSERT_EQ(T2->GetStationCount(), 1);
    EXPECT_EQ(T2->GetStation(0)->GetSourceStation(), T2->BeginPoint.get());
    EXPECT_EQ(T2->EndPoint->GetSourceStation(), T2->GetStation(0));
    EXPECT_EQ(T3->BeginPoint->GetLinkedPoint(), nullptr);
    EXPECT_EQ(Window().PointsRichGrid->RowCount(), 3);
    EXPECT_TRUE(Window().GetModified());
}

TEST_F(BookWindowTraverseList, DeleteAllSurveysOfTheTraverse)
{
    TSurvey* survey = T1->AddSurvey();
    survey->AddSurveyPoint();
    survey->AddSurveyPoint();
    T1->AddSurvey();
    Window().SetActiveFieldTraverse(T1);
    Window().PageControl->SetActivePageIndex(2);
    Window().DelAllSurveyAction->Update();
    EXPECT_TRUE(Window().DelAllSurveyAction->Enabled());
    Responder.Answers.push_back({mrOk, {}});
    Window().DelAllSurveyActionExecute(nullptr);
    EXPECT_EQ(Responder.Requests[0].Text, "Удалить все съемочные точки?");
    EXPECT_EQ(T1->GetSurveyCount(), 0);
    EXPECT_TRUE(Window().GetModified());
}


// The first traverse lies far from the others, at model (1000, 1000) and
// (1010, 1000), with heights, so that the plan's extent, snapping and the
// profile each tell whether it is drawn.
class HiddenTraverse : public BookWindowTraverseList {
protected:
    void SetUp() override
    {
        BookWindowTraverseList::SetUp();
        T1->BeginPoint->Position = {1000, 1000};
        T1->BeginPoint->Height = 100;
        T1->GetStation(0)->Position = {1010, 1000};
        T1->GetStation(0)->Height = 101;
        T2->BeginPoint->Position = {0, 0};
        Window().resize(900, 500);
        Window().show();
        Window().PageControl->SetActivePage(Window().ProfileTabSheet);
        Window().SetActiveFieldTraverse(T2);
        QCoreApplication::processEvents();
    }
    // Whether the plan's full extent, and the snapping, reach the first
    // traverse's begin point.
    bool ExtentReachesFirst()
    {
        const TFlatPoint p = Window().SelfContainer->GetTransformator(0).ModelPointToFlat({1000, 1000});
        const TFlatRect r = Window().GetPlanFullExtent();
        return std::min(r.Left, r.Right) <= p.X && p.X <= std::max(r.Left, r.Right) &&
               std::min(r.Top, r.Bottom) <= p.Y && p.Y <= std::max(r.Top, r.Bottom);
    }
    // The first traverse is read from the window's book, which a load replaces.
    bool SnapsToFirst()
    {
        return Window().FindNearestPoint({1000, 1000}, 1) == Book().GetFieldTraverse(0)->BeginPoint.get();
    }
    // A click on the check box of the list's row Row, as the user gives it.
    void ClickCheckBox(int Row)
    {
        auto* list = Window().FieldTraverseList->findChild<QListWidget*>();
        QStyleOptionViewItem option;
        option.initFrom(list);
        option.rect = list->visualItemRect(list->item(Row));
        option.features = QStyleOptionViewItem::HasCheckIndicator;
        const QPoint box = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list).center();
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, QPointF(box), QPointF(list->viewport()->mapToGlobal(box)), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(list->viewport(), &event);
        }
    }
};

// Unticking a traverse that is not the current one hides that traverse
// (it becomes the current one first), from the plan's extent, the snapping
// and the profile; ticking it brings it back.
TEST_F(HiddenTraverse, AClickOnACheckBoxHidesThatTraverse)
{
    ASSERT_TRUE(ExtentReachesFirst());
    ASSERT_TRUE(SnapsToFirst());
    ClickCheckBox(0);
    EXPECT_EQ(Window().GetActiveFieldTraverse(), T1);
    EXPECT_FALSE(T1->Visible);
    EXPECT_TRUE(T2->Visible);
    EXPECT_TRUE(Window().GetModified());
    EXPECT_FALSE(ExtentReachesFirst());
    EXPECT_FALSE(SnapsToFirst());
    EXPECT_EQ(Window().Profiler->GetStationPointCount(), 0);
    ClickCheckBox(0);
    EXPECT_TRUE(T1->Visible);
    EXPECT_TRUE(ExtentReachesFirst());
    EXPECT_TRUE(SnapsToFirst());
    EXPECT_EQ(Window().Profiler->GetStationPointCount(), 2);
}

// A book read with a hidden traverse shows it unticked and leaves it out.
TEST_F(HiddenTraverse, ABookLoadedWithAHiddenTraverseLeavesItOut)
{
    T1->Visible = false;
    Book().SaveToFile(Path("hidden.vgb"));
    Window().LoadBook(Path("hidden.vgb"), nullptr, false);
    EXPECT_FALSE(Window().FieldTraverseList->Checked(0));
    EXPECT_TRUE(Window().FieldTraverseList->Checked(1));
    EXPECT_FALSE(ExtentReachesFirst());
    EXPECT_FALSE(SnapsToFirst());
}

} // namespace
