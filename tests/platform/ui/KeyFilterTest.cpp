#include "ui/KeyFilter.h"

#include "support/Awaited.h"
#include "support/Find.h"
#include "support/FocusMark.h"
#include "ui/DatePicker.h"
#include "ui/EnterKeys.h"
#include "ui/ListOffer.h"
#include "ui/Named.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

struct KeyCase
{
    const char* name;
    int typed;
    int expected;
};

std::string CaseName(const ::testing::TestParamInfo<KeyCase>& info)
{
    return info.param.name;
}

using FilterNameKeyTest = ::testing::TestWithParam<KeyCase>;
using FilterDigitKeyTest = ::testing::TestWithParam<KeyCase>;

// A window of every kind of field, in tab order.
struct EntryWindow
{
    explicit EntryWindow(QWidget* window)
        : txtLast(ui::named<QLineEdit>(window, "txtLast"))
        , txtFirst(ui::named<QLineEdit>(window, "txtFirst"))
        , cboSex(ui::named<QComboBox>(window, "cboSex"))
        , dtpBirth(ui::NewDatePicker(window, "dtpBirth"))
        , chkVip(ui::named<QCheckBox>(window, "chkVip", "VIP"))
        , txtRemarks(ui::named<QPlainTextEdit>(window, "txtRemarks"))
        , cmdSave(ui::named<QPushButton>(window, "cmdSave", "Save"))
    {
        auto* layout = new QVBoxLayout(window);
        for (QWidget* w :
             std::initializer_list<QWidget*>{txtLast, txtFirst, cboSex, dtpBirth, chkVip, txtRemarks, cmdSave})
            layout->addWidget(w);
        cboSex->addItems({"M", "F"});
    }

    QLineEdit* txtLast;
    QLineEdit* txtFirst;
    QComboBox* cboSex;
    QDateEdit* dtpBirth;
    QCheckBox* chkVip;
    QPlainTextEdit* txtRemarks;
    QPushButton* cmdSave;
};

// Types text key by key; QTest::keyClicks takes ASCII only.
void Type(QWidget* widget, const QString& text)
{
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(ch.toUpper().unicode()), QString(ch), Qt::NoModifier);
}

void Show(QWidget& window)
{
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, awaited::kBoundMs));
}

} // namespace

TEST_P(FilterNameKeyTest, KeepsNameCharactersInCapitals)
{
    int key = GetParam().typed;
    ui::FilterNameKey(key);
    EXPECT_EQ(key, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases,
                         FilterNameKeyTest,
                         ::testing::Values(KeyCase{"lower_a", 'a', 'A'},
                                           KeyCase{"lower_z", 'z', 'Z'},
                                           KeyCase{"capital_M", 'M', 'M'},
                                           KeyCase{"lower_enye", 0xF1, 0xD1},
                                           KeyCase{"capital_enye", 0xD1, 0xD1},
                                           KeyCase{"comma", ',', ','},
                                           KeyCase{"hyphen", '-', '-'},
                                           KeyCase{"blank", ' ', ' '},
                                           KeyCase{"backspace", 8, 8},
                                           KeyCase{"enter", 13, 13},
                                           KeyCase{"nul", 0, 0},
                                           KeyCase{"digit", '5', 0},
                                           KeyCase{"full_stop", '.', 0},
                                           KeyCase{"apostrophe", '\'', 0},
                                           KeyCase{"accented_e", 0xE9, 0},
                                           KeyCase{"delete_char", 127, 0}),
                         CaseName);

TEST_P(FilterDigitKeyTest, KeepsDigitsAndBackspace)
{
    int key = GetParam().typed;
    ui::FilterDigitKey(key);
    EXPECT_EQ(key, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases,
                         FilterDigitKeyTest,
                         ::testing::Values(KeyCase{"zero", '0', '0'},
                                           KeyCase{"nine", '9', '9'},
                                           KeyCase{"backspace", 8, 8},
                                           KeyCase{"nul", 0, 0},
                                           KeyCase{"tab", 9, 0},
                                           KeyCase{"enter", 13, 0},
                                           KeyCase{"minus", '-', 0},
                                           KeyCase{"point", '.', 0},
                                           KeyCase{"letter", 'a', 0}),
                         CaseName);

TEST(KeyCodes, AreTheOriginalsCodes)
{
    struct Case
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        int code;
        int ascii;
    };
    const Case cases[] = {
        {Qt::Key_Return, Qt::NoModifier, "\r", 13, 13},
        {Qt::Key_Enter, Qt::KeypadModifier, "\r", 13, 13},
        {Qt::Key_Escape, Qt::NoModifier, "\x1b", 27, 27},
        {Qt::Key_Up, Qt::NoModifier, "", 38, 0},
        {Qt::Key_Down, Qt::NoModifier, "", 40, 0},
        {Qt::Key_Home, Qt::NoModifier, "", 36, 0},
        {Qt::Key_End, Qt::NoModifier, "", 35, 0},
        {Qt::Key_F3, Qt::NoModifier, "", 114, 0},
        {Qt::Key_Delete, Qt::NoModifier, "\x7f", 46, 0},
        {Qt::Key_A, Qt::NoModifier, "a", 65, 'a'},
        {Qt::Key_A, Qt::ShiftModifier, "A", 65, 'A'},
        {Qt::Key_5, Qt::KeypadModifier, "5", 101, '5'},
        {Qt::Key_Apostrophe, Qt::NoModifier, "'", 222, '\''},
    };
    for (const Case& c : cases) {
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, c.text);
        EXPECT_EQ(ui::KeyCodeOf(event), c.code) << c.key;
        EXPECT_EQ(ui::KeyAsciiOf(event), c.ascii) << c.key;
    }
    EXPECT_EQ(ui::ShiftOf(Qt::ShiftModifier | Qt::AltModifier), 5);
    EXPECT_EQ(ui::ShiftOf(Qt::ControlModifier), 2);
}

TEST(KeyFilter, UpperCasesTypedTextOfLineEdits)
{
    QWidget window;
    EntryWindow w(&window);
    ui::InstallKeyFilter(&window);
    Show(window);
    QSignalSpy edited(w.txtLast, &QLineEdit::textEdited);

    Type(w.txtLast, QStringLiteral("dela cruz-ñ"));
    EXPECT_EQ(w.txtLast->text(), QStringLiteral("DELA CRUZ-Ñ"));
    EXPECT_EQ(edited.last().at(0).toString(), QStringLiteral("DELA CRUZ-Ñ"));

    w.txtFirst->setProperty("noUpperCase", true);
    QTest::keyClicks(w.txtFirst, "Juan");
    EXPECT_EQ(w.txtFirst->text(), "Juan");

    w.txtLast->setEchoMode(QLineEdit::Password);
    w.txtLast->clear();
    QTest::keyClicks(w.txtLast, "Secret");
    EXPECT_EQ(w.txtLast->text(), "Secret");

    QTest::keyClicks(w.txtRemarks, "note");
    EXPECT_EQ(w.txtRemarks->toPlainText(), "note");
}

TEST(KeyFilter, LeavesWindowsWithoutItAlone)
{
    QWidget window;
    EntryWindow w(&window);
    Show(window);
    QTest::keyClicks(w.txtLast, "abc");
    EXPECT_EQ(w.txtLast->text(), "abc");
}

TEST(KeyFilter, EnterMovesToTheNextField)
{
    QWidget window;
    EntryWindow w(&window);
    ui::InstallKeyFilter(&window);
    ui::InstallKeyFilter(&window); // a second install changes nothing
    Show(window);

    w.txtLast->setFocus();
    QTest::keyClick(w.txtLast, Qt::Key_Return);
    EXPECT_EQ(window.focusWidget(), w.txtFirst);
    QTest::keyClick(w.txtFirst, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(window.focusWidget(), w.cboSex);
    QTest::keyClick(w.cboSex, Qt::Key_Return);
    EXPECT_EQ(window.focusWidget(), w.dtpBirth);
    QTest::keyClick(w.dtpBirth, Qt::Key_Return);
    EXPECT_EQ(window.focusWidget(), w.chkVip);
    QTest::keyClick(w.chkVip, Qt::Key_Return);
    EXPECT_EQ(window.focusWidget(), w.txtRemarks);
}

TEST(KeyFilter, SkipsDisabledAndHiddenFields)
{
    QWidget window;
    EntryWindow w(&window);
    ui::InstallKeyFilter(&window);
    w.txtFirst->setEnabled(false);
    w.cboSex->hide();
    Show(window);
    w.txtLast->setFocus();
    QTest::keyClick(w.txtLast, Qt::Key_Return);
    EXPECT_EQ(window.focusWidget(), w.dtpBirth);
}

TEST(KeyFilter, MultiLineBoxesAndOwnEnterHandlersKeepTheirEnter)
{
    QWidget window;
    EntryWindow w(&window);
    ui::InstallKeyFilter(&window);
    Show(window);

    w.txtRemarks->setFocus();
    QTest::keyClicks(w.txtRemarks, "a");
    QTest::keyClick(w.txtRemarks, Qt::Key_Return);
    EXPECT_EQ(window.focusWidget(), w.txtRemarks);
    EXPECT_EQ(w.txtRemarks->toPlainText(), "a\n");

    w.txtLast->setProperty("enterHandled", true);
    QSignalSpy returns(w.txtLast, &QLineEdit::returnPressed);
    w.txtLast->setFocus();
    QTest::keyClick(w.txtLast, Qt::Key_Return);
    EXPECT_EQ(returns.count(), 1);
    EXPECT_EQ(window.focusWidget(), w.txtLast);
}

TEST(KeyFilter, EnterOnAPushButtonPressesIt)
{
    QWidget window;
    EntryWindow w(&window);
    ui::InstallKeyFilter(&window);
    Show(window);
    QSignalSpy clicks(w.cmdSave, &QPushButton::clicked);
    w.cmdSave->setFocus();
    QTest::keyClick(w.cmdSave, Qt::Key_Return);
    EXPECT_EQ(clicks.count(), 1);
}

TEST(KeyFilter, EnterInADialogMovesOnInsteadOfPressingTheDefaultButton)
{
    QDialog dialog;
    EntryWindow w(&dialog);
    w.cmdSave->setDefault(true);
    QObject::connect(w.cmdSave, &QPushButton::clicked, &dialog, &QDialog::accept);
    ui::InstallKeyFilter(&dialog);
    Show(dialog);
    w.txtLast->setFocus();
    QTest::keyClick(w.txtLast, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.focusWidget(), w.txtFirst);
}

TEST(KeyFilter, EscClosesADialog)
{
    QDialog dialog;
    EntryWindow w(&dialog);
    ui::InstallKeyFilter(&dialog);
    Show(dialog);
    w.txtLast->setFocus();
    QTest::keyClick(w.txtLast, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

// Ctrl+F4 in a control of a child of the main window closes that child, maximised or not; the
// main window stays.
TEST(KeyFilter, CtrlF4InAChildOfTheMainWindowClosesTheChild)
{
    for (bool maximised : {true, false}) {
        SCOPED_TRACE(maximised);
        QMainWindow main;
        auto* area = new QMdiArea(&main);
        main.setCentralWidget(area);
        main.menuBar()->addMenu(QStringLiteral("&File"));
        main.resize(800, 600);
        // Another child behind it, as the patient list is behind every child.
        QMdiSubWindow* behind = area->addSubWindow(new QLineEdit);
        behind->showMaximized();
        auto* child = new QWidget;
        auto* box = new QLineEdit(child);
        ui::InstallKeyFilter(child);
        QMdiSubWindow* frame = area->addSubWindow(child);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        main.show();
        maximised ? frame->showMaximized() : frame->show();
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main, awaited::kBoundMs));
        box->setFocus();
        QPointer<QMdiSubWindow> open = frame;
        // The key as it reaches the control when no shortcut of the frame answered it (as on the
        // desktop with a child maximised in the program's main window).
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F4, Qt::ControlModifier);
        QApplication::sendEvent(box, &press);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(open.isNull() || !open->isVisible());
        EXPECT_TRUE(main.isVisible());
        EXPECT_TRUE(behind->isVisible());
    }
}

// Tab in a multi-line box moves on to the next field, plain or rich, and types nothing into it;
// Shift+Tab comes back. No window has to ask for it.
TEST(ProgramKeys, TabInAMultiLineBoxMovesOnAndTypesNothing)
{
    QWidget window;
    auto* findings = ui::named<QPlainTextEdit>(&window, "txtFindings");
    auto* medications = ui::named<QTextEdit>(&window, "txtMedications");
    auto* remarks = ui::named<QLineEdit>(&window, "txtRemarks");
    auto* layout = new QVBoxLayout(&window);
    for (QWidget* w : std::initializer_list<QWidget*>{findings, medications, remarks})
        layout->addWidget(w);
    ui::InstallKeyFilter(&window);
    Show(window);
    findings->setFocus();
    QTest::keyClicks(findings, "FEVER");
    QTest::keyClick(findings, Qt::Key_Tab);
    ASSERT_EQ(window.focusWidget(), medications);
    QTest::keyClicks(medications, "ORS");
    QTest::keyClick(medications, Qt::Key_Tab);
    EXPECT_EQ(window.focusWidget(), remarks);
    QTest::keyClick(remarks, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(window.focusWidget(), medications);
    QTest::keyClick(medications, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(window.focusWidget(), findings);
    EXPECT_EQ(findings->toPlainText(), "FEVER");
    EXPECT_EQ(medications->toPlainText(), "ORS");
}

// Tab and Shift+Tab onto a group of options stop on its checked option, also when the keys once
// stood on another of its options (which made that one the group's stop); the arrows then choose
// from there. A group with nothing checked is entered where Tab lands.
TEST(ProgramKeys, TabOntoOptionsStopsOnTheCheckedOne)
{
    QWidget window;
    auto* name = ui::named<QLineEdit>(&window, "txtSearch");
    auto* in = ui::named<QRadioButton>(&window, "optPatientType_0", "In Patient");
    auto* out = ui::named<QRadioButton>(&window, "optPatientType_1", "Out Patient");
    auto* search = ui::named<QPushButton>(&window, "cmdSearch", "&Search");
    auto* layout = new QVBoxLayout(&window);
    for (QWidget* w : std::initializer_list<QWidget*>{name, in, out, search})
        layout->addWidget(w);
    ui::InstallKeyFilter(&window);
    Show(window);
    {
        SCOPED_TRACE("nothing checked");
        name->setFocus();
        QTest::keyClick(name, Qt::Key_Tab);
        EXPECT_EQ(window.focusWidget(), in);
    }
    out->setChecked(true);
    name->setFocus();
    QTest::keyClick(name, Qt::Key_Tab);
    EXPECT_EQ(window.focusWidget(), out);
    QTest::keyClick(out, Qt::Key_Tab);
    EXPECT_EQ(window.focusWidget(), search);
    QTest::keyClick(search, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(window.focusWidget(), out);
    EXPECT_TRUE(out->isChecked()) << "Tab chose nothing";
    QTest::keyClick(out, Qt::Key_Up);
    EXPECT_EQ(window.focusWidget(), in);
    EXPECT_TRUE(in->isChecked());
    QTest::keyClick(in, Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClick(name, Qt::Key_Tab);
    EXPECT_EQ(window.focusWidget(), in);
}

// A multi-line box reached by Tab or Enter takes what is typed after its text: "cough " typed into
// "DIFFICULTY OF BREATHING" adds to it, plain or rich, never splits or replaces it.
TEST(ProgramKeys, AMultiLineBoxReachedByTabPutsTheCaretAfterItsText)
{
    QWidget window;
    auto* history = ui::named<QLineEdit>(&window, "txtBriefHistory");
    auto* complaints = ui::named<QPlainTextEdit>(&window, "txtChiefComplaints");
    auto* findings = ui::named<QTextEdit>(&window, "txtFindings");
    auto* layout = new QVBoxLayout(&window);
    for (QWidget* w : std::initializer_list<QWidget*>{history, complaints, findings})
        layout->addWidget(w);
    ui::InstallKeyFilter(&window);
    complaints->setPlainText("DIFFICULTY OF BREATHING");
    findings->setPlainText("FEVER");
    Show(window);
    history->setFocus();
    QTest::keyClick(history, Qt::Key_Tab);
    ASSERT_EQ(window.focusWidget(), complaints);
    QTest::keyClicks(complaints, " cough");
    EXPECT_EQ(complaints->toPlainText(), "DIFFICULTY OF BREATHING cough");
    QTest::keyClick(complaints, Qt::Key_Tab);
    ASSERT_EQ(window.focusWidget(), findings);
    QTest::keyClicks(findings, " 39C");
    EXPECT_EQ(findings->toPlainText(), "FEVER 39C");
    // Shift+Tab back: the caret is after the text again.
    QTest::keyClick(findings, Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClicks(complaints, "!");
    EXPECT_EQ(complaints->toPlainText(), "DIFFICULTY OF BREATHING cough!");
}

// A window opens with the keys on its first field of entry, not on a command that its tab order
// puts first (Save, Print), whether it is a window of its own or a child of the main window. A
// button the window made its default keeps them, and so does a window with no field to fill.
TEST(ProgramKeys, AWindowOpensWithTheKeysOnItsFirstFieldNotOnACommand)
{
    ui::InstallProgramKeys();
    struct Form
    {
        QDialog window;
        QPushButton* cmdSave = ui::named<QPushButton>(&window, "cmdSave", "&Save");
        QPushButton* cmdPrint = ui::named<QPushButton>(&window, "cmdPrint", "&Print");
        QRadioButton* optPatient0 = ui::named<QRadioButton>(&window, "optPatient_0", "Admitted");
        QLineEdit* txtFindings = ui::named<QLineEdit>(&window, "txtFindings");
        Form()
        {
            auto* layout = new QVBoxLayout(&window);
            for (QWidget* w : std::initializer_list<QWidget*>{cmdSave, cmdPrint, optPatient0, txtFindings})
                layout->addWidget(w);
        }
    };
    {
        SCOPED_TRACE("later focus on a button is the user's");
        Form f;
        Show(f.window);
        f.cmdPrint->setFocus();
        EXPECT_EQ(f.window.focusWidget(), f.cmdPrint);
    }
    {
        SCOPED_TRACE("a default made on purpose");
        Form f;
        f.cmdSave->setDefault(true);
        Show(f.window);
        EXPECT_TRUE(QTest::qWaitFor([&f] { return f.window.focusWidget() != nullptr; }, awaited::kBoundMs));
        EXPECT_EQ(f.window.focusWidget(), f.cmdSave);
    }
    {
        SCOPED_TRACE("no field to fill");
        QDialog window;
        auto* cmdClose = ui::named<QPushButton>(&window, "cmdClose", "Close");
        (new QVBoxLayout(&window))->addWidget(cmdClose);
        Show(window);
        EXPECT_TRUE(QTest::qWaitFor([&window] { return window.focusWidget() != nullptr; }, awaited::kBoundMs));
        EXPECT_EQ(window.focusWidget(), cmdClose);
    }
    {
        SCOPED_TRACE("a child of the main window");
        QMainWindow main;
        auto* area = new QMdiArea(&main);
        main.setCentralWidget(area);
        auto* child = new QWidget;
        auto* cmdSave = ui::named<QPushButton>(child, "cmdSave", "Save");
        auto* txtName = ui::named<QLineEdit>(child, "txtName");
        auto* layout = new QVBoxLayout(child);
        layout->addWidget(cmdSave);
        layout->addWidget(txtName);
        Show(main);
        area->addSubWindow(child)->show();
        area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(child->parentWidget()));
        EXPECT_TRUE(QTest::qWaitFor([child, txtName] { return child->focusWidget() == txtName; }, awaited::kBoundMs))
            << (child->focusWidget() ? child->focusWidget()->objectName().toStdString() : "none");
    }
}

// An option or a check box shows that it has the keys however it got them: by Enter from the
// field before it, or from a refusal that puts the keys on it.
TEST(ProgramKeys, TheControlWithTheKeysShowsItHoweverItGotThem)
{
    struct Form
    {
        QWidget window;
        QLineEdit* txtName = ui::named<QLineEdit>(&window, "txtName");
        QRadioButton* optSex0 = ui::named<QRadioButton>(&window, "optSex_0", "Male");
        QRadioButton* optSex1 = ui::named<QRadioButton>(&window, "optSex_1", "Female");
        QCheckBox* chkVip = ui::named<QCheckBox>(&window, "chkVip", "VIP");
        Form()
        {
            auto* layout = new QVBoxLayout(&window);
            for (QWidget* w : std::initializer_list<QWidget*>{txtName, optSex0, optSex1, chkVip})
                layout->addWidget(w);
            ui::InstallKeyFilter(&window);
        }
    };
    {
        SCOPED_TRACE("Enter");
        Form f;
        Show(f.window);
        f.txtName->setFocus();
        QTest::keyClick(f.txtName, Qt::Key_Return);
        ASSERT_EQ(f.window.focusWidget(), f.optSex0);
        EXPECT_TRUE(ShowsFocusMark(f.optSex0));
        QTest::keyClick(f.optSex0, Qt::Key_Return);
        ASSERT_EQ(f.window.focusWidget(), f.chkVip);
        EXPECT_TRUE(ShowsFocusMark(f.chkVip));
    }
    {
        SCOPED_TRACE("refusal");
        Form f;
        Show(f.window);
        f.txtName->setFocus();
        f.optSex1->setFocus(); // "Please select gender of patient."
        EXPECT_TRUE(ShowsFocusMark(f.optSex1));
    }
}

TEST(KeyFilter, FocusNextFieldWrapsAroundTheWindow)
{
    QWidget window;
    EntryWindow w(&window);
    Show(window);
    w.cmdSave->setFocus();
    EXPECT_TRUE(ui::FocusNextField(w.cmdSave));
    EXPECT_EQ(window.focusWidget(), w.txtLast);
    EXPECT_FALSE(ui::FocusNextField(nullptr));
}

// A look-up left with nothing chosen: from an empty box the keys go on to the next field; from a
// box with text (a code that names nobody) they stay in it, the text kept.
TEST(ListOffer, AfterNothingChosenMovesOnOnlyFromAnEmptyBox)
{
    QWidget window;
    EntryWindow w(&window);
    Show(window);
    for (const char* typed : {"", "   ", "AQ"}) {
        SCOPED_TRACE(typed);
        const bool empty = QString::fromLatin1(typed).trimmed().isEmpty();
        w.txtLast->setText(QString::fromLatin1(typed));
        w.txtRemarks->setFocus(); // the keys elsewhere, as on a list closed over the window
        ui::AfterNothingChosen(w.txtLast);
        EXPECT_EQ(window.focusWidget(), empty ? static_cast<QWidget*>(w.txtFirst) : w.txtLast);
        EXPECT_EQ(w.txtLast->text(), QString::fromLatin1(typed));
    }
    ui::AfterNothingChosen(nullptr);
}

namespace {

struct TypedDateCase
{
    const char* name;
    const char* typed;
    QDate expected;
};

std::string TypedDateName(const ::testing::TestParamInfo<TypedDateCase>& info)
{
    return info.param.name;
}

using TypedDateTest = ::testing::TestWithParam<TypedDateCase>;

} // namespace

// A date typed as people write it, separators and all, is the date they wrote.
TEST_P(TypedDateTest, GivesTheDateAsWritten)
{
    QWidget window;
    QDateEdit* picker = ui::NewDatePicker(&window, "dtpDate");
    picker->setDate(QDate(2026, 3, 13));
    Show(window);
    picker->setFocus();
    picker->setSelectedSection(QDateTimeEdit::MonthSection); // as Tab leaves it
    Type(picker, QString::fromLatin1(GetParam().typed));
    EXPECT_EQ(picker->date(), GetParam().expected) << picker->text().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases,
                         TypedDateTest,
                         ::testing::Values(TypedDateCase{"full_with_slashes", "11/01/2026", QDate(2026, 11, 1)},
                                           TypedDateCase{"short_parts", "1/5/2026", QDate(2026, 1, 5)},
                                           TypedDateCase{"digits_only", "01152026", QDate(2026, 1, 15)},
                                           TypedDateCase{"hyphens", "12-25-2025", QDate(2025, 12, 25)},
                                           TypedDateCase{"short_parts_with_hyphens", "1-5-2026", QDate(2026, 1, 5)},
                                           TypedDateCase{"two_digit_month_short_day", "10/7/2025", QDate(2025, 10, 7)}),
                         TypedDateName);

TEST(TypedDate, ASeparatorInTheMiddleOfASectionStillMovesOn)
{
    QWidget window;
    QDateEdit* picker = ui::NewDatePicker(&window, "dtpDate");
    picker->setDate(QDate(2026, 3, 13));
    Show(window);
    picker->setFocus();
    picker->setSelectedSection(QDateTimeEdit::DaySection); // the day, picked by hand
    Type(picker, QStringLiteral("/"));
    EXPECT_EQ(picker->currentSectionIndex(), 2);
}

namespace {

// A small dialog as the access-code, height-and-weight and request-details dialogs are: Enter moves
// from field to field past a look-up button, and presses the dialog's button only on the last.
TEST(EnterKeys, EnterMovesOnAndPressesTheButtonOnlyOnTheLastField)
{
    QDialog dialog;
    auto* first = new QLineEdit(&dialog);
    auto* lookUp = new QPushButton(QStringLiteral("..."), &dialog);
    auto* second = new QLineEdit(&dialog);
    auto* save = new QPushButton(QStringLiteral("&Save"), &dialog);
    auto* layout = new QVBoxLayout(&dialog);
    for (QWidget* w : std::initializer_list<QWidget*>{first, lookUp, second, save})
        layout->addWidget(w);
    ui::InstallKeyFilter(&dialog);
    ui::SkipOnEnter(lookUp);
    ui::PressOnLastField(&dialog, save);
    QSignalSpy saved(save, &QPushButton::clicked);
    QSignalSpy looked(lookUp, &QPushButton::clicked);
    dialog.show();
    QApplication::setActiveWindow(&dialog);

    first->setFocus();
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), second);
    EXPECT_EQ(saved.count(), 0);
    EXPECT_EQ(looked.count(), 0);
    QTest::keyClick(second, Qt::Key_Return);
    EXPECT_EQ(saved.count(), 1);
}

} // namespace

namespace {

// A dialog as the operation record is: a code box that takes its own Enter, its look-up "..."
// first among the buttons, then Save. `withFilter` says whether the window has the shared key
// handling; the program-wide part holds either way.
struct LookUpDialog
{
    explicit LookUpDialog(bool withFilter)
    {
        auto* layout = new QVBoxLayout(&dialog);
        for (QWidget* w : std::initializer_list<QWidget*>{code, lookUp, plain, save})
            layout->addWidget(w);
        code->setProperty("enterHandled", true);
        if (withFilter)
            ui::InstallKeyFilter(&dialog);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
    }

    QDialog dialog;
    QLineEdit* code = new QLineEdit(&dialog);
    QPushButton* lookUp = new QPushButton(QStringLiteral("..."), &dialog);
    QLineEdit* plain = new QLineEdit(&dialog);
    QPushButton* save = new QPushButton(QStringLiteral("&Save"), &dialog);
};

// Enter in a box presses no button of its dialog, nor does the dialog press one as it shows; a
// button that has the keys still answers Enter, and Space.
TEST(ProgramKeys, EnterInABoxPressesNoButtonNobodyChose)
{
    for (const bool withFilter : {true, false}) {
        SCOPED_TRACE(withFilter ? "with the window's key handling" : "without");
        LookUpDialog d(withFilter);
        QSignalSpy looked(d.lookUp, &QPushButton::clicked);
        QSignalSpy saved(d.save, &QPushButton::clicked);
        EXPECT_FALSE(d.lookUp->isDefault());
        EXPECT_FALSE(d.save->isDefault());
        for (QLineEdit* box : {d.code, d.plain}) {
            box->setFocus();
            QTest::keyClicks(box, QStringLiteral("D0106"));
            QTest::keyClick(box, Qt::Key_Return);
            QTest::keyClick(box, Qt::Key_Enter, Qt::KeypadModifier);
        }
        EXPECT_EQ(looked.count(), 0);
        EXPECT_EQ(saved.count(), 0);
        EXPECT_TRUE(d.dialog.isVisible());
        d.lookUp->setFocus();
        QTest::keyClick(d.lookUp, Qt::Key_Return);
        EXPECT_EQ(looked.count(), 1);
        d.save->setFocus();
        QTest::keyClick(d.save, Qt::Key_Space);
        EXPECT_EQ(saved.count(), 1);
        EXPECT_EQ(looked.count(), 1);
    }
}

// A button its window makes the default on purpose is pressed by Enter in a box that takes its
// own Enter, as the dialog's default.
TEST(ProgramKeys, AButtonMadeTheDefaultOnPurposeKeepsEnter)
{
    QDialog dialog;
    auto* code = new QLineEdit(&dialog);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), &dialog);
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    auto* layout = new QVBoxLayout(&dialog);
    for (QWidget* w : std::initializer_list<QWidget*>{code, cancel, ok})
        layout->addWidget(w);
    ok->setDefault(true);
    code->setProperty("enterHandled", true);
    ui::InstallKeyFilter(&dialog);
    QSignalSpy pressed(ok, &QPushButton::clicked);
    QSignalSpy cancelled(cancel, &QPushButton::clicked);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    code->setFocus();
    QTest::keyClick(code, Qt::Key_Return);
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_EQ(cancelled.count(), 0);
}

// A window's own key handler, seeing every key before its controls.
class KeyWatcher : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress)
            keys << static_cast<QKeyEvent*>(event)->keyCombination();
        return false;
    }
    QList<QKeyCombination> keys;
};

// Alt and a letter that no command of the window takes types nothing, in a box of a window with
// the shared key handling or without it, a combo box's box or a multi-line one; the window's own
// key handling still sees the key, an access key still presses its button, and the letters typed
// without Alt are still typed.
TEST(ProgramKeys, AnAltLetterNoCommandTakesTypesNothing)
{
    for (const bool withFilter : {true, false}) {
        SCOPED_TRACE(withFilter ? "with the window's key handling" : "without");
        QWidget window;
        EntryWindow w(&window);
        w.cboSex->setEditable(true);
        w.cboSex->setCurrentIndex(-1);
        if (withFilter)
            ui::InstallKeyFilter(&window);
        KeyWatcher watcher;
        window.installEventFilter(&watcher);
        w.txtLast->installEventFilter(&watcher);
        w.cmdSave->setText(QStringLiteral("&Save"));
        QSignalSpy saved(w.cmdSave, &QPushButton::clicked);
        Show(window);
        for (QWidget* box : std::initializer_list<QWidget*>{w.txtLast, w.cboSex, w.txtRemarks}) {
            box->setFocus();
            QTest::keyClick(box, Qt::Key_L, Qt::AltModifier);
            QTest::keyClick(box, Qt::Key_N, Qt::AltModifier | Qt::ShiftModifier);
        }
        EXPECT_EQ(w.txtLast->text(), QString());
        EXPECT_EQ(w.cboSex->currentText(), QString());
        EXPECT_EQ(w.txtRemarks->toPlainText(), QString());
        EXPECT_TRUE(watcher.keys.contains(QKeyCombination(Qt::AltModifier, Qt::Key_L)));

        w.txtLast->setFocus();
        QTest::keyClick(w.txtLast, Qt::Key_S, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&saved] { return saved.count() == 1; }, awaited::kBoundMs)); // an animated press
        EXPECT_EQ(w.txtLast->text(), QString());
        QTest::keyClicks(w.txtLast, QStringLiteral("ln"));
        EXPECT_EQ(w.txtLast->text(), withFilter ? QStringLiteral("LN") : QStringLiteral("ln"));
    }
}

} // namespace
