// Whether a process of the program can take a termination signal yet.

#pragma once

#include <QtGlobal>

#include <csignal>
#include <fstream>
#include <string>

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

}  // namespace tav::test
