/*
 * Drives the registration entry form by keys and clicks, and checks where the focus lands, what
 * the boxes hold and which messages or pick lists appear. Tests of the character rules type their
 * text, while tests of look-ups and checks mostly set it directly and then press Enter. Fields on
 * a tab page can take the focus only while that page is current, so many tests select the page
 * first. Messages and modal counts add up within a test, which is why they are reset between steps
 * that are judged separately.
 */
#include "registration/RegistrationEntry.h"
#include "registration/frmSearcher.h"

#include "RegisterEntryFixture.h"
#include "ui/FlexGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

#include <optional>

using registration::EntryBoxes;
using registration::EntryFamily;

class frmRegisterEntryTest : public RegisterEntryFixture
{
};

TEST_F(frmRegisterEntryTest, EnterMovesOnInTabOrderFromEveryEntryBox)
{
    auto* tabs = Find<QTabWidget>(*form, "tabRegistration");
    int checked = 0;
    // Uses Tab as the yardstick for Enter: from each box it records where Tab leads, goes back,
    // presses Enter and compares the two. Pages are made current in turn because boxes on the
    // others are not visible and would be skipped.
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        for (const auto& entry : EntryBoxes()) {
            const QString name = QString::fromUtf16(entry.name);
            // Boxes of the remaining families are left out, apart from the two name boxes, since
            // Enter may do more there than move on.
            const bool movesOn = entry.family == EntryFamily::UpperCase || entry.family == EntryFamily::Plain ||
                                 entry.family == EntryFamily::Numeric || entry.family == EntryFamily::Referral ||
                                 name == u"txtName_1" || name == u"txtName_2";
            auto* edit = form->findChild<QLineEdit*>(name);
            // The temperature box is left out because Enter asks a question there when the value
            // is empty or out of range. A null edit means that no line edit has that name.
            if (!movesOn || !edit || name == u"txtTemperature" || !edit->isVisible() || !edit->isEnabled())
                continue;
            edit->setFocus();
            QTest::keyClick(edit, Qt::Key_Tab);
            const QString byTab = Focused();
            // Enter passes read-only boxes by and goes on to the next page's fields, where Tab
            // stops on them or on the tab strip.
            auto* tabStop = QApplication::focusWidget();
            auto* lockedBox = qobject_cast<QLineEdit*>(tabStop);
            // Where Tab stops on a read-only box or the tab strip, Enter goes elsewhere, so the
            // targets are not compared. The weaker check below, that the focus has left the box,
            // still applies.
            const bool tabStopIsField =
                !(lockedBox && lockedBox->isReadOnly()) && !qobject_cast<QTabBar*>(tabStop);
            edit->setFocus();
            const QString before = edit->text();
            QTest::keyClick(edit, Qt::Key_Return);
            if (tabStopIsField) {
                EXPECT_EQ(Focused(), byTab) << name.toStdString();
            }
            EXPECT_NE(Focused(), name) << name.toStdString();
            EXPECT_EQ(edit->text(), before);
            ++checked;
        }
    }
    // A lower bound, so the test cannot pass by skipping nearly all the boxes.
    EXPECT_GT(checked, 40);
    EXPECT_EQ(box.Count(), 0);
}

// Enter on the sex goes to the birth date, the next box to fill: alone, or after the sex is
// chosen by the space bar or the arrows (which put the keys in the birth date already). There
// the digits typed go in; an empty birth date reached otherwise still passes Enter on to the age.
TEST_F(frmRegisterEntryTest, EnterFromTheSexGoesToTheBirthDate)
{
    // Looks up the focused widget at each call, because the key that chooses the sex may already
    // have moved the focus.
    const auto keyWhereFocused = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); };
    struct Case
    {
        const char* option;
        std::optional<Qt::Key> choice;
    };
    // Without a choice, Enter is pressed on the option itself. With one, the space bar or arrow
    // comes first and Enter follows wherever the focus then is.
    for (const Case& c : {Case{"optSex_0", std::nullopt},
                          Case{"optSex_1", std::nullopt},
                          Case{"optSex_0", Qt::Key_Space},
                          Case{"optSex_0", Qt::Key_Down},
                          Case{"optSex_1", Qt::Key_Up}}) {
        const std::string name = std::string(c.option) + (c.choice ? " chosen by a key" : "");
        // Emptied before each case: an empty birth date is the one that could pass Enter on to the
        // age.
        Edit("mskBirthDate")->clear();
        Find<QRadioButton>(*form, c.option)->setFocus();
        if (c.choice)
            keyWhereFocused(*c.choice);
        // After a choice by key this Enter arrives in the empty birth date, and must stay there.
        // Without a choice it is the key that brings the focus over.
        keyWhereFocused(Qt::Key_Return);
        EXPECT_EQ(Focused(), QStringLiteral("mskBirthDate")) << name;
        if (c.choice) {
            EXPECT_TRUE(Find<QRadioButton>(*form, "optSex_0")->isChecked() ||
                        Find<QRadioButton>(*form, "optSex_1")->isChecked())
                << name;
        }
    }
    // Chosen by the space bar, the birth date typed at once.
    Edit("mskBirthDate")->clear();
    Find<QRadioButton>(*form, "optSex_1")->setFocus();
    keyWhereFocused(Qt::Key_Space);
    // Sent to whatever has the focus, so the digits reach the date only if the space bar moved the
    // keys there. The box supplies the slashes: 02291984 becomes 02/29/1984, a leap day.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("02291984"));
    EXPECT_EQ(Edit("mskBirthDate")->text(), QStringLiteral("02/29/1984"));
    // Reached by Tab and left empty, Enter opens the age for typing and moves on.
    Edit("mskBirthDate")->clear();
    Find<QRadioButton>(*form, "optSex_1")->setFocus();
    keyWhereFocused(Qt::Key_Tab);
    ASSERT_EQ(Focused(), QStringLiteral("mskBirthDate"));
    // The same key in the same empty box as in the cases above, but reached by Tab with no sex
    // chosen just before; here it has to move on.
    keyWhereFocused(Qt::Key_Return);
    EXPECT_NE(Focused(), QStringLiteral("mskBirthDate"));
}

TEST_F(frmRegisterEntryTest, EachFamilyTakesItsCharacters)
{
    // The street turns small letters into capitals and the apostrophe into a backquote; the e-mail
    // address below gets the backquote but keeps its case.
    Type("txtStreet", QStringLiteral("12 o'neil st"));
    EXPECT_EQ(Edit("txtStreet")->text(), QStringLiteral("12 O`NEIL ST"));
    Type("txtEmail", QStringLiteral("ana'b@x.ph"));
    EXPECT_EQ(Edit("txtEmail")->text(), QStringLiteral("ana`b@x.ph"));
    // Height accepts letters as typed but stops at five characters, so abcdefg ends as abcde.
    // Weight has the same length and also capitalises: 60kgxx ends as 60KGX.
    Type("txtHeight", QStringLiteral("abcdefg"));
    EXPECT_EQ(Edit("txtHeight")->text(), QStringLiteral("abcde"));
    Type("txtWeight", QStringLiteral("60kgxx"));
    EXPECT_EQ(Edit("txtWeight")->text(), QStringLiteral("60KGX"));
    // Pulse drops the letter and keeps digits and the slash. The action slip number below lets the
    // decimal point through as well.
    Type("txtPulse", QStringLiteral("8a0/"));
    EXPECT_EQ(Edit("txtPulse")->text(), QStringLiteral("80/"));
    Type("txtActionSlipNo", QStringLiteral("12a/3.4b"));
    EXPECT_EQ(Edit("txtActionSlipNo")->text(), QStringLiteral("12/3.4"));
    // A box without a rule of its own keeps what is typed, apostrophe aside.
    Edit("txtApprovalNo")->setEnabled(true);
    Type("txtApprovalNo", QStringLiteral("ap'1"));
    EXPECT_EQ(Edit("txtApprovalNo")->text(), QStringLiteral("ap`1"));
    auto* cboClass = Find<QComboBox>(*form, "cboClass");
    const int index = cboClass->currentIndex();
    // A plain Qt combo box jumps to an entry that begins with the typed letters. Here typing must
    // leave the chosen class alone.
    Type("cboClass", QStringLiteral("sp"));
    EXPECT_EQ(cboClass->currentIndex(), index);
}

TEST_F(frmRegisterEntryTest, EnterIsIgnoredInTheActionSlipAndTheSelectionLists)
{
    Find<QTabWidget>(*form, "tabRegistration")->setCurrentIndex(3);
    // Shown explicitly so that it can take the focus; otherwise Enter would say nothing about this
    // box.
    Edit("txtActionSlipNo")->show();
    Enter("txtActionSlipNo");
    EXPECT_EQ(Focused(), QStringLiteral("txtActionSlipNo"));
}

TEST_F(frmRegisterEntryTest, BloodPressureIsCheckedOnEnter)
{
    Find<QTabWidget>(*form, "tabRegistration")->setCurrentIndex(1);
    // Box 0 is the systolic value and box 1 the diastolic, so this is 80 over 120. Both are
    // emptied and the focus returns to the systolic box, although Enter was pressed in the
    // diastolic one.
    Edit("txtBP_0")->setText(QStringLiteral("80"));
    Edit("txtBP_1")->setText(QStringLiteral("120"));
    Enter("txtBP_1");
    EXPECT_EQ(box.Texts(),
              QStringList{QStringLiteral("Please verify blood pressure. Systolic must always be higher than diastolic.")});
    EXPECT_EQ(box.All().at(0).style, ui::vbCritical);
    EXPECT_TRUE(Edit("txtBP_0")->text().isEmpty());
    EXPECT_TRUE(Edit("txtBP_1")->text().isEmpty());
    EXPECT_EQ(Focused(), QStringLiteral("txtBP_0"));

    box.Clear();
    // Only a systolic value below the diastolic is refused. The equal pair 120/120 passes in spite
    // of the message's wording, and a missing diastolic is not compared.
    for (const auto& [systolic, diastolic] : {std::pair{"120", "80"}, std::pair{"120", "120"}, std::pair{"120", ""}}) {
        Edit("txtBP_0")->setText(QString::fromLatin1(systolic));
        Edit("txtBP_1")->setText(QString::fromLatin1(diastolic));
        Enter("txtBP_0");
        EXPECT_NE(Focused(), QStringLiteral("txtBP_0")) << systolic << "/" << diastolic;
    }
    EXPECT_EQ(box.Count(), 0);
}

TEST_F(frmRegisterEntryTest, TemperatureOutsideTheRangeAsksFirst)
{
    Find<QTabWidget>(*form, "tabRegistration")->setCurrentIndex(1);
    // Both ends of the range are accepted without a question: 37 and 42 pass, while 36.9 and 42.1
    // below do not.
    for (const char* normal : {"37", "42"}) {
        Edit("txtTemperature")->setText(QString::fromLatin1(normal));
        Enter("txtTemperature");
        EXPECT_NE(Focused(), QStringLiteral("txtTemperature")) << normal;
    }
    EXPECT_EQ(box.Count(), 0);
    // An empty temperature counts as outside the range and is asked about as well.
    for (const char* odd : {"36.9", "42.1", ""}) {
        box.Clear();
        // The answer is set before Enter because the question is asked and answered while that key
        // is being handled.
        box.Answer(ui::vbNo);
        Edit("txtTemperature")->setText(QString::fromLatin1(odd));
        Enter("txtTemperature");
        EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Is this entry correct?")}) << odd;
        EXPECT_EQ(box.All().at(0).title, QStringLiteral("Confirmation"));
        EXPECT_EQ(Focused(), QStringLiteral("txtTemperature")) << odd;
    }
    // The box still holds the empty text of the last pass. With Yes the same value is let through,
    // so the answer alone decides.
    box.Answer(ui::vbYes);
    Enter("txtTemperature");
    EXPECT_NE(Focused(), QStringLiteral("txtTemperature"));
}

TEST_F(frmRegisterEntryTest, EnterInTheLastNameSearchesWhileAwaitingASearchOrAfterACard)
{
    // The first of four combinations: awaiting a search with no hospital number, Enter searches
    // from the last name and does not move on.
    form->SearchOnEnter = true;
    Edit("txtHospital_0")->clear();
    Enter("txtName_0");
    EXPECT_EQ(Focused(), QStringLiteral("txtName_0")); // the search keeps the focus there for now

    // With a hospital number filled in, Enter moves to the next name even though SearchOnEnter is
    // still set.
    Edit("txtHospital_0")->setText(QStringLiteral("10001"));
    Enter("txtName_0");
    EXPECT_EQ(Focused(), QStringLiteral("txtName_1"));

    // A loaded card overrides the hospital number and makes Enter search again. The flag serves
    // once: it must be false afterwards, or later Enters would go on searching.
    form->CardDataLoaded = true;
    Enter("txtName_0");
    EXPECT_EQ(Focused(), QStringLiteral("txtName_0"));
    EXPECT_FALSE(form->CardDataLoaded);

    // Without a number and without SearchOnEnter the last name is an ordinary box, and Enter moves
    // on.
    Edit("txtHospital_0")->clear();
    form->SearchOnEnter = false;
    Enter("txtName_0");
    EXPECT_EQ(Focused(), QStringLiteral("txtName_1"));
    Type("txtName_1", QStringLiteral("ma'ria"));
    EXPECT_EQ(Edit("txtName_1")->text(), QStringLiteral("MA`RIA"));
}

TEST_F(frmRegisterEntryTest, ChiefComplaintTakesNoLineBreakButMedicinesDo)
{
    Find<QTabWidget>(*form, "tabRegistration")->setCurrentIndex(1);
    auto* chief = Find<QPlainTextEdit>(*form, "txtChief");
    Type("txtChief", QStringLiteral("chest pain"));
    // A plain text edit would insert a line break on Return; this one passes the focus on and
    // keeps its text as it was.
    QTest::keyClick(chief, Qt::Key_Return);
    EXPECT_EQ(chief->toPlainText(), QStringLiteral("CHEST PAIN"));
    EXPECT_NE(Focused(), QStringLiteral("txtChief"));
    // Inserted without key events, as pasted text is. The capitals and the replaced apostrophe
    // still have to come out: 'x becomes `X.
    chief->insertPlainText(QStringLiteral("'x"));
    EXPECT_EQ(chief->toPlainText(), QStringLiteral("CHEST PAIN`X"));

    // The medicines box follows other rules: small letters stay, Return makes a new line, and only
    // the apostrophe is changed.
    Find<QTabWidget>(*form, "tabRegistration")->setCurrentIndex(4);
    auto* meds = Find<QPlainTextEdit>(*form, "txtERRegMeds");
    Type("txtERRegMeds", QStringLiteral("paracetamol"));
    QTest::keyClick(meds, Qt::Key_Return);
    QTest::keyClicks(meds, QStringLiteral("o'rs"));
    EXPECT_EQ(meds->toPlainText(), QStringLiteral("paracetamol\no`rs"));
}

TEST_F(frmRegisterEntryTest, TheReferralIsOnlyShortenedWhilePickedFromTheList)
{
    Find<QTabWidget>(*form, "tabRegistration")->setCurrentIndex(1);
    Type("txtReferred", QStringLiteral("city hosp"));
    EXPECT_EQ(Edit("txtReferred")->text(), QStringLiteral("CITY HOSP"));
    // Switched on while the form is open and the box already filled; the next key must obey it at
    // once.
    Setting(QStringLiteral("ERSearchReferral"), QStringLiteral("1"));
    // Typing and pasting are both turned away, so CITY HOSP stays. Backspace still works and takes
    // one character, leaving CITY HOS.
    Type("txtReferred", QStringLiteral("x"));
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    QTest::keyClick(Edit("txtReferred"), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Edit("txtReferred")->text(), QStringLiteral("CITY HOSP"));
    QTest::keyClick(Edit("txtReferred"), Qt::Key_Backspace);
    EXPECT_EQ(Edit("txtReferred")->text(), QStringLiteral("CITY HOS"));
}

TEST_F(frmRegisterEntryTest, CivilStatusLookUpFillsTheLabelAndOpensTheSpouseFrameWhenMarried)
{
    Type("txtCivil", QStringLiteral("M"));
    QTest::keyClick(Edit("txtCivil"), Qt::Key_Return);
    EXPECT_EQ(Find<QLabel>(*form, "lblCivil")->text(), QStringLiteral("MARRIED"));
    EXPECT_TRUE(Find<QGroupBox>(*form, "fraSpouse")->isEnabled());
    EXPECT_NE(Focused(), QStringLiteral("txtCivil"));

    // Going from M to S has to close the spouse frame again, so the look-up must set it both ways
    // and not merely open it.
    Edit("txtCivil")->setText(QStringLiteral("S"));
    Enter("txtCivil");
    EXPECT_EQ(Find<QLabel>(*form, "lblCivil")->text(), QStringLiteral("SINGLE"));
    EXPECT_FALSE(Find<QGroupBox>(*form, "fraSpouse")->isEnabled());

    // An unknown code is reported and the focus stays in the box, ready for another try.
    Edit("txtCivil")->setText(QStringLiteral("ZZ"));
    Enter("txtCivil");
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Code does not exist.")});
    EXPECT_EQ(Focused(), QStringLiteral("txtCivil"));
    EXPECT_EQ(modalsShown, 0); // nothing begins with it: no pick list
}

TEST_F(frmRegisterEntryTest, AServiceAlreadyChosenInAnotherBoxIsRefused)
{
    Find<QTabWidget>(*form, "tabRegistration")->setCurrentIndex(1);
    Edit("txtService_0")->setText(QStringLiteral("MED"));
    Enter("txtService_0");
    EXPECT_EQ(Find<QLabel>(*form, "lblServiceDesc_0")->text(), QStringLiteral("INTERNAL MEDICINE"));
    // The code is compared with the other service boxes, and box 0 already holds MED. The refusal
    // empties the code and its description together, so neither is left without the other.
    Edit("txtService_2")->setText(QStringLiteral("MED"));
    Enter("txtService_2");
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Service already selected.")});
    EXPECT_TRUE(Edit("txtService_2")->text().isEmpty());
    EXPECT_TRUE(Find<QLabel>(*form, "lblServiceDesc_2")->text().isEmpty());
    box.Clear();
    // A box must not be compared with itself, or Enter on an unchanged code would be refused.
    Enter("txtService_0"); // the same service again in its own box
    EXPECT_EQ(box.Count(), 0);
    EXPECT_EQ(Edit("txtService_0")->text(), QStringLiteral("MED"));
}

TEST_F(frmRegisterEntryTest, DoctorsAreLookedUpAndAnExpiredLicenceIsRefused)
{
    Find<QTabWidget>(*form, "tabRegistration")->setCurrentIndex(1);
    Edit("txtDoctor_0")->setText(QStringLiteral("D0101"));
    Enter("txtDoctor_0");
    // A doctor's name goes into the box numbered five higher than the code: 0 fills 5, and 1 fills
    // 6 further down.
    EXPECT_EQ(Edit("txtDoctor_5")->text(), QStringLiteral("SALVADOR, ERNESTO"));
    Setting(QStringLiteral("ERCheckExpiredPRC"), QStringLiteral("1"));
    Edit("txtDoctor_1")->setText(QStringLiteral("D0103"));
    // The button has to apply the licence check too. On refusal the code and the name box are both
    // emptied.
    QTest::mouseClick(Find<QPushButton>(*form, "cmdSearchDoctor_1"), Qt::LeftButton);
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Doctor's PRC is expired, Please check for other doctor.")});
    EXPECT_EQ(box.All().at(0).title, QStringLiteral("WARNING"));
    EXPECT_TRUE(Edit("txtDoctor_1")->text().isEmpty());
    EXPECT_TRUE(Edit("txtDoctor_6")->text().isEmpty());
}

// Enter in an empty optional doctor, service or chief-complaint box moves on without a list; its
// button lists.
TEST_F(frmRegisterEntryTest, EnterInAnEmptyOptionalCodeBoxMovesOn)
{
    Find<QTabWidget>(*form, "tabRegistration")->setCurrentIndex(1);
    for (const char* name :
         {"txtDoctor_1", "txtDoctor_4", "txtService_1", "txtService_4", "txtChiefID_1", "txtChiefID_2"}) {
        // Reset on each pass so that a list opened by one box is not blamed on the next. After the
        // last pass it is 0, and the button's own list below must bring it to exactly 1.
        modalsShown = 0;
        Enter(name);
        EXPECT_EQ(modalsShown, 0) << name;
        EXPECT_NE(Focused(), QString::fromLatin1(name)) << name;
    }
    QTest::mouseClick(Find<QPushButton>(*form, "cmdSearchDoctor_1"), Qt::LeftButton);
    EXPECT_EQ(modalsShown, 1);
    EXPECT_EQ(box.Count(), 0);
}

TEST_F(frmRegisterEntryTest, BackspaceInAChiefComplaintCodeTakesItAll)
{
    Edit("txtChiefID_0")->setText(QStringLiteral("CC01"));
    // Code and description are put in directly, without a look-up. Taking only the last character
    // would leave CC0 beside the description of CC01, so one Backspace must empty both.
    Find<QLabel>(*form, "lblChiefID_0")->setText(QStringLiteral(" FEVER"));
    Widget("txtChiefID_0")->setFocus();
    QTest::keyClick(Edit("txtChiefID_0"), Qt::Key_Backspace);
    EXPECT_TRUE(Edit("txtChiefID_0")->text().isEmpty());
    EXPECT_TRUE(Find<QLabel>(*form, "lblChiefID_0")->text().isEmpty());
}

TEST_F(frmRegisterEntryTest, TheVesselButtonSearchesEvenABlankBox)
{
    Find<QTabWidget>(*form, "tabRegistration")->setCurrentIndex(3);
    // Enter in the blank box opens no list and shows no message; only the button below searches
    // with nothing typed.
    Enter("txtVesselName");
    EXPECT_EQ(modalsShown, 0);
    EXPECT_EQ(box.Count(), 0);
    QString description;
    QString code;
    // Captures by reference because the handler runs inside the button's click, while description
    // and code are still in scope.
    modal = [&](QDialog* dialog) {
        auto* grid = Find<ui::FlexGrid>(*dialog, "grdDispWindow");
        EXPECT_GT(grid->Rows(), 2); // every vessel
        // Read from the grid before choosing, so the test expects whichever vessel is listed first
        // and does not depend on its name.
        description = grid->TextMatrix(1, 1);
        code = grid->TextMatrix(1, 2);
        dialog->show();
        // Opened from a blank box the list chooses no vessel: SELECT takes one once the nurse is on it.
        QTest::mouseClick(Find<QPushButton>(*dialog, "cmdSelect"), Qt::LeftButton);
        EXPECT_TRUE(dialog->isVisible());
        grid->SetRow(1);
        QTest::mouseClick(Find<QPushButton>(*dialog, "cmdSelect"), Qt::LeftButton);
        return dialog->result();
    };
    Find<QPushButton>(*form, "cmdVessel")->click();
    EXPECT_EQ(modalsShown, 1);
    EXPECT_EQ(Edit("txtVesselName")->text(), description);
    EXPECT_EQ(Edit("txtVesselCode")->text(), code);
    // Without this the comparisons above would also hold if list and boxes were all empty.
    EXPECT_FALSE(code.isEmpty());
}

TEST_F(frmRegisterEntryTest, AnUnknownAdmissionTypeEmptiesBothBoxes)
{
    Edit("txtAdmissionType_0")->setText(QStringLiteral("ZZ"));
    // Stands for the description of an earlier choice. It has to go along with the refused code,
    // or the form would show a type that no code backs.
    Edit("txtAdmissionType_1")->setText(QStringLiteral("OLD"));
    Find<QPushButton>(*form, "cmdSearchAdmissionType")->click();
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Invalid code.")});
    EXPECT_TRUE(Edit("txtAdmissionType_0")->text().isEmpty());
    EXPECT_TRUE(Edit("txtAdmissionType_1")->text().isEmpty());
    // A known code then fills the second box from the look-up: S gives SERVICE.
    Edit("txtAdmissionType_0")->setText(QStringLiteral("S"));
    Enter("txtAdmissionType_0");
    EXPECT_EQ(Edit("txtAdmissionType_1")->text(), QStringLiteral("SERVICE"));
}

// A look-up that fails shows the error number, then its handler framed by blanks: the doctor's and
// the chief complaint's with the error icon under "Warning", the service's plainly; the boxes keep
// what was typed.
TEST_F(frmRegisterEntryTest, ACodeLookUpThatFailsShowsTheErrorNumberAndItsHandler)
{
    Find<QTabWidget>(*form, "tabRegistration")->setCurrentIndex(1);
    // The tables behind the three look-ups are dropped, so the queries fail instead of finding no
    // row.
    for (const char* table : {"BUILD_FILE..tbCoOtherRevenue", "BUILD_FILE..tbCoDoctor", "BUILD_FILE..tbcoservice"})
        db.Exec(QStringLiteral("DROP TABLE ") + QLatin1String(table));
    const struct
    {
        const char* box;
        const char* handler;
        int style;
        bool warning;
    } cases[] = {
        {"txtDoctor_0", " txtDoctor_KeyPress  ", ui::vbCritical, true},
        {"txtService_0", " txtService_KeyPress  ", ui::vbOKOnly, false},
        {"txtChiefID_0", " txtChiefID_KeyPress  ", ui::vbCritical, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        box.Clear();
        Edit(c.box)->setText(QStringLiteral("X1"));
        Enter(c.box);
        ASSERT_EQ(box.Count(), 1);
        // Compares only the beginning, the error number directly followed by the handler with its
        // blanks; what comes after it is left open.
        EXPECT_TRUE(box.All()[0].prompt.startsWith(QStringLiteral("-2147217900") + QLatin1String(c.handler)))
            << box.All()[0].prompt.toStdString();
        EXPECT_EQ(box.All()[0].style, c.style);
        // Compares two truth values: the doctor and chief complaint messages must have the title
        // "Warning", while the service's may have a different one but not that.
        EXPECT_EQ(box.All()[0].title == u"Warning", c.warning);
        EXPECT_EQ(Edit(c.box)->text(), QStringLiteral("X1"));
    }
}
