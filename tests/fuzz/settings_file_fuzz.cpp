// The settings reader on any bytes: Prismel.INI in the start folder, read at start-up through the
// real file system, and held to its contract (src/files/SettingsFile.h and the settings table):
// start-up always ends with the welcome window once, the band arrays sized for the band count,
// the fix-ups done and no text setting holding a control character; at most one box; and what
// was read, written and read again gives the same settings file (but for the spectrum window's
// automatic scale, which the reader always sets), read without a word.

#include <cstdint>
#include <string>

#include "FuzzWorld.h"
#include "files/SettingsFile.h"

namespace tav::fuzz {
namespace {

bool HasControl(const std::string& text) {
    for (const char c : text) {
        const auto code = static_cast<unsigned char>(c);
        if (code < 0x20 || code == 0x7F) return true;
    }
    return false;
}

// Every line of the written file ends in CR LF and holds no other control character.
bool PlainLines(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto code = static_cast<unsigned char>(text[i]);
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
            continue;
        }
        if (code < 0x20 || code == 0x7F) return false;
    }
    return true;
}

// What a file written from these settings reads back as: the same, but that the spectrum window
// always starts on automatic scale (element 0 of "Auto Scale On" is read as -1).
std::string ReadBackAs(std::string written) {
    const std::string key = "\r\nAuto Scale On=";
    const std::size_t at = written.find(key);
    if (at == std::string::npos) return written;
    const std::size_t first = at + key.size();
    const std::size_t end = written.find_first_of(" \r", first);
    return written.replace(first, end - first, "-1");
}

std::string Difference(const std::string& a, const std::string& b) {
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    const std::size_t from = a.rfind('\n', at) == std::string::npos ? 0 : a.rfind('\n', at) + 1;
    auto line = [from](const std::string& t) { return t.substr(from, t.find('\r', from) - from); };
    return "\"" + line(a) + "\" became \"" + line(b) + "\"";
}

void CheckStartUp(const ReaderWorld& w) {
    const ProgramState& s = *w.state;
    int welcomes = 0;
    for (const std::string& call : w.windows.calls) welcomes += call == "welcome";
    Check(s.IniLoaded && s.WelcomeShown && welcomes == 1, "start-up shows the welcome window once");
    Check(s.NumOfBands >= 0 && s.NumOfBands <= MaxBands, "the band count is 0 to MaxBands");
    Check(s.BandStart.size() == static_cast<std::size_t>(s.NumOfBands) + 1 &&
              s.BandEnd.size() == static_cast<std::size_t>(s.NumOfBands) + 1,
          "the band arrays hold elements 0 to the band count");
    Check(s.NumToAverage != 0 && !(s.AutoScanDelay < 0) && s.ChartColor != 0 && s.CurveColor != 0,
          "the fix-ups after the read are done");
    Check(s.InstrumentParametersUnknown, "the instrument is not taken to hold what the file says");
    Check(!HasControl(s.ReferenceFileName) && !HasControl(s.DefaultPath) && !HasControl(s.AutoSaveName),
          "no text setting holds a control character");
    Check(w.op.Messages().size() <= 1, "a file that cannot be read is told in one box");
}

}  // namespace
}  // namespace tav::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace tav;
    using namespace tav::fuzz;
    ReaderWorld& w = FreshWorld();
    PutInput(w.dir, SettingsFileName, Text(data, size));
    ReadSettingsFile(w.program);
    CheckStartUp(w);

    const std::string written = SettingsFileText(w.program);
    Check(PlainLines(written), "the settings file is written as lines without control characters");

    // The next run reads what this one wrote.
    w.Reset();
    PutInput(w.dir, SettingsFileName, written);
    ReadSettingsFile(w.program);
    CheckStartUp(w);
    Check(w.op.Messages().empty(), "a settings file the program wrote is read without a word");
    const std::string again = SettingsFileText(w.program);
    const std::string expected = ReadBackAs(written);
    if (again != expected) Broken("settings written and read back are written the same", Difference(expected, again));
    return 0;
}
