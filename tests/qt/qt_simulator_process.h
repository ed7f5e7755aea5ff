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
#include <functional>
#include <iostream>
#include <string>

namespace tav::test {

// The words of the simulator's note that the machine did not run it in time.
inline constexpr const char* LateNote = "the machine did not run the simulator for";

// What the simulators of one attempt noted; they add to it as they end.
struct SimulatorNotes {
    std::string text;
    bool Late() const { return text.find(LateNote) != std::string::npos; }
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

// Runs `attempt` (which starts its simulators with the notes it is given) until it passes, or
// fails with every simulator on time, or has run `attempts` times.
inline void UntilOnTime(const std::function<void(SimulatorNotes&)>& attempt, int attempts = 3) {
    for (int n = 1;; ++n) {
        ::testing::TestPartResultArray results;
        SimulatorNotes notes;
        {
            ::testing::ScopedFakeTestPartResultReporter intercept(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
            attempt(notes);
        }
        bool failed = false;
        for (int i = 0; i < results.size(); ++i) failed |= results.GetTestPartResult(i).failed();
        if (failed && notes.Late() && n < attempts) {
            std::cout << "Attempt " << n << " failed while the machine did not run the simulator in time; again.\n";
            continue;
        }
        for (int i = 0; i < results.size(); ++i) {
            const ::testing::TestPartResult& r = results.GetTestPartResult(i);
            if (r.failed()) ADD_FAILURE_AT(r.file_name() ? r.file_name() : "", r.line_number()) << r.message();
            else if (r.skipped()) GTEST_SKIP() << r.message();
        }
        if (failed && !notes.text.empty()) ADD_FAILURE() << "The simulator noted (attempt " << n << "):\n" << notes.text;
        return;
    }
}

}  // namespace tav::test
