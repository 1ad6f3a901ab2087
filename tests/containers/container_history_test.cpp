// The view history: at most 128 views, no repeated entry, and a walk back
// that is not recorded again.

#include "container_fixture.h"

namespace {

class ContainerHistory : public testing::Test {
protected:
    void SetUp() override
    {
        ShowContainer(Container, 200, 100);
        Container.OnScaleChange = [this](TObject*) { ++Changes; };
    }
    TCustomContainer Container{nullptr};
    int Changes = 0;
};

TEST_F(ContainerHistory, KeepsTheNewest128Views)
{
    for (int i = 0; i <= 128; ++i) {
        Container.SetViewOrigin({double(i), 0});
        Container.PushView();
    }
    EXPECT_EQ(Container.ViewHistoryCount(), 128);
    EXPECT_EQ(Container.GetLastView()->Origin.X, 128);
    for (int i = 0; i < 128; ++i)
        Container.PreviousView();
    // The view of origin 0 was dropped: the oldest kept one is origin 1.
    EXPECT_EQ(Container.ViewOrigin().X, 1);
    EXPECT_EQ(Container.ViewHistoryCount(), 0);
}

TEST_F(ContainerHistory, TheSameViewIsStoredOnce)
{
    Container.SetViewScale(3);
    Container.PushView();
    Container.PushView();
    EXPECT_EQ(Container.ViewHistoryCount(), 1);
    EXPECT_EQ(Container.GetLastView()->ViewScale, 3);
}

TEST_F(ContainerHistory, PreviousViewOnAnEmptyHistoryFiresNothing)
{
    EXPECT_EQ(Container.GetLastView(), nullptr);
    Container.PreviousView();
    EXPECT_EQ(Changes, 0);
}

// SetView records the view it leaves; walking back applies the recorded
// view without recording it, and recording works again afterwards.
TEST_F(ContainerHistory, WalkingBackIsNotRecorded)
{
    Container.SetView({10, 20}, 0, 2);
    Container.SetView({30, 40}, 0, 4);
    EXPECT_EQ(Container.ViewHistoryCount(), 2);
    Changes = 0;
    Container.PreviousView();
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Container.ViewOrigin().X, 10);
    EXPECT_EQ(Container.ViewOrigin().Y, 20);
    EXPECT_EQ(Container.ViewScale(), 2);
    EXPECT_EQ(Container.ViewHistoryCount(), 1);
    Container.SetView({50, 60}, 0, 2);
    EXPECT_EQ(Container.ViewHistoryCount(), 2);
    EXPECT_EQ(Container.GetLastView()->Origin.X, 10);
}

TEST_F(ContainerHistory, ThePlainSettersRecordNothing)
{
    Container.SetViewScale(5);
    Container.SetViewOrigin({1, 2});
    Container.SetView({1, 2}, 0, 5 * (1 + 1e-13));  // the same view within 1e-12
    EXPECT_EQ(Container.ViewHistoryCount(), 0);
}

// The flag that keeps the walk back out of the history is cleared also when
// applying the view fails.
TEST_F(ContainerHistory, AFailedWalkBackStillRecordsLaterViews)
{
    Container.SetView({10, 20}, 0, 2);
    Container.OnScaleChange = [](TObject*) { throw Exception("view refused"); };
    EXPECT_THROW(Container.PreviousView(), Exception);
    Container.OnScaleChange = nullptr;
    Container.SetView({70, 80}, 0, 3);
    EXPECT_EQ(Container.ViewHistoryCount(), 1);
}

} // namespace
