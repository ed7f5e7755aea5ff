// The Qt serial control against the simulator on a pseudo-terminal: a whole pair of passes,
// a simulator killed in the middle, the open failures and the settings.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>
#include <unistd.h>

#include "qt/comm/QtCommControl.h"
#include "simulator/SimulatedInstrument.h"
#include "qt_simulator_process.h"
#include "support/comm_test_bench.h"

namespace tav {
namespace {

using Clock = std::chrono::steady_clock;

// Fixture for the serial control tests. SetUp creates a QCoreApplication only when none exists
// yet, and TearDown clears both device variables. Without that, a COM1 path set by one test would
// still be in force in the next, where PortNumbersMapToDevices expects the default /dev/ttyS0.
class QtCommControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // argc_ and argv_ are members because QCoreApplication keeps references to them, so they
        // must outlive app_.
        if (!QCoreApplication::instance()) app_ = std::make_unique<QCoreApplication>(argc_, argv_);
    }
    void TearDown() override {
        // TAVOLIN_COM2 is set only by PortNumbersMapToDevices, which also unsets it itself;
        // clearing it here covers a test that stops early on a failed assertion.
        unsetenv("TAVOLIN_COM1");
        unsetenv("TAVOLIN_COM2");
    }
    static void UseDevice(const std::string& path) { setenv("TAVOLIN_COM1", path.c_str(), 1); }
    // Points COM1 at the simulator and opens the control there; false (and why) when it fails.
    static ::testing::AssertionResult OpenOn(const test::SimulatorProcess& sim, QtCommControl& c,
                                             const char* settings) {
        // An empty path means the simulator gave no device, so there is nothing to point COM1 at.
        if (sim.Path().empty()) return ::testing::AssertionFailure() << "the simulator printed no device path";
        UseDevice(sim.Path());
        if (!c.SetSettings(settings)) return ::testing::AssertionFailure() << "settings " << settings << " refused";
        CommResult opened = c.SetPortOpen(true);
        // The control's own error text is kept in the failure, followed by the device it tried, so
        // a failed open says why.
        if (!opened) return ::testing::AssertionFailure() << opened.error << " (QSerialPort on " << sim.Path() << ")";
        return ::testing::AssertionSuccess();
    }

    // Polls until n characters came or the deadline passed.
    static std::string ReadExactly(QtCommControl& c, size_t n, int timeoutMs) {
        std::string got;
        auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (got.size() < n && Clock::now() < deadline) {
            // Sets InputLen to the count still missing, so a read asks for no more than that:
            // after 60 of 66 bytes it asks for 6, and bytes of the next block are not taken.
            c.InputLen = static_cast<int16_t>(n - got.size());
            std::string part = c.Input();
            // Sleeps 1 ms on an empty read, so the loop polls instead of spinning. A result
            // shorter than n means the deadline passed first.
            if (part.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            got += part;
        }
        return got;
    }

private:
    int argc_ = 1;
    char name_[16] = "test_qt";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QCoreApplication> app_;
};

// Command 0x02 starts a pair. The simulator sends 16 blocks of 66 bytes, and each block waits for
// the acknowledgement 0x05 before the next one is sent.
TEST_F(QtCommControlTest, CompletesAPairOfPassesWithTheSimulator) {
    test::UntilOnTime([](test::Attempt& attempt) {
        test::SimulatorProcess sim(&attempt.notes);
        QtCommControl c;
        c.CommPort = 1;
        ASSERT_TRUE(OpenOn(sim, c, "115200,N,8,1"));

        ASSERT_TRUE(c.Output(std::string(1, '\x02')));
        std::vector<std::string> blocks;
        for (int k = 1; k <= 16; ++k) {
            blocks.push_back(ReadExactly(c, 66, 5000));
            ASSERT_EQ(blocks.back().size(), 66u) << "block " << k;
            ASSERT_TRUE(c.Output(std::string(1, '\x05')));
        }
        // 200 ms of quiet after the last acknowledgement shows that the 16 blocks were the whole
        // pair.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_EQ(c.InBufferCount(), 0) << "nothing after the 16th acknowledgement";
        EXPECT_TRUE(c.LastReadResult());

        // The same instrument in process, given the same command, measured the same pair.
        SimulatedInstrument reference;
        reference.Feed(std::string(1, '\x02'), 0.0);
        reference.Advance(1.0);
        // The in-process instrument is fed the same byte at time 0 and advanced by 1.0, so its
        // pair must equal the decoded blocks.
        EXPECT_EQ(commtest::DecodePair(blocks), reference.LastPair());
        // Temperature word of the second pass: 25 degrees = 2564 = 0x0A04.
        EXPECT_EQ(static_cast<unsigned char>(blocks[15][48]), 0x0A);
        EXPECT_EQ(static_cast<unsigned char>(blocks[15][49]), 0x04);
        EXPECT_TRUE(c.SetPortOpen(false));
    });
}

// After two blocks the simulator is killed. The loop goes on asking for blocks 3 to 16 and calls
// InBufferCount and ClearInBuffer on the dead device. It expects no byte to arrive, at least one
// failure to be reported, and no hang.
TEST_F(QtCommControlTest, KilledSimulatorGivesFailuresOrEmptyReadsNotAHang) {
    test::UntilOnTime([](test::Attempt& attempt) {
        test::SimulatorProcess sim(&attempt.notes);
        QtCommControl c;
        ASSERT_TRUE(OpenOn(sim, c, "115200,N,8,1"));
        ASSERT_TRUE(c.Output(std::string(1, '\x02')));
        ASSERT_EQ(ReadExactly(c, 66, 5000).size(), 66u);
        ASSERT_TRUE(c.Output(std::string(1, '\x05')));
        ASSERT_EQ(ReadExactly(c, 66, 5000).size(), 66u);

        ASSERT_TRUE(sim.Kill());

        bool failed = false;
        size_t after = 0;
        for (int k = 3; k <= 16; ++k) {
            failed |= !c.Output(std::string(1, '\x05'));
            // At 50 ms per read, the 14 tries wait for about 0.7 s at most.
            after += ReadExactly(c, 66, 50).size();
            failed |= !c.LastReadResult();
            c.InBufferCount();
            c.ClearInBuffer();
        }
        EXPECT_EQ(after, 0u);
        EXPECT_TRUE(failed) << "a dead device is reported, not taken for a quiet one";
        c.SetPortOpen(false);
        EXPECT_FALSE(c.PortOpen());
        // With the simulator's end gone, the device can no longer be opened.
        EXPECT_FALSE(c.SetPortOpen(true)) << "the device is gone";
    });
}

// At 9600 the command is not heard as 0x02, so nothing comes back within 300 ms.
TEST_F(QtCommControlTest, SpeedMismatchWithTheSimulatorGetsNoAnswer) {
    test::UntilOnTime([](test::Attempt& attempt) {
        test::SimulatorProcess sim(&attempt.notes);
        QtCommControl c;
        ASSERT_TRUE(OpenOn(sim, c, "9600,N,8,1"));
        ASSERT_TRUE(c.Output(std::string(1, '\x02')));
        EXPECT_EQ(ReadExactly(c, 1, 300), "");
        // The settings change while the port is open; the instrument answers at 115200.
        ASSERT_TRUE(c.SetSettings("115200,N,8,1"));
        EXPECT_EQ(c.Settings(), "115200,N,8,1");
        ASSERT_TRUE(c.Output(std::string(1, '\x02')));
        EXPECT_EQ(ReadExactly(c, 66, 5000).size(), 66u);
    });
}

TEST_F(QtCommControlTest, SimulatorFlagsInjectTheirFaults) {
    // One simulator flag set and the sizes its first blocks must have.
    struct Case {
        QStringList args;
        std::vector<size_t> blockSizes;  // first blocks as read, 0 = nothing came
    };
    // --short-block=1 gives a 60-byte block and then a 66-byte one, --long-block gives 70-byte
    // blocks, --drop-after=1 gives one block and then silence, and --silent gives nothing.
    const Case cases[] = {
        {{"--short-block=1"}, {60, 66}},
        {{"--long-block"}, {70, 70}},
        {{"--drop-after=1"}, {66, 0}},
        {{"--silent"}, {0}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.args.join(" ").toStdString());
        test::UntilOnTime([&](test::Attempt& attempt) {
            test::SimulatorProcess sim(k.args, &attempt.notes);
            QtCommControl c;
            ASSERT_TRUE(OpenOn(sim, c, "115200,N,8,1"));
            ASSERT_TRUE(c.Output(std::string(1, '\x02')));
            for (size_t expected : k.blockSizes) {
                // The simulator writes a block at once: its first character may be as late as a
                // busy machine makes it, the rest follows before the line is quiet for 300 ms.
                // Where none is to come, 300 ms of quiet tell: a busy machine delays a block, it
                // brings none.
                std::string block = ReadExactly(c, 1, expected > 0 ? 5000 : 300);
                // Keeps reading until a 300 ms read brings nothing, or until 70 bytes, the longest
                // block here, have come. A 66-byte block therefore ends with one 4-byte request
                // that times out empty.
                for (std::string more = block; !more.empty() && block.size() < 70;) {
                    more = ReadExactly(c, 70 - block.size(), 300);
                    block += more;
                }
                EXPECT_EQ(block.size(), expected);
                // The acknowledgement is sent even after an empty block, as the program would send
                // it.
                ASSERT_TRUE(c.Output(std::string(1, '\x05')));
            }
        });
    }
}

// Each malformed or out-of-range flag must make the simulator exit with code 2 and print nothing
// on standard output. Only --help exits 0, and it prints the usage line.
TEST_F(QtCommControlTest, SimulatorRefusesBadFlags) {
    for (const char* arg : {"--bogus", "--drop-after=0", "--drop-after=17", "--slow=abc",
                            "--short-block=x", "--silent=1", "--seed=-1"}) {
        QProcess p;
        p.start(INSTRUMENT_SIM_PATH, {arg});
        ASSERT_TRUE(p.waitForFinished(5000)) << arg;
        EXPECT_EQ(p.exitCode(), 2) << arg;
        EXPECT_TRUE(p.readAllStandardOutput().isEmpty()) << arg;
    }
    QProcess help;
    help.start(INSTRUMENT_SIM_PATH, {"--help"});
    ASSERT_TRUE(help.waitForFinished(5000));
    EXPECT_EQ(help.exitCode(), 0);
    EXPECT_TRUE(help.readAllStandardOutput().startsWith("usage: instrument-sim"));
}

// A COMn variable that is set and not empty overrides the device. Otherwise COM1 maps to
// /dev/ttyS0.
TEST_F(QtCommControlTest, PortNumbersMapToDevices) {
    setenv("TAVOLIN_COM2", "/dev/pts/77", 1);
    EXPECT_EQ(QtCommControl::DevicePath(2), "/dev/pts/77");
    EXPECT_EQ(QtCommControl::DevicePath(1), "/dev/ttyS0");
    setenv("TAVOLIN_COM1", "", 1);
    EXPECT_EQ(QtCommControl::DevicePath(1), "/dev/ttyS0") << "an empty variable counts as unset";
    // What a failed open names: the port, its device and where the device came from.
    EXPECT_EQ(QtCommControl::DeviceName(2), "COM2 is /dev/pts/77 (from TAVOLIN_COM2)");
    EXPECT_EQ(QtCommControl::DeviceName(1), "COM1 is /dev/ttyS0 (set TAVOLIN_COM1 for another device)");
    unsetenv("TAVOLIN_COM2");
}

// Covers the open failures in turn: a missing device, a file without access, opening twice, and a
// second control on the same device.
TEST_F(QtCommControlTest, OpenFailuresSayWhy) {
    QtCommControl c;
    UseDevice("/nonexistent/ttyX");
    CommResult missing = c.SetPortOpen(true);
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.error,
              "COM1 is /nonexistent/ttyX (from TAVOLIN_COM1):\nno such device.");
    EXPECT_FALSE(c.PortOpen());

    // The permission case runs only when not root, because root is not refused access and the
    // denial would never come.
    if (geteuid() != 0) {  // root may open anything
        auto file = std::filesystem::temp_directory_path() / ("tavolin-noaccess-" + std::to_string(getpid()));
        std::FILE* f = std::fopen(file.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
        // Removes every permission bit, so a non-root open is refused with permission denied.
        std::filesystem::permissions(file, std::filesystem::perms::none);
        UseDevice(file.string());
        CommResult denied = c.SetPortOpen(true);
        EXPECT_FALSE(denied);
        EXPECT_NE(denied.error.find("permission denied. Join the \"dialout\" group"), std::string::npos)
            << denied.error;
        std::filesystem::remove(file);
    }

    test::SimulatorProcess sim;
    ASSERT_FALSE(sim.Path().empty());
    UseDevice(sim.Path());
    ASSERT_TRUE(c.SetPortOpen(true));
    CommResult twice = c.SetPortOpen(true);
    EXPECT_FALSE(twice);
    EXPECT_NE(twice.error.find("already open"), std::string::npos);
    // The second control reads the same TAVOLIN_COM1, so it reaches the device the first control
    // holds.
    QtCommControl other;
    CommResult busy = other.SetPortOpen(true);
    EXPECT_FALSE(busy);
    EXPECT_NE(busy.error.find(":\ndevice busy: in use by another program"), std::string::npos) << busy.error;

    // A setting with only three fields is refused. Settings still reads 9600,N,8,1, because no
    // SetSettings call on c has succeeded.
    EXPECT_FALSE(c.SetSettings("115200,N,8"));
    EXPECT_EQ(c.Settings(), "9600,N,8,1");
    // The first close succeeds and the second reports failure. After that, Output fails, Input
    // returns empty and LastReadResult is false.
    EXPECT_TRUE(c.SetPortOpen(false));
    EXPECT_FALSE(c.SetPortOpen(false));
    EXPECT_FALSE(c.Output("x"));
    EXPECT_EQ(c.Input(), "");
    EXPECT_FALSE(c.LastReadResult());
}

}  // namespace
}  // namespace tav
