/*
 * Makes the Qt views for the form models and chooses the top-level window that new windows and
 * boxes belong to. CreateView gives the main form a QtMdiView and every other form a QtFormView; a
 * child form gets the MDI area that the main view registered. DialogInUse finds the active
 * top-level dialog through the views registered by form, and OwnerFor and DialogOwner fall back to
 * the main window.
 */
#include "qt/QtHost.h"

#include <QGuiApplication>
#include <QScreen>

#include "platform/forms/App.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MdiForm.h"
#include "qt/QtFormView.h"
#include "qt/QtMdiView.h"

namespace tav {

namespace {

double ScreenDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen, or with a non-positive DPI, 96 is used.
    const double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
    return dpi > 0 ? dpi : 96.0;
}

}  // namespace

QtHost::QtHost() : twips_(ScreenDpi()) {}

std::unique_ptr<FormView> QtHost::CreateView(Form& form) {
    if (auto* mdi = dynamic_cast<MdiForm*>(&form)) return std::make_unique<QtMdiView>(*this, *mdi);
    return std::make_unique<QtFormView>(*this, form, form.MDIChild() ? area_.data() : nullptr);
}

QWidget* QtHost::DialogInUse(const Forms& forms, const Form* opening) const {
    const Form* active = forms.ActiveForm();
    // Only a visible, non-child form other than the main window and not being unloaded counts as a
    // dialog.
    const bool dialog = active && active != opening && active->Visible() && !active->Unloading() &&
                        !active->MDIChild() && active != forms.Mdi();
    const QtViewBase* view = dialog ? ViewOf(active) : nullptr;
    return view ? view->TopWindow() : nullptr;
}

QWidget* QtHost::OwnerFor(const Form& form) const {
    if (QWidget* dialog = DialogInUse(form.app.forms, &form)) return dialog;
    return area_ ? area_->window() : nullptr;
}

QWidget* QtHost::DialogOwner(const Forms& forms) const {
    QWidget* dialog = DialogInUse(forms, nullptr);
    QWidget* owner = dialog && dialog->isVisible() ? dialog : (area_ ? area_->window() : nullptr);
    // A hidden owner would take the box down with it, so nullptr is returned instead.
    return owner && owner->isVisible() ? owner : nullptr;
}

void QtHost::Quit() {
    ++quits_;
    if (onQuit) onQuit();
}

}  // namespace tav
