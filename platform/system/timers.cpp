/*
 * Routes every TTimer's start and stop through one replaceable service. By default this is a
 * Qt-backed service; a test can swap in a manually driven clock. Each TTimer registers itself in
 * AllTimers and reaches the current service through UpdateTimer, which always stops and then
 * restarts only when Running(). SetTimerService moves every running timer from the old service to
 * the new one. TManualTimerService installs its clock overrides and itself while it lives, and
 * Advance fires due timers in tick order.
 */
#include "platform/system/timers.h"

#include "platform/system/application.h"
#include "platform/system/system_info.h"

#include <QTimer>

#include <vector>

namespace {

class TQtTimerService : public TTimerService {
public:
    void Start(TTimer& timer) override
    {
        // operator[] adds an empty entry on the first start, so each timer gets one QTimer, which
        // restarts reuse until Stop erases the entry.
        auto& qtTimer = Timers[&timer];
        if (!qtTimer) {
            qtTimer = std::make_unique<QTimer>();
            TTimer* target = &timer;
            // The connection is made only when the QTimer is created, so a restart never adds a
            // second timeout handler.
            QObject::connect(qtTimer.get(), &QTimer::timeout, [target] { RunGuarded([target] { target->Timer(); }); });
        }
        // QTimer::start on a running timer restarts it, so the new interval counts from now.
        qtTimer->start(int(timer.Interval()));
    }

    void Stop(TTimer& timer) override
    {
        auto found = Timers.find(&timer);
        // Stopping a timer that was never started does nothing.
        if (found == Timers.end())
            return;
        // The timer may be stopped from inside its own timeout: the Qt timer
        // is stopped and cut off now and freed later.
        QTimer* qtTimer = found->second.release();
        qtTimer->stop();
        qtTimer->disconnect();
        // Freed by the event loop once control returns there, after any timeout handler that is
        // still running.
        qtTimer->deleteLater();
        Timers.erase(found);
    }

    std::vector<TTimer*> Running() const
    {
        std::vector<TTimer*> list;
        for (const auto& entry : Timers)
            list.push_back(entry.first);
        return list;
    }

private:
    std::map<TTimer*, std::unique_ptr<QTimer>> Timers;
};

TQtTimerService& RealService()
{
    static TQtTimerService service;
    return service;
}

TTimerService*& Installed()
{
    static TTimerService* service = nullptr;
    return service;
}

std::vector<TTimer*>& AllTimers()
{
    static std::vector<TTimer*> timers;
    return timers;
}

} // namespace

TTimerService& TimerService()
{
    return Installed() ? *Installed() : RealService();
}

void SetTimerService(TTimerService* service)
{
    std::vector<TTimer*> running;
    // Running() depends only on the timer's own flags, so it picks out the timers the outgoing
    // service is running; they are stopped there before the switch.
    for (TTimer* timer : AllTimers())
        if (timer->Running()) {
            running.push_back(timer);
            TimerService().Stop(*timer);
        }
    Installed() = service;
    for (TTimer* timer : running)
        TimerService().Start(*timer);
}

TTimer::TTimer(TComponent* owner) : TComponent(owner)
{
    // The timer registers before UpdateTimer. With the defaults (enabled, 1000 ms) a new timer
    // starts at once.
    AllTimers().push_back(this);
    UpdateTimer();
}

TTimer::~TTimer()
{
    // The timer is stopped before it leaves the registry, so no service keeps a pointer to it.
    TimerService().Stop(*this);
    auto& all = AllTimers();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void TTimer::SetEnabled(bool value)
{
    if (value == TimerEnabled)
        return;
    TimerEnabled = value;
    UpdateTimer();
}

void TTimer::SetInterval(uint32_t value)
{
    if (value == TimerInterval)
        return;
    TimerInterval = value;
    UpdateTimer();
}

void TTimer::UpdateTimer()
{
    // Stop comes first, so disabling or an interval of 0 leaves the timer stopped, and a new
    // interval restarts the count.
    TimerService().Stop(*this);
    if (Running())
        TimerService().Start(*this);
}

void TTimer::Timer()
{
    // A copy: the handler may free this timer.
    TNotifyEvent handler = OnTimer;
    if (handler)
        handler(this);
}

TManualTimerService::TManualTimerService(uint32_t startTick, TDateTime startTime)
    : StartTick(startTick), StartTime(startTime), CurrentTick(startTick)
{
    SetTickCountOverride([this] { return uint32_t(CurrentTick); });
    SetTickCount64Override([this] { return int64_t(CurrentTick); });
    // With the defaults (tick 1000, time 45000.5), Advance(43200000) makes Now 45001.0.
    SetNowOverride([this] { return StartTime + double(CurrentTick - StartTick) / 86400000.0; });
    SetTimerService(this);
}

TManualTimerService::~TManualTimerService()
{
    SetTimerService(nullptr);
    SetTickCountOverride({});
    SetTickCount64Override({});
    SetNowOverride({});
}

void TManualTimerService::Start(TTimer& timer)
{
    // Due holds an absolute tick, counted from the current clock.
    Due[&timer] = CurrentTick + timer.Interval();
}

void TManualTimerService::Stop(TTimer& timer)
{
    Due.erase(&timer);
}

void TManualTimerService::Advance(uint32_t milliseconds)
{
    uint64_t target = CurrentTick + milliseconds;
    for (;;) {
        TTimer* next = nullptr;
        // The sentinel lies past target, so a timer due exactly at target still fires. On equal
        // ticks, the first entry in map order wins.
        uint64_t when = target + 1;
        for (const auto& [timer, due] : Due)
            if (due < when) {
                when = due;
                next = timer;
            }
        if (!next)
            break;
        CurrentTick = when;
        // The next due tick is set before the handler runs, so the handler may Stop or restart the
        // timer. With interval 300 at tick 1000, Advance(1000) fires at 1300, 1600 and 1900, then
        // ends at 2000.
        Due[next] = when + next->Interval();
        if (auto* application = Application())
            application->CallGuarded([next] { next->Timer(); });
        else
            next->Timer();
    }
    CurrentTick = target;
}
