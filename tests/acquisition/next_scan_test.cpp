// The next-scan flow on a headless program with the simulated instrument: the scan pair, the
// main window's controls, the status, saturation and no-data reports, the memory addresses, the
// elapsed-time clock, the corrections, AutoSave and simulation mode.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "AcquisitionRig.h"
#include "FlowRig.h"
#include "acquisition/DarkReferenceScan.h"
#include "acquisition/NextScan.h"
#include "acquisition/OverlayScan.h"
#include "charts/PrintedChart.h"

namespace tav {
namespace {

using acqtest::FlowRig;

std::string Acks() { return std::string(16, '\x05'); }

// One ordinary scan on a fresh rig. The state is first loaded with leftovers of an earlier display
// (slot 4, five overlays, dark view, derivative, a saved slot), so the checks can prove NextScan
// resets each one. The integration time, averaging, bin width and interval are the values that the
// parameter block must carry and the controls must show afterwards.
TEST(NextScan, TakesThePairDrawsItAndComputesTheIndices) {
    FlowRig r;
    ProgramState& s = r.state;
    s.CurrentSlot = 4;
    s.OverlayCount = 5;
    s.DarkViewOn = s.PrintInColor = s.DarkRefShown = s.ProcessedResult = true;
    s.DerivativeParam = 3;
    s.SavedDisplaySlot = 6;
    s.IntegrationTime = 250;
    s.NumToAverage = 3;
    s.BinWidth = 2.5f;
    s.ScanNumber = 0;
    s.IntervalTenths = 12;
    // Clears are counted from here, so the exact "+1" below shows that the scan itself clears the
    // chart once, apart from whatever the rig's construction did.
    size_t clearsBefore = r.Clears();

    NextScan(r.flow);

    // The port is opened anew, so the whole parameter block goes first, its arguments repeating
    // the 250, 3, 0 and 12 set above. Then come the scan command byte 0x02 and the sixteen
    // acknowledgements.
    EXPECT_EQ(r.Heard(), acqtest::WholeParameterBlock(250, 3, 0, 12, 1) + "\x02" + Acks());
    const ScanPair& pair = r.instrument.LastPair();
    // Slot 0 takes the sample pass in channel 1 and the reference in channel 2, and slot 10 keeps
    // the reference pass in channel 1 too. All 256 points are compared, so a shifted or truncated
    // copy fails.
    for (int i = 0; i < 256; ++i) {
        ASSERT_EQ(s.Ch1Data[0][i], pair.sample[i]);
        ASSERT_EQ(s.Ch2Data[0][i], pair.reference[i]);
        ASSERT_EQ(s.Ch1Data[10][i], pair.reference[i]);
    }
    EXPECT_EQ(s.CurrentSlot, 0);
    EXPECT_EQ(s.OverlayCount, 1);
    EXPECT_EQ(s.FirstOverlaySlot, 0);
    EXPECT_FALSE(s.DarkViewOn || s.PrintInColor || s.DarkRefShown || s.ProcessedResult);
    EXPECT_EQ(s.DerivativeParam, 0);
    EXPECT_EQ(s.SavedDisplaySlot, 0);
    EXPECT_EQ(r.Main().Integrat.Value(), 250);
    EXPECT_EQ(r.Main().Averaging.Value(), 3);
    EXPECT_EQ(r.Main().Text4.Text(), "3");
    // A round-half-up conversion would put 3 on the Source bar and fail here.
    EXPECT_EQ(r.Main().Source.Value(), 2) << "2.5 rounds to even";
    EXPECT_EQ(r.Main().interva.Value(), 12);
    EXPECT_EQ(r.Main().Text5.Text(), " 1");
    EXPECT_EQ(r.Clears(), clearsBefore + 1);
    EXPECT_FALSE(r.Canvas().OpsOfKind(CanvasOp::Kind::Line).empty()) << "the chart is drawn";
    // The indices are computed exactly once, and while the flow is still marked as running; by the
    // time NextScan returns, the flow is no longer running.
    EXPECT_EQ(r.indices.passes, 1);
    EXPECT_TRUE(r.indices.duringFlow);
    EXPECT_FALSE(r.app.flow.Running());
    EXPECT_TRUE(r.op.Messages().empty());
    EXPECT_EQ(r.op.Beeps(), 0);
}

TEST(NextScan, StatusTextsFollowTimedAcquisitionAndTheMemoryMode) {
    struct Case {
        bool timer;
        int16_t mode, scanNumber;
        // An empty text means no status line is expected; the loop detects it by its first
        // character being the terminator.
        const char* text;  // "" for none
    };
    // With the timer on, mode 48 prints AutoCopy and mode 2 prints AutoScan, whatever the scan
    // number. With the timer off, mode 2 prints "Write Finished" only after a series of five
    // scans, and nothing after a single scan; mode 64 prints "Erase Finished".
    const Case cases[] = {
        {true, 48, 0, "AutoCopy in Progress"},
        {true, 2, 0, "AutoScan in Progress"},
        {true, 2, 5, "AutoScan in Progress"},
        {false, 2, 5, "Write Finished"},
        {false, 64, 0, "Erase Finished"},
        {false, 2, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        FlowRig r;
        r.Main().Timer1.SetEnabled(c.timer);
        r.state.MemoryMode = c.mode;
        r.state.ScanNumber = c.scanNumber;
        r.state.ReadAddress = 1000;
        // The canvas record is cleared so that StatusPrints sees only what this scan printed.
        r.Canvas().ClearRecord();
        NextScan(r.flow);
        std::vector<CanvasOp> prints = r.StatusPrints();
        if (*c.text == 0) {
            EXPECT_TRUE(prints.empty());
            continue;
        }
        ASSERT_EQ(prints.size(), 1u);
        EXPECT_EQ(prints[0].text, c.text);
        EXPECT_EQ(prints[0].x1, 5500);
        EXPECT_EQ(prints[0].y1, 0);
        EXPECT_NE(r.Canvas().FontName(), "DejaVu Sans") << "the window's font is restored";
    }
}

// A pair stored in the instrument's memory, read back in mode 48.
ScanPair StoredPair(uint16_t top) {
    // All 512 points are set to 500, so point 100 of the sample pass is the only one that can
    // reach the value under test.
    ScanPair p;
    for (int i = 0; i < 256; ++i) p.reference[i] = p.sample[i] = 500;
    p.sample[100] = top;
    return p;
}

// The averaging bar ends at 1000 while the accepted count may lie above it: after a scan the
// box shows the count, whether or not the bar was moved without Enter before.
TEST(ScanFlows, TheAveragingBoxShowsTheAcceptedCount) {
    // The four flows share one signature, so the same averaging check runs against each flow that
    // takes a scan.
    const struct {
        const char* name;
        void (*run)(ScanFlowContext&);
    } flows[] = {
        {"next", &NextScan},
        {"dark", &DarkScan},
        {"overlay", &OverlayScan},
        {"reference", &ReferenceScan},
    };
    for (const auto& f : flows) {
        // 500 lies inside the bar's range and 1000 is its end; the accepted count of 1500 lies
        // beyond both, so the box can only show 1500 if it is filled from NumToAverage rather than
        // from the bar.
        for (int16_t moved : {500, 1000}) {
            SCOPED_TRACE(std::string(f.name) + " " + std::to_string(moved));
            FlowRig r;
            ProgramState& s = r.state;
            s.IntegrationTime = 40;
            s.NumToAverage = 1500;
            r.Main().Averaging.SetValue(moved);  // the bar moved without Enter
            ASSERT_EQ(r.Main().Text4.Text(), std::to_string(moved));
            f.run(r.flow);
            EXPECT_EQ(r.Main().Text4.Text(), "1500");
            EXPECT_EQ(r.Main().Averaging.Value(), 1000);
            EXPECT_EQ(s.NumToAverage, 1500);
        }
    }
}

// Only an instrument's pixel spectrum ends in status words (the temperature count at 248 and
// after): a spectrum of 256 wavelength bins keeps its last 8 bins on the window and on paper.
TEST(NextScan, OnlyAPixelSpectrumLeavesOutItsLastEightPoints) {
    // A pixel spectrum draws 248 trace segments and a binned spectrum all 256, and EndPixel must
    // follow the same count.
    const struct {
        const char* name;
        bool pixels;
        int drawn;
    } cases[] = {{"pixels", true, 248}, {"256 bins", false, 256}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FlowRig r;
        ProgramState& s = r.state;
        s.PixelMode = c.pixels;
        s.BinWidth = 3.18f;  // 304 to 1117 nm (pixel 247 less a nanometre): 256 bins
        s.CalCoeffD = 300.0;
        s.CalCoeffE = 3.3;
        r.Canvas().ClearRecord();
        NextScan(r.flow);
        ASSERT_EQ(s.SlotInfo[0].NumPoints, 256);
        // In pixel mode the first x value is the instrument's wavelength for pixel 0; with bins it
        // is the first bin's 304 nm.
        ASSERT_EQ(s.XData[0][0], c.pixels ? s.WaveLength[0] : 304.0f);

        // Only line operations of this one colour and draw mode are counted, so axis and grid
        // lines cannot inflate the count that must equal c.drawn.
        const auto curve = [](RecordingCanvas& canvas) {
            std::vector<CanvasOp> lines;
            for (const CanvasOp& op : canvas.OpsOfKind(CanvasOp::Kind::Line))
                if (op.color == 0x800000 && op.drawMode == 13) lines.push_back(op);
            return lines;
        };
        const auto window = curve(r.Canvas());
        EXPECT_EQ(static_cast<int>(window.size()), c.drawn);
        EXPECT_EQ(s.EndPixel, c.drawn - 1) << "the scale covers the points drawn";
        if (!c.pixels) {
            ASSERT_FALSE(window.empty());
            // In bin mode the last segment must end within 0.01 of the plot's right edge, so no
            // empty space is left after the last bin.
            EXPECT_NEAR(window.back().x2, s.SlotInfo[0].PlotRight, 0.01) << "the last bin at the edge";
        }

        // The same count is taken on a printed colour page, and EndPixel is read again afterwards,
        // so printing must leave the scale where the window put it.
        s.PrintInColor = true;
        RecordingCanvas& page = r.printer.Page();
        PrintChart(s, page, ReadMainWindows(r.app), 0, "Wavelength (nm)", 1);
        EXPECT_EQ(static_cast<int>(curve(page).size()), c.drawn);
        EXPECT_EQ(s.EndPixel, c.drawn - 1);
    }
}

TEST(NextScan, ASaturatedSecondPassIsWarnedOf) {
    // 65535, the largest 16-bit value, must raise the saturation flag and the warning; 65534, one
    // below it, must raise neither.
    for (uint16_t top : {uint16_t(65535), uint16_t(65534)}) {
        SCOPED_TRACE(top);
        FlowRig r;
        // The pair is stored at address 1764 and read back in mode 48 from there, so the chosen
        // top value reaches the flow as stored.
        r.instrument.StoreScan(1764, StoredPair(top));
        r.state.MemoryMode = 48;
        r.state.ReadAddress = 1764;
        r.Canvas().ClearRecord();
        NextScan(r.flow);
        EXPECT_EQ(r.state.SaturationFlag, top == 65535);
        std::vector<CanvasOp> prints = r.StatusPrints();
        if (top == 65534) {
            EXPECT_TRUE(prints.empty());
            continue;
        }
        // The warning takes two lines at x 1500, the second below the first at y 500.
        ASSERT_EQ(prints.size(), 2u);
        EXPECT_EQ(prints[0].text, "Signal is saturating. Reduce");
        EXPECT_EQ(prints[0].x1, 1500);
        EXPECT_EQ(prints[0].y1, 500);
        EXPECT_EQ(prints[1].text, "integr.time/source intensity.");
        EXPECT_EQ(prints[1].x1, 1500);
        EXPECT_GT(prints[1].y1, 500);
    }
}

TEST(NextScan, ASilentInstrumentIsReportedAndNothingElseHappens) {
    InstrumentOptions o = acqtest::ExactInstrument();
    o.faults.silent = true;
    FlowRig r(o);
    ProgramState& s = r.state;
    s.AutoSaveOn = true;
    s.AutoSaveName = "S";
    // Slots 0 and 10, the ones a scan writes, are filled with 42 so that the checks below show the
    // failed scan overwrote neither.
    for (int k : {0, 10}) {
        s.SlotInfo[k].NumPoints = 256;
        s.Ch1Data[k].fill(42.0f);
    }
    // DataAvailable is set as if an earlier scan had left data behind; even so, a scan that gets
    // no reply draws nothing and saves nothing.
    s.DataAvailable = true;
    size_t clearsBefore = r.Clears();
    NextScan(r.flow);

    // On the port opened anew the parameters go first, and neither their command nor the loader's
    // wake-up finds an answer: no data, told as such, with what went unanswered.
    ASSERT_EQ(r.op.Messages().size(), 1u);
    const MessageRecord& m = r.op.Messages()[0];
    EXPECT_EQ(m.text, "Warning:\nNO DATA TRANSMITTED\nRefer to 'Trouble Shooting'\nThe instrument on COM1 answered neither the "
                      "parameter command nor the boot loader's wake-up: it may be switched off or unplugged, or wait in "
                      "its boot loader (then switch it off and on again). The parameters have not been sent.");
    EXPECT_EQ(m.icon, MsgIcon::Exclamation);
    EXPECT_EQ(m.buttons, MsgButtons::OkOnly);
    // The box carries no title, only the exclamation icon and a single OK button.
    EXPECT_EQ(m.title, "");
    EXPECT_EQ(s.Ch1Data[0][7], 42.0f);
    EXPECT_EQ(s.Ch1Data[10][7], 42.0f);
    EXPECT_EQ(r.Clears(), clearsBefore) << "nothing drawn";
    EXPECT_EQ(r.indices.passes, 0);
    EXPECT_EQ(s.OverlayCount, 0);
    EXPECT_EQ(s.AutoSaveCounter, 0) << "a scan without data takes no file number";
    EXPECT_TRUE(r.dir.Names().empty()) << "nothing saved";
}

TEST(NextScan, ReadOutAndWriteAddressesStayInTheMemory) {
    struct Case {
        int16_t mode, scanNumber, readAddress, writeAddress;
        bool firstReadPending;
        int16_t readAfter, writeAfter;
        bool readScanPrinted;
        const char* text2;
    };
    // In mode 48 a read from 1763 ends at 1764, and two scans from 1762 also end at 1764. In mode
    // 2, five scans written from 1762 and one from 1800 both leave the write address at 1764,
    // while the read address stays at 1.
    const Case cases[] = {
        {48, 0, 1763, 0, false, 1764, 0, true, " Normal"},
        {48, 2, 1762, 0, false, 1764, 0, true, " Normal"},  // the last two scans
        {48, 0, 10, 0, true, 10, 0, true, ""},              // the first read steps back by one
        {2, 5, 1, 1762, false, 1, 1764, false, ""},
        {2, 0, 1, 1800, false, 1, 1764, false, ""},
    };
    for (const Case& c : cases) {
        // The trace key packs mode and read address into one number: for example, 48 and 1763 give
        // 481763.
        SCOPED_TRACE(c.mode * 10000 + c.readAddress);
        FlowRig r;
        ProgramState& s = r.state;
        s.MemoryMode = c.mode;
        s.ScanNumber = c.scanNumber;
        s.ReadAddress = c.readAddress;
        s.WriteAddress = c.writeAddress;
        s.ReadAddressPending = c.firstReadPending;
        if (c.scanNumber >= 2) r.SendParameters();
        // Text2 is emptied first, so its content after the scan comes from this flow alone.
        r.Main().Text2.SetText("");
        r.Canvas().ClearRecord();
        NextScan(r.flow);
        EXPECT_EQ(s.ReadAddress, c.readAfter);
        EXPECT_EQ(s.WriteAddress, c.writeAfter);
        // The flow writes the number with its sign blank; when that moves the bar, the bar's own
        // change handler writes it again plainly.
        const std::string number = std::to_string(c.readAfter);
        const std::string& text5 = r.Main().Text5.Text();
        EXPECT_TRUE(text5 == " " + number || text5 == number) << text5;
        EXPECT_EQ(r.Main().Integ.Value(), c.readAfter);
        EXPECT_EQ(r.Main().Text2.Text(), c.text2);
        std::vector<std::string> printed = r.Printed();
        EXPECT_EQ(!printed.empty() && printed[0] == "Read Scan", c.readScanPrinted);
        EXPECT_FALSE(s.ReadAddressPending);
    }
}

// A timed read-out of more scans than the raw store keeps is refused once and ends the series,
// instead of bringing the refusal up again on every tick.
TEST(NextScan, ATimedReadOutThatCannotBeKeptEndsTheSeries) {
    FlowRig r;
    ProgramState& s = r.state;
    s.MemoryMode = 48;
    // 51 stored scans are more than the raw store keeps, so the read-out is refused before
    // anything reaches the port.
    s.ScanNumber = 51;
    r.comm.CommPort = 1;
    ASSERT_TRUE(r.comm.SetSettings("115200,N,8,1"));
    ASSERT_TRUE(r.comm.SetPortOpen(true));
    s.PortHeldOpen = true;
    r.Main().Timer1.SetEnabled(true);
    NextScan(r.flow);
    EXPECT_EQ(r.Heard(), "");
    EXPECT_EQ(r.op.Messages().size(), 1u);
    // The refusal also stops the timer and lets go of the port that was held open, so no later
    // tick can raise the refusal again.
    EXPECT_FALSE(r.Main().Timer1.Enabled());
    EXPECT_FALSE(s.PortHeldOpen);
    EXPECT_FALSE(r.comm.PortOpen());
}

TEST(NextScan, AutoCopyReadsTheStoredScansInTurnAndEraseEmptiesTheMemory) {
    FlowRig r;
    ProgramState& s = r.state;
    // Stored scans 1 to 3 peak at 1000, 2000 and 3000 at point 100, so each read shows which
    // address it came from.
    for (int a = 1; a <= 3; ++a) r.instrument.StoreScan(a, StoredPair(static_cast<uint16_t>(1000 * a)));
    s.MemoryMode = 48;
    s.ReadAddress = 1;
    s.ReadAddressPending = true;  // the box names the first scan to read; then the last one read
    r.Main().Timer1.SetEnabled(true);
    for (int a = 1; a <= 3; ++a) {
        SCOPED_TRACE(a);
        r.instrument.ClearLogs();
        r.Canvas().ClearRecord();
        NextScan(r.flow);
        // Each scan opens the port anew: the block puts the read pointer where the series stands.
        EXPECT_EQ(r.Heard(), acqtest::WholeParameterBlock(100, 1, 0, 10, a) + "\x30" + Acks());
        EXPECT_EQ(s.Ch1Data[0][100], 1000.0f * a) << "stored scan " << a;
        EXPECT_EQ(s.ReadAddress, a);
        ASSERT_EQ(r.StatusPrints().size(), 1u);
        EXPECT_EQ(r.StatusPrints()[0].text, "AutoCopy in Progress");
    }

    // Mode 64 with the timer off erases the memory. Its block carries 4, one past the last scan
    // read, followed by its own command byte, and afterwards stored scan 1 is gone.
    s.MemoryMode = 64;
    r.Main().Timer1.SetEnabled(false);
    r.instrument.ClearLogs();
    r.Canvas().ClearRecord();
    NextScan(r.flow);
    EXPECT_EQ(r.Heard(), acqtest::WholeParameterBlock(100, 1, 0, 10, 4) + "\x40" + Acks());
    EXPECT_FALSE(r.instrument.StoredScan(1).has_value());
    ASSERT_EQ(r.StatusPrints().size(), 1u);
    EXPECT_EQ(r.StatusPrints()[0].text, "Erase Finished");
}

// AutoCopy of stored scans two at a time: each run sends two read-out commands, one pair each,
// and the multi-scan file holds every scan's two columns as they came, none filled with zeros.
TEST(NextScan, AReadOutOfSeveralScansSavesEveryColumnFromItsTransfer) {
    FlowRig r;
    ProgramState& s = r.state;
    s.AutoSaveOn = true;
    s.AutoSaveName = "C";
    acqtest::PrepareReadOut(r, 4, 2);
    for (int group = 0; group < 2; ++group) {
        SCOPED_TRACE(group);
        r.instrument.ClearLogs();
        NextScan(r.flow);
        // Each run opens the port anew: the block puts the read pointer where the series stands.
        EXPECT_EQ(r.Heard(), acqtest::WholeParameterBlock(100, 1, 2, 10, 2 * group + 1) + "\x30" +
                                 std::string(16, '\x05') + "\x30" + std::string(16, '\x05'));
        // Group 0 reads scans 1 and 2 (100 and 200), and group 1 reads scans 3 and 4. The sample
        // pass holds 100·n+2 and the reference 100·n+1, as the slot checks show.
        const int first = 100 * (2 * group + 1), second = 100 * (2 * group + 2);
        EXPECT_EQ(s.Ch1Data[0][10], second + 2.0f) << "the slots show the group's last scan";
        EXPECT_EQ(s.Ch1Data[10][10], second + 1.0f);
        // Each run writes its own file: C00001.rdg for the first group, then C00002.rdg.
        const std::string file = r.dir.Read("C0000" + std::to_string(group + 1) + ".rdg");
        // A data row holds four columns, sample then reference of the first scan followed by those
        // of the second; for group 0 that is "\t102. \t101. \t202. \t201.\r\n".
        const std::string row = "\t" + std::to_string(first + 2) + ". \t" + std::to_string(first + 1) + ". \t" +
                                std::to_string(second + 2) + ". \t" + std::to_string(second + 1) + ".\r\n";
        EXPECT_NE(file.find("\"Number Scans: 1\"\r\n\r\nScan#:\t 1 \tRef-\t 2 \tRef-\r\n"), std::string::npos)
            << file.substr(0, 600);
        EXPECT_NE(file.find(row), std::string::npos) << file.substr(0, 800);
        EXPECT_EQ(file.find("\t0. \t"), std::string::npos) << "no column of zeros";
    }
    EXPECT_EQ(s.ReadAddress, 4) << "the last scan read";
    // The instrument's pointer stands at 5, one past the last scan read.
    EXPECT_EQ(r.instrument.ReadPointer(), 5);
}

// Each stored scan carries its own temperature in point 248 of its sample pass: the multi-scan
// file's "Temp.:" line gives every scan its own, and the header's the last scan's.
TEST(NextScan, AReadOutFileGivesEachScanItsOwnTemperature) {
    FlowRig r;
    ProgramState& s = r.state;
    s.AutoSaveOn = true;
    s.AutoSaveName = "T";
    // As worked values: 2400 × 0.00975 = 23.40 and 2554 × 0.00975 ≈ 24.90, which the file prints
    // to one decimal.
    const uint16_t words[] = {2400, 2554};  // 23.4 and 24.9 deg C in steps of 0.00975
    for (int a = 1; a <= 2; ++a) {
        ScanPair stored;
        stored.reference.fill(static_cast<uint16_t>(100 * a + 1));
        stored.sample.fill(static_cast<uint16_t>(100 * a + 2));
        // Only point 248 of each sample pass differs from the fill, so each scan's temperature can
        // come only from its own word.
        stored.sample[248] = words[a - 1];
        r.instrument.StoreScan(a, stored);
    }
    s.MemoryMode = 48;
    s.ScanNumber = 2;
    s.ReadAddress = 1;
    s.ReadAddressPending = true;  // as Enter in the read-address box leaves it
    r.SendParameters();
    NextScan(r.flow);
    const std::string file = r.dir.Read("T00001.rdg");
    EXPECT_NE(file.find("\r\nScan#:\t 1 \tRef-\t 2 \tRef-\r\nTemp.:\t23.4 \tspec\t24.9\tspec\r\n\r\n"), std::string::npos)
        << file.substr(0, 800);
    EXPECT_NE(file.find("\"Temp:       24.9 deg C\""), std::string::npos) << file.substr(0, 300);
}

TEST(NextScan, TheElapsedTimeRunsFromTheFirstScanAfterAReset) {
    FlowRig r;
    ProgramState& s = r.state;
    s.ResetTimer = true;
    // All seven counters start at 9, so the reset must zero every one of them for their sum to be
    // 0.
    s.RatioCount = s.NormDiffCount = s.ExperimentalCount = s.DerivativeCount = 9;
    s.IntegralCount = s.AverageCount = s.DiagnosticsCount = 9;
    NextScan(r.flow);
    EXPECT_FALSE(s.ResetTimer);
    EXPECT_EQ(s.ElapsedTime, 0.0f);
    EXPECT_EQ(s.RatioCount + s.NormDiffCount + s.ExperimentalCount + s.DerivativeCount + s.IntegralCount +
                  s.AverageCount + s.DiagnosticsCount,
              0);
    // TimerStart is kept from the first scan, so the second scan's elapsed time counts from there:
    // 5 s of clock advance plus the first scan's own time, about 5.55 s.
    const float start = s.TimerStart;
    r.clock.Advance(5000);
    NextScan(r.flow);
    EXPECT_EQ(s.TimerStart, start);
    EXPECT_NEAR(s.ElapsedTime, 5.55f, 0.1f) << "5 s and the first scan's own time, with the block its port owed";
}

TEST(NextScan, DarkCorrectionOnlyOnInstrumentScans) {
    FlowRig r;
    ProgramState& s = r.state;
    // Slot 8 holds a sample dark of 100 and slot 9 a reference dark of 200. The checks expect the
    // sample minus 100 and both copies of the reference minus 200.
    s.DarkCorrectionOn = true;
    for (int i = 0; i < 256; ++i) {
        s.Ch1Data[8][i] = 100.0f;
        s.Ch1Data[9][i] = 200.0f;
    }
    NextScan(r.flow);
    const ScanPair& pair = r.instrument.LastPair();
    for (int i = 0; i < 256; ++i) {
        ASSERT_EQ(s.Ch1Data[0][i], pair.sample[i] - 100.0f);
        ASSERT_EQ(s.Ch1Data[10][i], pair.reference[i] - 200.0f);
        ASSERT_EQ(s.Ch2Data[0][i], pair.reference[i] - 200.0f);
    }
}

TEST(NextScan, AutoSaveNamesTheSeriesFileAndWritesIt) {
    FlowRig r;
    ProgramState& s = r.state;
    ASSERT_TRUE(r.dir.MakeDir("DATA"));
    s.AutoSaveOn = true;
    s.AutoSaveName = "S";
    // The counter advances before naming, so 40 becomes 41 and the file is S00041.rdg. The
    // trailing slash on DefaultPath is dropped in the stored path.
    s.AutoSaveCounter = 40;
    s.DefaultPath = r.dir.File("DATA") + "/";
    NextScan(r.flow);
    EXPECT_EQ(s.AutoSaveCounter, 41);
    EXPECT_EQ(s.DefaultPath, r.dir.File("DATA"));
    EXPECT_EQ(s.AutoSaveFileName, r.dir.File("DATA/S00041.rdg"));
    EXPECT_EQ(s.CurrentFileName, "File: S00041.rdg");
    EXPECT_EQ(r.dir.Names("DATA"), std::vector<std::string>{"S00041.rdg"});
    EXPECT_EQ(r.dir.Read("DATA/S00041.rdg").rfind("\"File:", 0), 0u);

    // The operator names each file: the save dialog after the scan; the number still advances.
    s.UserSuppliedName = true;
    NextScan(r.flow);
    EXPECT_EQ(s.AutoSaveCounter, 42);
    EXPECT_EQ(r.op.SaveRequests().size(), 1u);
    EXPECT_EQ(r.dir.Names("DATA").size(), 1u) << "the dialog was cancelled";
}

TEST(NextScan, SimulationTakesTheBundledSpectrum) {
    FlowRig r;
    ProgramState& s = r.state;
    const std::string bundled = std::string(TAVOLIN_SOURCE_DIR) + "/data/simulate.rdg";
    std::string text;
    {
        std::FILE* f = std::fopen(bundled.c_str(), "rb");
        ASSERT_NE(f, nullptr) << bundled;
        char buf[4096];
        // The bundled file is read whole, in 4096-byte chunks, until fread returns 0.
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
        std::fclose(f);
    }
    ASSERT_TRUE(r.dir.Write("simulate.rdg", text));
    s.SimulationMode = true;
    // Dark correction is on and slot 8 holds a dark of 1000, yet every point must stay above zero:
    // a simulated scan takes no dark off.
    s.DarkCorrectionOn = true;
    s.Ch1Data[8].fill(1000.0f);
    NextScan(r.flow);

    EXPECT_EQ(r.Heard(), "") << "no instrument in simulation";
    EXPECT_TRUE(r.op.Messages().empty());
    EXPECT_EQ(s.SlotInfo[0].NumPoints, 256);
    // The x range from 304.6 to 1134.2 nm comes from the bundled file, not from the bin width or
    // calibration in the state.
    EXPECT_NEAR(s.XData[0][0], 304.6f, 0.01f);
    EXPECT_NEAR(s.XData[0][255], 1134.2f, 0.01f);
    EXPECT_EQ(s.SlotInfo[0].FileName, r.dir.Path() + "/simulate.rdg");
    EXPECT_EQ(r.app.forms.Get<MainForm>().CMDialog1.FileName, r.dir.Path() + "/simulate.rdg");
    float ch1Max = 0, ch2Max = 0;
    for (int i = 0; i < 256; ++i) {
        ch1Max = std::max(ch1Max, s.Ch1Data[0][i]);
        ch2Max = std::max(ch2Max, s.Ch2Data[0][i]);
        ASSERT_GT(s.Ch1Data[0][i], 0.0f) << "no dark subtracted in simulation, point " << i;
    }
    EXPECT_GT(ch1Max, 1000.0f);
    EXPECT_GT(ch2Max, ch1Max) << "the reference channel is the brighter";
    EXPECT_EQ(s.OverlayCount, 1);
    EXPECT_EQ(r.indices.passes, 1);
}

TEST(NextScan, SimulationWithoutTheFileSaysSoOnce) {
    FlowRig r;
    ProgramState& s = r.state;
    s.SimulationMode = true;
    size_t clearsBefore = r.Clears();
    NextScan(r.flow);
    ASSERT_EQ(r.op.Messages().size(), 1u);
    EXPECT_EQ(r.op.Messages()[0].text, "No Simulation File found.");
    EXPECT_EQ(r.op.Messages()[0].title, "No Simulation");
    // When the file is missing, the chart is not cleared, no indices are computed and
    // DataAvailable stays false; the box is shown just once.
    EXPECT_EQ(r.Clears(), clearsBefore);
    EXPECT_EQ(r.indices.passes, 0);
    EXPECT_FALSE(s.DataAvailable);
}

}  // namespace
}  // namespace tav
