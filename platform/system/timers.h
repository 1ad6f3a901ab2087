#pragma once
// TTimer and the one timer service that runs every timer of the program.
// The real service uses Qt's timers; a test installs TManualTimerService,
// which moves the clock (TickCount and Now) by hand and fires the timers
// that fall due on the way.

#include "platform/forms/components.h"
#include "platform/text/date_time.h"

#include <cstdint>
#include <map>
#include <memory>

class TTimer;

class TTimerService {
public:
    virtual ~TTimerService() = default;
    // Starts (or restarts) Timer with its Interval / stops it.
    virtual void Start(TTimer& Timer) = 0;
    virtual void Stop(TTimer& Timer) = 0;
};

// The service in use; the real one unless a test installed another.
TTimerService& TimerService();

// Installs Service (nullptr restores the real one); running timers are
// moved to the new service.
void SetTimerService(TTimerService* Service);

// Fires OnTimer every Interval milliseconds while Enabled; an interval of 0
// stops it. A handler may free its own timer.
class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* AOwner);
    ~TTimer() override;

    bool Enabled() const { return TimerEnabled; }
    void SetEnabled(bool Value);
    uint32_t Interval() const { return TimerInterval; }
    void SetInterval(uint32_t Value);
    // Whether the service runs it now.
    bool Running() const { return TimerEnabled && TimerInterval > 0; }

    TNotifyEvent OnTimer;

    // Called by the service when the interval has passed.
    virtual void Timer();

private:
    void UpdateTimer();
    bool TimerEnabled = true;
    uint32_t TimerInterval = 1000;
};

// A clock moved by hand: installs itself as the timer service and as the
// TickCount, TickCount64 and Now overrides while it lives.
class TManualTimerService : public TTimerService {
public:
    explicit TManualTimerService(uint32_t StartTick = 1000, TDateTime StartTime = 45000.5);
    ~TManualTimerService() override;

    void Start(TTimer& Timer) override;
    void Stop(TTimer& Timer) override;

    // Moves the clock by Milliseconds, firing each timer whenever it falls
    // due on the way, earliest first.
    void Advance(uint32_t Milliseconds);

    uint32_t Tick() const { return CurrentTick; }

private:
    uint32_t StartTick;
    TDateTime StartTime;
    uint64_t CurrentTick;
    std::map<TTimer*, uint64_t> Due;
};
