/*
 * Copies into the object, at construction, the parts of ProgramState that a scan flow may change,
 * and writes them back in PutBack, so a pass that brings no data can return the window to how it
 * was.
 */
#include "acquisition/ViewBeforeScan.h"

namespace tav {

ViewBeforeScan::ViewBeforeScan(const ProgramState& s)
    : shown_(s), records_(s.SlotInfo), displayChannel_(s.DisplayChannel), axisSlot_(s.AxisSlot),
      lastPass_(s.LastPassComputed), resetTimer_(s.ResetTimer), timerStart_(s.TimerStart),
      elapsedTime_(s.ElapsedTime),
      seriesCounts_{s.RatioCount, s.NormDiffCount, s.ExperimentalCount, s.DerivativeCount, s.IntegralCount,
                    s.AverageCount, s.DiagnosticsCount} {}

void ViewBeforeScan::PutBack(ProgramState& s) const {
    shown_.PutBack(s);
    s.SlotInfo = records_;
    s.DisplayChannel = displayChannel_;
    s.AxisSlot = axisSlot_;
    s.LastPassComputed = lastPass_;
    s.ResetTimer = resetTimer_;
    s.TimerStart = timerStart_;
    s.ElapsedTime = elapsedTime_;
    // The seven series counts go back in the order the constructor stored them: ratio, normalised
    // difference, experimental, derivative, integral, average, diagnostics. If one list changes
    // order without the other, the counts end up swapped.
    s.RatioCount = seriesCounts_[0];
    s.NormDiffCount = seriesCounts_[1];
    s.ExperimentalCount = seriesCounts_[2];
    s.DerivativeCount = seriesCounts_[3];
    s.IntegralCount = seriesCounts_[4];
    s.AverageCount = seriesCounts_[5];
    s.DiagnosticsCount = seriesCounts_[6];
}

}  // namespace tav
