#pragma once
// The Operator on Qt's dialogs: message boxes, the open and save dialogs, the beep, the screen's
// font list and help. Every dialog is modal and waits for the operator; the help window does
// not. A box or file dialog belongs to the window that SetOwner's function names when it opens
// (the main window or the dialog in use), never to whichever window happens to be active: one
// that is going would take the box with it, unanswered. A box whose owner goes all the same (the
// program ending under it) is answered as by Escape, and deleted once.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "platform/Operator.h"

class QWidget;

namespace tav {

class HelpWindow;

// "Quorveld Files (*.rdg)|*.rdg|All Files (*.*)|*.*" as Qt's name filters: the description with
// the patterns in brackets ("*.*" taken as every file, letter case ignored).
QStringList QtNameFilters(const std::string& filter);

class QtOperator : public Operator {
public:
    // title: the message boxes' title when a call gives none.
    explicit QtOperator(QString defaultTitle = "Veradin");
    ~QtOperator() override;

    MsgResult MsgBox(const std::string& text, MsgButtons buttons = MsgButtons::OkOnly,
                     MsgIcon icon = MsgIcon::None, const std::string& title = "",
                     MsgDefault defaultButton = MsgDefault::Button1) override;
    bool LastBoxEscaped() const override { return lastEscaped_; }
    std::string OpenFileDialog(const FileDialogRequest& request) override;
    std::string SaveFileDialog(const FileDialogRequest& request) override;
    void Beep() override;
    std::vector<std::string> ScreenFonts() override;
    // The program's help is built in: whatever name the common dialog gives, the help window
    // shows it.
    void ShowHelp(const std::string& helpFile) override;
    // The help window once it has been shown (nullptr before).
    HelpWindow* Help() const { return help_.get(); }
    // Names the window each box and file dialog belongs to (nullptr: none).
    void SetOwner(std::function<QWidget*()> owner) { owner_ = std::move(owner); }
    // A box or file dialog waits for its answer: its own event loop runs inside the call that
    // asked, so nothing that the call stands on may go before it returns.
    bool DialogOpen() const { return dialogsOpen_ > 0; }

private:
    std::string RunFileDialog(const FileDialogRequest& request, bool save);
    QWidget* Owner() const { return owner_ ? owner_() : nullptr; }
    QString defaultTitle_;
    std::function<QWidget*()> owner_;
    std::unique_ptr<HelpWindow> help_;
    bool lastEscaped_ = false;
    int dialogsOpen_ = 0;
};

}  // namespace tav
