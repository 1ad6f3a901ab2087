/*
 * Checks that a TManualTimerService drives TTimer objects from a clock the test advances: each
 * enabled timer fires at every multiple of its interval in order of due time, TickCount and Now
 * follow the clock, and a handler that frees its timer or a zero interval stops the firing.
 */
#include "gui_application_environment.h"

#include "platform/system/system_info.h"
#include "platform/system/timers.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(ManualTimers, FireAsTheClockAdvances)
{
    TManualTimerService clock(1000, 45000.0);
    TTimer fast(nullptr), slow(nullptr);
    fast.SetInterval(100);
    slow.SetInterval(250);
    std::vector<std::pair<char, uint32_t>> fired;
    fast.OnTimer = [&](TObject*) { fired.emplace_back('f', TickCount()); };
    slow.OnTimer = [&](TObject*) { fired.emplace_back('s', TickCount()); };
    clock.Advance(300);
    // Over 300 ms the 100 ms timer is due at 1100, 1200 and 1300 and the 250 ms one at 1250, so
    // the slow firing falls between the second and third fast ones.
    EXPECT_EQ(fired, (std::vector<std::pair<char, uint32_t>>{{'f', 1100}, {'f', 1200}, {'s', 1250}, {'f', 1300}}));
    EXPECT_EQ(TickCount(), 1300u);
    EXPECT_DOUBLE_EQ(Now(), 45000.0 + 300.0 / 86400000.0);
    fast.SetEnabled(false);
    fired.clear();
    clock.Advance(200);
    EXPECT_EQ(fired, (std::vector<std::pair<char, uint32_t>>{{'s', 1500}}));
}

TEST(ManualTimers, AHandlerMayFreeItsTimer)
{
    TManualTimerService clock;
    auto timer = std::make_unique<TTimer>(nullptr);
    timer->SetInterval(10);
    int fired = 0;
    timer->OnTimer = [&](TObject*) {
        ++fired;
        timer.reset();
    };
    // A 10 ms interval over 100 ms would fire ten times, so a single firing shows that the freed
    // timer is not fired again.
    clock.Advance(100);
    EXPECT_EQ(fired, 1);
}

TEST(ManualTimers, ZeroIntervalStops)
{
    TManualTimerService clock;
    TTimer timer(nullptr);
    timer.SetInterval(0);
    int fired = 0;
    timer.OnTimer = [&](TObject*) { ++fired; };
    clock.Advance(5000);
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(timer.Running());
}

} // namespace
