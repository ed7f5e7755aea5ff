/*
 * Runs fill and body in a forked child that mounts a tmpfs on the folder inside a mount namespace
 * of its own, so the machine's mounts stay as they are. The child sends body's result back through
 * a pipe and reports by its exit code how far it got. The parent reads the pipe to its end, then
 * waits for the child and turns its exit code into the result or a reason in *why.
 */
#include "support/ReadOnlyFolder.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tav::test {
namespace {

// The child's exit codes before it runs the body.
constexpr int NoNamespace = 90;
// Also used when the later read-only remount fails; both codes differ from 0 and 1, which report
// whether the result was sent.
constexpr int NoMount = 91;

bool WriteProcFile(const char* path, const std::string& text) {
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return ok;
}

// A mount namespace of the child's own; a user namespace first where the child may not mount.
bool OwnMountNamespace() {
    if (::unshare(CLONE_NEWNS) == 0) return true;
    // These are read before unsharing, because inside a new user namespace they read as the
    // overflow id until the maps are written.
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    // This maps the caller's own ids to root inside the namespace, which lets the child mount;
    // setgroups must be denied before an unprivileged process may write gid_map.
    return WriteProcFile("/proc/self/setgroups", "deny") &&
           WriteProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") &&
           WriteProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
}

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

std::optional<std::string> InReadOnlyFolder(const std::string& folder, const std::function<void()>& fill,
                                            const std::function<std::string()>& body, std::string* why) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        if (why) *why = "no pipe";
        return std::nullopt;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        if (!OwnMountNamespace()) ::_exit(NoNamespace);
        // Making every mount private first keeps the tmpfs from propagating back to the host's
        // mount tree.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=1m") != 0) {
            ::_exit(NoMount);
        }
        fill();
        if (::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) ::_exit(NoMount);
        const std::string result = body();
        ::_exit(WriteAll(pipeFds[1], result) ? 0 : 1);
    }
    ::close(pipeFds[1]);
    std::string result;
    char buffer[4096];
    // Reading before waitpid matters: a result larger than the pipe buffer would otherwise block
    // the child's write while the parent waits for it to exit.
    for (;;) {
        // After a failed fork there is nothing to read, and n = 0 ends the loop; closing the write
        // end above lets end of file arrive once the child exits.
        const ssize_t n = child > 0 ? ::read(pipeFds[0], buffer, sizeof buffer) : 0;
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        result.append(buffer, static_cast<size_t>(n));
    }
    ::close(pipeFds[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        if (why) *why = "the child that makes the read-only file system did not end normally";
        return std::nullopt;
    }
    switch (WEXITSTATUS(status)) {
        case 0: return result;
        case NoNamespace:
            if (why) *why = "no mount namespace may be made here (neither as root nor in a user namespace)";
            return std::nullopt;
        case NoMount:
            if (why) *why = "no tmpfs may be mounted in a namespace of its own here";
            return std::nullopt;
        default:
            if (why) *why = "the child could not hand its result back";
            return std::nullopt;
    }
}

}  // namespace tav::test
