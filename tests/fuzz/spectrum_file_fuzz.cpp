// The spectrum-file reader on any bytes: a file of the real file system read into a slot, as
// every flow of the program reads one, and held to the reader's contract
// (src/files/SpectrumFileReader.h). An Ok read brings 1 to PointCount rows, each a line of the
// file with an x that is finite and not 0, into exactly the points and record fields the contract
// names, and they are the rows the parser takes from the same text in memory; any other result is
// told in one box (or handed back by the untold read) and changes nothing but the flags that
// every read resets.

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "FuzzWorld.h"
#include "files/SpectrumFileParser.h"
#include "files/SpectrumFileReader.h"
#include "files/UntoldSpectrumRead.h"

namespace tav::fuzz {
namespace {

constexpr float Before = -7.25f;  // every point of every slot before the read
constexpr const char* FileName = "in.rdg";

// Which slot, and told or untold: a ring slot, the reference slot (whose channel 1 takes the
// file's channel 2 as well), the work slot (the reference calibration file, which leaves the
// reference slot alone) and a kinetic slot. Chosen by the size, so that a seed is a file as it
// stands.
struct Way {
    int16_t slot;
    bool untold;
};

Way WayFor(std::size_t size) {
    constexpr int16_t slots[] = {3, slot::Reference, slot::Work, slot::Ratio};
    return {slots[size % 4], (size / 4) % 2 == 1};
}

bool Same(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }

SlotRecord RecordBefore() {
    SlotRecord r;
    r.FileName = FileName;
    r.NumPoints = 17;
    r.IntegTime = 3.5f;
    r.Reserved1 = 4;
    r.XMin = 1.5f;
    r.XMax = 2.5f;
    r.DataMin = -4.0f;
    r.DataMax = 4.0f;
    r.Reserved2 = 6;
    r.YScale = 0.5f;
    r.YMin = -1.0f;
    r.YMax = 1.0f;
    r.PlotTop = 7;
    r.PlotBottom = 8;
    r.PlotLeft = 9;
    r.PlotRight = 10;
    r.CursorPoint = 11;
    r.AnchorPoint = 12;
    r.CursorShown = true;
    r.NoRatio = true;
    r.DataKind = 2;
    r.Binned = true;
    r.Temperature = 21.5f;
    r.ScansAveraged = 9;
    return r;
}

bool SameRecord(const SlotRecord& a, const SlotRecord& b) {
    return a.FileName == b.FileName && a.NumPoints == b.NumPoints && Same(a.IntegTime, b.IntegTime) &&
           a.Reserved1 == b.Reserved1 && Same(a.XMin, b.XMin) && Same(a.XMax, b.XMax) && Same(a.DataMin, b.DataMin) &&
           Same(a.DataMax, b.DataMax) && a.Reserved2 == b.Reserved2 && Same(a.YScale, b.YScale) &&
           Same(a.YMin, b.YMin) && Same(a.YMax, b.YMax) && a.PlotTop == b.PlotTop && a.PlotBottom == b.PlotBottom &&
           a.PlotLeft == b.PlotLeft && a.PlotRight == b.PlotRight && a.CursorPoint == b.CursorPoint &&
           a.AnchorPoint == b.AnchorPoint && a.CursorShown == b.CursorShown && a.NoRatio == b.NoRatio &&
           a.DataKind == b.DataKind && a.Binned == b.Binned && Same(a.Temperature, b.Temperature) &&
           a.ScansAveraged == b.ScansAveraged;
}

std::size_t LineCount(std::string_view text) {
    std::size_t lines = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) ++lines;
    }
    return lines;
}

// The points of a slot from `from` on hold what they held before.
bool Untouched(const SlotArray<float>& a, int slot, int from = 0) {
    for (int i = from; i < PointCount; ++i) {
        if (!Same(a[slot][i], Before)) return false;
    }
    return true;
}

void SetUp(ProgramState& s) {
    for (SlotArray<float>* a : {&s.XData, &s.Ch1Data, &s.Ch2Data}) {
        for (auto& points : *a) points.fill(Before);
    }
    for (SlotRecord& r : s.SlotInfo) r = RecordBefore();
    s.DataAvailable = false;
    s.PrintInColor = s.DarkRefShown = s.CommonScale = true;
    s.DerivativeParam = 3;
}

SpectrumReadResult Expected(ParseStatus status, const ParsedSpectrum& parsed) {
    if (status != ParseStatus::Ok) return SpectrumReadResult::ReadError;
    return parsed.x.empty() ? SpectrumReadResult::NoSpectrum : SpectrumReadResult::Ok;
}

// What a failed read may change: nothing but the flags.
void CheckNothingChanged(const ProgramState& s) {
    for (int slot = 0; slot < SlotCount; ++slot) {
        Check(Untouched(s.XData, slot) && Untouched(s.Ch1Data, slot) && Untouched(s.Ch2Data, slot),
              "a failed read changes no point of any slot");
        Check(SameRecord(s.SlotInfo[slot], RecordBefore()), "a failed read changes no slot record");
    }
    Check(!s.DataAvailable, "a failed read leaves DataAvailable as it was");
}

void CheckOkRead(const ProgramState& s, int16_t slot, const ParsedSpectrum& parsed, std::string_view text) {
    const int n = s.SlotInfo[slot].NumPoints;
    Check(n >= 1 && n <= PointCount, "an Ok read brings 1 to PointCount rows");
    Check(static_cast<std::size_t>(n) == parsed.x.size(), "the file and the same text in memory give the same rows");
    Check(static_cast<std::size_t>(n) <= LineCount(text), "every row is a line of its own");
    for (int i = 0; i < n; ++i) {
        const float x = s.XData[slot][i];
        Check(std::isfinite(x) && x != 0.0f, "every row's x is finite and not 0");
        // The reference channel of a spectrum is the reference slot's channel 1, but for the
        // reference calibration file (the work slot); a read into the reference slot ends with
        // channel 2 in both of its channels.
        const float ch1 = slot == slot::Reference ? parsed.ch2[i] : parsed.ch1[i];
        Check(Same(x, parsed.x[i]) && Same(s.Ch1Data[slot][i], ch1) && Same(s.Ch2Data[slot][i], parsed.ch2[i]),
              "the file and the same text in memory give the same rows");
        const float reference = slot == slot::Work ? Before : parsed.ch2[i];
        Check(Same(s.Ch1Data[slot::Reference][i], reference),
              "channel 2 goes into the reference slot's channel 1, but from the work slot");
    }
    Check(Untouched(s.XData, slot, n) && Untouched(s.Ch1Data, slot, n) && Untouched(s.Ch2Data, slot, n),
          "the points after the rows keep what they held");
    if (slot != slot::Reference) {
        Check(Untouched(s.Ch1Data, slot::Reference, slot == slot::Work ? 0 : n) &&
                  Untouched(s.XData, slot::Reference) && Untouched(s.Ch2Data, slot::Reference),
              "of the reference slot only channel 1 of the rows' points changes");
    }
    for (int other = 0; other < SlotCount; ++other) {
        if (other == slot || other == slot::Reference) continue;
        Check(Untouched(s.XData, other) && Untouched(s.Ch1Data, other) && Untouched(s.Ch2Data, other),
              "no other slot changes");
        Check(SameRecord(s.SlotInfo[other], RecordBefore()), "no other slot's record changes");
    }

    SlotRecord expected = RecordBefore();
    expected.NumPoints = static_cast<int16_t>(n);
    expected.XMin = parsed.x.front();
    expected.XMax = parsed.x.back();
    expected.Binned = false;
    expected.NoRatio = false;
    if (parsed.hasHeader) {
        expected.DataMin = parsed.DataMin;
        expected.DataMax = parsed.DataMax;
        Check(std::isfinite(parsed.DataMin) && std::isfinite(parsed.DataMax) && std::isfinite(parsed.IntegTime),
              "the header's numbers are within single precision");
        Check(std::isfinite(parsed.Temperature) || std::isnan(parsed.Temperature),
              "the header's temperature is a number or no value");
        Check(parsed.ScansAveraged == NoScanCount || parsed.ScansAveraged >= 1,
              "the header's scan count is a count or no value");
    } else {
        Check(parsed.IntegTime == 0.0f && std::isnan(parsed.Temperature) && parsed.ScansAveraged == NoScanCount,
              "a file without header tells no integration time, temperature or scan count");
    }
    expected.IntegTime = parsed.IntegTime;
    expected.Temperature = parsed.Temperature;
    expected.ScansAveraged = parsed.ScansAveraged;
    Check(SameRecord(s.SlotInfo[slot], expected), "an Ok read sets exactly the record fields of the contract");
    Check(s.DataAvailable, "an Ok read sets DataAvailable");
}

}  // namespace
}  // namespace tav::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace tav;
    using namespace tav::fuzz;
    const std::string_view text = Text(data, size);
    ReaderWorld& w = FreshWorld();
    PutInput(w.dir, FileName, text);
    ProgramState& s = *w.state;
    SetUp(s);

    const Way way = WayFor(size);
    std::string untoldMessage;
    const SpectrumReadResult result =
        way.untold ? ReadSpectrumFileUntold(w.program, way.slot, untoldMessage) : ReadSpectrumFile(w.program, way.slot);
    Check(!s.PrintInColor && !s.DarkRefShown && !s.CommonScale && s.DerivativeParam == 0,
          "every read resets the view flags");

    ParsedSpectrum parsed;
    const ParseStatus status = ParseSpectrumText(text, parsed);
    Check(result == Expected(status, parsed), "the file and the same text in memory give the same result");

    const std::vector<MessageRecord>& boxes = w.op.Messages();
    const bool ok = result == SpectrumReadResult::Ok;
    if (way.untold) {
        Check(boxes.empty(), "the untold read shows no box");
        Check(untoldMessage.empty() == ok, "the untold read hands back a message for every failure");
    } else {
        Check(boxes.size() == (ok ? 0u : 1u), "a failed read is told in one box, an Ok read in none");
    }
    const std::string told = way.untold ? untoldMessage : boxes.empty() ? std::string() : boxes.front().text;
    if (result == SpectrumReadResult::NoSpectrum) {
        Check(told.find("holds no spectrum: ") != std::string::npos, "a file without rows is told why");
    }
    if (result == SpectrumReadResult::ReadError) {
        if (status == ParseStatus::RowBeyondRange) {
            Check(told.find("the row on line " + std::to_string(parsed.badLine) + " has a wavelength beyond") !=
                      std::string::npos,
                  "a row whose wavelength no single holds is told with its line");
        } else if (status == ParseStatus::RowTooLong) {
            Check(told.find("the row on line " + std::to_string(parsed.badLine) + " is longer than 4096") !=
                      std::string::npos,
                  "a row longer than the reader takes is told with its line");
        } else {
            Check(told.find("is not a spectrum file") != std::string::npos, "a file without a whole header is told so");
        }
    }
    Check(told.empty() || told.find(w.dir.File(FileName)) != std::string::npos, "the message names the file");

    if (ok) {
        CheckOkRead(s, way.slot, parsed, text);
    } else {
        CheckNothingChanged(s);
    }
    return 0;
}
