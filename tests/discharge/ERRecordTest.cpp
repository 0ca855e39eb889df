// The ER result record: its codes by site, the layout and the guards of its window as tables,
// and the save in one transaction.
#include "ERRecordFixture.h"
#include "discharge/ERRecord.h"
#include "discharge/ERRecordRules.h"
#include "ui/MsgBox.h"

#include <QLocale>

#include <functional>
#include <utility>

namespace {

using namespace discharge;
using erfixture::ERRecordTest;

// Checks the translation between the option buttons and the stored codes, in both directions.
// Option -1 means that nothing is chosen and gives an empty code.
TEST(ERRecordCodes, LettersAndClassesBySite)
{
    const struct
    {
        int option;
        const char* site;
        const char* letter;
    } general[] = {{0, "", "E"}, {1, "", "D"}, {2, "", "A"}, {3, "", "M"}, {3, "ZOEB", " "}, {4, "", "S"},
                   {5, "QZ", "T"}, {-1, "", ""}};
    for (const auto& c : general)
        EXPECT_EQ(PatientCategoryLetter(c.option, QString::fromLatin1(c.site)), QString::fromLatin1(c.letter)) << c.option;
    // The place of a letter in this text is its option number at QARV, so option 3 is S and option
    // 5 is X. Each one is checked there and back.
    const char* qarv = "EDASKXMF";
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(QarvDispositionLetter(i), QString(QChar::fromLatin1(qarv[i])));
        EXPECT_EQ(QarvDispositionOfLetter(QString(QChar::fromLatin1(qarv[i]))), i);
    }
    // Stored letters load back into their option; "F" is Absconded outside QARV.
    const struct
    {
        const char* letter;
        int option;
    } loads[] = {{"E", 0}, {"D", 1}, {"A", 2}, {"M", 3}, {" ", 3}, {"S", 4}, {"F", 4}, {"T", 5}, {"e", -1}, {"K", -1}};
    // Loading is not an exact reverse of saving: M and the blank both load into option 3, and S
    // and F both into option 4. The match is case-sensitive, so "e" finds nothing, and neither
    // does K, which is a QARV letter.
    for (const auto& c : loads)
        EXPECT_EQ(PatientCategoryOfLetter(QString::fromLatin1(c.letter)), c.option) << c.letter;

    const struct
    {
        int option;
        const char* site;
        // Class 10 has a value only with dwx set, and class 12 gets one through k4zb. Class 13
        // gets its value at TOREK without either flag, while class 7, valid elsewhere, is empty at
        // QARV.
        bool dwx;
        bool k4zb;
        const char* value;
    } classes[] = {{0, "", false, false, "0"},     {7, "", false, false, "7"},     {9, "", false, false, "9"},
                   {10, "", false, false, ""},     {10, "", true, false, "10"},    {11, "", false, false, ""},
                   {12, "", false, true, "12"},    {13, "TOREK", false, false, "13"}, {7, "QARV", false, false, ""},
                   {-1, "", true, true, ""}};
    for (const auto& c : classes)
        EXPECT_EQ(ERClassValue(c.option, QString::fromLatin1(c.site), c.dwx, c.k4zb), QString::fromLatin1(c.value))
            << c.option << c.site;
    // X counts as death at QARV alone; without a site the same letter does not.
    EXPECT_TRUE(IsDeathLetter(QStringLiteral("X"), SiteQARV));
    EXPECT_FALSE(IsDeathLetter(QStringLiteral("X"), QString()));
}

// Turns the visibility of all options into one text, so that a wrong option shows at a glance in a
// failed comparison. For example 11111111110000|111110 means that classes 0 to 9 and patient
// options 0 to 4 are visible.
QString Visible(const ERRecordLayout& l)
{
    QString s;
    for (const OptionLook& o : l.erClass)
        s += o.visible ? u'1' : u'0';
    s += u'|';
    for (const OptionLook& o : l.patient)
        s += o.visible ? u'1' : u'0';
    return s;
}

TEST(ERRecordLayoutTable, SitesAndSettings)
{
    // One row of the table: set changes fresh default settings, visible is the expected text from
    // Visible, and check looks at captions and places that the text can't show.
    struct Case
    {
        const char* name;
        std::function<void(ERRecordSettings&)> set;
        const char* visible; // ER class options 0-13 | patient options 0-5
        std::function<void(const ERRecordLayout&)> check;
    };
    const Case cases[] = {
        {"general", [](ERRecordSettings&) {}, "11111111110000|111110",
         [](const ERRecordLayout& l) {
             EXPECT_EQ(l.caption, QStringLiteral("Update Emergency Room Record ( Result Entry )"));
             EXPECT_EQ(l.patient[3].caption, QStringLiteral("DAMA/HAMA"));
             EXPECT_FALSE(l.procedureFrameVisible);
         }},
        {"settings", [](ERRecordSettings& s) { s.showReferredDWX = s.showK4ZBNewERClass = s.erAdmDcrDisposition = true; },
         "11111111111111|111111",
         [](const ERRecordLayout& l) { EXPECT_EQ(l.patient[5].caption, QStringLiteral("KELD")); }},
        {"QZ", [](ERRecordSettings& s) { s.site = SiteQZ; }, "11000000000000|111111",
         [](const ERRecordLayout& l) {
             // QZ turns the two groups round: the class options shrink to two conditions, Improved
             // and Died, and all six patient options show as the disposition. The next case adds
             // the K4ZB setting, which brings classes 11 to 13 back here.
             EXPECT_EQ(l.patientFrameCaption, QStringLiteral("Disposition"));
             EXPECT_EQ(l.erClassFrameCaption, QStringLiteral("Condition on Discharge"));
             EXPECT_EQ(l.erClass[0].caption, QStringLiteral("Improved"));
             EXPECT_EQ(l.erClass[1].caption, QStringLiteral("Died"));
             EXPECT_EQ(l.patient[1].caption, QStringLiteral("Transferred"));
         }},
        {"QZ with the settings", [](ERRecordSettings& s) { s.site = SiteQZ; s.showK4ZBNewERClass = true; },
         "11000000000111|111111", [](const ERRecordLayout&) {}},
        {"QARV", [](ERRecordSettings& s) { s.site = SiteQARV; s.showK4ZBNewERClass = true; },
         "11111111000000|111110",
         [](const ERRecordLayout& l) {
             // The patient options still carry their visible flags at QARV, yet the whole frame is
             // hidden, so both have to be looked at. The K4ZB setting is on in this case and still
             // shows no class above 7.
             EXPECT_FALSE(l.patientFrameVisible);
             EXPECT_TRUE(l.procedureFrameVisible);
             EXPECT_EQ(l.erClassFrameCaption, QStringLiteral("ER Patient Disposition"));
             EXPECT_EQ(l.erClass[7].caption, QStringLiteral("Referred/Transferred"));
         }},
        {"TOREK", [](ERRecordSettings& s) { s.site = SiteTOREK; s.showReferredDWX = true; }, "11100011100010|111110",
         [](const ERRecordLayout& l) {
             // The DWX setting is on here too, but class 10 stays hidden at TOREK: the site's own
             // list wins over the setting.
             EXPECT_EQ(l.erClass[1].caption, QStringLiteral("Absconded"));
             EXPECT_EQ(l.erClass[6].caption, QStringLiteral("KELD"));
             // "Referred" and "Refused Adm." head the second column; "Sent Home" follows.
             EXPECT_EQ(std::pair(l.erClass[7].row, l.erClass[7].column), std::pair(0, 1));
             // Places are compared as row and column, and they do not follow the option numbers:
             // class 12 sits between 7 and 8.
             EXPECT_EQ(std::pair(l.erClass[12].row, l.erClass[12].column), std::pair(1, 1));
             EXPECT_EQ(std::pair(l.erClass[8].row, l.erClass[8].column), std::pair(2, 1));
         }},
        {"ZOEB", [](ERRecordSettings& s) { s.site = SiteZOEB; }, "11111111110000|111110",
         [](const ERRecordLayout& l) {
             // This caption belongs to the same option 3 whose stored letter is a blank at ZOEB.
             EXPECT_EQ(l.patient[3].caption, QStringLiteral("Minor OR"));
             EXPECT_EQ(l.erClass[4].caption, QStringLiteral("To OR"));
             EXPECT_EQ(l.erClass[4].width, 3000);
         }},
        {"ZINTO", [](ERRecordSettings& s) { s.site = SiteZINTO; s.newPrecaution = s.searchReferred = true; },
         "11111111110000|111110",
         [](const ERRecordLayout& l) {
             EXPECT_EQ(l.caption, QStringLiteral("Update Discharge Status"));
             EXPECT_TRUE(l.precautionTabVisible);
             EXPECT_TRUE(l.searchReferralVisible);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Settings start from their defaults in each round, so no switch carries over from the
        // case before.
        ERRecordSettings s;
        c.set(s);
        const ERRecordLayout l = LayoutFor(s);
        EXPECT_EQ(Visible(l), QString::fromLatin1(c.visible));
        c.check(l);
    }
}

TEST(ERRecordDates, DischargeDateCheckReadsMonthFirstWhateverTheRegion)
{
    // With British settings a date is read day first, which would make 03/05/2026 the 3rd of May.
    // The mask always means month first, so the 5th of March has to come out.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    const QDate admitted(2026, 3, 4);
    const QDateTime now(QDate(2026, 3, 10), QTime(9, 0));
    EXPECT_EQ(MaskDate(QStringLiteral("03/05/2026")), QDate(2026, 3, 5));
    // The day of admission itself is accepted; the limits are the admission day and the day of
    // now.
    EXPECT_TRUE(DischargeDateAccepted(QStringLiteral("03/04/2026"), admitted, now));
    // Refused in turn: a day that does not exist, the day before admission, the day after now, an
    // empty mask, and a thirteenth month.
    for (const char* refused : {"02/30/2026", "03/03/2026", "03/11/2026", "  /  /    ", "13/01/2026"})
        EXPECT_FALSE(DischargeDateAccepted(QString::fromLatin1(refused), admitted, now)) << refused;
    // The default locale holds for the whole process, so it is set to the C locale before other
    // tests run.
    QLocale::setDefault(QLocale::c());
}

TEST(ERRecordGuards, EachGuardStopsWithItsMessageInOrder)
{
    // An entry that passes every guard under default settings. Each case changes a copy of it, so
    // the message that comes back is owed to that change alone.
    ERRecordEntry ok;
    ok.patientLoaded = true;
    ok.letter = QStringLiteral("E");
    ok.erClass = QStringLiteral("8");
    ok.erClassOption = 8;
    ok.dischargeMask = QStringLiteral("03/04/2026");
    ok.admitted = QDateTime(QDate(2026, 3, 4), QTime(8, 0));
    ok.dischargeTime = QTime(10, 0);
    ok.findings = QStringLiteral("Fever");
    ok.chiefComplaints = QStringLiteral("Fever");
    // The starting values are those that let an entry pass. Cases change them through their
    // captures.
    bool returns = false, closed = true, unpaid = false, today = false, notForAdmission = true;
    // The lookups are functions and not values, so CheckEntry can ask when a guard needs the
    // answer. Their order here is fixed by ERRecordLookups: returns, account closed, unpaid,
    // requested today, not for admission.
    ERRecordLookups lookups{[&] { return returns; }, [&] { return closed; }, [&] { return unpaid; },
                            [&] { return today; }, [&] { return notForAdmission; }};
    struct Case
    {
        const char* expected;
        std::function<void(ERRecordEntry&, ERRecordSettings&)> set;
        // Tab the window should turn to, or -1 when the guard names none.
        int tab = -1;
    };
    // An empty expected text means that the entry passes. The passing cases mark the edges of the
    // guards: an open account stops letter E but not A, and a missing date is allowed for class
    // option 2 once erNoDcrDateForAdm is on. A discharge at 08:00 for an admission at 08:00 is
    // refused, so it must be later and not equal. Findings are measured without outer blanks: " Fe
    // " leaves two characters and is too short, while "Fev" with three is enough. With
    // requireAdmDiagIfForAdm, a single "F" passes for letter E.
    const Case cases[] = {
        {"", [](ERRecordEntry&, ERRecordSettings&) {}},
        {"Can't save incomplete data. Please select patient.", [](ERRecordEntry& e, ERRecordSettings&) { e.patientLoaded = false; }},
        {"Patient has still pending Credit Memo",
         [&](ERRecordEntry& e, ERRecordSettings& s) { s.checkPendingCM = e.forAdmissionOption = returns = true; }},
        {"You can't discharge patient right now.\r\n\r\nPlease contact the Billing department to close patient's account.",
         [&](ERRecordEntry&, ERRecordSettings& s) { s.dcrOnlyBilled = true; closed = false; }},
        {"", [&](ERRecordEntry& e, ERRecordSettings& s) { s.dcrOnlyBilled = true; closed = false; e.letter = QStringLiteral("A"); }},
        {"You can't discharge patient right now. There are still unpaid assessments.",
         [&](ERRecordEntry& e, ERRecordSettings& s) { s.chkUnpaidAssessResultEntry = unpaid = true; e.letter = QStringLiteral("A"); }},
        {"Patient has current pending request for admission. Please double-check list.",
         [&](ERRecordEntry& e, ERRecordSettings& s) { s.checkSameDayForAdmission = today = true; e.letter = QStringLiteral("A"); }},
        {"Please indicate Patient Category.", [](ERRecordEntry& e, ERRecordSettings&) { e.letter.clear(); }, 0},
        {"Please indicate ER Classification.", [](ERRecordEntry& e, ERRecordSettings&) { e.erClass.clear(); }, 0},
        {"Please indicate reason of referral.", [](ERRecordEntry& e, ERRecordSettings&) { e.erClass = QStringLiteral("7"); e.referredTo = QStringLiteral("X"); }, 0},
        {"Please indicate where the patient was referred to.",
         [](ERRecordEntry& e, ERRecordSettings& s) { s.site = SiteQARV; e.letter = QStringLiteral("F"); e.reasonOfReferral = QStringLiteral("CT"); }, 0},
        {"Please provide discharge date.", [](ERRecordEntry& e, ERRecordSettings&) { e.dischargeMask = EmptyDateMask; }, 0},
        {"", [](ERRecordEntry& e, ERRecordSettings& s) { e.dischargeMask = EmptyDateMask; s.erNoDcrDateForAdm = true; e.erClassOption = 2; }},
        {"You can't discharge this patient earlier than the date and time of admission.",
         [](ERRecordEntry& e, ERRecordSettings&) { e.dischargeTime = QTime(8, 0); }, 0},
        {"Please provide diagnosis/findings for the patient.",
         [](ERRecordEntry& e, ERRecordSettings& s) { s.requireDiagnosis = true; e.findings = QStringLiteral("  "); }, 1},
        {"Description of Diagnosis/findings is too short.",
         [](ERRecordEntry& e, ERRecordSettings& s) { s.requireDiagnosis = true; e.findings = QStringLiteral(" Fe "); }},
        {"", [](ERRecordEntry& e, ERRecordSettings& s) { s.requireDiagnosis = true; e.findings = QStringLiteral("Fev"); }},
        {"", [](ERRecordEntry& e, ERRecordSettings& s) {
             // Class 10 under the DWX setting lifts both duties at once: neither findings nor
             // complaints are asked for, although both are required.
             s.requireDiagnosis = s.requireComplaints = s.showReferredDWX = true;
             e.findings.clear(); e.chiefComplaints.clear(); e.erClass = QStringLiteral("10"); }},
        {"", [](ERRecordEntry& e, ERRecordSettings& s) { s.requireAdmDiagIfForAdm = true; e.findings = QStringLiteral("F"); }},
        {"Please provide chief complaints of the patient.",
         [](ERRecordEntry& e, ERRecordSettings& s) { s.requireComplaints = true; e.chiefComplaints = QStringLiteral(" "); }, 1},
        {"", [](ERRecordEntry& e, ERRecordSettings& s) {
             // A coded complaint in any place, here the third, stands in for the typed text.
             s.requireComplaints = true; e.chiefComplaints.clear(); e.chiefComplaintIds[2] = QStringLiteral("CC01"); }},
        {"Please provide condition on discharge.", [](ERRecordEntry&, ERRecordSettings& s) { s.showConditionDischarge = true; }, 0},
        {"Please provide infection control for patient.", [](ERRecordEntry&, ERRecordSettings& s) { s.requireNewPrecaution = true; }, 3},
        {"If patient is for admission, please tag it as 'For Admission'.",
         [&](ERRecordEntry&, ERRecordSettings& s) { s.validateNotForAdmission = true; notForAdmission = false; }},
        {"Please select type of death.", [](ERRecordEntry& e, ERRecordSettings&) { e.deathTabVisible = true; }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // The cases change these variables through references, so they are put back before every
        // round; otherwise an unpaid assessment from one case would stop the next.
        returns = unpaid = today = false;
        closed = notForAdmission = true;
        ERRecordEntry e = ok;
        ERRecordSettings s;
        c.set(e, s);
        const std::optional<GuardStop> stop = CheckEntry(e, s, lookups);
        // A passing entry has no stop and gives a null text, which Qt treats as equal to an empty
        // one.
        EXPECT_EQ(stop ? stop->message : QString(), QString::fromLatin1(c.expected));
        if (stop) {
            EXPECT_EQ(stop->tab, c.tab);
        }
    }
    // A for-admission save with a blank date ends in the date box's own check.
    ERRecordEntry blank = ok;
    // For letter A the blank date does not bring the message that letter E gets. The stop carries
    // dateCheck instead, which hands the matter to the date box.
    blank.letter = QStringLiteral("A");
    blank.dischargeMask = EmptyDateMask;
    const std::optional<GuardStop> stop = CheckEntry(blank, ERRecordSettings(), lookups);
    // An assertion and not an expectation, because the next line reads through the optional.
    ASSERT_TRUE(stop);
    EXPECT_TRUE(stop->dateCheck);
}

TEST(ERRecordRulesTable, TransferMomentAndAdmissionRequest)
{
    ERRecordSettings s;
    // Class 7 stores the moment of transfer in any mode, class 4 only in seafarer mode.
    EXPECT_TRUE(StoresTransferMoment(s, 7));
    EXPECT_FALSE(StoresTransferMoment(s, 4));
    s.seafarerMode = true;
    EXPECT_TRUE(StoresTransferMoment(s, 4));
    const QDate today(2026, 3, 4);
    // A request goes out when the letter is A and the discharge date is today. Yesterday's date or
    // another letter sends none.
    EXPECT_TRUE(SendsAdmissionRequest(s, QStringLiteral("A"), QStringLiteral("03/04/2026"), today));
    EXPECT_FALSE(SendsAdmissionRequest(s, QStringLiteral("A"), QStringLiteral("03/03/2026"), today));
    EXPECT_FALSE(SendsAdmissionRequest(s, QStringLiteral("E"), QStringLiteral("03/04/2026"), today));
    s.erNoDcrDateForAdm = true;
    // With this setting a for-admission patient may have no discharge date, so the empty mask has
    // to count as well.
    EXPECT_TRUE(SendsAdmissionRequest(s, QStringLiteral("A"), EmptyDateMask, today));
}

TEST_F(ERRecordTest, SaveWritesTheWholeRecordAndReadsBackThroughThePatientSearch)
{
    const QDateTime admitted(QDate(2026, 3, 4), QTime(8, 15));
    rows::Patient(QStringLiteral("H1")).Insert(db.Conn());
    erfixture::ERVisit(db.Conn(), QStringLiteral("H1"), QStringLiteral("100B"), admitted);
    // The save stores the code MED alone; this row lets the patient search find the description
    // MEDICINE for it.
    db.Exec(QStringLiteral("INSERT INTO BUILD_FILE..tbcoservice (ServiceID, Service) VALUES ('MED', 'MEDICINE')"));
    ERRecordSave r = erfixture::WholeRecord(QStringLiteral("H1"), QStringLiteral("100B"), admitted);
    // Long texts with pasted apostrophes are stored as they are.
    r.findings = QString(3998, u'x') + QStringLiteral("'s");
    // Optional parts have a write flag beside their values. The flag for the procedure classes
    // stays off here, and the ERClassID1 check below relies on that.
    r.writeReferralHospital = true;
    r.referredTo = QStringLiteral("CITY HOSPITAL");
    r.referralHospitalCode = QStringLiteral("H07");
    r.writePrecaution = true;
    r.precautionId = QStringLiteral("4");
    r.writeCondition = true;
    r.condition = 1;
    r.transferred = admitted.addSecs(3600);
    SaveERRecord(db.Conn(), r);

    // The record is read back through the patient search as well as by SQL, so the test also fails
    // if the save stores something in a form that the reader does not understand.
    components::OutPatientRecord& visit = components::PatientSearch().PatientClass().clsOutPatient();
    ASSERT_TRUE(visit.OpenOutPatient(QStringLiteral("100B"), QStringLiteral("H1")));
    EXPECT_EQ(visit.OPDStatus, QStringLiteral("E"));
    EXPECT_EQ(visit.Service1.Description, QStringLiteral("MEDICINE"));
    EXPECT_EQ(visit.Doctor2.Code, QStringLiteral("D002"));
    EXPECT_EQ(visit.OPDHistory.Diagnosis1.Code, QStringLiteral("J18.9"));
    EXPECT_EQ(visit.OPDHistory.Findings, r.findings);
    EXPECT_EQ(visit.OPDHistory.Medications, r.medications);
    // The save must leave the moment of admission as registration stored it.
    EXPECT_EQ(visit.AdmissionDate, admitted);
    EXPECT_EQ(visit.DischargeDate, r.discharged);
    // The values are read by place, so the order of the columns here has to match the numbers
    // below.
    const db::Recordset master = db.Own().open(QStringLiteral(
        "SELECT ERClassification, ReferredTo, DischargeRemarks, DischargeCondition, DateTimeTransferred, ERClassID1 "
        "FROM PATIENT_DATA..tbERMaster WHERE IDNum = '100B'"));
    EXPECT_EQ(master.Text(0), QStringLiteral("8"));
    EXPECT_EQ(master.Text(1), QStringLiteral("CITY HOSPITAL"));
    EXPECT_EQ(master.Text(2), QStringLiteral("Home with medicines"));
    EXPECT_EQ(master.Value(3).toInt(), 1);
    EXPECT_EQ(master.DateTime(QStringLiteral("DateTimeTransferred")), r.transferred);
    EXPECT_TRUE(master.Value(5).isNull()) << "the procedure classes are QARV's only";
    // The referral is split over two tables: the hospital's code goes to the visit, its name to
    // the ER row.
    EXPECT_EQ(One(QStringLiteral("SELECT ReferredToID || '/' || PrecautionID FROM PATIENT_DATA..tbOutPatient")),
              QStringLiteral("H07/4"));
    EXPECT_EQ(One(QStringLiteral("SELECT ChiefComplaintID1 || '/' || BriefHistory || '/' || ChiefComplaints "
                                 "FROM PATIENT_DATA..tbOutPatientHistory")),
              QStringLiteral("CC01/Three days of fever/Fever and cough"));
    EXPECT_EQ(One(QStringLiteral("SELECT UserID || '/' || Remarks FROM PATIENT_DATA..tbERRecordUpdate")),
              QStringLiteral("N1001/ER Record Update"));
    // WholeRecord asks for a withdrawal, but there is no request, and the save must not create
    // one.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbER_Admitting_Communication")), 0);
}

TEST_F(ERRecordTest, DeathRecordIsOnePerPatientAndTheProcedureClassesTheFirstFive)
{
    const QDateTime admitted(QDate(2026, 3, 4), QTime(8, 15));
    // Two visits of one patient. The death record belongs to the patient, so the save of 202B has
    // to replace the one of 201B and not add a second.
    for (const char* visit : {"201B", "202B"})
        erfixture::ERVisit(db.Conn(), QStringLiteral("H2"), QString::fromLatin1(visit), admitted);
    for (const char* visit : {"201B", "202B"}) {
        ERRecordSave r = erfixture::WholeRecord(QStringLiteral("H2"), QString::fromLatin1(visit), admitted);
        r.opdStatus = QStringLiteral("X");
        r.erClass.clear();
        r.death = DeathRecordWrite::Replace;
        // The second value is the time of death, ten minutes after admission, so 08:25. It is read
        // back below from DateTimeExpired.
        r.deathRecord = {QStringLiteral("N"), admitted.addSecs(600), admitted.addSecs(7200), QStringLiteral("ST. PETER")};
        r.writeProcedureClasses = true;
        // Six classes are given but the table has room for five, so the 12 is dropped and 34567
        // remains.
        r.procedureClasses = {QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"),
                              QStringLiteral("7"), QStringLiteral("12")};
        SaveERRecord(db.Conn(), r);
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbERDeathMaster WHERE HospNum = 'H2'")), 1);
    EXPECT_EQ(One(QStringLiteral("SELECT DeathType || '/' || FuneralParlor || '/' || UserID FROM STATION..tbERDeathMaster")),
              QStringLiteral("N/ST. PETER/N1001"));
    EXPECT_EQ(db.Own().open(QStringLiteral("SELECT DateTimeExpired FROM STATION..tbERDeathMaster"))
                  .DateTime(QStringLiteral("DateTimeExpired")),
              admitted.addSecs(600));
    // A NULL in one of the five columns would make the joined text NULL, so this also shows that
    // each of them was written.
    EXPECT_EQ(One(QStringLiteral("SELECT ERClassID1 || ERClassID2 || ERClassID3 || ERClassID4 || ERClassID5 "
                                 "FROM PATIENT_DATA..tbERMaster WHERE IDNum = '202B'")),
              QStringLiteral("34567"));
    ERRecordSave r = erfixture::WholeRecord(QStringLiteral("H2"), QStringLiteral("202B"), admitted);
    // Delete removes the patient's death record, whichever visit's save wrote it.
    r.death = DeathRecordWrite::Delete;
    SaveERRecord(db.Conn(), r);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbERDeathMaster")), 0);
}

TEST_F(ERRecordTest, RequestForAdmissionIsSentAndWithdrawnInsideTheSave)
{
    const QDateTime admitted(QDate(2026, 3, 4), QTime(8, 15));
    erfixture::ERVisit(db.Conn(), QStringLiteral("H3"), QStringLiteral("300B"), admitted);
    ERRecordSave r = erfixture::WholeRecord(QStringLiteral("H3"), QStringLiteral("300B"), admitted);
    r.opdStatus = QStringLiteral("A");
    // Both flags have to be turned round, because WholeRecord is set up for a patient who is sent
    // home.
    r.withdrawAdmissionRequest = false;
    r.sendAdmissionRequest = true;
    r.dietId = QStringLiteral("DAT");
    r.dietName = QStringLiteral("DIET AS TOLERATED");
    r.dietRemarks = QStringLiteral("Low salt");
    SaveERRecord(db.Conn(), r);
    // A request without a RecordStatus is an open one. Its admitting diagnosis is taken from the
    // findings of the record.
    EXPECT_EQ(One(QStringLiteral("SELECT DietID || '/' || DietName || '/' || DietRemarks || '/' || AdmittingDiagnosis "
                                 "FROM PATIENT_DATA..tbER_Admitting_Communication WHERE RecordStatus IS NULL")),
              QStringLiteral("DAT/DIET AS TOLERATED/Low salt/Community-acquired pneumonia"));
    // The request is dated by the database clock, not by the admission in March 2026, so the check
    // uses the clock's day. A day later the same request no longer counts.
    EXPECT_TRUE(AdmissionRequestedToday(db.Conn(), QStringLiteral("H3"), db::EmbeddedNow().date()));
    EXPECT_FALSE(AdmissionRequestedToday(db.Conn(), QStringLiteral("H3"), db::EmbeddedNow().date().addDays(1)));

    // An admitted request stays; the open one is withdrawn with its own audit row.
    db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbER_Admitting_Communication (HospNum, OPDIDNum, RecordStatus) "
                           "VALUES ('H3', '300B', 'A')"));
    // The second save has the default flags, so it withdraws. The request already marked A has to
    // survive it.
    SaveERRecord(db.Conn(), erfixture::WholeRecord(QStringLiteral("H3"), QStringLiteral("300B"), admitted));
    EXPECT_EQ(One(QStringLiteral("SELECT GROUP_CONCAT(RecordStatus) FROM PATIENT_DATA..tbER_Admitting_Communication")),
              QStringLiteral("A"));
    // The inner query sorts by UpdateID, so the joined text shows the order of writing: one update
    // from each save, then the withdrawal after the update of its own save.
    EXPECT_EQ(One(QStringLiteral("SELECT GROUP_CONCAT(Remarks, '|') FROM (SELECT Remarks FROM "
                                 "PATIENT_DATA..tbERRecordUpdate ORDER BY UpdateID)")),
              QStringLiteral("ER Record Update|ER Record Update|Revoke for admission"));
    // With no open request, no withdrawal row.
    SaveERRecord(db.Conn(), erfixture::WholeRecord(QStringLiteral("H3"), QStringLiteral("300B"), admitted));
    // This is the count from the save before. A third row of this kind would mean that withdrawals
    // are logged even when nothing was open.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbERRecordUpdate "
                                   "WHERE Remarks = 'Revoke for admission'")),
              1);
}

TEST_F(ERRecordTest, AFailingWriteLeavesNothingOfTheSave)
{
    const QDateTime admitted(QDate(2026, 3, 4), QTime(8, 15));
    erfixture::ERVisit(db.Conn(), QStringLiteral("H4"), QStringLiteral("400B"), admitted);
    // The save is asked to delete this row, so its survival shows that the deletion was undone or
    // never done.
    db.Exec(QStringLiteral("INSERT INTO STATION..tbERDeathMaster (HospNum, DeathType) VALUES ('H4', 'D')"));
    // The trigger plays a disk that fills up while the history row is written. In SQLite, ABORT
    // undoes the failing statement but keeps the transaction open, so the rollback has to come
    // from SaveERRecord itself.
    db.Exec(QStringLiteral("CREATE TRIGGER PATIENT_DATA.tbOutPatientHistory_Full BEFORE UPDATE OF BriefHistory ON "
                           "tbOutPatientHistory BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"));
    ERRecordSave r = erfixture::WholeRecord(QStringLiteral("H4"), QStringLiteral("400B"), admitted);
    r.death = DeathRecordWrite::Delete;
    EXPECT_ANY_THROW(SaveERRecord(db.Conn(), r));
    // The dash stands for NULL: the visit has no status, as before the save.
    EXPECT_EQ(One(QStringLiteral("SELECT COALESCE(OPDStatus, '-') FROM PATIENT_DATA..tbOutPatient")), QStringLiteral("-"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbERDeathMaster")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbERRecordUpdate")), 0);
    // An open transaction would hold the database and swallow the next save, so the connection
    // must be free again after the error.
    EXPECT_FALSE(db.Conn().InTransaction());
}

TEST_F(ERRecordTest, PendingReturnsCountAnEmptyStatusAndNotARefusedOne)
{
    EXPECT_FALSE(HasPendingReturns(db.Conn(), QStringLiteral("500B")));
    // Three rows that each miss something: the first is refused with R, the second has revenue PH,
    // the third is already posted. None of them may count as pending.
    db.Exec(QStringLiteral("INSERT INTO INVENTORY..tbPharmaCommunication (IDNum, RevenueID, isPosted, RecordStatus) "
                           "VALUES ('500B', 'PC', NULL, 'R'), ('500B', 'PH', NULL, ''), ('500B', 'CC', 1, '')"));
    EXPECT_FALSE(HasPendingReturns(db.Conn(), QStringLiteral("500B")));
    // The same visit gets a CC row that is not posted and has an empty status. It differs from the
    // third row above in isPosted alone, and that makes the return pending.
    db.Exec(QStringLiteral("INSERT INTO INVENTORY..tbPharmaCommunication (IDNum, RevenueID, isPosted, RecordStatus) "
                           "VALUES ('500B', 'CC', NULL, '')"));
    EXPECT_TRUE(HasPendingReturns(db.Conn(), QStringLiteral("500B")));
}

} // namespace
