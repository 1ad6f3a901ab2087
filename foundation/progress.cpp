#include "foundation/progress.h"

#include "platform/system_info.h"

#include <algorithm>

namespace {

constexpr uint32_t IdleInterval = 100;  // ms

struct TProgressState {
    int32_t Level = 0;
    int32_t Max = 0;
    int32_t LastShown = 0;
    int32_t Granule = 1;
    uint32_t LastTick = 0;  // the last idle call, or the outer begin
};

TProgressState& State()
{
    static TProgressState state;
    return state;
}

// Milliseconds since the last idle call; unsigned arithmetic survives the
// wrap of the tick counter.
uint32_t SinceLastTick()
{
    return TickCount() - State().LastTick;
}

void ShowPosition(int32_t position)
{
    TProgressState& s = State();
    if (s.Granule > 0 && position < s.LastShown + s.Granule && SinceLastTick() < IdleInterval)
        return;
    s.LastShown = position;
    if (ProgressHooks().OnPosition)
        ProgressHooks().OnPosition(position);
}

} // namespace

TProgressHooks& ProgressHooks()
{
    static TProgressHooks hooks;
    return hooks;
}

void BeginProgress(int32_t Max, const std::string& Caption, int32_t Steps)
{
    TProgressState& s = State();
    Max = std::max(Max, 0);
    if (++s.Level != 1)
        return;
    s.LastTick = TickCount();
    s.Max = Max;
    if (ProgressHooks().OnBegin)
        ProgressHooks().OnBegin(Max, Caption, false);
    s.LastShown = 0;
    s.Granule = Steps == 0 ? 0 : Steps < 2 ? 1 : Max / Steps;
}

void EndProgress()
{
    TProgressState& s = State();
    if (s.Level == 0)
        return;
    if (--s.Level == 0 && ProgressHooks().OnEnd)
        ProgressHooks().OnEnd();
}

void SetProgress(int32_t Position)
{
    TProgressState& s = State();
    if (SinceLastTick() > IdleInterval) {
        s.LastTick = TickCount();
        if (ProgressHooks().OnIdle)
            ProgressHooks().OnIdle();
    }
    if (s.Level == 1)
        ShowPosition(std::clamp(Position, 0, s.Max));
}
