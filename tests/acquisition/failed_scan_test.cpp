// A scan that brings no data, of any flow and for any reason, leaves the spectrum window as it
// was: the overlay ring, the view, the selected trace and so what a save writes are those of the
// spectrum shown before it. A slot that holds no spectrum is not saved at all.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "FlowRig.h"
#include "acquisition/DarkReferenceScan.h"
#include "acquisition/NextScan.h"
#include "acquisition/OverlayScan.h"

namespace tav {
namespace {

using acqtest::FlowRig;

// A saved file without its name and time lines, which differ from one save to the next.
std::string Contents(const std::string& text) {
    std::istringstream in(text);
    std::string line, kept;
    while (std::getline(in, line)) {
        if (line.rfind("\"File:", 0) == 0 || line.rfind("\"Time:", 0) == 0) continue;
        kept += line + "\n";
    }
    return kept;
}

// What the spectrum window shows and works on, short of the data.
struct View {
    int16_t current, count, first, savedDisplay, selected, points, passSlot;
    bool darkView, darkRefShown, processed, inColor;
    float elapsed;

    explicit View(const ProgramState& s)
        : current(s.CurrentSlot), count(s.OverlayCount), first(s.FirstOverlaySlot), savedDisplay(s.SavedDisplaySlot),
          selected(s.DisplayChannel[0]), points(s.SlotInfo[s.CurrentSlot].NumPoints),
          passSlot(s.LastPassComputed.Slot), darkView(s.DarkViewOn), darkRefShown(s.DarkRefShown),
          processed(s.ProcessedResult), inColor(s.PrintInColor), elapsed(s.ElapsedTime) {}
    bool operator==(const View&) const = default;
};

std::ostream& operator<<(std::ostream& out, const View& v) {
    return out << "slot " << v.current << " count " << v.count << " first " << v.first << " saved " << v.savedDisplay
               << " selected " << v.selected << " points " << v.points << " pass " << v.passSlot << " dark "
               << v.darkView << v.darkRefShown << " processed " << v.processed << " colour " << v.inColor
               << " elapsed " << v.elapsed;
}

TEST(FailedScan, LeavesTheWindowAndWhatASaveWritesAsTheyWere) {
    struct Before {
        const char* name;
        std::function<void(FlowRig&)> run;
    };
    const Before befores[] = {
        {"a ring of two scans",
         [](FlowRig& r) {
             NextScan(r.flow);
             r.clock.Advance(5000);
             OverlayScan(r.flow);
         }},
        {"a read-out of two stored scans",
         [](FlowRig& r) {
             acqtest::PrepareReadOut(r, 4, 2);
             NextScan(r.flow);
         }},
    };
    struct Fault {
        const char* name;
        std::function<void(FlowRig&)> make, mend;
    };
    const Fault faults[] = {
        {"the port gone", [](FlowRig& r) { r.comm.SetPortPresent(1, false); },
         [](FlowRig& r) { r.comm.SetPortPresent(1, true); }},
        {"the port pulled in the second pass", [](FlowRig& r) { r.comm.PullPortAfterBytes(1, 13 + 1 + 8 + 3); },
         [](FlowRig& r) { r.comm.SetPortPresent(1, true); }},
        {"no data", [](FlowRig& r) { r.instrument.Options().faults.silent = true; },
         [](FlowRig& r) { r.instrument.Options().faults.silent = false; }},
    };
    struct Flow {
        const char* name;
        std::function<void(ScanFlowContext&)> run;
    };
    const Flow flows[] = {
        {"O", [](ScanFlowContext& f) { OverlayScan(f); }},
        {"N", [](ScanFlowContext& f) { NextScan(f); }},
        {"D", [](ScanFlowContext& f) { DarkScan(f); }},
        {"R", [](ScanFlowContext& f) { ReferenceScan(f); }},
    };
    for (const Before& before : befores) {
        for (const Fault& fault : faults) {
            for (const Flow& flow : flows) {
                SCOPED_TRACE(std::string(before.name) + ", " + fault.name + ", " + flow.name);
                FlowRig r;
                before.run(r);
                ProgramState& s = r.state;
                ASSERT_GT(s.SlotInfo[s.CurrentSlot].NumPoints, 0);
                s.ResetTimer = true;  // a next scan would start the clock again
                r.op.AnswerSave(r.dir.File("before.rdg"));
                r.Type('S');
                ASSERT_TRUE(r.dir.Exists("before.rdg"));
                const View shown(s);
                const size_t boxes = r.op.Messages().size();

                fault.make(r);
                flow.run(r.flow);
                fault.mend(r);
                ASSERT_GT(r.op.Messages().size() + r.StatusPrints().size(), boxes) << "the failure is told";
                EXPECT_EQ(View(s), shown);
                EXPECT_TRUE(s.ResetTimer);

                r.op.AnswerSave(r.dir.File("after.rdg"));
                r.Type('S');
                EXPECT_TRUE(r.dir.Exists("after.rdg"));
                EXPECT_EQ(Contents(r.dir.Read("after.rdg")), Contents(r.dir.Read("before.rdg")));
            }
        }
    }
}

}  // namespace
}  // namespace tav
