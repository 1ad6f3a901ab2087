#include "foundation/progress.h"

#include "platform/system_info.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Collects what the facility tells the window, on a clock that moves only
// when the test moves it.
class Progress : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetTickCountOverride([this] { return Tick; });
        ProgressHooks().OnBegin = [this](int32_t max, const std::string& caption, bool) {
            Events.push_back("begin " + std::to_string(max) + " " + caption);
        };
        ProgressHooks().OnEnd = [this] { Events.push_back("end"); };
        ProgressHooks().OnPosition = [this](int32_t position) { Shown.push_back(position); };
        ProgressHooks().OnIdle = [this] { ++Idles; };
    }
    void TearDown() override
    {
        ProgressHooks() = TProgressHooks{};
        SetTickCountOverride({});
    }

    uint32_t Tick = 5000;
    std::vector<std::string> Events;
    std::vector<int32_t> Shown;
    int Idles = 0;
};

} // namespace

TEST_F(Progress, ShowsAPositionOncePerGranule)
{
    BeginProgress(100, "Расчёт", 10);
    for (int i = 0; i <= 100; ++i)
        SetProgress(i);
    EndProgress();
    EXPECT_EQ(Shown, (std::vector<int32_t>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    EXPECT_EQ(Events, (std::vector<std::string>{"begin 100 Расчёт", "end"}));
}

TEST_F(Progress, WithoutStepsShowsEveryPositionClamped)
{
    BeginProgress(100, "", 0);
    for (const int32_t position : {0, 1, 150, -5})
        SetProgress(position);
    EndProgress();
    EXPECT_EQ(Shown, (std::vector<int32_t>{0, 1, 100, 0}));
}

TEST_F(Progress, NestedLevelsAreNotShown)
{
    BeginProgress(10, "outer", 0);
    BeginProgress(1000, "inner", 0);
    SetProgress(5);  // a nested level's position is ignored
    EndProgress();
    SetProgress(20);
    EndProgress();
    EndProgress();  // nothing is open any more
    EXPECT_EQ(Shown, (std::vector<int32_t>{10}));
    EXPECT_EQ(Events, (std::vector<std::string>{"begin 10 outer", "end"}));
}

TEST_F(Progress, IdlesAfterMoreThan100Milliseconds)
{
    BeginProgress(1000, "", 10);  // granule 100
    SetProgress(1);               // less than a granule, no time passed: hidden
    Tick += 100;
    SetProgress(2);  // 100 ms since the start: shown, but no idle call yet
    EXPECT_EQ(Idles, 0);
    EXPECT_EQ(Shown, (std::vector<int32_t>{2}));
    Tick += 1;
    SetProgress(3);  // the idle call restarts the clock, so a short advance stays hidden
    EXPECT_EQ(Idles, 1);
    Tick += 101;
    SetProgress(4);
    EXPECT_EQ(Idles, 2);
    EndProgress();
    EXPECT_EQ(Shown, (std::vector<int32_t>{2}));
}
