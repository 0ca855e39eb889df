// The columns of the lists and forms that name people, places and sums, read back from their pages
// and compared with the stored rows: a user by his name in the employee file, a doctor's
// consultations under his own name with his own sum, an address in the one form every page
// prints, and each laboratory section's results on the one print that covers it.
#include "DemoReports.h"
#include "text/Convert.h"

#include <QLocale>

#include <map>
#include <set>

namespace {

const QString kFullest = QStringLiteral("240002B"); // VILLANUEVA, the demo's fullest patient

class ListColumnsPages : public DemoReports
{
protected:
    db::Recordset Rows(const QString& sql, const db::Params& params = {}) { return db.Own().open(sql, params); }

    // The employee as the employee file names him: "LAST, FIRST MIDDLE", a part the file leaves
    // empty left out with its blank ("LAST, MIDDLE"); the code itself when the file has no such
    // employee.
    QString EmployeeName(const QString& code)
    {
        const db::Recordset rs = Rows(QStringLiteral("SELECT LastName, FirstName, MiddleName FROM PASSWORD..tbPasswordMain "
                                                     "WHERE EmployeeID = ?"),
                                      {code.trimmed()});
        if (rs.IsEmpty())
            return code.trimmed();
        QStringList given;
        for (const char* part : {"FirstName", "MiddleName"})
            if (!rs.Text(QLatin1String(part)).trimmed().isEmpty())
                given << rs.Text(QLatin1String(part)).trimmed();
        const QString last = rs.Text(QStringLiteral("LastName")).trimmed();
        return given.isEmpty() ? last : last + QStringLiteral(", ") + given.join(u' ');
    }

    const reports::ReportDocument& Shown() const { return *shown.last().document; }
};

// A stored key as the lists print it: a date and time in the program's one form.
QString KeyText(const QString& stored)
{
    const QString key = stored.trimmed();
    if (const auto at = text::ReadStoredDateTime(key))
        return text::FormatDateTime(*at);
    return key;
}

double Amount(const QString& printed)
{
    QString digits = printed.trimmed();
    digits.remove(u',');
    return digits.toDouble();
}

// --- Users -------------------------------------------------------------------------------------

// Every list that names who did a thing prints him by his name in the employee file, on the
// line of the row he did it on: the demo's lines were done by different nurses, so a user read
// from another row, or his code, reads wrong.
TEST_F(ListColumnsPages, EveryPrintedUserIsNamedAsTheEmployeeFileNamesHim)
{
    const QString notesVisit = QStringLiteral("240101B"); // the demo's patient with notes and readings
    const db::Recordset firstNote =
        Rows(QStringLiteral("SELECT MIN(TransNum) FROM STATION..tbNurseNotes WHERE IDNum = ?"), {notesVisit});
    ASSERT_FALSE(firstNote.IsEmpty());
    const QDate day = db.DemoDay();
    // Users the employee file names without a first name: the one who tagged the first patient for
    // the operating room, and one who wrote the readings.
    db.Exec(QStringLiteral("UPDATE PASSWORD..tbPasswordMain SET FirstName = NULL WHERE EmployeeID IN "
                           "(SELECT MIN(UserID) FROM PATIENT_DATA..tbERForOR UNION "
                           "SELECT MIN(NInitial) FROM STATION..tbNurseVitalSigns WHERE IDNUM = '240101B')"));
    // A note by a user the employee file does not have: the lists print his code.
    db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseNotes (IDNum, Transdate, Dayshift, Notes, UserID, StationID) "
                           "VALUES (?, ?, '6AM-6PM', 'Seen by the relief nurse.', 'X9001', 'ER')"),
            {notesVisit, db.DemoArrival().addSecs(-7 * 60)});
    const struct
    {
        const char* file;
        QVariantList values;
        const char* keyHeading;
        const char* userHeading;
        const char* stored; // the rows' keys and the codes of their users
    } lists[] = {
        {"ERForOperation.RPT", {}, "Visit No.", "Tagged by", "SELECT IDNum, UserID FROM PATIENT_DATA..tbERForOR"},
        {"PatientDischargeNoticeStatus.RPT", {QString()}, "Visit No.", "By",
         "SELECT IDNUM, ClearUserID FROM STATION..tbNurseDischargeNotice WHERE ClearDate IS NOT NULL"},
        {"FluidInOut.RPT", {QStringLiteral("240001B"), QStringLiteral("ALL"), QString()}, "Entered", "Nurse",
         "SELECT Transdate, NurseID FROM STATION..tbNurseFluid WHERE IDNum = '240001B'"},
        {"Posted Medicines.rpt", {QStringLiteral("240001B"), true}, "Charge Slip", "Posted by",
         "SELECT Refnum, UserID FROM BILLING..tbBillOPDailyOut WHERE IdNum = '240001B' AND RevenueID = 'PH' "
         "UNION ALL SELECT RefNum, UserID FROM INVENTORY..tbInvStockCard WHERE IDNum = '240001B' AND RevenueID = 'PH'"},
        {"NursesNotes.rpt", {notesVisit, firstNote.Value(0), QString()}, "Date / Time", "Entered By",
         "SELECT Transdate, UserID FROM STATION..tbNurseNotes WHERE IDNum = '240101B'"},
        {"NursesNotes_PrintAll.rpt", {notesVisit, QString()}, "Date / Time", "Entered By",
         "SELECT Transdate, UserID FROM STATION..tbNurseNotes WHERE IDNum = '240101B'"},
        {"Vital Signs.rpt", {notesVisit, QString(), QString(), notesVisit, QString(), QString(), QString(), QString()},
         "Date / Time", "Encoder", "SELECT TRANSDATE, NInitial FROM STATION..tbNurseVitalSigns WHERE IDNUM = '240101B'"},
        {"CardioAuditReport.RPT", {day.addDays(-7), day, QString()}, "Date and Time", "Name",
         "SELECT Transdate, UserID FROM STATION..tbStationLogs WHERE StationID = 'ER'"},
    };
    for (const auto& list : lists) {
        SCOPED_TRACE(list.file);
        std::map<QString, std::set<QString>> names; // by key: the names of the users of its rows
        QSet<QString> codes;
        db::Recordset rs = Rows(QString::fromLatin1(list.stored));
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            const QString code = rs.Text(1).trimmed();
            names[KeyText(rs.Text(0))].insert(EmployeeName(code));
            codes << code;
        }
        Print(QString::fromLatin1(list.file), list.values);
        ASSERT_FALSE(shown.isEmpty());
        const QVector<QStringList> lines = printed::RowsUnder(
            Shown(), {QString::fromLatin1(list.keyHeading), QString::fromLatin1(list.userHeading)});
        int named = 0;
        for (const QStringList& line : lines) {
            if (line.at(0).isEmpty() || line.at(1).isEmpty())
                continue;
            const auto stored = names.find(line.at(0));
            ASSERT_NE(stored, names.end()) << line.at(0).toStdString() << " is no stored row";
            EXPECT_TRUE(stored->second.count(line.at(1)))
                << line.at(0).toStdString() << " prints \"" << line.at(1).toStdString() << "\" under "
                << list.userHeading << ", stored: " << QStringList(stored->second.begin(), stored->second.end()).join(u'/').toStdString();
            EXPECT_FALSE(codes.contains(line.at(1)) && EmployeeName(line.at(1)) != line.at(1))
                << line.at(0).toStdString() << " prints the code " << line.at(1).toStdString();
            ++named;
        }
        EXPECT_GE(named, 1) << "no line names a user";
    }

    // The audit report heads each user's actions with his code and his name.
    Print(QStringLiteral("Audit_report.RPT"),
          {day.addDays(-7), day, QString(), QString(), QStringLiteral("ER AUDIT REPORT"), QString()});
    ASSERT_FALSE(shown.isEmpty());
    const QStringList audit = PrintedLines(Shown());
    db::Recordset users = Rows(QStringLiteral("SELECT DISTINCT UserID FROM STATION..tbStationLogs WHERE StationID = 'ER' "
                                              "AND Transdate >= ? AND Transdate < ?"),
                               {QDateTime(day.addDays(-7), QTime(0, 0)), QDateTime(day.addDays(1), QTime(0, 0))});
    ASSERT_FALSE(users.IsEmpty());
    for (users.MoveFirst(); !users.Eof(); users.MoveNext()) {
        const QString heading = QStringLiteral("User: ") + users.Text(0) + QStringLiteral(" - ") + EmployeeName(users.Text(0));
        EXPECT_TRUE(audit.contains(heading)) << heading.toStdString() << " not in " << audit.join(u'|').toStdString();
    }

    // The operation record names its nurses the same way.
    const db::Recordset operation = Rows(QStringLiteral("SELECT OperatingNum, SnurseID1, CnurseID1 FROM "
                                                        "STATION..tbORMasterFile WHERE IDNUM = ?"),
                                         {kFullest});
    ASSERT_FALSE(operation.IsEmpty());
    const QStringList sheet = Print(QStringLiteral("OperationProcedure.RPT"), {kFullest, operation.Value(0)});
    EXPECT_EQ(MisprintedLines(sheet, {{QStringLiteral("S. Nurse 1:"), EmployeeName(operation.Text(1))},
                                      {QStringLiteral("C. Nurse 1:"), EmployeeName(operation.Text(2))}})
                  .toStdString(),
              "")
        << sheet.join(u'|').toStdString();
}

// --- Doctors' consultations ----------------------------------------------------------------------

struct DoctorGroup
{
    std::multiset<QString> lines; // "visit date amount"
    double sum = 0;
    double footer = -1; // the group's printed sum
};

// The report's groups as the page shows them: each heading with the lines below it and the sum
// its footer prints under "Amount".
std::map<QString, DoctorGroup> PrintedGroups(const reports::ReportDocument& document)
{
    QStringList labels;
    for (const reports::ReportDocument::GroupMark& mark : document.GroupMarks())
        labels << mark.label;
    const QVector<printed::Placed> texts = printed::TextsInOrder(document);
    std::map<QString, DoctorGroup> groups;
    QString current;
    double visitLeft = -1, dateLeft = -1, amountLeft = -1;
    const auto onLine = [&texts](qsizetype at, double left) {
        for (qsizetype j = at; j >= 0 && printed::SameLine(texts.at(j), texts.at(at)); --j)
            if (qAbs(texts.at(j).item->rect.left() - left) <= 0.5)
                return texts.at(j).item->text;
        for (qsizetype j = at; j < texts.size() && printed::SameLine(texts.at(j), texts.at(at)); ++j)
            if (qAbs(texts.at(j).item->rect.left() - left) <= 0.5)
                return texts.at(j).item->text;
        return QString();
    };
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const QString& t = texts.at(i).item->text;
        const double left = texts.at(i).item->rect.left();
        if (t == u"Visit No.") {
            visitLeft = left;
            for (qsizetype j = i; j >= 0 && printed::SameLine(texts.at(j), texts.at(i)); --j)
                if (texts.at(j).item->text == u"Date Posted")
                    dateLeft = texts.at(j).item->rect.left();
            for (qsizetype j = i; j < texts.size() && printed::SameLine(texts.at(j), texts.at(i)); ++j)
                if (texts.at(j).item->text == u"Amount")
                    amountLeft = texts.at(j).item->rect.left();
        } else if (labels.contains(t) && texts.at(i).item->rect.width() > 300) {
            current = t;
            groups[current];
        } else if (t.startsWith(QStringLiteral("Consultations:")) && !current.isEmpty()) {
            const QString sum = onLine(i, amountLeft);
            groups[current].footer = sum.isEmpty() ? -1 : Amount(sum);
        } else if (!current.isEmpty() && visitLeft >= 0 && qAbs(left - visitLeft) <= 0.5) {
            const QString amount = onLine(i, amountLeft);
            groups[current].lines.insert(t + u' ' + onLine(i, dateLeft) + u' ' + QString::number(Amount(amount), 'f', 2));
            groups[current].sum += Amount(amount);
        }
    }
    return groups;
}

// The doctors' services income report stands each consultation under the doctor the charge line
// names (the line's item is the doctor's code), headed by his name as the doctor file writes it,
// and closes each doctor with the sum of his own lines.
TEST_F(ListColumnsPages, DoctorServicesIncomeGroupsEachDoctorsLinesUnderHisNameWithHisSum)
{
    const QDateTime now = db::EmbeddedNow();
    const QDateTime from(now.date().addDays(-30), QTime(0, 0));
    const QDateTime to(now.date(), QTime(23, 59, 59));
    std::map<QString, DoctorGroup> expected;
    db::Recordset rs = Rows(QStringLiteral(
        "SELECT b.IdNum, b.TransDate, b.Amount, b.Description, d.DoctorID, d.LastName, d.FirstName, d.MiddleName "
        "FROM BILLING..tbBillOPDailyOut b LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = b.ItemID "
        "WHERE b.RevenueID IN ('MD', 'SN') AND b.StationID = 'ER' AND b.TransDate >= ? AND b.TransDate <= ?"),
                            {from, to});
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        const QString doctor =
            rs.Text(QStringLiteral("DoctorID")).trimmed().isEmpty()
                ? rs.Text(QStringLiteral("Description")).trimmed()
                : (QStringLiteral("DR. ") + rs.Text(QStringLiteral("LastName")).trimmed() + QStringLiteral(", ") +
                   rs.Text(QStringLiteral("FirstName")).trimmed() + u' ' + rs.Text(QStringLiteral("MiddleName")).trimmed())
                      .trimmed();
        const double amount = rs.Number(QStringLiteral("Amount"));
        DoctorGroup& g = expected[doctor];
        g.lines.insert(rs.Text(QStringLiteral("IdNum")).trimmed() + u' ' +
                       text::FormatDateTime(rs.DateTime(QStringLiteral("TransDate"))) + u' ' +
                       QString::number(amount, 'f', 2));
        g.sum += amount;
        g.footer = g.sum;
    }
    ASSERT_GE(expected.size(), 3U) << "the demo's consultations are by several doctors";

    Print(QStringLiteral("DoctorServicesIncomeCensus.RPT"), {from, to});
    ASSERT_FALSE(shown.isEmpty());
    const std::map<QString, DoctorGroup> groups = PrintedGroups(Shown());
    QStringList printedNames, expectedNames;
    for (const auto& [name, g] : groups)
        printedNames << name;
    for (const auto& [name, g] : expected)
        expectedNames << name;
    EXPECT_EQ(printedNames, expectedNames);
    for (const auto& [name, g] : expected) {
        const auto found = groups.find(name);
        if (found == groups.end())
            continue;
        EXPECT_EQ(QStringList(found->second.lines.begin(), found->second.lines.end()),
                  QStringList(g.lines.begin(), g.lines.end()))
            << name.toStdString();
        EXPECT_DOUBLE_EQ(found->second.footer, g.sum) << name.toStdString() << " closes with another sum";
    }
}

// --- Addresses -----------------------------------------------------------------------------------

// Every page that prints the fullest patient's address prints it in the one form: house and
// street, barangay, town and province, a comma between each.
TEST_F(ListColumnsPages, EveryPagePrintsTheAddressInTheOneForm)
{
    const db::Recordset m =
        Rows(QStringLiteral("SELECT m.HospNum, m.HouseStreet, m.Barangay, a.Town, a.Province FROM PATIENT_DATA..tbOutPatient o "
                            "INNER JOIN PATIENT_DATA..tbMaster m ON m.HospNum = o.HospNum "
                            "LEFT JOIN BUILD_FILE..tbCoAddress a ON a.ZipCode = m.ZipCode WHERE o.IDNum = ?"),
             {kFullest});
    ASSERT_FALSE(m.IsEmpty());
    QStringList parts;
    for (const char* part : {"HouseStreet", "Barangay", "Town", "Province"}) {
        parts << m.Text(QString::fromLatin1(part)).trimmed();
        ASSERT_FALSE(parts.last().isEmpty()) << part << ": the fullest patient has every part of an address";
    }
    const QString address = parts.join(QStringLiteral(", "));
    for (const char* file : {"AnatomicalDiagram.RPT", "AuthorityToRoomingIn.rpt", "ConsentToSpecialTreatmentProcedure.rpt",
                             "MinorProcedureDataSheet.rpt", "DataSheet.RPT", "AcknowledgementForm.rpt",
                             "AuthorizationForm.rpt", "ClinicalHistory.RPT"}) {
        SCOPED_TRACE(file);
        Print(QString::fromLatin1(file), {kFullest, QString()});
        ASSERT_FALSE(shown.isEmpty());
        const QStringList values = printed::ValuesAfter(Shown(), QStringLiteral("Address:"));
        ASSERT_FALSE(values.isEmpty());
        for (const QString& value : values)
            EXPECT_EQ(value, address);
    }
    // A part the record leaves empty goes with its comma.
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET Barangay = '  ' WHERE HospNum = ?"),
            {m.Text(QStringLiteral("HospNum"))});
    Print(QStringLiteral("AuthorityToRoomingIn.rpt"), {kFullest});
    ASSERT_FALSE(shown.isEmpty());
    const QString withoutBarangay = QStringList{parts.at(0), parts.at(2), parts.at(3)}.join(QStringLiteral(", "));
    EXPECT_EQ(printed::ValuesAfter(Shown(), QStringLiteral("Address:")), QStringList{withoutBarangay});
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET Barangay = ? WHERE HospNum = ?"),
            {parts.at(1), m.Text(QStringLiteral("HospNum"))});
    // The certificate names it in its sentence.
    Print(QStringLiteral("CertificateOutPatient.rpt"), {kFullest});
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(PrintedWords(Shown()).contains(QStringLiteral(", of ") + address + QStringLiteral(", was seen")))
        << PrintedWords(Shown()).toStdString();
    // The registry lists the visit's address in its column.
    const QDate today = db::EmbeddedNow().date();
    Print(QStringLiteral("ER_Registry_Report_Tindel.rpt"), {today.addDays(-3), today, QString(), QString(), QString()});
    ASSERT_FALSE(shown.isEmpty());
    const auto cell = printed::CellOf(Shown(), QStringLiteral("Visit No."), kFullest, QStringLiteral("Address"));
    ASSERT_TRUE(cell.has_value());
    EXPECT_EQ(*cell, address);
}

// The certificate of a visit with no diagnosis code prints no empty brackets after the diagnosis.
TEST_F(ListColumnsPages, CertificateOfAVisitWithoutACodePrintsNoEmptyBrackets)
{
    db.Exec(QStringLiteral("DELETE FROM PATIENT_DATA..tbPatientDiagnosis WHERE IDNUM = ?"), {kFullest});
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatientHistory SET Diagnosis1 = NULL WHERE IDNum = ?"), {kFullest});
    Print(QStringLiteral("CertificateOutPatient.rpt"), {kFullest});
    ASSERT_FALSE(shown.isEmpty());
    const QString words = PrintedWords(Shown());
    EXPECT_TRUE(words.contains(QStringLiteral("Diagnosis:"))) << words.toStdString();
    EXPECT_FALSE(words.contains(QStringLiteral("()"))) << words.toStdString();
}

// --- Laboratory sections ---------------------------------------------------------------------------

// Each section of the laboratory's section table prints on the one result print that covers it:
// every verified result of the fullest patient in a section stands on exactly one of the five
// prints.
TEST_F(ListColumnsPages, EachLaboratorySectionPrintsOnTheOnePrintThatCoversIt)
{
    const QStringList files{QStringLiteral("LabChemistry.rpt"), QStringLiteral("LabHematology.rpt"),
                            QStringLiteral("LabImmunoSerology.rpt"), QStringLiteral("LabMicrobiology.rpt"),
                            QStringLiteral("LabMicroscopic.rpt")};
    std::map<QString, QSet<QString>> printedBy; // by file: "exam | result | resulted"
    for (const QString& file : files) {
        Print(file, {kFullest});
        ASSERT_FALSE(shown.isEmpty()) << file.toStdString();
        for (const QStringList& row : printed::RowsUnder(Shown(), {QStringLiteral("Examination"), QStringLiteral("Result"),
                                                                   QStringLiteral("Resulted")}))
            printedBy[file] << row.join(QStringLiteral(" | "));
    }
    int sections = 0;
    db::Recordset section = Rows(QStringLiteral("SELECT SectionID, SectionName FROM LABORATORY..tbLabSection"));
    for (section.MoveFirst(); !section.Eof(); section.MoveNext()) {
        const QString id = section.Text(QStringLiteral("SectionID")).trimmed();
        QSet<QString> results;
        db::Recordset rs = Rows(QStringLiteral("SELECT Exam, Result, Resultdate FROM LABORATORY..tbLabResults "
                                               "WHERE IDNum = ? AND Section = ? AND VerifiedDate IS NOT NULL "
                                               "AND (RecordStatus IS NULL OR RecordStatus <> 'R')"),
                                {kFullest, id});
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            results << QStringList{rs.Text(QStringLiteral("Exam")).trimmed(), rs.Text(QStringLiteral("Result")).trimmed(),
                                   text::FormatDateTime(rs.DateTime(QStringLiteral("Resultdate")))}
                           .join(QStringLiteral(" | "));
        if (results.isEmpty())
            continue;
        ++sections;
        QStringList covering;
        for (const auto& [file, rows] : printedBy)
            if (rows.contains(results))
                covering << file;
        EXPECT_EQ(covering.size(), 1) << id.toStdString() << " (" << results.size() << " results) prints on: \""
                                      << covering.join(u',').toStdString() << '"';
    }
    EXPECT_GE(sections, 4);
}

} // namespace
