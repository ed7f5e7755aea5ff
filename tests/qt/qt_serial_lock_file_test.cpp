// A port held by a lock file is told with the file, its owner and the process it names.

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "qt/comm/SerialLockFile.h"
#include "support/TempDir.h"

namespace tav {
namespace {

// The owner's name as the note should give it: the running user's account name, or "uid " and the
// number when the user database has no entry.
std::string MyName() {
    const passwd* me = getpwuid(getuid());
    return me ? me->pw_name : "uid " + std::to_string(getuid());
}

// The number of a process that has ended (and been reaped).
pid_t EndedProcess() {
    // The child exits at once and waitpid reaps it, so the returned number names a process that
    // has ended, which the "has ended" cases need.
    const pid_t pid = fork();
    if (pid == 0) _exit(0);
    waitpid(pid, nullptr, 0);
    return pid;
}

// The kernel's short name for this test process, without its trailing newline; for a running
// process the note takes the name from the system rather than from the lock file.
std::string OwnName() {
    std::string comm;
    FILE* f = fopen("/proc/self/comm", "r");
    char buffer[64] = {};
    if (f && fgets(buffer, sizeof buffer, f)) comm = buffer;
    if (f) fclose(f);
    if (!comm.empty() && comm.back() == '\n') comm.pop_back();
    return comm;
}

// Below /dev, each slash of the remaining path becomes an underscore after "LCK..", e.g.
// /dev/pts/3 gives LCK..pts_3.
TEST(SerialLockFile, TheFileIsNamedAfterTheDeviceBelowDev) {
    EXPECT_EQ(SerialLockFileName("/dev/ttyUSB0"), "LCK..ttyUSB0");
    EXPECT_EQ(SerialLockFileName("/dev/pts/3"), "LCK..pts_3");
    EXPECT_EQ(SerialLockFileName("/dev/serial/by-id/usb-x"), "LCK..serial_by-id_usb-x");
}

TEST(SerialLockFile, TheNoteNamesTheFileItsOwnerAndTheProcessItNames) {
    test::TempDir dir;
    dir.MakeDir("empty");
    dir.MakeDir("lock");
    // Only the "lock" folder holds the file; "missing" does not exist and "empty" holds nothing,
    // so the cases also check that such folders are passed over on the way to it.
    const std::string file = dir.File("lock/LCK..ttyUSB0");
    const std::string lead = "The lock file " + file + " (of user " + MyName() + ")";
    const std::string running = std::to_string(getpid());
    const std::string ended = std::to_string(EndedProcess());
    // Each case: what the file holds, the note expected for it, and what it shows, printed when it
    // fails.
    struct Case {
        std::string contents, note, why;
    } cases[] = {
        {"      " + running + "\n", lead + " is held by process " + running + " (" + OwnName() + "), which is running.",
         "a running process, its name from the system"},
        {ended + "\nminicom\nbench\n",
         lead + " was left by process " + ended + " (minicom), which has ended: its owner or root can remove the file.",
         "an ended process, its name from the file"},
        {"      " + ended + "\n",
         lead + " was left by process " + ended + ", which has ended: its owner or root can remove the file.",
         "an ended process without a name"},
        {"", lead + " names no process.", "an empty file"},
        {"12ab\n", lead + " names no process.", "no number"},
        {"99999999999999999999\n", lead + " names no process.", "a number no process has"},
        {ended + "\nmini\x1b[2Jcom\n", lead + " was left by process " + ended +
                                            " (mini[2Jcom), which has ended: its owner or root can remove the file.",
         "no control characters from the file"},
    };
    // Each case rewrites the same file, so the cases run strictly one after the other.
    for (const Case& c : cases) {
        ASSERT_TRUE(dir.Write("lock/LCK..ttyUSB0", c.contents));
        EXPECT_EQ(SerialLockNote("/dev/ttyUSB0", {dir.File("missing"), dir.File("empty"), dir.File("lock")}), c.note)
            << c.why;
    }
    EXPECT_EQ(SerialLockNote("/dev/ttyUSB1", {dir.File("lock")}), "") << "no lock file for another device";
    EXPECT_EQ(SerialLockNote("/dev/ttyUSB0", {dir.File("empty")}), "") << "none in the folders looked in";
}

}  // namespace
}  // namespace tav
