#pragma once
// The programs the tests run (a print server, a display, a window manager): found once, run by
// the path found, and when one cannot be started the failure names it and says why.

#include <sys/types.h>

#include <string>
#include <vector>

namespace tav::test {

// The folders of PATH, then those that a user's PATH leaves out and root's has (Debian keeps the
// print server's own tools, cupsd and lpadmin among them, in /usr/sbin).
std::string ProgramSearchPath();

// The first executable file `name` in the folders of `searchPath` (':' between them; an empty
// entry is skipped, not taken for the current folder); "" when there is none.
std::string FindProgramIn(const std::string& name, const std::string& searchPath);

// FindProgramIn(name, ProgramSearchPath()).
std::string FindProgram(const std::string& name);

// A program started in the background: its process, or why it could not be started.
struct Started {
    pid_t pid = -1;
    std::string failure;  // "<path> could not be started: <reason>"; "" when it runs
};

// Starts args[0], a path, with its output in `log`; `closeFd` is closed in the child (every
// other descriptor that is not close-on-exec is inherited). An empty `env` passes the test's
// own. The program ends with the test, also when the test dies (a crash, a sanitizer's abort).
Started StartProgram(const std::vector<std::string>& args, const std::string& log,
                     const std::vector<std::string>& env = {}, int closeFd = -1);

}  // namespace tav::test
