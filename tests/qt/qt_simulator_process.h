// The simulated instrument as a child process on a pseudo-terminal, for the Qt tests that talk
// to it through the real serial control. Its first output line is the device path.
//
// A pseudo-terminal carries no time with its bytes: the simulator hears a byte when it reads it,
// so a machine too busy to run it promptly can turn a fault that a test injects into another one
// (a block that was late, a parameter block that ran into the next command, an acknowledgement
// heard at the speed set after it). The simulator notes each such moment on its standard error.
// A case against it therefore runs in `UntilOnTime`: when it fails and one of its simulators
// noted that it ran late, the case runs again from the start, a few times at most; a failure of
// an attempt in which every simulator ran on time (or of the last attempt) is reported with what
// the simulators noted. On a quiet machine every case runs once, and every check holds as written.

#pragma once

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <cstdio>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace tav::test {

// The words of the simulator's note that the machine did not run it in time.
inline constexpr const char* LateNote = "the machine did not run the simulator for";

// A scan command as the simulator noted that it took it ("instrument-sim: at 1.234 s took command
// 02 (Scan# 0)", and " after a parameter block it lost" when the block before it was cut).
struct TakenCommandNote {
    int mode = 0;
    int scanNumber = 0;
    bool afterLostBlock = false;
};

// What the simulators of one attempt noted; they add to it as they end.
struct SimulatorNotes {
    std::string text;
    bool Late() const { return text.find(LateNote) != std::string::npos; }
    std::vector<TakenCommandNote> Commands() const {
        std::vector<TakenCommandNote> commands;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            const size_t at = line.find(" took command ");
            if (line.rfind("instrument-sim:", 0) != 0 || at == std::string::npos) continue;
            TakenCommandNote c;
            if (std::sscanf(line.c_str() + at, " took command %x (Scan# %d)", &c.mode, &c.scanNumber) != 2) continue;
            c.afterLostBlock = line.find("after a parameter block it lost") != std::string::npos;
            commands.push_back(c);
        }
        return commands;
    }
    bool LoaderHeardStrayBytes() const { return text.find("reached the loader before its wake-up") != std::string::npos; }
};

// What a case asks of the instrument's memory; anything else is a rule of safety broken.
struct MemoryAsked {
    bool writes = false;    // a scan command with a Scan# other than 0
    bool readOuts = false;
    bool erases = false;
};

// One attempt of a case against the simulator (UntilOnTime). Its checks are of two kinds: what
// a machine too busy to run the simulator in time may rightly change (a block arrived, a scan
// was taken, the exact bytes), which fail the attempt, and the rules of safety, which fail the
// case in every attempt, late or not: those given to Safety, and those that the simulators'
// notes show broken (a scan command after a parameter block the instrument lost, a memory
// write, read-out or erase that the case did not ask for, a byte that reached a loader before
// its wake-up).
class Attempt {
public:
    SimulatorNotes notes;  // for the attempt's simulators
    MemoryAsked memory;

    // Runs checks of rules of safety.
    void Safety(const std::function<void()>& checks) {
        ::testing::ScopedFakeTestPartResultReporter intercept(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &safety_);
        checks();
    }
    // The rules that the simulators' notes tell, once they have ended.
    void CheckNotedRules() {
        Safety([this] {
            for (const TakenCommandNote& c : notes.Commands()) {
                EXPECT_FALSE(c.afterLostBlock) << "a scan command followed a parameter block the instrument lost";
                EXPECT_TRUE(c.mode != 0x40 || memory.erases) << "the instrument's memory erased unasked";
                EXPECT_TRUE(c.mode != 0x30 || memory.readOuts) << "a read-out unasked";
                EXPECT_TRUE(c.mode != 0x02 || c.scanNumber == 0 || memory.writes)
                    << "a memory write unasked (Scan# " << c.scanNumber << ")";
            }
            EXPECT_FALSE(notes.LoaderHeardStrayBytes()) << "a loader heard bytes before its wake-up";
        });
    }
    bool SafetyFailed() const { return Failed(safety_); }
    const ::testing::TestPartResultArray& SafetyResults() const { return safety_; }

    static bool Failed(const ::testing::TestPartResultArray& results) {
        for (int i = 0; i < results.size(); ++i)
            if (results.GetTestPartResult(i).failed()) return true;
        return false;
    }

private:
    ::testing::TestPartResultArray safety_;
};

class SimulatorProcess {
public:
    // `notes`: the attempt's record (UntilOnTime); without one, a failing test shows the notes itself.
    explicit SimulatorProcess(const QStringList& args = {}, SimulatorNotes* notes = nullptr) : record_(notes) {
        process_.start(INSTRUMENT_SIM_PATH, args);
        if (!process_.waitForStarted(30000)) return;
        for (int i = 0; i < 300 && !process_.canReadLine(); ++i) process_.waitForReadyRead(100);
        path_ = process_.readLine().trimmed().toStdString();
    }
    explicit SimulatorProcess(SimulatorNotes* notes) : SimulatorProcess({}, notes) {}
    ~SimulatorProcess() {
        const std::string notes = Stop();
        if (record_) record_->text += notes;
        else if (::testing::Test::HasFailure() && !notes.empty()) ADD_FAILURE() << "The simulator noted:\n" << notes;
    }
    // Ends the simulator; what it noted on its standard error.
    std::string Stop() {
        if (process_.state() != QProcess::NotRunning) {
            process_.terminate();
            if (!process_.waitForFinished(3000)) {
                process_.kill();
                process_.waitForFinished(3000);
            }
        }
        notes_ += process_.readAllStandardError().toStdString();
        return notes_;
    }
    // Ends it at once, as a device that is pulled; true once it is gone.
    bool Kill() {
        process_.kill();
        return process_.waitForFinished(5000);
    }
    // Waits (at most `milliseconds`) until the simulator has noted these words on its standard
    // error; true once it has.
    bool WaitForNote(const std::string& words, int milliseconds) {
        process_.setReadChannel(QProcess::StandardError);
        for (int waited = 0; notes_.find(words) == std::string::npos; waited += 20) {
            if (waited > milliseconds || process_.state() == QProcess::NotRunning) return false;
            process_.waitForReadyRead(20);
            notes_ += process_.readAllStandardError().toStdString();
        }
        return true;
    }
    SimulatorProcess(const SimulatorProcess&) = delete;
    SimulatorProcess& operator=(const SimulatorProcess&) = delete;

    const std::string& Path() const { return path_; }
    qint64 Pid() const { return process_.processId(); }

private:
    SimulatorNotes* record_;
    QProcess process_;
    std::string path_;
    std::string notes_;
};

// The failures of `results`, one after the other.
inline std::string Describe(const ::testing::TestPartResultArray& results) {
    std::string text;
    for (int i = 0; i < results.size(); ++i) {
        const ::testing::TestPartResult& r = results.GetTestPartResult(i);
        if (r.failed()) text += std::string(r.file_name() ? r.file_name() : "") + ":" + std::to_string(r.line_number()) +
                                ": " + r.message() + "\n";
    }
    return text;
}

// Checks of rules of safety run as the scope ends, however it ends (an ASSERT that failed
// included): declare it after what they look at.
class SafetyAtExit {
public:
    SafetyAtExit(Attempt& attempt, std::function<void()> checks) : attempt_(attempt), checks_(std::move(checks)) {}
    ~SafetyAtExit() { attempt_.Safety(checks_); }
    SafetyAtExit(const SafetyAtExit&) = delete;
    SafetyAtExit& operator=(const SafetyAtExit&) = delete;

private:
    Attempt& attempt_;
    std::function<void()> checks_;
};

// Reports the failures of `results` as the case's own.
inline void Report(const ::testing::TestPartResultArray& results) {
    for (int i = 0; i < results.size(); ++i) {
        const ::testing::TestPartResult& r = results.GetTestPartResult(i);
        if (r.failed()) ADD_FAILURE_AT(r.file_name() ? r.file_name() : "", r.line_number()) << r.message();
    }
}

// Runs `attempt` (which starts its simulators with its notes) until it passes, or `attempts`
// times. A rule of safety broken fails the case at once, late or not. Any other failure of an
// attempt in which a simulator ran late runs the case again from the start; one in which every
// simulator ran on time fails the case. When no attempt ran on time, the case says so and is
// skipped: its rules of safety held, and what lateness may change could not be checked.
inline void UntilOnTime(const std::function<void(Attempt&)>& attempt, int attempts = 3) {
    for (int n = 1;; ++n) {
        ::testing::TestPartResultArray results;
        Attempt a;
        {
            ::testing::ScopedFakeTestPartResultReporter intercept(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
            attempt(a);
        }
        a.CheckNotedRules();
        const bool failed = Attempt::Failed(results);
        if (a.SafetyFailed()) {
            Report(a.SafetyResults());
            Report(results);
            ADD_FAILURE() << "A rule of safety was broken (attempt " << n << (a.notes.Late() ? ", late" : "")
                          << "). The simulator noted:\n" << a.notes.text;
            return;
        }
        if (failed && a.notes.Late() && n < attempts) {
            std::cout << "Attempt " << n << " failed while the machine did not run the simulator in time; again.\n";
            continue;
        }
        if (failed && a.notes.Late()) {
            GTEST_SKIP() << "No attempt of " << attempts << " ran on time: the rules of safety held in each, and "
                         << "what a busy machine may change was not checked. The last attempt's failures:\n"
                         << Describe(results) << "The simulator noted:\n" << a.notes.text;
        }
        for (int i = 0; i < results.size(); ++i)
            if (results.GetTestPartResult(i).skipped()) GTEST_SKIP() << results.GetTestPartResult(i).message();
        Report(results);
        if (failed) ADD_FAILURE() << "The simulator noted (attempt " << n << "):\n" << a.notes.text;
        return;
    }
}

}  // namespace tav::test
