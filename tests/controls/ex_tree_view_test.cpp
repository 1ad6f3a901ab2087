// The extended tree view: its drawing helpers pixel by pixel, the node
// states, the content size, resizing rows with the mouse, the lines of the
// top-level rows, the drop mark and the colours of its rows.

#include "gui_application_environment.h"
#include "test_folders.h"
#include "platform/pixel_art.h"

#include "controls/trees/ex_tree_view.h"
#include "platform/drawing/bitmap.h"
#include "platform/drawing/image_list_glyphs.h"
#include "platform/drawing/system_colors.h"
#include "platform/drawing/themes.h"
#include "platform/forms/forms.h"
#include "platform/system/standard_cursors.h"
#include "platform/system/virtual_keys.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <map>

namespace {

// The grey that the tree's lines and button frames come out in; Art maps it to 'g'.
constexpr TColor Grey = RGB(0x99, 0xA8, 0xAC);

// A white 16 x 16 picture to draw the helpers on.
class TreeHelpers : public testing::Test {
protected:
    // The classic colour table fixes the system colours the expectations compare against. The
    // destructor restores the default, so other tests are unaffected.
    TreeHelpers()
    {
        SetSystemColorTable(ClassicSystemColors());
        Picture.SetPixelFormat(pf24bit);
        Picture.SetSize(16, 16);
    }
    ~TreeHelpers() override { SetSystemColorTable(std::nullopt); }
    // Reads the given area of the picture as pixel art, with Grey shown as 'g'.
    TPixelArt Art(const QRect& area) { return PixelArt(Picture.Image(), area, {{Grey, 'g'}}); }

    TBitmap Picture;
};

// A dotted line skips its first pixel and then marks every other one up to and including the end.
// (2,1)-(2,6) marks rows 2, 4 and 6, and (4,3)-(9,3) marks columns 5, 7 and 9. Lines whose end
// comes before their start draw nothing.
TEST_F(TreeHelpers, DottedLinesTakeEveryOtherPixel)
{
    DrawDottedLine(&Picture.Canvas(), 2, 1, 2, 6, TColor(-1));
    DrawDottedLine(&Picture.Canvas(), 4, 3, 9, 3, TColor(-1));
    DrawDottedLine(&Picture.Canvas(), 12, 5, 12, 4, clBlack);  // ends before it starts
    DrawDottedLine(&Picture.Canvas(), 11, 8, 10, 8, clBlack);
    EXPECT_EQ(Art(QRect(0, 0, 14, 9)), (TPixelArt{
                                           "..............",
                                           "..............",
                                           "..g...........",
                                           ".....g.g.g....",
                                           "..g...........",
                                           "..............",
                                           "..g...........",
                                           "..............",
                                           "..............",
                                       }));
}

// In a 16 x 16 rectangle the button is the 9 x 9 square at (3,4): a grey frame around a plus whose
// arms are five pixels long. Expanded, the vertical arm's rows 2, 3, 5 and 6 are cleared, leaving
// a minus. The top four rows stay white.
TEST_F(TreeHelpers, ExpandButtonsShowPlusWhenCollapsed)
{
    DrawExpandButton(&Picture.Canvas(), {0, 0, 16, 16}, false);
    const TPixelArt collapsed{
        "ggggggggg",
        "g.......g",
        "g...#...g",
        "g...#...g",
        "g.#####.g",
        "g...#...g",
        "g...#...g",
        "g.......g",
        "ggggggggg",
    };
    EXPECT_EQ(Art(QRect(3, 4, 9, 9)), collapsed);
    DrawExpandButton(&Picture.Canvas(), {0, 0, 16, 16}, true);
    TPixelArt expanded = collapsed;
    for (int row : {2, 3, 5, 6})
        expanded[size_t(row)][4] = '.';
    EXPECT_EQ(Art(QRect(3, 4, 9, 9)), expanded);
    EXPECT_EQ(Art(QRect(0, 0, 16, 4)), TPixelArt(4, std::string(16, '.')));
}

TEST(TreeNodeStates, PicturesOfTheStatesAndTheGreyedLookOfDisabledNodes)
{
    // The expected image-list picture for each state, indexed by state value.
    const int pictures[21] = {-1, 0, 5, 2, 7, 1, 6, 3, 8, 4, 9, 10, 15, 12, 17, 11, 16, 13, 18, 14, 19};
    for (int s = 0; s <= tnsRadioUncheckedGrayedSmall; ++s) {
        const auto state = TTreeNodeState(s);
        EXPECT_EQ(NodeStatePicture(state), pictures[s]) << s;
        EXPECT_EQ(ShownNodeState(state, true), state);
        // Disabled, an odd nonzero state shows the even state after it: 5 becomes 6, while 6 and 0
        // stay as they are. Enabled, every state shows as itself.
        const int greyed = s != 0 && s % 2 == 1 ? s + 1 : s;
        EXPECT_EQ(ShownNodeState(state, false), greyed) << s;
    }
    EXPECT_EQ(TreeImageList().Count(), 24);
}

// The factor is (Y - RowTop) / 16, rounded half to even and then clamped. 24 gives 1.5 → 2, 40
// gives 2.5 → 2, 56 gives 3.5 → 4, and 130 - 100 = 30 gives 1.875 → 2. 2/16 rounds to 0 and is
// raised to the minimum 1. 5 is raised to the minimum 3, and 200 gives 12.5, capped at the maximum
// 4.
TEST(TreeResizing, FactorsRoundHalfToEvenWithinTheLimits)
{
    struct Case {
        int Y, RowTop, MinFactor, MaxFactor, Factor;
    };
    const Case cases[] = {
        {24, 0, 1, 10, 2},    // 1.5
        {40, 0, 1, 10, 2},    // 2.5
        {56, 0, 1, 10, 4},    // 3.5
        {130, 100, 1, 10, 2}, // 1.875, counted from the row's top
        {2, 0, 1, 10, 1},     // never below one item
        {-40, 0, 1, 10, 1},
        {5, 0, 3, 10, 3},
        {200, 0, 1, 4, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResizedHeightFactor(c.Y, c.RowTop, 16, c.MinFactor, c.MaxFactor), c.Factor) << c.Y;
}

// A shown tree of top-level nodes with heights kept by the test.
class TTestTree : public TExTreeView {
public:
    using TExTreeView::DragOver;
    using TExTreeView::KeyDown;
    using TExTreeView::TExTreeView;
};

// The measure handler answers from Widths and Factors, with factor 1 by default, limits 1..5 and
// every row resizable. The resize handler stores the new factor and counts the calls, so a resize
// shows up in later measurements.
class ExTreeView : public testing::Test {
protected:
    ExTreeView()
    {
        SetSystemColorTable(ClassicSystemColors());
        Tree.SetBounds(0, 0, 200, 160);
        Tree.OnMeasureNode = [this](TObject*, TTreeNode* node, int& width, int& factor, int& minFactor,
                                    int& maxFactor, bool& resizable) {
            // operator[] inserts a width of 0 for a node the test never set.
            width = Widths[node];
            factor = Factors.count(node) ? Factors[node] : 1;
            minFactor = 1;
            maxFactor = 5;
            resizable = true;
        };
        Tree.OnNodeResize = [this](TObject*, TTreeNode* node, int factor) {
            Factors[node] = factor;
            ++Resizes;
        };
    }
    ~ExTreeView() override { SetSystemColorTable(std::nullopt); }

    void Show()
    {
        Tree.show();
        QCoreApplication::processEvents();
    }
    QImage Shot() { return Tree.grab().toImage(); }
    // x and y are in the tree's coordinates and are mapped into the viewport that receives the
    // events. Presses and double clicks report the left button as the one that changed, moves
    // report none. buttons is the state still held, hence NoButton on release.
    void Mouse(QEvent::Type type, int x, int y, Qt::MouseButtons buttons = Qt::LeftButton)
    {
        QWidget* viewport = Tree.Tree()->viewport();
        const QPoint at = viewport->mapFrom(&Tree, QPoint(x, y));
        QMouseEvent event(type, at, viewport->mapToGlobal(at),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    }

    TTestTree Tree{nullptr};
    std::map<TTreeNode*, int> Factors;
    std::map<TTreeNode*, int> Widths;
    int Resizes = 0;
};

// Each width is text + 5 + the 16-pixel image + 4, and the child adds one indent; the content
// width adds one more indent. Heights count 16 per unit: root 1 plus child 3 makes 64. Counting
// only visible rows hides the collapsed child, leaving 16. Expanding with AutoSize on resizes the
// tree to the full content size.
TEST_F(ExTreeView, ContentSizeCountsSixteenPixelsAHeightUnit)
{
    TCustomImageList images(16, 16);
    Tree.Images = &images;
    TTreeNode* root = Tree.Items().Add(nullptr, "Журнал");
    TTreeNode* child = Tree.Items().AddChild(root, "Ход");
    Factors[child] = 3;
    Widths[child] = 150;
    Tree.UpdateNodeHeights();
    EXPECT_EQ(child->Integral(), 3);
    const int indent = Tree.Indent();
    const int rootWidth = Tree.Canvas()->TextWidth("Журнал") + 5 + 16 + 4;
    const int childWidth = indent + 150 + 16 + 4;
    TSize size;
    Tree.GetContentSize(false, size);
    EXPECT_EQ(size.cx, std::max(rootWidth, childWidth) + indent);
    EXPECT_EQ(size.cy, (1 + 3) * 16);
    Tree.GetContentSize(true, size);  // the child is hidden under its collapsed parent
    EXPECT_EQ(size.cx, rootWidth + indent);
    EXPECT_EQ(size.cy, 16);
    Tree.SetAutoSize(true);
    root->Expand(false);
    EXPECT_EQ(Tree.Width(), std::max(rootWidth, childWidth) + indent);
    EXPECT_EQ(Tree.Height(), 64);
    Tree.Images = nullptr;
}

// Only a press on the row's bottom edge starts a resize, and only a move turns it into a new
// factor. Dragging to 2.5 items below the top gives factor 2, the next row moves down by two
// items, and one OnNodeResize call is made.
TEST_F(ExTreeView, RowsAreResizedByTheirBottomEdge)
{
    TTreeNode* first = Tree.Items().Add(nullptr, "Первый");
    TTreeNode* second = Tree.Items().Add(nullptr, "Второй");
    Show();
    const int item = Tree.ItemHeight();
    const TRect row = first->DisplayRect(false);
    ASSERT_EQ(row.Bottom - row.Top, item);
    // A press and a release without moving change nothing.
    Mouse(QEvent::MouseButtonPress, 40, row.Bottom - 2);
    Mouse(QEvent::MouseButtonRelease, 40, row.Bottom - 2, Qt::NoButton);
    EXPECT_EQ(Resizes, 0);
    // A press above the edge starts no resize.
    Mouse(QEvent::MouseButtonPress, 40, row.Bottom - 5);
    Mouse(QEvent::MouseMove, 40, row.Top + 3 * item, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, 40, row.Top + 3 * item, Qt::NoButton);
    EXPECT_EQ(Resizes, 0);
    // Dragging the edge down by two and a half items makes the row two
    // items high (half to even); the top-level row has no parent to close.
    Mouse(QEvent::MouseButtonPress, 40, row.Bottom - 1);
    Mouse(QEvent::MouseMove, 40, row.Top + 5 * item / 2, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, 40, row.Top + 5 * item / 2, Qt::NoButton);
    EXPECT_EQ(Resizes, 1);
    EXPECT_EQ(first->Integral(), 2);
    QCoreApplication::processEvents();
    // Events are processed first so the view lays out the taller row before it is measured.
    EXPECT_EQ(first->DisplayRect(false).Bottom - first->DisplayRect(false).Top, 2 * item);
    EXPECT_EQ(second->DisplayRect(false).Top, row.Top + 2 * item);
    Shot().save(PicturePath("ex_tree_view_resized.png"));
}

// The vertical line runs 11 pixels into the row. The first row has no grey above its middle, the
// last none below it, and (Top + Bottom - 1) / 2 is the middle pixel row.
TEST_F(ExTreeView, TopLevelLinesStopAtTheFirstAndLastRows)
{
    TTreeNode* first = Tree.Items().Add(nullptr, "Первый");
    Tree.Items().Add(nullptr, "Средний");
    TTreeNode* last = Tree.Items().Add(nullptr, "Последний");
    Show();
    const QImage shot = Shot();
    // The vertical line of the top-level rows: Indent + 3 - Indent + 8.
    const int x = first->DisplayRect(false).Left + 11;
    auto greyIn = [&](int top, int bottom) {
        int count = 0;
        for (int y = top; y < bottom; ++y)
            count += PixelColor(shot, x, y) == Grey;
        return count;
    };
    const TRect a = first->DisplayRect(false), c = last->DisplayRect(false);
    const int aMiddle = (a.Top + a.Bottom - 1) / 2, cMiddle = (c.Top + c.Bottom - 1) / 2;
    EXPECT_EQ(greyIn(a.Top, aMiddle), 0);
    EXPECT_GT(greyIn(aMiddle, a.Bottom), 0);
    EXPECT_GT(greyIn(c.Top, cMiddle), 0);
    EXPECT_EQ(greyIn(cMiddle + 1, c.Bottom), 0);
    shot.save(PicturePath("ex_tree_view_lines.png"));
}

// The branch "Ход 2" has a child but is collapsed, so its subtree ends at its own row. Dragging
// near that row's bottom marks it with mode 1, drawn black from (Level + 1) * Indent with a tick
// that reaches below the row. A node under a collapsed parent cannot carry the mark.
TEST_F(ExTreeView, TheDropMarkUnderTheLastVisibleNodeOfACollapsedBranch)
{
    TTreeNode* journal = Tree.Items().Add(nullptr, "Журнал");
    Tree.Items().AddChild(journal, "Ход 1");
    TTreeNode* last = Tree.Items().AddChild(journal, "Ход 2");
    TTreeNode* hidden = Tree.Items().AddChild(last, "Станция");
    journal->Expand(false);
    Show();
    const TRect row = last->DisplayRect(false);
    bool accept = false;
    Tree.DragOver(&Tree, 60, row.Bottom - 2, dsDragMove, accept);
    EXPECT_TRUE(accept);
    EXPECT_EQ(Tree.DropMarkNode, last);
    EXPECT_EQ(Tree.DropMarkMode, 1);
    TRect subtree;
    Tree.GetSubtreeRect(last, subtree);
    EXPECT_EQ(subtree.Bottom, row.Bottom);
    const QImage shot = Shot();
    const int markLeft = (last->Level() + 1) * Tree.Indent();
    EXPECT_EQ(PixelColor(shot, markLeft + 40, row.Bottom - 1), clBlack);
    EXPECT_EQ(PixelColor(shot, markLeft + 1, row.Bottom + 2), clBlack);  // the tick reaches lower
    shot.save(PicturePath("ex_tree_view_drop_mark.png"));
    Tree.SetDropMark(hidden, 0);  // hidden under a collapsed node: no mark
    EXPECT_EQ(Tree.DropMarkNode, nullptr);
}

// A custom window colour, set in the colour table and sampled every 7 pixels over the viewport,
// shows that the empty tree is erased with the table's COLOR_WINDOW.
TEST_F(ExTreeView, ATreeWithoutNodesIsErasedInTheWindowColour)
{
    TSystemColorTable colours = ClassicSystemColors();
    colours[COLOR_WINDOW] = RGB(250, 240, 200);
    SetSystemColorTable(colours);
    Show();
    const QImage shot = Shot();
    QWidget* viewport = Tree.Tree()->viewport();
    const QRect rows(viewport->mapTo(&Tree, QPoint(0, 0)), viewport->size());
    for (int y = rows.top(); y <= rows.bottom(); y += 7)
        for (int x = rows.left(); x <= rows.right(); x += 7)
            ASSERT_EQ(PixelColor(shot, x, y), RGB(250, 240, 200)) << x << "," << y;
}

// With permanent selection the selected text keeps the highlight colour after focus leaves the
// tree. The keyed node's text must show more than 10 strongly blue pixels (blue over 200, red
// under 100).
TEST_F(ExTreeView, PermanentSelectionAndKeyedNodes)
{
    TTreeNode* selected = Tree.Items().Add(nullptr, "WWWW");
    TTreeNode* keyed = Tree.Items().Add(nullptr, "WWWW");
    Tree.OnGetNodeStatus = [&](TObject*, TTreeNode* node, bool&, bool& isKeyed) { isKeyed = node == keyed; };
    Tree.SetPermanentSelection(true);
    Show();
    Tree.SetSelected(selected);
    Tree.Tree()->clearFocus();
    ASSERT_FALSE(Tree.Focused());
    const QImage shot = Shot();
    const TRect text = selected->DisplayRect(true);
    EXPECT_EQ(PixelColor(shot, text.Left + 3, text.Top + 3), ColorToRGB(clHighlight));
    const TRect keyedText = keyed->DisplayRect(true);
    int blue = 0;
    for (int y = keyedText.Top; y < keyedText.Bottom; ++y)
        for (int x = keyedText.Left; x < keyedText.Right; ++x)
            blue += shot.pixelColor(x, y).blue() > 200 && shot.pixelColor(x, y).red() < 100;
    EXPECT_GT(blue, 10);
    shot.save(PicturePath("ex_tree_view_selection.png"));
}

} // namespace

namespace {

// Every node reports the same checked state, and only "Выключен" is disabled and selected, so the
// enabled and disabled looks of one state can be compared row by row.
TEST_F(ExTreeView, DisabledNodesShowTheGreyedStateAndAHalfBlendedSelection)
{
    Tree.StateImages = &TreeImageList();
    Tree.Images = &TreeImageList();
    Tree.SetGridLines(true);
    TTreeNode* journal = Tree.Items().Add(nullptr, "Журнал");
    TTreeNode* on = Tree.Items().AddChild(journal, "Включён");
    TTreeNode* off = Tree.Items().AddChild(journal, "Выключен");
    Tree.Items().AddChild(journal, "$c0000FFКрасный");
    for (TTreeNode* node : {journal, on, off})
        node->StateIndex = 1;
    journal->ImageIndex = journal->SelectedIndex = 3;
    Tree.OnGetNodeState = [](TObject*, TTreeNode*, TTreeNodeState& state) { state = tnsCheckCheckedNormal; };
    Tree.OnGetNodeStatus = [&](TObject*, TTreeNode* node, bool& enabled, bool&) { enabled = node != off; };
    Tree.SetFormatted(true);
    Tree.SetPermanentSelection(true);
    journal->Expand(false);
    Show();
    Tree.SetSelected(off);
    Tree.Tree()->clearFocus();
    const QImage shot = Shot();
    shot.save(PicturePath("ex_tree_view_states.png"));

    // The state picture starts 3 pixels into the row's text column.
    auto statePixel = [&](TTreeNode* node, int dx, int dy) {
        const TRect row = node->DisplayRect(false);
        // The picture is 16 high, centred vertically in the row; x is the row's left + (Level + 1)
        // * Indent + 3.
        const int x = row.Left + (node->Level() + 1) * Tree.Indent() + 3;
        return PixelColor(shot, x + dx, (row.Top + row.Bottom - 16) / 2 + dy);
    };
    // The disabled node shows the greyed picture, faded as disabled images are.
    auto faded = [](int picture, int x, int y) {
        TBitmap sample;
        sample.SetPixelFormat(pf24bit);
        sample.SetSize(16, 16);
        // Drawing with the enabled argument false gives the faded look a disabled picture gets.
        DrawImageListImage(&sample.Canvas(), 0, 0, false, picture, &TreeImageList());
        return PixelColor(sample.Image(), x, y);
    };
    TBitmap normal;
    TreeImageList().GetBitmap(0, normal);
    EXPECT_EQ(statePixel(on, 6, 9), PixelColor(normal.Image(), 6, 9));  // a pixel of the tick
    EXPECT_EQ(statePixel(off, 6, 9), faded(5, 6, 9));
    EXPECT_EQ(statePixel(off, 3, 3), faded(5, 3, 3));
    // The faded picture differs from the plain one at that pixel, so the checks above tell the two
    // looks apart.
    EXPECT_NE(faded(5, 6, 9), faded(0, 6, 9));

    // The disabled selected row: highlight mixed half and half with the
    // row's background.
    const TRect text = off->DisplayRect(true);
    const TRect row = off->DisplayRect(false);
    const TColor highlight = ColorToRGB(clHighlight), window = ColorToRGB(clWindow);
    // Each channel is the integer mean of highlight and window, so 255 and 0 would give 127.
    const TColor half = RGB((GetRValue(highlight) + GetRValue(window)) / 2, (GetGValue(highlight) + GetGValue(window)) / 2,
                            (GetBValue(highlight) + GetBValue(window)) / 2);
    // The colour found on most pixels of the text rectangle must be the half-blended one.
    EXPECT_EQ(MostPixels(shot, QRect(text.Left, text.Top, text.Right - text.Left, text.Bottom - text.Top)), half);
    // Grid lines close each row in silver.
    EXPECT_EQ(PixelColor(shot, row.Right - 5, row.Bottom - 1), clSilver);
    Tree.StateImages = nullptr;
    Tree.Images = nullptr;
}

// Thirty rows of 60 W's need both scroll bars. HorizontalScroller switches only the horizontal
// bar, ShowScrollers switches the vertical one, and turning both back on restores as-needed.
TEST_F(ExTreeView, ScrollBarsFollowTheirSwitches)
{
    for (int i = 0; i < 30; ++i)
        Tree.Items().Add(nullptr, std::string(60, 'W'));
    Show();
    EXPECT_EQ(Tree.Tree()->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    Tree.SetHorizontalScroller(false);
    EXPECT_EQ(Tree.Tree()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(Tree.Tree()->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    Tree.SetShowScrollers(false);
    EXPECT_EQ(Tree.Tree()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    Tree.SetHorizontalScroller(true);
    Tree.SetShowScrollers(true);
    EXPECT_EQ(Tree.Tree()->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
}

// The first double click expands "Журнал" and fires OnDblClick. With ExpandByDblClick off the node
// stays expanded and the event still fires. At x = 1, on the indent, no OnDblClick arrives.
TEST_F(ExTreeView, DoubleClicksExpandUnlessSwitchedOff)
{
    TTreeNode* journal = Tree.Items().Add(nullptr, "Журнал");
    Tree.Items().AddChild(journal, "Ход");
    int doubleClicks = 0;
    Tree.OnDblClick = [&](TObject*) { ++doubleClicks; };
    Show();
    const TRect text = journal->DisplayRect(true);
    const int y = (text.Top + text.Bottom) / 2;
    // Press, release, double click, release: the sequence Qt delivers for a double click.
    auto doubleClick = [&](int x) {
        Mouse(QEvent::MouseButtonPress, x, y);
        Mouse(QEvent::MouseButtonRelease, x, y, Qt::NoButton);
        Mouse(QEvent::MouseButtonDblClick, x, y);
        Mouse(QEvent::MouseButtonRelease, x, y, Qt::NoButton);
    };
    doubleClick(text.Left + 5);
    EXPECT_TRUE(journal->Expanded());
    EXPECT_EQ(doubleClicks, 1);
    Tree.SetExpandByDblClick(false);
    doubleClick(text.Left + 5);
    EXPECT_TRUE(journal->Expanded());
    EXPECT_EQ(doubleClicks, 2);
    // On the indent left of the button a double click is no double click.
    doubleClick(1);
    EXPECT_EQ(doubleClicks, 2);
}

// A press on the bottom edge starts no caption editing. The release without a move opens the
// editor, which EndEditing(true) then closes.
TEST_F(ExTreeView, CaptionsAreNotEditedWhileARowIsResized)
{
    TTreeNode* node = Tree.Items().Add(nullptr, "Пункт");
    Show();
    const TRect row = node->DisplayRect(false);
    Mouse(QEvent::MouseButtonPress, 40, row.Bottom - 1);
    EXPECT_FALSE(node->EditText());
    Mouse(QEvent::MouseButtonRelease, 40, row.Bottom - 1, Qt::NoButton);
    EXPECT_TRUE(node->EditText());
    Tree.EndEditing(true);
}

// Alt+F11 (VK_F1 + 10) sent to the tree reaches the form's OnKeyDown even with KeyPreview off, and
// the tree's own handler is skipped. Without Alt the tree handles the key. The tree is detached
// again before the local form is destroyed.
TEST_F(ExTreeView, AltF11GoesToTheForm)
{
    TForm form(nullptr);
    Tree.SetParent(&form);
    std::vector<uint16_t> formKeys;
    form.KeyPreview = false;
    form.OnKeyDown = [&](TObject*, uint16_t& key, TShiftState) { formKeys.push_back(key); };
    int treeKeys = 0;
    Tree.OnKeyDown = [&](TObject*, uint16_t&, TShiftState) { ++treeKeys; };
    uint16_t key = VK_F1 + 10;
    Tree.KeyDown(key, ssAlt);
    EXPECT_EQ(formKeys, std::vector<uint16_t>{uint16_t(VK_F1 + 10)});
    EXPECT_EQ(treeKeys, 0);
    key = VK_F1 + 10;
    Tree.KeyDown(key, 0);
    EXPECT_EQ(treeKeys, 1);
    Tree.SetParent(nullptr);
}

} // namespace

namespace {

// With FollowMouse a hover selects the row under the cursor. The cursor is the default inside the
// row and turns to crSizeNS on its bottom edge.
TEST_F(ExTreeView, TheMouseSelectsWhenFollowedAndShowsTheResizeEdge)
{
    Tree.Items().Add(nullptr, "Первый");
    TTreeNode* second = Tree.Items().Add(nullptr, "Второй");
    Tree.FollowMouse = true;
    Show();
    const TRect row = second->DisplayRect(false);
    Mouse(QEvent::MouseMove, 40, row.Top + 2, Qt::NoButton);
    EXPECT_EQ(Tree.Selected(), second);
    EXPECT_EQ(Tree.Cursor(), crDefault);
    Mouse(QEvent::MouseMove, 40, row.Bottom - 1, Qt::NoButton);
    EXPECT_EQ(Tree.Cursor(), crSizeNS);
}

// Between BeginUpdate and EndUpdate a changed factor is not asked for. EndUpdate measures again,
// giving Integral 2, keeps the expansion, and after layout the row is two items high.
TEST_F(ExTreeView, HeightsAreAskedAgainWhenTheRedrawSwitchTurnsOn)
{
    TTreeNode* journal = Tree.Items().Add(nullptr, "Журнал");
    TTreeNode* child = Tree.Items().AddChild(journal, "Ход");
    journal->Expand(false);
    Show();
    Tree.Items().BeginUpdate();
    Factors[child] = 2;
    EXPECT_EQ(child->Integral(), 1);
    Tree.Items().EndUpdate();
    EXPECT_EQ(child->Integral(), 2);
    EXPECT_TRUE(journal->Expanded());
    QCoreApplication::processEvents();
    const TRect row = child->DisplayRect(false);
    EXPECT_EQ(row.Bottom - row.Top, 2 * Tree.ItemHeight());
}

// Themes are on only for the shot and switched off again before anything can fail, so later tests
// draw unthemed. The level-1 child's glyph starts at left + 2 * Indent + 3, and more than 10 of
// its pixels must differ from the window colour.
TEST_F(ExTreeView, TheThemedLookDrawsTheGlyphsOfTheStyle)
{
    Tree.StateImages = &TreeImageList();
    TTreeNode* journal = Tree.Items().Add(nullptr, "Журнал");
    TTreeNode* child = Tree.Items().AddChild(journal, "Ход");
    child->StateIndex = 1;
    Tree.OnGetNodeState = [](TObject*, TTreeNode*, TTreeNodeState& state) { state = tnsRadioCheckedNormal; };
    journal->Expand(false);
    SetThemesEnabled(true);
    Show();
    const QImage shot = Shot();
    SetThemesEnabled(false);
    shot.save(PicturePath("ex_tree_view_themed.png"));
    // Something is drawn where the state glyph goes.
    const TRect row = child->DisplayRect(false);
    const int x = row.Left + 2 * Tree.Indent() + 3;
    int ink = 0;
    for (int y = row.Top; y < row.Bottom; ++y)
        for (int dx = 0; dx < 16; ++dx)
            ink += PixelColor(shot, x + dx, y) != ColorToRGB(clWindow);
    EXPECT_GT(ink, 10);
    Tree.StateImages = nullptr;
}

} // namespace
