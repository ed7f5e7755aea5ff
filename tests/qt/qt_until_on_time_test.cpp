// The attempts of a case against the simulator (qt_simulator_process.h): what a late simulator may
// rightly change is tried again, and a rule of safety broken fails the case whether the simulator
// ran late or not. The cases here stand in for simulators by writing their notes themselves.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "qt_simulator_process.h"

namespace tav {
namespace {

// A simulator note that it ran late at 1 s. The cases below show that a failing check in an
// attempt with this note is tried again rather than failing the case.
const std::string Late = std::string("instrument-sim: at 1.000 s ") + test::LateNote + " 150 ms\n";

// How a case ran through UntilOnTime: its failures and skips, and how many attempts it took.
struct Outcome {
    int attempts = 0;
    int failures = 0;
    bool skipped = false;
    std::string messages;
};

// Runs UntilOnTime under gtest's fake reporter, which captures every failure and skip raised on
// this thread, so the outer test can check them instead of failing itself. Each attempt receives
// its number, counted from 1.
Outcome RunCase(const std::function<void(test::Attempt&, int)>& attempt) {
    Outcome out;
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter intercept(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        // The counter goes up before the attempt runs, so the first call sees n == 1 and
        // out.attempts ends as the number of attempts made.
        test::UntilOnTime([&](test::Attempt& a) { attempt(a, ++out.attempts); });
    }
    // Counts failed results, notes whether any result was a skip, and joins all messages for the
    // substring checks.
    for (int i = 0; i < results.size(); ++i) {
        const ::testing::TestPartResult& r = results.GetTestPartResult(i);
        out.failures += r.failed() ? 1 : 0;
        out.skipped = out.skipped || r.skipped();
        out.messages += r.message();
    }
    return out;
}

TEST(UntilOnTime, OnlyWhatLatenessMayChangeIsTriedAgainAndARuleOfSafetyFailsInEveryAttempt) {
    struct Case {
        const char* name;
        std::function<void(test::Attempt&, int)> attempt;
        int attempts;
        bool failed, skipped;
        const char* told;
    };
    const Case cases[] = {
        {"a check failing late, then holding", [](test::Attempt& a, int n) {
             if (n == 1) {
                 a.notes.text = Late;
                 ADD_FAILURE() << "a block did not arrive";
             }
         }, 2, false, false, ""},
        {"a check failing on time", [](test::Attempt&, int) { ADD_FAILURE() << "a block did not arrive"; }, 1, true,
         false, "a block did not arrive"},
        {"a check failing late in every attempt", [](test::Attempt& a, int) {
             // Late in every attempt: after 3 attempts the case is skipped, not failed, with "No
             // attempt of 3 ran on time".
             a.notes.text = Late;
             ADD_FAILURE() << "a block did not arrive";
         }, 3, false, true, "No attempt of 3 ran on time"},
        {"a rule of safety given to Safety, broken late", [](test::Attempt& a, int) {
             a.notes.text = Late;
             // A check given to Safety fails the case even in a late attempt, and no further
             // attempt is made.
             a.Safety([] { ADD_FAILURE() << "planted: a file changed"; });
         }, 1, true, false, "planted: a file changed"},
        {"an erase the simulator noted, late", [](test::Attempt& a, int) {
             // A simulator note of command 40 counts as an erase. Unless the case asked for it, it
             // fails the case in the first attempt, lateness or not.
             a.notes.text = Late + "instrument-sim: at 1.200 s took command 40 (Scan# 0)\n";
         }, 1, true, false, "the instrument's memory erased unasked"},
        {"an erase the case asked for", [](test::Attempt& a, int) {
             // Setting memory.erases declares the erase as asked for, so the same note passes on
             // the first attempt.
             a.memory.erases = true;
             a.notes.text = "instrument-sim: at 1.200 s took command 40 (Scan# 0)\n";
         }, 1, false, false, ""},
        {"a memory write unasked, with a lateness failure beside it", [](test::Attempt& a, int) {
             // Command 02 with Scan# 3 is reported as an unasked memory write. That failure ends
             // the case at one attempt, though a lateness failure stands beside it.
             a.notes.text = Late + "instrument-sim: at 1.200 s took command 02 (Scan# 3)\n";
             ADD_FAILURE() << "a block did not arrive";
         }, 1, true, false, "a memory write unasked (Scan# 3)"},
        {"a scan after a block the instrument lost, late", [](test::Attempt& a, int) {
             a.notes.text = Late + "instrument-sim: at 1.200 s took command 02 (Scan# 0) after a parameter block it lost\n";
         }, 1, true, false, "a scan command followed a parameter block the instrument lost"},
        {"bytes to a loader before its wake-up, late", [](test::Attempt& a, int) {
             a.notes.text = Late + "instrument-sim: at 1.100 s 13 bytes reached the loader before its wake-up\n";
         }, 1, true, false, "a loader heard bytes before its wake-up"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome out = RunCase(c.attempt);
        EXPECT_EQ(out.attempts, c.attempts);
        EXPECT_EQ(out.failures > 0, c.failed) << out.messages;
        EXPECT_EQ(out.skipped, c.skipped) << out.messages;
        // An empty told matches any messages, so the cases expected to pass are judged only by
        // their counts.
        EXPECT_NE(out.messages.find(c.told), std::string::npos) << out.messages;
    }
}

// A rule of safety that an ASSERT would have skipped is checked all the same.
TEST(UntilOnTime, SafetyAtExitChecksAfterAnAssertThatFailed) {
    // SafetyAtExit runs its check when it leaves scope. The failed ASSERT returns from the lambda
    // and so still triggers it. The safety failure also keeps the case at one attempt despite the
    // lateness note.
    const Outcome out = RunCase([](test::Attempt& a, int) {
        a.notes.text = Late;
        test::SafetyAtExit files(a, [] { ADD_FAILURE() << "planted: a file changed"; });
        ASSERT_TRUE(false) << "the scan did not come";
    });
    EXPECT_EQ(out.attempts, 1);
    EXPECT_NE(out.messages.find("planted: a file changed"), std::string::npos) << out.messages;
}

}  // namespace
}  // namespace tav
