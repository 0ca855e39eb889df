// From the ER patient list to the clinical tabs with the keyboard: a reading typed box by box with
// Enter and saved, a note typed and saved, and the next patient's chart showing that patient's
// readings only.
#include "registration/PatientListFixture.h"

#include "ChartFromListSupport.h"

#include "chart/ChartWindows.h"
#include "chart/clinical/NursesNotesTab.h"
#include "chart/clinical/VitalSignsTab.h"
#include "chart/frmFinal.h"
#include "foundation/Globals.h"
#include "foundation/LookupGlobals.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "registration/frmSearch.h"
#include "shell/ShellGlobals.h"
#include "suite/components/NurseRequestComponent.h"
#include "ui/FlexGrid.h"
#include "ui/MsgBox.h"
#include "ui/WindowRegistry.h"

#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest/QTest>

namespace {

using registration::ListState;

class ClinicalTabsFromList : public PatientListFixture
{
protected:
    void SetUp() override
    {
        PatientListFixture::SetUp();
        registration::RegisterWindows();
        chart::RegisterWindows();
        foundation::SetLoggedInEmployee(QStringLiteral("N1001"), QStringLiteral("REYES, ANA"));
        shell::Siblings().NurseRequests = suite::CreateNurseRequestComponent();
        db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES ('EREditNotes', '1', '1')"));
        Patient(QStringLiteral("VS0001"), QStringLiteral("ALMACIGA"), QStringLiteral("TERESA"));
        Patient(QStringLiteral("VS0002"), QStringLiteral("BALETE"), QStringLiteral("RAMON"));
        Visit(QStringLiteral("V93001B"), QStringLiteral("VS0001"), Now().addSecs(-3600));
        Visit(QStringLiteral("V93002B"), QStringLiteral("VS0002"), Now().addSecs(-1800));
        ui::SetModalHook([](QDialog* dialog) {
            if (qobject_cast<foundation::frmTransaction_UserValidation*>(dialog)) {
                foundation::G().ValidatedUserID = QStringLiteral("N1001");
                return int(QDialog::Accepted);
            }
            return int(QDialog::Rejected);
        });
    }

    void TearDown() override
    {
        ui::SetModalHook({});
        if (QWidget* open = ListState().ChartWindow)
            delete open;
        ui::UnregisterWindow(QStringLiteral("frmFinal"));
        shell::Siblings().NurseRequests.reset();
        foundation::ResetLookupValues();
        PatientListFixture::TearDown();
    }
};

TEST_F(ClinicalTabsFromList, ANurseRecordsAReadingAndANoteWithTheKeyboard)
{
    FakeMainWindow main;
    auto* list = ListInMainWindow(main);
    ASSERT_NE(list, nullptr);

    chart::frmFinal* chart = EnterOnVisit(*list, QStringLiteral("V93001B"));
    ASSERT_NE(chart, nullptr);
    chart->tabSSTab1->setCurrentIndex(chart::frmFinal::VitalSigns);
    chart::VitalSignsTab& vitals = *chart->vitalSigns();
    vitals.txtBloodPressure[0]->setFocus();
    for (const char* value : {"130", "85", "37.2", "20", "88", "97"}) {
        QWidget* field = chart->focusWidget();
        ASSERT_NE(qobject_cast<QLineEdit*>(field), nullptr) << value;
        QTest::keyClicks(field, QString::fromLatin1(value));
        QTest::keyClick(field, Qt::Key_Return);
    }
    ASSERT_TRUE(vitals.cmdSaveVitalSign->isEnabled());
    vitals.cmdSaveVitalSign->setFocus();
    QTest::keyClick(vitals.cmdSaveVitalSign, Qt::Key_Space);
    EXPECT_EQ(box.Count(), 0) << box.Texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(vitals.mshflexProcessed3->TextMatrix(1, 2), QStringLiteral("130/85"));
    // The reading's date and time (with its AM or PM) and the nurse's name read whole.
    for (const int c : {1, 7}) {
        const QString shown = vitals.mshflexProcessed3->TextMatrix(1, c);
        ASSERT_FALSE(shown.isEmpty()) << c;
        EXPECT_GE(vitals.mshflexProcessed3->columnWidth(c),
                  vitals.mshflexProcessed3->fontMetrics().horizontalAdvance(shown) + 6)
            << shown.toStdString();
    }

    chart->tabSSTab1->setCurrentIndex(chart::frmFinal::NursesNotes);
    chart::NursesNotesTab& notes = *chart->nursesNotes();
    EXPECT_EQ(chart->focusWidget(), notes.txtNotesEntry);
    QTest::keyClicks(notes.txtNotesEntry, QStringLiteral("BP 130/85, pt's headache eased."));
    notes.cmdSaveNotes[0]->setFocus();
    QTest::keyClick(notes.cmdSaveNotes[0], Qt::Key_Space);
    EXPECT_EQ(notes.mshflexPrevNotes->Rows(), 2);
    EXPECT_EQ(db.Conn()
                  .open(QStringLiteral("SELECT Notes FROM STATION..tbNurseNotes WHERE IDNum = 'V93001B'"))
                  .Text(QStringLiteral("Notes")),
              QStringLiteral("BP 130/85, pt`s headache eased."));

    // The next patient's chart loads that patient's readings when the tab is chosen.
    chart = EnterOnVisit(*list, QStringLiteral("V93002B"));
    ASSERT_NE(chart, nullptr);
    chart->tabSSTab1->setCurrentIndex(chart::frmFinal::VitalSigns);
    EXPECT_EQ(chart->vitalSigns()->mshflexProcessed3->Rows(), 2);
    EXPECT_TRUE(chart->vitalSigns()->mshflexProcessed3->TextMatrix(1, 2).isEmpty());
}

// The chart opens with the pages of its other tabs unbuilt; each is built when first shown. A page
// built for one patient and one first shown for the next both show the next patient only.
TEST_F(ClinicalTabsFromList, TabPagesAreBuiltWhenFirstShownAndShowTheChartsCurrentPatient)
{
    // The notes list names their author.
    db.Exec(QStringLiteral("INSERT INTO PASSWORD..tbPasswordMain (EmployeeID, LastName, FirstName) SELECT 'N1001', "
                           "'REYES', 'ANA' WHERE NOT EXISTS (SELECT 1 FROM PASSWORD..tbPasswordMain WHERE "
                           "EmployeeID = 'N1001')"));
    // Each visit's note on a shift of its own, which the notes list shows.
    for (const auto& [visit, shift] : {std::pair{"V93001B", "6PM-6AM"}, std::pair{"V93002B", "6AM-6PM"}})
        db.Exec(
            QStringLiteral("INSERT INTO STATION..tbNurseNotes (IDNum, Transdate, Dayshift, Notes, UserID, StationID) "
                           "VALUES (?, '2024-05-11 09:00:00', ?, 'A NOTE', 'N1001', 'ER')"),
            {QString::fromLatin1(visit), QString::fromLatin1(shift)});
    FakeMainWindow main;
    auto* list = ListInMainWindow(main);
    ASSERT_NE(list, nullptr);

    chart::frmFinal* chart = EnterOnVisit(*list, QStringLiteral("V93001B"));
    ASSERT_NE(chart, nullptr);
    const int lazy[] = {chart::frmFinal::ViewResults,
                        chart::frmFinal::VitalSigns,
                        chart::frmFinal::NursesNotes,
                        chart::frmFinal::ClinicalSummary,
                        chart::frmFinal::ScheduleOperation};
    for (int tab : lazy)
        EXPECT_FALSE(chart->PageBuilt(tab)) << tab;
    EXPECT_EQ(chart->findChild<chart::VitalSignsTab*>(), nullptr);
    EXPECT_EQ(chart->findChild<chart::NursesNotesTab*>(), nullptr);
    EXPECT_EQ(chart->tabSSTab1->currentIndex(), chart::frmFinal::SendRequests);

    // The vital signs: built on arrival, with its save button set for the visit.
    chart->tabSSTab1->setCurrentIndex(chart::frmFinal::VitalSigns);
    ASSERT_EQ(chart->tabSSTab1->currentIndex(), chart::frmFinal::VitalSigns);
    ASSERT_TRUE(chart->PageBuilt(chart::frmFinal::VitalSigns));
    EXPECT_FALSE(chart->PageBuilt(chart::frmFinal::NursesNotes));
    EXPECT_NE(chart->cmdSaveVitalSign, nullptr);
    EXPECT_EQ(chart->findChild<chart::VitalSignsTab*>(), chart->vitalSigns());

    // The next patient: the vital signs (built before) and the notes (first shown now) show only
    // that patient.
    chart = EnterOnVisit(*list, QStringLiteral("V93002B"));
    ASSERT_NE(chart, nullptr);
    chart->tabSSTab1->setCurrentIndex(chart::frmFinal::VitalSigns);
    EXPECT_TRUE(chart->vitalSigns()->mshflexProcessed3->TextMatrix(1, 2).isEmpty());
    chart->tabSSTab1->setCurrentIndex(chart::frmFinal::NursesNotes);
    ASSERT_TRUE(chart->PageBuilt(chart::frmFinal::NursesNotes));
    const ui::FlexGrid& notes = *chart->nursesNotes()->mshflexPrevNotes;
    const auto shows = [&notes](const QString& text) {
        for (int r = 1; r < notes.Rows(); ++r) {
            for (int c = 0; c < notes.Cols(); ++c) {
                if (notes.TextMatrix(r, c).contains(text))
                    return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(shows(QStringLiteral("6AM-6PM")));
    EXPECT_FALSE(shows(QStringLiteral("6PM-6AM")));
    EXPECT_EQ(box.Count(), 0) << box.Texts().join(QStringLiteral(" | ")).toStdString();
}

} // namespace
