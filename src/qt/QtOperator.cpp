/*
 * Turns the Operator's requests into Qt dialogs. A message box's buttons, icon and default are
 * mapped to Qt's standard buttons, and its answer is mapped back. The open and save dialogs take
 * their filters, folder and proposed file from the request. Each dialog is made on the heap under
 * the window Owner() names and runs its own event loop inside the asking call while dialogsOpen_
 * counts it. It is read afterwards only if its owner has not deleted it meanwhile. The help window
 * is made on first use and kept in help_.
 */
#include "qt/QtOperator.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>

#include "platform/MessageButtons.h"
#include "qt/HelpWindow.h"
#include "qt/QtFonts.h"

namespace tav {

namespace {

// Both letter cases of a pattern, since the file system tells them apart and the system does not.
QString BothCases(const QString& pattern) {
    // "*.*" and "*" become one "*". Otherwise both cases are listed: "*.RDG" gives "*.rdg *.RDG".
    // A pattern whose lower and upper forms are equal, such as one without letters, is kept once.
    if (pattern == "*.*" || pattern == "*") return "*";
    const QString lower = pattern.toLower(), upper = pattern.toUpper();
    return lower == upper ? pattern : lower + " " + upper;
}

QMessageBox::Icon IconOf(MsgIcon icon) {
    switch (icon) {
        case MsgIcon::Critical: return QMessageBox::Critical;
        case MsgIcon::Question: return QMessageBox::Question;
        case MsgIcon::Exclamation: return QMessageBox::Warning;
        case MsgIcon::Information: return QMessageBox::Information;
        case MsgIcon::None: break;
    }
    // MsgIcon::None falls through to no icon.
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton QtButtonOf(MsgResult result) {
    switch (result) {
        case MsgResult::Cancel: return QMessageBox::Cancel;
        case MsgResult::Abort: return QMessageBox::Abort;
        case MsgResult::Retry: return QMessageBox::Retry;
        case MsgResult::Ignore: return QMessageBox::Ignore;
        case MsgResult::Yes: return QMessageBox::Yes;
        case MsgResult::No: return QMessageBox::No;
        case MsgResult::Ok: break;
    }
    // MsgResult::Ok maps to Qt's Ok button.
    return QMessageBox::Ok;
}

// A message box that notes whether Escape or its window's close box ended it.
class NotingMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;
    bool Escaped() const { return escaped_; }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // Only a bare Escape is noted. The flag is set before the base class handles the key,
        // since that may end the box.
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) escaped_ = true;
        QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override {
        // A close with no button clicked, such as by the window's close box, counts as Escape too.
        if (!clickedButton()) escaped_ = true;
        QMessageBox::closeEvent(event);
    }

private:
    bool escaped_ = false;
};

// Counts a dialog open for as long as it waits.
class OpenDialog {
public:
    // Holds a reference to the counter, so the counter must outlive the guard. The destructor
    // takes the count back down however the scope is left.
    explicit OpenDialog(int& open) : open_(open) { ++open_; }
    ~OpenDialog() { --open_; }
    OpenDialog(const OpenDialog&) = delete;
    OpenDialog& operator=(const OpenDialog&) = delete;

private:
    int& open_;
};

// A dialog on the heap that its owner may delete while it waits: the pointer then reads null and
// the dialog is not deleted a second time.
template <typename Dialog>
class OwnedDialog {
public:
    explicit OwnedDialog(Dialog* dialog) : dialog_(dialog) {}
    // Once the owner has deleted the dialog, QPointer reads null and deleting null does nothing.
    ~OwnedDialog() { delete dialog_.data(); }
    OwnedDialog(const OwnedDialog&) = delete;
    OwnedDialog& operator=(const OwnedDialog&) = delete;
    Dialog* operator->() const { return dialog_.data(); }
    explicit operator bool() const { return !dialog_.isNull(); }

private:
    QPointer<Dialog> dialog_;
};

MsgResult ResultOf(int button) {
    switch (button) {
        case QMessageBox::Cancel: return MsgResult::Cancel;
        case QMessageBox::Abort: return MsgResult::Abort;
        case QMessageBox::Retry: return MsgResult::Retry;
        case QMessageBox::Ignore: return MsgResult::Ignore;
        case QMessageBox::Yes: return MsgResult::Yes;
        case QMessageBox::No: return MsgResult::No;
        // Any other code reads as Ok.
        default: return MsgResult::Ok;
    }
}

}  // namespace

QStringList QtNameFilters(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split('|');
    QStringList filters;
    // Parts go in pairs of description and patterns. A last description without patterns is
    // dropped, so "A|*.a|B" gives one filter.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        QStringList patterns;
        for (const QString& p : parts[i + 1].split(';', Qt::SkipEmptyParts)) patterns << BothCases(p.trimmed());
        // Qt takes the patterns from the last brackets of the text.
        const int bracket = description.lastIndexOf('(');
        // bracket > 0 keeps a description that starts with "(". "Quorveld Files (*.rdg)" loses its
        // brackets and takes "(*.rdg *.RDG)" built from the patterns.
        if (bracket > 0 && description.endsWith(')')) description = description.left(bracket).trimmed();
        filters << description + " (" + patterns.join(' ') + ")";
    }
    return filters;
}

QtOperator::QtOperator(QString defaultTitle) : defaultTitle_(std::move(defaultTitle)) {}

QtOperator::~QtOperator() = default;

MsgResult QtOperator::MsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                             const std::string& title, MsgDefault defaultButton) {
    QMessageBox::StandardButtons set;
    for (MsgResult b : ButtonsOf(buttons)) set |= QtButtonOf(b);
    OwnedDialog<NotingMessageBox> box(new NotingMessageBox(
        IconOf(icon), title.empty() ? defaultTitle_ : QString::fromStdString(title), QString::fromStdString(text), set,
        Owner()));
    // Escape presses the button for the same answer that is returned when the box goes with its
    // owner.
    box->setEscapeButton(QtButtonOf(EscapeAnswer(buttons)));
    // The default button also takes the focus, so Enter and Space both press it.
    box->setDefaultButton(QtButtonOf(DefaultButtonOf(buttons, defaultButton)));
    // Reset before the box runs, so an earlier box's Escape is never reported for this one.
    lastEscaped_ = false;
    int answer = 0;
    {
        // Scoped so that DialogOpen turns false as soon as exec returns, before the answer is
        // read.
        const OpenDialog open(dialogsOpen_);
        answer = box->exec();
    }
    if (!box) {  // gone with its owner: nobody answered
        lastEscaped_ = true;
        return EscapeAnswer(buttons);
    }
    // Read here, before the box is deleted when the function returns.
    lastEscaped_ = box->Escaped();
    return ResultOf(answer);
}

std::string QtOperator::RunFileDialog(const FileDialogRequest& request, bool save) {
    OwnedDialog<QFileDialog> dialog(new QFileDialog(Owner(), QString::fromStdString(request.title)));
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Qt's overwrite question is turned off unless the request asks for it.
    dialog->setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
    // Backslashes become slashes. A folder that does not exist is skipped, so the dialog keeps its
    // own starting folder.
    QString dir = QString::fromStdString(request.initialDir).replace('\\', '/');
    if (!dir.isEmpty() && QFileInfo(dir).isDir()) dialog->setDirectory(dir);
    const QStringList filters = QtNameFilters(request.filter);
    if (!filters.isEmpty()) dialog->setNameFilters(filters);
    if (!request.defaultExt.empty()) dialog->setDefaultSuffix(QString::fromStdString(request.defaultExt));
    const QString proposed = QString::fromStdString(request.fileName).replace('\\', '/');
    // A name with wildcards is a pattern, not a file, so nothing is selected for it.
    if (!proposed.isEmpty() && !proposed.contains('*') && !proposed.contains('?')) dialog->selectFile(proposed);
    int answer = 0;
    {
        const OpenDialog open(dialogsOpen_);
        answer = dialog->exec();
    }
    // A dialog gone with its owner chose nothing.
    if (!dialog || answer != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return "";
    // cleanPath removes doubled slashes and "." parts. Only the first selected file is returned,
    // as both modes choose one.
    return QDir::cleanPath(dialog->selectedFiles().first()).toStdString();
}

std::string QtOperator::OpenFileDialog(const FileDialogRequest& request) { return RunFileDialog(request, false); }

std::string QtOperator::SaveFileDialog(const FileDialogRequest& request) { return RunFileDialog(request, true); }

void QtOperator::Beep() { QApplication::beep(); }

std::vector<std::string> QtOperator::ScreenFonts() { return ScreenFontList(); }

void QtOperator::ShowHelp(const std::string& /*helpFile*/) {
    // Made once and kept, so later calls show the same window. helpFile is not used.
    if (!help_) help_ = std::make_unique<HelpWindow>();
    // Beside the window the help was asked from: the main window, or failing that the program's
    // largest window on the screen.
    const QWidget* beside = QApplication::activeWindow();
    // When the help window itself is active it cannot be placed beside itself, so the search looks
    // for another window.
    if (!beside || beside == help_.get()) {
        beside = nullptr;
        for (const QWidget* top : QApplication::topLevelWidgets()) {
            if (top == help_.get() || !top->isVisible()) continue;
            // Hidden windows and the help window are skipped, and of equal areas the earlier
            // window stays. beside stays null when no other window is visible.
            if (!beside || top->width() * top->height() > beside->width() * beside->height()) beside = top;
        }
    }
    help_->ShowFromTop(beside);
}

}  // namespace tav
