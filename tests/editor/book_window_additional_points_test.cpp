// The page "Засечки" of the book window: adding points of every kind, the
// list, the editor of the selected point, renaming and deleting.

#include "book_window_fixture.h"

#include "controls/text/text_label.h"
#include "editor/additional_points/intersection_editor.h"
#include "editor/additional_points/known_point_editor.h"
#include "editor/additional_points/measurement_editor.h"
#include "editor/additional_points/three_point_editor.h"
#include "platform/forms/actions.h"
#include "platform/system/exceptions.h"
#include "platform/widgets/list_view.h"
#include "platform/widgets/page_control.h"
#include "platform/widgets/panel.h"
#include "platform/system/virtual_keys.h"
#include "survey/field_traverse.h"
#include "survey/from3_add_point.h"
#include "survey/intersection_add_point.h"
#include "survey/known_add_point.h"
#include "survey/measure_add_point.h"

#include <QCoreApplication>
#include <QLineEdit>

#include <memory>
#include <string>
#include <typeinfo>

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

} // namespace
