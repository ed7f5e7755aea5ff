/*
 * Turns numbers into text by dropping the leading blanks of the platform's Str text, and scans
 * numbers out of text with one scanner that NextNumber and ParseEightValues share, differing only
 * in the position where scanning stops; path splitting and the AutoSave name check sit beside
 * them.
 */
#include "files/TextConversions.h"

#include <cstdint>

#include "platform/Numbers.h"

namespace tav {
namespace {

// A text of blanks only comes back empty, since find_first_not_of gives npos and erase then takes
// the whole rest.
std::string WithoutLeadingBlanks(std::string text) {
    text.erase(0, text.find_first_not_of(' '));
    return text;
}

// Settings values are read through a fixed 80-character window.
constexpr int16_t NumberScanLimit = 80;

// NextNumber reading up to (not including) position `limit`.
float NumberBefore(const std::string& text, int16_t& position, int16_t limit) {
    if (position < 1) position = 1;
    const auto length = static_cast<int>(text.size());
    auto code = [&](int16_t pos) { return static_cast<unsigned char>(text[pos - 1]); };
    // The accepted characters are the contiguous ASCII run from '-' to '9', which is how '-', '.',
    // '/' and the digits make up a number; both loops stop before limit, so with limit 80 position
    // 80 itself is never read.
    while (position < limit && position <= length && (code(position) > '9' || code(position) < '-')) {
        ++position;
    }
    std::string collected;
    while (position <= length && code(position) >= '-' && code(position) <= '9' && position < limit) {
        collected += static_cast<char>(code(position));
        ++position;
    }
    return ToSingleClamped(Val(collected));
}

}  // namespace

std::string IntToText(int16_t x) { return WithoutLeadingBlanks(StrInt(x)); }
std::string SngToText(float x) { return WithoutLeadingBlanks(StrSingle(x)); }
std::string NumToText(double x) { return WithoutLeadingBlanks(StrDouble(x)); }

float NextNumber(const std::string& text, int16_t& position) {
    return NumberBefore(text, position, NumberScanLimit);
}

void ParseEightValues(std::array<float, 9>& values, const std::string& text) {
    int16_t position = 1;
    // INT16_MAX as limit lets positions up to 32766 be read; position carries over, so each value
    // starts where the last one stopped, and element 8 is left as it was.
    for (int i = 0; i < 8; ++i) values[i] = NumberBefore(text, position, INT16_MAX);
}

void SplitPath(std::string& path, std::string& name, std::string& folder) {
    const auto first = path.find_first_not_of(' ');
    if (first == std::string::npos) {
        path.clear();
    } else {
        path = path.substr(first, path.find_last_not_of(' ') - first + 1);
    }
    // Example: "C:\DATA\A.SPC" splits into folder "C:\DATA\" and name "A.SPC", while "A.SPC" alone
    // gives folder "".
    const auto separator = path.find_last_of(":\\/");
    const std::size_t split = separator == std::string::npos ? 0 : separator + 1;
    folder = path.substr(0, split);
    name = path.substr(split);
    while (!name.empty() && name.back() == '\0') name.pop_back();
}

bool IsBadFileNameChar(int16_t code) {
    if (code >= 'A' && code <= 'Z') return false;
    if (code >= '0' && code <= '9') return false;
    return code != '$' && code != '.' && code != '_' && code != '~';
}

}  // namespace tav
