// A termination signal (a logout, a service manager, Ctrl+C in the terminal) that comes while a
// box waits for its answer ends the program the normal way, with its settings written: the box
// at start-up, before the main loop runs, as much as a box of the running program that no scan
// flow holds. The box lives inside the call that asked for it, so nothing may go from under it.

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QProcess>
#include <QTimer>

#include <csignal>
#include <memory>
#include <string>

#include "platform/forms/App.h"
#include "qt/TavolinProgram.h"
#include "qt/TerminationSignals.h"
#include "qt_process_signals.h"
#include "qt_test_app.h"
#include "support/TempDir.h"
#include "windows/FileAverageForm.h"
#include "windows/MainForm.h"

namespace tav {
namespace {

constexpr const char* Settings = "[Acquisition]\r\nIntegration Time=100\r\nNumber to Average=1\r\n";
// A settings file start-up cannot read: its box comes before the main loop.
const std::string Unreadable("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);

struct Signal {
    const char* name;
    int number;
};
const Signal Signals[] = {{"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}, {"SIGHUP", SIGHUP}};

// The program itself: the signal waits, blocked, until the first event loop runs, which is the
// box's own.
TEST(QtSignalWithABoxOpen, TheStartUpBoxEndsTheProgramWithItsSettingsWritten) {
    test::QtApplicationScope qt;
    for (const Signal& sig : Signals) {
        SCOPED_TRACE(sig.name);
        test::TempDir dir;
        ASSERT_TRUE(dir.Write("Prismel.INI", Unreadable));
        QProcess tavolin;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        ASSERT_TRUE(test::StartUntilItTakesSignals(tavolin, dir.Path(), env));
        const qint64 pid = tavolin.processId();
        ASSERT_EQ(::kill(static_cast<pid_t>(pid), sig.number), 0);
        // The sanitizer build takes seconds to start and to end, and ten times as long on a busy
        // machine; a box left waiting would never end.
        ASSERT_TRUE(tavolin.waitForFinished(120000));
        EXPECT_EQ(tavolin.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(tavolin.exitCode(), 0) << tavolin.readAllStandardError().toStdString();
        EXPECT_EQ(dir.Read("Prismel.INI.unread"), Unreadable) << "the unread file is kept as it was";
        EXPECT_NE(dir.Read("Prismel.INI").find("[Acquisition]"), std::string::npos) << "the settings are written";
    }
}

// A box outside any scan flow: the file average's OK without files.
TEST(QtSignalWithABoxOpen, ABoxOfTheRunningProgramEndsItWithItsSettingsWritten) {
    ASSERT_TRUE(BlockTerminationSignals());
    for (const Signal& sig : Signals) {
        SCOPED_TRACE(sig.name);
        test::QtApplicationScope qt;
        test::TempDir dir;
        ASSERT_TRUE(dir.Write("Prismel.INI", Settings));
        auto program = std::make_unique<TavolinProgram>(dir.Path());
        App& app = program->app();
        app.state.WelcomeShown = true;
        program->Start();
        app.forms.Get<MainForm>().Show();
        test::ProcessEvents();
        TerminationSignals termination([&program] { program->RequestClose(); });
        ASSERT_TRUE(termination.Watching());
        app.state.AutoScanDelay = 7;  // to be found in the settings file written at the end

        std::string boxSeen;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !boxSeen.empty()) return;
            boxSeen = box->text().toStdString();
            raise(sig.number);
        });
        poll.start(20);
        FileAverageForm& average = app.forms.Get<FileAverageForm>();
        average.Show();
        test::ProcessEvents();
        average.Command1.UserClick();
        poll.stop();

        EXPECT_EQ(boxSeen, "You did not select any files.");
        EXPECT_TRUE(test::WaitFor([&] { return app.forms.Loaded().empty(); }, 60000));
        EXPECT_GE(program->host().Quits(), 1);
        EXPECT_NE(dir.Read("Prismel.INI").find("Auto Scan Delay=7"), std::string::npos) << "the settings are written";
        program.reset();
    }
    sigset_t set;
    sigemptyset(&set);
    for (int s : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&set, s);
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

}  // namespace
}  // namespace tav
