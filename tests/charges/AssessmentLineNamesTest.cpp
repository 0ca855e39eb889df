// Every line of an assessment slip carries the name the entry grid showed for it: stored on the
// line, printed on the slip and named where the revoke names the line, in the cash, clinical and
// walk-in windows and for every kind of department they take.
#include "AssessmentWindowFixture.h"
#include "charges/ChargeGrid.h"
#include "charges/frmAssessmentClinical.h"
#include "charges/frmAssessmentEntry.h"
#include "charges/frmCashAssessment.h"
#include "charges/frmClinicalAssessmentRemarks.h"
#include "charges/frmDoctorsFee.h"
#include "chart/ChartHeader.h"
#include "chart/orders/frmRequestingDoctor.h"
#include "ui/FlexGrid.h"

#include <QPushButton>

namespace {

namespace ChargeCol = charges::ChargeCol;
using foundation::G;

struct NamedLine
{
    const char* dept;
    const char* code;
    const char* name; // as the entry grid shows it
};

const char* const kDepartments[] = {"LB", "XR", "US", "HS", "MD", "PH", "ER"};

class AssessmentLineNames : public AssessmentWindowFixture
{
protected:
    void SetUp() override
    {
        AssessmentWindowFixture::SetUp();
        // Services of the ancillary departments: the cash and walk-in windows charge those
        // departments as services.
        db.Exec(QStringLiteral(
            "INSERT INTO BUILD_FILE..tbCoOtherRevenue (OtherSectionID, OtherRevenueID, OtherRevenue, SectionID, "
            "IsOpenCLose, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI, FixRate, Status) VALUES "
            "('LB', 'LS01', 'BLOOD TYPING (ABO, RH)', '', '0', 150, 150, 150, 150, 150, 150, 150, 150, 150, 'Y', 'A'), "
            "('XR', 'XS01', 'X-RAY FILM READING, OUTSIDE', '', '0', 300, 300, 300, 300, 300, 300, 300, 300, 300, 'Y', "
            "'A'), "
            "('US', 'US91', 'ULTRASOUND READING, OUTSIDE', '', '0', 500, 500, 500, 500, 500, 500, 500, 500, 500, 'Y', "
            "'A')"));
        dialogs["frmRequestingDoctor"] = [](QDialog* d) {
            auto* prompt = static_cast<chart::frmRequestingDoctor*>(d);
            prompt->txtRequestingDoctor_1->setText(QStringLiteral("D0101"));
            prompt->txtRequestingDoctor_0->setText(QStringLiteral("SALVADOR, ERNESTO"));
            prompt->cmdOk->click();
        };
        dialogs["frmClinicalAssessmentRemarks"] = [](QDialog* d) {
            static_cast<charges::frmClinicalAssessmentRemarks*>(d)->cmdOption_Click();
        };
        dialogs["frmDoctorsFee"] = [](QDialog* d) {
            static_cast<charges::frmDoctorsFee*>(d)->SelectedDoctorFee = 500;
            d->setResult(QDialog::Accepted);
        };
    }

    // The walk-in window with every department, a walk-in's name typed.
    static void ShowWalkIn(charges::frmAssessmentEntry& w)
    {
        QList<shell::ChargingDepartment> departments;
        for (const char* d : kDepartments)
            departments.append({QLatin1String(d), QLatin1String(d)});
        w.ShowDepartments(departments, QStringLiteral("ER"));
        w.show();
        w.txtName->setText(QStringLiteral("REYES, LITO"));
    }

    static chart::ChartHandOver FullestPatient()
    {
        chart::ChartHandOver h;
        h.header.idNum = QStringLiteral("240001B");
        h.header.hospNum = QStringLiteral("10001");
        h.header.patient = QStringLiteral("DELA PAZ, ROSARIO MENDOZA");
        h.stationCode = QStringLiteral("ER");
        for (const char* d : kDepartments)
            h.departments.append({QLatin1String(d), QLatin1String(d)});
        return h;
    }

    // The nurse types each line: department, item, quantity, and the fee of a doctor's line where
    // the window has her type it.
    template <typename W>
    void TypeLines(W& w, const QList<NamedLine>& lines, bool typedFee)
    {
        w.resize(1366, 768);
        G().HospitalShowAmount = true;
        G().HospitalPrintChargeSlip = true;
        w.mshflexEntry->SetColWidth(ChargeCol::UnitPrice, 1000);
        w.mshflexEntry->SetColWidth(ChargeCol::Amount, 1000);
        int row = 1;
        for (const NamedLine& line : lines) {
            SCOPED_TRACE(line.code);
            w.Entry().MoveTo(row, ChargeCol::Dept);
            Type(w, QLatin1String(line.dept));
            Type(w, QLatin1String(line.code));
            ASSERT_EQ(w.mshflexEntry->TextMatrix(row, ChargeCol::Description), QLatin1String(line.name))
                << box.Texts().join(u'|').toStdString();
            w.Entry().MoveTo(row, ChargeCol::Qty);
            Type(w, QStringLiteral("1"));
            if (typedFee && QLatin1String(line.dept) == u"MD") {
                w.Entry().MoveTo(row, ChargeCol::UnitPrice);
                Type(w, QStringLiteral("500"));
            }
            ++row;
        }
        ASSERT_EQ(w.mshflexEntry->Rows(), row + 1) << "every line complete";
    }
    template <typename W>
    void Type(W& w, const QString& text)
    {
        w.txtEntry->clear();
        QTest::keyClicks(w.txtEntry, text);
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
    }

    // What the save left: each line's stored name by its item, and every text of the printed slip.
    QMap<QString, QString> StoredNames(const QString& slip)
    {
        QMap<QString, QString> names;
        const db::Recordset rs = db.Own().open(
            QStringLiteral("SELECT ItemID, Description FROM BILLING..tbCashAssessment WHERE AssessNum = ?"), {slip});
        for (const QVariantList& row : rs.Rows())
            names.insert(row.at(0).toString(), row.at(1).toString());
        return names;
    }
    static int ListRow(const ui::FlexGrid& list, const QString& slip, int itemCol, const QString& item)
    {
        for (int r = 1; r < list.Rows(); ++r)
            if (list.TextMatrix(r, 6) == slip && list.TextMatrix(r, itemCol).trimmed() == item)
                return r;
        return -1;
    }
    // The lines typed and saved: the slip's number, once its lines are stored with their names and
    // printed ("" when the save printed nothing).
    template <typename W>
    QString SaveSlip(W& w, const QList<NamedLine>& lines, bool typedFee)
    {
        TypeLines(w, lines, typedFee);
        w.Command1_Click(0);
        if (reports.size() != 1) {
            ADD_FAILURE() << "no slip printed: " << box.Texts().join(u'|').toStdString();
            return QString();
        }
        ExpectSlip(Param(0, 0), lines);
        return Param(0, 0);
    }
    // What the revoke of the slip's line shows, `answer` (when not 0) given to its question.
    template <typename W>
    QStringList RevokeShown(W& w, const QString& slip, int itemCol, const NamedLine& line, int answer)
    {
        const int row = ListRow(*w.mshflexList, slip, itemCol, QLatin1String(line.code));
        if (row < 1)
            return {QStringLiteral("(the line is not listed)")};
        box.Clear();
        if (answer != 0)
            box.Answer(answer);
        w.mshflexList->setCurrentCell(row, 2);
        w.mshflexList_DblClick();
        return box.Texts();
    }
    // A line as the slip lists name it: "NAME (DEPT-CODE)".
    static QString Particulars(const NamedLine& line)
    {
        return QLatin1String(line.name) + QStringLiteral(" (") + QLatin1String(line.dept) + u'-' +
               QLatin1String(line.code) + u')';
    }
    // The slip prints the name whole, or wraps a long one onto the line below its start.
    static bool Printed(const QStringList& printed, const QString& name)
    {
        for (qsizetype i = 0; i < printed.size(); ++i) {
            if (printed.at(i) == name)
                return true;
            if (!printed.at(i).isEmpty() && name.startsWith(printed.at(i) + u' ') &&
                printed.indexOf(name.mid(printed.at(i).size() + 1), i + 1) > i)
                return true;
        }
        return false;
    }
    void ExpectSlip(const QString& slip, const QList<NamedLine>& lines)
    {
        const QMap<QString, QString> stored = StoredNames(slip);
        ASSERT_EQ(stored.size(), lines.size()) << box.Texts().join(u'|').toStdString();
        ASSERT_EQ(reports.size(), 1);
        const QStringList printed = PrintedTexts(0);
        for (const NamedLine& line : lines) {
            SCOPED_TRACE(line.code);
            EXPECT_EQ(stored.value(QLatin1String(line.code)), QLatin1String(line.name));
            EXPECT_TRUE(Printed(printed, QLatin1String(line.name))) << printed.join(u'|').toStdString();
        }
    }
};

const NamedLine kStock{"PH", "M001", "PARACETAMOL 500MG TAB"};
const NamedLine kDoctor{"MD", "D0101", "SALVADOR, ERNESTO"};
const NamedLine kService{"ER", "5914", "EMERGENCY ROOM FEE"};

// The cash window: the ancillary departments' services, the heart station's exams, a doctor's
// fee, a stock item and another service; the revoke says which line went.
TEST_F(AssessmentLineNames, CashLinesCarryTheirNames)
{
    const QList<NamedLine> lines{{"LB", "LS01", "BLOOD TYPING (ABO, RH)"},
                                 {"XR", "XS01", "X-RAY FILM READING, OUTSIDE"},
                                 {"US", "US91", "ULTRASOUND READING, OUTSIDE"},
                                 {"HS", "H001", "ELECTROCARDIOGRAM (12 LEADS)"},
                                 kDoctor,
                                 kStock,
                                 kService};
    charges::frmCashAssessment w;
    w.TakeChartHandOver(FullestPatient());
    w.show();
    const QString slip = SaveSlip(w, lines, false);
    ASSERT_FALSE(slip.isEmpty());
    for (const NamedLine& line : lines)
        EXPECT_EQ(RevokeShown(w, slip, 10, line, 0),
                  QStringList{Particulars(line) + QStringLiteral(" successfully revoked.")})
            << line.code;
}

// The clinical window: the laboratory's, X-ray's, ultrasound's and heart station's exams, a
// service of the laboratory (a service comes before an exam), a doctor's fee, a stock item and
// another service; the revoke asks about the line by its name.
TEST_F(AssessmentLineNames, ClinicalLinesCarryTheirNames)
{
    const QList<NamedLine> lines{{"LB", "L044", "PROTHROMBIN TIME"},
                                 {"LB", "LS01", "BLOOD TYPING (ABO, RH)"},
                                 {"XR", "X004", "ABDOMEN UPRIGHT AND SUPINE"},
                                 {"US", "U003", "KIDNEY, URETERS AND BLADDER ULTRASOUND"},
                                 {"HS", "H001", "ELECTROCARDIOGRAM (12 LEADS)"},
                                 kDoctor,
                                 kStock,
                                 kService};
    charges::frmAssessmentClinical w;
    w.TakeChartHandOver(FullestPatient());
    w.show();
    const QString slip = SaveSlip(w, lines, true);
    ASSERT_FALSE(slip.isEmpty());
    for (const NamedLine& line : lines)
        EXPECT_EQ(RevokeShown(w, slip, 2, line, ui::vbNo),
                  QStringList{QStringLiteral("Are you sure you want to revoke ") + QLatin1String(line.name) + u'?'})
            << line.code;
}

// The walk-in window, where the hospital shows a stock item's description after its name; its
// list names each line as the cashier's side reads it.
TEST_F(AssessmentLineNames, WalkInLinesCarryTheirNames)
{
    db.Exec(QStringLiteral("UPDATE STATION..tbNursing_Settings SET AppendDrugDescCharge = 1"));
    const QList<NamedLine> lines{{"LB", "LS01", "BLOOD TYPING (ABO, RH)"},
                                 {"XR", "XS01", "X-RAY FILM READING, OUTSIDE"},
                                 {"US", "US91", "ULTRASOUND READING, OUTSIDE"},
                                 kDoctor,
                                 {"PH", "M001", "PARACETAMOL 500MG TAB PARACETAMOL 500MG TABLET"},
                                 kService};
    charges::frmAssessmentEntry w;
    ShowWalkIn(w);
    const QString slip = SaveSlip(w, lines, true);
    ASSERT_FALSE(slip.isEmpty());
    for (const NamedLine& line : lines) {
        const int row = ListRow(*w.mshflexList, slip, 10, QLatin1String(line.code));
        ASSERT_GE(row, 1) << line.code;
        EXPECT_EQ(w.mshflexList->TextMatrix(row, 5), Particulars(line));
    }
}

// The demo hospital's own laboratory, X-ray and ultrasound services, typed by their codes as its
// walk-in slips list them, at the cashier's two windows; the clinical window's exams that are no
// service come at once. No empty list opens on the way; a code that no service begins with is not
// found.
class DemoAncillaryLines : public AssessmentLineNames
{
protected:
    const QList<NamedLine> services{{"LB", "LSV01", "COMPLETE BLOOD COUNT"},
                                    {"XR", "XSV01", "CHEST PA"},
                                    {"US", "USV01", "WHOLE ABDOMEN ULTRASOUND"}};

    // The code typed on a new line of `dept` is refused as unknown, without a list; the line waits
    // for another code, which `then` gives (its name shows).
    template <typename W>
    void ExpectNotFound(W& w, const char* dept, const char* code, const NamedLine& then)
    {
        SCOPED_TRACE(code);
        box.Clear();
        shown.clear();
        const int row = w.mshflexEntry->Rows() - 1;
        w.Entry().MoveTo(row, ChargeCol::Dept);
        Type(w, QLatin1String(dept));
        Type(w, QLatin1String(code));
        EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Code does not exist.")});
        EXPECT_FALSE(shown.contains(QStringLiteral("frmCodeSearch")));
        EXPECT_EQ(w.mshflexEntry->TextMatrix(row, ChargeCol::Description), QString());
        Type(w, QLatin1String(then.code));
        EXPECT_EQ(w.mshflexEntry->TextMatrix(row, ChargeCol::Description), QLatin1String(then.name));
    }
    void SetUp() override
    {
        AssessmentLineNames::SetUp();
        // Only the demo's own services.
        db.Exec(QStringLiteral(
            "DELETE FROM BUILD_FILE..tbCoOtherRevenue WHERE OtherRevenueID IN ('LS01', 'XS01', 'US91')"));
    }
};

TEST_F(DemoAncillaryLines, TheCashWindowChargesThem)
{
    charges::frmCashAssessment w;
    w.TakeChartHandOver(FullestPatient());
    w.show();
    ASSERT_FALSE(SaveSlip(w, services, false).isEmpty());
    EXPECT_FALSE(shown.contains(QStringLiteral("frmCodeSearch")));
    ExpectNotFound(w, "LB", "L044", {"LB", "LSV02", "URINALYSIS"});
    ExpectNotFound(w, "US", "U9", {"US", "USV02", "PELVIC ULTRASOUND"});
}

TEST_F(DemoAncillaryLines, TheWalkInWindowChargesThem)
{
    charges::frmAssessmentEntry w;
    ShowWalkIn(w);
    ASSERT_FALSE(SaveSlip(w, services, false).isEmpty());
    EXPECT_FALSE(shown.contains(QStringLiteral("frmCodeSearch")));
    ExpectNotFound(w, "XR", "X004", {"XR", "XSV02", "SKULL APL"});
}

TEST_F(DemoAncillaryLines, TheClinicalWindowTakesAnExamThatIsNoServiceAtOnce)
{
    const QList<NamedLine> lines{{"LB", "L044", "PROTHROMBIN TIME"},
                                 {"XR", "X004", "ABDOMEN UPRIGHT AND SUPINE"},
                                 {"US", "U003", "KIDNEY, URETERS AND BLADDER ULTRASOUND"},
                                 {"LB", "L001", "COMPLETE BLOOD COUNT"}};
    charges::frmAssessmentClinical w;
    w.TakeChartHandOver(FullestPatient());
    w.show();
    ASSERT_FALSE(SaveSlip(w, lines, true).isEmpty());
    EXPECT_FALSE(shown.contains(QStringLiteral("frmCodeSearch"))) << shown.join(u'|').toStdString();
}

// The demo's X-ray and ultrasound exams, typed by their own codes in the clinical window, are exams,
// not the cashier's services of the same name: each asks about the portable machine.
TEST_F(DemoAncillaryLines, TheClinicalWindowAsksAboutThePortableMachineForTheDemoExams)
{
    charges::frmAssessmentClinical w;
    w.TakeChartHandOver(FullestPatient());
    w.show();
    const NamedLine exams[] = {{"XR", "X001", "CHEST PA"}, {"US", "U001", "WHOLE ABDOMEN ULTRASOUND"}};
    int row = 1;
    for (const NamedLine& exam : exams) {
        SCOPED_TRACE(exam.code);
        box.Clear();
        w.Entry().MoveTo(row, ChargeCol::Dept);
        Type(w, QLatin1String(exam.dept));
        Type(w, QLatin1String(exam.code));
        EXPECT_EQ(w.mshflexEntry->TextMatrix(row, ChargeCol::Description), QLatin1String(exam.name));
        EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Use Portable Machine?")});
        w.Entry().MoveTo(row, ChargeCol::Qty);
        Type(w, QStringLiteral("1"));
        ++row;
    }
}

} // namespace
