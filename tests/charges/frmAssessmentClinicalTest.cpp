// The clinical and walk-in assessment windows: the line rules of both as one table, the remarks
// and specimen dialog, the clinical save with its remarks and specimens, the revoke (right 22 of
// the signer) and the reprint.
#include "AssessmentWindowFixture.h"
#include "support/CloseWays.h"

#include "charges/frmAssessmentClinical.h"
#include "charges/frmAssessmentEntry.h"
#include "charges/frmClinicalAssessmentRemarks.h"
#include "chart/ChartHeader.h"
#include "foundation/CurrentPatient.h"
#include "support/Awaited.h"
#include "ui/FlexGrid.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeWidget>

namespace {

using charges::frmAssessmentClinical;
using charges::frmAssessmentEntry;
using charges::frmClinicalAssessmentRemarks;
namespace ChargeCol = charges::ChargeCol;
namespace ClinicalCol = charges::ClinicalCol;
namespace ClinListCol = charges::ClinListCol;
namespace ChargeCol = charges::ChargeCol;
using foundation::G;

// The departments both helpers hand to their window; the code also serves as the name, so a test
// about the names' width hands over a list of its own.
const char* const kClinicalDepts[] = {"LB", "XR", "US", "CT", "HS", "NU", "PT", "PA", "PH", "CS", "MD", "OX", "ER"};

// Holds at most one window of each kind and the answers for the remarks dialog that opens while an
// exam is typed. The message box, the sign-in, the captured reports and the dialog handlers come
// from the base class, so a test queues its answers before the step that asks for them.
class ClinicalAssessment : public AssessmentWindowFixture
{
protected:
    void SetUp() override
    {
        AssessmentWindowFixture::SetUp();
        // The exams' own rules: the demo's laboratory, X-ray and ultrasound services (which the
        // window would take first, as services) are left out.
        db.Exec(QStringLiteral("DELETE FROM BUILD_FILE..tbCoOtherRevenue WHERE OtherSectionID IN ('LB', 'XR', 'US')"));
        // The nurse types the remarks asked for and takes the first specimen listed.
        dialogs["frmClinicalAssessmentRemarks"] = [this](QDialog* d) {
            auto* dialog = static_cast<frmClinicalAssessmentRemarks*>(d);
            ++remarksShown;
            dialog->txtRemarks->setPlainText(remarksToType);
            // With one specimen or none the dialog has already set the code itself, so there is
            // nothing to pick.
            if (dialog->MultipleSpecimens())
                dialog->mshflexSpecimen_Click(1);
            dialog->cmdOption_Click();
        };
    }
    void TearDown() override
    {
        // The windows go before the base tears down, as they may still use what it holds.
        clinical.reset();
        walkIn.reset();
        AssessmentWindowFixture::TearDown();
    }
    // Opens a fresh clinical window and hands it the visit before it is shown. The window of an
    // earlier call is destroyed, so a reference kept from that call is no longer valid. The room
    // matters for an admission, whose price class follows from it; the default visit has none.
    frmAssessmentClinical& Clinical(const QString& idNum = QStringLiteral("240001B"), const QString& room = QString())
    {
        clinical = std::make_unique<frmAssessmentClinical>();
        chart::ChartHandOver h;
        h.header.idNum = idNum;
        h.header.hospNum = QStringLiteral("10001");
        h.header.patient = QStringLiteral("DELA PAZ, ROSARIO");
        h.header.room = room;
        h.header.age = QStringLiteral("45");
        h.header.sex = QStringLiteral("F");
        h.header.doctor2 = QStringLiteral("SALVADOR, ERNESTO");
        h.stationCode = QStringLiteral("ER");
        for (const char* d : kClinicalDepts)
            h.departments.append({QLatin1String(d), QLatin1String(d)});
        clinical->TakeChartHandOver(h);
        clinical->show();
        // Set on each call, after the window is up: a test that wants one of these off must switch
        // it after Clinical(), or this would turn it on again.
        G().HospitalShowAmount = true;
        G().HospitalPrintChargeSlip = true;
        return *clinical;
    }
    // The walk-in counterpart: it gets departments and a station but no patient, and it leaves
    // HospitalPrintChargeSlip as it was.
    frmAssessmentEntry& WalkIn()
    {
        walkIn = std::make_unique<frmAssessmentEntry>();
        QList<shell::ChargingDepartment> departments;
        for (const char* d : kClinicalDepts)
            departments.append({QLatin1String(d), QLatin1String(d)});
        walkIn->ShowDepartments(departments, QStringLiteral("ER"));
        walkIn->show();
        G().HospitalShowAmount = true;
        return *walkIn;
    }
    // Types into the editor where it stands and presses Enter.
    template <typename W>
    void Enter(W& w, const QString& text)
    {
        w.txtEntry->setText(text);
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
    }
    // Types a department and an item on a row. The first cell alone is chosen here; the second
    // Enter counts on the window having moved its editor on to the item once the department was
    // accepted.
    template <typename W>
    void Line(W& w, int row, const QString& dept, const QString& item)
    {
        w.Entry().MoveTo(row, 1);
        Enter(w, dept);
        Enter(w, item);
    }
    // Finds the first list row with this status, read from the column the caller names, starting
    // at 1 to pass over the headings. An empty column6 matches any slip number. It returns -1 when
    // nothing fits, which is not a row to go on with.
    int ListRow(const QString& column6, int statusCol, const QString& status)
    {
        for (int r = 1; r < clinical->mshflexList->Rows(); ++r)
            if ((column6.isEmpty() || clinical->mshflexList->TextMatrix(r, ClinListCol::SlipNumber) == column6) &&
                clinical->mshflexList->TextMatrix(r, statusCol).trimmed() == status)
                return r;
        return -1;
    }

    std::unique_ptr<frmAssessmentClinical> clinical;
    std::unique_ptr<frmAssessmentEntry> walkIn;
    // Read when the dialog opens, so it has to be set before the line that brings the dialog up.
    QString remarksToType;
    int remarksShown = 0;
};

// The department list beside the entry grid shows each department's name whole: the code column
// takes only the codes' room.
TEST_F(ClinicalAssessment, TheDepartmentNamesShowWhole)
{
    WalkIn();
    walkIn->ShowDepartments({{QStringLiteral("PT"), QStringLiteral("PHYSICAL THERAPY")},
                             {QStringLiteral("NU"), QStringLiteral("NUCLEAR MEDICINE")}},
                            QStringLiteral("ER"));
    QTreeWidget& list = *walkIn->lvwDepartments;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        const QString name = list.topLevelItem(i)->text(1);
        // The column must be at least 6 pixels wider than the name: a name of 100 pixels needs
        // 106.
        EXPECT_GE(list.columnWidth(1), list.fontMetrics().horizontalAdvance(name) + 6) << name.toStdString();
    }
}

// As the windows open (the clinical one with its patient's header), every column of a line shows
// in the entry grid: the nurse sees the quantity and the amount she types without scrolling.
TEST_F(ClinicalAssessment, TheEntryGridShowsEveryColumnOfALine)
{
    // Both windows live in their own fixture members, so opening the second does not invalidate
    // the first one's grid.
    for (ui::FlexGrid* grid : {Clinical().mshflexEntry, WalkIn().mshflexEntry}) {
        SCOPED_TRACE(grid->window()->objectName().toStdString());
        QCoreApplication::processEvents();
        for (int c = 0; c < grid->Cols(); ++c) {
            if (grid->ColHidden(c) || grid->columnWidth(c) <= 1)
                continue;
            // A column's right edge must lie inside the viewport: one that starts at 300 and is 80
            // wide needs a viewport of at least 380.
            EXPECT_LE(grid->columnViewportPosition(c) + grid->columnWidth(c), grid->viewport()->width())
                << grid->TextMatrix(0, c).toStdString();
        }
    }
}

// The header of a long name and doctor: every box shows its text whole, and no box lies over its
// neighbour's caption; the empty list says so whole.
TEST_F(ClinicalAssessment, TheHeaderShowsWholeWithoutCoveringACaption)
{
    frmAssessmentClinical& w = Clinical();
    chart::ChartHandOver h;
    h.header.idNum = QStringLiteral("240002B");
    h.header.hospNum = QStringLiteral("10002");
    h.header.patient = QStringLiteral("VILLANUEVA, MARCO SANTOS");
    h.header.doctor1 = QStringLiteral("MONTEMAYOR, CECILIA REYES");
    h.header.dateAdmitted = QStringLiteral("12/15/2026 12:26:11 PM");
    h.stationCode = QStringLiteral("ER");
    // Handed over once more to a window that is already on screen, so the layout has to adapt to
    // the longer texts.
    w.TakeChartHandOver(h);
    QCoreApplication::processEvents();
    const QList<QLabel*> captions = w.frame3->findChildren<QLabel*>();
    for (QLineEdit* field : w.frame3->findChildren<QLineEdit*>()) {
        if (!field->isVisible())
            continue;
        EXPECT_GE(field->width(), field->minimumWidth()) << field->objectName().toStdString();
        for (QLabel* caption : captions) {
            if (!caption->isVisible())
                continue;
            // geometry() is relative to the parent, so the two rectangles can be compared only
            // when box and caption sit in the same one.
            EXPECT_FALSE(field->geometry().intersects(caption->geometry()))
                << field->objectName().toStdString() << " over " << caption->text().toStdString();
        }
    }
    EXPECT_GE(w.txtMessage->width(), w.txtMessage->fontMetrics().horizontalAdvance(w.txtMessage->text()));
}

// One table for both windows: each case opens a new window, applies its settings, types one line
// and compares price, amount and message boxes. Read the cases against each other: X001 costs 400,
// a portable machine makes it 500, and a RadioPortableAmount of 250 makes it 650. With the flat
// mark-up, service 5914 keeps its price of 300 while its amount becomes 350, so the mark-up goes
// into the amount alone.
TEST_F(ClinicalAssessment, LineRulesOfBothWindows)
{
    const QString notify = QStringLiteral("Please notify your IT department.");
    const QString zero =
        QStringLiteral("Records indicate that the amount of the item is zero(0)! \r\nPlease contact EDP for further assistance.");
    const struct
    {
        const char* name;
        char window; // 'C' clinical, 'W' walk-in
        const char* idNum;
        const char* room;
        // Run after the window is open and before the line is typed, since both helpers switch
        // amounts on and would undo a case that hides them.
        std::function<void()> settings;
        const char* dept;
        const char* item;
        // Answers queued for the boxes in the order they come up; a case without a question leaves
        // it empty.
        std::vector<int> answers;
        // Price and amount are compared as the cell's exact text, so the leading blank of the
        // walk-in package's price counts, and an empty string means a cell left empty, not zero.
        const char* price;
        const char* amount;
        QString message; // every box shown, joined; a box's text is matched by its start
    } cases[] = {
        {"lab exam, ER visit: class A", 'C', "240001B", "", {}, "LB", "L001", {}, "250", "250", {}},
        {"the setting's class", 'C', "240001B", "", [this] { Setting(QStringLiteral("ERClinAssessRate"), QStringLiteral("C")); },
         "LB", "L001", {}, "300", "300", {}},
        {"international rate", 'C', "240001B", "", [] { G().NursingInternationalRateClass = true; }, "XR", "X001",
         {ui::vbNo}, "450", "450", QStringLiteral("Use Portable Machine?")},
        {"portable X-ray", 'C', "240001B", "", {}, "XR", "X001", {ui::vbYes}, "500", "500",
         QStringLiteral("Use Portable Machine?")},
        {"portable X-ray, fee 250", 'C', "240001B", "",
         [this] { Setting(QStringLiteral("RadioPortableAmount"), QStringLiteral("250")); }, "XR", "X001", {ui::vbYes},
         "650", "650", QStringLiteral("Use Portable Machine?")},
        {"portable question hidden", 'C', "240001B", "", [this] { Setting(QStringLiteral("HidePortableClinAss")); }, "XR",
         "X001", {}, "400", "400", {}},
        {"portable ultrasound: always 100", 'C', "240001B", "",
         [this] { Setting(QStringLiteral("RadioPortableAmount"), QStringLiteral("250")); }, "US", "U001", {ui::vbYes},
         "1900", "1900", QStringLiteral("Use Portable Machine?")},
        {"admission: the room's class", 'C', "2400123", "301", {}, "PA", "R001", {}, "160", "160", {}},
        {"admission at the RateB site", 'C', "2400123", "401", [] { G().HospitalClientCode = QStringLiteral("BELOQ"); },
         "LB", "L001", {}, "275", "275", {}},
        {"no class, amounts hidden: refused", 'C', "2400123", "409", [] { G().HospitalShowAmount = false; }, "LB", "L001",
         {}, "", "", zero},
        {"service with the flat mark-up", 'C', "240001B", "", [] { G().HospitalMarkUp = true; }, "ER", "5914", {}, "300",
         "350", {}},
        {"inactive stock item", 'C', "240001B", "", {}, "PH", "7005", {}, "", "",
         QStringLiteral("Record is inactive. Please check build file of items.")},
        {"doctor's fee typed later", 'C', "240001B", "", {}, "MD", "D0101", {}, "0", "", {}},
        {"rate unreadable: error box, no price", 'C', "240001B", "",
         [this] {
             Setting(QStringLiteral("ERClinAssessRate"), QStringLiteral("I"));
             db.Exec(QStringLiteral("DROP TABLE STATION..tbNurseRateByClass"));
         },
         "LB", "L001", {}, "", "", notify},
        {"walk-in service: class A, amount after the quantity", 'W', "", "", {}, "ER", "5914", {}, "300", "", {}},
        {"walk-in service: class I", 'W', "", "", [] { G().NursingInternationalRateClass = true; }, "ER", "5914", {}, "330",
         "", {}},
        {"walk-in stock: out-patient price", 'W', "", "", {}, "PH", "M002", {}, "350", "350", {}},
        {"walk-in package: class A", 'W', "", "", {}, "PH", "KIT1P", {}, " 380", "380", {}},
        {"walk-in doctor's fee", 'W', "", "", {}, "MD", "D0101", {}, "0", "0", {}},
        {"walk-in inactive stock item", 'W', "", "", {}, "PH", "7005", {}, "", "",
         QStringLiteral("Record is inactive. Please check build file of items.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The settings of the case before are removed and the parameters loaded again, so that the
        // program does not go on with the values it had read.
        db.Exec(QStringLiteral("DELETE FROM STATION..tbNurseSetup"));
        foundation::Parameters().LoadParameters();
        QString price;
        QString amount;
        box.Clear();
        if (c.window == 'C') {
            frmAssessmentClinical& w = Clinical(QLatin1String(c.idNum), QLatin1String(c.room));
            if (c.settings)
                c.settings();
            for (int a : c.answers)
                box.Answer(a);
            Line(w, 1, QLatin1String(c.dept), QLatin1String(c.item));
            price = w.mshflexEntry->TextMatrix(1, ChargeCol::UnitPrice);
            amount = w.mshflexEntry->TextMatrix(1, ChargeCol::Amount);
        } else {
            frmAssessmentEntry& w = WalkIn();
            if (c.settings)
                c.settings();
            for (int a : c.answers)
                box.Answer(a);
            Line(w, 1, QLatin1String(c.dept), QLatin1String(c.item));
            price = w.mshflexEntry->TextMatrix(1, ChargeCol::UnitPrice);
            amount = w.mshflexEntry->TextMatrix(1, ChargeCol::Amount);
        }
        EXPECT_EQ(price, QLatin1String(c.price));
        EXPECT_EQ(amount, QLatin1String(c.amount));
        const QString shownText = box.Texts().join(u'|');
        // No message expected means that no box at all may have come up; otherwise the text may
        // stand anywhere among the boxes.
        if (c.message.isEmpty())
            EXPECT_TRUE(shownText.isEmpty()) << shownText.toStdString();
        else
            EXPECT_TRUE(shownText.startsWith(c.message) || shownText.contains(c.message)) << shownText.toStdString();
        // These globals outlive the window and would change the next case's prices.
        // HospitalShowAmount needs no reset here, as the helpers turn it on again.
        G().NursingInternationalRateClass = false;
        G().HospitalMarkUp = false;
        G().HospitalClientCode.clear();
    }
}

TEST_F(ClinicalAssessment, ExamLinesTakeRemarksAndSpecimenAndRefuseADuplicate)
{
    frmAssessmentClinical& w = Clinical();
    remarksToType = QStringLiteral("FASTING");
    Line(w, 1, QStringLiteral("LB"), QStringLiteral("L003")); // several specimens: the first is picked
    EXPECT_EQ(w.mshflexEntry->TextMatrix(1, ClinicalCol::Specimen), QStringLiteral("S02"));
    EXPECT_EQ(w.mshflexEntry->TextMatrix(1, ClinicalCol::Remarks), QStringLiteral("FASTING"));
    EXPECT_EQ(w.mshflexEntry->TextMatrix(1, ChargeCol::Qty), QStringLiteral("1"));
    EXPECT_EQ(w.mshflexEntry->Col(), ChargeCol::Qty); // the line goes on at its quantity
    // The three rows are the headings, the finished line and the empty one.
    EXPECT_EQ(w.mshflexEntry->Rows(), 3);           // complete: a new line waits
    remarksToType.clear();
    Line(w, 2, QStringLiteral("LB"), QStringLiteral("L031")); // no specimen: "0"
    EXPECT_EQ(w.mshflexEntry->TextMatrix(2, ClinicalCol::Specimen), QStringLiteral("0"));
    // Opened once for each accepted exam, also for L031, which has no specimen to pick.
    EXPECT_EQ(remarksShown, 2);
    box.Clear();
    Line(w, 3, QStringLiteral("LB"), QStringLiteral("L003"));
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Can't charge the same exam.")});
    // The refused code is not left in the cell, so a later save cannot take it up.
    EXPECT_TRUE(w.mshflexEntry->TextMatrix(3, ChargeCol::Code).isEmpty());
}

// A refused quantity puts back the 1 the line had. Both 2 and 0 break the range, while 1/2 lies
// inside it and is stopped by the check for whole numbers.
TEST_F(ClinicalAssessment, QuantityChecksOfALaboratoryLine)
{
    frmAssessmentClinical& w = Clinical();
    Line(w, 1, QStringLiteral("LB"), QStringLiteral("L001"));
    const struct
    {
        const char* typed;
        const char* message;
        const char* quantity;
    } cases[] = {
        {"2", "Quantity should be > 0 and <= 1.", "1"},
        {"0", "Quantity should be > 0 and <= 1.", "1"},
        {"1/2", "You are only allowed to enter whole number for quantity.", "1"},
        {"1", "", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        box.Clear();
        // Back to the quantity each time, as an accepted one moves the entry on.
        w.Entry().MoveTo(1, ChargeCol::Qty);
        Enter(w, QLatin1String(c.typed));
        EXPECT_EQ(box.Texts().join(u'|'), QLatin1String(c.message));
        EXPECT_EQ(w.mshflexEntry->TextMatrix(1, ChargeCol::Qty), QLatin1String(c.quantity));
    }
}

TEST_F(ClinicalAssessment, AnOxygenLineReadWithoutAReadingKeepsOneUnit)
{
    frmAssessmentClinical& w = Clinical();
    w.Entry().MoveTo(1, ChargeCol::Dept);
    Enter(w, QStringLiteral("OX"));
    Enter(w, QStringLiteral("OX02"));
    w.Entry().MoveTo(1, ChargeCol::Qty);
    box.Answer(ui::vbYes); // a PSI oxygen; the reading is closed without one
    Enter(w, QStringLiteral("5"));
    // Answering Yes makes the quantity depend on a reading. As none is given, the typed 5 is
    // dropped for 1 and the amount equals one unit's price.
    EXPECT_EQ(w.mshflexEntry->TextMatrix(1, ChargeCol::Qty), QStringLiteral("1"));
    EXPECT_EQ(w.mshflexEntry->TextMatrix(1, ChargeCol::Amount), w.mshflexEntry->TextMatrix(1, ChargeCol::UnitPrice));
    EXPECT_TRUE(w.CompleteRow(1));
}

// Drives the dialog directly, without exec(): the constructor looks up the exam's specimens and
// cmdOption_Click stands for the OK button, leaving its answers in AssessmentRemarks,
// SelectedSpecimenCode and result().
TEST_F(ClinicalAssessment, TheRemarksDialog)
{
    // Apostrophes become backquotes, line breaks blanks; 500 characters stay whole.
    {
        frmClinicalAssessmentRemarks d(QStringLiteral("X001"), QStringLiteral("XR"));
        // isHidden() rather than isVisible(): the dialog itself is not shown, so isVisible() would
        // be false for the frame in any case.
        EXPECT_TRUE(d.fraSpecimen->isHidden());
        d.txtRemarks->setPlainText(QStringLiteral("  PATIENT'S LEFT\nARM  "));
        d.cmdOption_Click();
        // Outer blanks are trimmed, and the one line break turns into two blanks between LEFT and
        // ARM.
        EXPECT_EQ(d.AssessmentRemarks, QStringLiteral("PATIENT`S LEFT  ARM"));
        // An X-ray has no specimen code at all, unlike a laboratory exam without specimens, which
        // gets 0.
        EXPECT_TRUE(d.SelectedSpecimenCode.isEmpty());
        frmClinicalAssessmentRemarks longer(QStringLiteral("X001"), QStringLiteral("XR"));
        longer.txtRemarks->setPlainText(QString(500, u'A'));
        longer.cmdOption_Click();
        EXPECT_EQ(longer.AssessmentRemarks.size(), 500);
    }
    // One specimen: taken at once; none: "None" and code "0".
    {
        frmClinicalAssessmentRemarks one(QStringLiteral("L001"), QStringLiteral("LB"));
        EXPECT_EQ(one.SelectedSpecimenCode, QStringLiteral("S01"));
        EXPECT_FALSE(one.MultipleSpecimens());
        frmClinicalAssessmentRemarks none(QStringLiteral("L031"), QStringLiteral("LB"));
        EXPECT_EQ(none.SelectedSpecimenCode, QStringLiteral("0"));
        EXPECT_EQ(none.lblSpecimen1->text(), QStringLiteral("None"));
        none.cmdOption_Click();
        EXPECT_EQ(none.result(), QDialog::Accepted);
    }
    // Several: OK insists on a pick; the pick sets code and description.
    frmClinicalAssessmentRemarks several(QStringLiteral("L003"), QStringLiteral("LB"));
    EXPECT_TRUE(several.MultipleSpecimens());
    EXPECT_EQ(several.mshflexSpecimen->Rows(), 3);
    several.cmdOption_Click();
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Please select specimen.")});
    EXPECT_NE(several.result(), QDialog::Accepted);
    // Enter on the list takes no specimen until the arrows move onto one.
    QTest::keyClick(several.mshflexSpecimen, Qt::Key_Return);
    EXPECT_EQ(several.SelectedSpecimenCode, QString());
    // Making a cell current stands for the arrow keys; from then on Enter takes the specimen of
    // that row.
    several.mshflexSpecimen->setCurrentCell(1, 2);
    QTest::keyClick(several.mshflexSpecimen, Qt::Key_Return);
    EXPECT_EQ(several.SelectedSpecimenCode, QStringLiteral("S02"));
    several.mshflexSpecimen_Click(2);
    EXPECT_EQ(several.SelectedSpecimenCode, QStringLiteral("S04"));
    EXPECT_EQ(several.lblSpecimen1->text(), QStringLiteral("PLASMA (HEPARIN)"));
    several.cmdOption_Click();
    EXPECT_EQ(several.result(), QDialog::Accepted);
}

// Follows one slip through the whole save: two typed lines, a cancelled sign-in, a second try,
// then the stored rows, the printed slip and the refreshed list.
TEST_F(ClinicalAssessment, SavesOneSlipWithRemarksAndSpecimensAndPrintsThem)
{
    Setting(QStringLiteral("CSlipFormat"), QStringLiteral("000000"));
    frmAssessmentClinical& w = Clinical();
    // Read before the save, since the counter holds the number the next slip takes and is raised
    // by one afterwards.
    const int assessNum = Count(QStringLiteral("SELECT AssessNum FROM PATIENT_DATA..tbERChargeSlip"));
    remarksToType = QStringLiteral("FASTING");
    Line(w, 1, QStringLiteral("LB"), QStringLiteral("L001"));
    remarksToType.clear();
    box.Answer(ui::vbYes); // portable
    Line(w, 2, QStringLiteral("XR"), QStringLiteral("X001"));
    // Cancelled sign-in, then No: nothing stored, the grid kept.
    signInUser.clear();
    // An empty sign-in user stands for the cancelled sign-in; No answers the box that follows.
    box.Answer(ui::vbNo);
    w.Command1_Click(0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbCashAssessment WHERE AssessType = 'L' AND idnum = '240001B' "
                                   "AND UserID = 'N1001' AND ItemID = 'X001'")),
              0);
    EXPECT_EQ(w.mshflexEntry->TextMatrix(2, ChargeCol::Code), QStringLiteral("X001"));
    signInUser = QStringLiteral("N1001");
    box.Clear();
    w.Command1_Click(0);
    // The station code and the counter padded to six digits: 42 gives ER000042.
    const QString number = QStringLiteral("ER%1").arg(assessNum, 6, 10, QLatin1Char('0'));
    EXPECT_EQ(Count(QStringLiteral("SELECT AssessNum FROM PATIENT_DATA..tbERChargeSlip")), assessNum + 1);
    const db::Recordset rs = db.Own().open(QStringLiteral("SELECT ItemID, Remarks, SpecimenID, Amount, AssessType FROM "
                                                           "BILLING..tbCashAssessment WHERE AssessNum = ? ORDER BY AssessID"),
                                            {number});
    ASSERT_EQ(rs.RecordCount(), 2) << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(rs.Rows()[0], (QVariantList{QStringLiteral("L001"), QStringLiteral("FASTING"), QStringLiteral("S01"), 250.0,
                                          QStringLiteral("L")}));
    // 400 for the exam and 100 for the portable machine.
    EXPECT_EQ(rs.Rows()[1][3].toDouble(), 500.0);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(Param(0, 0), number);
    EXPECT_EQ(Param(0, 10), QStringLiteral("SALVADOR, ERNESTO"));
    EXPECT_EQ(Param(0, 15), QStringLiteral("ORIGINAL COPY"));
    // A department without remarks is listed too, with nothing after the colon.
    EXPECT_EQ(Param(0, 16), QStringLiteral("FOR LB: FASTING, FOR XR: "));
    EXPECT_TRUE(reports[0].medicationSheet);
    // The window starts over; the list shows the new lines.
    EXPECT_EQ(w.mshflexEntry->Rows(), 2);
    EXPECT_GE(ListRow(number, ClinListCol::Status, QStringLiteral("UNPAID")), 1);
}

// The slip names the visit handed over, whatever the program's current patient and chart hold.
TEST_F(ClinicalAssessment, TheSlipNamesTheHandedVisit)
{
    frmAssessmentClinical& w = Clinical();
    chart::ChartHandOver h;
    h.header.idNum = QStringLiteral("240001B");
    h.header.hospNum = QStringLiteral("10001");
    h.stationCode = QStringLiteral("ER");
    for (const char* d : kClinicalDepts)
        h.departments.append({QLatin1String(d), QLatin1String(d)});
    // Values ending in A come with the hand-over; the B values below go into the program-wide
    // patient and visit. The slip must print the A set even though the B set is newer at the time
    // of saving.
    h.membership = QStringLiteral("MEMBER A");
    h.admissionType = QStringLiteral("ADMISSION A");
    h.accountCompany = QStringLiteral("COMPANY A");
    w.TakeChartHandOver(h);
    foundation::Patient().Choose(QStringLiteral("10002"), QStringLiteral("240002B"));
    foundation::Patient().Edit([](foundation::PatientDetails& d) { d.AccountCompany = QStringLiteral("COMPANY B"); });
    chart::CurrentVisit().Membership = QStringLiteral("MEMBER B");
    chart::CurrentVisit().AdmissionType = QStringLiteral("ADMISSION B");
    Line(w, 1, QStringLiteral("LB"), QStringLiteral("L001"));
    w.Command1_Click(0);
    // Reset before the assertions: a failing ASSERT_EQ leaves the test at once, and the B values
    // would stay behind for the tests that follow.
    foundation::Patient().Clear();
    chart::CurrentVisit() = chart::ChartVisit();
    ASSERT_EQ(reports.size(), 1) << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(Param(0, 4), QStringLiteral("MEMBER A"));
    EXPECT_EQ(Param(0, 5), QStringLiteral("COMPANY A"));
    EXPECT_EQ(Param(0, 11), QStringLiteral("ADMISSION A"));
}

TEST_F(ClinicalAssessment, ASaveNeedsACompleteLineAndNoDuplicates)
{
    frmAssessmentClinical& w = Clinical();
    w.Command1_Click(0);
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Can't save a blank data. Please enter charges first.")});
    box.Clear();
    Line(w, 1, QStringLiteral("MD"), QStringLiteral("D0101")); // no quantity yet
    w.Command1_Click(0);
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Please enter quantity to request for SALVADOR, ERNESTO.")});
    // Neither refusal got as far as the sign-in: the grid is checked first.
    EXPECT_EQ(signIns, 0);
}

// Two guards are tested in turn: the line's status, checked before the sign-in, and the signer's
// rights, checked after it. The rights belong to the person who signs, not to the user of the
// window.
TEST_F(ClinicalAssessment, RevokeNeedsAnUnpaidLineAndRightTwentyTwoOfTheSigner)
{
    // The list makes a line's status out of two columns: R in RecordStatus reads REVOKED, a filled
    // ORNumber is shown as it stands, OR-5 or GIVEN, and with both empty the line is UNPAID.
    db.Exec(QStringLiteral("INSERT INTO BILLING..tbCashAssessment (HospNum, idnum, TransDate, AssessNum, AssessType, RevenueID, "
                           "ItemID, Description, Quantity, Amount, StationID, ORNumber, RecordStatus) VALUES "
                           "('10001', '240001B', '2026-01-01 10:00:00', 'ER9', 'L', 'LB', 'L001', 'CBC', 1, 250, 'ER', 'OR-5', ''), "
                           "('10001', '240001B', '2026-01-01 10:00:00', 'ER9', 'L', 'LB', 'L002', 'URINALYSIS', 1, 120, 'ER', 'GIVEN', ''), "
                           "('10001', '240001B', '2026-01-01 10:00:00', 'ER9', 'L', 'XR', 'X001', 'CHEST', 1, 400, 'ER', '', 'R')"));
    // Rights are kept as one string of numbers behind bars. The old rows go first, so that N9001
    // holds 9 and 22 and N9002 holds 9 alone.
    db.Exec(QStringLiteral("DELETE FROM STATION..tbNurseUserRights WHERE EmployeeID IN ('N9001', 'N9002')"));
    db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseUserRights (EmployeeID, EmployeeRights) VALUES "
                           "('N9001', '|9|22'), ('N9002', '|9')"));
    frmAssessmentClinical& w = Clinical();
    const struct
    {
        const char* status;
        const char* message;
    } refused[] = {
        {"OR-5", "Can't revoke this assessment. It is already been PROCESSED BY the CASHIER."},
        {"GIVEN", "Can't revoke this assessment. It is already been PROCESSED BY the CASHIER."},
        {"REVOKED", "Can't revoke this asssessment. It is already been REVOKED."},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.status);
        box.Clear();
        // The double click carries no row; it acts on the current cell, which therefore has to be
        // set first.
        w.mshflexList->setCurrentCell(ListRow(QStringLiteral("ER9"), ClinListCol::Status, QLatin1String(c.status)), 2);
        w.mshflexList_DblClick();
        EXPECT_EQ(box.Texts(), QStringList{QLatin1String(c.message)});
    }
    EXPECT_EQ(signIns, 0);
    const int row = ListRow(QStringLiteral("3001"), ClinListCol::Status, QStringLiteral("UNPAID"));
    ASSERT_GE(row, 1);
    // Kept because the status, by which the row was found, changes with the revoke; the key still
    // finds the stored line afterwards.
    const QString key = w.mshflexList->TextMatrix(row, ClinListCol::LineKey);
    // A signer without right 22 is refused before anything is written.
    signInUser = QStringLiteral("N9002");
    box.Clear();
    w.mshflexList->setCurrentCell(row, 2);
    // Index 1 is Revoke and index 0 is Reprint, in the clicks as in the button array.
    w.cmdOption_Click(1);
    EXPECT_EQ(box.Texts().last(), QStringLiteral("Sorry, you don't have access right to revoke assessments."));
    // COALESCE makes a null and an empty status equal: either means that the line is not revoked.
    EXPECT_EQ(Value(QStringLiteral("SELECT COALESCE(RecordStatus, '') FROM BILLING..tbCashAssessment WHERE AssessID = ?"), {key}),
              QString());
    signInUser = QStringLiteral("N9001");
    box.Clear();
    w.mshflexList->setCurrentCell(ListRow(QStringLiteral("3001"), ClinListCol::Status, QStringLiteral("UNPAID")), 2);
    w.cmdOption_Click(1);
    EXPECT_EQ(box.Texts().last(), QStringLiteral("Assessment successfully revoked."));
    EXPECT_EQ(Value(QStringLiteral("SELECT RevokeBy || '/' || RevokeReason FROM BILLING..tbCashAssessment WHERE AssessID = ?"),
                    {key}),
              QStringLiteral("N9001/WRONG ITEM"));
}

// Both lines are on slip ER8, and the refusal goes by the chosen line, not by the slip: the
// revoked one is refused, the unpaid one prints.
TEST_F(ClinicalAssessment, ReprintCarriesTheSlipsRemarksAndRefusesARevokedLine)
{
    db.Exec(QStringLiteral("INSERT INTO BILLING..tbCashAssessment (HospNum, idnum, TransDate, AssessNum, AssessType, RevenueID, "
                           "ItemID, Description, Quantity, Amount, StationID, UserID, Remarks, ORNumber, RecordStatus) VALUES "
                           "('10001', '240001B', '2026-01-01 10:00:00', 'ER8', 'L', 'LB', 'L001', 'CBC', 1, 250, 'ER', 'N1001', 'FASTING', '', ''), "
                           "('10001', '240001B', '2026-01-01 10:00:00', 'ER8', 'L', 'XR', 'X001', 'CHEST', 1, 400, 'ER', 'N1001', '', '', 'R')"));
    frmAssessmentClinical& w = Clinical();
    w.mshflexList->setCurrentCell(ListRow(QStringLiteral("ER8"), ClinListCol::Status, QStringLiteral("REVOKED")), 2);
    w.cmdOption_Click(0);
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Can't reprint this asssessment. It is already been REVOKED.")});
    w.mshflexList->setCurrentCell(ListRow(QStringLiteral("ER8"), ClinListCol::Status, QStringLiteral("UNPAID")), 2);
    w.cmdOption_Click(0);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0].caption, QStringLiteral("Reprint Assessment Slip"));
    EXPECT_EQ(Param(0, 0), QStringLiteral("ER8"));
    EXPECT_EQ(Param(0, 8), Param(0, 9));
    // Who saved the lines, as the slip printed them: code and name as preparer, the name as poster.
    EXPECT_EQ(Param(0, 13), QStringLiteral("(N1001) DALISAY, MARICEL RAMOS"));
    EXPECT_EQ(Param(0, 14), QStringLiteral("DALISAY, MARICEL RAMOS"));
    EXPECT_EQ(Param(0, 15), QStringLiteral("REPRINTED COPY"));
    // XR is named although the slip's X-ray line is revoked: the remarks are gathered from both
    // lines stored under ER8.
    EXPECT_EQ(Param(0, 16), QStringLiteral("FOR LB: FASTING, FOR XR: "));
}

} // namespace

namespace {

// The nurse's keys only: a laboratory exam with its specimen and remarks and a portable X-ray are
// typed, saved, reprinted and the first line revoked, each button pressed with the space bar.
TEST_F(ClinicalAssessment, ByTheKeyboardATypedSlipIsSavedReprintedAndRevoked)
{
    // Replaces the fixture's handler for this test, as the dialog too has to be worked by keys.
    dialogs["frmClinicalAssessmentRemarks"] = [this](QDialog* d) {
        auto* dialog = static_cast<frmClinicalAssessmentRemarks*>(d);
        ++remarksShown;
        QTest::keyClicks(dialog->txtRemarks, QStringLiteral("FASTING"));
        if (dialog->MultipleSpecimens()) {
            dialog->mshflexSpecimen->setFocus();
            dialog->mshflexSpecimen->setCurrentCell(1, 2);
            QTest::keyClick(dialog->mshflexSpecimen, Qt::Key_Return);
        }
        QTest::keyClick(dialog->cmdOption, Qt::Key_Space);
    };
    frmAssessmentClinical& w = Clinical();
    // No cell is chosen here: the editor has to move on by itself from department to item to
    // quantity and then to the next line, so the calls must come in exactly that order.
    const auto type = [&w](const QString& text) {
        w.txtEntry->clear();
        QTest::keyClicks(w.txtEntry, text);
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
    };
    type(QStringLiteral("lb")); // typed in lower case, taken in capitals
    type(QStringLiteral("L003"));
    type(QStringLiteral("1")); // the quantity: the line is done, the next one waits
    box.Answer(ui::vbYes);     // the portable machine
    type(QStringLiteral("XR"));
    type(QStringLiteral("X001"));
    type(QStringLiteral("1"));
    EXPECT_EQ(w.mshflexEntry->TextMatrix(1, ClinicalCol::Specimen), QStringLiteral("S02"));
    EXPECT_EQ(w.mshflexEntry->TextMatrix(2, ChargeCol::Amount), QStringLiteral("500"));
    QTest::keyClick(w.Command1[0], Qt::Key_Space);
    ASSERT_EQ(reports.size(), 1) << box.Texts().join(u'|').toStdString();
    const QString slip = Param(0, 0);
    const int row = ListRow(slip, ClinListCol::Status, QStringLiteral("UNPAID"));
    ASSERT_GE(row, 1);
    w.mshflexList->setFocus();
    {
        // Puts the cell on a neighbouring row without telling the window, so that the arrow key
        // alone brings the choice about. For row 3 the cell goes to 2 and Down follows; for row 1
        // it goes to 2 and Up follows.
        const QSignalBlocker block(w.mshflexList);
        w.mshflexList->setCurrentCell(row > 1 ? row - 1 : row + 1, 2);
    }
    QTest::keyClick(w.mshflexList, row > 1 ? Qt::Key_Down : Qt::Key_Up); // chosen with the arrow keys
    EXPECT_TRUE(w.cmdOption[0]->isEnabled());
    QTest::keyClick(w.cmdOption[0], Qt::Key_Space);
    ASSERT_EQ(reports.size(), 2);
    EXPECT_EQ(Param(1, 0), slip);
    // Given just before the revoke, which checks right 22 of the signer; OR REPLACE covers a row
    // that is already there.
    db.Exec(QStringLiteral("INSERT OR REPLACE INTO STATION..tbNurseUserRights (EmployeeID, EmployeeRights) VALUES "
                           "('N1001', '|9|22')"));
    w.mshflexList->setCurrentCell(ListRow(slip, ClinListCol::Status, QStringLiteral("UNPAID")), 2);
    QTest::keyClick(w.mshflexList, Qt::Key_Return); // Enter on the line revokes it
    EXPECT_EQ(box.Texts().last(), QStringLiteral("Assessment successfully revoked."));
    // The slip has two lines and one of them is revoked: Enter acts on the line, not on the slip.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbCashAssessment WHERE AssessNum = ? AND RecordStatus = 'R'"),
                    {slip}),
              1);
}

// Remarks typed on two lines keep a blank for each of the line break's two characters; a click
// on the dialog beside the specimen list puts the list away, and the OK that follows asks for
// the specimen again.
TEST_F(ClinicalAssessment, TypedRemarksOnTwoLinesAndAClickBesideTheSpecimenList)
{
    bool listed = false;
    bool putAway = false;
    // Captures the two flags by reference, which holds because the dialog opens while the test
    // body is still running.
    dialogs["frmClinicalAssessmentRemarks"] = [&](QDialog* d) {
        auto* dialog = static_cast<frmClinicalAssessmentRemarks*>(d);
        dialog->txtRemarks->setFocus();
        QTest::keyClicks(dialog->txtRemarks, QStringLiteral("LEFT"));
        QTest::keyClick(dialog->txtRemarks, Qt::Key_Return);
        QTest::keyClicks(dialog->txtRemarks, QStringLiteral("ARM"));
        listed = dialog->Picture1->isVisible();
        // A point in the corner, away from the list; the press has to reach the dialog itself.
        QTest::mouseClick(dialog, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
        putAway = !dialog->Picture1->isVisible();
        // The first OK is refused for want of a specimen and the dialog stays open; the one after
        // the pick closes it.
        QTest::keyClick(dialog->cmdOption, Qt::Key_Space);
        dialog->mshflexSpecimen->setFocus();
        dialog->mshflexSpecimen->setCurrentCell(1, 2);
        QTest::keyClick(dialog->mshflexSpecimen, Qt::Key_Return);
        QTest::keyClick(dialog->cmdOption, Qt::Key_Space);
    };
    frmAssessmentClinical& w = Clinical();
    for (const char* typed : {"LB", "L003"}) {
        w.txtEntry->clear();
        QTest::keyClicks(w.txtEntry, QString::fromLatin1(typed));
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
    }
    EXPECT_TRUE(listed);
    EXPECT_TRUE(putAway);
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Please select specimen.")});
    EXPECT_EQ(w.mshflexEntry->TextMatrix(1, ClinicalCol::Remarks), QStringLiteral("LEFT  ARM"));
    EXPECT_EQ(w.mshflexEntry->TextMatrix(1, ClinicalCol::Specimen), QStringLiteral("S02"));
}

} // namespace

#include "charges/ChargeWindows.h"
#include "ui/WindowRegistry.h"

namespace {

// Registered, the chart's button 10 and the main menu's assessment entry open the real windows,
// which take what their openers hand them through the contracts.
// Esc, the close button and Ctrl+F4 ask as Close does once a line is typed; an empty window
// closes at once.
TEST_F(ClinicalAssessment, EveryWayOfClosingAsksExactlyWhenALineIsTyped)
{
    // The typed case and the empty one run for each way, so a way that asks needlessly fails as
    // surely as one that does not ask.
    for (const CloseWay way : kCloseWays) {
        for (const bool typed : {false, true}) {
            SCOPED_TRACE(std::string(NameOf(way)) + (typed ? ", a line typed" : ", empty"));
            frmAssessmentClinical& w = Clinical();
            w.activateWindow();
            // Qt gives a shortcut to the active window, so the closing keys have to wait for it.
            EXPECT_TRUE(QTest::qWaitForWindowActive(&w, awaited::kBoundMs));
            if (typed) {
                Line(w, 1, QStringLiteral("LB"), QStringLiteral("L001"));
                w.mshflexEntry->setFocus();
            }
            // The lambda checks that the typed line is still in the grid; its reference to w is
            // good until the next Clinical().
            ExpectClosingAsks(w, way, typed, box, QStringLiteral("Are you sure you want to leave Clinical Assessment?"),
                              [&w] { EXPECT_EQ(w.mshflexEntry->TextMatrix(1, ChargeCol::Code), "L001"); });
        }
    }
}

// Plays the part of the chart and the main menu: windows are created by name and reached through
// the interfaces they implement, so the casts succeed only if the registered names build the right
// classes.
TEST_F(ClinicalAssessment, TheOpenersReachTheWindowsThroughTheirContracts)
{
    charges::RegisterWindows();
    EXPECT_TRUE(chart::IsButtonAvailable(10));
    std::unique_ptr<QWidget> clinicalWindow(ui::CreateWindow(QStringLiteral("frmAssessmentClinical"), nullptr));
    auto* handOver = dynamic_cast<chart::IChartHandOverWindow*>(clinicalWindow.get());
    ASSERT_NE(handOver, nullptr);
    chart::ChartHandOver h;
    h.header.idNum = QStringLiteral("240001B");
    h.departments = {{QStringLiteral("LB"), QStringLiteral("LABORATORY")}};
    h.stationCode = QStringLiteral("ER");
    handOver->TakeChartHandOver(h);
    auto* opened = static_cast<frmAssessmentClinical*>(clinicalWindow.get());
    EXPECT_EQ(opened->txtID->text(), QStringLiteral("240001B"));
    EXPECT_TRUE(opened->Charges().Check_DeptCode(QStringLiteral("LB")));
    EXPECT_TRUE(opened->mshflexList->isEnabled()); // the demo's clinical slip of the visit

    std::unique_ptr<QWidget> walkInWindow(ui::CreateWindow(QStringLiteral("frmAssessmentEntry"), nullptr));
    auto* entry = dynamic_cast<shell::IAssessmentEntryWindow*>(walkInWindow.get());
    ASSERT_NE(entry, nullptr);
    entry->ShowDepartments({{QStringLiteral("ER"), QStringLiteral("EMERGENCY ROOM")}}, QStringLiteral("ER"));
    EXPECT_TRUE(static_cast<frmAssessmentEntry*>(walkInWindow.get())->Charges().Check_DeptCode(QStringLiteral("ER")));
    // The registry is shared by the whole program, so the names are taken out again for the tests
    // that follow.
    for (const char* name : {"frmCharge", "frmCashAssessment", "frmAssessmentClinical", "frmAssessmentEntry",
                             "frmMarkupSettings", "frmChargeSlipVerification"})
        ui::UnregisterWindow(QLatin1String(name));
}

} // namespace

namespace {

// A line of the slip list clicked enables Revoke; Reprint only where the hospital prints charge
// slips, except on the walk-in's list, whose slip always prints.
TEST_F(ClinicalAssessment, AListLineEnablesReprintWhereItsSlipPrints)
{
    // One line for each window's list: type L under the visit for the clinical one, type W under
    // CASH for the walk-in.
    db.Exec(QStringLiteral("INSERT INTO BILLING..tbCashAssessment (HospNum, idnum, PatientName, TransDate, AssessNum, "
                           "AssessType, RevenueID, ItemID, Description, Quantity, Amount, StationID, ORNumber, RecordStatus) "
                           "VALUES ('10001', '240001B', '', '2026-01-01 10:00:00', 'ER9', 'L', 'LB', 'L001', 'CBC', 1, 250, "
                           "'ER', '', ''), ('CASH', 'CASH', 'OPEN, ONE', '2026-01-01 10:00:00', 'C3T', 'W', 'ER', '5914', "
                           "'ER FEE', 1, 300, 'ER', '', '')"));
    // Turns both buttons off first, so that what comes back is the work of the click and not of
    // the window's opening. The pair holds Reprint, then Revoke.
    const auto chosen = [](ui::FlexGrid& list, const std::array<QPushButton*, 2>& options) {
        options[0]->setEnabled(false);
        options[1]->setEnabled(false);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.CellRect(1, 2).center());
        return std::pair{options[0]->isEnabled(), options[1]->isEnabled()};
    };
    for (const bool slipsPrint : {true, false}) {
        SCOPED_TRACE(slipsPrint ? "slips print" : "no slips");
        frmAssessmentClinical& clinicalWindow = Clinical();
        frmAssessmentEntry& walkInWindow = WalkIn();
        // Set after both windows are open, because Clinical() turns it on.
        G().HospitalPrintChargeSlip = slipsPrint;
        // A click on a disabled list would do nothing, so the test stops here if the seeded lines
        // did not arrive.
        ASSERT_TRUE(clinicalWindow.mshflexList->isEnabled());
        ASSERT_TRUE(walkInWindow.mshflexList->isEnabled());
        EXPECT_EQ(chosen(*clinicalWindow.mshflexList, clinicalWindow.cmdOption), std::pair(slipsPrint, true));
        EXPECT_EQ(chosen(*walkInWindow.mshflexList, walkInWindow.cmdOption), std::pair(true, true));
    }
}

} // namespace
