#include "acquisition/BootProbe.h"

#include <algorithm>

#include "acquisition/LinkProtocol.h"
#include "acquisition/WaitBound.h"
#include "platform/Clock.h"
#include "platform/comm/CommControl.h"
#include "shared/ProgramState.h"

namespace tav {

std::optional<bool> BootProbe(AcquisitionContext& ctx) {
    CommControl& comm = ctx.comm;
    // The last acknowledgement of the pair before, or the last byte of a block, must be heard at
    // the speed it was sent at; the other end of a pseudo-terminal reads it at the speed the line
    // has by then.
    const double lastByteMs = std::max(ctx.state.LastAcknowledgementMs, ctx.state.LastParameterByteMs);
    const double since = ctx.clock.MonotonicMs() - lastByteMs;
    if (since < link::CloseAfterOutputMs) ctx.clock.Sleep(link::CloseAfterOutputMs - since);
    if (!comm.SetSettings(link::LoaderSettings)) return std::nullopt;
    comm.ClearInBuffer();
    LinkPause(ctx, link::ProbeSettleMs);
    comm.InputLen = 0;
    bool heard = !comm.Input().empty();
    if (!comm.LastReadResult() || !comm.SetSettings(link::FastSettings)) return std::nullopt;
    return heard;
}

bool ProbeDue(const AcquisitionContext& ctx) {
    const ProgramState& s = ctx.state;
    return !s.PortHeldOpen || s.NoInstrumentResponse || s.InstrumentParametersUnknown;
}

}  // namespace tav
