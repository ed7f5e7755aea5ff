// Under a window manager (openbox on a display of the test's own): the welcome window waits for
// the operator through the program's start-up, keeps the focus against the window manager's own
// moves while it comes up, and goes when the operator chooses another window; the boxes of its
// first scan belong to the main window and wait for their answer, past the welcome window's
// time; a dialog opens over the window it belongs to, inside the screen, and stays above that
// window when the operator clicks it.

#include <gtest/gtest.h>

#include <QAction>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include "qt/TavolinProgram.h"
#include "qt/WindowActivation.h"
#include "qt_main_window_app.h"
#include "qt_simulator_process.h"
#include "qt_window_manager.h"
#include "support/TempDir.h"
#include "windows/InstrumentForm.h"
#include "windows/PrinterForm.h"
#include "windows/WelcomeForm.h"

namespace tav {
namespace {

using test::TopLevel;
using test::WaitFor;

// On the screen and drawn, as the window manager has it.
QWidget* ShownWindow(const char* name) {
    QWidget* window = nullptr;
    WaitFor([&] {
        window = TopLevel(name);
        return window && window->windowHandle() && window->windowHandle()->isExposed();
    });
    return window;
}

// What the operator does by clicking a window: the window manager raises it and gives it the
// focus; the program asked for neither.
void OperatorChooses(QWidget* window) {
    window->windowHandle()->raise();
    window->windowHandle()->requestActivate();
    WaitFor([&] { return window->isActiveWindow(); });
    test::Settle(300);
}

// The window manager's move is one of the start-up's only while the window system settles the
// focus (WindowActivation::SettleMs after the welcome window became active); made later, as a
// machine too busy to run the test in time makes it, it is the operator's choice to the program,
// which then rightly closes the window. Such an attempt, timed by the test itself, runs again.
enum class Attempt { Done, Late, NoDesktop };

Attempt WelcomeWindowThroughTheWindowManagersMove(std::string& noDesktop) {
    test::WindowManagerScope desktop;
    if (!desktop.Ready()) {
        noDesktop = desktop.Why();
        return Attempt::NoDesktop;
    }
    test::QtTestApp t;
    test::FlowRecord record;
    // When the welcome window first became active, as the test sees it.
    struct Activation : QObject {
        QElapsedTimer since;
        bool eventFilter(QObject* watched, QEvent* e) override {
            if (e->type() == QEvent::WindowActivate && !since.isValid() && watched->isWidgetType() &&
                watched->objectName() == "WelcomeForm")
                since.start();
            return false;
        }
    } activation;
    qApp->installEventFilter(&activation);
    // Start-up as the program's: the main window loads (the welcome comes up) and is shown.
    MDIForm1& main = t.app->forms.Get<MDIForm1>();
    main.Contexts().SetFlows(std::make_unique<test::RecordingFlows>(record, t.clock));
    if (!main.Visible()) main.Show();
    const auto welcomeUp = [&] { return t.app->forms.Find<WelcomeForm>() != nullptr; };

    QWidget* welcome = ShownWindow("WelcomeForm");
    EXPECT_NE(welcome, nullptr);
    if (!welcome) return Attempt::Done;
    WaitFor([&] { return !welcomeUp() || welcome->isActiveWindow(); });
    EXPECT_TRUE(welcomeUp()) << "the start-up's own activations closed it";
    if (!welcomeUp()) return Attempt::Done;

    // The window manager moves the focus to the main window just after the welcome window got
    // it, as it may among windows it has just mapped: no choice of the operator. The loss may be
    // over within one pass of the event loop, so it is counted as it happens, with how long after
    // the welcome window became active.
    struct Losses : QObject {
        explicit Losses(const QElapsedTimer& active) : active(active) {}
        const QElapsedTimer& active;
        int count = 0;
        qint64 afterMs = -1;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::WindowDeactivate && count++ == 0 && active.isValid()) afterMs = active.elapsed();
            return false;
        }
    } losses(activation.since);
    welcome->installEventFilter(&losses);
    QWidget* mainWindow = TopLevel("MDIForm1");
    mainWindow->windowHandle()->raise();
    // A request in the very moment the window manager focused the welcome window may be passed
    // over: it is made again, well within the moment the start-up settles in.
    bool moved = false;
    for (int tries = 0; tries < 4 && !moved; ++tries) {
        mainWindow->windowHandle()->requestActivate();
        moved = WaitFor([&] { return !welcomeUp() || losses.count > 0; }, 200);
    }
    EXPECT_TRUE(moved) << "the window manager never moved the focus";
    if (!moved) return Attempt::Done;
    // Well inside the settling time, or the attempt is late (a margin for the test's own lateness).
    if (losses.afterMs < 0 || losses.afterMs > WindowActivation::SettleMs * 3 / 4) return Attempt::Late;
    test::Settle(1500);
    EXPECT_TRUE(welcomeUp()) << "the window manager's move closed it";
    if (!welcomeUp()) return Attempt::Done;
    EXPECT_TRUE(welcome->isActiveWindow()) << "it takes the focus back";
    EXPECT_TRUE(record.calls.empty()) << "no scan taken unasked";

    OperatorChooses(mainWindow);
    EXPECT_TRUE(WaitFor([&] { return !welcomeUp(); })) << "choosing another window closes it";
    EXPECT_EQ(record.calls, std::vector<std::string>{"NextScan"});
    return Attempt::Done;
}

TEST(QtUnderWindowManager, TheWelcomeWindowWaitsThroughStartUpAndGoesWhenTheOperatorChoosesAnotherWindow) {
    constexpr int Attempts = 3;
    for (int n = 1; n <= Attempts; ++n) {
        std::string noDesktop;
        const Attempt attempt = WelcomeWindowThroughTheWindowManagersMove(noDesktop);
        if (attempt == Attempt::NoDesktop) GTEST_SKIP() << noDesktop;
        if (attempt == Attempt::Done) return;
        std::cout << "Attempt " << n << ": the window manager's move came after the start-up had settled; again.\n";
    }
    GTEST_SKIP() << "In none of " << Attempts << " attempts did the machine make the window manager's move while "
                 << "the start-up settled the focus: what the welcome window does then was not checked.";
}

// An environment variable for the length of a test.
class EnvironmentScope {
public:
    EnvironmentScope(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~EnvironmentScope() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

struct FirstScanBox {
    const char* name;
    bool instrument;  // on the simulated instrument with AutoSave on, else on a port that is not there
    const char* text;  // how the box begins
    QMessageBox::StandardButton answer;
};

void PrintTo(const FirstScanBox& c, std::ostream* os) { *os << c.name; }

class QtFirstScanBoxes : public ::testing::TestWithParam<FirstScanBox> {};

// The real program: the operator chooses the main window early, the welcome window goes and its
// first scan raises a box (the port that cannot be opened; or, with AutoSave on and the series'
// first file there, the overwrite question). The box belongs to the main window and waits for
// the operator past the end of the welcome window's animation, 30 s after it came up; the
// animation stopped as the welcome window began to go, which it does once.
TEST_P(QtFirstScanBoxes, WaitForTheOperatorsAnswerPastTheWelcomeWindowsTime) {
    const FirstScanBox& c = GetParam();
    test::WindowManagerScope desktop;
    if (!desktop.Ready()) GTEST_SKIP() << desktop.Why();
    test::TempDir dir;
    std::optional<test::SimulatorProcess> sim;
    std::string settings = "[Acquisition]\r\nIntegration Time=100\r\nNumber to Average=1\r\n";
    if (c.instrument) {
        sim.emplace();
        ASSERT_FALSE(sim->Path().empty());
        ASSERT_TRUE(dir.Write("DATA/XYZ00001.rdg", "the first file of the series\r\n"));
        settings += "Default Path=" + dir.File("DATA") + "\r\nAuto Save On=-1\r\nAuto Save Name=XYZ\r\n";
    }
    ASSERT_TRUE(dir.Write("Prismel.INI", settings));
    EnvironmentScope port("TAVOLIN_COM1", c.instrument ? sim->Path() : dir.File("no-port"));

    TavolinProgram program(dir.Path());
    program.Start();
    QWidget* welcome = ShownWindow("WelcomeForm");
    ASSERT_NE(welcome, nullptr);
    QElapsedTimer sinceWelcome;
    sinceWelcome.start();
    ASSERT_TRUE(WaitFor([&] { return welcome->isActiveWindow(); }));
    test::Settle(1500);
    QWidget* mainWindow = TopLevel("MDIForm1");
    ASSERT_NE(mainWindow, nullptr);

    // The box runs its own event loop inside the scan: it is watched, and answered, from a timer.
    struct Seen {
        std::string text;
        const QWidget* owner = nullptr;
        bool animating = true;  // the welcome window's animation while the box is up
        qint64 lostAtMs = -1;   // when the box went unanswered
        bool exposed = false;   // on the screen once
        bool topmost = false;
        bool answered = false;
    } seen;
    QPointer<QMessageBox> box;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (seen.answered || seen.lostAtMs >= 0) return;
        if (!box) {
            if (!seen.text.empty()) {
                seen.lostAtMs = sinceWelcome.elapsed();
                return;
            }
            box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            seen.text = box->text().toStdString();
            seen.owner = box->parentWidget();
            const WelcomeForm* going = program.app().forms.Find<WelcomeForm>();
            seen.animating = going && going->Timer2.Enabled();
        }
        const bool exposed = box->isVisible() && box->windowHandle() && box->windowHandle()->isExposed();
        if (!box->isVisible() || (seen.exposed && !exposed)) seen.lostAtMs = sinceWelcome.elapsed();
        seen.exposed = seen.exposed || exposed;
        if (seen.lostAtMs >= 0 || !exposed || sinceWelcome.elapsed() < 32000) return;
        seen.topmost = test::TopWindowAt(box->frameGeometry().center()) == box.data();
        seen.answered = true;
        box->button(c.answer)->click();
    });
    watch.start(250);

    OperatorChooses(mainWindow);  // returns once the box of the scan it started is answered
    ASSERT_TRUE(WaitFor([&] { return seen.answered || seen.lostAtMs >= 0; }, 60000));
    watch.stop();
    EXPECT_EQ(seen.text.rfind(c.text, 0), 0u) << seen.text;
    EXPECT_EQ(seen.lostAtMs, -1) << "gone unanswered " << seen.lostAtMs << " ms after the welcome window came up";
    EXPECT_EQ(seen.owner, mainWindow) << "the box belongs to the main window";
    EXPECT_FALSE(seen.animating) << "the animation stopped as the welcome window began to go";
    EXPECT_TRUE(seen.topmost);
    EXPECT_TRUE(WaitFor([&] { return !program.app().forms.Find<WelcomeForm>(); }));
    test::Settle(1000);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no second closing, no second scan";
    if (c.instrument) {
        EXPECT_EQ(dir.Read("DATA/XYZ00001.rdg").rfind("\"File:", 0), 0u) << "the first scan saved, as answered";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, QtFirstScanBoxes,
    ::testing::Values(FirstScanBox{"ThePortBox", false, "The serial port COM1 could not be opened", QMessageBox::Ok},
                      FirstScanBox{"TheOverwriteQuestion", true,
                                   "AutoSave is ON, and files\nwith the same series name exist.", QMessageBox::Yes}),
    [](const auto& info) { return std::string(info.param.name); });

// A dialog whose closing writes the settings file (Band Definitions) is still the active window
// while it goes: the box of a write that fails is the main window's, not the going dialog's.
TEST(QtUnderWindowManager, ABoxRaisedByADialogAsItGoesBelongsToTheMainWindow) {
    test::WindowManagerScope desktop;
    if (!desktop.Ready()) GTEST_SKIP() << desktop.Why();
    test::TempDir dir;
    TavolinProgram program(dir.Path());
    program.app().state.WelcomeShown = true;
    program.Start();
    QWidget* mainWindow = ShownWindow("MDIForm1");
    ASSERT_NE(mainWindow, nullptr);
    ASSERT_TRUE(dir.MakeDir("Prismel.INI"));  // no settings file can be written now

    mainWindow->findChild<QAction*>("BandDefs")->trigger();
    QWidget* bands = ShownWindow("BandDefsForm");
    ASSERT_NE(bands, nullptr);
    ASSERT_TRUE(WaitFor([&] { return bands->isActiveWindow(); }));
    std::string text;
    const QWidget* owner = nullptr;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        text = box->text().toStdString();
        owner = box->parentWidget();
        box->button(QMessageBox::Ok)->click();
    });
    watch.start(50);
    test::Click(bands->findChild<QPushButton*>("Command1"));
    ASSERT_TRUE(WaitFor([&] { return !text.empty(); }));
    EXPECT_EQ(text, "The file\n" + dir.File("Prismel.INI") + "\ncould not be written: it is a folder.");
    EXPECT_EQ(owner, mainWindow);
}

TEST(QtUnderWindowManager, ADialogOpensOverItsWindowInsideTheScreenAndStaysAboveIt) {
    test::WindowManagerScope desktop;
    if (!desktop.Ready()) GTEST_SKIP() << desktop.Why();
    test::QtMainWindowApp program;
    auto* mainWindow = qobject_cast<QMainWindow*>(ShownWindow("MDIForm1"));
    ASSERT_NE(mainWindow, nullptr);
    // Away from the screen's corner, where a dialog placed on the screen alone would open.
    mainWindow->move(300, 200);
    test::Settle(300);
    const QRect screen = mainWindow->screen()->availableGeometry();

    // Setup > Instrument Parameters.
    mainWindow->findChild<QAction*>("InstParams")->trigger();
    QWidget* instrument = ShownWindow("InstrumentForm");
    ASSERT_NE(instrument, nullptr);
    EXPECT_EQ(instrument->windowHandle()->transientParent(), mainWindow->windowHandle());
    EXPECT_TRUE(screen.contains(instrument->frameGeometry()));
    EXPECT_TRUE(mainWindow->frameGeometry().contains(instrument->frameGeometry().center())) << "over the main window";
    OperatorChooses(mainWindow);
    EXPECT_EQ(test::TopWindowAt(instrument->frameGeometry().center()), instrument) << "still above the main window";
    program.t.app->forms.Get<InstrumentForm>().Unload();

    // Print, then its Options: a dialog of a dialog belongs to that dialog and leaves its
    // check boxes in sight.
    mainWindow->findChild<QAction*>("PrintMenu")->trigger();
    QWidget* print = ShownWindow("PrinterForm");
    ASSERT_NE(print, nullptr);
    test::Click(print->findChild<QPushButton*>("Command3"));
    QWidget* options = ShownWindow("PrinterOptionsForm");
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->windowHandle()->transientParent(), print->windowHandle());
    EXPECT_TRUE(screen.contains(options->frameGeometry()));
    for (QWidget* check : print->findChildren<QWidget*>()) {
        if (!check->inherits("QCheckBox")) continue;
        const QRect box(check->mapToGlobal(QPoint(0, 0)), check->size());
        EXPECT_FALSE(options->frameGeometry().intersects(box)) << check->objectName().toStdString() << " covered";
    }
    OperatorChooses(print);
    EXPECT_EQ(test::TopWindowAt(options->frameGeometry().center()), options) << "still above the Print dialog";
    OperatorChooses(mainWindow);
    EXPECT_EQ(test::TopWindowAt(print->frameGeometry().center()), print) << "the Print dialog above the main window";
    // The dialog it belongs to may close first.
    program.t.app->forms.Get<PrinterForm>().Unload();
    test::Settle(300);
    EXPECT_TRUE(options->isVisible());
}

}  // namespace
}  // namespace tav
