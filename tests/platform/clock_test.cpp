/*
 * Checks the clock texts and both clocks. FakeClock keeps time as whole microseconds since
 * midnight plus a date. It moves on by a read step after each Now or Timer reading, and it rolls
 * the date across midnight in either direction. SystemClock is checked against its own Now, a
 * steady clock and its own monotonic milliseconds. Most FakeClock tests first set the read step to
 * 0, so readings do not move the time they check. The real-time test needs the thread to start
 * under the normal policy, and checks that the scope gives that policy back when it ends.
 */
#include <gtest/gtest.h>

#include <pthread.h>
#include <sched.h>

#include <chrono>
#include <cmath>

#include "doubles/FakeClock.h"
#include "platform/SystemClock.h"
#include "support/Dates.h"

namespace tav {
namespace {

using test::Date;

// Dates come out as month, day, year, with two-digit month and day and a four-digit year; times
// come out as two-digit hours, minutes and seconds on a 24-hour clock.
TEST(ClockTexts, AreZeroPaddedInTheirFixedOrder) {
    CivilTime t = Date(2024, 3, 7);
    t.hour = 9;
    t.minute = 5;
    t.second = 3;
    EXPECT_EQ(DateTextSlashes(t), "03/07/2024");
    EXPECT_EQ(DateTextDashes(t), "03-07-2024");
    EXPECT_EQ(TimeText(t), "09:05:03");
    t.hour = 23;
    t.minute = 59;
    t.second = 59;
    EXPECT_EQ(TimeText(t), "23:59:59");
    EXPECT_EQ(DateTextSlashes(Date(1999, 12, 31)), "12/31/1999");
}

TEST(FakeClock, ReadsWhatWasSetAndStepsAfterEachReading) {
    FakeClock clock;
    clock.Set(10, 30, 15, 250, Date(2024, 5, 17));
    CivilTime now = clock.Now();
    EXPECT_EQ(DateTextSlashes(now), "05/17/2024");
    EXPECT_EQ(TimeText(now), "10:30:15");
    EXPECT_EQ(now.millisecond, 250);
    // 10:30:15.250 is 37815.25 s, so 37815250000 µs. The extra 100 is one read step taken after
    // Now. MicrosSinceMidnight itself is no reading, as a Readings() of 2 (Now and Timer) shows.
    EXPECT_EQ(clock.MicrosSinceMidnight(), 37815250000LL + 100);

    float t = clock.Timer();
    // Timer reads at 37815250100 µs, which is 37815.2501 s. A float near that value is only good
    // to a few thousandths, so a near-equality check is used.
    EXPECT_FLOAT_EQ(t, 37815.2501f);
    EXPECT_EQ(clock.Readings(), 2);

    // With a step of 0, two readings in a row agree exactly.
    clock.SetReadStepMicros(0);
    float a = clock.Timer();
    EXPECT_EQ(clock.Timer(), a);
}

TEST(FakeClock, KeepsWholeMicrosecondsNearMidnight) {
    // Ten thousand small steps late in the day: a clock held in single-precision seconds would
    // not move at all (a step is far below its resolution there).
    FakeClock clock;
    clock.SetReadStepMicros(0);
    clock.Set(23, 50, 0);
    // 10000 steps of 0.1 ms make exactly one second, so 23:50:00 becomes 23:50:01.
    for (int i = 0; i < 10000; ++i) clock.Advance(0.1);
    EXPECT_EQ(clock.MicrosSinceMidnight(), (23 * 3600 + 50 * 60 + 1) * 1000000LL);
    // Sleep moves the fake time too: 1000 sleeps of 0.5 ms add 500000 µs, and each sleep is
    // counted and summed in milliseconds.
    for (int i = 0; i < 1000; ++i) clock.Sleep(0.5);
    EXPECT_EQ(clock.MicrosSinceMidnight(), (23 * 3600 + 50 * 60 + 1) * 1000000LL + 500000);
    EXPECT_EQ(clock.Sleeps(), 1000);
    EXPECT_DOUBLE_EQ(clock.SleptMilliseconds(), 500.0);
}

TEST(FakeClock, CrossingMidnightMovesTheDate) {
    struct Case {
        CivilTime before;
        double advanceMs;
        const char* date;
        const char* time;
    };
    const Case cases[] = {
        {Date(2024, 2, 28), 2, "02/29/2024", "00:00:00"},   // leap year
        {Date(2023, 2, 28), 2, "03/01/2023", "00:00:00"},
        {Date(2024, 12, 31), 2, "01/01/2025", "00:00:00"},
        {Date(1900, 2, 28), 2, "03/01/1900", "00:00:00"},   // century, not a leap year
        {Date(2000, 2, 28), 2, "02/29/2000", "00:00:00"},   // 400 years: a leap year
        {Date(2024, 1, 31), 86400000.0 + 2, "02/02/2024", "00:00:00"},
        {Date(2024, 3, 1), -86400000.0, "02/29/2024", "23:59:59"},  // put back a whole day
    };
    for (const Case& c : cases) {
        FakeClock clock;
        clock.SetReadStepMicros(0);
        // Each case starts 1 ms before midnight. An advance of 2 ms lands 1 ms into the next day,
        // a further whole day lands in the day after, and minus a whole day gives the same time on
        // the day before.
        clock.Set(23, 59, 59, 999, c.before);
        clock.Advance(c.advanceMs);
        CivilTime now = clock.Now();
        EXPECT_EQ(DateTextSlashes(now), c.date) << DateTextSlashes(c.before) << " + " << c.advanceMs;
        EXPECT_EQ(TimeText(now), c.time) << DateTextSlashes(c.before) << " + " << c.advanceMs;
    }
}

TEST(FakeClock, PuttingTheClockBackAcrossMidnightGoesToTheDayBefore) {
    FakeClock clock;
    clock.SetReadStepMicros(0);
    clock.Set(0, 0, 0, 5, Date(2024, 1, 1));
    // 5 ms after midnight minus 10 ms is 5 ms before midnight of the day before, that is
    // MicrosPerDay minus 5000 µs.
    clock.Advance(-10);
    EXPECT_EQ(DateTextSlashes(clock.Now()), "12/31/2023");
    EXPECT_EQ(clock.MicrosSinceMidnight(), FakeClock::MicrosPerDay - 5000);
}

TEST(FakeClock, TimerStaysBelowAFullDay) {
    FakeClock clock;
    clock.SetReadStepMicros(0);
    clock.Set(23, 59, 59, 999);
    // 23:59:59.999 plus 999 µs is one microsecond short of a day. 86399.999999 would round to
    // 86400.0f in single precision, so Timer is expected to give the largest float below 86400
    // instead.
    clock.AdvanceMicros(999);
    float t = clock.Timer();
    EXPECT_EQ(t, std::nextafter(86400.0f, 0.0f));
    // One more microsecond is midnight, where Timer starts again from 0.
    clock.AdvanceMicros(1);
    EXPECT_EQ(clock.Timer(), 0.0f);
}

TEST(FakeClock, SleepOfNothingOrLessDoesNotMoveTime) {
    FakeClock clock;
    clock.SetReadStepMicros(0);
    clock.Set(12, 0, 0);
    // Zero and negative sleeps still count as sleeps but leave the time where it was.
    clock.Sleep(0);
    clock.Sleep(-5);
    EXPECT_EQ(clock.MicrosSinceMidnight(), 12 * 3600 * 1000000LL);
    EXPECT_EQ(clock.Sleeps(), 2);
}

TEST(FakeClock, SetCarriesOutOfRangeFields) {
    FakeClock clock;
    clock.SetReadStepMicros(0);
    // 61 s and 1500 ms carry into 10:01:02.500. Hour 24 carries into 00:00:01 of the next day.
    clock.Set(10, 0, 61, 1500);
    EXPECT_EQ(TimeText(clock.Now()), "10:01:02");
    clock.Set(24, 0, 1, 0, Date(2024, 2, 29));
    EXPECT_EQ(DateTextSlashes(clock.Now()), "03/01/2024");
    EXPECT_EQ(TimeText(clock.Now()), "00:00:01");
}

TEST(SystemClock, TimerAgreesWithNow) {
    SystemClock clock;
    // Read until the two readings fall in the same second (they may straddle a second boundary).
    for (int attempt = 0; attempt < 5; ++attempt) {
        CivilTime before = clock.Now();
        float t = clock.Timer();
        CivilTime after = clock.Now();
        // A second boundary between the two Now calls would make the expected range wrong, so that
        // attempt is dropped; five such attempts in a row fail the test.
        if (before.second != after.second) continue;
        EXPECT_GE(t, 0.0f);
        EXPECT_LT(t, 86400.0f);
        // Timer counts seconds since midnight, so it must fall within the second that Now reports.
        float expected = before.hour * 3600.0f + before.minute * 60.0f + before.second;
        EXPECT_GE(t, expected);
        EXPECT_LT(t, expected + 1.0f);
        EXPECT_GE(before.month, 1);
        EXPECT_LE(before.month, 12);
        EXPECT_GE(before.year, 2000);
        return;
    }
    ADD_FAILURE() << "readings never fell in one second";
}

TEST(SystemClock, SleepReallySleeps) {
    SystemClock clock;
    auto start = std::chrono::steady_clock::now();
    clock.Sleep(20);
    auto slept = std::chrono::steady_clock::now() - start;
    EXPECT_GE(slept, std::chrono::milliseconds(20));

    start = std::chrono::steady_clock::now();
    // Negative and zero sleeps must return at once rather than block.
    clock.Sleep(-1);
    clock.Sleep(0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

TEST(SystemClock, SleepUntilWakesAtTheDeadlineOnTheMonotonicClock) {
    SystemClock clock;
    const double deadline = clock.MonotonicMs() + 15;
    clock.SleepUntil(deadline);
    EXPECT_GE(clock.MonotonicMs(), deadline);
    const double start = clock.MonotonicMs();
    // A deadline already passed returns at once.
    clock.SleepUntil(start - 1000);  // passed: at once
    EXPECT_LT(clock.MonotonicMs() - start, 500);
}

// Real-time scheduling where the system grants it (here as root, or within the user's limits),
// and the thread's own scheduling back after; where it does not, nothing changes.
TEST(SystemClock, APunctualActRunsInRealTimeWhereGrantedAndGivesItBack) {
    auto policy = [] {
        int p = 0;
        sched_param param{};
        pthread_getschedparam(pthread_self(), &p, &param);
        return p;
    };
    SystemClock clock;
    const int own = policy();
    ASSERT_EQ(own, SCHED_OTHER);
    {
        PunctualScope act(clock);
        // The scope switches to SCHED_FIFO only when the system grants it. A second scope on a
        // thread already in real time is not granted. Skipping inside the block still ends both
        // scopes.
        EXPECT_EQ(policy(), act.Granted() ? SCHED_FIFO : SCHED_OTHER);
        PunctualScope inner(clock);
        EXPECT_FALSE(inner.Granted()) << "a thread in real time keeps it";
        if (!act.Granted()) GTEST_SKIP() << "the system grants no real-time scheduling here";
    }
    // Once the outer scope has ended, the thread is back on the policy it started with.
    EXPECT_EQ(policy(), own);
}

}  // namespace
}  // namespace tav
