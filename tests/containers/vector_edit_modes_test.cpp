// The vector container's modes: the refusal of other containers, the
// cursor by keys, the selection rules of the items, the figure commands in
// the context menu and click selection with its edit phases.

#include "container_fixture.h"

#include "containers/vector_container.h"
#include "containers/vector_edit_modes.h"
#include "foundation/cursors/cursors.h"
#include "platform/system/input_queue.h"
#include "platform/system/key_state.h"
#include "platform/forms/menus.h"
#include "platform/system/virtual_keys.h"

#include <set>
#include <string>
#include <vector>

namespace {

// Figures are model rectangles of one layer.
struct TBox {
    // R is the box in model units, with Top the larger y: the first box covers x 10..50 and y
    // 150..190.
    TModelRect R;
};

// A figure handle is only the box's address cast to another type, so Handle and Of undo each
// other. A handle stays usable only while Boxes keeps its storage.
TContainerFigure* Handle(TBox& Box) { return reinterpret_cast<TContainerFigure*>(&Box); }
TBox& Of(TContainerFigure* Figure) { return *reinterpret_cast<TBox*>(Figure); }

class TBoxContainer : public TVectorContainer {
public:
    using TVectorContainer::TVectorContainer;

    // Returns the first box in Boxes order whose closed rectangle holds P and that the filter
    // accepts, if a filter is set. The last argument is ignored, so only exact hits count.
    TContainerFigure* FindFigureAt(TContainerLayer* Layer, const TModelPoint& P, const TFigureFilter& Filter,
                                   double) override
    {
        for (TBox& box : Boxes)
            if (P.X >= box.R.Left && P.X <= box.R.Right && P.Y >= box.R.Bottom && P.Y <= box.R.Top &&
                (!Filter || Filter(Layer, Handle(box))))
                return Handle(box);
        return nullptr;
    }
    // Membership is a linear search of the container's Selection list.
    bool IsFigureSelected(TContainerLayer*, TContainerFigure* Figure) override
    {
        return std::find(Selection.begin(), Selection.end(), Figure) != Selection.end();
    }
    void GetFigureExtent(TContainerLayer*, TContainerFigure* Figure, TModelRect& Extent) override
    {
        Extent = Of(Figure).R;
    }
    // Every figure offers the same verbs, so tests set Verbs before a popup opens.
    int GetFigureVerbCount(TContainerLayer*, TContainerFigure*) override { return int(Verbs.size()); }
    // Index is the position in Verbs. Each verb is marked visible so that the mode puts it into
    // the menu.
    void GetFigureVerb(TContainerLayer*, TContainerFigure*, TMenuVerb& Verb, const TModelPoint&, int Index) override
    {
        Verb.Caption = Verbs[Index];
        Verb.Visible = true;
    }
    // Records each run instead of acting, so a test can check which figure and verb index the menu
    // called.
    void ExecuteFigureVerb(TContainerLayer*, TContainerFigure* Figure, const TModelPoint&, int Index) override
    {
        Executed.push_back({Figure, Index});
    }

    // Two 40 by 40 boxes side by side at model y 150..190, which the fixture's view shows at
    // device y 10..50.
    std::vector<TBox> Boxes{{{10, 190, 50, 150}}, {{60, 190, 100, 150}}};
    std::vector<std::string> Verbs;
    std::vector<std::pair<TContainerFigure*, int>> Executed;
};

// A single handler class serves every test. The refusal test calls Create on it directly.
const TContainerModeHandlerClass EditClass = ModeHandlerClass<TContainerModeEdit>();

// The view maps model (x, y) to device (x, 200 - y): the boxes lie at
// device (10..50, 10..50) and (60..100, 10..50).
class VectorEditMode : public testing::Test {
protected:
    // The key override comes first so the mode reads the test's keys. The origin {0, 200} gives
    // the mapping device y = 200 - model y. The container stands in as its own active layer before
    // the mode is set.
    void SetUp() override
    {
        SetAsyncKeyStateOverride([this](uint16_t Key) { return Keys.count(Key) > 0; });
        Container.SetScrollBars(ssNone);
        ShowContainer(Container, 200, 200);
        Container.SetViewOrigin({0, 200});
        Container.ActiveLayer = reinterpret_cast<TContainerLayer*>(&Container);
        Container.SetModeByClass(&EditClass, 0, 0, 0);
        // The handler is read back from the container so that tests drive the live mode object.
        Mode = dynamic_cast<TContainerModeEdit*>(Container.ModeHandler());
        ASSERT_NE(Mode, nullptr);
    }
    void TearDown() override
    {
        // Removes the override so later tests read real key states.
        SetAsyncKeyStateOverride({});
    }
    TContainerFigure* Box(int Index) { return Handle(Container.Boxes[Index]); }
    // A press and release in place with the keys held; the area track it
    // starts takes the press, ignores the release in place and ends as a
    // click at the next press there.
    void Click(int X, int Y, std::set<uint16_t> Held = {})
    {
        Keys = Held;
        // The left button reports as held while the mode runs its track.
        Keys.insert(VK_LBUTTON);
        Container.LastMouseDown = {X, Y};
        Container.MouseReleased = false;
        // The release is queued before the press at the same point. The track consumes the release
        // first, and the queued press then ends it as a click.
        PushInputMessage(MouseMessage(WM_LBUTTONUP, &Container, {X, Y}));
        PushInputMessage(MouseMessage(WM_LBUTTONDOWN, &Container, {X, Y}, MK_LBUTTON));
        // The shift state passed in is rebuilt from the held keys. For example, {VK_SHIFT,
        // VK_CONTROL} gives ssShift | ssCtrl, which agrees with what the override reports.
        TShiftState shift = 0;
        for (auto [key, flag] : {std::pair{VK_SHIFT, ssShift}, {VK_MENU, ssAlt}, {VK_CONTROL, ssCtrl}})
            if (Keys.count(key))
                shift |= flag;
        bool handled = false;
        Mode->MouseDown(mbLeft, shift, X, Y, handled);
        EXPECT_TRUE(handled);
        // Clearing the keys means later calls start with nothing held.
        Keys.clear();
    }

    std::set<uint16_t> Keys;
    TBoxContainer Container{nullptr};
    TContainerModeEdit* Mode = nullptr;
};

TEST(VectorEditModeRefusal, OtherContainersAreRefused)
{
    TCustomContainer plain{nullptr};
    try {
        EditClass.Create(&plain, 0);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, "Режим TContainerModeEdit может быть применен только для TVectorContainer и его потомков");
    }
}

// Cursors over empty space at (150, 150). ssShift | ssCtrl differs from ssCtrl alone, while ssAlt
// | ssCtrl matches ssCtrl.
TEST_F(VectorEditMode, CursorByKeysShiftFirst)
{
    const struct {
        TShiftState Shift;
        TCursor Cursor;
    } cases[] = {{0, 110}, {ssCtrl, 113}, {ssShift | ssCtrl, 111}, {ssAlt, 112}, {ssAlt | ssCtrl, 113}};
    for (const auto& c : cases)
        EXPECT_EQ(Mode->GetCursor(c.Shift, 150, 150), c.Cursor) << int(c.Shift);
    // With no active layer and no keys, the mode shows CursorAdjust.
    Container.ActiveLayer = nullptr;
    EXPECT_EQ(Mode->GetCursor(0, 150, 150), CursorAdjust);
}

TEST_F(VectorEditMode, ItemsChooseTheSelectionRule)
{
    const struct {
        int Item;
        TContainerSelectMode Mode;
    } cases[] = {{0, smInsideRect}, {1, smByRect}, {3, smInsidePolygon}, {4, smByPolygon}, {7, smByCircle}};
    for (const auto& c : cases) {
        // Clearing the handler makes each SetModeByClass build a fresh mode that takes the item as
        // its last argument. Every item also turns on node snapping.
        Container.SetModeHandler(nullptr, -1, -1);
        Container.SetModeByClass(&EditClass, 0, 0, c.Item);
        EXPECT_EQ(Container.ContainerSelectMode, c.Mode) << c.Item;
        EXPECT_TRUE(Container.SnapToNodes);
    }
    std::string caption;
    int image = 0;
    bool enabled = false;
    TShortCut shortCut = 0;
    // Item 5 is the "-" separator, which is why the table skips from 4 to 7. Item 6 carries its
    // own caption and image.
    Mode->GetItem(0, 5, caption, image, enabled, shortCut);
    EXPECT_EQ(caption, "-");
    Mode->GetItem(0, 6, caption, image, enabled, shortCut);
    EXPECT_EQ(caption, "Внутри круга");
    EXPECT_EQ(image, 1245);
}

TEST_F(VectorEditMode, UnderscoreVerbsBecomeSubItems)
{
    // The menu starts with one item of its own, which must end up after the inserted verbs and
    // remain once the popup closes.
    TPopupMenu menu(nullptr);
    menu.Items()->Add(new TMenuItem(nullptr));
    menu.Items()->Items(0)->SetCaption("Своя команда");
    bool handled = false;
    // A leading underscore makes a verb a sub-item of the verb before it, and the underscore is
    // dropped from the caption.
    Container.Verbs = {"Первая", "_Вложенная", "Вторая"};
    // (20, 20) lies over box 0, which becomes the popup figure.
    Mode->ContextPopup(20, 20, &menu, handled);
    EXPECT_FALSE(handled);
    ASSERT_EQ(menu.Items()->Count(), 3);
    EXPECT_EQ(menu.Items()->Items(0)->Caption(), "Первая");
    EXPECT_EQ(menu.Items()->Items(1)->Caption(), "Вторая");
    EXPECT_EQ(menu.Items()->Items(2)->Caption(), "Своя команда");
    ASSERT_EQ(menu.Items()->Items(0)->Count(), 1);
    TMenuItem* sub = menu.Items()->Items(0)->Items(0);
    EXPECT_EQ(sub->Caption(), "Вложенная");
    // A tag holds the verb index as -1 - Index: verb 1 gets -2 and verb 2 gets -3.
    EXPECT_EQ(sub->Tag, -2);
    EXPECT_EQ(menu.Items()->Items(1)->Tag, -3);

    // A command runs on the popup figure; an item with sub-items does nothing.
    menu.Items()->Items(0)->Click();
    // Only the sub-item runs, executing verb 1 on box 0. The popup figure is cleared after the
    // run.
    sub->Click();
    using TRun = std::pair<TContainerFigure*, int>;
    EXPECT_EQ(Container.Executed, (std::vector<TRun>{{Box(0), 1}}));
    EXPECT_EQ(Container.PopupFigure, nullptr);

    Mode->ContextPopupClosed();
    ASSERT_EQ(menu.Items()->Count(), 1) << "the inserted items are freed";

    // An underscore verb with no verb before it stays a top-level item with no sub-items.
    Container.Verbs = {"_Первая", "Вторая"};
    Mode->ContextPopup(20, 20, &menu, handled);
    ASSERT_EQ(menu.Items()->Count(), 3);
    EXPECT_EQ(menu.Items()->Items(0)->Caption(), "Первая");
    EXPECT_EQ(menu.Items()->Items(0)->Count(), 0);
    Mode->ContextPopupClosed();

    // Nothing under the click: no items.
    Mode->ContextPopup(150, 150, &menu, handled);
    EXPECT_EQ(menu.Items()->Count(), 1);
}

TEST_F(VectorEditMode, ClicksSelectAndToggleThePhase)
{
    // The first click on box 0 selects it alone and stays in epSelect.
    Click(20, 20);
    EXPECT_EQ(Container.Selection, TFigureHandleList{Box(0)});
    EXPECT_EQ(Container.EditPhase(), epSelect);
    Click(20, 20);
    EXPECT_EQ(Container.EditPhase(), epGroup) << "a click on the single selected figure";
    // In epGroup a click starts a move that does not move.
    PushInputMessage(MouseMessage(WM_LBUTTONUP, &Container, {20, 20}));
    Keys = {VK_LBUTTON};
    Container.LastMouseDown = {20, 20};
    bool handled = false;
    Mode->MouseDown(mbLeft, 0, 20, 20, handled);
    EXPECT_EQ(Container.EditPhase(), epSelect);
    Keys.clear();

    // (150, 150) hits no box.
    Click(150, 150);
    EXPECT_TRUE(Container.Selection.empty()) << "a click on nothing clears";
}

TEST_F(VectorEditMode, ModifiersCombineInTheOrderShiftCtrlAlt)
{
    const struct {
        std::set<uint16_t> Keys;
        int Box;
        std::vector<int> Expected;
    } cases[] = {
        {{VK_SHIFT, VK_CONTROL}, 0, {0}},     // union, not the toggle
        {{VK_CONTROL, VK_MENU}, 1, {0, 1}},   // toggle, not the subtraction
        {{VK_MENU}, 0, {}},                   // subtraction
        {{VK_CONTROL}, 1, {0, 1}},
    };
    for (const auto& c : cases) {
        // Each case starts from box 0 alone, and the container is told that the selection was
        // reset.
        Container.Selection = {Box(0)};
        Container.SelectionChanged();
        const TModelRect& r = Container.Boxes[c.Box].R;
        // Clicks 5 units inside the box's top-left corner in device terms. For box 1, Left 60 and
        // Top 190 give device (65, 15).
        Click(int(r.Left) + 5, 200 - int(r.Top) + 5, c.Keys);
        TFigureHandleList expected;
        for (int i : c.Expected)
            expected.push_back(Box(i));
        EXPECT_EQ(Container.Selection, expected);
    }
}

}  // namespace
