// The scan transfer through the Qt serial control on the simulator's pseudo-terminal, in real
// time: a scan pair, a link that drops in the middle, and a firmware download from the loader.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QThread>

#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "acquisition/AcquisitionRig.h"
#include "acquisition/FirmwareDownload.h"
#include "acquisition/ParameterBlocks.h"
#include "acquisition/ScanAcquisition.h"
#include "platform/SystemClock.h"
#include "qt/comm/QtCommControl.h"
#include "qt_simulator_process.h"

namespace tav {
namespace {

using test::SimulatorProcess;

// The machine's clock, counting the milliseconds the link asked to sleep: what a transfer waited
// for, which a busy machine can only make smaller (a wait's bound passes in fewer sleeps), where
// the time it took grows with the load.
class SleepTally : public Clock {
public:
    float Timer() override { return real_.Timer(); }
    CivilTime Now() override { return real_.Now(); }
    double MonotonicMs() override { return real_.MonotonicMs(); }
    void Sleep(double milliseconds) override {
        slept += std::max(0.0, milliseconds);
        real_.Sleep(milliseconds);
    }
    double slept = 0;

private:
    SystemClock real_;
};

// The transfer's context on the Qt serial control, in a folder of its own, with COM1 on the
// simulator, which notes into `notes`.
class QtLink {
public:
    explicit QtLink(const QStringList& simArgs, test::SimulatorNotes& notes) : sim(simArgs, &notes) {
        if (!QCoreApplication::instance()) app_ = std::make_unique<QCoreApplication>(argc_, argv_);
        state.IntegrationTime = 100;
        state.NumToAverage = 1;
        state.CommPortNumber = 1;
        state.StartDir = dir.Path();
        for (int i = 0; i < WaveLengthCount; ++i) state.WaveLength[i] = 300.0f + 3.3f * (i + 1);
        if (!sim.Path().empty()) setenv("TAVOLIN_COM1", sim.Path().c_str(), 1);
    }
    ~QtLink() { unsetenv("TAVOLIN_COM1"); }
    bool Ready() const { return !sim.Path().empty(); }

    SimulatorProcess sim;
    std::unique_ptr<ProgramState> stateStore = std::make_unique<ProgramState>();
    ProgramState& state = *stateStore;
    SleepTally clock;
    QtCommControl comm;
    ScriptedOperator op;
    test::TempDir dir;
    RealFileSystem fs{dir.Path()};
    acqtest::FakeWindows windows;
    AcquisitionContext ctx{state, comm, clock, fs, op, windows};

private:
    int argc_ = 1;
    char name_[16] = "test_qt";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QCoreApplication> app_;
};

TEST(QtAcquisitionLink, AScanPairArrivesWhole) {
    test::UntilOnTime([](test::SimulatorNotes& notes) {
        QtLink link({}, notes);
        ASSERT_TRUE(link.Ready());
        ProgramState& state = link.state;
        ASSERT_EQ(AcquireScanPair(link.ctx, 10, 0), AcquireResult::Data);
        EXPECT_FALSE(link.comm.PortOpen());
        EXPECT_FALSE(state.NoInstrumentResponse);

        // The same instrument in process, given the same command, measures the same pair.
        SimulatedInstrument reference;
        reference.Feed(std::string(1, '\x02'), 0.0);
        reference.Advance(1.0);
        const ScanPair& pair = reference.LastPair();
        for (int i = 0; i < 256; ++i) {
            ASSERT_EQ(state.Ch1Data[10][i], pair.reference[i]) << i;
            ASSERT_EQ(state.Ch1Data[0][i], pair.sample[i]) << i;
        }
        EXPECT_NEAR(state.Temperature, 25.0f, 0.01f);
    });
}

// The link goes dead after block 3: the pass gives up after a block's wait or two, not after the
// scan command's 3 s or a wait for every block left of the pair.
TEST(QtAcquisitionLink, ADropInTheMiddleEndsQuicklyWithoutData) {
    test::UntilOnTime([](test::SimulatorNotes& notes) {
        QtLink link({"--drop-after=3"}, notes);
        ASSERT_TRUE(link.Ready());
        ProgramState& state = link.state;
        state.Ch1Data[0][5] = 123.0f;
        EXPECT_EQ(AcquireScanPair(link.ctx, 10, 0), AcquireResult::NoResponse);
        EXPECT_LT(link.clock.slept, 1500.0);
        EXPECT_TRUE(state.NoInstrumentResponse);
        EXPECT_FALSE(link.comm.PortOpen());
        EXPECT_EQ(state.Ch1Data[0][5], 123.0f);
    });
}

// The simulator notices an opened port only after a few milliseconds, too late for the boot
// probe's single read; the download itself does not depend on that, so it is started directly
// here (the probe's road into it is tested in process).
TEST(QtAcquisitionLink, AnInstrumentInItsLoaderTakesItsFirmwareThenScans) {
    test::UntilOnTime([](test::SimulatorNotes& notes) {
        QtLink link({"--loader", "--wake-zero"}, notes);
        ASSERT_TRUE(link.Ready());
        const std::string end = "S804000000FB";
        ASSERT_TRUE(link.dir.Write("OLMMASTR.S19", "S1060000010203F3\r\n" + end + "\r\n"));
        ASSERT_TRUE(link.dir.Write("OLMSLAVE.S19", "S1060100040506E9\r\n" + end + "\r\n"));
        DownloadFirmware(link.ctx);
        EXPECT_FALSE(link.state.NoInstrumentResponse);
        EXPECT_FALSE(link.comm.PortOpen());
        EXPECT_EQ(link.windows.mainForm.PrintedTexts(),
                  (std::vector<std::string>{"                         L0ADING MASTER...",
                                            "                         L0ADING SLAVE...",
                                            "                         SYSTEM READY"}));
        EXPECT_TRUE(link.op.Messages().empty());
        ASSERT_EQ(AcquireScanPair(link.ctx, 10, 0), AcquireResult::Data);
        EXPECT_NEAR(link.state.Temperature, 25.0f, 0.01f);
    });
}

// The pseudo-terminal carries neither time nor line speed with its bytes, so the simulator must
// read them promptly. A machine too busy to run it in time may make a test fail: the simulator
// notes when that happened, and the failing test shows the note.
TEST(QtAcquisitionLink, TheSimulatorNotesWhenTheMachineDidNotRunItInTime) {
    test::SimulatorNotes notes;
    QtLink link({"--log"}, notes);  // the log says when it sees the port open
    ASSERT_TRUE(link.Ready());
    SimulatorProcess& sim = link.sim;
    QtCommControl& comm = link.comm;
    comm.CommPort = 1;
    ASSERT_TRUE(comm.SetSettings("115200,N,8,1"));
    ASSERT_TRUE(comm.SetPortOpen(true));
    ASSERT_TRUE(sim.WaitForNote("port opened", 10000));
    ::kill(static_cast<pid_t>(sim.Pid()), SIGSTOP);
    QThread::msleep(60);
    ::kill(static_cast<pid_t>(sim.Pid()), SIGCONT);
    EXPECT_TRUE(sim.WaitForNote(test::LateNote, 10000));
    comm.SetPortOpen(false);
}

// The bytes the simulator logged as heard ("  12.3456 heard 01 00 64"), in order.
std::string HeardInLog(const std::string& log) {
    std::string heard;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        double t = 0;
        std::string word;
        if (!(fields >> t >> word) || word != "heard") continue;
        for (std::string hex; fields >> hex;) heard.push_back(static_cast<char>(std::stoi(hex, nullptr, 16)));
    }
    return heard;
}

// Blocks one after the other on a port that a series holds: the boot probe of each exchange
// changes the line's speed only once the last byte of the block before has had the time to be
// heard at its own (the other end of a pseudo-terminal hears a byte at the speed the line has
// when it reads it), so that every block arrives whole.
TEST(QtAcquisitionLink, BlocksOneAfterAnotherOnAHeldPortArriveWhole) {
    test::UntilOnTime([](test::SimulatorNotes& notes) {
        QtLink link({"--log"}, notes);
        ASSERT_TRUE(link.Ready());
        link.comm.CommPort = 1;
        ASSERT_TRUE(link.comm.SetSettings("115200,N,8,1"));
        ASSERT_TRUE(link.comm.SetPortOpen(true));
        link.state.PortHeldOpen = true;
        constexpr int Blocks = 20;
        for (int k = 0; k < Blocks; ++k) ASSERT_TRUE(ParameterBlock(link.ctx)) << k;
        QThread::msleep(100);
        link.comm.SetPortOpen(false);
        const std::string block = acqtest::WholeParameterBlock(100, 1, 0, 10, 1);
        EXPECT_EQ(HeardInLog(link.sim.Stop()), acqtest::Repeat(block, Blocks));
    });
}

}  // namespace
}  // namespace tav
