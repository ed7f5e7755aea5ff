#pragma once
// Brings the program's top-level windows to the front and gives them the focus, as the models
// ask. A window that is not on the screen yet is activated once it is there; under a window
// manager that comes later, when the program may meanwhile have asked for another window. Only
// the last request counts, so a request carried out late never takes the focus from the window
// asked for after it (at start-up the main window's would close the welcome window).
//
// It also tells whether the window system is still settling the focus: until the window asked
// for last has been active for SettleMs (or, while it never became active, for GiveUpMs after
// it was asked for), a window manager may still move the focus among the windows it has just
// mapped, which the operator did not choose.

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace tav {

class WindowActivation : public QObject {
public:
    static constexpr qint64 SettleMs = 1000;
    static constexpr qint64 GiveUpMs = 10000;

    void Activate(QWidget& window);
    bool Settling() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Watch(QWindow* handle);

    QPointer<QWidget> wanted_;
    QPointer<QWindow> watched_;
    QElapsedTimer asked_, active_;  // since the window asked for last was asked for, was active
};

}  // namespace tav
