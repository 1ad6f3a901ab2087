/*
 * Tests the check list box detached and on a shown form. When rows are moved, inserted and
 * deleted, each row's check and object must travel with it, and out-of-range indexes are refused.
 * On the form, pixel positions map to rows and drag and drop reorders them. Rows are compared as
 * text built from caption, object index and check mark, so one vector covers all three. Mouse
 * input arrives either as Qt events sent to the list view's viewport or as messages queued with
 * PushInputMessage.
 */
#include "gui_application_environment.h"

#include "platform/widgets/check_list_box.h"
#include "platform/system/exceptions.h"
#include "platform/forms/forms.h"
#include "platform/system/input_queue.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QListWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Traverses listed with their visibility as checks and themselves as
// objects.
class CheckListItems : public ::testing::Test {
protected:
    void SetUp() override { Fill(); }

    // Four traverses, the second and the fourth checked.
    void Fill()
    {
        // Clearing first makes Fill repeatable, so each case starts from the same four rows.
        List.SetItems({});
        for (int i = 0; i < 4; ++i)
            List.AddItem(Names[i], &Traverses[i]);
        List.SetChecked(1, true);
        List.SetChecked(3, true);
    }

    // Each row as "name object check": "Ход 2 1 +" for the second traverse
    // checked.
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        // The object pointer minus Traverses gives the traverse's index, 0 to 4.
        for (int i = 0; i < List.Count(); ++i)
            rows.push_back(List.Item(i) + " " + std::to_string(static_cast<int*>(List.Objects(i)) - Traverses) + " "
                           + (List.Checked(i) ? "+" : "-"));
        return rows;
    }

    TCheckListBox List{nullptr};
    // Only the first four start in the list; the fifth serves the insert cases.
    int Traverses[5] = {};
    const char* Names[5] = {"Ход 1", "Ход 2", "Ход 3", "Ход 4", "Ход 5"};
};

TEST_F(CheckListItems, ChecksAndObjectsTravelWithTheirRows)
{
    struct TCase {
        const char* Step;
        void (*Change)(TCheckListBox& List, int* Traverses);
        std::vector<std::string> Rows;
    };
    // Move(From, To) takes row From out and puts it at To, so moving row 1 to 3 shifts rows 2 and
    // 3 up by one; inserting at 4, the count, appends.
    const TCase cases[] = {
        {"move down", [](TCheckListBox& l, int*) { l.Move(1, 3); },
         {"Ход 1 0 -", "Ход 3 2 -", "Ход 4 3 +", "Ход 2 1 +"}},
        {"move up", [](TCheckListBox& l, int*) { l.Move(3, 0); },
         {"Ход 4 3 +", "Ход 1 0 -", "Ход 2 1 +", "Ход 3 2 -"}},
        {"insert", [](TCheckListBox& l, int* t) { l.Insert(1, "Ход 5", &t[4]); },
         {"Ход 1 0 -", "Ход 5 4 -", "Ход 2 1 +", "Ход 3 2 -", "Ход 4 3 +"}},
        {"insert at the end", [](TCheckListBox& l, int* t) { l.Insert(4, "Ход 5", &t[4]); },
         {"Ход 1 0 -", "Ход 2 1 +", "Ход 3 2 -", "Ход 4 3 +", "Ход 5 4 -"}},
        {"delete", [](TCheckListBox& l, int*) { l.Delete(0); }, {"Ход 2 1 +", "Ход 3 2 -", "Ход 4 3 +"}},
    };
    for (const TCase& c : cases) {
        // Refilled each time so every change applies to the same starting list.
        Fill();
        c.Change(List, Traverses);
        EXPECT_EQ(Rows(), c.Rows) << c.Step;
    }
}

TEST_F(CheckListItems, TheCurrentRowStaysWithItsItem)
{
    List.SetItemIndex(1);
    // The current row follows its item from 1 to 3; moving row 0 below it then shifts it up to 2.
    List.Move(1, 3);
    EXPECT_EQ(List.ItemIndex(), 3);
    List.Move(0, 3);
    EXPECT_EQ(List.ItemIndex(), 2);
    EXPECT_EQ(List.Item(2), "Ход 2");
}

TEST_F(CheckListItems, IndexesOutsideTheListAreRefused)
{
    // Insert accepts 0 to Count, four here, so 5 and -1 are refused; the other calls accept only 0
    // to 3.
    EXPECT_THROW(List.Insert(5, "Ход 5"), EListError);
    EXPECT_THROW(List.Insert(-1, "Ход 5"), EListError);
    EXPECT_THROW(List.Delete(4), EListError);
    EXPECT_THROW(List.Move(0, 4), EListError);
    EXPECT_THROW(List.Objects(4), EListError);
    // No refused call changed the list.
    EXPECT_EQ(List.Count(), 4);
}

// The list shown on a form, big enough for more rows than it has.
class CheckListOnForm : public CheckListItems {
protected:
    void SetUp() override
    {
        CheckListItems::SetUp();
        Form.SetBounds(50, 50, 300, 250);
        List.SetParent(&Form);
        List.SetBounds(10, 10, 150, 160);
        Form.Show();
    }
    // Form is a member of the derived fixture and is destroyed before the base's List, so the list
    // is detached from it first.
    void TearDown() override { List.SetParent(nullptr); }

    // The middle of row Index and the top of the row after, in client
    // coordinates.
    TPoint Middle(int Index) const
    {
        // The item rectangle is in viewport coordinates; adding the viewport's position turns it
        // into the list's client coordinates.
        const QRect r = Native().visualItemRect(Native().item(Index)).translated(Native().viewport()->pos());
        return {r.center().x(), r.center().y()};
    }
    int Top(int Index) const { return Native().visualItemRect(Native().item(Index)).top() + Native().viewport()->y(); }
    const QListWidget& Native() const { return *static_cast<QListWidget*>(List.NativeWidget()); }

    TForm Form{nullptr};
};

TEST_F(CheckListOnForm, ItemAtPosFindsRowsAndTheRoomPastThem)
{
    // One row height below the top of the last row, plus 2, lands in the empty room under row 3;
    // the assertion checks that this room is inside the list.
    const int pastLast = Top(3) + (Top(3) - Top(2)) + 2;
    ASSERT_LT(pastLast, List.ClientHeight());
    struct TCase {
        TPoint At;
        int Row;
        int Existing;
    };
    // Past the last row the non-strict query returns Count, 4, and the strict one returns -1;
    // outside the client area both return -1.
    const TCase cases[] = {
        {Middle(0), 0, 0},
        {Middle(2), 2, 2},
        // The border between two rows belongs to the lower one.
        {{Middle(1).X, Top(2) - 1}, 1, 1},
        {{Middle(1).X, Top(2)}, 2, 2},
        {{Middle(1).X, pastLast}, 4, -1},
        {{-1, Middle(1).Y}, -1, -1},
        {{Middle(1).X, List.ClientHeight()}, -1, -1},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(List.ItemAtPos(c.At, false), c.Row) << c.At.X << "," << c.At.Y;
        EXPECT_EQ(List.ItemAtPos(c.At, true), c.Existing) << c.At.X << "," << c.At.Y;
    }
}

TEST_F(CheckListOnForm, ARowDraggedWithinTheListMovesWhereItIsDropped)
{
    // Only drags that start in this list are accepted.
    List.OnDragOver = [this](TObject*, TObject* source, int, int, TDragState, bool& accept) {
        accept = source == &List;
    };
    List.OnDragDrop = [this](TObject*, TObject*, int x, int y) {
        const int target = List.ItemAtPos({x, y}, true);
        // A drop below every row moves the item to the end.
        List.Move(List.ItemIndex(), target < 0 ? List.Count() - 1 : target);
    };
    List.SetItemIndex(0);
    // The moves and the release are queued before BeginDrag(true), and the drag it begins ends
    // with a drop on row 2, moving row 0 there.
    PushInputMessage(MouseMessage(WM_MOUSEMOVE, &List, Middle(1), MK_LBUTTON));
    PushInputMessage(MouseMessage(WM_MOUSEMOVE, &List, Middle(2), MK_LBUTTON));
    PushInputMessage(MouseMessage(WM_LBUTTONUP, &List, Middle(2)));
    List.BeginDrag(true);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Ход 2 1 +", "Ход 3 2 -", "Ход 1 0 -", "Ход 4 3 +"}));
    EXPECT_EQ(List.ItemIndex(), 2);
}

// With DragMode dmAutomatic the user starts the drag: a left press on a row
// and a move of the drag distance; a press alone drags nothing.
TEST_F(CheckListOnForm, APressAndAMoveStartTheDrag)
{
    List.DragMode = dmAutomatic;
    List.OnDragOver = [this](TObject*, TObject* source, int, int, TDragState, bool& accept) {
        accept = source == &List;
    };
    int drops = 0;
    List.OnDragDrop = [&](TObject*, TObject*, int x, int y) {
        ++drops;
        List.Move(List.ItemIndex(), List.ItemAtPos({x, y}, true));
    };
    List.SetItemIndex(0);
    QWidget* rows = Native().viewport();
    const QPoint from = Native().visualItemRect(Native().item(0)).center();
    const auto send = [rows](QEvent::Type Type, QPoint At, Qt::MouseButton Button, Qt::MouseButtons Buttons) {
        QMouseEvent event(Type, QPointF(At), QPointF(rows->mapToGlobal(At)), Button, Buttons, Qt::NoModifier);
        QApplication::sendEvent(rows, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    // A one-pixel move stays within the drag distance, so the release ends the press without any
    // drag.
    send(QEvent::MouseMove, from + QPoint(1, 1), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, from + QPoint(1, 1), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(drops, 0);
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    // Queued before the larger move below starts the drag, so that drag ends with a drop on row 2.
    PushInputMessage(MouseMessage(WM_MOUSEMOVE, &List, Middle(2), MK_LBUTTON));
    PushInputMessage(MouseMessage(WM_LBUTTONUP, &List, Middle(2)));
    send(QEvent::MouseMove, from + QPoint(0, 6), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(drops, 1);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Ход 2 1 +", "Ход 3 2 -", "Ход 1 0 -", "Ход 4 3 +"}));
}

// The user moving the current row fires OnClick, code setting it does not;
// Clear empties the list quietly.
TEST(CheckListBox, TheUsersRowChangesAreReported)
{
    TCheckListBox box(nullptr);
    int clicks = 0, checks = 0;
    box.OnClick = [&](TObject*) { ++clicks; };
    box.OnClickCheck = [&](TObject*) { ++checks; };
    box.SetItems({"Ход № 1", "Ход № 2"});
    // Setting the row from code raises no OnClick.
    box.SetItemIndex(0);
    EXPECT_EQ(clicks, 0);
    box.show();
    QListWidget* list = box.findChild<QListWidget*>();
    list->setFocus();
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(list, &down);
    EXPECT_EQ(box.ItemIndex(), 1);
    EXPECT_EQ(clicks, 1);
    // Clear empties the list without OnClick, and no check was toggled.
    box.Clear();
    EXPECT_EQ(box.Count(), 0);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(checks, 0);
}

} // namespace
