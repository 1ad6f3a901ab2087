// The tree selector and the tree edit: choosing nodes with the keys and
// the mouse in the drop-down tree, the stored item index, the face and
// hint that follow the chosen node, sizing the popup by its grip, and the
// tree as a nested popup menu.

#include "gui_application_environment.h"

#include "edit_input.h"
#include "test_folders.h"

#include "controls/trees/tree_edit.h"
#include "controls/trees/tree_selector.h"
#include "platform/drawing/system_metrics.h"
#include "platform/forms/forms.h"
#include "platform/forms/modal_responder.h"
#include "platform/forms/popup_window.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Folder "Пункты" (A1, A2), leaf B, folder "Ходы" (C1): absolute indices
// 0 to 5.
void FillTree(TCustomTreeView& tree)
{
    // In depth-first order the absolute indices are: 0 Пункты, 1 A1, 2 A2, 3 B, 4 Ходы, 5 C1.
    TTreeNodes& items = tree.Items();
    TTreeNode* points = items.Add(nullptr, "Пункты");
    items.AddChild(points, "A1");
    items.AddChild(points, "A2");
    items.Add(nullptr, "B");
    TTreeNode* traverses = items.Add(nullptr, "Ходы");
    items.AddChild(traverses, "C1");
}

// A null node becomes "nil", so the event strings stay readable.
std::string TextOf(TTreeNode* node) { return node ? node->Text() : "nil"; }

// A left (or other) press on the tree's row at the middle of Node's caption.
void PressOnCaption(TPopupTreeView& tree, TTreeNode* node, Qt::MouseButton button = Qt::LeftButton)
{
    // The caption rectangle is in tree coordinates. It is mapped to the tree's viewport, which is
    // the widget that receives the mouse events. A press and then a release are sent, with the
    // button state updated for each.
    const TRect r = node->DisplayRect(true);
    QWidget* viewport = tree.Tree()->viewport();
    const QPoint p = viewport->mapFrom(&tree, QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(p), QPointF(viewport->mapToGlobal(p)), button, button,
                      Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(p), QPointF(viewport->mapToGlobal(p)), button,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &release);
}

// Answers a popup menu by choosing the item Caption, noting what it saw.
struct TMenuAnswer {
    explicit TMenuAnswer(std::string Caption)
    {
        // The responder records the text of the request and the popup exclusion rectangle if one
        // is set, then answers mrOk with the chosen caption. The previous responder is kept so the
        // destructor can reinstall it, which limits the override to the object's scope.
        Previous = SetModalResponder([this, Caption](const TModalRequest& request) {
            Shown = request.Text;
            if (const TRect* rect = PopupExclusionRect())
                Excluded = *rect;
            return TModalAnswer{mrOk, {{"Caption", Caption}}};
        });
    }
    ~TMenuAnswer() { SetModalResponder(Previous); }
    TModalResponder Previous;
    std::string Shown;
    TRect Excluded;
};

class TreeSelectorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The screen rectangles are overridden to 1000 by 800 for the popup placement in these
        // tests, and TearDown removes the override.
        SetScreenRectOverride(TRect{0, 0, 1000, 800}, TRect{0, 0, 1000, 800});
        Form = new TForm(nullptr);
        Form->SetBounds(100, 100, 400, 300);
        Selector = new TTreeSelector(Form);
        Selector->SetParent(Form);
        Selector->SetBounds(10, 10, 120, 21);
        FillTree(*Selector->TreeView());
        // Selection events and close-up events are recorded as text in Events, in the order they
        // arrive.
        Selector->OnNodeSelected = [this](TObject*, TTreeNode* node) { Events.push_back("selected " + TextOf(node)); };
        Selector->OnCloseUp = [this](TObject*, bool chosen) { Events.push_back(chosen ? "closeup true" : "closeup false"); };
    }
    void TearDown() override
    {
        delete Form;
        SetScreenRectOverride(std::nullopt, std::nullopt);
    }
    // Node looks nodes up by absolute index, as listed for FillTree.
    TTreeNode* Node(int index) { return Selector->TreeView()->Items().Item(index); }

    TForm* Form = nullptr;
    TTreeSelector* Selector = nullptr;
    std::vector<std::string> Events;
};

// F4 opens the popup tree 288 wide. Return on a folder toggles its expansion and leaves the popup
// open. Down from B is forwarded to the tree and moves to Ходы at 4, and Up moves back. Return on
// the leaf B closes the popup and chooses it, which gives item index 3. Only "selected B" and then
// "closeup false" are recorded.
TEST_F(TreeSelectorTest, ReturnOpensAFolderAndChoosesALeaf)
{
    ShowWithFocus(*Form, *Selector);
    PressKey(Selector, Qt::Key_F4);
    ASSERT_TRUE(Selector->DroppedDown());
    EXPECT_EQ(Selector->PopupControl(), Selector->TreeView());
    EXPECT_EQ(Selector->TreeView()->Width(), 288);
    EXPECT_EQ(Selector->PopupWindow()->width(), 288);

    TPopupTreeView* tree = Selector->TreeView();
    tree->SetSelected(Node(0));
    PressKey(Selector, Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_TRUE(Node(0)->Expanded());
    EXPECT_TRUE(Selector->DroppedDown());
    PressKey(Selector, Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_FALSE(Node(0)->Expanded());

    tree->SetSelected(Node(3));
    PressKey(Selector, Qt::Key_Down);  // forwarded: the selection moves on to the next folder
    EXPECT_EQ(tree->Selected(), Node(4));
    PressKey(Selector, Qt::Key_Up);
    EXPECT_EQ(tree->Selected(), Node(3));
    PressKey(Selector, Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_FALSE(Selector->DroppedDown());
    EXPECT_EQ(Selector->GetSelectedNode(), Node(3));
    EXPECT_EQ(Selector->GetItemIndex(), 3);
    EXPECT_EQ(Events, (std::vector<std::string>{"selected B", "closeup false"}));
}

// After choosing C1 at index 5, the tree's selection is moved to B. Escape closes the popup
// without changing the chosen node and fires only the close-up event.
TEST_F(TreeSelectorTest, EscapeKeepsTheChosenNode)
{
    ShowWithFocus(*Form, *Selector);
    Selector->SetItemIndex(5);
    EXPECT_EQ(Selector->GetSelectedNode(), Node(5));
    Events.clear();
    Selector->DropDown();
    Selector->TreeView()->SetSelected(Node(3));
    PressKey(Selector, Qt::Key_Escape, Qt::NoModifier, "\x1b");
    EXPECT_FALSE(Selector->DroppedDown());
    EXPECT_EQ(Selector->GetSelectedNode(), Node(5));
    EXPECT_EQ(Selector->GetItemIndex(), 3) << "the tree's own selection moved";
    EXPECT_EQ(Events, (std::vector<std::string>{"closeup false"}));
}

// -1, 6 (one past the last node) and 100 each clear the choice and fire "selected nil". A folder
// index is refused with no event, so the item index stays at -1 after the loop.
TEST_F(TreeSelectorTest, ItemIndexOutOfRangeClearsTheChoice)
{
    Form->Show();
    for (int index : {-1, 6, 100}) {
        Selector->SetItemIndex(1);
        Events.clear();
        Selector->SetItemIndex(index);
        EXPECT_EQ(Events, (std::vector<std::string>{"selected nil"})) << index;
        EXPECT_EQ(Selector->GetItemIndex(), -1);
        EXPECT_EQ(Selector->GetSelectedNode(), nullptr);
    }
    Events.clear();
    Selector->SetItemIndex(0);  // a folder is refused
    EXPECT_TRUE(Events.empty());
    EXPECT_EQ(Selector->GetItemIndex(), -1);
}

// Before the form is shown, the index is only remembered: the tree has no selection and no event
// fires. Showing the form applies it and fires "selected A2".
TEST_F(TreeSelectorTest, ItemIndexSetBeforeShowingIsAppliedThen)
{
    Selector->SetItemIndex(2);
    EXPECT_EQ(Selector->GetItemIndex(), 2);
    EXPECT_EQ(Selector->TreeView()->Selected(), nullptr);
    EXPECT_TRUE(Events.empty());
    Form->Show();
    EXPECT_EQ(Selector->TreeView()->Selected(), Node(2));
    EXPECT_EQ(Selector->GetSelectedNode(), Node(2));
    EXPECT_EQ(Selector->StoredItemIndex(), 2);
    EXPECT_EQ(Events, (std::vector<std::string>{"selected A2"}));
}

// Deleting the chosen node clears the choice, and the face then paints the none text. Once
// OnPaintValue is set, grabbing the selector calls it.
TEST_F(TreeSelectorTest, RemovingTheChosenNodeShowsTheNoneText)
{
    Selector->NoneText = "(нет)";
    std::vector<std::string> painted;
    Form->Show();
    Selector->SetItemIndex(3);
    Selector->grab().save(PicturePath("tree_selector_chosen.png"));
    Selector->TreeView()->Items().Delete(Node(3));
    EXPECT_EQ(Selector->GetSelectedNode(), nullptr);
    Selector->grab().save(PicturePath("tree_selector_none.png"));
    // A painting handler takes over the face.
    Selector->OnPaintValue = [&](TObject*, TCanvas*, const TRect&, int, int) { painted.push_back("event"); };
    Selector->grab();
    EXPECT_FALSE(painted.empty());
}

// The hint is AutoHintSimple while nothing is chosen or the chosen text fits the face. The wide
// node adds "\r(" + text + ")". A format with %s takes the text, and with both format and simple
// empty the hint is the text alone. While the selector is disabled the hint falls back to the
// simple text. Turning AutoHint off clears it.
TEST_F(TreeSelectorTest, AutoHintFollowsTheChosenNode)
{
    TTreeNode* wide = Selector->TreeView()->Items().Add(nullptr, "Очень длинное название пункта съёмки");
    Form->Show();
    Selector->AutoHintSimple = "Пункт";
    Selector->SetAutoHint(true);
    EXPECT_EQ(Selector->Hint(), "Пункт");
    Selector->SetItemIndex(3);
    EXPECT_EQ(Selector->Hint(), "Пункт") << "B fits the face";
    Selector->SetItemIndex(wide->AbsoluteIndex());
    EXPECT_EQ(Selector->Hint(), "Пункт\r(" + wide->Text() + ")");
    Selector->AutoHintFormat = "Пункт: %s";
    Selector->UpdateAutoHint();
    EXPECT_EQ(Selector->Hint(), "Пункт: " + wide->Text());
    Selector->AutoHintFormat = "Пункт %d";  // a pattern that takes no text shows the text alone
    Selector->UpdateAutoHint();
    EXPECT_EQ(Selector->Hint(), wide->Text());
    Selector->AutoHintFormat.clear();
    Selector->AutoHintSimple.clear();
    Selector->UpdateAutoHint();
    EXPECT_EQ(Selector->Hint(), wide->Text());
    Selector->AutoHintSimple = "Пункт";
    Selector->SetEnabled(false);
    EXPECT_EQ(Selector->Hint(), "Пункт");
    Selector->SetAutoHint(false);
    EXPECT_EQ(Selector->Hint(), "");
}

// A right press changes nothing. A left press on a folder expands it and keeps the popup open. A
// left press on the leaf A2 chooses it and closes the popup.
TEST_F(TreeSelectorTest, MousePressesChooseOpenOrAreIgnored)
{
    ShowWithFocus(*Form, *Selector);
    Selector->DropDown();
    QApplication::processEvents();
    TPopupTreeView* tree = Selector->TreeView();
    PressOnCaption(*tree, Node(0), Qt::RightButton);
    EXPECT_FALSE(Node(0)->Expanded());
    EXPECT_EQ(tree->Selected(), nullptr);
    PressOnCaption(*tree, Node(0));
    EXPECT_TRUE(Node(0)->Expanded());
    EXPECT_TRUE(Selector->DroppedDown());
    QApplication::processEvents();
    tree->grab().save(PicturePath("tree_selector_popup.png"));
    PressOnCaption(*tree, Node(2));
    EXPECT_FALSE(Selector->DroppedDown());
    EXPECT_EQ(Selector->GetSelectedNode(), Node(2));
    EXPECT_TRUE(Selector->Focused()) << "the tree never takes the focus";
}

// Sixty extra root nodes make the open tree tall enough to scroll.
TEST_F(TreeSelectorTest, WheelScrollsTheOpenTreeOnly)
{
    // While the popup is closed, the wheel reaches OnMouseWheel. While it is open, the wheel
    // scrolls the tree and the handler is not called again.
    for (int i = 0; i < 60; ++i)
        Selector->TreeView()->Items().Add(nullptr, "P" + std::to_string(i));
    int wheeled = 0;
    Selector->OnMouseWheel = [&](TObject*, TShiftState, int, TPoint, bool&) { ++wheeled; };
    auto wheel = [&](int delta, Qt::KeyboardModifiers modifiers) {
        QWheelEvent event(QPointF(5, 5), QPointF(Selector->mapToGlobal(QPoint(5, 5))), QPoint(), QPoint(0, delta),
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Selector, &event);
    };
    Form->Show();
    wheel(-120, Qt::NoModifier);
    EXPECT_EQ(wheeled, 1);
    Selector->DropDown();
    QApplication::processEvents();
    QScrollBar* bar = Selector->TreeView()->Tree()->verticalScrollBar();
    const int step = bar->singleStep();
    // One notch down moves the scroll bar by one single step.
    wheel(-120, Qt::NoModifier);
    EXPECT_EQ(bar->value(), step);
    // With Ctrl held, one notch moves five steps, so the value goes from 1 to 6 steps. A notch up
    // then takes it back to 5.
    wheel(-120, Qt::ControlModifier);
    EXPECT_EQ(bar->value(), 6 * step);
    wheel(120, Qt::NoModifier);
    EXPECT_EQ(bar->value(), 5 * step);
    EXPECT_EQ(wheeled, 1);
}

// Grip examples: 8 + 7 = 15 pixels from the corner is over the grip, while 8 + 8 = 16 is not. A
// zero offset on either axis lies outside the tree.
TEST_F(TreeSelectorTest, SizeGripResizesThePopupDownToAFloor)
{
    Form->Show();
    Selector->DropDown();
    TPopupTreeView* tree = Selector->TreeView();
    const TPoint corner = tree->ClientToScreen({tree->Width(), tree->Height()});
    struct TCase {
        int Dx, Dy;
        bool Over;
    };
    // Over the grip: inside the tree and less than 16 px from the corner
    // along both axes together.
    for (const TCase& c : {TCase{-1, -1, true}, TCase{-8, -7, true}, TCase{-8, -8, false}, TCase{-17, -1, false},
                           TCase{0, -1, false}, TCase{-1, 0, false}}) {
        EXPECT_EQ(tree->IsOverSizeGrip({corner.X + c.Dx, corner.Y + c.Dy}), c.Over) << c.Dx << "," << c.Dy;
    }
    // Sizing starts 2 pixels inside the corner. Dragging 1000 pixels up and left stops at the
    // minimum: the selector's width of 120, and a height of 30.
    ASSERT_TRUE(tree->StartSizing({corner.X - 2, corner.Y - 2}));
    QWidget* viewport = tree->Tree()->viewport();
    const QPoint far = viewport->mapFromGlobal(QPoint(corner.X - 1000, corner.Y - 1000));
    QMouseEvent move(QEvent::MouseMove, QPointF(far), QPointF(viewport->mapToGlobal(far)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    EXPECT_EQ(Selector->PopupWindow()->width(), 120) << "the selector's width is the tree's minimum";
    EXPECT_EQ(Selector->PopupWindow()->height(), 30);
    EXPECT_EQ(tree->Height(), 30);
    // Once both minimum widths are cleared, the same drag stops at a width floor of 100.
    tree->setMinimumWidth(0);
    Selector->PopupWindow()->setMinimumWidth(0);
    QApplication::sendEvent(viewport, &move);
    EXPECT_EQ(Selector->PopupWindow()->width(), 100);
    const QPoint wider = viewport->mapFromGlobal(QPoint(corner.X + 50, corner.Y + 20));
    QMouseEvent grow(QEvent::MouseMove, QPointF(wider), QPointF(viewport->mapToGlobal(wider)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &grow);
    // The new size is 288 plus the pointer's offset from where sizing started. Starting at corner
    // - 2, a pointer at corner + 50 and corner + 20 gives 288 + 52 by 288 + 22.
    EXPECT_EQ(Selector->PopupWindow()->width(), 288 + 52);
    EXPECT_EQ(Selector->PopupWindow()->height(), 288 + 22);
    EXPECT_EQ(tree->Width(), 288 + 52);
}

// In menu style, DropDown shows a modal menu that the TMenuAnswer responder answers.
TEST_F(TreeSelectorTest, MenuStyleShowsFoldersAsSubmenus)
{
    Selector->PopupStyle = tpsPopupMenu;
    Form->Show();
    TMenuAnswer answer("A2");
    Selector->DropDown();
    // The menu text lists children indented by two spaces. While the menu is open, the exclusion
    // rectangle is the selector's screen bounds, and it is cleared after the menu closes.
    EXPECT_EQ(answer.Shown, "Пункты\n  A1\n  A2\nB\nХоды\n  C1\n");
    const TPoint topLeft = Selector->ClientToScreen({0, 0});
    EXPECT_EQ(answer.Excluded, Bounds(topLeft.X, topLeft.Y, 120, 21));
    EXPECT_EQ(PopupExclusionRect(), nullptr);
    EXPECT_EQ(Selector->GetSelectedNode(), Node(2));
    EXPECT_EQ(Events, (std::vector<std::string>{"selected A2"}));

    TMenuItem* root = Selector->Menu()->Items();
    ASSERT_EQ(root->Count(), 3);
    EXPECT_EQ(root->Items(0)->Count(), 2);
    EXPECT_FALSE(root->Items(0)->OnClick) << "a folder only opens its submenu";
    EXPECT_TRUE(root->Items(0)->Items(1)->OnClick);
    EXPECT_TRUE(root->Items(1)->OnClick);

    // A second drop-down rebuilds the menu, so the root still has 3 items, and the choice of C1
    // selects node 5.
    TMenuAnswer again("C1");  // the menu is rebuilt, not doubled
    Selector->DropDown();
    EXPECT_EQ(root->Count(), 3);
    EXPECT_EQ(Selector->GetSelectedNode(), Node(5));
}

// The fixture uses a 150-wide tree edit on a shown form, and Modified counts OnModify calls.
class TreeEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetScreenRectOverride(TRect{0, 0, 1000, 800}, TRect{0, 0, 1000, 800});
        Form = new TForm(nullptr);
        Form->SetBounds(100, 100, 400, 300);
        Edit = new TTreeEdit(Form);
        Edit->SetParent(Form);
        Edit->SetBounds(10, 10, 150, 21);
        FillTree(*Edit->TreeView());
        // Modified stays 0 when the text comes from choosing a node.
        Edit->OnModify = [this](TObject*, TModifyReason) { ++Modified; };
    }
    void TearDown() override
    {
        delete Form;
        SetScreenRectOverride(std::nullopt, std::nullopt);
    }
    TTreeNode* Node(int index) { return Edit->TreeView()->Items().Item(index); }

    TForm* Form = nullptr;
    TTreeEdit* Edit = nullptr;
    int Modified = 0;
};

TEST_F(TreeEditTest, ButtonKeyOpensTheTreeAndReturnTakesALeaf)
{
    // The default ButtonKey is checked as the plain number 32808. The tree edit starts in menu
    // style, so the test switches to tpsTreeView before opening it. Alt+Down then opens the tree
    // with a minimum width equal to the edit's 150.
    EXPECT_EQ(Edit->ButtonKey(), 32808);
    EXPECT_FALSE(Edit->ArrowsShow());
    EXPECT_EQ(Edit->PopupStyle, tpsPopupMenu);
    EXPECT_EQ(Edit->TreeView()->Name(), "TreeView");
    Edit->PopupStyle = tpsTreeView;
    ShowWithFocus(*Form, *Edit);
    PressKey(Edit, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(Edit->DroppedDown());
    EXPECT_EQ(Edit->PopupControl(), Edit->TreeView());
    EXPECT_EQ(Edit->TreeView()->minimumWidth(), 150);

    Edit->TreeView()->SetSelected(Node(0));
    PressKey(Edit, Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_TRUE(Node(0)->Expanded());
    EXPECT_TRUE(Edit->DroppedDown());
    PressKey(Edit, Qt::Key_Down);
    EXPECT_EQ(Edit->TreeView()->Selected(), Node(1));
    PressKey(Edit, Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_FALSE(Edit->DroppedDown());
    EXPECT_EQ(Edit->Text(), "A1");
    EXPECT_EQ(Modified, 0) << "the chosen text comes without a modification";
    EXPECT_FALSE(Edit->TreeView()->Visible());
    // After closing, the tree is hidden and stays a child of the edit, parked at ParkedTreeTop.
    EXPECT_EQ(Edit->TreeView()->Parent(), Edit);
    EXPECT_EQ(Edit->TreeView()->Top(), ParkedTreeTop);

    PressKey(Edit, Qt::Key_F4);
    ASSERT_TRUE(Edit->DroppedDown());
    PressKey(Edit, Qt::Key_Escape, Qt::NoModifier, "\x1b");
    EXPECT_FALSE(Edit->DroppedDown());
    EXPECT_EQ(Edit->Text(), "A1");
}

// In menu style, F4 shows the menu, and choosing C1 sets the text and selects node 5 in the tree.
TEST_F(TreeEditTest, MenuChoiceAndTheEventsThatTakeOver)
{
    ShowWithFocus(*Form, *Edit);
    {
        TMenuAnswer answer("C1");
        PressKey(Edit, Qt::Key_F4);
        EXPECT_EQ(answer.Shown, "Пункты\n  A1\n  A2\nB\nХоды\n  C1\n");
    }
    EXPECT_EQ(Edit->Text(), "C1");
    EXPECT_EQ(Edit->TreeView()->Selected(), Node(5));

    // The events decide instead: here folders may be chosen too.
    std::vector<std::string> seen;
    // With these handlers set, the folder Ходы arrives already allowed and can be chosen.
    // OnNodeSelected then runs in place of the text being set, so the text stays "C1".
    Edit->OnNodeSelecting = [&](TObject*, TTreeNode* node, bool& allow) {
        seen.push_back("selecting " + TextOf(node) + (allow ? " allowed" : " refused"));
    };
    Edit->OnNodeSelected = [&](TObject*, TTreeNode* node) { seen.push_back("selected " + TextOf(node)); };
    Edit->PopupStyle = tpsTreeView;
    Edit->DropDown();
    Edit->TreeView()->SetSelected(Node(4));
    PressKey(Edit, Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_FALSE(Edit->DroppedDown());
    EXPECT_EQ(seen, (std::vector<std::string>{"selecting Ходы allowed", "selected Ходы"}));
    EXPECT_EQ(Edit->Text(), "C1") << "OnNodeSelected replaces the text setting";
}

// A fresh popup tree is 288 by 288 with an indent of 19, has hot tracking, a permanent selection
// and a size grip, and the edit's PopupWidth matches its width.
TEST(PopupTreeView, StartsAsADropDownTree)
{
    TForm form(nullptr);
    TTreeEdit edit(&form);
    TPopupTreeView* tree = edit.TreeView();
    EXPECT_TRUE(tree->HotTrack);
    EXPECT_FALSE(tree->HideSelection);
    EXPECT_TRUE(tree->PermanentSelection());
    EXPECT_EQ(tree->Indent(), 19);
    EXPECT_EQ(tree->Width(), 288);
    EXPECT_EQ(tree->Height(), 288);
    EXPECT_TRUE(tree->SizeGrip);
    EXPECT_TRUE(tree->SizeParent);
    EXPECT_FALSE(tree->SunkenEdge());
    EXPECT_EQ(edit.PopupWidth(), 288);
}

} // namespace
