/*
 * Loads the spectrum file named in a slot's record into that slot. ReadSpectrumFile checks the
 * slot and the stored name, finds the file, opens it as lines and hands them to
 * ParseSpectrumLines. Each failure shows one message box and returns its own result. Only a parse
 * that ends Ok with at least one row reaches Commit, so a refused file never touches the slot's
 * data arrays. Commit copies the rows and the header's numbers into the shared ProgramState.
 */
#include "files/SpectrumFileReader.h"

#include <memory>
#include <string>

#include "files/FileMessages.h"
#include "files/FileNames.h"
#include "files/FileWindows.h"
#include "files/SpectrumFileParser.h"
#include "platform/FileSystem.h"
#include "platform/Operator.h"
#include "shared/ProgramState.h"

namespace tav {
namespace {

// The path of an existing file for the stored name: exactly, else without regard to case.
std::string LookUp(const FileSystem& fs, const std::string& name) {
    const std::string path = fs.Resolve(name);
    const std::string folder = FolderOf(path);
    // FindName gives the leaf as it stands in the folder, or empty when nothing matches.
    const std::string found = fs.FindName(folder, LeafOf(path));
    if (found.empty()) return "";
    const std::string full = JoinPath(folder, found);
    // A name that matches a folder gives an empty path, so the caller reports it as not found.
    return fs.IsDirectory(full) ? std::string() : full;
}

std::string NoRowsReason(NoRows why) {
    switch (why) {
        case NoRows::Empty: return "it is empty";
        case NoRows::NotText: return "it is not a text file";
        case NoRows::LongLine:
            return "a line before its rows is longer than " + std::to_string(MaxSpectrumLineLength) + " characters";
        case NoRows::ReadOut: return "it holds several scans of a memory read-out";
        case NoRows::AfterHeader: return "no row follows its header";
        case NoRows::WithoutHeader: return "it has neither the header nor the rows of a spectrum file";
    }
    // Reached only by a value outside the enum's listed cases.
    return "it has no rows";
}

// A spectrum cut short there would look whole: the row is named instead.
std::string RowBeyondRangeReason(int line) {
    return "the row on line " + std::to_string(line) + " has a wavelength beyond the range of single precision";
}

std::string RowTooLongReason(int line) {
    return "the row on line " + std::to_string(line) + " is longer than " + std::to_string(MaxSpectrumLineLength) +
           " characters";
}

// Needs at least one row, since XMin and XMax come from x.front() and x.back(). Points at and past
// n keep what the slot held before; NumPoints bounds them.
void Commit(ProgramState& s, int16_t slot, const ParsedSpectrum& parsed) {
    const int n = static_cast<int>(parsed.x.size());
    for (int i = 0; i < n; ++i) {
        s.XData[slot][i] = parsed.x[i];
        s.Ch1Data[slot][i] = parsed.ch1[i];
        // The reference channel of a spectrum is the reference slot's channel 1, as a scan pairs
        // them; the reference calibration file must not overwrite the measured reference.
        if (slot != slot::Work) s.Ch1Data[slot::Reference][i] = parsed.ch2[i];
        s.Ch2Data[slot][i] = parsed.ch2[i];
    }
    SlotRecord& rec = s.SlotInfo[slot];
    // Without a header the slot keeps its earlier DataMin and DataMax.
    if (parsed.hasHeader) {
        rec.DataMin = parsed.DataMin;
        rec.DataMax = parsed.DataMax;
    }
    // What the spectrum was measured with is the file's to tell; without a header it is unknown.
    rec.IntegTime = parsed.IntegTime;
    // A file whose header lacks these numbers sets NoTemperature and NoScanCount here, not the
    // slot's old values.
    rec.Temperature = parsed.Temperature;
    rec.ScansAveraged = parsed.ScansAveraged;
    // n is at most MaxFilePoints, because ParseRows stops there.
    rec.NumPoints = static_cast<int16_t>(n);
    rec.Binned = false;
    // These are the file's first and last x in file order, not the header's XMin and XMax. A file
    // written from high to low wavelength gives XMin above XMax.
    rec.XMin = parsed.x.front();
    rec.XMax = parsed.x.back();
    rec.NoRatio = false;
    s.DataAvailable = true;
}

}  // namespace

SpectrumReadResult ReadSpectrumFile(FileContext& ctx, int16_t slot) {
    ProgramState& s = ctx.state;
    // These display settings are reset before the slot is checked, so a refused read clears them
    // too.
    s.PrintInColor = false;
    s.DarkRefShown = false;
    s.CommonScale = false;
    s.DerivativeParam = 0;
    if (!IsValidSlot(slot)) return SpectrumReadResult::ReadError;

    const std::string& stored = s.SlotInfo[slot].FileName;
    if (IsNoFileName(stored)) {
        ctx.op.MsgBox(InvalidFileNameText);
        return SpectrumReadResult::NoName;
    }
    // The stored name is looked up exactly first, then without regard to case; an empty path means
    // neither matched.
    const std::string path = LookUp(ctx.fs, StoredFileName(stored));
    if (path.empty()) {
        ctx.op.MsgBox(FileNotFoundText);
        return SpectrumReadResult::NotFound;
    }

    FsError error = FsError::None;
    const std::unique_ptr<LineReader> lines = ctx.fs.OpenLines(path, &error);
    if (!lines) {
        if (error == FsError::InUse) {
            ctx.op.MsgBox(FileInUseMessage(stored), MsgButtons::OkOnly, MsgIcon::Exclamation);
            return SpectrumReadResult::InUse;
        }
        // The file can vanish between the look-up and the open.
        if (error == FsError::NotFound) {  // gone since the look-up
            ctx.op.MsgBox(FileNotFoundText);
            return SpectrumReadResult::NotFound;
        }
        ctx.op.MsgBox(CannotReadMessage(path, FsErrorReason(error)), MsgButtons::OkOnly, MsgIcon::Exclamation);
        return SpectrumReadResult::ReadError;
    }

    ParsedSpectrum parsed;
    switch (ParseSpectrumLines(*lines, parsed)) {
        case ParseStatus::Ok: break;
        case ParseStatus::ReadFailed:
            // The parser only reports that reading failed; the reader itself holds the cause.
            ctx.op.MsgBox(CannotReadMessage(path, FsErrorReason(lines->Error())), MsgButtons::OkOnly,
                          MsgIcon::Exclamation);
            return SpectrumReadResult::ReadError;
        case ParseStatus::TruncatedHeader:
        case ParseStatus::BadHeaderNumber:
            ctx.op.MsgBox(NotSpectrumFileMessage(path), MsgButtons::OkOnly, MsgIcon::Exclamation);
            return SpectrumReadResult::ReadError;
        case ParseStatus::RowBeyondRange:
            ctx.op.MsgBox(CannotReadMessage(path, RowBeyondRangeReason(parsed.badLine)), MsgButtons::OkOnly,
                          MsgIcon::Exclamation);
            return SpectrumReadResult::ReadError;
        case ParseStatus::RowTooLong:
            ctx.op.MsgBox(CannotReadMessage(path, RowTooLongReason(parsed.badLine)), MsgButtons::OkOnly,
                          MsgIcon::Exclamation);
            return SpectrumReadResult::ReadError;
    }
    // An Ok status can come with no rows, for example from an empty file or one that holds only a
    // header. noRows tells which case the file was.
    if (parsed.x.empty()) {
        ctx.op.MsgBox(NoSpectrumMessage(path, NoRowsReason(parsed.noRows)), MsgButtons::OkOnly, MsgIcon::Exclamation);
        return SpectrumReadResult::NoSpectrum;
    }
    Commit(s, slot, parsed);
    return SpectrumReadResult::Ok;
}

}  // namespace tav
