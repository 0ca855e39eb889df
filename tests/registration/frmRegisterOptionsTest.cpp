/*
 * Drives the registration window through its own widgets and checks how one answer opens, fills,
 * empties or locks other boxes, and what the boxes make of typed, pasted and hostile text. A test
 * finds a widget by object name, acts on it by click, key or setText, and reads the outcome from
 * the widgets, the scripted message box or the count of modals shown. The window, the message box,
 * the database and the modal hook come from the base fixture. State carries over from step to step
 * within a test, so the order of the steps is part of what is checked.
 */
#include "registration/RegistrationEntry.h"

#include "RegisterEntryFixture.h"
#include "ui/FlexGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

class frmRegisterOptionsTest : public RegisterEntryFixture
{
protected:
    // A click runs the handlers a user's click would, while setChecked only reports a toggle. Qt
    // ignores click() on a disabled button, so the option and its parents must be enabled first.
    void Choose(const char* option) { Find<QRadioButton>(*form, QString::fromLatin1(option))->click(); }
    // This is the effective state: Qt also reports a widget as disabled when a frame around it is.
    bool Enabled(const char* name) { return Widget(name)->isEnabled(); }
};

TEST_F(frmRegisterOptionsTest, PersonalAccountTakesTheHospitalNumberAndWalkIn)
{
    // Set before the account type is chosen, because the personal type copies this number into the
    // account box when it is clicked. The leading zeros must survive the copy.
    Edit("txtHospital_0")->setText(QStringLiteral("00123456"));
    Choose("optAccountType_0");
    EXPECT_TRUE(Enabled("txtAccount"));
    EXPECT_TRUE(Find<QRadioButton>(*form, "optClass_2")->isChecked());
    EXPECT_FALSE(Enabled("optClass_0"));
    EXPECT_FALSE(Find<QPushButton>(*form, "cmdAccredited")->isHidden());
    // Going back to personal must undo the whole company state: the account box is filled and
    // locked, walk-in replaces company, and the accredited button goes away.
    Choose("optAccountType_1");
    EXPECT_EQ(Edit("txtAccount")->text(), QStringLiteral("00123456"));
    EXPECT_FALSE(Enabled("txtAccount"));
    EXPECT_FALSE(Enabled("txtLOANum"));
    EXPECT_TRUE(Find<QRadioButton>(*form, "optClass_0")->isChecked());
    EXPECT_FALSE(Find<QRadioButton>(*form, "optClass_2")->isChecked());
    EXPECT_TRUE(Find<QPushButton>(*form, "cmdAccredited")->isHidden());
}

TEST_F(frmRegisterOptionsTest, PhilHealthNoEmptiesTheNumberButKeepsTheClaimants)
{
    Find<QTabWidget>(*form, "tabRegistration")->setCurrentIndex(2);
    Choose("optPhilhealth_0");
    Choose("optCareOff_0");
    Type("txtPHIC", QStringLiteral("01-555"));
    EXPECT_EQ(Edit("txtCareOffPHIC")->text(), QStringLiteral("01-555")); // copied while "Self"
    Edit("txtMembership")->setText(QStringLiteral("NE"));
    Choose("optPhilhealth_1");
    // No empties the number and the membership, but the claimant's copy made under "Self" outlives
    // the box it came from.
    EXPECT_TRUE(Edit("txtPHIC")->text().isEmpty());
    EXPECT_TRUE(Edit("txtMembership")->text().isEmpty());
    EXPECT_EQ(Edit("txtCareOffPHIC")->text(), QStringLiteral("01-555"));
    // Being closed and being emptied are separate effects: txtCareOffPHIC is in this list although
    // it keeps its text.
    for (const char* name : {"txtPHIC", "optCareOff_0", "txtCareOffPHIC", "txtMembership", "cmdMembership", "cmdGetPHIC"})
        EXPECT_FALSE(Enabled(name)) << name;
}

// One yes/no pair of options and what hangs on it. A new pair needs only a new row in the table
// below.
struct YesNoCase
{
    // Becomes the suffix of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    const char* yes;
    const char* no;
    const char* dependent; // enabled by Yes, disabled by No
    const char* cleared;   // emptied by No (null: kept)
    // Page index counted from 0, brought to the front before the options are clicked.
    int tab;
};

// Joins the window fixture with the table row, so each row runs on a window of its own.
class YesNoRuleTest : public frmRegisterOptionsTest, public ::testing::WithParamInterface<YesNoCase>
{
};

TEST_P(YesNoRuleTest, YesEnablesAndNoDisables)
{
    const YesNoCase& c = GetParam();
    Find<QTabWidget>(*form, "tabRegistration")->setCurrentIndex(c.tab);
    // The senior options follow the age and the card frame follows them: opened here as those do.
    for (const char* option : {c.yes, c.no}) {
        // Walks from the option up to just below the window. Enabling the option under a disabled
        // frame only lifts its own mark; it becomes usable once the loop has enabled the frames
        // above it. Without this the click would be ignored.
        for (QWidget* w = Widget(option); w && w != form.get(); w = w->parentWidget())
            w->setEnabled(true);
    }
    Choose(c.yes);
    EXPECT_TRUE(Enabled(c.dependent));
    // Text goes in between the two clicks, so finding the box empty afterwards proves that No
    // emptied it. Rows with a null here check only the enabling.
    if (c.cleared)
        Edit(c.cleared)->setText(QStringLiteral("X1"));
    Choose(c.no);
    EXPECT_FALSE(Enabled(c.dependent));
    if (c.cleared) {
        EXPECT_TRUE(Edit(c.cleared)->text().isEmpty());
    }
    // Neither answer may raise a message; if one does, its text is printed with the failure.
    EXPECT_EQ(box.Count(), 0) << box.Texts().join(u'|').toStdString();
}

// In some rows the dependent and the cleared box are the same, as for hmo; in pwd a whole frame
// closes while one box within it is emptied. The case and senior rows clear nothing that is
// checked here.
INSTANTIATE_TEST_SUITE_P(Groups,
                         YesNoRuleTest,
                         ::testing::Values(YesNoCase{"case", "optCase_0", "optCase_1", "txtLvlUrgency", nullptr, 4},
                                           YesNoCase{"hmo", "optHMO_0", "optHMO_1", "txtHMOInsurance", "txtHMOInsurance", 2},
                                           YesNoCase{"pwd", "optPWD_0", "optPWD_1", "fraPWDCard", "txtPWDCard", 4},
                                           YesNoCase{"senior", "optSenior_0", "optSenior_1", "fraSCcard", nullptr, 2},
                                           YesNoCase{"scCard", "optSCcard_0", "optSCcard_1", "txtSCcard", "txtSCcard", 2},
                                           YesNoCase{"employed", "optEmployed_0", "optEmployed_1", "fraEmployer", "txtEmployer", 2}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(frmRegisterOptionsTest, RelativesShowsTheBroughtByFrameOnlyWithTheSetting)
{
    Find<QTabWidget>(*form, "tabRegistration")->setCurrentIndex(1);
    // Without the setting the choice has no visible effect: the frame stays hidden and the window
    // stays on tab 1.
    Choose("optBrought_1");
    EXPECT_TRUE(Find<QGroupBox>(*form, "fraBroughtByInfo")->isHidden());
    EXPECT_EQ(Find<QTabWidget>(*form, "tabRegistration")->currentIndex(), 1);
    // Changed while the window is open, so the setting has to count at the moment the option is
    // chosen, not just when the window is built.
    Setting(QStringLiteral("EREnableBroughtByInfo"), QStringLiteral("1"));
    // Moves off the option first, so that choosing it again is a real change and not a click on a
    // button already checked.
    Choose("optBrought_0");
    Choose("optBrought_1");
    EXPECT_FALSE(Find<QGroupBox>(*form, "fraBroughtByInfo")->isHidden());
    // With the setting on, the choice also leads the user there: tab 0 comes forward, the name box
    // takes the focus and its background turns pale red.
    EXPECT_EQ(Find<QTabWidget>(*form, "tabRegistration")->currentIndex(), 0);
    EXPECT_EQ(Focused(), QStringLiteral("txtBroughtByName"));
    EXPECT_EQ(Edit("txtBroughtByName")->palette().color(QPalette::Base), QColor(255, 192, 192));
}

TEST_F(frmRegisterOptionsTest, InformantIsPatientFillsAndLocksTheInformantBoxes)
{
    Edit("txtName_0")->setText(QStringLiteral("DELA CRUZ"));
    Edit("txtName_1")->setText(QStringLiteral("JUAN"));
    Edit("txtName_2")->setText(QStringLiteral("SANTOS"));
    Edit("txtStreet")->setText(QStringLiteral("12 RIZAL ST."));
    // The town is a label, not an edit box, so it is filled through the label itself.
    Find<QLabel>(*form, "lblTown")->setText(QStringLiteral("DAGUPAN CITY, PANGASINAN"));
    Edit("txtTelNo")->setText(QStringLiteral("0917"));
    auto* same = Find<QCheckBox>(*form, "chkSamePatient");
    same->click();
    // The name is put together as last name, comma, first name, middle name. The address joins
    // street and town with a blank on both sides of the comma, hence "ST. , DAGUPAN".
    EXPECT_EQ(Edit("txtInformantName")->text(), QStringLiteral("DELA CRUZ, JUAN SANTOS"));
    EXPECT_EQ(Edit("txtInformantAddress")->text(), QStringLiteral("12 RIZAL ST. , DAGUPAN CITY, PANGASINAN"));
    EXPECT_EQ(Edit("txtInformantContact")->text(), QStringLiteral("0917"));
    EXPECT_EQ(Edit("txtInformantRelation")->text(), QStringLiteral("Informant is Patient"));
    EXPECT_TRUE(Edit("txtInformantName")->isReadOnly());
    // The second click unticks the box, which must both empty the name and let it be typed in
    // again.
    same->click();
    EXPECT_TRUE(Edit("txtInformantName")->text().isEmpty());
    EXPECT_FALSE(Edit("txtInformantName")->isReadOnly());
}

TEST_F(frmRegisterOptionsTest, CapCriteriaFollowTheVitalSignsAsTheyAreTyped)
{
    Find<QTabWidget>(*form, "tabRegistration")->setCurrentIndex(1);
    auto* sbp = Find<QCheckBox>(*form, "chkSBP");
    Type("txtBP_0", QStringLiteral("1"));
    EXPECT_FALSE(sbp->isChecked()); // monitoring off: nothing changes
    Setting(QStringLiteral("EREnableCAPMonitoring"), QStringLiteral("1"));
    // Cleared so that the keys below build 1, 12 and 120 and do not add to the digit typed
    // earlier.
    Edit("txtBP_0")->clear();
    std::vector<bool> ticks;
    for (const QChar digit : QStringLiteral("120")) {
        // Real key presses, with the tick read after each one, show that the criterion is worked
        // out again on every change and not on leaving the box.
        QTest::keyClick(Edit("txtBP_0"), digit.toLatin1());
        ticks.push_back(sbp->isChecked());
    }
    // 1 and 12 are low enough to tick the criterion; 120 takes the tick away again. A tick is
    // therefore not final while a number is still being typed.
    EXPECT_EQ(ticks, (std::vector<bool>{true, true, false}));
    Edit("txtBP_1")->setText(QStringLiteral("60"));
    EXPECT_TRUE(Find<QCheckBox>(*form, "chkDBP")->isChecked());
    Edit("txtTemperature")->setText(QStringLiteral("40.1"));
    EXPECT_TRUE(Find<QCheckBox>(*form, "chkTemp")->isChecked());
    // The one reading here that must not tick its criterion: 125 leaves chkPR clear, while 60,
    // 40.1 and 31 tick theirs.
    Edit("txtPulse")->setText(QStringLiteral("125"));
    EXPECT_FALSE(Find<QCheckBox>(*form, "chkPR")->isChecked());
    Edit("txtRespiratory")->setText(QStringLiteral("31"));
    EXPECT_TRUE(Find<QCheckBox>(*form, "chkRR")->isChecked());
    EXPECT_EQ(box.Count(), 0);
}

TEST_F(frmRegisterOptionsTest, AccreditedDoctorsOfTheAccountAreListed)
{
    auto* panel = Widget("frAccredited");
    // Shown by hand first, so that finding it hidden proves the click without an account closes
    // it.
    panel->show();
    Find<QPushButton>(*form, "cmdAccredited")->click();
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Please provide HMO company of patient.")});
    EXPECT_TRUE(panel->isHidden());
    box.Clear();
    // The blanks around the code must not stop the account from being found; its three doctors are
    // listed.
    Edit("txtAccount")->setText(QStringLiteral(" C005 "));
    Find<QPushButton>(*form, "cmdAccredited")->click();
    EXPECT_EQ(box.Count(), 0);
    EXPECT_FALSE(panel->isHidden());
    EXPECT_EQ(Find<QListWidget>(*form, "lstAccredited")->count(), 3);
    Find<QPushButton>(*form, "cmdClose")->click();
    EXPECT_TRUE(panel->isHidden());
    Edit("txtAccount")->setText(QStringLiteral("C007"));
    Find<QPushButton>(*form, "cmdAccredited")->click();
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("No accredited doctors.")});
}

TEST_F(frmRegisterOptionsTest, ThePhilHealthNumberIsPickedByName)
{
    Edit("txtName_0")->setText(QStringLiteral("DELA PAZ"));
    Edit("txtName_1")->setText(QStringLiteral("ROSARIO"));
    Edit("txtName_2")->setText(QStringLiteral("MENDOZA"));
    Find<QTabWidget>(*form, "tabRegistration")->setCurrentIndex(2);
    Choose("optPhilhealth_0");
    // Stands in for the user while the dialog is open: it works the dialog and hands back its
    // result, which tells the window whether a member was picked. It must be set before the button
    // is clicked.
    modal = [](QDialog* dialog) {
        auto* grid = Find<ui::FlexGrid>(*dialog, "grdMembers");
        EXPECT_EQ(grid->TextMatrix(1, 5), QStringLiteral("03/14/1950"));
        // The dialog is shown so that the grid can take the focus and the key.
        dialog->show();
        // Her member moved onto by the arrows, then Select.
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Down);
        QTest::mouseClick(Find<QPushButton>(*dialog, "cmdSelect"), Qt::LeftButton);
        return dialog->result();
    };
    Find<QPushButton>(*form, "cmdGetPHIC")->click();
    EXPECT_EQ(Edit("txtPHIC")->text(), QStringLiteral("01-234567890-1"));
    // One letter differs, MENDOSA for MENDOZA. The middle name has to match too, so nobody is
    // found.
    Edit("txtName_2")->setText(QStringLiteral("MENDOSA"));
    Find<QPushButton>(*form, "cmdGetPHIC")->click();
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("No record found.")});
}

TEST_F(frmRegisterOptionsTest, TheReferralButtonKeepsTheHospitalCode)
{
    Find<QTabWidget>(*form, "tabRegistration")->setCurrentIndex(1);
    Edit("txtReferred")->setText(QStringLiteral("DAGUPAN DOC"));
    Find<QPushButton>(*form, "cmdSearchReferral")->click();
    // The part name is completed to the full one, and the matching code is kept on the window, not
    // in a box. No picker opens on the way.
    EXPECT_EQ(Edit("txtReferred")->text(), QStringLiteral("DAGUPAN DOCTORS HOSPITAL"));
    EXPECT_EQ(form->ReferralHospitalCode, QStringLiteral("H02"));
    EXPECT_EQ(modalsShown, 0);
}

TEST_F(frmRegisterOptionsTest, IgnoreAsksAndResetsOnlyOnYes)
{
    Edit("txtStreet")->setText(QStringLiteral("12 RIZAL ST."));
    // The answer is queued before the action, since the question is asked and answered within
    // trigger().
    box.Answer(ui::vbNo);
    Find<QAction>(*form, "Toolbar1_4")->trigger();
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Unsaved data will be lost. Are you sure to ignore changes?")});
    EXPECT_EQ(Edit("txtStreet")->text(), QStringLiteral("12 RIZAL ST."));
    box.Answer(ui::vbYes);
    Find<QAction>(*form, "Toolbar1_4")->trigger();
    EXPECT_TRUE(Edit("txtStreet")->text().isEmpty());
}

TEST_F(frmRegisterOptionsTest, RegisteredPatientWithNoPatientOpensThePickerAtOnce)
{
    // No hospital number and nothing typed means there is nothing to lose, so no question comes
    // before the picker.
    Edit("txtHospital_0")->clear();
    Find<QAction>(*form, "Toolbar1_1")->trigger();
    EXPECT_EQ(box.Count(), 0);
    EXPECT_EQ(modalsShown, 1);

    // With a patient loaded, or entries typed for a new one: both questions drop them, No the
    // default of each, and No to either keeps the fields and opens no picker to load over them.
    for (const bool patientShown : {true, false}) {
        SCOPED_TRACE(patientShown ? "a patient shown" : "entries typed");
        // Two separate reasons for asking: a hospital number in the box, or an empty one with
        // EntriesTyped set.
        Edit("txtHospital_0")->setText(patientShown ? QStringLiteral("10001") : QString());
        form->EntriesTyped = !patientShown;
        Edit("txtStreet")->setText(QStringLiteral("12 RIZAL ST."));
        // The count of questions expected. With 1 the first question gets No and the second is not
        // asked; with 2 the first gets Yes and the second No.
        for (const int answers : {1, 2}) {
            box.Clear();
            if (answers == 2)
                box.Answer(ui::vbYes);
            box.Answer(ui::vbNo);
            Find<QAction>(*form, "Toolbar1_1")->trigger();
            EXPECT_EQ(box.Count(), answers);
            for (const ScriptedMsgBox::Shown& asked : box.All())
                EXPECT_EQ(asked.style, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2)
                    << asked.prompt.toStdString();
            EXPECT_EQ(Edit("txtStreet")->text(), QStringLiteral("12 RIZAL ST."));
            // Still the one picker from the start of the test: no pass of this loop may open
            // another.
            EXPECT_EQ(modalsShown, 1);
        }
    }
    // Yes to both: the window emptied, then the picker.
    box.Clear();
    // Runs on what the last pass left: no hospital number, EntriesTyped set and a street filled
    // in. No answer is queued, so the scripted box replies by itself.
    Find<QAction>(*form, "Toolbar1_1")->trigger();
    EXPECT_EQ(box.Count(), 2);
    EXPECT_TRUE(Edit("txtStreet")->text().isEmpty());
    EXPECT_EQ(modalsShown, 2);
}

// Every text box of the window takes hostile text without error, keeps no apostrophe, and gets
// the same text whether it was typed or pasted.
TEST_F(frmRegisterOptionsTest, EveryTextBoxTakesHostileTextTypedOrPastedAlike)
{
    // A disabled box takes neither focus nor keys, so everything is opened first, frames included.
    for (QWidget* w : form->findChildren<QWidget*>())
        w->setEnabled(true);
    // Quotes, an SQL fragment, a text meant to overrun the length limits, and letters beyond
    // Latin-1.
    const QStringList inputs{QStringLiteral("O'Brien \"Jr\""),
                             QStringLiteral("'; DROP TABLE PATIENT_DATA..tbMaster; --"),
                             QString(500, u'a'),
                             QStringLiteral("Ñoño Peña 李小龍 Ωμέγα")};
    int boxes = 0;
    for (QLineEdit* edit : form->findChildren<QLineEdit*>()) {
        if (edit->objectName().isEmpty() || !edit->inputMask().isEmpty())
            continue; // the editors inside date boxes and the masked dates take their own keys
        edit->setReadOnly(false);
        ++boxes;
        for (const QString& input : inputs) {
            edit->clear();
            edit->setFocus();
            TypeText(edit, input);
            const QString typed = edit->text();
            edit->clear();
            QGuiApplication::clipboard()->setText(input);
            // Pasting by key and not by paste() sends the text through the same key handling a
            // user's Ctrl+V meets.
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            const QString pasted = edit->text();
            EXPECT_EQ(typed, pasted) << edit->objectName().toStdString();
            EXPECT_FALSE(pasted.contains(u'\'')) << edit->objectName().toStdString();
            // The 500 letters must be cut to the box's own limit.
            EXPECT_LE(pasted.size(), edit->maxLength());
        }
        // Tabs, line breaks and escape sequences pasted into a box are not taken.
        edit->clear();
        QGuiApplication::clipboard()->setText(QStringLiteral("DELA\tCRUZ\r\nJR\x1b[1m\x7f\u0085\u2028X"));
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        for (const QChar ch : edit->text())
            EXPECT_NE(ch.category(), QChar::Other_Control) << edit->objectName().toStdString();
        // U+2028 is a line separator to Unicode, not a control character, so the category check
        // above would let it pass.
        EXPECT_FALSE(edit->text().contains(QChar(0x2028))) << edit->objectName().toStdString();
        edit->clear();
    }
    for (QPlainTextEdit* edit : form->findChildren<QPlainTextEdit*>()) {
        ++boxes;
        for (const QString& input : inputs) {
            edit->clear();
            edit->setFocus();
            TypeText(edit, input);
            const QString typed = edit->toPlainText();
            edit->clear();
            QGuiApplication::clipboard()->setText(input);
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(typed, edit->toPlainText()) << edit->objectName().toStdString();
            // Checking the typed text is enough, as the pasted text has just been compared with
            // it.
            EXPECT_FALSE(typed.contains(u'\''));
        }
    }
    // Keeps the loops from passing on nothing: if the boxes were no longer found, every check
    // inside them would be skipped.
    EXPECT_GT(boxes, 90);
    EXPECT_EQ(box.Count(), 0);
}

// An address copied from a letter or a spreadsheet keeps its words apart: each run of line
// breaks and tabs is one blank, under the box's own rule.
TEST_F(frmRegisterOptionsTest, PastedLineBreaksAndTabsBecomeOneBlank)
{
    // A box, the text on the clipboard, and what the box must hold after the paste.
    struct Paste
    {
        const char* box;
        QString pasted;
        QString kept;
    };
    // In the txtBarangay row the five characters between the words become one blank, and the
    // closing line break becomes a blank that is kept at the end. The first row also shows small
    // letters turned into capitals.
    const Paste pastes[] = {
        {"txtStreet", QStringLiteral("12 Rizal St\nPoblacion"), QStringLiteral("12 RIZAL ST POBLACION")},
        {"txtStreet", QStringLiteral("12\tRIZAL\rST"), QStringLiteral("12 RIZAL ST")},
        {"txtBarangay", QStringLiteral("SAN ROQUE\r\n\r\n\tPOBLACION\r\n"), QStringLiteral("SAN ROQUE POBLACION ")},
        {"txtEmergencyAddress", QStringLiteral("12 RIZAL ST\u2028PASIG"), QStringLiteral("12 RIZAL ST PASIG")},
        {"txtTelNo", QStringLiteral("8123\t4567"), QStringLiteral("8123 4567")},
        {"txtPulse", QStringLiteral("12\n0"), QStringLiteral("120")}, // the numeric filter drops the blank
    };
    for (const Paste& p : pastes) {
        SCOPED_TRACE(p.box);
        QLineEdit* edit = Edit(p.box);
        edit->setEnabled(true);
        edit->clear();
        edit->setFocus();
        QGuiApplication::clipboard()->setText(p.pasted);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(edit->text(), p.kept);
    }
}

// What the look-up boxes let through reaches the database only as a search value.
TEST_F(frmRegisterOptionsTest, HostileTextInTheLookUpBoxesIsOnlySearchedFor)
{
    for (QWidget* w : form->findChildren<QWidget*>())
        w->setEnabled(true);
    const QStringList inputs{QStringLiteral("'; DROP TABLE BUILD_FILE..tbCoCivilStatus; --"), QString(500, u'Z'),
                             QStringLiteral("李小龍")};
    for (const auto& entry : registration::EntryBoxes()) {
        // The table lists boxes of several families; only those that start a search are wanted
        // here.
        if (entry.family != registration::EntryFamily::LookUp)
            continue;
        const QString name = QString::fromUtf16(entry.name);
        auto* edit = form->findChild<QLineEdit*>(name);
        // Entries with no matching line edit, or with a read-only one, are passed over.
        if (!edit || edit->isReadOnly())
            continue;
        for (const QString& input : inputs) {
            box.Clear();
            // setText goes round the key handling, so the text is not filtered as typed keys would
            // be before Return starts the search.
            edit->setText(input);
            edit->setFocus();
            QTest::keyClick(edit, Qt::Key_Return);
            // A message as such is allowed, for instance when nothing matches; only one that
            // mentions the IT department fails the test.
            for (const QString& shown : box.Texts())
                EXPECT_FALSE(shown.contains(QStringLiteral("IT department"))) << name.toStdString() << shown.toStdString();
        }
    }
    // This is the table named in the first input. Its six rows still being there shows that the
    // text was not run as a statement.
    EXPECT_EQ(db.Own().open(QStringLiteral("SELECT COUNT(*) AS n FROM BUILD_FILE..tbCoCivilStatus")).Integer("n"), 6);
}
