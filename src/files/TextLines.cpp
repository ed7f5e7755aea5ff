/*
 * Splits a text held in memory into lines under the LineReader contract, and checks a whole text
 * for characters other than text characters.
 */
#include "files/TextLines.h"

#include <algorithm>

namespace tav {

bool IsPlainText(std::string_view text) { return std::all_of(text.begin(), text.end(), IsTextCharacter); }

LineReader::Status TextLineReader::Next(std::string& line, std::size_t maxLength) {
    line.clear();
    if (pos_ >= text_.size()) return Status::End;
    const std::size_t end = text_.find_first_of("\r\n", pos_);
    const std::size_t stop = end == std::string_view::npos ? text_.size() : end;
    // A too-long line yields its first maxLength characters and pos_ moves just past them, so the
    // next call returns the rest of that same line.
    if (stop - pos_ > maxLength) {
        line.assign(text_.substr(pos_, maxLength));
        pos_ += maxLength;
        return Status::TooLong;
    }
    line.assign(text_.substr(pos_, stop - pos_));
    pos_ = stop;
    // A CR directly followed by LF is skipped as one end; at the text's end there is nothing to
    // skip.
    if (pos_ < text_.size()) {
        const bool crLf = text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n';
        pos_ += crLf ? 2 : 1;
    }
    return Status::Line;
}

}  // namespace tav
