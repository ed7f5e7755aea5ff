// The pauses inside parameter blocks on a busy machine: blocks sent through the real serial
// control (QtCommControl) to the simulator over a pseudo-terminal, as the parameter boxes send
// them on a port that a series holds, while a full repaint of a large spectrum window of eight
// overlaid curves is pending at every wait of the link and busy processes run on every core (one or
// four a core: busy_per_core).
//
// The instrument may end a block on a pause of 50 ms, and the program checks its own pacing
// against 25 ms; the goal is a largest pause under 20 ms where real-time scheduling is granted.
// The pauses are measured as the instrument heard them (the simulator's log of every byte and
// when it read it, to a tenth of a millisecond): median_gap_ms and largest_gap_ms over every pause
// between two bytes of a try of a block, its command's to its first data byte included, whole or
// cut short by the program's own check, and over_25ms, the pauses past the program's bound;
// heard_whole and heard_cut count the tries. program_largest_ms is the largest pause as the program's own
// check saw it, sent_again the blocks its check sent again, unsent the blocks not sent in two
// tries (refused_per_1000 the same per 1,000 blocks), and realtime 1 where the system granted the
// scheduling. With realtime 0 the program asks
// for none, as for a user whose limits allow none. repaint_ms is what one repaint costs.
//
// The number of blocks is BENCH_BLOCKS, 1,000 unless set; BENCH_SIM_LOG keeps the simulator's log
// there.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "BenchSimulator.h"
#include "ChartBenchData.h"
#include "acquisition/AcquisitionContext.h"
#include "acquisition/ParameterBlocks.h"
#include "charts/ChartDriver.h"
#include "doubles/ScriptedOperator.h"
#include "platform/RealFileSystem.h"
#include "platform/SystemClock.h"
#include "qt/QtWindowCanvas.h"
#include "qt/comm/QtCommControl.h"
#include "shared/ProgramState.h"

namespace tav {
namespace {

// Processes that do nothing but use up a core each, until the object goes.
class BusyMachine {
public:
    explicit BusyMachine(int processes) {
        for (int i = 0; i < processes; ++i) {
            const pid_t pid = fork();
            if (pid == 0) {
                for (;;) asm volatile("");
            }
            if (pid > 0) pids_.push_back(pid);
        }
    }
    ~BusyMachine() {
        for (pid_t pid : pids_) kill(pid, SIGKILL);
        for (pid_t pid : pids_) waitpid(pid, nullptr, 0);
    }

private:
    std::vector<pid_t> pids_;
};

// A clock that asks the system for no real-time scheduling.
class OrdinaryClock : public SystemClock {
public:
    bool BeginPunctual() override { return false; }
};

// Every wait of the link finds a whole spectrum window to paint again: eight overlaid curves of
// 2202 points on 1920 by 1200 pixels.
class RepaintingWindows : public AcquisitionWindows {
public:
    RepaintingWindows() : state_(bench::OverlayState()), canvas_(Twips(96)) { canvas_.Resize(QSize(1920, 1200), 1.0); }
    Canvas& MainFormSurface() override { return canvas_; }
    bool ReadSpectrumFile(int16_t) override { return false; }
    SpectrumReadResult ReadSpectrumFileUntold(int16_t, std::string&) override { return SpectrumReadResult::ReadError; }
    void SetDisplayChannel(int16_t) override {}
    void SetDialogFileName(const std::string&) override {}
    void ShowDrawing() override {
        const auto start = std::chrono::steady_clock::now();
        canvas_.Cls();
        state_->FirstOverlaySlot = 0;
        std::string title;
        DrawChart(*state_, canvas_, view_, 7, title);
        benchmark::DoNotOptimize(canvas_.Image().constBits());
        repaintMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        ++repaints;
    }
    double repaintMs = 0;
    int repaints = 0;

private:
    std::unique_ptr<ProgramState> state_;
    QtWindowCanvas canvas_;
    MainWindowView view_;
};

struct Heard {
    double seconds;
    unsigned char byte;
};

// The bytes in the simulator's log ("   12.3456 heard 01 00 64"), each with when it was read.
std::vector<Heard> ReadLog(const std::string& path) {
    std::vector<Heard> heard;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        double t = 0;
        std::string word;
        if (!(fields >> t >> word) || word != "heard") continue;
        for (std::string hex; fields >> hex;) heard.push_back({t, static_cast<unsigned char>(std::stoi(hex, nullptr, 16))});
    }
    return heard;
}

// The tries of a block in what the instrument heard: each begins with its command after a
// silence (the pause that ends a block lies between two tries), and runs for as long as the bytes
// are those of the block. Every pause inside a try goes into `pauses`, a cut one's too.
struct Tries {
    std::vector<double> pauses;
    int whole = 0, cut = 0;
};

Tries TriesOfTheBlock(const std::vector<Heard>& heard, const std::string& block) {
    constexpr double SilenceBeforeMs = 90;  // the program leaves 100 ms after every block
    Tries tries;
    for (size_t i = 0; i < heard.size(); ++i) {
        if (heard[i].byte != static_cast<unsigned char>(block[0])) continue;
        if (i > 0 && (heard[i].seconds - heard[i - 1].seconds) * 1000.0 < SilenceBeforeMs) continue;
        size_t k = 1;
        for (; k < block.size() && i + k < heard.size(); ++k) {
            const double pause = (heard[i + k].seconds - heard[i + k - 1].seconds) * 1000.0;
            if (heard[i + k].byte != static_cast<unsigned char>(block[k]) || pause >= SilenceBeforeMs) break;
            tries.pauses.push_back(pause);
        }
        ++(k == block.size() ? tries.whole : tries.cut);
        i += k - 1;
    }
    return tries;
}

void BM_ParameterBlockPauses(benchmark::State& bench) {
    const bool realTime = bench.range(0) != 0;
    const int busyPerCore = static_cast<int>(bench.range(1));
    const char* env = std::getenv("BENCH_BLOCKS");
    const int blocks = env && *env ? std::atoi(env) : 1000;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    int argc = 1;
    char name[] = "bench_qt_parameter_block";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);

    QTemporaryDir logDir;
    const char* keep = std::getenv("BENCH_SIM_LOG");
    const std::string log = keep && *keep ? std::string(keep) : logDir.path().toStdString() + "/sim.log";
    QProcess sim;
    sim.setStandardErrorFile(QString::fromStdString(log));
    if (!bench::StartSimulatorAsCom1(sim, {"--log"})) {
        bench.SkipWithError("instrument-sim did not start");
        return;
    }

    auto state = std::make_unique<ProgramState>();
    state->IntegrationTime = 100;
    state->NumToAverage = 1;
    state->CommPortNumber = 1;
    state->ReadAddress = 1;
    std::unique_ptr<SystemClock> clock = realTime ? std::make_unique<SystemClock>() : std::make_unique<OrdinaryClock>();
    QtCommControl comm;
    ScriptedOperator op;
    RealFileSystem fs;
    RepaintingWindows windows;
    AcquisitionContext ctx{*state, comm, *clock, fs, op, windows};
    if (!bench::HoldCom1Open(comm, *state)) {
        bench.SkipWithError("cannot open the simulator's port");
        return;
    }
    const std::string block = "\x01" + ParameterBlockBytes(*state);

    std::vector<double> programLargest;
    int unsent = 0, realTimeGranted = 0;
    {
        BusyMachine busy(busyPerCore * static_cast<int>(std::thread::hardware_concurrency()));
        for (auto _ : bench) {
            for (int k = 0; k < blocks; ++k) {
                if (!ParameterBlock(ctx)) ++unsent;
                programLargest.push_back(ctx.pacing.longestGapMs);
                realTimeGranted += ctx.pacing.realTime ? 1 : 0;
            }
        }
    }
    clock->Sleep(200);  // the simulator has read and logged the last block
    comm.SetPortOpen(false);
    unsetenv("TAVOLIN_COM1");
    sim.terminate();
    sim.waitForFinished(3000);

    Tries tries = TriesOfTheBlock(ReadLog(log), block);
    std::vector<double>& pauses = tries.pauses;
    if (pauses.empty()) {
        bench.SkipWithError("the simulator's log holds no block");
        return;
    }
    std::sort(pauses.begin(), pauses.end());
    bench.counters["blocks"] = blocks;
    bench.counters["heard_whole"] = tries.whole;
    bench.counters["heard_cut"] = tries.cut;
    bench.counters["median_gap_ms"] = pauses[pauses.size() / 2];
    bench.counters["largest_gap_ms"] = pauses.back();
    bench.counters["over_25ms"] = static_cast<double>(pauses.end() - std::upper_bound(pauses.begin(), pauses.end(), 25.0));
    bench.counters["program_largest_ms"] = *std::max_element(programLargest.begin(), programLargest.end());
    bench.counters["sent_again"] = ctx.pacing.sentAgain;
    bench.counters["unsent"] = unsent;
    bench.counters["refused_per_1000"] = 1000.0 * unsent / blocks;
    bench.counters["realtime"] = realTimeGranted == blocks ? 1 : 0;
    bench.counters["repaint_ms"] = windows.repaints > 0 ? windows.repaintMs / windows.repaints : 0;
}

BENCHMARK(BM_ParameterBlockPauses)
    ->ArgNames({"realtime", "busy_per_core"})
    ->Args({1, 4})
    ->Args({0, 1})
    ->Args({0, 4})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace tav
