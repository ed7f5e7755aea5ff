/*
 * Finds executables along a search path and starts them in the background with their output in a
 * log. StartProgram learns of a failed open, redirect or execve through a close-on-exec pipe: the
 * child writes its errno there, while a successful exec closes the pipe with nothing in it, so one
 * read in the parent tells the two cases apart.
 */
#include "support/Programs.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

// The test's own environment, handed to the child when no env is given.
extern char** environ;

namespace tav::test {

std::string ProgramSearchPath() {
    const char* path = std::getenv("PATH");
    // An unset or empty PATH falls back to these folders; the sbin folders are appended either
    // way, so a folder already in PATH is only checked a second time.
    std::string dirs = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
    return dirs + ":/usr/local/sbin:/usr/sbin:/sbin";
}

std::string FindProgramIn(const std::string& name, const std::string& searchPath) {
    size_t start = 0;
    // The test is <= so that the entry after the last ':' is visited, where find gives npos and
    // min clamps it to the end; e.g. "/a::/b" tries /a, skips the empty entry, then tries /b.
    while (start <= searchPath.size()) {
        const size_t end = std::min(searchPath.find(':', start), searchPath.size());
        if (end > start) {
            const std::string candidate = searchPath.substr(start, end - start) + "/" + name;
            struct stat st {};
            // A directory with its execute bit set is no match; only a regular file this process
            // may execute counts.
            if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(candidate.c_str(), X_OK) == 0)
                return candidate;
        }
        start = end + 1;
    }
    return "";
}

std::string FindProgram(const std::string& name) { return FindProgramIn(name, ProgramSearchPath()); }

Started StartProgram(const std::vector<std::string>& args, const std::string& log, const std::vector<std::string>& env,
                     int closeFd) {
    Started started;
    if (args.empty()) {
        started.failure = "no program to start";
        return started;
    }
    // The child tells why its exec failed through this pipe; a successful exec closes it empty.
    int told[2];
    if (pipe2(told, O_CLOEXEC) != 0) {
        started.failure = args[0] + " could not be started: no pipe (" + std::strerror(errno) + ")";
        return started;
    }
    // Everything the child needs is made before the fork: it may only make system calls.
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    char* const* childEnv = env.empty() ? environ : envp.data();
    // Taken before the fork so that the child can tell whether its parent died before the death
    // signal was set up.
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        close(told[0]);
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) _exit(127);  // the test ended before the line above
        int error = 0;
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int in = open("/dev/null", O_RDONLY);
        if (out < 0 || in < 0 || dup2(out, 1) < 0 || dup2(out, 2) < 0 || dup2(in, 0) < 0) {
            error = errno;
        } else {
            if (closeFd >= 0) close(closeFd);
            execve(argv[0], argv.data(), childEnv);
            error = errno;
        }
        [[maybe_unused]] const ssize_t sent = write(told[1], &error, sizeof error);
        _exit(127);
    }
    close(told[1]);
    if (pid < 0) {
        started.failure = args[0] + " could not be started: " + std::strerror(errno);
        close(told[0]);
        return started;
    }
    int error = 0;
    ssize_t got;
    // A read cut short by a signal is retried; a read of 0 bytes means the exec closed the pipe.
    do got = read(told[0], &error, sizeof error);
    while (got < 0 && errno == EINTR);
    close(told[0]);
    // A whole errno means the child failed and has already exited with 127; waiting for it here
    // reaps it, so no zombie is left.
    if (got == static_cast<ssize_t>(sizeof error)) {
        waitpid(pid, nullptr, 0);
        started.failure = args[0] + " could not be started: " + std::strerror(error);
        return started;
    }
    started.pid = pid;
    return started;
}

}  // namespace tav::test
