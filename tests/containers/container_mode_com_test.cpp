// The handler of a mode implemented outside: what it forwards, in which
// method of the outside object, and how the values come back.

#include "recording_mode_events.h"

#include "gui_application_environment.h"

#include "containers/container_mode_com.h"
#include "containers/custom_container.h"
#include "platform/drawing/bitmap.h"
#include "platform/forms/messages.h"

#include <gtest/gtest.h>

#include <functional>
#include <numeric>

namespace {

class OutsideMode : public testing::Test {
protected:
    // The recording object is wrapped as the event interface, so the handler holds its own
    // reference. Each call it forwards is logged in Calls by the index of the interface method.
    void SetUp() override { Handler.Events = ComPtr<IContainerModeEvents>(Events.Get()); }

    ComPtr<TRecordingModeEvents> Events = MakeComObject<TRecordingModeEvents>();
    TCustomContainer Container{nullptr};
    TContainerModeCOM Handler{&Container, 0};
};

// Every forwarded operation once, in the interface's order.
void CallEveryOperation(TContainerModeCOM& H)
{
    // These locals only receive output; their values are never checked here.
    std::string caption, hint, longCaption;
    int image = 0, group = 0, order = 0, count = 0;
    bool flag = false;
    TShortCut shortCut = 0;
    uint16_t key = 0;
    char32_t ch = 0;
    TFlatPoint p{0, 0};
    TMessage message;
    TBitmap bitmap;
    bitmap.SetSize(4, 4);
    // The calls follow the interface's method order, so a correct forwarding logs 0, 1, 2 … in
    // turn, 30 calls in all.
    H.Activate();
    H.Deactivate(nullptr, 0);
    H.ContextPopup(1, 2, nullptr, flag);
    H.ContextPopupClosed();
    H.GetDescription(caption, hint, longCaption, image, flag, shortCut, group, order);
    H.GetItemGroupCount();
    H.GetItemGroup(0, caption, image, count);
    H.GetItem(0, 0, caption, image, flag, shortCut);
    H.IsItemChecked();
    H.DrawItemImage(0, 0, bitmap.Canvas(), {0, 0, 4, 4});
    H.InitiateAction();
    H.WndProc(message, flag);
    H.WindowCreated();
    H.GetCursor(0, 1, 2);
    H.MouseDown(mbLeft, 0, 1, 2, flag);
    H.MouseUp(mbLeft, 0, 1, 2, flag);
    H.MouseMove(0, 1, 2);
    H.MouseWheel(0, {1, 2}, true, flag);
    H.MouseEnter();
    H.MouseLeave();
    H.KeyDown(key, 0);
    H.KeyUp(key, 0);
    H.KeyPress(ch);
    H.Tracking(p, p);
    H.Tracked(p, flag);
    H.ViewChanged();
    H.BeforeContentDraw();
    H.AfterContentDraw();
    H.AfterPaint();
    H.BeforePaint();
}

TEST_F(OutsideMode, ForwardsEachOperationToItsMethod)
{
    CallEveryOperation(Handler);
    // Thirty entries, 0 to 29, one for each call made by CallEveryOperation.
    std::vector<int> expected(30);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(Events->Calls, expected);
}

TEST_F(OutsideMode, KeepsTheBaseBehaviourOfWhatItDoesNotForward)
{
    TBitmap bitmap;
    // Listener queries, the name and the layer-draw hooks are answered by the base class and must
    // leave Calls empty.
    EXPECT_FALSE(Handler.IsMouseListener());
    EXPECT_FALSE(Handler.IsKeyListener());
    EXPECT_EQ(Handler.GetName(), "ContainerModeCOM");
    Handler.BeforeLayerDraw(nullptr, bitmap.Canvas(), bitmap);
    Handler.AfterLayerDraw(nullptr, bitmap.Canvas(), bitmap);
    EXPECT_TRUE(Events->Calls.empty());
}

TEST_F(OutsideMode, WithoutEventsTheParametersStayAsPassed)
{
    // With no events object every call must pass harmlessly, and every in-out parameter must keep
    // the value it came in with.
    Handler.Events.Reset();
    CallEveryOperation(Handler);
    std::string caption = "Масштаб", hint = "h", longCaption = "l";
    int image = 7, group = 20, order = 10;
    bool enabled = false;
    TShortCut shortCut = 73;
    Handler.GetDescription(caption, hint, longCaption, image, enabled, shortCut, group, order);
    EXPECT_EQ(caption, "Масштаб");
    EXPECT_EQ(hint, "h");
    EXPECT_EQ(longCaption, "l");
    EXPECT_EQ(image, 7);
    EXPECT_FALSE(enabled);
    EXPECT_EQ(shortCut, 73);
    EXPECT_EQ(group, 20);
    EXPECT_EQ(order, 10);
    bool handled = true;
    Handler.MouseDown(mbLeft, 0, 1, 2, handled);
    EXPECT_TRUE(handled);
    TFlatPoint p{3, 4};
    Handler.Tracking({0, 0}, p);
    EXPECT_EQ(p.X, 3);
    EXPECT_EQ(p.Y, 4);
    EXPECT_EQ(Handler.GetCursor(0, 0, 0), 0);
    EXPECT_EQ(Handler.GetItemGroupCount(), 0);
}

TEST_F(OutsideMode, ConvertsWhatComesBack)
{
    EXPECT_EQ(Handler.GetCursor(0, 5, 5), 0);

    // A raw 1 is nonzero, so it converts to true even though it is not the usual all-ones true
    // value.
    Events->Flag = WordBool::FromRaw(1);
    bool handled = false;
    Handler.MouseUp(mbRight, 0, 1, 2, handled);
    EXPECT_TRUE(handled);
    EXPECT_TRUE(Handler.IsItemChecked());

    // Only the low 16 bits of the returned number survive, whether as the cursor, the key code or
    // the shortcut.
    Events->Number = int32_t(0x7FFF0000 | 0x8123);
    EXPECT_EQ(uint16_t(Handler.GetCursor(0, 5, 5)), 0x8123);
    uint16_t key = 13;
    Handler.KeyDown(key, 0);
    EXPECT_EQ(key, 0x8123);

    // The UTF-16 caption comes back as UTF-8 text. The image keeps its value.
    Events->Caption = u"Отрезок";
    std::string caption = "old";
    int image = 3;
    bool enabled = true;
    TShortCut shortCut = 0;
    Handler.GetItem(0, 1, caption, image, enabled, shortCut);
    EXPECT_EQ(caption, "Отрезок");
    EXPECT_EQ(image, 3);
    EXPECT_EQ(shortCut, 0x8123);
}

TEST_F(OutsideMode, TrackedMovesOnlyWhatTheObjectChanged)
{
    // Only NewY is set, so X must keep 1.25. The default Flag leaves go true until VARIANT_FALSE
    // is set.
    Events->NewY = 9.5;
    TFlatPoint p{1.25, 2};
    bool go = true;
    Handler.Tracked(p, go);
    EXPECT_EQ(p.X, 1.25);
    EXPECT_EQ(p.Y, 9.5);
    EXPECT_TRUE(go);
    Events->Flag = VARIANT_FALSE;
    Handler.Tracked(p, go);
    EXPECT_FALSE(go);
}

TEST_F(OutsideMode, ReleasesTheObjectWithTheHandler)
{
    auto handler = std::make_unique<TContainerModeCOM>(&Container, 0);
    handler->Events = ComPtr<IContainerModeEvents>(Events.Get());
    // Destroying the handler must release exactly the one reference it held.
    const uint32_t held = Events->RefCount();
    handler.reset();
    EXPECT_EQ(Events->RefCount(), held - 1);
}

} // namespace
