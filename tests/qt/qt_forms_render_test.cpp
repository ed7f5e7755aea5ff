// The Qt front end renders form models as widgets: geometry in twips at the screen's DPI, the
// operator's clicks, keys, edits and scrolls reaching the handlers with the toolkit's codes, and
// the handlers' changes reaching the widgets.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <string>
#include <vector>

#include "platform/forms/Controls.h"
#include "qt_test_app.h"

namespace tav {
namespace {

using Log = std::vector<std::string>;

class TestDialog : public Form {
public:
    // Move takes left, top, width and height in twips; the geometry test compares each control
    // with ToPx of the same four numbers, so at 96 DPI Label1's 120, 120, 2400, 255 becomes 8, 8,
    // 160, 17 px.
    explicit TestDialog(App& app) : Form(app, "TestDialog") {
        SetCaption("Test Dialog");
        Move(1440, 720, 7200, 5760);
        Label1.Move(120, 120, 2400, 255);
        Command1.Move(120, 480, 1215, 375);
        Text1.Move(1440, 480, 1440, 315);
        Check1.Move(120, 960, 1800, 255);
        Frame1.Move(2880, 960, 2400, 1200);
        // Once Frame1 is the container, Option1's coordinates count from the frame's corner, not
        // the form's: the geometry test expects (120, 360) inside the frame and Frame1 as the
        // widget's parent.
        Option1.SetContainer(Frame1);
        Option1.Move(120, 360, 1800, 255);  // below the frame's title
        Option2.SetContainer(Frame1);
        Option2.Move(120, 720, 1800, 255);
        Bar.Move(120, 1440, 2400, 255);
        // The scroll test leans on these three values: Right steps 1, PageDown steps 10, and End
        // goes to 100.
        Bar.SetMax(100);
        Bar.SetSmallChange(1);
        Bar.SetLargeChange(10);
        List1.Move(120, 2400, 2400, 1200);
        Combo1.Move(2880, 2400, 2400, 315);

        // Each handler appends "Name:value", so a test can compare the exact order of events and
        // the value each control reports when its handler runs.
        Command1.Click = [this] { Command1_Click(); };
        Text1.Change = [this] { log.push_back("Text1_Change:" + Text1.Text()); };
        // KeyCode and KeyAscii arrive by reference, so a handler may change them; these handlers
        // only log them.
        Text1.KeyDown = [this](int16_t& KeyCode, int16_t Shift) {
            log.push_back("Text1_KeyDown:" + std::to_string(KeyCode) + "/" + std::to_string(Shift));
        };
        Text1.KeyPress = [this](int16_t& KeyAscii) { log.push_back("Text1_KeyPress:" + std::to_string(KeyAscii)); };
        Bar.Change = [this] { log.push_back("Bar_Change:" + std::to_string(Bar.Value())); };
        Check1.Click = [this] { log.push_back("Check1_Click:" + std::to_string(Check1.Value())); };
        Option2.Click = [this] { log.push_back("Option2_Click"); };
        List1.Click = [this] { log.push_back("List1_Click:" + List1.Text()); };
        Combo1.Click = [this] { log.push_back("Combo1_Click:" + Combo1.Text()); };
    }

    Log log;
    // When set, Form_KeyPress zeroes an x or X. The KeyPreview test then expects no
    // Text1_KeyPress, no Change and no x in the box.
    bool consumeX = false;

    Label Label1{*this, "Label1", "Ready"};
    Button Command1{*this, "Command1", "&Go"};
    TextBox Text1{*this, "Text1"};
    CheckBox Check1{*this, "Check1", "Tick"};
    Frame Frame1{*this, "Frame1", "Use:"};
    OptionButton Option1{*this, "Option1", "&Reflectance"};
    OptionButton Option2{*this, "Option2", "Ra&w Data"};
    HScrollBar Bar{*this, "Bar"};
    ListBox List1{*this, "List1"};
    ComboBox Combo1{*this, "Combo1", combo::DropDownList};

protected:
    // The tests rely on this order: row 1 is "Ratio" (List1_Click:Ratio) and combo item 1 is "All
    // Files (*.*)".
    void Form_Load() override {
        for (const char* entry : {"Main", "Ratio", "Norm. Diff."}) List1.AddItem(entry);
        Combo1.AddItem("Prismel Files (*.rdg)");
        Combo1.AddItem("All Files (*.*)");
    }
    // Without KeyPreview no Form_ entry shows up for keys typed into Text1, as the typing test's
    // expected log shows.
    void Form_KeyDown(int16_t& KeyCode, int16_t Shift) override {
        log.push_back("Form_KeyDown:" + std::to_string(KeyCode) + "/" + std::to_string(Shift));
    }
    void Form_KeyPress(int16_t& KeyAscii) override {
        log.push_back("Form_KeyPress:" + std::to_string(KeyAscii));
        if (consumeX && (KeyAscii == 'x' || KeyAscii == 'X')) KeyAscii = 0;
    }
    // X and Y arrive in twips and are truncated to whole numbers for the log.
    void Form_MouseDown(int16_t Button, int16_t Shift, float X, float Y) override {
        log.push_back("Form_MouseDown:" + std::to_string(Button) + "/" + std::to_string(Shift) + "/" +
                      std::to_string(static_cast<int>(X)) + "/" + std::to_string(static_cast<int>(Y)));
    }
    void Form_Click() override { log.push_back("Form_Click"); }

private:
    // The setters fire the controls' own Change handlers (the scroll test sees Bar.SetValue(11)
    // logged). The log therefore holds more than this entry, and the click test checks only its
    // first one.
    void Command1_Click() {
        log.push_back("Command1_Click");
        Label1.SetCaption("Clicked");
        Text1.SetText("4817");
        Bar.SetValue(42);
        Check1.SetValue(1);
        Option2.SetValue(true);
        List1.SetListIndex(2);
        Command1.SetEnabled(false);
    }
};

// SetUp loads and shows TestDialog, then runs pending events so the widgets exist and are visible
// before any test looks them up by object name.
class QtFormsRender : public ::testing::Test {
protected:
    void SetUp() override {
        dialog = &t.app->forms.Get<TestDialog>();
        dialog->Show();
        test::ProcessEvents();
        window = QApplication::topLevelWidgets().isEmpty() ? nullptr : Find<QWidget>("TestDialog");
        ASSERT_NE(window, nullptr);
    }
    template <class W>
    W* Find(const char* name) {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() == name) return qobject_cast<W*>(top);
            if (auto* found = top->findChild<W*>(name)) return found;
        }
        return nullptr;
    }
    Log Take() {
        // A moved-from vector is valid but unspecified, so the clear() guarantees the next Take
        // starts from an empty log.
        Log events = std::move(dialog->log);
        dialog->log.clear();
        return events;
    }

    test::QtTestApp t;
    TestDialog* dialog = nullptr;
    QWidget* window = nullptr;
};

TEST_F(QtFormsRender, ControlsAppearAtTheirGeometryConvertedWithTheScreensDpi) {
    const Twips& twips = t.host.Scale();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Test Dialog");
    struct Expect {
        const char* name;
        QRect twipsRect;
    };
    const Expect expects[] = {
        {"Label1", {120, 120, 2400, 255}},   {"Command1", {120, 480, 1215, 375}},
        {"Text1", {1440, 480, 1440, 315}},   {"Check1", {120, 960, 1800, 255}},
        {"Frame1", {2880, 960, 2400, 1200}}, {"Option1", {120, 360, 1800, 255}},
        {"Bar", {120, 1440, 2400, 255}},     {"List1", {120, 2400, 2400, 1200}},
    };
    for (const Expect& e : expects) {
        QWidget* widget = Find<QWidget>(e.name);
        ASSERT_NE(widget, nullptr) << e.name;
        const QRect r = e.twipsRect;
        // geometry() is relative to the parent widget, which is why Option1's expected rectangle
        // is inside Frame1.
        EXPECT_EQ(widget->geometry(), twips.ToPx(r.x(), r.y(), r.width(), r.height())) << e.name;
        EXPECT_TRUE(widget->isVisible()) << e.name;
    }
    EXPECT_EQ(Find<QWidget>("Option1")->parentWidget(), Find<QWidget>("Frame1")) << "inside its frame";
    // One inch is 1440 twips, so ToPx(1440) must equal the screen's logical DPI, rounded.
    EXPECT_EQ(twips.ToPx(1440), static_cast<int>(std::lround(QGuiApplication::primaryScreen()->logicalDotsPerInch())));

    // The ampersand reaches Qt unchanged, where it also marks the mnemonic.
    EXPECT_EQ(Find<QPushButton>("Command1")->text(), "&Go");
    EXPECT_EQ(Find<QLabel>("Label1")->text(), "Ready");
    EXPECT_EQ(Find<QGroupBox>("Frame1")->title(), "Use:");
    EXPECT_EQ(Find<QListWidget>("List1")->count(), 3);
    EXPECT_EQ(Find<QComboBox>("Combo1")->count(), 2);
    // The client area is the form's surface.
    EXPECT_EQ(dialog->ScaleWidth(), twips.FromPx(window->width()));
}

TEST_F(QtFormsRender, AClickReachesTheHandlerAndItsChangesReachTheWidgets) {
    test::Click(Find<QPushButton>("Command1"));
    test::ProcessEvents();
    const Log events = Take();
    ASSERT_FALSE(events.empty());
    // Only the first entry is checked because the setters inside Command1_Click add their own
    // Change entries.
    EXPECT_EQ(events.front(), "Command1_Click");

    EXPECT_EQ(Find<QLabel>("Label1")->text(), "Clicked");
    EXPECT_EQ(Find<QLineEdit>("Text1")->text(), "4817");
    EXPECT_EQ(Find<QScrollBar>("Bar")->value(), 42);
    EXPECT_TRUE(Find<QCheckBox>("Check1")->isChecked());
    EXPECT_TRUE(Find<QRadioButton>("Option2")->isChecked());
    // Option1 is cleared by Qt's exclusivity among radio buttons that share a parent, here Frame1.
    EXPECT_FALSE(Find<QRadioButton>("Option1")->isChecked());
    EXPECT_EQ(Find<QListWidget>("List1")->currentRow(), 2);
    EXPECT_FALSE(Find<QPushButton>("Command1")->isEnabled());
}

// Per character the order is KeyDown, KeyPress, Change. KeyDown carries the key's code (65 for a,
// the same as for A), and KeyPress carries the character (97).
TEST_F(QtFormsRender, TypedKeysReachKeyDownAndKeyPressWithTheToolkitsCodes) {
    QLineEdit* edit = Find<QLineEdit>("Text1");
    test::Type(edit, "a1");
    EXPECT_EQ(Take(), Log({"Text1_KeyDown:65/0", "Text1_KeyPress:97", "Text1_Change:a",
                           "Text1_KeyDown:49/0", "Text1_KeyPress:49", "Text1_Change:a1"}));
    EXPECT_EQ(edit->text(), "a1");
    EXPECT_EQ(dialog->Text1.Text(), "a1");

    struct Case {
        int qtKey;
        QString text;
        Qt::KeyboardModifiers modifiers;
        Log events;
    };
    // Keys that produce no text (PageUp, End, arrows, function keys) give KeyDown only. Shift
    // shows as 1: Shift+N gives KeyDown 78/1 and KeyPress 78.
    const Case cases[] = {
        {Qt::Key_Return, "\r", {}, {"Text1_KeyDown:13/0", "Text1_KeyPress:13"}},
        {Qt::Key_Escape, "\x1b", {}, {"Text1_KeyDown:27/0", "Text1_KeyPress:27"}},
        {Qt::Key_PageUp, "", {}, {"Text1_KeyDown:33/0"}},
        {Qt::Key_End, "", {}, {"Text1_KeyDown:35/0"}},
        {Qt::Key_Left, "", {}, {"Text1_KeyDown:37/0"}},
        {Qt::Key_Down, "", {}, {"Text1_KeyDown:40/0"}},
        {Qt::Key_F1, "", {}, {"Text1_KeyDown:112/0"}},
        {Qt::Key_F9, "", Qt::ShiftModifier, {"Text1_KeyDown:120/1"}},
        {Qt::Key_N, "N", Qt::ShiftModifier, {"Text1_KeyDown:78/1", "Text1_KeyPress:78"}},
    };
    for (const Case& c : cases) {
        // Clears whatever the previous case left in the log.
        Take();
        test::SendKey(edit, c.qtKey, c.text, c.modifiers);
        const Log events = Take();
        // Only the first c.events.size() entries are compared, so later entries such as a Change
        // are ignored. A shorter log yields a shorter vector and fails.
        EXPECT_EQ(Log(events.begin(), events.begin() + std::min(events.size(), c.events.size())), c.events)
            << "Qt key " << c.qtKey;
    }
}

// Each event reaches the form before the box: Form_KeyDown before Text1_KeyDown, and Form_KeyPress
// before Text1_KeyPress. Zeroing 'x' in Form_KeyPress stops it from reaching Text1 or the text.
TEST_F(QtFormsRender, KeyPreviewSeesKeysFirstAndAConsumedKeyNeverReachesTheBox) {
    dialog->SetKeyPreview(true);
    dialog->consumeX = true;
    QLineEdit* edit = Find<QLineEdit>("Text1");
    test::Type(edit, "xy");
    EXPECT_EQ(Take(), Log({"Form_KeyDown:88/0", "Text1_KeyDown:88/0", "Form_KeyPress:120",
                           "Form_KeyDown:89/0", "Text1_KeyDown:89/0", "Form_KeyPress:121",
                           "Text1_KeyPress:121", "Text1_Change:y"}));
    EXPECT_EQ(edit->text(), "y");
}

TEST_F(QtFormsRender, ScrollingAndSelectingReachTheHandlers) {
    QScrollBar* bar = Find<QScrollBar>("Bar");
    test::SendKey(bar, Qt::Key_Right);
    test::SendKey(bar, Qt::Key_PageDown);
    // Right gives 1 (SmallChange) and PageDown adds 10 (LargeChange), giving 11.
    EXPECT_EQ(dialog->Bar.Value(), 11);
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);  // the arrow, by mouse
    EXPECT_EQ(dialog->Bar.Value(), 10);
    test::SendKey(bar, Qt::Key_End);
    EXPECT_EQ(dialog->Bar.Value(), 100);
    // A value set by code fires Bar_Change too, which is why "Bar_Change:11" appears after 100.
    dialog->Bar.SetValue(11);

    test::Click(Find<QCheckBox>("Check1"));
    QListWidget* list = Find<QListWidget>("List1");
    // setCurrentRow(1) selects "Ratio", hence List1_Click:Ratio.
    list->setCurrentRow(1);  // as the operator's selection
    EXPECT_EQ(Take(), Log({"Bar_Change:1", "Bar_Change:11", "Bar_Change:10", "Bar_Change:100", "Bar_Change:11",
                           "Check1_Click:1", "List1_Click:Ratio"}));

    QComboBox* combo = Find<QComboBox>("Combo1");
    // Emitting activated does not by itself move Qt's current index, yet the expected entry shows
    // Combo1.Text() already reporting item 1 when Click runs.
    emit combo->activated(1);
    EXPECT_EQ(Take(), Log({"Combo1_Click:All Files (*.*)"}));
}

TEST_F(QtFormsRender, InputIsDroppedWhileAFlowRunsAndTheWidgetsKeepShowingTheModel) {
    QLineEdit* edit = Find<QLineEdit>("Text1");
    {
        // The scope ends before the checks. The click on Check1 would toggle the Qt box natively,
        // so its staying unchecked shows the widget was brought back to the model.
        FlowScope flow(t.app->flow);
        test::Type(edit, "n");
        test::Click(Find<QPushButton>("Command1"));
        test::Click(Find<QCheckBox>("Check1"));
    }
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(edit->text(), "");
    EXPECT_FALSE(Find<QCheckBox>("Check1")->isChecked());
}

TEST_F(QtFormsRender, MouseOnTheWindowArrivesInTwips) {
    const Twips& twips = t.host.Scale();
    // At 96 DPI, 4320 and 4800 twips are 288 and 320 px. The handler gets them back as twips, with
    // button 1 and no shift, and a Click follows.
    test::ClickAt(window, QPoint(twips.ToPx(4320), twips.ToPx(4800)));
    const Log events = Take();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], "Form_MouseDown:1/0/4320/4800");
    EXPECT_EQ(events[1], "Form_Click");
}

// An MDI frame with a tool strip along the top holding a text box, a timer, a View menu whose
// Ratio item is bound to the program state and has the F3 shortcut, and a top-level Print item.
class MainTestWindow : public MdiForm {
public:
    explicit MainTestWindow(App& app) : MdiForm(app, "MainTestWindow") {
        SetCaption("Test Main");
        Strip.SetAlign(align::Top);
        Strip.SetHeight(615);
        Box.SetContainer(Strip);
        Box.Move(4000, 300, 600, 300);
        // The check mark follows ViewRatioForm in the state; the test shows it is read when the
        // menu is about to open.
        ViewRatioForm.BindChecked(app.state.Menu.ViewRatioForm);
        ViewRatioForm.Click = [this] { log.push_back("ViewRatioForm_Click"); };
        PrintMenu.Click = [this] { log.push_back("PrintMenu_Click"); };
        // No interval is set here; the test sets 5 later and then waits for ticks.
        Timer1.Tick = [this] { ++ticks; };
    }
    Log log;
    int ticks = 0;
    PictureBox Strip{*this, "Strip"};
    TextBox Box{*this, "Box"};
    Timer Timer1{*this, "Timer1"};
    MenuItem ViewMenu{*this, "ViewMenu", "&View"};
    MenuItem ViewRatioForm{ViewMenu, "ViewRatioForm", "&Ratio Window", {key::Fn(3)}};
    MenuItem PrintMenu{*this, "PrintMenu", "P&rint"};
};

class ChildWindow : public Form {
public:
    explicit ChildWindow(App& app) : Form(app, "ChildWindow") {
        // As an MDI child it shows as a subwindow of MainTestWindow's QMdiArea; the test expects
        // exactly one, titled "Main".
        SetMDIChild(true);
        SetCaption("Main");
    }
};

// A window whose timer runs from design time on, as the welcome window's animation does.
class TickingWindow : public Form {
public:
    explicit TickingWindow(App& app) : Form(app, "TickingWindow") {
        Timer1.SetInterval(5);
        Timer1.SetEnabled(true);
        Timer1.Tick = [this] { ++ticks; };
    }
    int ticks = 0;
    Timer Timer1{*this, "Timer1"};
};

TEST(QtTimers, ATimerEnabledAtDesignTimeRunsOnceItsWindowHasLoaded) {
    test::QtTestApp t;
    // Get loads the window without showing it; WaitFor runs the event loop until two ticks arrive
    // or it gives up.
    auto& window = t.app->forms.Get<TickingWindow>();  // loaded, not shown
    EXPECT_TRUE(test::WaitFor([&] { return window.ticks >= 2; }));
}

TEST(QtMainWindow, ChildWindowsMenusTimersAndTheCloseBox) {
    test::QtTestApp t;
    auto& main = t.app->forms.Get<MainTestWindow>();
    // ClientHeight is read before Show and later compared with the shown value, within 4 px
    // expressed in twips.
    const float hiddenClientHeight = main.ClientHeight();  // known before the window is shown
    EXPECT_GT(hiddenClientHeight, 0);
    main.Show();
    auto& child = t.app->forms.Get<ChildWindow>();
    child.Show();
    test::ProcessEvents();

    QMainWindow* window = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == "MainTestWindow") window = qobject_cast<QMainWindow*>(top);
    }
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Test Main");
    auto* area = window->findChild<QMdiArea*>();
    ASSERT_NE(area, nullptr);
    ASSERT_EQ(area->subWindowList().size(), 1);
    EXPECT_EQ(area->subWindowList().first()->windowTitle(), "Main");
    EXPECT_TRUE(area->subWindowList().first()->isVisible());
    // The child shown last is the active form.
    EXPECT_EQ(main.ActiveForm(), &child);
    EXPECT_EQ(main.ClientHeight(), t.host.Scale().FromPx(area->viewport()->height()));
    EXPECT_NEAR(hiddenClientHeight, main.ClientHeight(), t.host.Scale().FromPx(4));
    ASSERT_NE(window->findChild<QLineEdit*>("Box"), nullptr);
    // Both origins are mapped into the main window, so a smaller y for Box means the strip lies
    // above the MDI area.
    EXPECT_LT(window->findChild<QLineEdit*>("Box")->mapTo(window, QPoint(0, 0)).y(), area->mapTo(window, QPoint(0, 0)).y())
        << "the tool strip sits above the child windows";

    // Menus: the bound check mark shows when the menu opens; choosing an item reaches the model.
    auto* view = window->menuBar()->findChild<QMenu*>("ViewMenu");
    ASSERT_NE(view, nullptr);
    auto* ratio = view->findChild<QAction*>("ViewRatioForm");
    ASSERT_NE(ratio, nullptr);
    // The shortcut is appended after a tab, as Qt menus display it.
    EXPECT_EQ(ratio->text(), "&Ratio Window\tF3");
    t.state->Menu.ViewRatioForm = true;
    // Emitting aboutToShow stands for opening the menu without a popup; it is what refreshes the
    // bound check mark.
    emit view->aboutToShow();
    EXPECT_TRUE(ratio->isChecked());
    ratio->trigger();
    // A top-level item with no submenu is a QAction on the menu bar, not a QMenu.
    auto* print = window->menuBar()->findChild<QAction*>("PrintMenu");
    ASSERT_NE(print, nullptr);
    print->trigger();
    EXPECT_EQ(main.log, Log({"ViewRatioForm_Click", "PrintMenu_Click"}));

    // The timer ticks through the event loop, and stops when disabled.
    main.Timer1.SetInterval(5);
    EXPECT_TRUE(test::WaitFor([&] { return main.ticks >= 2; }));
    main.Timer1.SetEnabled(false);
    const int ticks = main.ticks;
    // An always-false predicate just runs the event loop until WaitFor's limit of 60, giving a
    // still-running timer time to tick.
    test::WaitFor([] { return false; }, 60);
    EXPECT_EQ(main.ticks, ticks);

    // Closing the main window unloads every loaded form, the child included, and asks the host to
    // quit exactly once.
    window->close();
    EXPECT_TRUE(t.app->forms.Loaded().empty());
    EXPECT_EQ(t.host.Quits(), 1);
}

}  // namespace
}  // namespace tav
