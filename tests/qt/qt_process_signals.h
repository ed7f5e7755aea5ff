// Whether a process of the program can take a termination signal yet.

#pragma once

#include <QProcess>
#include <QtGlobal>

#include <csignal>
#include <fstream>
#include <string>

#include "qt_test_app.h"

namespace tav::test {

// Whether the process has SIGTERM blocked, which the program does first thing in main(). Before
// that, while the libraries load, no program of its own can take a signal.
inline bool TerminationBlocked(qint64 pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("SigBlk:", 0) == 0) return (std::stoull(line.substr(7), nullptr, 16) >> (SIGTERM - 1)) & 1;
    }
    return false;
}

// Starts the program in `folder` with `env` and waits until it can take a termination signal (or
// has ended already); false when it did not start or never got so far.
inline bool StartUntilItTakesSignals(QProcess& program, const std::string& folder, const QProcessEnvironment& env) {
    program.setWorkingDirectory(QString::fromStdString(folder));
    program.setProcessEnvironment(env);
    program.start(TAVOLIN_PATH, QStringList());
    if (!program.waitForStarted(10000)) return false;
    const qint64 pid = program.processId();
    return WaitFor([&] { return TerminationBlocked(pid) || program.state() == QProcess::NotRunning; }, 30000);
}

}  // namespace tav::test
