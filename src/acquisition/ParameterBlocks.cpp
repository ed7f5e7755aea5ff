#include "acquisition/ParameterBlocks.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "acquisition/BootProbe.h"
#include "acquisition/LinkPort.h"
#include "acquisition/LinkProtocol.h"
#include "acquisition/LinkWords.h"
#include "acquisition/PairInStep.h"
#include "acquisition/WaitBound.h"
#include "platform/Clock.h"
#include "platform/Delay.h"
#include "platform/Operator.h"
#include "platform/comm/CommControl.h"
#include "platform/comm/InstrumentMemory.h"
#include "shared/ProgramState.h"

namespace tav {

namespace {

// How a block went: the port's failure, an instrument that did not take its command, or tries
// that a pause longer than the bound held up, each one.
struct BlockSent {
    CommResult port = CommResult::Ok();
    bool answered = true;
    bool paced = true;
    explicit operator bool() const { return port.ok && answered && paced; }
};

// What came after 0x01.
enum class CommandReply {
    None,
    Answer,
    Block,  // as long as a scan block: one of a pair the instrument still sends, not an answer
};

// One try of a block as one act, from its command to its last byte: no drawing shown and no
// event taken, real-time scheduling where the system grants it, each data byte 5 ms after the one
// before was on the line, at that deadline on the monotonic clock. The act's pauses are counted
// from the arrival of the instrument's answer, where its block starts; the act ends early, its
// rest unsent, once one passes the bound (LinkProtocol.h): the instrument may already have ended
// the block there, and would take the rest for commands of their own.
class BlockTry {
public:
    explicit BlockTry(AcquisitionContext& ctx) : ctx_(ctx), comm_(ctx.comm) {}

    // 0x01 and its reply. The reply is not examined, but one as long as half a scan block is no
    // answer to the command: it is a block of a pair that came later than every bound, whose
    // instrument waits for its acknowledgement and did not hear the command. An answer that has
    // not come within the bound is waited for as any long wait is, without real-time scheduling:
    // the drawing shown, the program kept alive, Escape taken; the act begins again at its
    // arrival.
    CommandReply Command(CommResult& port) {
        AwaitBlockEnd(ctx_);  // a block after a block
        comm_.ClearInBuffer();
        BeginAct();
        longestMs_ = 0;
        if (port = SendParameterByte(ctx_, std::string(1, link::ParameterCommand)); !port) return EndAct(CommandReply::None);
        const double commandAt = ctx_.state.LastParameterByteMs;
        comm_.InputLen = 0;  // all that came, to tell an answer from a block
        std::string reply;
        // The answer came after the start of the last look that found nothing.
        double quietAt = commandAt;
        auto look = [&]() {
            const double at = ctx_.clock.MonotonicMs();
            if (!Read(reply, port)) return false;
            if (reply.empty()) quietAt = at;
            return true;
        };
        BoundedSleep inTime(ctx_.clock, link::BlockGapBoundMs);
        while (reply.empty() && !inTime.Expired()) {
            if (!look()) return EndAct(CommandReply::None);
            if (reply.empty()) inTime.Sleep();
        }
        if (reply.empty()) {
            EndAct();
            WaitBound bound(ctx_, link::ParameterReplyMs - (ctx_.clock.MonotonicMs() - commandAt), true);
            while (reply.empty() && !bound.Expired()) {
                if (!look()) return CommandReply::None;
                if (reply.empty()) bound.Pause();
            }
            if (reply.empty()) return CommandReply::None;
            BeginAct();
        }
        last_ = quietAt;
        // At the line's speed a block is out in 6 ms; an answer is a few characters.
        ctx_.clock.SleepUntil(ctx_.clock.MonotonicMs() + link::ParameterByteMs);
        if (!Read(reply, port)) return EndAct(CommandReply::None);
        return reply.size() >= link::BlockChars / 2 ? EndAct(CommandReply::Block) : CommandReply::Answer;
    }

    // The data bytes after the answer. False when a pause held them up (the rest then stays
    // unsent), or the port failed.
    bool Data(const std::string& data, CommResult& port) {
        for (size_t i = 0; i < data.size(); ++i) {
            if (i > 0) ctx_.clock.SleepUntil(last_ + link::ParameterByteMs);
            if (HeldUp(ctx_.clock.MonotonicMs())) return EndAct(false);
            if (port = SendParameterByte(ctx_, data.substr(i, 1)); !port) return EndAct(false);
            if (HeldUp(ctx_.state.LastParameterByteMs)) return EndAct(false);
            last_ = ctx_.state.LastParameterByteMs;
        }
        return EndAct(true);
    }

private:
    bool Read(std::string& reply, CommResult& port) {
        reply += comm_.Input();
        if (comm_.LastReadResult()) return true;
        port = comm_.LastReadResult();
        return false;
    }
    // The pause since the last byte (or the answer's arrival), at `now`, is past the bound.
    bool HeldUp(double now) {
        longestMs_ = std::max(longestMs_, now - last_);
        ctx_.pacing.longestGapMs = longestMs_;
        return now - last_ > link::BlockGapBoundMs;
    }
    void BeginAct() {
        punctual_.emplace(ctx_.clock);
        ctx_.pacing.realTime = ctx_.clock.RealTimeInForce();
    }
    void EndAct() { punctual_.reset(); }
    template <typename T>
    T EndAct(T result) {
        EndAct();
        return result;
    }

    AcquisitionContext& ctx_;
    CommControl& comm_;
    std::optional<PunctualScope> punctual_;
    double last_ = 0;  // when the latest byte of the block was on the line, or its answer came
    double longestMs_ = 0;
};

// A new try after one that the program's own pauses held up: BlockTries at the least, and more
// while the first began less than BlockTriesWithinMs ago.
bool AnotherTry(AcquisitionContext& ctx, double firstTryAt) {
    return ctx.pacing.tries < link::BlockTries || ctx.clock.MonotonicMs() - firstTryAt < link::BlockTriesWithinMs;
}

// The block, tried again while a pause of the program's own inside it was too long (AnotherTry).
// In each try an instrument that does not answer within the bound, or answers with a block, did
// not take the command: it may wait in a pair for an acknowledgement lost on the line or a pair
// that came late (one goes out, and its blocks are taken in step) or still be busy with a block
// of its own, so the command goes once more. Still unanswered, the data bytes stay unsent, Escape
// or not: to such an instrument they would be commands of their own (a 0x05 an acknowledgement, a
// 0x02 a scan, a 0x40 an erase), and no try follows. Inside a longer exchange, Escape in a wait
// ends the exchange at once.
BlockSent SendBlock(AcquisitionContext& ctx, const std::string& data, bool ownExchange) {
    BlockSent sent;
    const double firstTryAt = ctx.clock.MonotonicMs();
    ctx.pacing.tries = 0;
    for (;;) {
        ++ctx.pacing.tries;
        BlockTry act(ctx);
        CommandReply reply = act.Command(sent.port);
        // Once more after a silence; after a block, until the pair it belongs to has been taken.
        for (int retry = 0; retry < 2 && (retry == 0 || reply == CommandReply::Block); ++retry) {
            if (reply == CommandReply::Answer || !sent.port || ctx.waitGivenUp) break;
            PairWasUnderWay(ctx);
            if (PortDead(ctx)) {
                sent.port = CommResult::Fail(PortDeadReason(ctx));
                break;
            }
            reply = act.Command(sent.port);
        }
        if (!sent.port) return sent;
        if (ctx.waitGivenUp && !ownExchange) {
            sent.port = CommResult::Fail("given up");
            return sent;
        }
        if (reply != CommandReply::Answer) {
            sent.answered = false;  // given up or not: the data bytes would be commands to it
            return sent;
        }
        if (act.Data(data, sent.port)) return sent;
        if (!sent.port) return sent;
        ctx.state.InstrumentParametersUnknown = true;  // it may hold a part of the block
        if (!AnotherTry(ctx, firstTryAt)) {
            sent.paced = false;
            return sent;
        }
        ++ctx.pacing.sentAgain;
    }
}

// What a block that could not be sent leaves undone: a scan, or the parameters of a box.
enum class Unsent { Scan, Box };

std::string HeldUpText(const AcquisitionContext& ctx, int16_t port, Unsent what) {
    auto ms = [](double v) { return std::to_string(static_cast<long long>(std::lround(v))); };
    std::string text = "The parameter block for COM" + std::to_string(port) + " could not be sent without a pause: on " +
                       std::to_string(ctx.pacing.tries) + " tries a pause inside it lasted more than " +
                       ms(link::BlockGapBoundMs) + " ms (the last " + ms(ctx.pacing.longestGapMs) +
                       " ms), and the instrument may take such a pause for the end of the block.";
    text += "\nThe parameters have not been sent to the instrument";
    text += what == Unsent::Scan ? ", and no scan was taken: the next scan sends the parameters again."
                                 : ": the next scan sends them first.";
    if (!ctx.pacing.realTime)
        text += "\nThe machine was too busy for the program to keep such pauses short without real-time scheduling, "
                "which the system does not grant it. A line \"@dialout - rtprio 1\" in "
                "/etc/security/limits.conf grants it to the users of the serial port (log in again after adding it).";
    return text;
}

void ShowUnsent(AcquisitionContext& ctx, const std::string& text) {
    if (ctx.state.SimulationMode) return;
    ctx.op.MsgBox(text, MsgButtons::OkOnly, MsgIcon::Exclamation);
}

void ReportUnsent(AcquisitionContext& ctx, const std::string& text) {
    ShowUnsent(ctx, text + "\nThe parameters have not been sent to the instrument.");
}

std::string UnansweredText(int16_t port) {
    return "The instrument on COM" + std::to_string(port) + " did not answer the parameter command.";
}

std::string LoaderText(int16_t port) {
    return "The instrument on COM" + std::to_string(port) +
           " waits in its boot loader: the next scan sends it its firmware and the parameters with it.";
}

// The block in an exchange of its own, once the probe has found the instrument in its program.
// A loader that it finds gets no block; it is told, or noted in `inLoader` when given.
bool WithPort(AcquisitionContext& ctx, const std::string& data, bool* inLoader = nullptr) {
    const int16_t port = ctx.state.CommPortNumber;
    ctx.waitGivenUp = false;
    std::string problem;
    PortClaim claim = ClaimPort(ctx, port, link::FastSettings, &problem);
    if (claim == PortClaim::Refused) return false;  // the claim told the operator
    if (claim == PortClaim::Failed) {
        ReportUnsent(ctx, problem);
        return false;
    }
    // Also on a port that a series holds: the instrument may have restarted since its last tick.
    // A loader that an earlier download woke waits on without announcing itself.
    const std::optional<bool> loader = ctx.state.InstrumentInLoader ? std::optional<bool>(true) : BootProbe(ctx);
    const std::string probeFault = loader ? "" : PortFaultText(port, PortDeadReason(ctx));
    const BlockSent sent = loader == false ? SendBlock(ctx, data, true) : BlockSent{};
    ReleasePort(ctx, claim);
    if (inLoader) *inLoader = loader == true;
    if (!loader) ReportUnsent(ctx, probeFault);
    else if (*loader && !inLoader) ReportUnsent(ctx, LoaderText(port));
    else if (!sent.port) ReportUnsent(ctx, PortFaultText(port, sent.port.error));
    else if (!sent.answered) ReportUnsent(ctx, UnansweredText(port));
    else if (!sent.paced) ShowUnsent(ctx, HeldUpText(ctx, port, Unsent::Box));
    return loader == false && static_cast<bool>(sent);
}

// Only a whole block of all the parameters tells the instrument its scan number again.
bool Sent(AcquisitionContext& ctx, bool whole, bool allParameters) {
    if (!whole) ctx.state.InstrumentParametersUnknown = true;
    else if (allParameters) ctx.state.InstrumentParametersUnknown = false;
    return whole;
}

}  // namespace

int NextReadAddress(const ProgramState& s) {
    if (s.ReadAddressPending) return s.ReadAddress;
    return std::min(s.ReadAddress + 1, MemoryScans + 1);
}

std::string ParameterBlockBytes(const ProgramState& s) {
    return WordBytes(s.IntegrationTime) + WordBytes(s.NumToAverage) + WordBytes(0) +
           WordBytes(s.ScanNumber) + WordBytes(s.IntervalTenths) + WordBytes(NextReadAddress(s));
}

std::string ShortParameterBlockBytes(const ProgramState& s) {
    return WordBytes(s.IntegrationTime) + WordBytes(s.NumToAverage) + WordBytes(s.LampLevel);
}

bool SendParameterBlockOnOpenPort(AcquisitionContext& ctx) {
    ctx.state.LampLevel = 0;
    const BlockSent sent = SendBlock(ctx, ParameterBlockBytes(ctx.state), false);
    if (sent.port && sent.answered && !sent.paced) {
        ShowUnsent(ctx, HeldUpText(ctx, ctx.comm.CommPort, Unsent::Scan));
        ctx.parametersUnsent = true;
    }
    return Sent(ctx, static_cast<bool>(sent), true);
}

bool ParameterBlock(AcquisitionContext& ctx) {
    ctx.state.LampLevel = 0;
    return Sent(ctx, WithPort(ctx, ParameterBlockBytes(ctx.state)), true);
}

ShortBlockSent ShortParameterBlock(AcquisitionContext& ctx) {
    bool inLoader = false;
    if (Sent(ctx, WithPort(ctx, ShortParameterBlockBytes(ctx.state), &inLoader), false)) return ShortBlockSent::Sent;
    return inLoader ? ShortBlockSent::InLoader : ShortBlockSent::Unsent;
}

OwedParameters SendOwedParameters(AcquisitionContext& ctx) {
    if (!ctx.state.InstrumentParametersUnknown) return OwedParameters::Sent;
    const int16_t port = ctx.comm.CommPort;
    const BlockSent sent = SendBlock(ctx, ParameterBlockBytes(ctx.state), true);
    Sent(ctx, static_cast<bool>(sent), true);
    if (sent) return OwedParameters::Sent;
    if (!sent.port) {
        // Told here, with what it means for the scan; the pass lets the port go.
        ReportUnsent(ctx, PortFaultText(port, sent.port.error));
        ctx.portFailed = true;
        return OwedParameters::PortFailed;
    }
    if (!sent.answered && !ctx.waitGivenUp) return OwedParameters::Unanswered;
    if (sent.answered) ShowUnsent(ctx, HeldUpText(ctx, port, Unsent::Scan));
    else ReportUnsent(ctx, UnansweredText(port));
    ctx.parametersUnsent = true;
    return OwedParameters::Unsent;
}

}  // namespace tav
