// The quick-info mode: a left click asks the container for a text, shows it
// until the hint-hide pause (2500 ms) has passed on a hand-moved clock, and
// drops it when the view changes.

#include "container_fixture.h"
#include "test_folders.h"

#include "containers/quick_info_mode.h"
#include "platform/system/timers.h"

#include <vector>

namespace {

// Answers "Пункт 7" for clicks left of flat x = 50, nothing elsewhere.
class TInfoContainer : public TCustomContainer {
public:
    using TCustomContainer::TCustomContainer;
    // Leaves S untouched right of flat x 50. ClickWithoutInfoShowsNothing shows that the
    // OnGetQuickInfo handler is then not called at all.
    void GetQuickInfo(const TFlatPoint& FlatPos, std::string& S) override
    {
        if (FlatPos.X < 50)
            S = "Пункт 7";
    }
};

class QuickInfoMode : public testing::Test {
protected:
    void SetUp() override
    {
        Container.SetScrollBars(ssNone);
        ShowContainer(Container, 200, 100);
        const TContainerModeHandlerClass mode = ModeHandlerClass<TContainerModeQuickInfo>();
        // The mode is chosen by class, and ModeHandler() then returns that instance, which the
        // static_cast below relies on.
        Container.SetModeByClass(&mode, 0, -1, -1);
        Mode = static_cast<TContainerModeQuickInfo*>(Container.ModeHandler());
        // Records each asked point and appends a second part after "|". The mode keeps that part
        // in Text, but the box leaves it out.
        Container.OnGetQuickInfo = [this](TObject*, const TFlatPoint& P, std::string& Text) {
            Asked.push_back(P);
            Text += "|подробно";
        };
    }
    // Declared before the container, so it is destroyed after it; Advance moves it by hand.
    TManualTimerService Clock;
    TInfoContainer Container{nullptr};
    TContainerModeQuickInfo* Mode = nullptr;
    std::vector<TFlatPoint> Asked;
};

TEST_F(QuickInfoMode, DescribesItself)
{
    std::string caption, hint, longCaption;
    int image = 0, group = 0, order = 0;
    bool enabled = false;
    TShortCut shortCut = 0;
    Mode->GetDescription(caption, hint, longCaption, image, enabled, shortCut, group, order);
    EXPECT_EQ(caption, "Информация");
    EXPECT_EQ(longCaption, "Получение краткой\r\nинформации по объекту");
    EXPECT_EQ(hint, "Режим получения краткой информации по объекту");
    EXPECT_EQ(image, 344);
    EXPECT_TRUE(enabled);
    EXPECT_EQ(shortCut, 81);
    EXPECT_EQ(group, 10);
    EXPECT_EQ(order, 10);
    EXPECT_EQ(Mode->GetCursor(0, 0, 0), 128);
}

TEST_F(QuickInfoMode, ClickWithoutInfoShowsNothing)
{
    // Device x 150 is flat x 150, right of 50, so no text comes back.
    SendMouse(Container, QEvent::MouseButtonPress, Qt::LeftButton, 150, 40);
    SendMouse(Container, QEvent::MouseButtonRelease, Qt::LeftButton, 150, 40);
    EXPECT_TRUE(Asked.empty());
    EXPECT_EQ(Mode->Text(), "");
}

TEST_F(QuickInfoMode, HintHidesAfterThePause)
{
    SendMouse(Container, QEvent::MouseButtonPress, Qt::LeftButton, 20, 30);
    SendMouse(Container, QEvent::MouseButtonRelease, Qt::LeftButton, 20, 30);
    ASSERT_EQ(Asked.size(), 1u);
    EXPECT_EQ(Asked[0].X, 20);
    // Device (20, 30) becomes flat (20, -30), because flat y runs up from the top edge.
    EXPECT_EQ(Asked[0].Y, -30);
    EXPECT_EQ(Mode->Text(), "Пункт 7|подробно");
    // The box of the part before "|" at the click, on the paint copy only.
    Container.Repaint();
    EXPECT_TRUE(TScreenImage::Of(&Container).Image().save(PicturePath("quick_info_mode.png")));
    const QImage shown = TScreenImage::Of(&Container).Image();
    const QPoint corner = ClientAreaOrigin(&Container) + QPoint(20, 30);
    // The pixel at the click differs from the one diagonally outside it, so the box's corner sits
    // at the click.
    EXPECT_NE(shown.pixel(corner), shown.pixel(corner - QPoint(1, 1)));
    // At 1 ms short of the 2500 ms pause the text stays, and the last millisecond drops it.
    Clock.Advance(2499);
    EXPECT_EQ(Mode->Text(), "Пункт 7|подробно");
    Clock.Advance(1);
    EXPECT_EQ(Mode->Text(), "");
}

TEST_F(QuickInfoMode, ViewChangeDropsTheHint)
{
    SendMouse(Container, QEvent::MouseButtonPress, Qt::LeftButton, 20, 30);
    SendMouse(Container, QEvent::MouseButtonRelease, Qt::LeftButton, 20, 30);
    ASSERT_EQ(Mode->Text(), "Пункт 7|подробно");
    // A scroll counts as a view change and clears the text at once, with no clock movement.
    Container.ScrollByFlat(nullptr, 0, 5, 0);
    EXPECT_EQ(Mode->Text(), "");
}

} // namespace
