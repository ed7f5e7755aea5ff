// A file that cannot be read or written is told with its true cause, on the real file system
// through the operator's commands: symbolic links that lead round in a circle are no
// input/output error, a read-only file system is no refused permission, and a large file of
// NUL bytes is not a text file rather than one with a long line.

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "MainWindowWorld.h"
#include "support/ReadOnlyFolder.h"
#include "windows/two_file_fixtures.h"

namespace tav {
namespace {

constexpr std::uintmax_t NulFileBytes = 300ull * 1024 * 1024;

struct FileCausesTold : ::testing::Test {
    test::MainWindowWorld w{false};
    ProgramState& s = *w.state;

    void SetUp() override {
        ASSERT_TRUE(w.dir.Write("DATA/leaf.rdg", test::SpectrumFileText({{400, 8, 2}, {401, 6, 4}, {402, 5, 5}})));
        ASSERT_EQ(::symlink("loop-b.rdg", w.dir.File("DATA/loop-a.rdg").c_str()), 0);
        ASSERT_EQ(::symlink("loop-a.rdg", w.dir.File("DATA/loop-b.rdg").c_str()), 0);
        ASSERT_TRUE(w.dir.WriteNuls("DATA/zeros.rdg", NulFileBytes));
        w.Start(true);
        s.DefaultPath = w.dir.File("DATA");
        w.PastWelcome();
        w.op.AnswerOpen(In("leaf.rdg"));
        w.Type('F');
        ASSERT_EQ(s.SlotInfo[0].NumPoints, 3);
    }
    std::string In(const std::string& name) const { return w.dir.File("DATA/" + name); }
    // The boxes a command showed.
    std::vector<std::string> Told(const std::function<void()>& command) {
        const size_t before = w.op.Messages().size();
        command();
        const std::vector<std::string> texts = w.op.MessageTexts();
        return {texts.begin() + static_cast<long>(before), texts.end()};
    }
    void SaveAs(const std::string& path) {
        w.op.AnswerSave(path);
        w.Mdi().SaveFileMenu.UserClick();
    }
};

TEST_F(FileCausesTold, AReadOrSaveSaysWhatReallyStoodInItsWay) {
    const struct {
        const char* name;
        std::function<void()> command;
        std::string told;
    } cases[] = {
        {"F on a circle of links", [&] { w.op.AnswerOpen(In("loop-a.rdg")); w.Type('F'); },
         "The file\n" + In("loop-a.rdg") + "\ncould not be read: its symbolic links lead round in a circle."},
        {"F on 300 MB of NUL bytes", [&] { w.op.AnswerOpen(In("zeros.rdg")); w.Type('F'); },
         "The file\n" + In("zeros.rdg") + "\nholds no spectrum: it is not a text file."},
        {"Save File through a circle of links", [&] { SaveAs(In("loop-b.rdg")); },
         "The file\n" + In("loop-b.rdg") + "\ncould not be written: its symbolic links lead round in a circle."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Told(c.command), std::vector<std::string>{c.told});
        EXPECT_EQ(s.SlotInfo[0].NumPoints, 3) << "the window keeps its spectrum";
        EXPECT_EQ(s.SlotInfo[0].FileName, In("leaf.rdg"));
    }
}

TEST_F(FileCausesTold, ASaveOnAReadOnlyFileSystemSaysSo) {
    ASSERT_TRUE(w.dir.MakeDir("card"));
    const std::string card = w.dir.File("card");
    std::string why;
    const std::optional<std::string> told = test::InReadOnlyFolder(
        card, [&] { w.dir.Write("card/old.rdg", "kept"); },
        [&] {
            std::string text;
            for (const std::string& m : Told([&] { SaveAs(card + "/new.rdg"); })) text += m + "|";
            return text + w.dir.Read("card/old.rdg");
        },
        &why);
    if (!told) GTEST_SKIP() << why;
    EXPECT_EQ(*told, "The file\n" + card + "/new.rdg\ncould not be written: the file system is read-only.|kept");
}

}  // namespace
}  // namespace tav
