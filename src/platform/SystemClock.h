#pragma once
// The machine's local wall clock and its monotonic clock. Sleep really sleeps, so waits built on
// it do not spin.

#include "platform/Clock.h"

namespace tav {

class SystemClock : public Clock {
public:
    // Seconds since local midnight; never SecondsPerDay (the last instant of the day stays
    // below it).
    float Timer() override;
    CivilTime Now() override;
    double MonotonicMs() override;  // CLOCK_MONOTONIC
    void Sleep(double milliseconds) override;  // nothing for 0 or less
    void SleepUntil(double monotonicMs) override;
    // SCHED_FIFO at its lowest priority for the calling thread, and its own policy back after.
    bool BeginPunctual() override;
    void EndPunctual() override;
    bool RealTimeInForce() override;  // SCHED_FIFO or SCHED_RR

private:
    bool punctual_ = false;
    int policy_ = 0;
    int priority_ = 0;
};

}  // namespace tav
