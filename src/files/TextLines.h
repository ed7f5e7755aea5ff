#pragma once
// A text held in memory read line by line with the rules of a file's LineReader: lines without
// their ends (CR LF, LF or a lone CR); a last line without an end counts, the empty text after
// the last line end does not.

#include <string>
#include <string_view>

#include "platform/FileSystem.h"

namespace tav {

// A character that text holds: anything but NUL and the other control characters, TAB
// excepted (line ends are no part of a line).
constexpr bool IsTextCharacter(char c) {
    const auto code = static_cast<unsigned char>(c);
    return c == '\t' || (code >= ' ' && code != 0x7F);
}

// True when every character of the text is one that text holds: a file with a line that is not
// (a picture, a block of NULs left by a power cut) is no text file.
bool IsPlainText(std::string_view text);

class TextLineReader : public LineReader {
public:
    explicit TextLineReader(std::string_view text) : text_(text) {}
    Status Next(std::string& line, std::size_t maxLength) override;
    FsError Error() const override { return FsError::None; }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace tav
