// The tools the tests run are found where Debian puts them, also with a user's PATH, and one that
// cannot be started is named with the reason.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "qt_test_app.h"
#include "qt_tool_run.h"
#include "support/Programs.h"
#include "support/TempDir.h"

namespace tav {
namespace {

// Sets PATH for one scope and restores it when the scope ends. The earlier value is put back when
// there was one; otherwise PATH is removed again, so the test leaves the process environment as it
// found it.
class ScopedPath {
public:
    explicit ScopedPath(const char* value) {
        if (const char* old = std::getenv("PATH")) kept_ = old;
        setenv("PATH", value, 1);
    }
    ~ScopedPath() {
        if (kept_) setenv("PATH", kept_->c_str(), 1);
        else unsetenv("PATH");
    }

private:
    // Empty when PATH was unset at construction. This lets the destructor tell an unset PATH apart
    // from a PATH set to the empty string.
    std::optional<std::string> kept_;
};

// Writes a shell script with the given body into dir and sets its mode. 0644 gives a file that
// exists but may not be executed. A failed ASSERT here returns only from this helper, not from the
// calling test.
void MakeTool(const test::TempDir& dir, const std::string& name, const std::string& script, mode_t mode = 0755) {
    ASSERT_TRUE(dir.Write(name, "#!/bin/sh\n" + script + "\n"));
    ASSERT_EQ(chmod(dir.File(name).c_str(), mode), 0);
}

TEST(TestTools, AToolIsFoundInTheFirstFolderThatHoldsItAsAnExecutableFile) {
    test::TempDir dir;
    // "folder/tool" makes a directory named tool, and "bin" stays empty. Each case below therefore
    // shows one reason a candidate is passed over.
    for (const char* folder : {"bin", "sbin", "plain", "folder/tool", "here"}) dir.MakeDir(folder);
    MakeTool(dir, "sbin/tool", "exit 0");
    MakeTool(dir, "plain/tool", "exit 0", 0644);
    MakeTool(dir, "here/tool", "exit 0");
    const std::string bin = dir.File("bin"), sbin = dir.File("sbin"), plain = dir.File("plain"),
                      folder = dir.File("folder"), here = dir.File("here");
    struct Case {
        std::string searchPath, found, why;
    } cases[] = {
        {bin + ":" + sbin, sbin + "/tool", "a folder late in the search"},
        {plain + ":" + sbin, sbin + "/tool", "a file that may not be run is passed over"},
        {folder + ":" + sbin, sbin + "/tool", "a folder of the tool's name is passed over"},
        {bin + ":" + plain + ":" + folder, "", "none to run"},
        {"", "", "an empty search"},
        {"::" + bin, "", "an empty entry is not the current folder"},
    };
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    // The search runs from inside "here", which holds a runnable tool. That is how the "::" case
    // shows that an empty PATH entry is not taken as the current folder.
    ASSERT_EQ(chdir(here.c_str()), 0);
    for (const Case& c : cases) EXPECT_EQ(test::FindProgramIn("tool", c.searchPath), c.found) << c.why;
    ASSERT_EQ(chdir(cwd), 0);
}

// Debian keeps the print server's tools in /usr/sbin, which a user's PATH leaves out.
TEST(TestTools, TheSystemFoldersAreSearchedAfterAUsersPath) {
    ScopedPath user("/usr/local/bin:/usr/bin:/bin");
    const std::string path = test::ProgramSearchPath();
    // The user's PATH must come first, unchanged and followed by a colon, so the system folders
    // are appended after it.
    EXPECT_EQ(path.rfind("/usr/local/bin:/usr/bin:/bin:", 0), 0u) << path;
    // Each system folder is looked for with a leading colon, so it must stand as an entry of its
    // own after another one.
    for (const char* folder : {":/usr/sbin", ":/sbin", ":/usr/local/sbin"})
        EXPECT_NE(path.find(folder), std::string::npos) << folder << " in " << path;
}

TEST(TestTools, AProgramThatCannotBeStartedIsNamedWithTheReason) {
    test::TempDir dir;
    MakeTool(dir, "not-runnable", "exit 0", 0644);
    MakeTool(dir, "runs", "echo started");
    struct Case {
        std::string path, reason;
    } cases[] = {
        {dir.File("missing"), "No such file or directory"},
        {dir.File("not-runnable"), "Permission denied"},
    };
    // A start failure gives pid -1 and a failure text made of the path and the system's reason. A
    // 0644 script, for example, gives "Permission denied".
    for (const Case& c : cases) {
        const test::Started s = test::StartProgram({c.path}, dir.File("log"));
        EXPECT_EQ(s.pid, -1) << c.path;
        EXPECT_EQ(s.failure, c.path + " could not be started: " + c.reason);
    }
    // A program that does start writes its output to the log file. The test reaps it with waitpid
    // and checks for exit code 0 and the logged line.
    const test::Started s = test::StartProgram({dir.File("runs")}, dir.File("log"));
    ASSERT_GT(s.pid, 0) << s.failure;
    EXPECT_EQ(s.failure, "");
    int status = 0;
    ASSERT_EQ(waitpid(s.pid, &status, 0), s.pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(dir.Read("log"), "started\n");
}

TEST(TestTools, AToolRunThatFailsSaysWhichToolAndHow) {
    test::QtApplicationScope qt;
    test::TempDir dir;
    MakeTool(dir, "not-runnable", "exit 0", 0644);
    MakeTool(dir, "refuses", "echo 'no such queue' >&2; exit 3");
    MakeTool(dir, "agrees", "echo fine");
    struct Case {
        std::string tool;
        bool ok;
        std::string problem, printed;
    } cases[] = {
        {"missing", false, "could not be started: ", ""},
        {"not-runnable", false, "could not be started: ", ""},
        {"refuses", false, "exited with 3", "no such queue\n"},
        {"agrees", true, "", "fine\n"},
    };
    for (const Case& c : cases) {
        const std::string path = dir.File(c.tool);
        const test::ToolRun run = test::RunTool(QString::fromStdString(path), {});
        EXPECT_EQ(run.ok, c.ok) << c.tool;
        EXPECT_EQ(run.output.toStdString(), c.printed) << c.tool;
        if (c.ok) {
            EXPECT_EQ(run.problem, "") << c.tool;
            continue;
        }
        // Only the start of problem is compared, the path followed by the expected phrase, since
        // the system's reason after "could not be started: " is not fixed here.
        EXPECT_EQ(run.problem.rfind(path + " " + c.problem, 0), 0u) << run.problem;
        // Told must carry what the tool printed, such as "no such queue", which the script wrote
        // to standard error and the merged channel put into output.
        EXPECT_NE(run.Told().find(c.printed), std::string::npos) << run.Told();
    }
    // An empty path, as when a tool was not found, fails without starting anything.
    const test::ToolRun none = test::RunTool("", {});
    EXPECT_FALSE(none.ok);
    EXPECT_NE(none.problem, "");
}

}  // namespace
}  // namespace tav
