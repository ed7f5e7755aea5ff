/*
 * Implements the file system on POSIX calls, with every path first resolved against the current
 * folder held in current_. Files are opened only through OpenRegularFile, which refuses folders,
 * devices and pipes and never blocks; ReadAll and OpenLines then read whole files up to
 * MaxReadBytes or line by line through a 64 KiB buffer, and OpenAppend writes CR LF lines.
 * WriteAtomic replaces a file through a locked temporary beside it, synced and renamed over the
 * old name, and that lock lets RemoveLeftoverTemporaries tell a killed write's temporary from one
 * still being written. KeepAside renames a file aside without replacing another.
 */
#include "platform/RealFileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/TextCase.h"

namespace tav {

namespace fs = std::filesystem;

namespace {

void SetError(FsError* error, FsError value) {
    if (error) *error = value;
}

// Errnos with no entry here fall back to the caller's value, ReadError for reading and WriteError
// for writing; EFBIG and EOVERFLOW both mean TooLarge.
FsError ErrorOfErrno(int err, FsError otherwise) {
    switch (err) {
        case ENOENT: return FsError::NotFound;
        case ENOTDIR: return FsError::NotAFolder;
        case EACCES:
        case EPERM: return FsError::NoPermission;
        case EROFS: return FsError::ReadOnly;
        case ENOSPC: return FsError::NoSpace;
        case EDQUOT: return FsError::QuotaUsed;
        case EFBIG:
        case EOVERFLOW: return FsError::TooLarge;
        case EBUSY:
        case ETXTBSY: return FsError::InUse;
        case EISDIR: return FsError::IsFolder;
        case ENXIO:
        case ENODEV: return FsError::NotAFile;
        case ELOOP: return FsError::LinkLoop;
        case ENAMETOOLONG: return FsError::NameTooLong;
        case EMFILE:
        case ENFILE: return FsError::TooManyOpen;
        default: return otherwise;
    }
}

std::string Slashed(const std::string& path) {
    std::string s = path;
    std::replace(s.begin(), s.end(), '\\', '/');
    return s;
}

std::string NormalForm(const fs::path& p) {
    // Example: "/a/./b/../c/" normalizes to "/a/c/", the loop drops the trailing slash but keeps a
    // lone root "/", and an empty result becomes "/".
    std::string s = p.lexically_normal().generic_string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s.empty() ? "/" : s;
}

bool WriteFully(int fd, const char* data, size_t size) {
    // Short writes are continued from where they stopped and EINTR is retried; on any other
    // failure errno is left as write set it, which WriteLine reads afterwards.
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

void SyncFolder(const std::string& folder) {
    // Syncing the folder makes a rename just done survive a crash; a failure is ignored because
    // the new name is already in place.
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);  // best effort: the rename itself already took place
    ::close(fd);
}

// What stands at a name that is to be opened as a file: None for a regular file.
FsError KindError(const struct stat& st) {
    if (S_ISREG(st.st_mode)) return FsError::None;
    return S_ISDIR(st.st_mode) ? FsError::IsFolder : FsError::NotAFile;
}

// Opens a regular file and never waits: a name that is no regular file is refused before it is
// opened (opening a device may act on it), the open does not block (a pipe would wait for its
// other end) and what was opened is looked at again, since the name may have changed meanwhile.
// -1 with *error set when it cannot be opened.
int OpenRegularFile(const std::string& path, int flags, FsError* error, FsError otherwise) {
    struct stat st {};
    // A missing name passes only when O_CREAT is asked for, as OpenAppend does; ReadAll and
    // OpenLines get the stat error, NotFound for a missing file.
    if (::stat(path.c_str(), &st) == 0) {
        if (const FsError kind = KindError(st); kind != FsError::None) {
            SetError(error, kind);
            return -1;
        }
    } else if (errno != ENOENT || (flags & O_CREAT) == 0) {
        SetError(error, ErrorOfErrno(errno, otherwise));
        return -1;
    }
    // O_NONBLOCK keeps the open of a FIFO from waiting for a writer and O_NOCTTY keeps a terminal
    // from becoming the controlling one; mode 0666 only matters when O_CREAT creates the file.
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        SetError(error, ErrorOfErrno(errno, otherwise));
        return -1;
    }
    // fstat looks at what was actually opened, since the name may have been swapped between the
    // stat and the open.
    FsError kind = ::fstat(fd, &st) == 0 ? KindError(st) : ErrorOfErrno(errno, otherwise);
    // Blocking is turned back on so later reads and writes on the descriptor wait normally; a
    // failure there counts as the caller's fallback error.
    if (kind == FsError::None && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) kind = otherwise;
    if (kind != FsError::None) {
        ::close(fd);
        SetError(error, kind);
        return -1;
    }
    SetError(error, FsError::None);
    return fd;
}

// The file a temporary ".NAME.XXXXXX" of WriteAtomic stands for; "" for any other name.
std::string TemporaryTarget(const std::string& entry) {
    // Example: ".data.txt.a1B2c3" has 16 characters, a dot at index 9 and six letters or digits
    // after it, so it stands for "data.txt"; names of eight characters or fewer are refused, which
    // leaves at least one character of target name.
    constexpr std::size_t Suffix = 7;  // ".XXXXXX"
    if (entry.size() <= Suffix + 1 || entry[0] != '.' || entry[entry.size() - Suffix] != '.') return "";
    for (std::size_t i = entry.size() - Suffix + 1; i < entry.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(entry[i]))) return "";
    return entry.substr(1, entry.size() - Suffix - 1);
}

// A replacing write holds a lock on its temporary file until the rename: a temporary file whose
// lock can be taken was left by a write that was killed.
void RemoveIfAbandoned(const std::string& path) {
    // O_NOFOLLOW leaves a symbolic link bearing a temporary's name unopened, and O_NONBLOCK keeps
    // the open from waiting.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    // The lock is tried without waiting: when it is granted no write holds the file, so it is
    // unlinked; a lock held elsewhere leaves it in place.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) ::unlink(path.c_str());
    ::close(fd);
}

// Where a path finally leads: each symbolic link replaced by what it names (a relative one from
// its own folder), up to the first name that is no link or does not exist. Nothing for a chain
// longer than the kernel follows (a loop).
std::optional<std::string> FinalTarget(std::string path) {
    constexpr int MaxLinks = 40;
    // A chain is followed for up to 41 links; a name that cannot be lstat'ed, or is no link, ends
    // the walk with that name.
    for (int hop = 0; hop <= MaxLinks; ++hop) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        // An st_size of 0, which some link kinds report, is read through a 4096-byte buffer; the
        // extra byte shows when readlink filled the buffer, and then the walk stops at the link's
        // own path.
        std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
        const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= link.size()) return path;
        link.resize(static_cast<std::size_t>(n));
        // A relative link is joined to the folder of the link itself: "/d/a" pointing to "b/c"
        // becomes "/d/b/c".
        path = link[0] == '/' ? link : fs::path(path).parent_path().string() + "/" + link;
    }
    return std::nullopt;
}

// rename() that fails with EEXIST rather than replace what stands at `to`.
int RenameWithoutReplacing(const std::string& from, const std::string& to) {
    // RENAME_NOREPLACE fails with EEXIST when the name is taken; EINVAL or ENOSYS mean the kernel
    // or file system does not offer it, and link() then gives the same EEXIST refusal.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return -1;
    // A file system without that rename: a second name, then the first one gone.
    if (::link(from.c_str(), to.c_str()) != 0) return -1;
    return ::unlink(from.c_str());
}

constexpr std::size_t LineBufferBytes = 65536;

// Reads through a fixed buffer, so that a line reader never holds more than the buffer and the
// line asked for, whatever the file is.
class PosixLineReader : public LineReader {
public:
    explicit PosixLineReader(int fd) : fd_(fd), buffer_(LineBufferBytes) {}
    ~PosixLineReader() override { ::close(fd_); }
    PosixLineReader(const PosixLineReader&) = delete;
    PosixLineReader& operator=(const PosixLineReader&) = delete;

    // Carries state across calls: pos_ and end_ mark the unread bytes of the buffer, and afterCr_
    // lets a LF that follows a CR be skipped even when it arrives in the next fill or the next
    // call. An empty line between two ends comes back as an empty Line; at the end of the file a
    // collected partial line is a Line and End comes only with nothing collected, while a read
    // error gives Failed and drops any partial line.
    Status Next(std::string& line, std::size_t maxLength) override {
        line.clear();
        for (;;) {
            if (pos_ == end_ && !Fill()) {
                if (error_ != FsError::None) return Status::Failed;
                return line.empty() ? Status::End : Status::Line;
            }
            const char c = buffer_[pos_];
            if (afterCr_) {
                afterCr_ = false;
                if (c == '\n') {
                    ++pos_;
                    continue;
                }
            }
            if (c == '\r' || c == '\n') {
                ++pos_;
                afterCr_ = c == '\r';
                return Status::Line;
            }
            // The check comes before the character is taken, so a line of exactly maxLength
            // characters still ends as a Line; the first character beyond stays unread in the
            // buffer for the next call.
            if (line.size() >= maxLength) return Status::TooLong;
            line.push_back(c);
            ++pos_;
        }
    }
    FsError Error() const override { return error_; }

private:
    bool Fill() {
        // A read error stays for every later call, and once read returned 0 the file is not read
        // again.
        if (error_ != FsError::None || atEnd_) return false;
        for (;;) {
            const ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                error_ = ErrorOfErrno(errno, FsError::ReadError);
                return false;
            }
            pos_ = 0;
            end_ = static_cast<std::size_t>(n);
            atEnd_ = n == 0;
            return n > 0;
        }
    }

    int fd_;
    std::vector<char> buffer_;
    std::size_t pos_ = 0, end_ = 0;
    bool afterCr_ = false;
    bool atEnd_ = false;
    FsError error_ = FsError::None;
};

class PosixAppendFile : public AppendFile {
public:
    explicit PosixAppendFile(int fd) : fd_(fd) {}
    ~PosixAppendFile() override { Close(); }
    bool WriteLine(const std::string& line) override {
        // error_ is set before the check so that a write on a closed file reports WriteError.
        error_ = FsError::WriteError;
        if (fd_ < 0) return false;
        // The descriptor was opened with O_APPEND and this class buffers nothing, so each line is
        // handed to the end of the file as it is written.
        std::string text = line + "\r\n";
        if (!WriteFully(fd_, text.data(), text.size())) {
            error_ = ErrorOfErrno(errno, FsError::WriteError);
            return false;
        }
        error_ = FsError::None;
        return true;
    }
    FsError Error() const override { return error_; }
    void Close() override {
        // fd_ of -1 marks the file closed, so the destructor's Close after an explicit one does
        // nothing.
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    bool IsOpen() const override { return fd_ >= 0; }

private:
    int fd_;
    FsError error_ = FsError::None;
};

}  // namespace

RealFileSystem::RealFileSystem() {
    std::error_code ec;
    fs::path cwd = fs::current_path(ec);
    // A current folder that cannot be read leaves the root as current folder.
    current_ = ec ? "/" : NormalForm(cwd);
}

// current_ starts at "/" because Resolve reads it, so a relative currentDir is taken from the
// root: "data" becomes "/data".
RealFileSystem::RealFileSystem(std::string currentDir) : current_("/") { current_ = Resolve(currentDir); }

bool RealFileSystem::SetCurrentDir(const std::string& path) {
    std::string resolved = Resolve(path);
    // A path that is no folder leaves the current folder as it was.
    if (!IsDirectory(resolved)) return false;
    current_ = resolved;
    return true;
}

std::string RealFileSystem::Resolve(const std::string& path) const {
    // Backslashes become slashes before the absolute test, so "..\x" from "/home/u" resolves to
    // "/home/x".
    fs::path p(Slashed(path));
    if (p.is_absolute()) return NormalForm(p);
    return NormalForm(fs::path(current_) / p);
}

bool RealFileSystem::Exists(const std::string& path) const {
    std::error_code ec;
    return fs::exists(Resolve(path), ec);
}

bool RealFileSystem::IsDirectory(const std::string& path) const {
    std::error_code ec;
    return fs::is_directory(Resolve(path), ec);
}

std::vector<DirEntry> RealFileSystem::List(const std::string& dir) const {
    std::vector<DirEntry> entries;
    std::error_code ec;
    fs::directory_iterator it(Resolve(dir), ec);
    // An error on opening or advancing ends the listing quietly with what was gathered; an entry
    // whose type cannot be read counts as no folder.
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code typeError;
        entries.push_back({it->path().filename().string(), it->is_directory(typeError)});
    }
    // Sorting by byte order makes FindName's case-insensitive search pick the same entry whatever
    // order the directory returns.
    std::sort(entries.begin(), entries.end(), [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
    return entries;
}

std::string RealFileSystem::FindName(const std::string& dir, const std::string& name) const {
    std::string wanted = Slashed(name);
    // Only a single name is looked up: an empty one, or one holding a separator, gives "".
    if (wanted.empty() || wanted.find('/') != std::string::npos) return "";
    std::string folder = Resolve(dir);
    // The exact name wins when anything exists there, a folder included, and comes back as given.
    if (Exists(folder + "/" + wanted)) return wanted;
    for (const DirEntry& entry : List(folder))
        if (EqualIgnoringCase(entry.name, wanted)) return entry.name;
    return "";
}

std::optional<std::string> RealFileSystem::ReadAll(const std::string& path, FsError* error) const {
    const int fd = OpenRegularFile(Resolve(path), O_RDONLY, error, FsError::ReadError);
    if (fd < 0) return std::nullopt;
    std::string contents;
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        // The limit is checked before appending, so contents never exceed MaxReadBytes and a
        // larger file fails as TooLarge.
        if (n < 0 || contents.size() + static_cast<size_t>(n) > MaxReadBytes) {
            const FsError why = n < 0 ? ErrorOfErrno(errno, FsError::ReadError) : FsError::TooLarge;
            ::close(fd);
            SetError(error, why);
            return std::nullopt;
        }
        if (n == 0) break;
        contents.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    SetError(error, FsError::None);
    return contents;
}

std::unique_ptr<LineReader> RealFileSystem::OpenLines(const std::string& path, FsError* error) const {
    const int fd = OpenRegularFile(Resolve(path), O_RDONLY, error, FsError::ReadError);
    if (fd < 0) return nullptr;
    return std::make_unique<PosixLineReader>(fd);
}

bool RealFileSystem::WriteAtomic(const std::string& path, const std::string& contents, FsError* error) {
    // The link chain is followed first, so the temporary and the rename happen beside the final
    // file and the links themselves stay.
    const std::optional<std::string> linked = FinalTarget(Resolve(path));
    if (!linked) {
        SetError(error, FsError::LinkLoop);
        return false;
    }
    std::string target = *linked;
    fs::path targetPath(target);
    std::string name = targetPath.filename().string();
    std::string given = Slashed(path);
    // The trailing slash is looked for in the given path because Resolve drops it.
    bool namesFolder = given.empty() || given.back() == '/';
    if (namesFolder || name.empty() || name == "." || name == ".." || target == "/") {
        SetError(error, FsError::BadName);
        return false;
    }
    // A folder, a device or a pipe at the name is no file to replace.
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && KindError(old) != FsError::None) {
        SetError(error, KindError(old));
        return false;
    }
    std::string folder = targetPath.parent_path().string();
    // Only temporaries standing for this file's name are looked at.
    RemoveLeftoverTemporaries(folder, [&name](const std::string& of) { return of == name; });
    std::string temp = folder + "/." + name + ".XXXXXX";
    // mkostemp fills in the XXXXXX and creates the file exclusively; the flock that follows is
    // what RemoveIfAbandoned tests, and it is held until the close after the rename.
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        SetError(error, ErrorOfErrno(errno, FsError::WriteError));
        return false;
    }
    ::flock(fd, LOCK_EX | LOCK_NB);  // held until the rename: the file is not left over
    // The replacing file takes the old file's permission bits, or 0644 for a new one; fchmod sets
    // them exactly, whatever the umask.
    mode_t mode = exists ? (old.st_mode & 07777) : 0644;
    int failure = 0;  // errno of the first step that failed
    // step keeps the errno of the first failing step, EIO when errno is 0, so the reported error
    // names that step and not the cleanup.
    auto step = [&failure](bool ok) {
        if (!ok && failure == 0) failure = errno != 0 ? errno : EIO;
        return ok;
    };
    const bool written = step(WriteFully(fd, contents.data(), contents.size())) &&
                         step(::fchmod(fd, mode) == 0) && step(::fsync(fd) == 0);
    // rename replaces the target in one step, so readers see either the old contents or the whole
    // new ones.
    const bool renamed = written && step(::rename(temp.c_str(), target.c_str()) == 0);
    ::close(fd);  // after the sync, a close reports nothing about the contents
    // On any failure the temporary is removed and the old file is left as it was.
    if (!renamed) {
        ::unlink(temp.c_str());
        SetError(error, ErrorOfErrno(failure, FsError::WriteError));
        return false;
    }
    SyncFolder(folder);
    SetError(error, FsError::None);
    return true;
}

std::unique_ptr<AppendFile> RealFileSystem::OpenAppend(const std::string& path, FsError* error) {
    // O_CREAT lets a missing log file be created, with 0666 less the umask.
    const int fd = OpenRegularFile(Resolve(path), O_WRONLY | O_APPEND | O_CREAT, error, FsError::WriteError);
    if (fd < 0) return nullptr;
    return std::make_unique<PosixAppendFile>(fd);
}

void RealFileSystem::RemoveLeftoverTemporaries(const std::string& folder,
                                               const std::function<bool(const std::string&)>& ofName) {
    const std::string dir = Resolve(folder);
    DIR* listing = ::opendir(dir.c_str());
    if (!listing) return;
    std::vector<std::string> candidates;  // the folder is not changed while it is read
    while (const dirent* entry = ::readdir(listing)) {
        const std::string target = TemporaryTarget(entry->d_name);
        if (!target.empty() && ofName(target)) candidates.push_back(dir + "/" + entry->d_name);
    }
    ::closedir(listing);
    for (const std::string& path : candidates) RemoveIfAbandoned(path);
}

bool RealFileSystem::MakeDir(const std::string& path) { return ::mkdir(Resolve(path).c_str(), 0777) == 0; }

bool RealFileSystem::Remove(const std::string& path) { return ::remove(Resolve(path).c_str()) == 0; }

bool RealFileSystem::Rename(const std::string& from, const std::string& to) {
    std::string source = Resolve(from), target = Resolve(to);
    if (::rename(source.c_str(), target.c_str()) == 0) return true;
    // EXDEV means the names lie on different file systems: a file is then copied with ReadAll and
    // WriteAtomic and the source unlinked only after the copy succeeded, while a folder is not
    // moved.
    if (errno != EXDEV || IsDirectory(source)) return false;
    std::optional<std::string> contents = ReadAll(source);
    if (!contents || !WriteAtomic(target, *contents)) return false;
    return ::unlink(source.c_str()) == 0;
}

std::string RealFileSystem::KeepAside(const std::string& path, const std::string& suffix, FsError* error) {
    constexpr int MaxNames = 999;
    const std::optional<std::string> linked = FinalTarget(Resolve(path));
    if (!linked) {
        SetError(error, FsError::LinkLoop);
        return "";
    }
    const std::string& target = *linked;
    const fs::path targetPath(target);
    const std::string folder = targetPath.parent_path().string();
    // Example: "/d/log.txt" with suffix ".bad" tries "/d/log.txt.bad", then "/d/log.txt.bad-2" and
    // so on up to "-999"; EEXIST moves to the next name, any other error stops at once.
    const std::string base = target + suffix;
    for (int n = 1; n <= MaxNames; ++n) {
        const std::string aside = n == 1 ? base : base + "-" + std::to_string(n);
        if (RenameWithoutReplacing(target, aside) == 0) {
            SyncFolder(folder);
            SetError(error, FsError::None);
            return aside;
        }
        if (errno != EEXIST) {
            SetError(error, ErrorOfErrno(errno, FsError::WriteError));
            return "";
        }
    }
    SetError(error, FsError::WriteError);
    return "";
}

std::string RealFileSystem::GetEnv(const std::string& name) const {
    // A name in envOverrides_ wins over the process environment; an unset variable gives "".
    auto found = envOverrides_.find(name);
    if (found != envOverrides_.end()) return found->second;
    const char* value = std::getenv(name.c_str());
    return value ? value : "";
}

}  // namespace tav
