// The firmware image check on any bytes: an image file of the real file system read line by line
// and checked, as the download does before it sends anything (src/acquisition/FirmwareImage.h).
// Its verdict and records must be those of the contract, worked out here on the bytes
// independently of the reader: lines end in CR LF, LF or CR; blanks and tabs around a record are
// dropped and a blank line skipped; every other line up to the end record is an S-record of
// upper-case hex digit pairs with the right count and checksum; a refusal names the line at fault,
// or says that the image is no text when that line holds a control character other than TAB.
// What it accepts, sent as the download sends it, the instrument's loader takes whole.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "FuzzWorld.h"
#include "acquisition/FirmwareImage.h"
#include "platform/FileSystem.h"
#include "simulator/SRecordReader.h"

namespace tav::fuzz {
namespace {

constexpr const char* FileName = "OLMMASTR.S19";
constexpr std::string_view EndRecord = "S804000000FB";
constexpr std::size_t MaxLineLength = 4096;
constexpr std::size_t MaxBytes = 16u << 20;
constexpr std::size_t MaxLines = 1u << 18;

struct Verdict {
    std::optional<std::vector<std::string>> records;
    std::size_t faultLine = 0;  // the line refused; 0 when the image as a whole is
    bool faultNotText = false;  // that line (its first MaxLineLength characters) is no text
};

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// An S-record by the format: type S0 to S3 or S5 to S9, a count of the bytes after it that is at
// least its address and a checksum, and the ones' complement of the sum as its last byte.
bool IsSRecord(std::string_view r) {
    if (r.size() < 4 || r[0] != 'S' || r[1] < '0' || r[1] > '9' || r[1] == '4' || r.size() % 2 != 0) return false;
    std::vector<int> bytes;
    for (std::size_t i = 2; i < r.size(); i += 2) {
        const int high = Hex(r[i]), low = Hex(r[i + 1]);
        if (high < 0 || low < 0) return false;
        bytes.push_back(high * 16 + low);
    }
    const int addressBytes = r[1] == '2' || r[1] == '6' || r[1] == '8' ? 3 : r[1] == '3' || r[1] == '7' ? 4 : 2;
    if (bytes[0] != static_cast<int>(bytes.size()) - 1 || bytes[0] < addressBytes + 1) return false;
    int sum = 0;
    for (const int b : bytes) sum += b;
    return sum % 256 == 255;
}

Verdict Expected(std::string_view text) {
    std::vector<std::string> records;
    std::size_t pos = 0, lineNo = 0, bytes = 0;
    while (pos < text.size()) {
        const std::size_t end = std::min(text.find('\r', pos), text.find('\n', pos));
        const std::size_t stop = end == std::string_view::npos ? text.size() : end;
        const std::string_view line = text.substr(pos, stop - pos);
        pos = stop == text.size() ? stop : stop + (text.substr(stop, 2) == "\r\n" ? 2 : 1);
        ++lineNo;
        const std::string_view head = line.substr(0, MaxLineLength);
        const bool notText = std::any_of(head.begin(), head.end(), [](char c) {
            return c != '\t' && (static_cast<unsigned char>(c) < 0x20 || c == 0x7F);
        });
        if (notText || line.size() > MaxLineLength) return {std::nullopt, lineNo, notText};
        bytes += line.size() + 1;
        if (bytes > MaxBytes || lineNo > MaxLines) return {};
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos) continue;
        const std::string record(line.substr(first, line.find_last_not_of(" \t") - first + 1));
        std::string sent;
        for (const char c : record) {
            if (c != ' ') sent += c;
        }
        if (!IsSRecord(sent)) return {std::nullopt, lineNo, false};
        records.push_back(record);
        if (sent == EndRecord) return {records};
    }
    return {};
}

// The records as the download sends them, blanks left out and no line ends, heard by the loader.
void CheckLoaderTakes(const std::vector<std::string>& records) {
    SRecordReader loader;
    LoadedImage image;
    for (const std::string& record : records) {
        for (const char c : record) {
            if (c != ' ') loader.Take(c, image);
        }
    }
    Check(image.records == static_cast<int>(records.size()) && image.checksumErrors == 0 &&
              image.strayCharacters == 0 && image.ended,
          "the loader takes an accepted image whole");
}

}  // namespace
}  // namespace tav::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace tav;
    using namespace tav::fuzz;
    const std::string_view text = Text(data, size);
    FolderWorld& w = Folder();
    PutInput(w.dir, FileName, text);
    FsError error = FsError::None;
    const std::unique_ptr<LineReader> lines = w.real.OpenLines(w.dir.File(FileName), &error);
    Check(lines != nullptr, "the image file opens");

    std::string why;
    const std::optional<std::vector<std::string>> records = ReadImageRecords(*lines, why);
    const Verdict expected = Expected(text);
    if (expected.records) {
        if (!records) Broken("an image of the format is accepted", why);
        Check(*records == *expected.records, "the records are the image's lines up to the end record, trimmed");
        CheckLoaderTakes(*records);
        return 0;
    }
    Check(!records, "an image against the format is refused");
    Check(!why.empty(), "a refused image is told why");
    if (expected.faultNotText) {
        Check(why == "it is not a text file", "an image with a line that is no text is told so");
    } else if (expected.faultLine > 0) {
        const std::string line = "line " + std::to_string(expected.faultLine) + " ";
        if (why.rfind(line, 0) != 0) Broken("the refusal names the first line at fault, " + line, why);
    } else {
        Check(why.rfind("line ", 0) != 0, "an image refused as a whole names no line");
    }
    return 0;
}
