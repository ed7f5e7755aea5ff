/*
 * Builds the texts of the file routines' messages by joining fixed sentences with the given path,
 * name or reason, with lines separated by "\n". It also maps each FsError to a short reason that
 * completes such a sentence.
 */
#include "files/FileMessages.h"

#include "files/FileNames.h"

namespace tav {

std::string FileInUseMessage(const std::string& storedName) {
    // The stored name goes through FileNameField, so the middle line is the fixed-width field
    // rather than the raw name.
    return "The file\n" + FileNameField(storedName) + "\nIs already open";
}

std::string FsErrorReason(FsError error) {
    // Each named error returns its own reason; None, ReadError, WriteError and any value outside
    // the listed cases leave the switch and get the generic input/output text.
    switch (error) {
        case FsError::NotFound: return "it or its folder does not exist";
        case FsError::InUse: return "it is in use";
        case FsError::NoPermission: return "permission denied";
        case FsError::NoSpace: return "the disk is full";
        case FsError::BadName: return "the name is not that of a file";
        case FsError::IsFolder: return "it is a folder";
        case FsError::NotAFile: return "it is a device or a pipe, not a file";
        case FsError::LinkLoop: return "its symbolic links lead round in a circle";
        case FsError::ReadOnly: return "the file system is read-only";
        case FsError::QuotaUsed: return "the disk quota is used up";
        case FsError::TooLarge: return "it is too large";
        case FsError::NameTooLong: return "the name is too long";
        case FsError::TooManyOpen: return "too many files are open";
        case FsError::NotAFolder: return "a name in its path is a file, not a folder";
        case FsError::None:
        case FsError::ReadError:
        case FsError::WriteError: break;
    }
    return "an input/output error";
}

std::string CannotWriteMessage(const std::string& path, const std::string& reason) {
    // The reason comes without a full stop and the message adds one, as in "could not be written:
    // the disk is full.".
    return "The file\n" + path + "\ncould not be written: " + reason + ".";
}

std::string CannotReadMessage(const std::string& path, const std::string& reason) {
    return "The file\n" + path + "\ncould not be read: " + reason + ".";
}

std::string NotSpectrumFileMessage(const std::string& path) {
    return "The file\n" + path + "\nis not a spectrum file: its header is incomplete or unreadable.";
}

std::string NoSpectrumMessage(const std::string& path, const std::string& reason) {
    return "The file\n" + path + "\nholds no spectrum: " + reason + ".";
}

std::string KineticLogFailureMessage(const std::vector<KineticLogFailure>& failures) {
    // Each failure adds one line of path, colon and reason; an empty list leaves only the heading
    // line.
    std::string text = "The kinetic log could not be written:";
    for (const KineticLogFailure& f : failures) text += "\n" + f.path + ": " + f.reason + ".";
    return text;
}

std::string UnreadSettingsKeptMessage(const std::string& path, const std::string& aside) {
    // aside is the name the unread file was kept under, shown on its own line between the two
    // sentences.
    return "The settings file\n" + path + "\ncould not be read at start. It is kept as\n" + aside +
           "\nand the settings are written to a new file.";
}

std::string UnreadSettingsNotKeptMessage(const std::string& path, const std::string& reason) {
    // Unlike the kept variant, this one carries the failure reason, since there is no second name
    // to show.
    return "The settings file\n" + path + "\ncould not be read at start, nor be kept under another name: " + reason +
           ".\nThe settings are not written, so that it is not overwritten.";
}

std::string ControlCharacterMessage(const std::string& what) {
    // what begins the sentence, so it is passed capitalised, such as "The folder name".
    return what + " holds a line break or another control character,\nwhich the settings file cannot keep.\n"
                  "Choose another name.";
}

std::string BlankAtAnEndMessage(const std::string& what) {
    return what + " begins or ends with a blank,\nwhich the settings file cannot keep.\nChoose another name.";
}

}  // namespace tav
