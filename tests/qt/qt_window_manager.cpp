/*
 * Brings up a private X display (Xvfb) and an openbox window manager on it for the length of a
 * scope, then points Qt at that display and creates the QApplication. The constructor starts the
 * display first, reading its number from a pipe, and then the window manager, waiting until its
 * start-up command creates a file; a failure at any step leaves a reason in why_ and no
 * application. Environment variables changed through Set are recorded and put back by the
 * destructor, which destroys the application first and then stops the window manager before the
 * display. Settle and TopWindowAt are helpers for tests that run under the scope.
 */
#include "qt_window_manager.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "support/Programs.h"

// The whole process environment, copied in StartWindowManager so openbox gets everything except
// the variables it replaces.
extern char** environ;

namespace tav::test {

namespace {

// Bounds both waits: the display number in StartDisplay and the ready file in StartWindowManager.
constexpr int StartTimeoutMs = 30000;  // far above what a busy machine takes

// Non-blocking reap: true only when this child has ended and has just been reaped; a running child
// (0) or an error (-1) gives false.
bool Exited(pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == pid;
}

// SIGTERM first, then up to 100 polls 20 ms apart (about 2 s) before SIGKILL and a blocking wait;
// pid becomes -1 in both paths, so a second call does nothing, and the pid <= 0 guard keeps kill
// away from 0 and -1, which would signal a process group or every process.
void Stop(pid_t& pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    for (int i = 0; i < 100; ++i) {
        if (Exited(pid)) {
            pid = -1;
            return;
        }
        usleep(20000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    pid = -1;
}

}  // namespace

// Both programs are looked up before either is started, so a missing openbox never leaves an Xvfb
// running; on any failure app_ stays null and why_ says why.
WindowManagerScope::WindowManagerScope(int width, int height, int scale) {
    const std::string xvfb = FindProgram("Xvfb");
    const std::string openbox = FindProgram("openbox");
    if (xvfb.empty()) {
        why_ = "Xvfb is not installed (scripts/setup.sh installs it)";
        return;
    }
    if (openbox.empty()) {
        why_ = "openbox is not installed (scripts/setup.sh installs it)";
        return;
    }
    // Short-circuit order matters: openbox needs displayName_ from StartDisplay, and each Start
    // function stops what it started before returning false.
    if (!StartDisplay(xvfb, width, height) || !StartWindowManager(openbox)) return;
    // Set before the QApplication exists, because Qt reads the platform, display and scale when
    // the application is constructed.
    Set("QT_QPA_PLATFORM", "xcb");
    Set("DISPLAY", displayName_);
    Set("QT_SCALE_FACTOR", std::to_string(scale));
    // The desktop has no session bus; given no address, the bus library goes looking for one
    // (autolaunch) and keeps what it read there to the end of the process.
    Set("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + dir_.File("no-session-bus"));
    app_ = std::make_unique<QApplication>(argc_, argv_);
}

bool WindowManagerScope::StartDisplay(const std::string& xvfb, int width, int height) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        why_ = "no pipe for Xvfb's display number";
        return false;
    }
    const Started xvfbStarted =
        StartProgram({xvfb, "-displayfd", std::to_string(pipeFds[1]), "-screen", "0",
                      std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten", "tcp"},
                     dir_.File("xvfb.log"), {}, pipeFds[0]);
    // The parent drops its write end right away, so once Xvfb's copy closes, read returns 0 and
    // the loop ends instead of waiting out the timeout.
    close(pipeFds[1]);
    if (!xvfbStarted.failure.empty()) {
        close(pipeFds[0]);
        why_ = xvfbStarted.failure;
        return false;
    }
    display_ = xvfbStarted.pid;
    std::string number;
    pollfd wait{pipeFds[0], POLLIN, 0};
    QElapsedTimer timer;
    timer.start();
    // Stops at the first newline, at the timeout or on end of file; poll waits at most 100 ms each
    // turn, so the elapsed time is checked often. For example, "99\n" read in one or more pieces
    // gives displayName_ ":99".
    while (display_ > 0 && number.find('\n') == std::string::npos && timer.elapsed() < StartTimeoutMs) {
        if (poll(&wait, 1, 100) <= 0) continue;
        char buffer[16];
        const ssize_t got = read(pipeFds[0], buffer, sizeof buffer);
        if (got <= 0) break;  // Xvfb ended without a display
        number.append(buffer, static_cast<size_t>(got));
    }
    close(pipeFds[0]);
    // No newline means a timeout or an Xvfb that ended; its log is appended to the reason.
    if (number.find('\n') == std::string::npos) {
        why_ = "Xvfb did not start a display: " + dir_.Read("xvfb.log");
        Stop(display_);
        return false;
    }
    displayName_ = ":" + number.substr(0, number.find('\n'));
    return true;
}

bool WindowManagerScope::StartWindowManager(const std::string& openbox) {
    // Its own home and configuration: the machine's user settings play no part.
    const std::string ready = dir_.File("ready");
    std::vector<std::string> env;
    // rfind(name, 0) == 0 is a prefix test, so each of these five variables is dropped from the
    // copy and added again below with private values.
    const auto replaced = [](const std::string& entry) {
        for (const char* name : {"DISPLAY=", "HOME=", "XDG_CONFIG_HOME=", "XDG_CACHE_HOME=", "XDG_DATA_HOME="}) {
            if (entry.rfind(name, 0) == 0) return true;
        }
        return false;
    };
    for (char** e = environ; *e; ++e) {
        if (!replaced(*e)) env.push_back(*e);
    }
    dir_.MakeDir("home");
    env.push_back("DISPLAY=" + displayName_);
    env.push_back("HOME=" + dir_.File("home"));
    env.push_back("XDG_CONFIG_HOME=" + dir_.File("home/.config"));
    env.push_back("XDG_CACHE_HOME=" + dir_.File("home/.cache"));
    env.push_back("XDG_DATA_HOME=" + dir_.File("home/.local/share"));
    // The start-up command runs once openbox manages the screen.
    const Started openboxStarted =
        StartProgram({openbox, "--sm-disable", "--startup", "touch " + ready}, dir_.File("openbox.log"), env);
    if (!openboxStarted.failure.empty()) {
        why_ = openboxStarted.failure;
        Stop(display_);
        return false;
    }
    // Exited reaps openbox if it ends, so manager_ is set to -1 at once and Stop never signals a
    // pid that is already gone.
    manager_ = openboxStarted.pid;
    QElapsedTimer timer;
    timer.start();
    while (manager_ > 0 && !dir_.Exists("ready") && timer.elapsed() < StartTimeoutMs) {
        if (Exited(manager_)) {
            manager_ = -1;
            break;
        }
        usleep(20000);
    }
    // Checked again after the loop because it also ends on timeout or exit; the window manager is
    // stopped before the display it runs on.
    if (!dir_.Exists("ready")) {
        why_ = "openbox did not start on " + displayName_ + ": " + dir_.Read("openbox.log");
        Stop(manager_);
        Stop(display_);
        return false;
    }
    return true;
}

// The earlier value, or its absence as nullopt, is saved before it is overwritten, so the
// destructor can restore or unset it.
void WindowManagerScope::Set(const std::string& name, const std::string& value) {
    const char* old = std::getenv(name.c_str());
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    setenv(name.c_str(), value.c_str(), 1);
}

// Widgets queued with deleteLater are deleted while the application still exists; only then is the
// environment restored and the processes stopped.
WindowManagerScope::~WindowManagerScope() {
    if (app_) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app_.reset();
    }
    for (auto& [name, value] : saved_) {
        if (value) setenv(name.c_str(), value->c_str(), 1);
        else unsetenv(name.c_str());
    }
    Stop(manager_);
    Stop(display_);
}

// Keeps the event loop running for the whole period, at most 10 ms per pass, so the timer is
// checked often.
void Settle(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

QWidget* TopWindowAt(QPoint global) { return QApplication::topLevelAt(global); }

}  // namespace tav::test
