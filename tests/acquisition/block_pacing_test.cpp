// A parameter block goes out as one act: from its command 0x01 to its last byte no drawing is
// shown and no event taken, the bytes go with real-time scheduling where the system grants it,
// each 5 ms after the one before. A machine that holds the program up inside a block (past 25 ms,
// well below the 50 ms pause on which an instrument may end the block) leaves the rest of it
// unsent, and the block goes again after the pause that ends a block; held up twice, no scan
// command goes out and the block's box says why.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "AcquisitionRig.h"
#include "acquisition/ParameterBlocks.h"
#include "acquisition/ScanAcquisition.h"

namespace tav {
namespace {

using acqtest::Byte;
using acqtest::Rig;
using acqtest::WholeParameterBlock;

std::string Word(int v) { return Byte(v / 256) + Byte(v % 256); }

// Each byte put on the line, with what went on around it.
struct Sent {
    char byte;
    bool realTime;
    int drawings;
    int keepAlives;
    double ms;
};

struct Recorder {
    explicit Recorder(Rig& r) {
        r.windows.keepAlive = [this] {
            ++keepAlives;
            return false;
        };
        r.port.onOutput = [this, &r](const std::string& bytes) {
            for (char b : bytes)
                sent.push_back({b, r.clock.Punctual(), r.windows.drawingShown, keepAlives,
                                r.clock.MicrosSinceMidnight() / 1000.0});
        };
    }
    std::string Bytes() const {
        std::string out;
        for (const Sent& s : sent) out += s.byte;
        return out;
    }
    std::vector<Sent> sent;
    int keepAlives = 0;
};

// Every block of `blocks` found in what was sent, as often as `times` says, each as one act.
void ExpectEachBlockAsOneAct(const Recorder& rec, const std::string& block, int times) {
    const std::string bytes = rec.Bytes();
    int found = 0;
    for (size_t at = bytes.find(block); at != std::string::npos; at = bytes.find(block, at + 1)) {
        ++found;
        const Sent& command = rec.sent[at];
        for (size_t i = at; i < at + block.size(); ++i) {
            SCOPED_TRACE("byte " + std::to_string(i - at) + " of the block");
            const Sent& s = rec.sent[i];
            EXPECT_TRUE(s.realTime);
            EXPECT_EQ(s.drawings, command.drawings) << "no drawing shown inside the block";
            EXPECT_EQ(s.keepAlives, command.keepAlives) << "no event taken inside the block";
            if (i > at + 1) {
                EXPECT_GE(s.ms - rec.sent[i - 1].ms, 5.0);
                EXPECT_LT(s.ms - rec.sent[i - 1].ms, 6.0);
            }
        }
        EXPECT_LT(rec.sent[at + 1].ms - command.ms, 25.0) << "the answer and the first byte came in time";
    }
    EXPECT_EQ(found, times);
}

TEST(BlockPacing, EachBlockGoesOutAsOneActWithoutDrawingOrInput) {
    struct Flow {
        const char* name;
        std::function<void(Rig&)> run;
        std::string block;
        int times;
    };
    const Flow flows[] = {
        {"the parameter boxes' block", [](Rig& r) { ASSERT_TRUE(ParameterBlock(r.ctx)); },
         WholeParameterBlock(100, 1, 0, 10, 1), 1},
        {"the short block", [](Rig& r) { ASSERT_EQ(ShortParameterBlock(r.ctx), ShortBlockSent::Sent); },
         Byte(0x01) + Word(100) + Word(1) + Word(0), 1},
        {"the block a scan owes",
         [](Rig& r) {
             r.state.InstrumentParametersUnknown = true;
             ASSERT_EQ(AcquireScanPair(r.ctx, 10, 0), AcquireResult::Data);
         },
         WholeParameterBlock(100, 1, 0, 10, 1), 1},
    };
    for (const Flow& flow : flows) {
        SCOPED_TRACE(flow.name);
        Rig r;
        Recorder rec(r);
        flow.run(r);
        ExpectEachBlockAsOneAct(rec, flow.block, flow.times);
        EXPECT_FALSE(r.clock.Punctual()) << "real-time scheduling ends with the block";
        EXPECT_EQ(r.instrument.LostParameterBlocks(), 0);
    }
}

// Where the system grants no real-time scheduling, the block goes all the same.
TEST(BlockPacing, WithoutRealTimeSchedulingTheBlockGoesAsBefore) {
    Rig r;
    r.clock.SetRealTimeGranted(false);
    ASSERT_TRUE(ParameterBlock(r.ctx));
    EXPECT_EQ(r.Heard(), WholeParameterBlock(100, 1, 0, 10, 1));
    EXPECT_FALSE(r.ctx.pacing.realTime);
    EXPECT_TRUE(r.op.MessageTexts().empty());
}

// A scan whose block the machine holds up: past the bound the rest of the block stays unsent (the
// instrument may have ended the block on the pause, and would take the rest for commands: here
// the read address's low byte 0x40, an erase), and the block goes again after the pause that ends
// a block. Held up on both tries, or answered too late for its bytes to follow within the bound,
// the block is not sent, its box says why, and no scan command goes out.
TEST(BlockPacing, ABlockHeldUpGoesNoFurtherAndAgainOnceAndNoScanFollowsOneHeldUpTwice) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, double>> stalls;  // byte from now on, milliseconds
        double answerMs;                              // the instrument's answer to 0x01
        int sentBytes;                                // of each try before the last
        bool sent;
    };
    // Byte 6 of a try is data byte 5; the second try begins at the byte after the first ended.
    const Case cases[] = {
        {"held up 30 ms once, which the instrument did not take for the end", {{6, 30}}, 2, 6, true},
        {"held up 60 ms once, which ended the block", {{6, 60}}, 2, 6, true},
        {"held up on both tries", {{6, 60}, {12, 30}}, 2, 6, false},
        {"an answer too late for the block on both tries", {}, 30, 1, false},
    };
    const std::string whole = WholeParameterBlock(100, 1, 0, 10, 64);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InstrumentOptions o = acqtest::Exact();
        o.responseLatencyMs = c.answerMs;
        Rig r(o);
        acqtest::StoreDistinctScans(r.instrument, 70);
        r.state.ReadAddress = 64;  // 0x40
        r.state.InstrumentParametersUnknown = true;
        for (const auto& [byte, ms] : c.stalls) r.port.StallBeforeByte(byte, ms);

        const AcquireResult result = AcquireScanPair(r.ctx, 10, 0);
        r.instrument.Advance(r.instrument.Time() + 1.0);
        const std::string heard = r.Heard();
        const std::string firstTry = whole.substr(0, c.sentBytes);
        EXPECT_TRUE(r.instrument.StoredScan(70).has_value()) << "no byte of a block was taken for an erase";
        EXPECT_EQ(r.instrument.ParameterBlocks(), c.sent ? 1 : 0);
        if (c.sent) {
            EXPECT_EQ(result, AcquireResult::Data);
            EXPECT_EQ(heard, firstTry + whole + Byte(0x02) + std::string(16, '\x05'))
                << "the rest of the held-up try unsent, and the scan command after a whole block";
            EXPECT_EQ(r.ctx.pacing.sentAgain, 1);
            EXPECT_FALSE(r.state.InstrumentParametersUnknown);
            EXPECT_TRUE(r.op.MessageTexts().empty());
        } else {
            EXPECT_EQ(result, AcquireResult::Failed);
            EXPECT_EQ(heard, firstTry + firstTry) << "no scan command";
            EXPECT_TRUE(r.instrument.Commands().empty());
            EXPECT_TRUE(r.state.InstrumentParametersUnknown);
            ASSERT_EQ(r.op.MessageTexts().size(), 1u);
            EXPECT_NE(r.op.MessageTexts()[0].find("could not be sent without a pause: on 2 tries a pause inside it "
                                                  "lasted more than 25 ms"),
                      std::string::npos)
                << r.op.MessageTexts()[0];
            EXPECT_NE(r.op.MessageTexts()[0].find("The parameters have not been sent to the instrument."),
                      std::string::npos);
        }
    }
}

}  // namespace
}  // namespace tav
