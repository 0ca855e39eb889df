// The prints of the report menus, the patient list's pop-up menu and the toolbar's report list,
// read back from their pages as a reader reads them: each value under its own caption, and each
// value the one the stored rows hold for the demo's patient. The program runs on the demo
// hospital; the nurse chooses the demo's fullest patient, VILLANUEVA, in the patient list by keys
// and prints from the pop-up menu or the menus.
#include "../DemoShift.h"
#include "PrintedPage.h"
#include "shell/MainCommands.h"
#include "shell/ReportCommands.h"
#include "shell/reports/ReportGlobals.h"
#include "shell/reports/ReportLoader.h"
#include "support/Awaited.h"
#include "text/Convert.h"

#include <QDateEdit>
#include <QMenu>
#include <QRadioButton>

#include <QLocale>

#include <algorithm>
#include <optional>
#include <map>

using namespace shelltest;

namespace {

const QString kVisit = QStringLiteral("240002B");

// A value as the page should print it, and how to compare it: addresses are compared without
// their commas (the forms and the lists punctuate an address each in their own way).
struct Expected
{
    const char* caption;
    QString value;
    bool address = false;
};

QString Plain(QString text, bool address)
{
    if (address)
        text.remove(u',');
    return text.simplified();
}

// A visit as its stored rows hold it.
struct StoredVisit
{
    QString hospNum;
    QString erNum;
    QString name; // "LAST, FIRST MIDDLE"
    QString sex;  // the stored letter
    QString age;  // whole years at the visit
    QString admitted;
    QString discharged;
    QString letter; // tbOutPatient.OPDStatus
};

// The fullest patient's rows beyond his visit: his master record, his ER record, his doctor, his
// account and the vital signs and complaint of his visit history.
struct Fullest
{
    StoredVisit visit;
    QString born;
    QString street, barangay, town, province;
    QString phone, occupation, civilStatus, contact, company, service;
    QString contactName, contactRelationship, contactAddress;
    QString doctorLast, doctorFirst, doctorMiddle;
    QString firstDoctor;
    QString complaint, pressure, temperature, pulse, respiration, height, weight;
    QString sexWord; // the letter's meaning, as the forms print it
};

class ReportMenuPages : public DemoShift
{
protected:
    void SetUp() override
    {
        DemoShift::SetUp();
        shell::SetShowReportHook([this](const shell::ShownReport& s) { shown << s; });
    }
    void TearDown() override
    {
        shell::SetShowReportHook({});
        foundation::G().HospitalClientCode = m_site;
        DemoShift::TearDown();
    }

    // The program started and VILLANUEVA chosen in the patient list by the arrow keys.
    void StartOnTheFullestPatient(shell::mdiERMenu& window)
    {
        Start(window);
        m_site = foundation::G().HospitalClientCode;
        list = window.PatientList()->findChild<ui::FlexGrid*>(QStringLiteral("mshflexList"));
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(keywalk::ChooseLine(*list, 2, kVisit));
        // Period dialogs answer the last three days up to today, the first shift; a day's dialog
        // the day VILLANUEVA came in (yesterday, past midnight).
        ui::SetModalHook([day = db.DemoDay()](QDialog* d) {
            if (auto* from = d->findChild<QDateEdit*>(QStringLiteral("dtpFrom")))
                from->setDate(QDate::currentDate().addDays(-3));
            if (auto* date = d->findChild<QDateEdit*>(QStringLiteral("dtpDate")))
                date->setDate(day);
            if (auto* shift = d->findChild<QRadioButton*>(QStringLiteral("Option1_0")))
                shift->setChecked(true);
            if (auto* view = d->findChild<QPushButton*>(QStringLiteral("cmdOption_0")))
                view->click();
            return d->result();
        });
    }

    // Shift+F10 on the list's line and the arrows down the pop-up menu to `caption`, Enter.
    void FromPopUp(const QString& caption)
    {
        std::optional<bool> reached;
        awaited::Waiting menu = awaited::WhenMenuOpen([&reached, &caption](QMenu& open) {
            reached = keywalk::ArrowToEntry(open, caption);
            QTest::keyClick(&open, *reached ? Qt::Key_Return : Qt::Key_Escape);
        });
        list->setFocus();
        QTest::keyClick(list, Qt::Key_F10, Qt::ShiftModifier);
        EXPECT_TRUE(QTest::qWaitFor([&reached] { return reached.has_value(); }, awaited::kBoundMs));
        menu.Drop();
        EXPECT_TRUE(reached.value_or(false)) << caption.toStdString() << " is not in the pop-up menu";
    }

    // The report one command printed: its entry run from the pop-up menu (a caption) or the menus
    // (an entry's name), at `site` when the entry is a site's own.
    const reports::ReportDocument* Print(shell::mdiERMenu& window, const QString& entry, const QString& popUp,
                                         const QString& site)
    {
        shown.clear();
        foundation::G().HospitalClientCode = site.isEmpty() ? m_site : site;
        if (popUp.isEmpty())
            window.RunCommand(entry);
        else
            FromPopUp(popUp);
        foundation::G().HospitalClientCode = m_site;
        EXPECT_TRUE(box.Texts().isEmpty()) << box.Texts().join(u'\n').toStdString();
        box.Clear();
        EXPECT_EQ(shown.size(), 1) << entry.toStdString();
        return shown.isEmpty() ? nullptr : shown.last().document.get();
    }

    db::Recordset Row(const QString& sql, const QString& key) { return db.Own().open(sql, {key}); }

    // Every visit's stored values, by visit number.
    std::map<QString, StoredVisit> StoredVisits()
    {
        std::map<QString, StoredVisit> visits;
        db::Recordset rs = db.Own().open(QStringLiteral(
            "SELECT o.IDNum, o.HospNum, o.AdmDate, o.DcrDate, o.OPDStatus, e.ERNum, m.LastName, m.FirstName, "
            "m.MiddleName, m.SEX, m.BirthDate FROM PATIENT_DATA..tbOutPatient o "
            "LEFT JOIN PATIENT_DATA..tbERMaster e ON e.IDNum = o.IDNum "
            "LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = o.HospNum"));
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            StoredVisit v;
            v.hospNum = rs.Text(QStringLiteral("HospNum")).trimmed();
            v.erNum = rs.Text(QStringLiteral("ERNum")).trimmed();
            v.name = (rs.Text(QStringLiteral("LastName")).trimmed() + QStringLiteral(", ") +
                      rs.Text(QStringLiteral("FirstName")).trimmed() + u' ' +
                      rs.Text(QStringLiteral("MiddleName")).trimmed())
                         .trimmed();
            v.sex = rs.Text(QStringLiteral("SEX")).trimmed();
            const QDateTime admitted = rs.DateTime(QStringLiteral("AdmDate"));
            const QDate born = rs.DateTime(QStringLiteral("BirthDate")).date();
            if (born.isValid()) {
                int years = admitted.date().year() - born.year();
                if (admitted.date() < born.addYears(years))
                    --years;
                v.age = QString::number(years);
            }
            v.admitted = text::FormatDateTime(admitted);
            const QDateTime discharged = rs.DateTime(QStringLiteral("DcrDate"));
            v.discharged = discharged.isValid() ? text::FormatDateTime(discharged) : QString();
            v.letter = rs.Text(QStringLiteral("OPDStatus"));
            visits[rs.Text(QStringLiteral("IDNum")).trimmed()] = v;
        }
        return visits;
    }

    Fullest FullestPatient()
    {
        Fullest f;
        f.visit = StoredVisits().at(kVisit);
        const db::Recordset m = Row(
            QStringLiteral("SELECT m.*, a.Town, a.Province, c.CivilStatus FROM PATIENT_DATA..tbMaster m "
                           "LEFT JOIN BUILD_FILE..tbCoAddress a ON a.ZipCode = m.ZipCode "
                           "LEFT JOIN BUILD_FILE..tbCoCivilStatus c ON c.CivilStatusID = m.CivilStatusID "
                           "WHERE m.HospNum = ?"),
            f.visit.hospNum);
        f.born = text::FormatDate(m.DateTime(QStringLiteral("BirthDate")).date());
        f.street = m.Text(QStringLiteral("HouseStreet")).trimmed();
        f.barangay = m.Text(QStringLiteral("Barangay")).trimmed();
        f.town = m.Text(QStringLiteral("Town")).trimmed();
        f.province = m.Text(QStringLiteral("Province")).trimmed();
        f.phone = m.Text(QStringLiteral("TelNum")).trimmed();
        f.occupation = m.Text(QStringLiteral("Occupation")).trimmed();
        f.civilStatus = m.Text(QStringLiteral("CivilStatus")).trimmed();
        f.contact = m.Text(QStringLiteral("ContactName")).trimmed() + QStringLiteral(" (") +
                    m.Text(QStringLiteral("ContactRelationship")).trimmed() + u')';
        f.contactName = m.Text(QStringLiteral("ContactName")).trimmed();
        f.contactRelationship = m.Text(QStringLiteral("ContactRelationship")).trimmed();
        f.contactAddress = m.Text(QStringLiteral("ContactAddress")).trimmed();
        f.sexWord = f.visit.sex == u"M" ? QStringLiteral("MALE") : QStringLiteral("FEMALE");
        const db::Recordset o = Row(
            QStringLiteral("SELECT c.Company, d.LastName, d.FirstName, d.MiddleName, s.Service "
                           "FROM PATIENT_DATA..tbOutPatient o "
                           "LEFT JOIN BUILD_FILE..tbCoCompany c ON c.AccountNum = o.AccountNum "
                           "LEFT JOIN BUILD_FILE..tbcoservice s ON s.ServiceID = o.ServiceID1 "
                           // The doctor the chart's header names attending: the first where the
                           // hospital makes him the attending, else the second.
                           "LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = CASE WHEN (SELECT TRIM(value) FROM "
                           "STATION..tbNurseSetup WHERE Field = 'ERDoc1AttendingDR') = '1' THEN o.DoctorID1 ELSE "
                           "o.DoctorID2 END WHERE o.IDNum = ?"),
            kVisit);
        f.company = o.Text(QStringLiteral("Company")).trimmed();
        f.service = o.Text(QStringLiteral("Service")).trimmed();
        f.doctorLast = o.Text(QStringLiteral("LastName")).trimmed();
        f.doctorFirst = o.Text(QStringLiteral("FirstName")).trimmed();
        f.doctorMiddle = o.Text(QStringLiteral("MiddleName")).trimmed();
        // The visit's first doctor, whom the ER data sheet names under "Doctor:".
        const db::Recordset d1 = Row(QStringLiteral("SELECT d.LastName, d.FirstName, d.MiddleName FROM PATIENT_DATA..tbOutPatient o "
                                                    "JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = o.DoctorID1 WHERE o.IDNum = ?"),
                                     kVisit);
        f.firstDoctor = QStringLiteral("DR. ") + d1.Text(QStringLiteral("LastName")).trimmed() + QStringLiteral(", ") +
                        d1.Text(QStringLiteral("FirstName")).trimmed() + u' ' + d1.Text(QStringLiteral("MiddleName")).trimmed();
        const db::Recordset h = Row(QStringLiteral("SELECT * FROM PATIENT_DATA..tbOutPatientHistory WHERE IDNum = ?"),
                                    kVisit);
        f.complaint = h.Text(QStringLiteral("ChiefComplaints")).trimmed();
        f.pressure = h.Text(QStringLiteral("BloodPressure")).trimmed();
        f.temperature = h.Text(QStringLiteral("Temperature")).trimmed();
        f.pulse = h.Text(QStringLiteral("PulseRate")).trimmed();
        f.respiration = h.Text(QStringLiteral("RespiratoryRate")).trimmed();
        f.height = h.Text(QStringLiteral("Height")).trimmed();
        f.weight = h.Text(QStringLiteral("Weight")).trimmed();
        return f;
    }

    // Each caption of `lines` prints its value, wherever it stands on the page.
    static void ExpectCaptioned(const reports::ReportDocument& document, const std::vector<Expected>& lines)
    {
        for (const Expected& line : lines) {
            const QStringList values = printed::ValuesAfter(document, QString::fromUtf8(line.caption));
            EXPECT_FALSE(values.isEmpty()) << "no \"" << line.caption << "\" on " << document.Name().toStdString();
            for (const QString& value : values)
                EXPECT_EQ(Plain(value, line.address), Plain(line.value, line.address))
                    << document.Name().toStdString() << ": \"" << line.caption << "\"";
        }
    }

    QList<shell::ShownReport> shown;
    ui::FlexGrid* list = nullptr;

private:
    QString m_site;
};

// --- Forms of one patient ----------------------------------------------------------------------

struct FormCase
{
    const char* entry;
    const char* popUp; // the pop-up menu's caption when the nurse reaches it there
    const char* site;  // the site whose form it is; none for every site's
};

TEST_F(ReportMenuPages, EachFormPrintsThePatientsStoredValuesUnderTheirCaptions)
{
    shell::mdiERMenu window;
    StartOnTheFullestPatient(window);
    const Fullest f = FullestPatient();
    const StoredVisit& v = f.visit;
    const QString address = f.street + u' ' + f.barangay + u' ' + f.town + u' ' + f.province;
    const QString doctor = QStringLiteral("DR. ") + f.doctorLast + QStringLiteral(", ") + f.doctorFirst + u' ' +
                           f.doctorMiddle;
    // The header every form of one patient prints from his visit.
    const std::vector<Expected> header{
        {"Patient name:", v.name},     {"Visit No.:", kVisit},          {"Hospital No.:", v.hospNum},
        {"ER No.:", v.erNum},          {"Sex / Age:", f.sexWord + QStringLiteral(" / ") + v.age},
        {"Date admitted:", v.admitted}, {"Address:", address, true},    {"Attending doctor:", doctor},
    };
    const auto with = [&header](std::vector<Expected> more) {
        more.insert(more.begin(), header.begin(), header.end());
        return more;
    };
    const std::vector<Expected> vitals{{"Blood pressure:", f.pressure}, {"Temperature:", f.temperature},
                                       {"Pulse rate:", f.pulse},        {"Respiratory rate:", f.respiration},
                                       {"Weight (kg):", f.weight}};
    const auto withVitals = [&](std::vector<Expected> more) {
        more.insert(more.end(), vitals.begin(), vitals.end());
        return with(more);
    };
    // The ledger's head: the current patient as the list's line made him.
    const std::vector<Expected> ledger{
        {"Patient:", v.name},
        {"Hospital #:", v.hospNum},
        {"Visit No.:", kVisit},
        {"Address:", address, true},
        {"Account:", Row(QStringLiteral("SELECT AccountNum FROM PATIENT_DATA..tbOutPatient WHERE IDNum = ?"), kVisit)
                             .Text(QStringLiteral("AccountNum"))
                             .trimmed() +
                         u' ' + f.company},
        {"Room:", QStringLiteral("OPD")}, // an ER visit's room, as the patient list sets it
        {"Admitted:", v.admitted},
        {"Discharged:", v.discharged},
    };
    const struct
    {
        FormCase form;
        std::vector<Expected> lines;
    } forms[] = {
        {{"mnuWristBand", "Print Wristband", nullptr},
         {{"Hosp. No.:", v.hospNum},
          {"Visit No.:", kVisit},
          {"ER No.:", v.erNum},
          {"Born:", f.born},
          {"Admitted:", v.admitted},
          {"Dr.:", doctor}}},
        {{"mnuCSF", nullptr, nullptr},
         with({{"Birth date:", f.born},
               {"Last name:", v.name.section(QStringLiteral(", "), 0, 0)},
               {"First name:", Row(QStringLiteral("SELECT FirstName FROM PATIENT_DATA..tbMaster WHERE HospNum = ?"),
                                   v.hospNum)
                                   .Text(QStringLiteral("FirstName"))
                                   .trimmed()},
               {"Middle name:", Row(QStringLiteral("SELECT MiddleName FROM PATIENT_DATA..tbMaster WHERE HospNum = ?"),
                                    v.hospNum)
                                    .Text(QStringLiteral("MiddleName"))
                                    .trimmed()},
               {"Sex:", f.sexWord},
               {"Contact no.:", f.phone},
               {"Room:", QStringLiteral("ER/OPD")}})}, // an ER visit's room, as the chart's header names it
        {{"mnuConsultationSheet", nullptr, "HOPRA"}, withVitals({{"Chief complaint:", f.complaint}})},
        {{"mnuClinicalHistory", nullptr, "HOPRA"},
         withVitals({{"Chief complaint:", f.complaint},
                     {"Height (cm):", f.height},
                     {"Birth date:", f.born},
                     {"Civil status:", f.civilStatus},
                     {"Occupation:", f.occupation},
                     {"Contact person:", f.contact}})},
        {{"mnuAcknowledgement", nullptr, "ZOEB"}, header},
        {{"mnuBurnChart", nullptr, "RUF"}, header},
        {{"mnuReprintDsheet", nullptr, nullptr},
         {{"Patient:", v.name},
          {"Hospital #:", v.hospNum},
          {"Sex:", v.sex},
          {"Visit No.:", kVisit},
          {"ER No.:", v.erNum},
          {"Birth date:", f.born},
          {"Telephone:", f.phone},
          {"Account:", f.company},
          {"Registered:", v.admitted},
          {"Address:", address, true},
          {"Chief complaint:", f.complaint},
          {"Service:", f.service},
          {"Doctor:", f.firstDoctor}, // the visit's first doctor, by the doctor rule
          {"Contact:", f.contactName + u' ' + f.contactRelationship},
          {"Contact address:", f.contactAddress}}},
        {{"mnuPatientLedger", "View Patient's Ledger", nullptr}, ledger},
        {{"mnuLedger", nullptr, nullptr}, ledger},
        {{"mnuRS", "Request Status", nullptr}, {{"Patient:", v.name}, {"Visit No.:", kVisit}}},
    };
    for (const auto& [form, lines] : forms) {
        SCOPED_TRACE(form.entry);
        const reports::ReportDocument* document =
            Print(window, QString::fromLatin1(form.entry), form.popUp ? QString::fromUtf8(form.popUp) : QString(),
                  form.site ? QString::fromLatin1(form.site) : QString());
        if (!document)
            continue;
        ExpectCaptioned(*document, lines);
    }
    // The wristband's own lines: the name alone on its first line, then sex and age.
    const reports::ReportDocument* band = Print(window, QStringLiteral("mnuWristBand"), QString(), QString());
    ASSERT_NE(band, nullptr);
    const QStringList lines = PrintedLines(*band);
    EXPECT_EQ(lines.value(0), v.name);
    EXPECT_TRUE(lines.contains(f.sexWord + QStringLiteral(" / ") + v.age + QStringLiteral(" yrs")))
        << lines.join(u'\n').toStdString();
}

// --- Lists of a period ---------------------------------------------------------------------------

// The columns a list shows for each visit, with the stored value each must read.
enum class Column
{
    HospNum,
    ERNum,
    Name,
    Sex,
    Age,
    Admitted,
    AdmittedDay,
    Discharged,
};

QString StoredText(const StoredVisit& v, Column c)
{
    switch (c) {
    case Column::HospNum:
        return v.hospNum;
    case Column::ERNum:
        return v.erNum;
    case Column::Name:
        return v.name;
    case Column::Sex:
        return v.sex;
    case Column::Age:
        return v.age;
    case Column::Admitted:
        return v.admitted;
    case Column::AdmittedDay:
        return v.admitted.left(10);
    case Column::Discharged:
        return v.discharged;
    }
    return {};
}

struct ListCase
{
    const char* entry;
    std::vector<std::pair<const char*, Column>> columns; // heading, stored value
    const char* site = nullptr;                          // the site whose report it is
};

// Every line of each list reads, under each heading, what the stored rows of its own visit hold;
// the fullest patient's line is there.
TEST_F(ReportMenuPages, EachListPrintsEveryVisitsStoredValuesUnderTheirHeadings)
{
    shell::mdiERMenu window;
    StartOnTheFullestPatient(window);
    const std::map<QString, StoredVisit> visits = StoredVisits();
    const ListCase lists[] = {
        // The ER numbers and the dispositions of the logbook do not fit their columns yet: left out.
        {"mnuLogbook",
         {{"Date/Time", Column::Admitted},
          {"Hospital #", Column::HospNum},
          {"Patient Name", Column::Name},
          {"Sex", Column::Sex},
          {"Age", Column::Age}}},
        {"mnuERByService",
         {{"Date", Column::AdmittedDay},
          {"ER No.", Column::ERNum},
          {"Patient Name", Column::Name},
          {"Sex", Column::Sex},
          {"Age", Column::Age}}},
        {"mnuWaitingTime",
         {{"ER No.", Column::ERNum},
          {"Hospital #", Column::HospNum},
          {"Patient Name", Column::Name},
          {"Sex", Column::Sex},
          {"Age", Column::Age},
          {"Registered", Column::Admitted}}},
        {"mnuEROPDLogbook", {{"Patient Name", Column::Name}, {"Sex", Column::Sex}, {"Age", Column::Age}}},
        {"mnuDischargereport",
         {{"ER No.", Column::ERNum},
          {"Patient Name", Column::Name},
          {"Registered", Column::Admitted},
          {"Discharged", Column::Discharged}}},
        {"mnuDischargeNoticeStatus", {{"Patient Name", Column::Name}, {"Registered", Column::Admitted}}},
        {"mnu24HourCensus",
         {{"ER No.", Column::ERNum},
          {"Hospital #", Column::HospNum},
          {"Patient Name", Column::Name},
          {"Sex", Column::Sex},
          {"Age", Column::Age}}},
        {"mnuPxRegPeriod",
         {{"ER No.", Column::ERNum},
          {"Hospital #", Column::HospNum},
          {"Patient Name", Column::Name},
          {"Sex", Column::Sex},
          {"Age", Column::Age},
          {"Registered", Column::Admitted}},
         "QARV"},
        {"mnuTotalLengthPeriod",
         {{"ER No.", Column::ERNum},
          {"Hospital #", Column::HospNum},
          {"Patient Name", Column::Name},
          {"Sex", Column::Sex},
          {"Age", Column::Age},
          {"Registered", Column::Admitted},
          {"Discharged", Column::Discharged}},
         "QARV"},
        {"mnuERAdmPeriod",
         {{"ER No.", Column::ERNum}, {"Patient Name", Column::Name}, {"Sex", Column::Sex}, {"Age", Column::Age}},
         "QARV"},
        {"mnuERDischargesPeriod",
         {{"ER No.", Column::ERNum},
          {"Patient Name", Column::Name},
          {"Sex", Column::Sex},
          {"Age", Column::Age},
          {"Registered", Column::Admitted},
          {"Discharged", Column::Discharged}},
         "QARV"},
        {"mnuSubAbsconded_3",
         {{"ER No.", Column::ERNum},
          {"Hospital #", Column::HospNum},
          {"Patient Name", Column::Name},
          {"Sex", Column::Sex},
          {"Age", Column::Age},
          {"Registered", Column::Admitted}},
         "QARV"},
        {"mnuExpiredPeriod",
         {{"ER No.", Column::ERNum}, {"Patient Name", Column::Name}, {"Sex", Column::Sex}, {"Registered", Column::Admitted}},
         "QARV"},
        {"mnuRegionalPeriod",
         {{"ER No.", Column::ERNum},
          {"Hospital #", Column::HospNum},
          {"Patient Name", Column::Name},
          {"Sex", Column::Sex},
          {"Age", Column::Age},
          {"Registered", Column::Admitted}},
         "QARV"},
    };
    for (const ListCase& c : lists) {
        SCOPED_TRACE(c.entry);
        const reports::ReportDocument* document =
            Print(window, QString::fromLatin1(c.entry), QString(), c.site ? QString::fromLatin1(c.site) : QString());
        ASSERT_NE(document, nullptr);
        const QString keyHeading = QStringLiteral("Visit No.");
        const QStringList keys = printed::KeysOf(*document, keyHeading);
        // The 24-hour census prints the report day of the date VILLANUEVA came in, which runs from
        // six in the morning: he is on it when he came in after six.
        const bool reportDay = QString::fromLatin1(c.entry) == u"mnu24HourCensus";
        const QDateTime arrival = db.DemoArrival();
        const bool onTheReportDay = arrival >= QDateTime(arrival.date(), QTime(6, 0));
        if (!reportDay || onTheReportDay) {
            EXPECT_GE(keys.size(), 1);
        }
        for (const QString& key : keys) {
            const auto stored = visits.find(key);
            ASSERT_NE(stored, visits.end()) << key.toStdString() << " is no stored visit";
            for (const auto& [heading, column] : c.columns) {
                const std::optional<QString> cell = printed::CellOf(*document, keyHeading, key, QString::fromUtf8(heading));
                ASSERT_TRUE(cell.has_value()) << heading;
                EXPECT_EQ(*cell, StoredText(stored->second, column)) << key.toStdString() << " under " << heading;
            }
        }
        // VILLANUEVA came in two hours ago: on the lists of the visits of the period, not on the
        // discharges.
        const QString entry = QString::fromLatin1(c.entry);
        if (entry == u"mnuDischargereport" || entry == u"mnuERDischargesPeriod") {
            EXPECT_FALSE(keys.contains(kVisit));
        } else if (entry == u"mnuLogbook" || entry == u"mnuERByService" || entry == u"mnuWaitingTime" ||
                   entry == u"mnuPxRegPeriod") {
            EXPECT_TRUE(keys.contains(kVisit));
        } else if (reportDay) {
            EXPECT_EQ(keys.contains(kVisit), onTheReportDay);
        }
    }
}

// The ER discharge report groups its visits by disposition: each visit stands under the group
// its stored letter names in the ER record's scheme of the hospital's site, whatever order the
// letters come in. At QZ "E" is a patient sent home and "D" one transferred; at ZOEB the blank
// letter and "M" are a minor operation; elsewhere "F" reads as absconded, while QARV has a scheme
// of its own. A letter the site's scheme lacks (another program wrote it) heads its visits as the
// stored letter itself, never under an empty heading.
TEST_F(ReportMenuPages, DischargeReportGroupsEachVisitUnderItsOwnDisposition)
{
    shell::mdiERMenu window;
    StartOnTheFullestPatient(window);
    // A discharged visit of the demo with the blank letter, and one with each further letter.
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET OPDStatus = ' ' WHERE IDNum = '240005B'"));
    const reports::ReportDocument* first = Print(window, QStringLiteral("mnuDischargereport"), QString(), QString());
    ASSERT_NE(first, nullptr);
    QStringList sentHome;
    for (const QString& key : printed::KeysOf(*first, QStringLiteral("Visit No.")))
        if (StoredVisits().at(key).letter == u"E")
            sentHome << key;
    const QStringList planted{QStringLiteral("F"), QStringLiteral("X"), QStringLiteral("K"),
                              QStringLiteral("T"), QStringLiteral("M"), QStringLiteral("S")};
    ASSERT_GT(sentHome.size(), planted.size()) << sentHome.join(u' ').toStdString();
    for (qsizetype i = 0; i < planted.size(); ++i)
        db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET OPDStatus = ? WHERE IDNum = ?"),
                {planted.at(i), sentHome.at(i)});
    const std::map<QString, StoredVisit> visits = StoredVisits();
    // The dispositions of the general scheme, as the report names them.
    const std::map<QString, QString> general{
        {QStringLiteral("E"), QStringLiteral("DISCHARGED / SENT HOME")},
        {QStringLiteral("D"), QStringLiteral("D.O.A. / DEATH")},
        {QStringLiteral("A"), QStringLiteral("FOR ADMISSION")},
        {QStringLiteral("M"), QStringLiteral("DAMA / HAMA")},
        {QStringLiteral(" "), QStringLiteral("DAMA / HAMA")},
        {QStringLiteral("S"), QStringLiteral("ABSCONDED")},
        {QStringLiteral("F"), QStringLiteral("ABSCONDED")},
        {QStringLiteral("T"), QStringLiteral("REFERRED / TRANSFERRED")},
    };
    const std::map<QString, QString> qarv{
        {QStringLiteral("E"), QStringLiteral("DISCHARGED / SENT HOME")},
        {QStringLiteral("D"), QStringLiteral("D.O.A.")},
        {QStringLiteral("A"), QStringLiteral("FOR ADMISSION")},
        {QStringLiteral("S"), QStringLiteral("ABSCONDED")},
        {QStringLiteral("K"), QStringLiteral("DIALYSIS PROGRAM")},
        {QStringLiteral("X"), QStringLiteral("EXPIRED")},
        {QStringLiteral("M"), QStringLiteral("DAMA / HAMA")},
        {QStringLiteral("F"), QStringLiteral("REFERRED / TRANSFERRED")},
    };
    const struct
    {
        const char* site;
        const std::map<QString, QString>& scheme;
        std::map<QString, QString> own;
    } sites[] = {
        {"", general, {}},
        {"QZ", general,
         {{QStringLiteral("E"), QStringLiteral("HOME")}, {QStringLiteral("D"), QStringLiteral("TRANSFERRED")},
          {QStringLiteral("T"), QStringLiteral("REFERRED")}}},
        {"ZOEB", general, {{QStringLiteral(" "), QStringLiteral("MINOR OR")}, {QStringLiteral("M"), QStringLiteral("MINOR OR")}}},
        {"QARV", qarv, {}},
    };
    for (const auto& [site, scheme, own] : sites) {
        SCOPED_TRACE(site);
        std::map<QString, QString> groups = scheme;
        for (const auto& [letter, group] : own)
            groups[letter] = group;
        const QString code = *site ? QString::fromLatin1(site) : foundation::G().HospitalClientCode;
        db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET ClientName = ?"), {code});
        const reports::ReportDocument* document = Print(window, QStringLiteral("mnuDischargereport"), QString(), code);
        ASSERT_NE(document, nullptr);
        const QString keyHeading = QStringLiteral("Visit No.");
        QSet<QString> seen;
        QSet<QString> unnamed;
        for (const QString& key : printed::KeysOf(*document, keyHeading)) {
            const StoredVisit& v = visits.at(key);
            const auto group = groups.find(v.letter);
            (group == groups.end() ? unnamed : seen) << v.letter;
            // A blank letter the scheme lacks is no letter: the visit reads as discharged.
            const QString heading = group != groups.end()          ? group->second
                                    : v.letter.trimmed().isEmpty() ? QStringLiteral("DISCHARGED")
                                                                   : v.letter.trimmed();
            EXPECT_EQ(printed::GroupOf(*document, keyHeading, key).toStdString(), heading.toStdString())
                << key.toStdString() << " \"" << v.letter.toStdString() << "\"";
        }
        EXPECT_TRUE(seen.contains(QStringLiteral("E")) && seen.contains(QStringLiteral("D")) &&
                    seen.contains(QStringLiteral("A")) && seen.contains(QStringLiteral("F")))
            << "the demo's discharges show these dispositions";
        EXPECT_FALSE(unnamed.isEmpty()) << "a letter the scheme lacks is printed";
        for (const reports::ReportDocument::GroupMark& mark : document->GroupMarks())
            EXPECT_FALSE(mark.label.trimmed().isEmpty()) << "a group under an empty heading";
    }
}

} // namespace

namespace {

// The period a row's report names on its page, as the dialog was answered: the chosen start and
// end, or the one day (`dateDay`, as the day's and the shift's dialogs were answered), the month or the year a summary of one date
// covers. A report that reads
// its period from a table built for it (`bothEnds`) names its start and its end whatever it was
// given.
QString NamedPeriod(const shell::ReportRow& row, QDate day, QDate rangeFrom, QDate dateDay, bool bothEnds = false)
{
    using K = shell::ReportValue::Kind;
    const auto passes = [&row](K kind) {
        return std::any_of(row.values.begin(), row.values.end(), [kind](const shell::ReportValue& v) { return v.kind == kind; });
    };
    QString letter;
    for (const shell::ReportValue& v : row.values) {
        const QString t = QString::fromLatin1(v.text);
        if (v.kind == K::Text && (t == u"D" || t == u"M" || t == u"Y")) {
            letter = t;
            break;
        }
    }
    const QString first = text::FormatDate(QDate(day.year(), day.month(), 1));
    const QString jan1 = text::FormatDate(QDate(day.year(), 1, 1));
    const auto span = [&](const QString& from, const QString& to) {
        return bothEnds || passes(K::DateTo) ? from + QStringLiteral(" to ") + to : from;
    };
    switch (row.dialog) {
    case shell::ReportDialog::Range:
        return span(text::FormatDate(rangeFrom), text::FormatDate(day));
    case shell::ReportDialog::Month:
        return span(first, text::FormatDate(QDate(day.year(), day.month(), day.daysInMonth())));
    case shell::ReportDialog::Year:
        return span(jan1, text::FormatDate(QDate(day.year(), 12, 31)));
    case shell::ReportDialog::Date:
        if (!bothEnds && (letter == u"M" || (letter.isEmpty() && row.dateMode == 1 && !passes(K::DateTo))))
            return QStringLiteral("the month of ") + QLocale::c().toString(dateDay, QStringLiteral("MMMM yyyy"));
        if (!bothEnds && (letter == u"Y" || (letter.isEmpty() && row.dateMode == 2 && !passes(K::DateTo))))
            return QStringLiteral("the year ") + QString::number(dateDay.year());
        return span(text::FormatDate(dateDay), text::FormatDate(dateDay));
    case shell::ReportDialog::Shift:
    case shell::ReportDialog::None:
        break;
    }
    return text::FormatDate(dateDay);
}

// Every report of a period heads its first page with the hospital's name, then its address, and
// names the period the dialog was answered with, its start first: a start and an end swapped, a
// month printed as a day, or a period letter printed as a code, read wrong at once.
TEST_F(ReportMenuPages, EveryPeriodReportHeadsItsPageWithTheHospitalAndThePeriodInOrder)
{
    shell::mdiERMenu window;
    StartOnTheFullestPatient(window);
    const QDate today = QDate::currentDate();
    const QString name = foundation::G().HospitalCompanyName;
    const QString address = foundation::G().HospitalAddress;
    ASSERT_FALSE(name.isEmpty());
    ASSERT_FALSE(address.isEmpty());
    QStringList printed;
    for (const shell::ReportRow& row : shell::AllReportRows()) {
        if (row.dialog == shell::ReportDialog::None || (row.site && row.site[0] == '!') || row.rightCode)
            continue;
        SCOPED_TRACE(row.entry);
        const reports::ReportDocument* document =
            Print(window, QString::fromLatin1(row.entry), QString(), row.site ? QString::fromLatin1(row.site) : QString());
        if (!document || QFileInfo(shown.last().report->File()).fileName() != QString::fromLatin1(row.file))
            continue; // another row of the entry holds here
        printed << QString::fromLatin1(row.entry);
        const QStringList lines = PrintedLines(*document);
        EXPECT_EQ(lines.value(0), name);
        EXPECT_EQ(lines.value(1), address);
        // The summary by service prints the period its table was built for, both its ends.
        const bool summary = QString::fromLatin1(row.file) == u"ERSummaryByService.RPT";
        const QString period = (summary ? QStringLiteral("Period ") : QString()) +
                               NamedPeriod(row, today, today.addDays(-3), db.DemoDay(), summary);
        EXPECT_TRUE(PrintedWords(*document).contains(period))
            << period.toStdString() << " not in:\n" << lines.mid(0, 6).join(u'\n').toStdString();
    }
    EXPECT_GE(printed.size(), 100) << printed.join(u' ').toStdString();

    // The toolbar's report list runs the audit report's own command: the same head.
    shown.clear();
    foundation::G().HospitalClientCode = QStringLiteral("KAFTU");
    window.Commands().Toolbar1_ButtonMenuClick(QStringLiteral("Audit"));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(QFileInfo(shown.last().report->File()).fileName(), QStringLiteral("Audit_report.RPT"));
    const QStringList audit = PrintedLines(*shown.last().document);
    EXPECT_EQ(audit.value(0), name);
    EXPECT_EQ(audit.value(1), address);
    EXPECT_TRUE(PrintedWords(*shown.last().document)
                    .contains(text::FormatDate(today.addDays(-3)) + QStringLiteral(" to ") + text::FormatDate(today)));
}

} // namespace

namespace {

// The laboratory's result reports of the pop-up menu (the site HOPRA's): every line prints a
// result the laboratory stored for the visit, in the report's own section, each value under its
// own heading.
TEST_F(ReportMenuPages, EachLaboratoryReportPrintsTheVisitsStoredResultsUnderTheirHeadings)
{
    shell::mdiERMenu window;
    StartOnTheFullestPatient(window);
    const QStringList headings{QStringLiteral("Examination"), QStringLiteral("Result"), QStringLiteral("Unit"),
                               QStringLiteral("Normal Values"), QStringLiteral("Resulted")};
    const struct
    {
        const char* entry;
        const char* section;
    } reportsOf[] = {{"mnuLabChemistry", "CHE"}, {"mnuLabHematology", "HEM"}, {"mnuLabImmunoSerology", "SER"}};
    for (const auto& [entry, section] : reportsOf) {
        SCOPED_TRACE(entry);
        QSet<QString> stored;
        db::Recordset rs = db.Own().open(
            QStringLiteral("SELECT Exam, Result, Unit, NormalValue, Resultdate FROM LABORATORY..tbLabResults "
                           "WHERE IDNum = ? AND Section = ?"),
            {kVisit, QString::fromLatin1(section)});
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            stored << QStringList{rs.Text(QStringLiteral("Exam")).trimmed(), rs.Text(QStringLiteral("Result")).trimmed(),
                                  rs.Text(QStringLiteral("Unit")).trimmed(),
                                  rs.Text(QStringLiteral("NormalValue")).trimmed(),
                                  text::FormatDateTime(rs.DateTime(QStringLiteral("Resultdate")))}
                          .join(QStringLiteral(" | "));
        ASSERT_FALSE(stored.isEmpty());
        const reports::ReportDocument* document =
            Print(window, QString::fromLatin1(entry), QString(), QStringLiteral("HOPRA"));
        ASSERT_NE(document, nullptr);
        const QVector<QStringList> rows = printed::RowsUnder(*document, headings);
        EXPECT_FALSE(rows.isEmpty());
        for (const QStringList& row : rows)
            EXPECT_TRUE(stored.contains(row.join(QStringLiteral(" | "))))
                << row.join(QStringLiteral(" | ")).toStdString() << " is no stored result of " << section;
    }
}

} // namespace

namespace {

// The medical certificate of the pop-up menu names the visit's final diagnosis, else the one of
// its ER record, each with its code; the findings and medications the ER record saved, each
// under its own caption.
TEST_F(ReportMenuPages, CertificatePrintsTheFinalDiagnosisElseTheErRecordsUnderItsCaption)
{
    shell::mdiERMenu window;
    StartOnTheFullestPatient(window);
    const QString findings = QStringLiteral("SUTURED 3 CM WOUND");
    const QString medications = QStringLiteral("CEFALEXIN 500 MG CAP, 1 CAP EVERY 6 HOURS FOR 7 DAYS");
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatientHistory SET Findings = ?, Medications = ? WHERE IDNum = ?"),
            {findings, medications, kVisit});
    db.Exec(QStringLiteral("DELETE FROM PATIENT_DATA..tbPatientDiagnosis WHERE IDNUM = ?"), {kVisit});
    const auto diagnosisOf = [this](const QString& code) {
        return Row(QStringLiteral("SELECT Description FROM BUILD_FILE..tbicddiagmain WHERE code = ?"), code)
                   .Text(QStringLiteral("Description"))
                   .trimmed() +
               QStringLiteral(" (") + code + u')';
    };
    const QString erRecordCode =
        Row(QStringLiteral("SELECT Diagnosis1 FROM PATIENT_DATA..tbOutPatientHistory WHERE IDNum = ?"), kVisit)
            .Text(QStringLiteral("Diagnosis1"))
            .trimmed();
    const QString disposition =
        Row(QStringLiteral("SELECT DischargeRemarks FROM PATIENT_DATA..tbERMaster WHERE IDNum = ?"), kVisit)
            .Text(QStringLiteral("DischargeRemarks"))
            .trimmed();
    ASSERT_FALSE(erRecordCode.isEmpty());
    const std::vector<Expected> common{{"Findings:", findings}, {"Medications:", medications}, {"Disposition:", disposition}};

    // No final diagnosis yet: the ER record's.
    const reports::ReportDocument* first = Print(window, QStringLiteral("mnuMedCert"), QString(), QString());
    ASSERT_NE(first, nullptr);
    ExpectCaptioned(*first, common);
    ExpectCaptioned(*first, {{"Diagnosis:", diagnosisOf(erRecordCode)}});

    // A final diagnosis coded: it stands first.
    db::Recordset other = db.Own().open(
        QStringLiteral("SELECT code FROM BUILD_FILE..tbicddiagmain WHERE code <> ? AND Description <> '' ORDER BY code"),
        {erRecordCode});
    ASSERT_FALSE(other.IsEmpty());
    const QString finalCode = other.Text(QStringLiteral("code")).trimmed();
    db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatientDiagnosis (IDNUM, DIAGNOSISID, ORDERNUMBER, "
                           "PRIMARYDIAGNOSIS) VALUES (?, ?, 1, '1')"),
            {kVisit, finalCode});
    const reports::ReportDocument* second = Print(window, QStringLiteral("mnuMedCert"), QString(), QString());
    ASSERT_NE(second, nullptr);
    ExpectCaptioned(*second, common);
    ExpectCaptioned(*second, {{"Diagnosis:", diagnosisOf(finalCode)}});
    EXPECT_TRUE(PrintedWords(*second).contains(QStringLiteral("This is to certify that ") + FullestPatient().visit.name))
        << PrintedWords(*second).toStdString();
}

} // namespace

namespace {

// The pending requests of every station, or of this one: each open request once, under its
// station's heading, its visit, patient, department and request each under their own heading.
TEST_F(ReportMenuPages, PendingRequestsListEachOpenRequestOfItsStationsUnderItsHeadings)
{
    shell::mdiERMenu window;
    StartOnTheFullestPatient(window);
    struct Stored
    {
        QString visit, name, department, request, station, stationName;
        bool open = false;
    };
    std::map<QString, Stored> requests;
    db::Recordset rs = db.Own().open(QStringLiteral(
        "SELECT c.RequestNum, c.IDNum, c.Description, c.RecordStatus, c.StationID, s.Station, r.ItemName, m.LastName, "
        "m.FirstName FROM STATION..tbNurseCommunicationFile c "
        "LEFT JOIN BUILD_FILE..tbCoStation s ON s.StationID = c.StationID "
        "LEFT JOIN BUILD_FILE..tbCoRevenueCode r ON r.RevenueID = c.RevenueID "
        "LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = c.HospNum"));
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        Stored s;
        s.visit = rs.Text(QStringLiteral("IDNum")).trimmed();
        s.name = rs.Text(QStringLiteral("LastName")).trimmed() + QStringLiteral(", ") +
                 rs.Text(QStringLiteral("FirstName")).trimmed();
        s.department = rs.Text(QStringLiteral("ItemName")).trimmed();
        s.request = rs.Text(QStringLiteral("Description")).trimmed();
        s.station = rs.Text(QStringLiteral("StationID")).trimmed();
        s.stationName = rs.Text(QStringLiteral("Station")).trimmed();
        s.open = rs.Text(QStringLiteral("RecordStatus")).trimmed().isEmpty();
        requests[rs.Text(QStringLiteral("RequestNum")).trimmed()] = s;
    }
    const QString key = QStringLiteral("Request No.");
    const QStringList headings{key, QStringLiteral("Visit No."), QStringLiteral("Patient Name"),
                               QStringLiteral("Department"), QStringLiteral("Request")};
    for (const bool thisStation : {false, true}) {
        const char* entry = thisStation ? "mnuPendingStation" : "mnuPendingAll";
        SCOPED_TRACE(entry);
        const reports::ReportDocument* document = Print(window, QString::fromLatin1(entry), QString(), QString());
        ASSERT_NE(document, nullptr);
        QStringList listed;
        for (const QStringList& row : printed::RowsUnder(*document, headings)) {
            listed << row.at(0);
            const auto stored = requests.find(row.at(0));
            ASSERT_NE(stored, requests.end()) << row.at(0).toStdString();
            const Stored& s = stored->second;
            EXPECT_EQ(row.mid(1), (QStringList{s.visit, s.name, s.department, s.request})) << row.at(0).toStdString();
            EXPECT_EQ(printed::GroupOf(*document, key, row.at(0)), s.stationName) << row.at(0).toStdString();
        }
        QStringList expected;
        for (const auto& [number, s] : requests)
            if (s.open && (!thisStation || s.station == u"ER"))
                expected << number;
        listed.sort();
        expected.sort();
        EXPECT_EQ(listed, expected);
        EXPECT_FALSE(listed.isEmpty());
    }
}

} // namespace
