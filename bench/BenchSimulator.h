#pragma once
// The simulator for the link's benchmarks: the instrument-sim found through INSTRUMENT_SIM_PATH,
// else beside the build folder's bench/ folder, started on a pseudo-terminal that becomes COM1.

#include <QProcess>
#include <QStringList>

#include "platform/comm/CommControl.h"
#include "shared/ProgramState.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace tav::bench {

inline std::string SimulatorPath() {
    if (const char* env = std::getenv("INSTRUMENT_SIM_PATH"); env && *env) return env;
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (self.parent_path().parent_path() / "instrument-sim").string();
}

// Starts the simulator with `args` and points TAVOLIN_COM1 at its terminal; false when it did not
// start or name its terminal.
inline bool StartSimulatorAsCom1(QProcess& sim, const QStringList& args) {
    sim.start(QString::fromStdString(SimulatorPath()), args);
    if (!sim.waitForStarted(5000)) return false;
    for (int i = 0; i < 50 && !sim.canReadLine(); ++i) sim.waitForReadyRead(100);
    const std::string device = sim.readLine().trimmed().toStdString();
    if (device.empty()) return false;
    setenv("TAVOLIN_COM1", device.c_str(), 1);
    return true;
}

// COM1 opened at the line speed of scans and held, as timed acquisition holds it; false when it
// cannot be opened.
inline bool HoldCom1Open(CommControl& comm, ProgramState& state) {
    comm.CommPort = 1;
    comm.SetSettings("115200,N,8,1");
    if (!comm.SetPortOpen(true)) return false;
    state.PortHeldOpen = true;
    return true;
}

}  // namespace tav::bench
