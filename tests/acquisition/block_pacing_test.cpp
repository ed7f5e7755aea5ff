// A parameter block goes out as one act: from its command 0x01 to its last byte no drawing is
// shown and no event taken, the bytes go with real-time scheduling where the system grants it,
// each 5 ms after the one before. A machine that holds the program up inside a block (past 25 ms
// from the instrument's answer on, well below the 50 ms pause on which an instrument may end the
// block) leaves the rest of it unsent, and the block goes again after the pause that ends a block,
// for about a second; held up on every try, no scan command goes out and the block's box says why.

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
// a block, for as long as a second allows. Held up on every try, the block is not sent, its box
// says why and what the next scan does, and no scan command goes out.
TEST(BlockPacing, ABlockHeldUpGoesNoFurtherAndAgainAndNoScanFollowsOneHeldUpOnEveryTry) {
    struct Case {
        const char* name;
        int heldUpTries;  // the first tries, each held up 60 ms before its 6th byte (data byte 5)
        bool sent;
    };
    const Case cases[] = {
        {"held up once", 1, true},
        {"held up on the first four tries", 4, true},
        {"held up on every try", 40, false},
    };
    const std::string whole = WholeParameterBlock(100, 1, 0, 10, 64);
    const std::string cut = whole.substr(0, 6);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig r;
        acqtest::StoreDistinctScans(r.instrument, 70);
        r.state.ReadAddress = 64;  // 0x40
        r.state.InstrumentParametersUnknown = true;
        for (int k = 1; k <= c.heldUpTries; ++k) r.port.StallBeforeByte(6 * k, 60);
        double firstCommandMs = -1, lastCommandMs = -1;
        r.port.onOutput = [&](const std::string& bytes) {
            if (bytes != Byte(0x01) || r.instrument.InPair()) return;
            lastCommandMs = r.clock.MonotonicMs();
            if (firstCommandMs < 0) firstCommandMs = lastCommandMs;
        };

        const AcquireResult result = AcquireScanPair(r.ctx, 10, 0);
        r.instrument.Advance(r.instrument.Time() + 1.0);
        const std::string heard = r.Heard();
        EXPECT_TRUE(r.instrument.StoredScan(70).has_value()) << "no byte of a block was taken for an erase";
        if (c.sent) {
            EXPECT_EQ(result, AcquireResult::Data);
            EXPECT_EQ(heard, acqtest::Repeat(cut, c.heldUpTries) + whole + Byte(0x02) + std::string(16, '\x05'))
                << "the rest of each held-up try unsent, and the scan command after a whole block";
            EXPECT_EQ(r.instrument.ParameterBlocks(), 1);
            EXPECT_EQ(r.ctx.pacing.sentAgain, c.heldUpTries);
            EXPECT_FALSE(r.state.InstrumentParametersUnknown);
            EXPECT_TRUE(r.op.MessageTexts().empty());
        } else {
            const int tries = r.ctx.pacing.tries;
            EXPECT_EQ(result, AcquireResult::Failed);
            EXPECT_EQ(heard, acqtest::Repeat(cut, tries)) << "no scan command";
            EXPECT_GT(tries, 2);
            EXPECT_LT(lastCommandMs - firstCommandMs, 1000.0) << "no try begins once a second has passed";
            EXPECT_GT(lastCommandMs - firstCommandMs + 250.0, 1000.0) << "tries go on for about a second";
            EXPECT_EQ(r.instrument.ParameterBlocks(), 0);
            EXPECT_TRUE(r.instrument.Commands().empty());
            EXPECT_TRUE(r.state.InstrumentParametersUnknown);
            ASSERT_EQ(r.op.MessageTexts().size(), 1u);
            EXPECT_EQ(r.op.MessageTexts()[0],
                      "The parameter block for COM1 could not be sent without a pause: on " + std::to_string(tries) +
                          " tries a pause inside it lasted more than 25 ms (the last 65 ms), and the instrument may "
                          "take such a pause for the end of the block.\nThe parameters have not been sent to the "
                          "instrument, and no scan was taken: the next scan sends the parameters again.");
        }
    }
}

// The refusal says what keeps the pauses short only where the program ran without real-time
// scheduling: not where the system granted it, nor where the program runs in real time all along
// (started under chrt), and asks for nothing then. A box's block says what the next scan does.
TEST(BlockPacing, TheRefusalNamesRealTimeSchedulingOnlyWhereTheProgramHadNone) {
    struct Case {
        const char* name;
        bool granted, startedInRealTime, scan;
        bool toldHowToGrant;
    };
    const Case cases[] = {
        {"granted, a scan", true, false, true, false},
        {"refused, a scan", false, false, true, true},
        {"started in real time, a scan", false, true, true, false},
        {"refused, a parameter box", false, false, false, true},
        {"started in real time, a parameter box", true, true, false, false},
    };
    const std::string grant = "A line \"@dialout - rtprio 1\" in /etc/security/limits.conf grants it";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig r;
        r.clock.SetRealTimeGranted(c.granted);
        r.clock.SetStartedInRealTime(c.startedInRealTime);
        r.state.InstrumentParametersUnknown = true;
        bool askedInAct = false;
        r.port.onOutput = [&](const std::string&) { askedInAct = askedInAct || r.clock.Punctual(); };
        for (int k = 1; k <= 40; ++k) r.port.StallBeforeByte(6 * k, 40);
        if (c.scan) EXPECT_EQ(AcquireScanPair(r.ctx, 10, 0), AcquireResult::Failed);
        else EXPECT_FALSE(ParameterBlock(r.ctx));
        EXPECT_EQ(askedInAct, c.granted && !c.startedInRealTime);
        ASSERT_EQ(r.op.MessageTexts().size(), 1u);
        const std::string box = r.op.MessageTexts()[0];
        EXPECT_EQ(box.find(grant) != std::string::npos, c.toldHowToGrant) << box;
        EXPECT_EQ(box.find("system does not grant") != std::string::npos, c.toldHowToGrant) << box;
        const std::string next = c.scan ? "no scan was taken: the next scan sends the parameters again."
                                        : "The parameters have not been sent to the instrument: the next scan sends them first.";
        EXPECT_NE(box.find(next), std::string::npos) << box;
    }
}

// An instrument slow to answer the parameter command starts its block at its answer: the pauses
// of the block are the program's from there, and the instrument's time to answer is none of
// them. Every block reaches it whole, and its scans are taken.
TEST(BlockPacing, AnInstrumentSlowToAnswerGetsEveryBlockWholeAndTakesItsScans) {
    for (double answerMs : {40.0, 200.0, 600.0}) {
        SCOPED_TRACE(std::to_string(answerMs) + " ms to answer");
        InstrumentOptions o = acqtest::Exact();
        o.parameterAnswerDelayMs = answerMs;
        Rig r(o);
        r.state.InstrumentParametersUnknown = true;
        ASSERT_EQ(AcquireScanPair(r.ctx, 10, 0), AcquireResult::Data) << "the scan that owes the block";
        r.state.NumToAverage = 2;
        EXPECT_TRUE(ParameterBlock(r.ctx)) << "a parameter box's block";
        ASSERT_EQ(AcquireScanPair(r.ctx, 10, 0), AcquireResult::Data) << "a scan on the port it opens anew";
        EXPECT_EQ(ShortParameterBlock(r.ctx), ShortBlockSent::Sent);
        r.instrument.Advance(r.instrument.Time() + 1.0);
        EXPECT_EQ(r.instrument.ParameterBlocks(), 3);
        EXPECT_EQ(r.instrument.ShortParameterBlocks(), 1);
        EXPECT_EQ(r.instrument.LostParameterBlocks(), 0);
        EXPECT_EQ(r.instrument.Commands().size(), 2u);
        EXPECT_EQ(r.instrument.Parameters().NumToAverage, 2);
        EXPECT_EQ(r.ctx.pacing.sentAgain, 0);
        EXPECT_LT(r.ctx.pacing.longestGapMs, 25.0);
        EXPECT_TRUE(r.op.MessageTexts().empty());
    }
}

// The wait for an answer that did not come within the bound is a long wait like any other: the
// program shows its drawing and is kept alive, and does so without real-time scheduling, which
// comes back for the block's bytes once the answer is there.
TEST(BlockPacing, ALateAnswerIsAwaitedWithoutRealTimeSchedulingAndTheBlockGoesWithIt) {
    InstrumentOptions o = acqtest::Exact();
    o.parameterAnswerDelayMs = 500;
    Rig r(o);
    Recorder rec(r);
    std::vector<bool> realTimeAtKeepAlive;
    r.windows.keepAlive = [&] {
        realTimeAtKeepAlive.push_back(r.clock.Punctual());
        return false;
    };
    ASSERT_TRUE(ParameterBlock(r.ctx));
    ASSERT_FALSE(realTimeAtKeepAlive.empty()) << "the wait kept the program alive";
    for (bool realTime : realTimeAtKeepAlive) EXPECT_FALSE(realTime);
    ASSERT_EQ(rec.Bytes(), WholeParameterBlock(100, 1, 0, 10, 1));
    for (size_t i = 1; i < rec.sent.size(); ++i) EXPECT_TRUE(rec.sent[i].realTime) << "data byte " << i;
    r.instrument.Advance(r.instrument.Time() + 1.0);
    EXPECT_EQ(r.instrument.ParameterBlocks(), 1);
}

}  // namespace
}  // namespace tav
