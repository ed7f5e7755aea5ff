// Writes the seed corpus of the fuzz targets into <folder>/spectrum, <folder>/settings and
// <folder>/firmware: the project's sample and test files as they stand, files that the project's
// own writers make, and firmware images made as the download tests make them.
//   fuzz-seeds <folder>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzWorld.h"
#include "files/SettingsFile.h"
#include "files/SpectrumFileParser.h"
#include "files/SpectrumFileWriter.h"

namespace tav::fuzz {
namespace {

namespace fs = std::filesystem;

std::string SourceFile(const std::string& path) {
    std::ifstream in(std::string(TAVOLIN_SOURCE_DIR) + "/" + path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool Put(const fs::path& folder, const std::string& name, const std::string& contents) {
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out << contents;
    return static_cast<bool>(out.flush());
}

// A spectrum in slot 0 with each kind of value the writer has a form for, and the same values
// as a kinetic series in slot 11.
std::vector<std::pair<std::string, std::string>> SpectrumSeeds() {
    const CivilTime now{2024, 3, 7, 14, 5, 9, 0};
    ReaderWorld w;
    ProgramState& s = *w.state;
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<std::vector<float>> rows = {
        {400.5f, 1234.0f, 2345.0f}, {403.8f, 0.0f, 0.0f},          {407.1f, 0.012345f, 98765.4f},
        {410.4f, -3.5f, 1e-7f},     {413.7f, inf, -inf},            {417.0f, std::nanf(""), 65535.0f},
        {1100.2f, 1e12f, -0.5f},
    };
    for (int16_t slot : {int16_t{0}, slot::Ratio}) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            s.XData[slot][i] = rows[i][0];
            s.Ch1Data[slot][i] = rows[i][1];
            s.Ch2Data[slot][i] = rows[i][2];
        }
        SlotRecord& r = s.SlotInfo[slot];
        r.FileName = "seed.rdg";
        r.NumPoints = static_cast<int16_t>(rows.size());
        r.XMin = rows.front()[0];
        r.XMax = rows.back()[0];
        r.IntegTime = 30;
        r.Temperature = 24.5f;
        r.ScansAveraged = 4;
    }
    // A read-out of two stored scans.
    s.RawCountsScans = 2;
    for (int p = 0; p < PixelCount; ++p) {
        s.WaveLength[p] = 301.0f + 3.3f * static_cast<float>(p);
        for (int c = 1; c <= 4; ++c) s.RawCounts[c][p] = (p * 37 + c * 1000) % 4096;
    }
    std::vector<std::pair<std::string, std::string>> seeds = {
        {"written-raw.rdg", SpectrumFileText(s, 0, SpectrumRowForm::Raw, now)},
        {"written-series.rdg", SpectrumFileText(s, slot::Ratio, SpectrumRowForm::Series, now)},
        {"written-multiscan.rdg", SpectrumFileText(s, 0, SpectrumRowForm::MultiScan, now)},
    };
    s.SlotInfo[0].NumPoints = 0;
    s.SlotInfo[0].Temperature = NoTemperature;
    s.SlotInfo[0].ScansAveraged = NoScanCount;
    seeds.emplace_back("written-no-rows.rdg", SpectrumFileText(s, 0, SpectrumRowForm::Raw, now));
    // A full slot, with and without its header: one line more is past the bound of the rows.
    for (int i = 0; i < PointCount; ++i) {
        s.XData[0][i] = 300.0f + 0.375f * static_cast<float>(i);
        s.Ch1Data[0][i] = static_cast<float>(i % 977);
        s.Ch2Data[0][i] = static_cast<float>(4000 - i % 1009);
    }
    s.SlotInfo[0].NumPoints = PointCount;
    std::string full = SpectrumFileText(s, 0, SpectrumRowForm::Raw, now);
    seeds.emplace_back("written-full.rdg", full);
    for (int line = 0; line < 10; ++line) full.erase(0, full.find('\n') + 1);
    seeds.emplace_back("written-full-without-header.rdg", "Wavelength\tCh1\tCh2\r\n" + full);
    // Without header, the rows beginning after the item of 150 or more on the first line.
    seeds.emplace_back("written-full-after-items.rdg", "Spectrum,150," + full);
    // Lines as long as a line may be: a row padded with blanks, and a text line before the rows
    // of a file without header.
    const std::string raw = seeds.front().second;
    const std::size_t row = raw.find("\r\n", raw.find("403.8"));
    seeds.emplace_back("widest-row.rdg", raw.substr(0, row) +
                                             std::string(MaxSpectrumLineLength - (row - raw.rfind('\n', row) - 1), ' ') +
                                             raw.substr(row));
    seeds.emplace_back("widest-text-line.rdg", std::string(MaxSpectrumLineLength, 'W') + "\r\n" + full.substr(0, 2000));
    return seeds;
}

// The settings a first run writes, and those of a run with bands, indices, texts and scales set.
std::vector<std::pair<std::string, std::string>> SettingsSeeds() {
    ReaderWorld w;
    ReadSettingsFile(w.program);  // no file: the defaults
    std::vector<std::pair<std::string, std::string>> seeds = {{"written-first-run.INI", SettingsFileText(w.program)}};
    ProgramState& s = *w.state;
    // A line as long as a settings line may be (64 KiB).
    const std::string key = "Reference File Name=";
    s.ReferenceFileName = "/" + std::string(64 * 1024 - key.size() - 1, 'r');
    seeds.emplace_back("widest-line.INI", SettingsFileText(w.program));
    s.NumOfBands = 3;
    s.BandStart = {450.0f, 550.5f, 670.25f, 0.0f};
    s.BandEnd = {460.0f, 560.5f, 680.75f, 0.0f};
    s.RatioNumerator = 1;
    s.RatioDenominator = 2;
    s.Menu.ActivateRatio = true;
    s.ReferenceFileName = "/home/operator/ref cal.rdg";
    s.DefaultPath = "/home/operator/DATA";
    s.AutoSaveName = "XYZ";
    s.AutoSaveOn = true;
    s.MinGridValue = {0, -0.5f, 0.001f, 0, 0, 0, 0, 0, 0};
    s.MaxGridValue = {1, 1500, 0.25f, 1, 1, 1, 1, 1, 1};
    s.AutoScaleOn = {-1, 0, -1, 0, -1, -1, -1, -1, -1};
    s.IntegrationTime = 40000;
    s.AutoScanDelay = 2.5f;
    s.RatioFormRect.Open = -1;
    seeds.emplace_back("written-bands.INI", SettingsFileText(w.program));
    // As many bands as there may be (one more is past the bound), grid values of the widest
    // texts the writer gives a single, and calibration coefficients at the ends of the doubles.
    s.CalCoeffB = DBL_MAX;
    s.CalCoeffC = -std::numeric_limits<double>::denorm_min();
    s.MinGridValue = {-1.1754944e-38f, -3.4028235e38f, -1.234567e-20f, 0, 0, 0, 0, 0, 0};
    s.MaxGridValue = {1e9f, 1e9f, 1e9f, 1e9f, 1e9f, 1e9f, 1e9f, 3.4028235e38f, 0};
    s.NumOfBands = MaxBands;
    s.BandStart.assign(MaxBands + 1, 0.0f);
    s.BandEnd.assign(MaxBands + 1, 0.0f);
    for (int k = 0; k < MaxBands; ++k) {
        s.BandStart[k] = 400.0f + 6.0f * static_cast<float>(k);
        s.BandEnd[k] = 404.5f + 6.0f * static_cast<float>(k);
    }
    seeds.emplace_back("written-all-bands.INI", SettingsFileText(w.program));
    return seeds;
}

std::string Record(char type, const std::vector<int>& addressAndData) {
    std::vector<int> bytes = {static_cast<int>(addressAndData.size()) + 1};
    bytes.insert(bytes.end(), addressAndData.begin(), addressAndData.end());
    int sum = 0;
    for (const int b : bytes) sum += b;
    bytes.push_back(~sum & 0xFF);
    std::string text = {'S', type};
    char hex[3];
    for (const int b : bytes) {
        std::snprintf(hex, sizeof hex, "%02X", b);
        text += hex;
    }
    return text;
}

std::vector<std::pair<std::string, std::string>> FirmwareSeeds() {
    const std::string header = Record('0', {0, 0, 'I', 'M', 'G'});
    const std::string s1a = Record('1', {0x00, 0x00, 1, 2, 3, 4, 5, 6, 7, 8});
    const std::string s1b = Record('1', {0x00, 0x08, 0xAA, 0xBB, 0xCC});
    const std::string s2 = Record('2', {0x01, 0x00, 0x00, 9, 8, 7});
    const std::string s3 = Record('3', {0x00, 0x02, 0x00, 0x00, 0x55, 0xAA});
    const std::string count = Record('5', {0x00, 0x04});
    const std::string end = "S804000000FB";
    return {
        {"crlf.S19", header + "\r\n" + s1a + "\r\n" + s1b + "\r\n" + count + "\r\n" + end + "\r\n"},
        // A blank inside a record, blanks and tabs around one, blank lines, lines after the end.
        {"blanks.S19", "  " + s1a + "\t\r\n\r\n" + s1b.substr(0, 8) + " " + s1b.substr(8) + "\r\n   \r\n" + end +
                           "\r\n" + Record('1', {0x01, 0x00, 0x55}) + "\r\n"},
        {"lf.S19", s2 + "\n" + s3 + "\n" + Record('9', {0x00, 0x00}) + "\n" + end},
        {"cr.S19", s1a + "\r" + s3 + "\r" + end + "\r"},
        {"no-end.S19", s1a + "\r\n" + s1b + "\r\n" + Record('9', {0x00, 0x00}) + "\r\n"},
        // A record widened with blanks to the longest line an image may have.
        {"wide.S19", s1a.substr(0, 4) + std::string(4096 - s1a.size(), ' ') + s1a.substr(4) + "\r\n" + end + "\r\n"},
    };
}

bool WriteAll(const fs::path& folder, const std::vector<std::pair<std::string, std::string>>& seeds) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    bool ok = !ec;
    for (const auto& [name, contents] : seeds) ok = Put(folder, name, contents) && ok;
    return ok;
}

}  // namespace
}  // namespace tav::fuzz

int main(int argc, char** argv) {
    using namespace tav::fuzz;
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const fs::path folder = argv[1];
    std::vector<std::pair<std::string, std::string>> spectra = SpectrumSeeds();
    for (const char* name : {"data/simulate.rdg", "tests/data/header_raw.rdg", "tests/data/series.rdg",
                             "tests/data/multiscan.rdg", "tests/data/headerless_tabs.rdg"}) {
        spectra.emplace_back(fs::path(name).filename().string(), SourceFile(name));
    }
    std::vector<std::pair<std::string, std::string>> settings = SettingsSeeds();
    settings.emplace_back("trial-Prismel.INI", SourceFile("data/trial/Prismel.INI"));
    settings.emplace_back("tests-Prismel.INI", SourceFile("tests/data/Prismel.INI"));
    for (const auto& seeds : {spectra, settings}) {
        for (const auto& [name, contents] : seeds) {
            if (contents.empty()) {
                std::fprintf(stderr, "fuzz-seeds: %s is empty or missing\n", name.c_str());
                return 1;
            }
        }
    }
    const bool ok = WriteAll(folder / "spectrum", spectra) && WriteAll(folder / "settings", settings) &&
                    WriteAll(folder / "firmware", FirmwareSeeds());
    if (!ok) std::fprintf(stderr, "fuzz-seeds: cannot write into %s\n", argv[1]);
    return ok ? 0 : 1;
}
