/*
 * Exercises RealFileSystem against real folders made by TempDir. It covers path resolution against
 * the object's own current folder with backslashes taken as separators, and lookup of fixed names
 * exactly and then without case. It also covers reads that report an FsError cause, replacing
 * writes that go through a temporary file beside the target and follow symbolic links, logs whose
 * lines reach disk at once, keeping files aside under a free name, and environment overrides.
 * Several tests fork a child with a resource limit to run out of descriptors or exceed a file-size
 * limit, and read the outcome from its exit status.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

#include "platform/RealFileSystem.h"
#include "support/Fifo.h"
#include "support/ReadOnlyFolder.h"
#include "support/TempDir.h"

namespace tav {
namespace {

using test::TempDir;

TEST(RealFileSystem, ResolvesPathsFromItsOwnCurrentFolder) {
    RealFileSystem files("/base/dir");
    struct Case {
        const char* path;
        const char* resolved;
    };
    const Case cases[] = {
        {"a.rdg", "/base/dir/a.rdg"},
        {"sub\\a.rdg", "/base/dir/sub/a.rdg"},
        {"/abs/x.ini", "/abs/x.ini"},
        {"\\abs\\x.ini", "/abs/x.ini"},
        {"../up.txt", "/base/up.txt"},
        {"./sub/./b", "/base/dir/sub/b"},
        {"sub/", "/base/dir/sub"},
        {"", "/base/dir"},
        {"/", "/"},
        {"../../../..", "/"},
    };
    // Resolve works on the text alone against the base it was made with. Backslashes become
    // slashes, . and .. are folded and a trailing slash is dropped. An empty path is the current
    // folder, and .. above the root stays at /.
    for (const Case& c : cases) EXPECT_EQ(files.Resolve(c.path), c.resolved) << c.path;
}

// SetCurrentDir changes only the object's own current folder. The process folder, read through
// std::filesystem, stays the same. A missing folder or a file given as a folder leaves the current
// folder as it was.
TEST(RealFileSystem, ChangingFolderNeverChangesTheProcessFolder) {
    TempDir dir;
    ASSERT_TRUE(dir.MakeDir("data"));
    ASSERT_TRUE(dir.Write("data/s.rdg", "spectrum"));
    std::string processFolder = std::filesystem::current_path().string();

    RealFileSystem files;
    EXPECT_EQ(files.CurrentDir(), processFolder);
    EXPECT_TRUE(files.SetCurrentDir(dir.Path()));
    // A relative folder is taken from the current folder just set.
    EXPECT_TRUE(files.SetCurrentDir("data"));
    EXPECT_EQ(files.CurrentDir(), dir.File("data"));
    EXPECT_EQ(files.ReadAll("s.rdg").value_or(""), "spectrum");
    EXPECT_EQ(std::filesystem::current_path().string(), processFolder);

    EXPECT_FALSE(files.SetCurrentDir("missing"));
    EXPECT_FALSE(files.SetCurrentDir("s.rdg"));  // a file is no folder
    EXPECT_EQ(files.CurrentDir(), dir.File("data"));
}

TEST(RealFileSystem, FindsFixedNamesExactlyFirstThenWithoutCase) {
    TempDir dir;
    dir.Write("Prismel.INI", "");
    dir.Write("cb.cfg", "");
    dir.Write("CB.CFG", "");
    dir.Write("SIMULATE.RDG", "");
    dir.MakeDir("Sub");
    RealFileSystem files(dir.Path());
    struct Case {
        const char* name;
        const char* found;
    };
    const Case cases[] = {
        {"Prismel.INI", "Prismel.INI"}, {"prismel.ini", "Prismel.INI"}, {"CB.CFG", "CB.CFG"},
        {"cb.cfg", "cb.cfg"},           {"Cb.Cfg", "CB.CFG"},           {"simulate.rdg", "SIMULATE.RDG"},
        {"sub", "Sub"},                 {"OLMMASTR.S19", ""},           {"", ""},
        {"../x", ""},
    };
    // An exact match wins when it exists, so cb.cfg and CB.CFG each find themselves; other
    // spellings fall back to a match without case. An empty name, a missing name, a name with path
    // parts or a missing folder give an empty result.
    for (const Case& c : cases) EXPECT_EQ(files.FindName(dir.Path(), c.name), c.found) << c.name;
    EXPECT_EQ(files.FindName(dir.File("missing"), "CB.CFG"), "");
}

TEST(RealFileSystem, ListsEntriesSortedWithTheirKind) {
    TempDir dir;
    dir.Write("b.rdg", "");
    dir.Write("a.rdg", "");
    dir.MakeDir("c");
    RealFileSystem files(dir.Path());
    // Entries come back sorted by name, files and folders mixed, each with its kind; a missing
    // folder lists nothing.
    auto entries = files.List(".");
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "a.rdg");
    EXPECT_FALSE(entries[0].isDirectory);
    EXPECT_EQ(entries[2].name, "c");
    EXPECT_TRUE(entries[2].isDirectory);
    EXPECT_TRUE(files.List("missing").empty());
    EXPECT_TRUE(files.IsDirectory("c"));
    EXPECT_FALSE(files.IsDirectory("a.rdg"));
    EXPECT_TRUE(files.Exists("a.rdg"));
    EXPECT_FALSE(files.Exists("z.rdg"));
}

TEST(RealFileSystem, ReadsBytesExactlyAndSaysWhyItCannot) {
    TempDir dir;
    // The literal holds a NUL byte, so its 20 bytes are given by length. The read must hand back
    // every byte, CR, NUL and high bytes alike.
    std::string bytes("line 1\r\nline\0two\r\n\xff\x80", 20);
    dir.Write("f.rdg", bytes);
    dir.MakeDir("folder");
    RealFileSystem files(dir.Path());

    // The error slot is preset to another value, so a success must write FsError::None into it.
    FsError error = FsError::WriteError;
    EXPECT_EQ(files.ReadAll("f.rdg", &error).value_or(""), bytes);
    EXPECT_EQ(error, FsError::None);

    struct Case {
        const char* path;
        FsError error;
    };
    // A missing folder on the way is NotFound, a file used as a folder is NotAFolder, and a folder
    // read as a file is IsFolder.
    for (Case c : {Case{"missing.rdg", FsError::NotFound}, Case{"nofolder/f.rdg", FsError::NotFound},
                   Case{"f.rdg/inside", FsError::NotAFolder}, Case{"folder", FsError::IsFolder}}) {
        FsError e = FsError::None;
        EXPECT_FALSE(files.ReadAll(c.path, &e).has_value()) << c.path;
        EXPECT_EQ(e, c.error) << c.path;
    }
    EXPECT_FALSE(files.ReadAll("missing.rdg").has_value());  // no error slot: no crash
}

// Each failure names its cause: symbolic links in a circle, a name longer than the system takes,
// a process without a file descriptor left, a read-only file system.
TEST(RealFileSystem, EveryFailureNamesItsCause) {
    TempDir dir;
    // a and b name each other, so following either one loops.
    ASSERT_EQ(::symlink("b", dir.File("a").c_str()), 0);
    ASSERT_EQ(::symlink("a", dir.File("b").c_str()), 0);
    ASSERT_TRUE(dir.Write("f.rdg", "text\r\n"));
    RealFileSystem files(dir.Path());
    const std::string longName(300, 'n');
    const struct {
        const char* name;
        std::function<bool(FsError*)> op;  // true when it succeeded
        FsError cause;
    } cases[] = {
        {"lines through a circle", [&](FsError* e) { return files.OpenLines("a", e) != nullptr; }, FsError::LinkLoop},
        {"all of a circle", [&](FsError* e) { return files.ReadAll("b", e).has_value(); }, FsError::LinkLoop},
        {"a write through a circle", [&](FsError* e) { return files.WriteAtomic("a", "x", e); }, FsError::LinkLoop},
        {"a circle kept aside", [&](FsError* e) { return !files.KeepAside("a", ".unread", e).empty(); },
         FsError::LinkLoop},
        {"a log through a circle", [&](FsError* e) { return files.OpenAppend("a", e) != nullptr; }, FsError::LinkLoop},
        {"a name too long to read", [&](FsError* e) { return files.OpenLines(longName, e) != nullptr; },
         FsError::NameTooLong},
        {"a name too long to write", [&](FsError* e) { return files.WriteAtomic(longName, "x", e); },
         FsError::NameTooLong},
    };
    for (const auto& c : cases) {
        FsError error = FsError::None;
        EXPECT_FALSE(c.op(&error)) << c.name;
        EXPECT_EQ(error, c.cause) << c.name;
    }

    // No descriptor left: a child with every one in use.
    const pid_t child = fork();
    // In the child, the soft limit of 16 descriptors is filled with /dev/null until open fails, so
    // OpenLines has none left. _exit ends the child without running exit handlers or flushing
    // inherited stdio buffers, and only the exit code carries the result.
    if (child == 0) {
        rlimit limit{};
        getrlimit(RLIMIT_NOFILE, &limit);
        limit.rlim_cur = 16;
        setrlimit(RLIMIT_NOFILE, &limit);
        while (::open("/dev/null", O_RDONLY) >= 0) {
        }
        FsError error = FsError::None;
        const bool read = files.OpenLines("f.rdg", &error) != nullptr;
        _exit(!read && error == FsError::TooManyOpen ? 0 : 1);
    }
    int status = 0;
    // The parent only reads the status: exit 0 means the open failed with TooManyOpen.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "no descriptor left";

    std::string why;
    // When the read-only folder cannot be set up, no value comes back and the test is skipped with
    // the reason left in why. Otherwise the three error codes come back as numbers joined by
    // spaces.
    const std::optional<std::string> readOnly = test::InReadOnlyFolder(
        dir.File(""), [&] { dir.Write("old.rdg", "kept"); },
        [&] {
            FsError write = FsError::None, aside = FsError::None, log = FsError::None;
            files.WriteAtomic("new.rdg", "x", &write);
            files.KeepAside("old.rdg", ".unread", &aside);
            files.OpenAppend("old.rdg", &log);
            return std::to_string(static_cast<int>(write)) + " " + std::to_string(static_cast<int>(aside)) + " " +
                   std::to_string(static_cast<int>(log));
        },
        &why);
    if (!readOnly) GTEST_SKIP() << why;
    const std::string ro = std::to_string(static_cast<int>(FsError::ReadOnly));
    EXPECT_EQ(*readOnly, ro + " " + ro + " " + ro) << "a write, a rename and an append on a read-only file system";
}

TEST(RealFileSystem, WriteAtomicReplacesTheFileAndLeavesNoTemporary) {
    TempDir dir;
    dir.Write("Prismel.INI", "old settings");
    ::chmod(dir.File("Prismel.INI").c_str(), 0640);
    RealFileSystem files(dir.Path());

    FsError error = FsError::WriteError;
    // The write replaces the contents, keeps the 0640 mode of the file it replaces and leaves only
    // that file in the folder.
    EXPECT_TRUE(files.WriteAtomic("Prismel.INI", "[Windows]\r\nnew\r\n", &error));
    EXPECT_EQ(error, FsError::None);
    EXPECT_EQ(dir.Read("Prismel.INI"), "[Windows]\r\nnew\r\n");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"Prismel.INI"});
    struct stat st {};
    ASSERT_EQ(::stat(dir.File("Prismel.INI").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    // An empty write still makes the file.
    EXPECT_TRUE(files.WriteAtomic("new.rdg", ""));
    EXPECT_TRUE(dir.Exists("new.rdg"));
    EXPECT_EQ(dir.Read("new.rdg"), "");
}

TEST(RealFileSystem, AFailedWriteKeepsTheOldFile) {
    TempDir dir;
    dir.Write("keep.rdg", "precious");
    dir.MakeDir("adir");
    RealFileSystem files(dir.Path());
    struct Case {
        const char* path;
        FsError error;
    };
    // A trailing slash and an empty path are refused as bad names. After every case, keep.rdg and
    // both folder listings must be unchanged.
    const Case cases[] = {
        {"missing/x.rdg", FsError::NotFound},
        {"adir", FsError::IsFolder},  // a folder stands where the file would go
        {"adir/", FsError::BadName},
        {"", FsError::BadName},
    };
    for (const Case& c : cases) {
        FsError error = FsError::None;
        EXPECT_FALSE(files.WriteAtomic(c.path, "data", &error)) << c.path;
        EXPECT_EQ(error, c.error) << c.path;
    }
    EXPECT_EQ(dir.Read("keep.rdg"), "precious");
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"adir", "keep.rdg"}));
    EXPECT_TRUE(dir.Names("adir").empty());
    EXPECT_FALSE(dir.Exists("missing"));
}

// A replacing write of 100000 bytes over s.rdg, in a child whose files may not grow past 4 KiB:
// with SIGXFSZ ignored the write fails (exit 0 when it says the file is too large), else the
// signal kills the child in the middle of its write. The child's wait status.
int WriteOverTheSizeLimit(const TempDir& dir, bool killed) {
    const pid_t child = fork();
    // A failed fork returns -1, and so does a failed wait.
    if (child < 0) return -1;
    if (child == 0) {
        // With SIG_DFL, SIGXFSZ kills the child on the write past 4096 bytes; with SIG_IGN, that
        // write fails instead.
        signal(SIGXFSZ, killed ? SIG_DFL : SIG_IGN);
        rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        RealFileSystem files(dir.Path());
        FsError error = FsError::None;
        const bool ok = files.WriteAtomic("s.rdg", std::string(100000, 'x'), &error);
        // Exit 1 means the write succeeded, and exit 2 means it failed with another cause.
        _exit(ok ? 1 : error == FsError::TooLarge ? 0 : 2);
    }
    int status = 0;
    return waitpid(child, &status, 0) == child ? status : -1;
}

TEST(RealFileSystem, AWriteThatBreaksOffHalfWayKeepsTheOldFile) {
    // The disk "fills up" half-way through the new contents: a file size limit makes the write
    // fail even for root.
    TempDir dir;
    dir.Write("s.rdg", "old contents");
    const int status = WriteOverTheSizeLimit(dir, false);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The old contents survive and no temporary file is left beside them.
    EXPECT_EQ(dir.Read("s.rdg"), "old contents");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"s.rdg"});
}

TEST(RealFileSystem, AppendsLinesThatAreOnDiskAtOnce) {
    TempDir dir;
    dir.Write("~Ratio.Tmp", "earlier run\r\n");
    RealFileSystem files(dir.Path());
    FsError error = FsError::WriteError;
    auto log = files.OpenAppend("~Ratio.Tmp", &error);
    ASSERT_TRUE(log);
    EXPECT_EQ(error, FsError::None);
    EXPECT_TRUE(log->IsOpen());
    EXPECT_TRUE(log->WriteLine("a.rdg, 1.5"));
    // WriteLine adds CR LF, and the line can be read from disk before any close.
    EXPECT_EQ(dir.Read("~Ratio.Tmp"), "earlier run\r\na.rdg, 1.5\r\n");  // before any close
    EXPECT_TRUE(log->WriteLine(""));
    log->Close();
    EXPECT_FALSE(log->IsOpen());
    // After Close, WriteLine reports false and writes nothing.
    EXPECT_FALSE(log->WriteLine("after close"));
    EXPECT_EQ(dir.Read("~Ratio.Tmp"), "earlier run\r\na.rdg, 1.5\r\n\r\n");

    // Opening a missing file for append makes it.
    auto fresh = files.OpenAppend("~Diagnost.Tmp");
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(dir.Exists("~Diagnost.Tmp"));

    EXPECT_EQ(files.OpenAppend("missing/x.Tmp", &error), nullptr);
    EXPECT_EQ(error, FsError::NotFound);
}

// A pipe, a device or a folder where a file is wanted is refused, before anything opens it and
// without waiting for the pipe's other end, by every way of opening and by the replacing write,
// which leaves it as it was.
TEST(RealFileSystem, OpensOnlyRegularFilesAndNeverWaitsOnOne) {
    TempDir dir;
    test::Fifo pipe(dir.File("pipe.rdg"));
    ASSERT_TRUE(pipe.Made());
    ASSERT_EQ(::symlink("/dev/null", dir.File("device.rdg").c_str()), 0);
    ASSERT_TRUE(dir.MakeDir("folder.rdg"));
    RealFileSystem files(dir.Path());
    struct Case {
        const char* name;
        FsError error;
    };
    // A fifo with no writer would block an ordinary open, so each kind must be refused before
    // opening. device.rdg is a link to /dev/null and is refused for what it leads to.
    for (const Case c : {Case{"pipe.rdg", FsError::NotAFile}, Case{"device.rdg", FsError::NotAFile},
                         Case{"folder.rdg", FsError::IsFolder}}) {
        SCOPED_TRACE(c.name);
        FsError error = FsError::None;
        EXPECT_EQ(files.OpenLines(c.name, &error), nullptr);
        EXPECT_EQ(error, c.error);
        error = FsError::None;
        EXPECT_FALSE(files.ReadAll(c.name, &error).has_value());
        EXPECT_EQ(error, c.error);
        error = FsError::None;
        EXPECT_EQ(files.OpenAppend(c.name, &error), nullptr);
        EXPECT_EQ(error, c.error);
        error = FsError::None;
        EXPECT_FALSE(files.WriteAtomic(c.name, "data", &error));
        EXPECT_EQ(error, c.error);
    }
    struct stat st {};
    // lstat shows that the replacing write left the pipe a pipe and the link a link.
    ASSERT_EQ(::lstat(dir.File("pipe.rdg").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    ASSERT_EQ(::lstat(dir.File("device.rdg").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"device.rdg", "folder.rdg", "pipe.rdg"}));
    EXPECT_TRUE(dir.Names("folder.rdg").empty());
}

// A replacing write killed half-way leaves its temporary file; the next write of that file
// removes it, but not the temporary file of a write still going on, nor those of other files.
TEST(RealFileSystem, TheNextWriteRemovesWhatAKilledWriteLeft) {
    TempDir dir;
    dir.Write("s.rdg", "old contents");
    // The killed child leaves a temporary file whose name starts with .s.rdg. beside the untouched
    // s.rdg. Since '.' sorts before 's', the temporary file comes first.
    const int status = WriteOverTheSizeLimit(dir, true);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
    std::vector<std::string> left = dir.Names();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].rfind(".s.rdg.", 0), 0u) << left[0];
    EXPECT_EQ(dir.Read("s.rdg"), "old contents");

    // The locked file stands for a write still going on. Beside it are another file's temporary, a
    // folder and a name of another shape. The next write of s.rdg must remove only the killed
    // write's leftover.
    dir.Write(".s.rdg.Busy01", "a write going on");
    const int busy = ::open(dir.File(".s.rdg.Busy01").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(busy, 0);
    ASSERT_EQ(::flock(busy, LOCK_EX), 0);
    dir.Write(".t.rdg.Abc123", "another file's");
    dir.MakeDir(".s.rdg.Dir123");
    dir.Write(".s.rdg.short", "not of that shape");

    RealFileSystem files(dir.Path());
    ASSERT_TRUE(files.WriteAtomic("s.rdg", "new contents"));
    EXPECT_EQ(dir.Read("s.rdg"), "new contents");
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{".s.rdg.Busy01", ".s.rdg.Dir123", ".s.rdg.short",
                                                     ".t.rdg.Abc123", "s.rdg"}));
    ::close(busy);
}

TEST(RealFileSystem, MakesRemovesAndRenames) {
    TempDir dir;
    RealFileSystem files(dir.Path());
    EXPECT_TRUE(files.MakeDir("data"));
    EXPECT_FALSE(files.MakeDir("data"));
    EXPECT_FALSE(files.MakeDir("no/such/parent"));

    dir.Write("~Ratio.Tmp", "lines");
    dir.Write("saved.txt", "older save");
    EXPECT_TRUE(files.Rename("~Ratio.Tmp", "saved.txt"));  // an existing target is replaced
    EXPECT_EQ(dir.Read("saved.txt"), "lines");
    EXPECT_FALSE(dir.Exists("~Ratio.Tmp"));
    EXPECT_FALSE(files.Rename("~Ratio.Tmp", "other.txt"));
    EXPECT_TRUE(files.Rename("saved.txt", "data\\moved.txt"));
    EXPECT_EQ(dir.Read("data/moved.txt"), "lines");

    EXPECT_FALSE(files.Remove("data"));  // not empty
    EXPECT_TRUE(files.Remove("data/moved.txt"));
    EXPECT_FALSE(files.Remove("data/moved.txt"));
    EXPECT_TRUE(files.Remove("data"));
    EXPECT_TRUE(dir.Names().empty());
}

// What a link names, or "" for no link.
std::string LinkText(const std::string& path) {
    // readlink does not end its text with a NUL, so the returned length bounds the string; a
    // failure returns -1 and so gives an empty text.
    char text[4096];
    const ssize_t n = ::readlink(path.c_str(), text, sizeof text);
    return n > 0 ? std::string(text, static_cast<size_t>(n)) : "";
}

// A replacing write through a symbolic link replaces the file at the end of the link's chain, in
// that file's own folder, and the contexts stay: relative and absolute contexts, a chain, a dangling
// link (the file it names is made).
TEST(RealFileSystem, WriteAtomicThroughALinkReplacesTheFileItLeadsTo) {
    TempDir dir;
    dir.Write("conf/real.ini", "old");
    ::chmod(dir.File("conf/real.ini").c_str(), 0600);
    // Prismel.INI is a relative link to conf/real.ini, chain.ini is an absolute link to
    // Prismel.INI, and dangling.ini links to a file that does not yet exist.
    ASSERT_EQ(::symlink("conf/real.ini", dir.File("Prismel.INI").c_str()), 0);
    ASSERT_EQ(::symlink(dir.File("Prismel.INI").c_str(), dir.File("chain.ini").c_str()), 0);
    ASSERT_EQ(::symlink("conf/new.ini", dir.File("dangling.ini").c_str()), 0);
    RealFileSystem files(dir.Path());

    EXPECT_TRUE(files.WriteAtomic("Prismel.INI", "first"));
    EXPECT_TRUE(files.WriteAtomic("chain.ini", "second"));
    EXPECT_TRUE(files.WriteAtomic("dangling.ini", "made"));
    // The links keep their texts. real.ini holds the last write through the chain, keeps its 0600
    // mode and has no temporary left beside it in conf.
    EXPECT_EQ(LinkText(dir.File("Prismel.INI")), "conf/real.ini");
    EXPECT_EQ(LinkText(dir.File("chain.ini")), dir.File("Prismel.INI"));
    EXPECT_EQ(LinkText(dir.File("dangling.ini")), "conf/new.ini");
    EXPECT_EQ(dir.Read("conf/real.ini"), "second");
    EXPECT_EQ(dir.Read("conf/new.ini"), "made");
    struct stat st {};
    ASSERT_EQ(::stat(dir.File("conf/real.ini").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(dir.Names("conf"), (std::vector<std::string>{"new.ini", "real.ini"})) << "no temporary left";
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"Prismel.INI", "chain.ini", "conf", "dangling.ini"}));

    // A link to itself cannot be followed, so the write fails and the link stays as it was.
    ASSERT_EQ(::symlink("loop.ini", dir.File("loop.ini").c_str()), 0);
    EXPECT_FALSE(files.WriteAtomic("loop.ini", "never"));
    EXPECT_EQ(LinkText(dir.File("loop.ini")), "loop.ini");
}

// Keeping a file aside renames it in its own folder (through a link, the file the link leads to)
// and never replaces what stands at a name already.
TEST(RealFileSystem, KeepAsideFindsAFreeNameAndReplacesNothing) {
    TempDir dir;
    dir.Write("Prismel.INI", "first");
    dir.Write("Prismel.INI.unread", "kept before");
    ASSERT_EQ(::symlink("nowhere", dir.File("Prismel.INI.unread-2").c_str()), 0);
    RealFileSystem files(dir.Path());

    FsError error = FsError::WriteError;
    // Prismel.INI.unread is taken, and the dangling link at -2 counts as taken too, so the first
    // free name is -3; the full path is returned.
    EXPECT_EQ(files.KeepAside("Prismel.INI", ".unread", &error), dir.File("Prismel.INI.unread-3"));
    EXPECT_EQ(error, FsError::None);
    EXPECT_FALSE(dir.Exists("Prismel.INI"));
    EXPECT_EQ(dir.Read("Prismel.INI.unread"), "kept before");
    EXPECT_EQ(LinkText(dir.File("Prismel.INI.unread-2")), "nowhere");
    EXPECT_EQ(dir.Read("Prismel.INI.unread-3"), "first");

    dir.Write("conf/real.ini", "behind a link");
    ASSERT_EQ(::symlink("conf/real.ini", dir.File("Prismel.INI").c_str()), 0);
    // Through a link, the file it leads to is renamed in its own folder conf, and the link keeps
    // its text.
    EXPECT_EQ(files.KeepAside("Prismel.INI", ".unread"), dir.File("conf/real.ini.unread"));
    EXPECT_EQ(dir.Read("conf/real.ini.unread"), "behind a link");
    EXPECT_EQ(LinkText(dir.File("Prismel.INI")), "conf/real.ini");

    // A missing file gives an empty path and NotFound.
    EXPECT_EQ(files.KeepAside("gone.ini", ".unread", &error), "");
    EXPECT_EQ(error, FsError::NotFound);
}

TEST(RealFileSystem, EnvironmentOverridesWinOverTheProcess) {
    RealFileSystem files;
    ::setenv("TAVOLIN_TEST_PROBE", "/opt/cb", 1);
    EXPECT_EQ(files.GetEnv("TAVOLIN_TEST_PROBE"), "/opt/cb");
    // An override with no text hides the process variable. ClearEnvOverride lets the process value
    // show again, and an unset variable reads as empty.
    files.SetEnvOverride("TAVOLIN_TEST_PROBE", "");
    EXPECT_EQ(files.GetEnv("TAVOLIN_TEST_PROBE"), "");
    files.SetEnvOverride("CBDIREC", "/tmp/board/");
    EXPECT_EQ(files.GetEnv("CBDIREC"), "/tmp/board/");
    files.ClearEnvOverride("TAVOLIN_TEST_PROBE");
    EXPECT_EQ(files.GetEnv("TAVOLIN_TEST_PROBE"), "/opt/cb");
    ::unsetenv("TAVOLIN_TEST_PROBE");
    EXPECT_EQ(files.GetEnv("TAVOLIN_TEST_PROBE"), "");
}

}  // namespace
}  // namespace tav
