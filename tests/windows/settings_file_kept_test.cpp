// The settings file is the operator's: one that start-up could not read is kept under a name of
// its own before the first settings write puts a new file in its place, and a settings file that
// is a symbolic link stays a link, the file it leads to taking the new settings.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "MainWindowWorld.h"
#include "files/SettingsFile.h"
#include "windows/SettingsForm.h"

namespace tav {
namespace {

using test::MainWindowWorld;

// Over 1 MiB: its first lines are read, and then it is refused.
std::string OversizedSettings() {
    std::string text = "[Acquisition]\r\nSerialport=2\r\n";
    while (text.size() <= 1100 * 1024) text += "; a note that someone kept in the settings file, line after line\r\n";
    return text;
}

// What a link names, or "" for no link.
std::string LinkText(const std::string& path) {
    char text[4096];
    const ssize_t n = ::readlink(path.c_str(), text, sizeof text);
    return n > 0 ? std::string(text, static_cast<size_t>(n)) : "";
}

// The settings dialog's OK: a settings write the operator asks for.
void SettingsOk(MainWindowWorld& w) {
    SettingsForm& form = w.app.forms.Get<SettingsForm>();
    form.Show();
    form.Command1.UserClick();
}

bool HasLine(const std::string& text, const std::string& line) { return text.find(line + "\r\n") != std::string::npos; }

TEST(SettingsFileKept, AFileRefusedAtStartIsKeptAsideBeforeTheFirstWrite) {
    MainWindowWorld w{false};
    const std::string original = OversizedSettings();
    ASSERT_TRUE(w.dir.Write("Prismel.INI", original));
    ASSERT_TRUE(w.dir.Write("Prismel.INI.unread", "kept by an earlier run"));
    w.Start();
    w.comm.AttachInstrumentTo(2);  // the port the file names
    const std::string path = w.dir.File("Prismel.INI");
    ASSERT_EQ(w.op.MessageTexts(),
              std::vector<std::string>{"The file\n" + path + "\ncould not be read: it is larger than 1 MiB.\n"
                                       "It is not overwritten: before the settings are written, it is kept under "
                                       "another name."});
    EXPECT_EQ(w.state->CommPortNumber, 2) << "what was read before the limit holds";
    EXPECT_EQ(w.dir.Read("Prismel.INI"), original) << "untouched until a write";

    w.PastWelcome();
    SettingsOk(w);
    const std::string aside = w.dir.File("Prismel.INI.unread-2");
    ASSERT_EQ(w.op.Messages().size(), 2u);
    EXPECT_EQ(w.op.Messages()[1].text, "The settings file\n" + path + "\ncould not be read at start. It is kept as\n" +
                                           aside + "\nand the settings are written to a new file.");
    EXPECT_EQ(w.dir.Read("Prismel.INI.unread-2"), original);
    EXPECT_EQ(w.dir.Read("Prismel.INI.unread"), "kept by an earlier run");
    EXPECT_TRUE(HasLine(w.dir.Read("Prismel.INI"), "Serialport=2"));

    // The new file is the program's own: later writes replace it without a word.
    w.Mdi().Exit.UserClick();
    EXPECT_EQ(w.op.Messages().size(), 2u);
    EXPECT_FALSE(w.dir.Exists("Prismel.INI.unread-3"));
    EXPECT_TRUE(HasLine(w.dir.Read("Prismel.INI"), "Serialport=2"));
}

// The settings text the program would write now, with its start folder as "<start>".
std::string SettingsNow(MainWindowWorld& w) {
    std::string text = SettingsFileText(w.Mdi().Contexts().Files());
    const std::string& start = w.dir.Path();
    for (size_t at; (at = text.find(start)) != std::string::npos;) text.replace(at, start.size(), "<start>");
    return text;
}

// A settings file that is no text (a picture saved under its name, a block of NULs that a power
// cut left, a large file of nothing else) holds no settings: the program is told, starts as
// without a settings file and keeps the file aside before the first settings write.
TEST(SettingsFileKept, AFileThatIsNotTextIsToldAndTheProgramStartsAsWithoutOne) {
    using namespace std::string_literals;
    constexpr std::uintmax_t Large = 300ull * 1024 * 1024;
    const struct {
        const char* name;
        std::string contents;  // "" for the large file
    } cases[] = {
        {"a picture", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x02\x80\0\0\x01\xe0\x08\x06"s},
        {"NULs in the middle", "[Acquisition]\r\nIntegration Time=40\r\nSerialport=2\r\n"s + std::string(4096, '\0') +
                                   "Beep On=0\r\n"},
        {"300 MB of NUL bytes", ""},
    };
    MainWindowWorld none;
    none.PastWelcome();
    const std::string withoutFile = SettingsNow(none);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MainWindowWorld w{false};
        const std::string path = w.dir.File("Prismel.INI");
        ASSERT_TRUE(c.contents.empty() ? w.dir.WriteNuls("Prismel.INI", Large)
                                       : w.dir.Write("Prismel.INI", c.contents));
        w.Start();
        EXPECT_EQ(w.op.MessageTexts(),
                  std::vector<std::string>{"The file\n" + path + "\ncould not be read: it is not a text file.\n"
                                           "It is not overwritten: before the settings are written, it is kept under "
                                           "another name."});
        w.PastWelcome();
        EXPECT_EQ(SettingsNow(w), withoutFile);
        EXPECT_TRUE(w.dir.Exists("DATA")) << "the data folder of a first run";

        SettingsOk(w);
        ASSERT_EQ(w.op.Messages().size(), 2u);
        EXPECT_EQ(w.op.Messages()[1].text, "The settings file\n" + path +
                                               "\ncould not be read at start. It is kept as\n" + path +
                                               ".unread\nand the settings are written to a new file.");
        struct stat kept {};
        ASSERT_EQ(::stat((path + ".unread").c_str(), &kept), 0);
        if (c.contents.empty()) {
            EXPECT_EQ(static_cast<std::uintmax_t>(kept.st_size), Large);
        } else {
            EXPECT_EQ(w.dir.Read("Prismel.INI.unread"), c.contents);
        }
        EXPECT_TRUE(HasLine(w.dir.Read("Prismel.INI"), "Integration Time=300"));
    }
}

TEST(SettingsFileKept, AFileThatCannotBeKeptAsideIsNotOverwritten) {
    MainWindowWorld w{false};
    ASSERT_TRUE(w.dir.Write("Prismel.INI", "Serialport=2\r\n"));
    w.faulty.FailPath(FsOp::Read, w.dir.File("Prismel.INI"), FsError::ReadError);
    w.faulty.FailPath(FsOp::Rename, w.dir.File("Prismel.INI"), FsError::NoPermission, 1);
    w.Start();
    w.PastWelcome();
    const std::string path = w.dir.File("Prismel.INI");

    SettingsOk(w);
    ASSERT_EQ(w.op.Messages().size(), 2u);
    EXPECT_EQ(w.op.Messages()[1].text, "The settings file\n" + path +
                                           "\ncould not be read at start, nor be kept under another name: permission "
                                           "denied.\nThe settings are not written, so that it is not overwritten.");
    EXPECT_EQ(w.dir.Read("Prismel.INI"), "Serialport=2\r\n");

    // The next write tries again; the program ends as usual.
    w.Mdi().Exit.UserClick();
    EXPECT_EQ(w.dir.Read("Prismel.INI.unread"), "Serialport=2\r\n");
    EXPECT_TRUE(HasLine(w.dir.Read("Prismel.INI"), "Serialport=1"));
    EXPECT_EQ(w.host.Quits(), 1);
}

TEST(SettingsFileKept, ALinkedSettingsFileStaysALink) {
    const struct {
        const char* name;
        std::string contents;
        const char* keptAs;  // "" when the file is read
    } cases[] = {
        {"read", "[Acquisition]\r\nSerialport=2\r\n", ""},
        {"refused", OversizedSettings(), "conf/tavolin.ini.unread"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MainWindowWorld w{false};
        ASSERT_TRUE(w.dir.Write("conf/tavolin.ini", c.contents));
        ASSERT_EQ(::symlink("conf/tavolin.ini", w.dir.File("Prismel.INI").c_str()), 0);
        w.Start();
        w.PastWelcome();
        EXPECT_EQ(w.state->CommPortNumber, 2);
        w.state->IntegrationTime = 777;
        SettingsOk(w);

        EXPECT_EQ(LinkText(w.dir.File("Prismel.INI")), "conf/tavolin.ini");
        const std::string settings = w.dir.Read("conf/tavolin.ini");
        EXPECT_TRUE(HasLine(settings, "Serialport=2")) << settings.substr(0, 200);
        EXPECT_TRUE(HasLine(settings, "Integration Time=777"));
        if (*c.keptAs) {
            EXPECT_EQ(w.dir.Read(c.keptAs), c.contents);
            EXPECT_EQ(w.dir.Names("conf"), (std::vector<std::string>{"tavolin.ini", "tavolin.ini.unread"}));
        } else {
            EXPECT_EQ(w.dir.Names("conf"), std::vector<std::string>{"tavolin.ini"}) << "no temporary left";
        }
    }
}

}  // namespace
}  // namespace tav
