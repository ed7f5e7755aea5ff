/*
 * Reads the local wall clock and the monotonic clock through POSIX calls and sleeps against them.
 * Timer and Now each take one clock_gettime plus localtime_r reading from ReadLocalNow, so the
 * fields of a reading agree. BeginPunctual stores the thread's old policy and priority in policy_
 * and priority_ and sets punctual_; EndPunctual restores them only while punctual_ is set, and a
 * second Begin before End returns false.
 */
#include "platform/SystemClock.h"

#include <pthread.h>
#include <sched.h>

#include <cerrno>
#include <cmath>
#include <ctime>

namespace tav {

namespace {

struct LocalNow {
    std::tm tm{};
    long nanoseconds = 0;
};

// localtime_r fills the caller's tm, so no static buffer is shared between threads.
LocalNow ReadLocalNow() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    LocalNow now;
    localtime_r(&ts.tv_sec, &now.tm);
    now.nanoseconds = ts.tv_nsec;
    return now;
}

}  // namespace

float SystemClock::Timer() {
    LocalNow now = ReadLocalNow();
    // A leap second (tm_sec 60) is folded into the last second of the day.
    int second = now.tm.tm_sec > 59 ? 59 : now.tm.tm_sec;
    // For example 13:45:07.5 gives 13*3600 + 45*60 + 7 + 0.5 = 49507.5.
    double seconds = now.tm.tm_hour * 3600.0 + now.tm.tm_min * 60.0 + second + now.nanoseconds / 1e9;
    float t = static_cast<float>(seconds);
    // Single precision rounds the last 4 ms of the day up to SecondsPerDay.
    if (t >= SecondsPerDay) t = std::nextafter(SecondsPerDay, 0.0f);
    return t;
}

CivilTime SystemClock::Now() {
    LocalNow now = ReadLocalNow();
    CivilTime t;
    t.year = now.tm.tm_year + 1900;
    t.month = now.tm.tm_mon + 1;
    t.day = now.tm.tm_mday;
    t.hour = now.tm.tm_hour;
    t.minute = now.tm.tm_min;
    t.second = now.tm.tm_sec > 59 ? 59 : now.tm.tm_sec;
    t.millisecond = static_cast<int>(now.nanoseconds / 1000000);
    return t;
}

double SystemClock::MonotonicMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 1000.0 + ts.tv_nsec / 1e6;
}

void SystemClock::Sleep(double milliseconds) {
    // The negated comparison also turns away NaN, which fails every comparison.
    if (!(milliseconds > 0)) return;
    // A day at most keeps the conversion in range.
    if (milliseconds > SecondsPerDay * 1000.0) milliseconds = SecondsPerDay * 1000.0;
    double whole = std::floor(milliseconds / 1000.0);
    // For example 1500.25 ms gives whole = 1 and tv_nsec = 500.25 * 1e6 = 500250000.
    timespec left{static_cast<time_t>(whole), static_cast<long>((milliseconds - whole * 1000.0) * 1e6)};
    // Floating-point rounding could reach 1e9, which nanosleep rejects as out of range.
    if (left.tv_nsec > 999999999) left.tv_nsec = 999999999;
    // On EINTR, nanosleep writes the time still left back into left, so the loop sleeps only the
    // rest.
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

void SystemClock::SleepUntil(double monotonicMs) {
    if (!(monotonicMs > MonotonicMs())) return;
    const double whole = std::floor(monotonicMs / 1000.0);
    timespec at{static_cast<time_t>(whole), static_cast<long>((monotonicMs - whole * 1000.0) * 1e6)};
    if (at.tv_nsec > 999999999) at.tv_nsec = 999999999;
    // clock_nanosleep returns the error number instead of setting errno; since the deadline is
    // absolute, a retry needs no recalculation.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
    }
}

bool SystemClock::BeginPunctual() {
    if (punctual_) return false;
    sched_param own{};
    if (pthread_getschedparam(pthread_self(), &policy_, &own) != 0) return false;
    // A thread that already runs in real time keeps its own scheduling.
    if (policy_ == SCHED_FIFO || policy_ == SCHED_RR) return false;
    priority_ = own.sched_priority;
    sched_param realTime{};
    realTime.sched_priority = sched_get_priority_min(SCHED_FIFO);
    // punctual_ stays false on failure, so EndPunctual then restores nothing.
    punctual_ = pthread_setschedparam(pthread_self(), SCHED_FIFO, &realTime) == 0;
    return punctual_;
}

bool SystemClock::RealTimeInForce() {
    int policy = 0;
    sched_param own{};
    if (pthread_getschedparam(pthread_self(), &policy, &own) != 0) return false;
    return policy == SCHED_FIFO || policy == SCHED_RR;
}

void SystemClock::EndPunctual() {
    if (!punctual_) return;
    sched_param own{};
    own.sched_priority = priority_;
    pthread_setschedparam(pthread_self(), policy_, &own);
    punctual_ = false;
}

}  // namespace tav
