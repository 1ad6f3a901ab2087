#include "foundation/progress.h"

#include "foundation/progress_abort_form.h"
#include "platform/system/application.h"
#include "platform/system/busy_events.h"
#include "platform/system/key_state.h"
#include "platform/text/rounding.h"
#include "platform/system/screen_cursor.h"
#include "platform/system/system_info.h"
#include "platform/system/virtual_keys.h"

#include <algorithm>

namespace {

constexpr uint32_t IdleInterval = 100;  // ms

struct TProgressState {
    int32_t Level = 0;
    std::string Caption;
    TDateTime StartTime = 0;
    uint32_t LastTick = 0;  // the last idle call, or the outer begin
    int32_t Max = 0;
    int32_t Position = 0;   // the last position handed to the display step
    int32_t LastShown = 0;
    int32_t Granule = 1;
    bool AbortRequested = false;
    bool AbortEnabled = false;
    TCursor SavedCursor = crDefault;
    bool AbortAllEnabled = false;  // nothing offers interrupting everything yet
    bool SubRangeActive = false;
    int32_t SubFrom = 0;
    int32_t SubTo = 0;
    int32_t SubPosition = 0;
    int32_t SubMax = 0;
};

// At namespace scope, so that the calls of every step reach it without the
// guard a function's static would need. Not constinit: Clang's libstdc++
// string cannot be constant-initialized.
TProgressState ProgressState;

TProgressState& State()
{
    return ProgressState;
}

bool InSubRange()
{
    return State().SubRangeActive && State().Level == 2;
}

template <typename F, typename... Args>
void Call(const F& hook, Args&&... args)
{
    if (hook)
        hook(std::forward<Args>(args)...);
}

// Shows Position: the hooks, the repaint, the cursor and the abort keys.
void DisplayPosition(TProgressState& s, int32_t position)
{
    s.LastShown = position;
    Call(ProgressHooks().OnPosition, position);
    if (Application())
        Application()->RepaintAllForms();
    SetScreenCursor(crHourGlass);
    if (s.AbortEnabled && AsyncKeyDown(VK_ESCAPE) && IsApplicationInFront())
        RequestProgressAbort();
    if (s.AbortRequested && ProgressHooks().OnAbortQuery) {
        s.AbortRequested = false;
        if (s.AbortEnabled)
            ProgressHooks().OnAbortQuery();
    }
}

// Now is the tick count the caller has just read: a step reads the clock
// once, as the loops that step per item call it millions of times, and
// most steps end here without a call.
inline void ShowPosition(int32_t position, uint32_t now)
{
    TProgressState& s = State();
    s.Position = position;
    // Unsigned arithmetic survives the wrap of the tick counter.
    if (s.Granule > 0 && position < s.LastShown + s.Granule && now - s.LastTick < IdleInterval)
        return;
    DisplayPosition(s, position);
}

} // namespace

EProgressAbort::EProgressAbort() : Exception("Операция прервана") {}

TProgressHooks& ProgressHooks()
{
    static TProgressHooks hooks = [] {
        TProgressHooks initial;
        initial.OnAbortQuery = DefaultProgressAbortQuery;
        return initial;
    }();
    return hooks;
}

void BeginProgress(int32_t Max, const std::string& Caption, int32_t Steps)
{
    TProgressState& s = State();
    Max = std::max(Max, 0);
    s.Caption = Caption;
    ++s.Level;
    if (InSubRange()) {
        s.SubPosition = 0;
        s.SubMax = Max;
        return;
    }
    if (s.Level != 1)
        return;
    s.StartTime = Now();
    s.LastTick = TickCount();
    s.Max = Max;
    Call(ProgressHooks().OnBegin, Max, Caption, s.AbortEnabled);
    s.AbortRequested = false;
    s.Position = 0;
    s.LastShown = 0;
    s.Granule = Steps == 0 ? 0 : Steps < 2 ? 1 : Max / Steps;
    s.SavedCursor = GetScreenCursor();
    SetScreenCursor(crHourGlass);
    // An Escape pressed before the operation began (closing an edit, say)
    // is no request to interrupt it: only one pressed from now on asks.
    ForgetKeyPress(VK_ESCAPE);
}

void EndProgress()
{
    TProgressState& s = State();
    if (s.Level == 0)
        return;
    --s.Level;
    if (s.SubRangeActive && s.Level == 1)
        ShowPosition(s.SubTo, TickCount());
    else if (s.Level == 0) {
        SetScreenCursor(s.SavedCursor);
        Call(ProgressHooks().OnEnd);
    }
}

void SetProgress(int32_t Position)
{
    TProgressState& s = State();
    uint32_t now = TickCount();
    if (now - s.LastTick > IdleInterval) {
        s.LastTick = now;
        Call(ProgressHooks().OnIdle);
        ProcessEventsWhileBusy();
        now = TickCount();
    }
    if (InSubRange()) {
        s.SubPosition = std::clamp(Position, 0, s.SubMax);
        const double share = static_cast<double>(s.SubPosition) / (static_cast<double>(s.SubMax) + 1)
                             * (static_cast<double>(s.SubTo) - s.SubFrom + 1);
        ShowPosition(s.SubFrom + RoundToInt32(share), now);
    } else if (s.Level == 1) {
        ShowPosition(std::clamp(Position, 0, s.Max), now);
    }
}

void StepProgress(int32_t Delta)
{
    if (InSubRange())
        SetProgress(State().SubPosition + Delta);
    else if (State().Level == 1)
        SetProgress(State().Position + Delta);
}

void BeginProgressRange(int32_t From, int32_t To)
{
    TProgressState& s = State();
    if (s.Level != 1 || s.SubRangeActive)
        return;
    s.SubFrom = From;
    s.SubTo = std::max(From, To);
    SetProgress(From);
    s.SubRangeActive = true;
}

void EndProgressRange()
{
    TProgressState& s = State();
    if (!s.SubRangeActive)
        return;
    s.SubRangeActive = false;
    if (s.Level == 1)
        SetProgress(s.SubTo);
}

void SetProgressAbortEnabled(bool Enabled)
{
    TProgressState& s = State();
    if (Enabled == s.AbortEnabled)
        return;
    s.AbortEnabled = Enabled;
    Call(ProgressHooks().OnAbortEnabledChange, Enabled);
}

bool GetProgressAbortEnabled()
{
    return State().AbortEnabled;
}

void RequestProgressAbort()
{
    if (State().AbortEnabled)
        State().AbortRequested = true;
}

void DefaultProgressAbortQuery()
{
    const TProgressState& s = State();
    const double percent = s.Max > 0 ? static_cast<double>(s.Position) / s.Max * 100 : 0;
    const TModalResult result = ShowProgressAbortForm(s.Caption, s.AbortAllEnabled, s.StartTime, percent);
    if (result == mrYes)
        throw EProgressAbortCur();
    if (result == mrAll)
        throw EProgressAbortAll();
}
