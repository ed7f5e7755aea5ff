/*
 * Keeps the window asked for last in wanted_ and filters its events and those of its native
 * window. A window already exposed is activated at once; otherwise its native window is watched
 * until an Expose shows it on screen. asked_ and active_ time the request and the window's first
 * activation for Settling.
 */
#include "qt/WindowActivation.h"

#include <QEvent>

namespace tav {

void WindowActivation::Activate(QWidget& window) {
    // A repeated request for the same window keeps its timers, so the settle time does not
    // restart.
    if (wanted_ != &window) {
        if (wanted_) wanted_->removeEventFilter(this);
        wanted_ = &window;
        window.installEventFilter(this);  // for its activation
        asked_.start();
        active_.invalidate();
    }
    window.raise();
    QWindow* handle = window.windowHandle();
    if (handle && handle->isExposed()) {
        // Stops watching an earlier native window, so its late Expose cannot take the focus.
        Watch(nullptr);
        window.activateWindow();
        return;
    }
    Watch(handle);
}

void WindowActivation::Watch(QWindow* handle) {
    if (watched_ == handle) return;
    if (watched_) watched_->removeEventFilter(this);
    watched_ = handle;
    if (handle) handle->installEventFilter(this);
}

bool WindowActivation::Settling() const {
    if (!wanted_) return false;
    // Active 400 ms ago is still settling. Never active and asked for 12 s ago is not.
    return active_.isValid() ? active_.elapsed() < SettleMs : asked_.elapsed() < GiveUpMs;
}

bool WindowActivation::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::WindowActivate && watched == wanted_ && !active_.isValid()) active_.start();
    if (event->type() == QEvent::Expose && watched == watched_ && watched_->isExposed()) {
        Watch(nullptr);
        // Activates only if the exposed handle is still the wanted window's. The event is passed
        // on, not swallowed.
        if (wanted_ && wanted_->windowHandle() == watched) wanted_->activateWindow();
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace tav
