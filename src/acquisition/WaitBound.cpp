/*
 * Implements the link's waits on the context's clock. KeepAliveBeat limits how often the windows'
 * keep-alive is called and records a give-up. WaitBound pairs a BoundedSleep with that beat, and
 * LinkPause uses either a plain delay or a polled WaitBound, depending on length.
 */
#include "acquisition/WaitBound.h"

#include "acquisition/LinkProtocol.h"
#include "platform/Delay.h"

namespace tav {

namespace {

// The clock a wait's time starts on, once what the windows drew is on the screen.
Clock& ShownDrawing(AcquisitionContext& ctx) {
    ctx.windows.ShowDrawing();
    return ctx.clock;
}

}  // namespace

KeepAliveBeat::KeepAliveBeat(AcquisitionContext& ctx, double quietMs)
    : ctx_(ctx), start_(ctx.clock.MonotonicMs()), quietMs_(quietMs) {}

bool KeepAliveBeat::Beat() {
    if (ctx_.waitGivenUp) return false;
    const double now = ctx_.clock.MonotonicMs();
    // There is no beat until quietMs have passed since construction, and none within
    // KeepAlivePeriodMs of the last one; last_ starts at -1e300, so the first check after the
    // quiet time always beats.
    if (now - start_ < quietMs_ || now - last_ < link::KeepAlivePeriodMs) return true;
    last_ = now;
    // A true return from KeepAlive is taken as the operator giving up, and the flag stays in the
    // context for every later wait.
    if (ctx_.windows.KeepAlive()) ctx_.waitGivenUp = true;
    return !ctx_.waitGivenUp;
}

WaitBound::WaitBound(AcquisitionContext& ctx, double boundMs) : WaitBound(ctx, boundMs, boundMs >= link::LongWaitMs) {}

WaitBound::WaitBound(AcquisitionContext& ctx, double boundMs, bool longWait)
    : ctx_(ctx), long_(longWait), beat_(ctx, link::KeepAliveAfterMs), sleep_(ShownDrawing(ctx), boundMs) {}

double WaitBound::ElapsedMs() { return sleep_.ElapsedMs(); }

bool WaitBound::Expired() { return ctx_.waitGivenUp || sleep_.Expired(); }

void WaitBound::Pause() {
    // A long wait already given up returns without sleeping; Expired is then true through the
    // context flag, so a polling loop ends.
    if (long_ && !beat_.Beat()) return;
    sleep_.Sleep();
}

void WaitBound::Restart() { sleep_.Restart(); }

bool LinkPause(AcquisitionContext& ctx, double milliseconds) {
    // Short pauses skip polling and keep-alive, and return false only if the exchange was given up
    // before.
    if (milliseconds < link::LongWaitMs) {
        ctx.windows.ShowDrawing();
        DelayMs(ctx.clock, milliseconds);
        return !ctx.waitGivenUp;
    }
    WaitBound bound(ctx, milliseconds);
    while (!bound.Expired()) bound.Pause();
    return !bound.GivenUp();
}

}  // namespace tav
