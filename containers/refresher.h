#pragma once
// The refresher: one timer for all containers that draws their pending
// content in the background. It works only while no input waits, and one
// cycle over all containers may take at most RefreshTimeBudget; content not
// finished by then goes on at the next tick. The timer stops when a cycle
// finishes inside its budget.

#include "platform/system/timers.h"

#include <cstdint>
#include <limits>

// A moment of TickCount64 (milliseconds) by which drawing should stop.
using TDeadline = std::int64_t;
inline constexpr TDeadline NoDeadline = std::numeric_limits<TDeadline>::max();

// The time one refresh cycle may take, in milliseconds.
inline constexpr int RefreshTimeBudget = 1000;

// Whether finished content is improved by supersampling in the time left
// over, and by which factor. Off in the program; tests switch it on.
extern bool SuperSampling;
extern int SuperSampleFactor;

class TRefresher {
public:
    TRefresher();

    // Starts the timer (again) at 1 ms.
    void Wake();
    void Stop();
    // Whether the timer runs: some content is still to be drawn.
    bool IsActive() const;
    // One refresh cycle over all containers.
    void Tick();

    TTimer Timer{nullptr};
    // False while a cycle runs.
    bool Ready = true;
};

// The program's one refresher.
TRefresher& Refresher();
