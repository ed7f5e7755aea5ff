#pragma once
// What a scan flow changes of the spectrum window before its pair comes in (the overlay ring,
// the view flags, the selected trace, the slot records, the last index pass and the elapsed-time
// clock), kept so that a pair that brings no data leaves all of it as it was: the window, a
// later redraw and a save then find the spectrum they showed, not a slot the flow had moved to.

#include <array>
#include <cstdint>

#include "indices/SlotStore.h"
#include "shared/ProgramState.h"

namespace tav {

class ViewBeforeScan {
public:
    explicit ViewBeforeScan(const ProgramState& state);
    void PutBack(ProgramState& state) const;

private:
    ShownSpectrum shown_;
    std::array<SlotRecord, SlotCount> records_;
    decltype(ProgramState::DisplayChannel) displayChannel_;
    int16_t axisSlot_;
    ProgramState::IndicesComputed lastPass_;
    bool resetTimer_;
    float timerStart_, elapsedTime_;
    std::array<int16_t, 7> seriesCounts_;
};

}  // namespace tav
