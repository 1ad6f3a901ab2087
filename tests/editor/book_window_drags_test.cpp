// Dragging in the book window: the mode of a drop (the drop menu after a
// drag with the right button, Ctrl otherwise) and the cursor that shows it.

#include "book_window_fixture.h"
#include "held_ctrl.h"

#include "controls/grids/rich_grid.h"
#include "foundation/cursors/cursors.h"
#include "platform/widgets/check_list_box.h"
#include "platform/system/key_state.h"
#include "platform/forms/menus.h"

#include <QTest>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>

namespace {

using BookWindowDrags = BookWindowTest;

TEST_F(BookWindowDrags, TheDropModeComesFromTheMenuOrFromCtrl)
{
    OpenWindow();
    TCheckListBox* list = Window().FieldTraverseList;
    const struct {
        bool RightButton;
        bool Ctrl;
        std::optional<std::string> Chosen;  // none: the menu is dismissed
        int Mode;
    } cases[] = {
        {false, false, std::nullopt, TGeodesyBookForm::DropMove},
        {false, true, std::nullopt, TGeodesyBookForm::DropCopy},
        {true, true, "Переместить", TGeodesyBookForm::DropMove},
        {true, false, "Копировать", TGeodesyBookForm::DropCopy},
        {true, false, "Отменить", TGeodesyBookForm::DropCancel},
        {true, false, std::nullopt, TGeodesyBookForm::DropCancel},
    };
    for (const auto& c : cases) {
        ClearKeyState();
        std::optional<THeldCtrl> ctrl;
        if (c.Ctrl)
            ctrl.emplace(&Window());
        list->Tag = c.RightButton;
        Responder.Requests.clear();
        if (c.Chosen)
            Responder.Answers.push_back({mrOk, {{"Caption", *c.Chosen}}});
        EXPECT_EQ(Window().ChooseDropMode(list, 5, 5), c.Mode) << c.Chosen.value_or("-");
        // Only the drag with the right button asks.
        EXPECT_EQ(Responder.Requests.size(), c.RightButton ? 1u : 0u);
    }
}

TEST_F(BookWindowDrags, CtrlShowsTheCopyCursorUnlessTheRightButtonIsHeld)
{
    OpenWindow();
    TControl* source = Window().PointsRichGrid;
    auto ctrl = std::make_unique<THeldCtrl>(&Window());
    Window().ShowDropCursor(source);
    EXPECT_EQ(source->DragCursor, CursorDragPlus);
    ctrl.reset();
    Window().ShowDropCursor(source);
    EXPECT_EQ(source->DragCursor, crDrag);
    // The right button held on the mouse, wherever it was pressed.
    QWidget elsewhere;
    QTest::mousePress(&elsewhere, Qt::RightButton);
    ctrl = std::make_unique<THeldCtrl>(&Window());
    Window().ShowDropCursor(source);
    EXPECT_EQ(source->DragCursor, crDrag);
    QTest::mouseRelease(&elsewhere, Qt::RightButton);
}

} // namespace
