// The book window's commands reached as a user reaches them: through the
// popup menus of the traverse list and the stations grid, and the hint of
// a tool button the mouse rests on.

#include "book_window_fixture.h"

#include "controls/edits/combo_edit.h"
#include "controls/grids/rich_grid.h"
#include "editor/window/book_window_hooks.h"
#include "editor/dialogs/column_transform_dialog.h"
#include "platform/forms/actions.h"
#include "platform/system/application.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/check_list_box.h"
#include "platform/widgets/edit.h"
#include "platform/widgets/page_control.h"
#include "platform/widgets/radio_group.h"
#include "platform/system/timers.h"
#include "platform/widgets/tool_button.h"
#include "survey/editor_hooks.h"
#include "survey/field_traverse.h"

#include <QAbstractItemView>
#include <QContextMenuEvent>
#include <QEnterEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Each test starts with the book window open over the base fixture's book. Popup menus and forms
// are answered from Responder.Answers, and every request shown is recorded in Responder.Requests.
class BookWindowCommandPlaces : public BookWindowTest {
protected:
    void SetUp() override
    {
        BookWindowTest::SetUp();
        // The window is opened only after the base fixture's set-up has run, so every test below
        // finds it open.
        OpenWindow();
    }

    // A right press at Local of Widget, then the context menu the window
    // system sends after it.
    static void RightClick(QWidget* Widget, QPoint Local)
    {
        // The screen point is computed once, so the press, the release and the context menu all
        // carry the same place. The context menu event comes last, after the release, in the order
        // the window system delivers them.
        const QPointF global(Widget->mapToGlobal(Local));
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(Local), global, Qt::RightButton, Qt::RightButton,
                          Qt::NoModifier);
        QApplication::sendEvent(Widget, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(Local), global, Qt::RightButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(Widget, &release);
        QContextMenuEvent menu(QContextMenuEvent::Mouse, Local, Widget->mapToGlobal(Local));
        QApplication::sendEvent(Widget, &menu);
    }

    // A right click on row Index of the traverse list.
    void RightClickTraverse(int Index)
    {
        TCheckListBox& list = *Window().FieldTraverseList;
        // Mouse input of a Qt item view goes to its viewport, so the click is sent to the inner
        // QListWidget's viewport and mapped into its coordinates from the list's.
        QWidget* viewport = list.findChild<QListWidget*>()->viewport();
        // Scans the client area downward at x = 10 for the first y inside row Index. The click
        // lands 2 pixels below that edge, so it falls inside the row and not on its border.
        for (int y = 0; y < list.ClientHeight(); ++y)
            if (list.ItemAtPos({10, y}, true) == Index) {
                RightClick(viewport, viewport->mapFrom(&list, QPoint(10, y + 2)));
                return;
            }
        // When no y reaches the row, for example an Index past the shown items, the test fails
        // instead of clicking somewhere else.
        ADD_FAILURE() << "no item " << Index;
    }

    // The popup menu answered with its item Caption.
    void ChooseFromPopup(const std::string& Caption) { Responder.Answers.push_back({mrOk, {{"Caption", Caption}}}); }

    // The book's traverse names in their stored order, used to see the effect of a move.
    std::vector<std::string> TraverseNames()
    {
        std::vector<std::string> names;
        for (const auto& traverse : Book().FieldTraverses)
            names.push_back(traverse->Name);
        return names;
    }
};

TEST_F(BookWindowCommandPlaces, TheTraverseListMovesTheTraverseUnderTheMouseDown)
{
    // The book already holds "Ход № 1", so these give rows 0 to 2. RefreshBook puts them into the
    // list.
    Book().AddFieldTraverse()->Name = "Второй";
    Book().AddFieldTraverse()->Name = "Третий";
    Window().RefreshBook();
    ChooseFromPopup("Переместить ниже");
    // The right click puts row 1 under the command, so "Второй" swaps with "Третий" and the
    // selection follows it to index 2.
    RightClickTraverse(1);
    ASSERT_EQ(Responder.Requests.size(), 1u);
    EXPECT_EQ(Responder.Requests[0].Kind, TModalKind::PopupMenu);
    EXPECT_EQ(TraverseNames(), (std::vector<std::string>{"Ход № 1", "Третий", "Второй"}));
    EXPECT_EQ(Window().FieldTraverseList->ItemIndex(), 2);

    // On the last traverse the command is off: the menu's click does nothing.
    ChooseFromPopup("Переместить ниже");
    // Row 2 is now the last one, so the action is disabled. The queued answer is used up by the
    // popup, but the order does not change.
    RightClickTraverse(2);
    EXPECT_FALSE(Window().TraverseDownAction->Enabled());
    EXPECT_EQ(TraverseNames(), (std::vector<std::string>{"Ход № 1", "Третий", "Второй"}));
}

TEST_F(BookWindowCommandPlaces, TheTraverseListOpensTheInversionDialog)
{
    // The traverse asks through the program's hooks.
    InstallSurveyEditorHooks(&BookWindowHooks());
    ChooseFromPopup("Инвертировать ход...");
    RightClickTraverse(0);
    // The hooks are removed right after the click, so later tests do not reach this window through
    // them.
    InstallSurveyEditorHooks(nullptr);
    // The popup comes first and the inversion form second; the form is known by its class name in
    // Text.
    ASSERT_EQ(Responder.Requests.size(), 2u);
    EXPECT_EQ(Responder.Requests[1].Kind, TModalKind::Form);
    EXPECT_EQ(Responder.Requests[1].Text, "TInverseFieldTraverseForm");
}

TEST_F(BookWindowCommandPlaces, TheStationGridFillsAColumnThroughTheTransformDialog)
{
    TFieldTraverse* T = Book().AddFieldTraverse();
    for (int i = 0; i < 3; ++i)
        T->AddStation();
    std::vector<std::string> names;
    // Stations are numbered from 1 in order. names holds the display names expected afterwards:
    // index 1 is replaced by the value the dialog fills in.
    for (int i = 0; i < T->GetStationCount(); ++i) {
        T->GetStation(i)->SetNumber(std::to_string(i + 1));
        names.push_back(std::to_string(i + 1));
    }
    names[1] = "Опора";
    Window().RefreshBook();
    Window().SetActiveFieldTraverse(T);
    Window().PageControl->SetActivePage(Window().TraversePointsTabSheet);
    // The modified mark is cleared so that the last check proves the fill itself set it.
    // processEvents lets the page switch lay out the grid before its cells are searched.
    Window().SetModified(false);
    QCoreApplication::processEvents();

    // A right click on row pair 2, which shows station 1 in the number
    // column.
    TRichGrid& grid = *Window().PointsRichGrid;
    QWidget* viewport = grid.Tree()->viewport();
    int column = 0;
    int row = -1;
    int y = 0;
    // Walks down at x = 5 until the cell there is in grid row 4. While CellAt finds no cell, the
    // walk goes on. If it never reaches row 4, the ASSERT stops the test.
    while (y < grid.ClientHeight() && !(grid.CellAt({5, y}, column, row) && row == 4))
        ++y;
    ASSERT_EQ(row, 4);
    // CellAt works in the grid's client coordinates, and ClientOffset is added back before mapping
    // into the viewport.
    const TPoint offset = grid.ClientOffset();
    ChooseFromPopup("Заполнить столбец");
    // Runs before each request is answered. The popup request passes through. For the form, it
    // sets the dialog the way a user would and calls each change and click handler after setting
    // its control.
    Responder.BeforeAnswer = [](const TModalRequest& Request) {
        if (Request.Kind != TModalKind::Form)
            return;
        auto* form = ShownForm<TColumnTransformForm>();
        ASSERT_NE(form, nullptr);
        form->ComboEdit1->SetItemIndex(form->ComboEdit1->IndexOf("Номер"));
        form->ComboEdit1Change(form->ComboEdit1);
        form->RadioGroup1->SetItemIndex(1);
        form->RadioGroup1Click(form->RadioGroup1);
        form->Edit->SetText("Опора");
        // OK is pressed with a real left press and release on the inner QPushButton, so the form
        // closes through the button's own click.
        QPushButton* button = form->OKBtn->findChild<QPushButton*>();
        const QPointF at(button->rect().center());
        QMouseEvent press(QEvent::MouseButtonPress, at, button->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(button, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, button->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(button, &release);
    };
    RightClick(viewport, viewport->mapFrom(&grid, QPoint(5 + offset.X, y + 2 + offset.Y)));
    ASSERT_EQ(Responder.Requests.size(), 2u);
    EXPECT_EQ(Responder.Requests[1].Text, "TColumnTransformForm");
    std::vector<std::string> filled;
    for (int i = 0; i < T->GetStationCount(); ++i)
        filled.push_back(T->GetStation(i)->GetDisplayName());
    // Only station 1 now reads "Опора"; the other stations keep their numbers.
    EXPECT_EQ(filled, names);
    EXPECT_TRUE(Window().GetModified());
}

TEST_F(BookWindowCommandPlaces, AToolButtonShowsItsCommandWhenTheMouseRestsOnIt)
{
    // The hint's delay is stepped with clock.Advance, not waited for.
    TManualTimerService clock;
    Window().PageControl->SetActivePage(Window().TraversePointsTabSheet);
    QCoreApplication::processEvents();
    // dynamic_cast gives null if the name is missing or the component is not a tool button, and
    // the ASSERT then stops the test.
    auto* button = dynamic_cast<TToolButton*>(Window().FindComponent("ToolButtonStationsAddTraversePoint"));
    ASSERT_NE(button, nullptr);
    const QPointF at(button->rect().center());
    const QPointF global(button->mapToGlobal(at));
    QEnterEvent enter(at, at, global);
    QApplication::sendEvent(button, &enter);
    QMouseEvent move(QEvent::MouseMove, at, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(button, &move);
    // Enter and move alone show nothing. The hint appears only after HintPause has passed, and it
    // shows the command's caption.
    EXPECT_EQ(Application()->ShownHint(), "");
    clock.Advance(uint32_t(Application()->HintPause));
    EXPECT_EQ(Application()->ShownHint(), "Добавить станцию");
    // The hint is cancelled so it does not stay shown into later tests.
    Application()->CancelHint();
}

} // namespace
