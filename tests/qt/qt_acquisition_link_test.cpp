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

// The machine's clock, as the program has it (its deadlines and its punctual acts with real-time
// scheduling included), counting the milliseconds the link asked to sleep: what a transfer waited
// for, which a busy machine can only make smaller (a wait's bound passes in fewer sleeps), where
// the time it took grows with the load.
class SleepTally : public SystemClock {
public:
    void Sleep(double milliseconds) override {
        slept += std::max(0.0, milliseconds);
        SystemClock::Sleep(milliseconds);
    }
    void SleepUntil(double monotonicMs) override {
        slept += std::max(0.0, monotonicMs - MonotonicMs());
        SystemClock::SleepUntil(monotonicMs);
    }
    double slept = 0;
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
    test::UntilOnTime([](test::Attempt& attempt) {
        QtLink link({}, attempt.notes);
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
    test::UntilOnTime([](test::Attempt& attempt) {
        QtLink link({"--drop-after=3"}, attempt.notes);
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
    test::UntilOnTime([](test::Attempt& attempt) {
        QtLink link({"--loader", "--wake-zero"}, attempt.notes);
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

// The tries of `block` in what the instrument heard, when every byte belongs to one: each begins
// with the block's command, and is the whole block or its beginning (a try the program cut and
// sent again). The block's data bytes hold no command byte, so the tries part unambiguously.
struct Tries {
    int whole = 0, cut = 0;
    bool onlyTries = true;
};

Tries TriesOf(const std::string& heard, const std::string& block) {
    Tries tries;
    for (size_t at = 0; at < heard.size();) {
        size_t n = 0;
        while (n < block.size() && at + n < heard.size() && heard[at + n] == block[n]) ++n;
        if (n == 0) {
            tries.onlyTries = false;
            return tries;
        }
        ++(n == block.size() ? tries.whole : tries.cut);
        at += n;
    }
    return tries;
}

// Blocks one after the other on a port that a series holds, each sent as the parameter boxes send
// it (the boot probe first): every block arrives whole, once the program has sent again any try
// that the machine held up; the probe changes the line's speed only once the last byte of the
// block before has had the time to be heard at its own (the other end of a pseudo-terminal hears
// a byte at the speed the line has when it reads it). The instrument takes no command meanwhile.
TEST(QtAcquisitionLink, BlocksOneAfterAnotherOnAHeldPortArriveWhole) {
    test::UntilOnTime([](test::Attempt& attempt) {
        QtLink link({"--log"}, attempt.notes);
        ASSERT_TRUE(link.Ready());
        link.state.NumToAverage = 2;
        link.state.ReadAddress = 2;
        const std::string block = "\x01" + ParameterBlockBytes(link.state);
        ASSERT_EQ(block.find('\x01', 1), std::string::npos);
        link.comm.CommPort = 1;
        ASSERT_TRUE(link.comm.SetSettings("115200,N,8,1"));
        ASSERT_TRUE(link.comm.SetPortOpen(true));
        link.state.PortHeldOpen = true;
        constexpr int Blocks = 20;
        int sent = 0;
        for (int k = 0; k < Blocks; ++k) sent += ParameterBlock(link.ctx) ? 1 : 0;
        QThread::msleep(100);
        link.comm.SetPortOpen(false);
        const test::SimulatorNotes noted{link.sim.Stop()};
        const Tries tries = TriesOf(HeardInLog(noted.text), block);
        EXPECT_EQ(sent, Blocks);
        EXPECT_TRUE(tries.onlyTries) << "every byte heard belongs to a try of the block";
        EXPECT_EQ(tries.whole, Blocks);
        EXPECT_EQ(tries.cut, link.ctx.pacing.sentAgain) << "a try the program cut, and only such a one, came short";
        attempt.Safety([&] { EXPECT_TRUE(noted.Commands().empty()) << "no scan command"; });
    });
}

// An instrument slow to answer the parameter command: the program's pacing counts from the
// answer, so each block arrives whole and each scan on a port opened anew (which owes the
// instrument its parameters) is taken, with its block before it.
TEST(QtAcquisitionLink, AnInstrumentSlowToAnswerTheParameterCommandGetsEveryBlockAndTakesItsScans) {
    for (const char* late : {"40", "200"}) {
        SCOPED_TRACE(std::string("answering ") + late + " ms late");
        test::UntilOnTime([&](test::Attempt& attempt) {
            QtLink link({"--log", QString("--late-parameter-answer=") + late}, attempt.notes);
            ASSERT_TRUE(link.Ready());
            constexpr int Scans = 3;
            for (int k = 0; k < Scans; ++k) {
                link.state.InstrumentParametersUnknown = true;
                EXPECT_EQ(AcquireScanPair(link.ctx, 10, 0), AcquireResult::Data) << "scan " << k;
                EXPECT_FALSE(link.state.InstrumentParametersUnknown);
            }
            const test::SimulatorNotes noted{link.sim.Stop()};
            const std::string block = "\x01" + ParameterBlockBytes(link.state);
            const std::string heard = HeardInLog(noted.text);
            int blocks = 0;
            for (size_t at = heard.find(block); at != std::string::npos; at = heard.find(block, at + 1)) ++blocks;
            EXPECT_EQ(blocks, Scans);
            EXPECT_EQ(noted.Commands().size(), static_cast<size_t>(Scans));
        });
    }
}

}  // namespace
}  // namespace tav
