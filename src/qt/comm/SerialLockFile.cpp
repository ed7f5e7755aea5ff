#include "qt/comm/SerialLockFile.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>

namespace tav {

namespace {

// A lock file holds a process number and perhaps a program's name and a host: a few lines.
constexpr size_t kLockReadBytes = 256;
constexpr size_t kNameChars = 64;

// The first `limit` bytes of a regular file; nothing for anything else.
std::string ReadStart(const std::string& path, size_t limit) {
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return "";
    std::string text;
    struct stat st {};
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        text.resize(limit);
        ssize_t got;
        do got = read(fd, text.data(), limit);
        while (got < 0 && errno == EINTR);
        text.resize(got > 0 ? static_cast<size_t>(got) : 0);
    }
    close(fd);
    return text;
}

// A name fit for a message line: printable characters only, and not too many.
std::string Printable(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (out.size() == kNameChars) break;
        if (std::isprint(static_cast<unsigned char>(c))) out += c;
    }
    return out;
}

std::string UserName(uid_t uid) {
    passwd entry {};
    passwd* found = nullptr;
    char buffer[1024];
    if (getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) == 0 && found) return Printable(found->pw_name);
    return "uid " + std::to_string(uid);
}

// The process number on the file's first line (other serial programs pad it with blanks); 0 when
// there is none.
long ProcessNumber(const std::string& text) {
    size_t at = text.find_first_not_of(" \t");
    if (at == std::string::npos || !std::isdigit(static_cast<unsigned char>(text[at]))) return 0;
    long pid = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
        pid = pid * 10 + (text[at] - '0');
        if (pid > 0x3FFFFFFF) return 0;
    }
    if (at < text.size() && text[at] != '\n' && text[at] != ' ' && text[at] != '\t' && text[at] != '\r') return 0;
    return pid;
}

// The second line, where Qt's lock files keep the program's name.
std::string SecondLine(const std::string& text) {
    const size_t start = text.find('\n');
    if (start == std::string::npos) return "";
    const size_t end = text.find('\n', start + 1);
    return Printable(text.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1));
}

}  // namespace

std::vector<std::string> SerialLockFolders() {
    return {"/run/lock", "/var/lock", "/var/spool/locks", "/var/spool/uucp", "/etc/locks", "/tmp", "/var/tmp"};
}

std::string SerialLockFileName(const std::string& devicePath) {
    std::string name = devicePath.rfind("/dev/", 0) == 0 ? devicePath.substr(5) : devicePath;
    for (char& c : name) {
        if (c == '/') c = '_';
    }
    return "LCK.." + name;
}

std::string SerialLockNote(const std::string& devicePath, const std::vector<std::string>& folders) {
    const std::string name = SerialLockFileName(devicePath);
    for (const std::string& folder : folders) {
        const std::string path = folder + "/" + name;
        struct stat st {};
        if (lstat(path.c_str(), &st) != 0) continue;
        std::string note = "The lock file " + path + " (of user " + UserName(st.st_uid) + ")";
        const std::string text = ReadStart(path, kLockReadBytes);
        const long pid = ProcessNumber(text);
        if (pid <= 0) return note + " names no process.";
        std::string program = Printable(ReadStart("/proc/" + std::to_string(pid) + "/comm", kNameChars + 1));
        const bool runs = kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
        if (!runs || program.empty()) program = SecondLine(text);
        const std::string process = "process " + std::to_string(pid) + (program.empty() ? "" : " (" + program + ")");
        if (runs) return note + " is held by " + process + ", which is running.";
        return note + " was left by " + process + ", which has ended: its owner or root can remove the file.";
    }
    return "";
}

}  // namespace tav
