// Nothing is chosen for the nurse, proven over what the program's sources hold rather than over
// the windows a walk thought of: every question asked with more buttons than OK (through the message
// box or a window's own helper of it), every list that chooses its first row as it is filled, and
// every look-up whose list may be left with nothing chosen. A question says what its Yes does as it
// asks (ui::Ask, ui::AskDropEntries, ui::AskDeleteStored, ui::AskAddCharge); a list chooses its row
// through ui::OfferFirstRow and a look-up hands the keys on through ui::AfterNothingChosen, or stands
// below with why, in one line. And every code box a look-up serves on Enter, whose code a save stores
// as the box holds it (typed and left by Tab), has that code checked by its window before it is
// stored, or stands below with why nothing that names nobody is stored from it. A new one outside
// them fails, named by its file and line. This is the first pass: the record of what a whole test
// run asked and took (ChoicesOfTheRun) reads what the program does.
#include "support/ProgramStatements.h"
#include "support/SourceCalls.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace nothing_chosen_scan {

// One place found: its file and line, what it is (a question's first words, or the function it
// stands in) and the call as written.
struct Found
{
    QString file;
    int line = 0;
    QString what;
    QString function;
    QString written;

    QString Named() const
    {
        return file + u':' + QString::number(line) + QStringLiteral(": ") + function + QStringLiteral(": ") + what +
               QStringLiteral("\n    ") + written.left(160);
    }
};

std::vector<SourceCalls> Read(const std::vector<std::pair<QString, QString>>& files)
{
    std::vector<SourceCalls> sources;
    sources.reserve(files.size());
    for (const auto& [file, text] : files)
        sources.emplace_back(file, text);
    return sources;
}

// The program's sources, found by walking src/ and suite/.
const std::vector<SourceCalls>& Program()
{
    static const std::vector<SourceCalls> sources =
        Read(SourcesUnder({QStringLiteral("src"), QStringLiteral("suite")}));
    return sources;
}

// Where the platform keeps the rules themselves.
bool IsTheRule(const QString& file)
{
    return file == u"src/platform/ui/MsgBox.cpp" || file == u"src/platform/ui/ListOffer.cpp";
}

// The index of the first parameter of `f` that `argument` names, or -1.
int ParameterNamed(const SourceCalls::Function* f, const QString& argument)
{
    for (int p = 0; f && p < f->parameters.size(); ++p) {
        if (SourceCalls::Names(argument, f->parameters.at(p)))
            return p;
    }
    return -1;
}

QString ShortName(const QString& name)
{
    return name.mid(name.lastIndexOf(u':') + 1);
}

// A helper found in the sources: its name, the class it is a member of (empty for a free
// function), how many arguments a call of it takes at most and the one it must have.
struct Helper
{
    QString name;
    QString owner;
    qsizetype needed = 0; // the arguments up to the one that carries the question
    qsizetype parameters = 0;

    static Helper Of(const SourceCalls::Function& f, int carried)
    {
        Helper h;
        h.name = ShortName(f.name);
        h.owner = f.name.contains(u':') ? f.name.left(f.name.lastIndexOf(u':') - 1) : QString();
        h.parameters = f.parameters.size();
        h.needed = carried + 1;
        return h;
    }

    // Whether `call` calls this helper and not a namesake: the arguments it takes, and a member
    // called from its own class or on an object, a free function not on an object.
    bool Called(const SourceCalls& s, const SourceCalls::Call& call) const
    {
        if (name.isEmpty())
            return true;
        if (call.arguments.size() < needed || call.arguments.size() > parameters)
            return false;
        const QString before = s.Code().left(call.at).trimmed();
        const bool onObject = before.endsWith(u'.') || before.endsWith(QStringLiteral("->"));
        const bool qualified = before.endsWith(QStringLiteral("::"));
        const QString qualifier =
            qualified ? before.chopped(2).section(QRegularExpression(QStringLiteral("[^\\w]")), -1) : QString();
        if (owner.isEmpty())
            return !onObject;
        return onObject || (qualified ? qualifier == owner : call.in->name.startsWith(owner + QStringLiteral("::")));
    }
};

// Whether a function of that name is declared in a header, so that other files may call it.
bool DeclaredInAHeader(const std::vector<SourceCalls>& sources, const QString& name)
{
    const QRegularExpression declared(QStringLiteral(R"(\b%1\s*\()").arg(name));
    return std::any_of(sources.begin(), sources.end(), [&](const SourceCalls& s) {
        return s.File().endsWith(u".h") && declared.match(s.Code()).hasMatch();
    });
}

// ------------------------------------------------------------------------------------------------
// Questions

// Buttons that ask: Yes and No (with or without Cancel), OK and Cancel, Retry and Cancel, Abort Retry
// and Ignore, or buttons given as a number (36 is Yes and No with the question icon).
bool AsksYesOrNo(const QString& style)
{
    static const QRegularExpression asks(QStringLiteral(R"(vbYesNo|vbOKCancel|vbRetryCancel|vbAbortRetryIgnore)"));
    static const QRegularExpression number(QStringLiteral(R"((?<![\w.])\d+(?![\w.]))"));
    if (asks.match(style).hasMatch())
        return true;
    // A number asks when its buttons are more than OK (its lowest three bits).
    for (const QRegularExpressionMatch& m : number.globalMatch(style)) {
        if ((m.captured().toInt() & 7) != 0)
            return true;
    }
    return false;
}

// Every question the sources ask with Yes and No buttons outside the platform's functions: the
// message box's own calls and the calls of every helper that hands it a question or its buttons,
// found where the helper is called.
std::vector<Found> Questions(const std::vector<SourceCalls>& sources)
{
    // A function that asks: the message box, or a helper of it (the index of the parameter that
    // carries the question, and of the one that carries the buttons, or -1 when it sets them).
    struct Asker
    {
        QString name;
        QString file; // a helper seen only in its own file
        int prompt = 0;
        int style = 1;
        QString styleDefault;
        bool asks = false; // the helper sets Yes and No itself
        QString fixedPrompt;
        Helper helper; // none for the message box itself
    };
    std::vector<Found> found;
    std::deque<Asker> askers(1);
    askers.front().name = QStringLiteral("MsgBox");
    QSet<QString> seen;
    while (!askers.empty()) {
        const Asker a = askers.front();
        askers.pop_front();
        for (const SourceCalls& s : sources) {
            if (IsTheRule(s.File()) || (!a.file.isEmpty() && s.File() != a.file))
                continue;
            for (const SourceCalls::Call& call : s.CallsOf(QRegularExpression::escape(a.name))) {
                if (ShortName(call.in->name) == a.name || !a.helper.Called(s, call))
                    continue; // the helper's own body, or a namesake
                QString style = a.style >= 0 ? call.arguments.value(a.style) : QString();
                if (style.isEmpty())
                    style = a.styleDefault;
                // Buttons held in a local of the function: as that local was last given them.
                static const QRegularExpression local(QStringLiteral(R"(^\w+$)"));
                if (!AsksYesOrNo(style) && local.match(style).hasMatch() && ParameterNamed(call.in, style) < 0) {
                    const QString before = s.Code().mid(call.in->open, call.at - call.in->open);
                    const qsizetype given = before.lastIndexOf(QRegularExpression(
                        QStringLiteral(R"(\b%1\s*[|]?=[^=])").arg(QRegularExpression::escape(style))));
                    if (given >= 0) {
                        const qsizetype start = call.in->open + given;
                        qsizetype end = s.Code().indexOf(u';', start);
                        end = end < 0 || end > call.at ? call.at : end;
                        style = s.Code().mid(start, end - start);
                    }
                }
                const bool asks = a.asks || AsksYesOrNo(style);
                const int styleParameter = asks ? -1 : ParameterNamed(call.in, style);
                if (!asks && styleParameter < 0)
                    continue; // a message, not a question
                const QString prompt = a.prompt >= 0 ? call.arguments.value(a.prompt) : QString();
                // The question as written where it starts with its words; else built from a
                // parameter (a helper), or elsewhere in the function.
                static const QRegularExpression startsWithWords(QStringLiteral(R"(^(QStringLiteral\s*\(\s*)?")"));
                const bool words = a.prompt >= 0 && startsWithWords.match(prompt).hasMatch();
                const QString literal =
                    (a.prompt >= 0 ? (words ? SourceCalls::FirstLiteral(prompt) : QString()) : a.fixedPrompt)
                        .simplified();
                const int promptParameter = literal.isEmpty() ? ParameterNamed(call.in, prompt) : -1;
                if (styleParameter >= 0 || promptParameter >= 0) {
                    // A helper: its calls are the questions.
                    const QString name = ShortName(call.in->name);
                    const QString key = s.File() + u'/' + name;
                    if (seen.contains(key))
                        continue;
                    seen.insert(key);
                    Asker helper;
                    helper.name = name;
                    helper.file = DeclaredInAHeader(sources, name) ? QString() : s.File();
                    helper.prompt = promptParameter;
                    helper.fixedPrompt = literal;
                    helper.style = styleParameter;
                    helper.styleDefault = styleParameter >= 0 ? call.in->defaults.value(styleParameter) : QString();
                    helper.asks = asks;
                    helper.helper = Helper::Of(*call.in, std::max(promptParameter, styleParameter));
                    askers.push_back(helper);
                    continue;
                }
                found.push_back({s.File(),
                                 call.line,
                                 literal.isEmpty() ? QStringLiteral("in ") + call.in->name : literal,
                                 call.in->name,
                                 call.written});
            }
        }
    }
    // Qt's own question boxes, which no handler answers.
    const QRegularExpression qtQuestion(QStringLiteral(R"(QMessageBox\s*::\s*(question|Yes|No|Ok\s*\|))"));
    for (const SourceCalls& s : sources) {
        if (IsTheRule(s.File()))
            continue;
        for (const QRegularExpressionMatch& m : qtQuestion.globalMatch(s.Code())) {
            const SourceCalls::Function* in = s.Enclosing(m.capturedStart());
            found.push_back({s.File(),
                             s.LineAt(m.capturedStart()),
                             QStringLiteral("a question of Qt's own"),
                             in ? in->name : QString(),
                             m.captured()});
        }
    }
    return found;
}

// ------------------------------------------------------------------------------------------------
// Rows chosen as a list is filled

std::vector<Found> RowsChosenAsFilled(const std::vector<SourceCalls>& sources)
{
    std::vector<Found> found;
    const QRegularExpression firstRow(QStringLiteral(R"(^\s*(0|1|[\w.>\-]*FixedRows\(\))\s*$)"));
    const QRegularExpression firstIndex(QStringLiteral(R"(\b(index|item)\s*\(\s*(0|1)\s*[,)])"));
    for (const SourceCalls& s : sources) {
        if (IsTheRule(s.File()))
            continue;
        for (const SourceCalls::Call& call : s.CallsOf(
                 QStringLiteral("SetRow|selectRow|setCurrentRow|setCurrentCell|setCurrentIndex|setCurrentItem"))) {
            const QString first = call.arguments.value(0);
            const bool byIndex = call.name == u"setCurrentIndex" || call.name == u"setCurrentItem";
            if (byIndex ? !firstIndex.match(first).hasMatch() : !firstRow.match(first).hasMatch())
                continue;
            found.push_back({s.File(), call.line, QStringLiteral("a first row chosen"), call.in->name, call.written});
        }
    }
    return found;
}

// A place outside the rule, named by its file and the function it stands in, with why.
struct Excepted
{
    const char* file;
    const char* function;
    const char* why;
};

// clang-format off
const Excepted kRowsAsFilled[] = {
    // Entry grids: the first line is the one the nurse types on, not a row a key takes.
    {"src/platform/ui/EntryGrid.cpp", "EntryGrid::Start", "an entry grid starts its editor on the first line"},
    {"src/charges/ChargeGrid.cpp", "SetUpChargeGrid", "the charge grid's first line, to be typed"},
    {"src/charges/ChargeEntry.cpp", "ChargeEntry::SetUpAssessmentLayout", "the assessment grid's first line, to be typed"},
    {"src/discharge/DischargeMedications.cpp", "DischargeMedicationGrid::LoadMedications", "the medication grid's first line, to be typed"},
    {"src/discharge/DischargeMedications.cpp", "DischargeMedicationGrid::StartEntry", "the medication grid's first line, to be typed"},
    {"src/discharge/frmHBPSCaseRateLoad.cpp", "frmHBPSCaseRate::LoadDiagnosisGrid", "the diagnosis grid's first line, to be typed"},
    // Lists of what is stored, whose current line only marks where the arrows start.
    {"src/charges/frmAssessmentClinical.cpp", "frmAssessmentClinical::LoadAssessmentList", "the saved slips: a reprint prints a copy, a revoke asks first, No the default"},
    {"src/charges/frmAssessmentEntry.cpp", "frmAssessmentEntry::LoadAssessmentList", "the saved slips: a reprint prints a copy"},
    {"src/charges/frmCashAssessment.cpp", "frmCashAssessment::LoadAssessmentList", "the saved slips: a reprint prints a copy, a revoke takes the lines ticked"},
    {"src/charges/frmCashAssessment.cpp", "frmCashAssessment::FormatCheckColumn", "the saved slips: a revoke takes the lines ticked"},
    {"src/charges/frmCharge.cpp", "frmCharge::SetCheckColumn", "the posted charges: a revoke takes the lines ticked, or asks first, No the default"},
    {"src/chart/orders/PendingRequests.cpp", "InitPendingCheckColumn", "the pending requests: Space ticks, Enter's cancel asks first, No the default"},
    {"src/chart/orders/frmRTfile.cpp", "ExamPicker::LoadList", "a list of exams to tick: Space ticks the current one, nothing is taken untouched"},
    {"src/chart/clinical/VitalSignsTab.cpp", "VitalSignsTab::LoadVitalSigns", "the readings taken: a delete asks first, No the default"},
    {"src/chart/orders/RequestStatusTab.cpp", "RequestStatusTab::LoadAssessments", "the visit's assessments, a list to read"},
    {"src/chart/orders/StationReports.cpp", "LoadStationReportList", "the station's reports: Enter shows the current one, which stores nothing"},
    {"src/chart/profile/ClinicalSummaryTab.cpp", "ClinicalSummaryTab::Get_ConfinementPeriods", "the patient's confinements: Enter shows one's summary"},
    {"src/pharmacy/frmListPosted.cpp", "frmListPosted::LoadVisit", "the visit's posted medicines: a reprint prints a copy of a return's memo"},
    {"src/registration/frmSearch.cpp", "frmSearch::LoadPatientList", "the ER patient list, read from the top: Enter opens a chart, which stores nothing"},
    {"src/registration/frmOPDCommunication.cpp", "frmOPDCommunication::LoadTransferList", "the OPD transfers: Accept and Revoke act on the current row, its first as the list opens"},
    // The nurse's own move (ui::KeysIntoList is the rule of Down from a search box).
    {"src/chart/frmSOP.cpp", "frmSOP::ClearList", "a list emptied to its one blank row"},
    {"src/chart/frmSOP.cpp", "frmSOP::eventFilter", "the arrow down from the search box onto the first row"},
};
// clang-format on

// ------------------------------------------------------------------------------------------------
// Look-ups left with nothing chosen

// One call of a look-up: where it stands, and whether it is asked silently (no list: a check).
struct LookUpCall
{
    const SourceCalls* source = nullptr;
    SourceCalls::Call call;
    bool silent = false;
};

// The look-ups that may show a list (the code search's SearchListing, the registration's
// searcher), by name.
const QString kListLookUps =
    QStringLiteral("SearchListing|SearchVessel|SearchHospital|SearchMembership|SearchPatientClass|SearchAdmissionType");

// Every call of the look-ups named by `names`, found in the function that asks it: through a
// helper that returns its answer, where the helper is called. A call is silent when the search's
// mode last set before it is off, or when a helper is told so.
std::vector<LookUpCall> LookUpCalls(const std::vector<SourceCalls>& sources, const QString& names)
{
    std::vector<LookUpCall> calls;
    std::deque<std::pair<QString, QString>> lookups{{names, QString()}};
    static const QRegularExpression returned(QStringLiteral(R"(\breturn\b[^;{}]*$)"));
    static const QRegularExpression silentMode(QStringLiteral(R"(SetSearchMode\s*\(\s*(\w+)\s*\))"));
    static const QRegularExpression falseWord(QStringLiteral(R"((^|[^\w])false([^\w]|$))"));
    QSet<QString> seen;
    while (!lookups.empty()) {
        const auto [name, file] = lookups.front();
        lookups.pop_front();
        for (const SourceCalls& s : sources) {
            if (!file.isEmpty() && s.File() != file)
                continue;
            for (const SourceCalls::Call& call : s.CallsOf(name)) {
                const SourceCalls::Function& in = *call.in;
                if (ShortName(in.name) == call.name)
                    continue;
                const QString before = s.Code().mid(in.open, call.at - in.open);
                QString mode;
                for (const QRegularExpressionMatch& m : silentMode.globalMatch(before))
                    mode = m.captured(1);
                const bool helper = name != names;
                if (mode == u"false" ||
                    (helper && std::any_of(call.arguments.begin(), call.arguments.end(), [](const QString& a) {
                         return falseWord.match(a.simplified()).hasMatch() && a.size() < 8;
                     }))) {
                    calls.push_back({&s, call, true});
                    continue;
                }
                // A helper that hands the answer back: its calls are the look-ups.
                const qsizetype statement =
                    std::max({before.lastIndexOf(u';'), before.lastIndexOf(u'{'), before.lastIndexOf(u'}')});
                if (returned.match(before.mid(statement + 1)).hasMatch()) {
                    const QString helperName = ShortName(in.name);
                    const QString key = s.File() + u'/' + helperName;
                    if (!seen.contains(key)) {
                        seen.insert(key);
                        lookups.emplace_back(QRegularExpression::escape(helperName),
                                             DeclaredInAHeader(sources, helperName) ? QString() : s.File());
                    }
                    continue;
                }
                calls.push_back({&s, call, false});
            }
        }
    }
    return calls;
}

// Every look-up that may show a list, asked so that its list may be left with nothing chosen,
// whose function hands the keys on through no ui::AfterNothingChosen.
std::vector<Found> LookUps(const std::vector<SourceCalls>& sources)
{
    std::vector<Found> found;
    static const QRegularExpression handOn(QStringLiteral(R"(\bAfterNothingChosen\s*\()"));
    for (const LookUpCall& l : LookUpCalls(sources, kListLookUps)) {
        if (!l.silent && !l.source->BodyHolds(*l.call.in, handOn))
            found.push_back(
                {l.source->File(), l.call.line, QStringLiteral("a look-up"), l.call.in->name, l.call.written});
    }
    return found;
}

// clang-format off
const Excepted kLeftWithNothing[] = {
    // A grid's cell: nothing taken leaves the cell open on its line, which is not complete.
    {"src/charges/ChargeEntryClinical.cpp", "ChargeEntry::ClinicalServiceEntered", "the charge grid's item cell stays open on its line"},
    {"src/charges/ChargeEntryItems.cpp", "ChargeEntry::StockItemEntered", "the dosage list of a medicine line: none taken, the line keeps its quantity of 1"},
    {"src/charges/ChargeEntryItems.cpp", "ChargeEntry::HeartStationEntered", "the charge grid's item cell stays open on its line"},
    {"src/charges/ChargeEntryItems.cpp", "ChargeEntry::OtherRevenueEntered", "the charge grid's item cell stays open on its line"},
    {"src/charges/ChargeEntryItems.cpp", "ChargeEntry::DoctorLookedUp", "the charge grid's doctor cell stays open on its line"},
    {"src/chart/orders/frmRequest.cpp", "LookUpExam", "the request grid's exam cell stays open on its line"},
    {"src/discharge/DischargeMedications.cpp", "DischargeMedicationGrid::DischargeMedicationGrid", "the frequency cell refuses with \"Dosage code does not exist.\" and stays open"},
    {"src/pharmacy/frmPHEntryLines.cpp", "frmPHEntry::DosageCodeEntered", "the dosage cell refuses with \"Dosage code does not exist.\" and stays open"},
    {"src/discharge/CaseRateFeeEntry.cpp", "CaseRateFeeEntry::CompleteFeeEntry", "the fee line's code is emptied with its message and the grid takes the keys"},
    // A button's list: the keys stay on the button, and the box keeps only what a pick wrote.
    {"src/charges/frmChargeSlipVerification.cpp", "frmChargeSlipVerification::imgSearch_Click", "the station list of its button: the station stays as it was"},
    {"src/chart/orders/ScheduleRequestTab.cpp", "ScheduleRequestTab::cmdProcedure_Click", "the procedure list of its button: the code box is written only by a pick"},
    {"src/chart/orders/frmRemarks.cpp", "frmRemarks::cmdPhysiatrist_Click", "the doctor list of its button: the code is kept only from a pick, and the save looks it up again"},
    {"src/chart/results/frmSelectLabExam.cpp", "frmSelectLabExam::cmdSearchExam_Click", "the exam list of its button: the exam stays as it was"},
    {"src/discharge/HomeCarePlanPage.cpp", "HomeCarePlanPage::cmdShowdoctor_Click", "the doctor list of its button: the name stays as it was"},
    {"src/discharge/frmCSFDoctors.cpp", "frmCSFDoctors::cmdReqDoc_Click", "keeps the keys with \"Doctor code does not exist.\"; only a doctor picked is stored"},
    {"src/discharge/frmCSFDoctors.cpp", "frmCSFDoctors::CheckCode", "only a doctor picked is stored; a code typed and left names no doctor for the form"},
    {"src/discharge/frmUpdateERRecord.cpp", "frmUpdateERRecord::cmdSearchDiet_Click", "the diet list of its button: the diet stays as it was"},
    {"src/discharge/frmUpdateERRecord.cpp", "frmUpdateERRecord::cmdSearchReferral_Click", "the hospital list of its button: the referral stays as it was"},
    {"src/operating_room/ChartEntry.cpp", "frmChart::cmdAROD_Click", "the doctor list of its button: the AROD box stays as it was, and the save refuses a code that names nobody"},
    {"src/registration/RegistrationCodes.cpp", "SearchMembershipCode", "the membership list of its button: the membership stays as it was"},
    {"src/registration/RegistrationCommands.cpp", "SearchReferral", "the hospital list of its button: the referral stays as it was"},
    {"src/shell/ReportMenuCommands.cpp", "DiagnosisPerService", "the service list of a report's menu entry: none taken, no report"},
    // A required box, or one whose code the save looks up again: the keys stay in it.
    {"src/registration/RegistrationCodes.cpp", "Account", "keeps the keys with \"Code does not exist.\"; the save refuses an account not on file"},
    {"src/registration/RegistrationCodes.cpp", "CivilStatus", "keeps the keys with \"Code does not exist.\"; the save refuses a code not on file"},
    {"src/registration/RegistrationCodes.cpp", "SimpleCode", "keeps the keys with \"Code does not exist.\"; the save refuses a code not on file"},
    {"src/registration/RegistrationCodes.cpp", "Doctor", "the first doctor is required; an empty other one moves on before any list"},
    {"src/registration/RegistrationCodes.cpp", "Service", "the first service is required; an empty other one moves on before any list"},
    {"src/registration/RegistrationCodes.cpp", "ChiefComplaint", "the first complaint is required; an empty other one moves on before any list"},
    {"src/registration/RegistrationCodes.cpp", "Vessel", "an empty box asks no list; the vessel's code is written only by a pick"},
    {"src/registration/RegistrationCodes.cpp", "ValidateAdmissionType", "leaving the box with a code: nothing taken keeps the keys in it"},
    {"src/registration/RegistrationValidation.cpp", "RegistrationChecks::Account", "the save's own look-up: nothing taken refuses the save on the account box"},
    {"src/discharge/frmUpdateERRecord.cpp", "frmUpdateERRecord::txtChiefID_Enter", "keeps the keys with \"Chief complaint code does not exist.\""},
    {"src/discharge/frmUpdateERRecord.cpp", "frmUpdateERRecord::txtDoctor_Enter", "keeps the keys with \"Doctor code does not exist.\""},
    {"src/discharge/frmUpdateERRecord.cpp", "frmUpdateERRecord::txtService_Enter", "keeps the keys with \"Service code does not exist.\""},
    {"src/chart/profile/PatientProfileTab.cpp", "PatientProfileTab::ChiefIdKey", "keeps the keys with \"Chief complaint code does not exist.\""},
    {"src/chart/orders/frmRequestingDoctor.cpp", "frmRequestingDoctor::SearchDoctor", "the prompt refuses a doctor not found and keeps the keys on the code"},
    {"src/discharge/frmDCRInstructionMedicationSheetNew.cpp", "frmDCRInstructionMedicationSheetNew::LookUpDoctor", "the check-up doctor's name: nothing taken keeps the keys in the box"},
    {"src/foundation/frmBuildFile.cpp", "frmBuildFile::txtDoctorID_Enter", "nothing taken empties the code and the name: no code that names nobody stays"},
    // A name searched, its code written only by a pick: nothing taken leaves no code to store.
    {"src/chart/orders/ScheduleRequestTab.cpp", "ScheduleRequestTab::DoctorLookup", "the doctor's name is searched; its code box is written only by a pick"},
    {"src/chart/orders/frmNotificationforHemodialysis.cpp", "frmNotificationforHemodialysis::LookUpDoctor", "the doctor's name is searched; its code box is written only by a pick"},
    {"src/operating_room/frmScheduler.cpp", "frmScheduler::DoctorLookup", "the doctor's name is searched; its code box is written only by a pick"},
    {"src/operating_room/frmScheduler.cpp", "frmScheduler::ProcedureLookup", "the procedure's name is searched; its code box is written only by a pick"},
    {"src/chart/clinical/frmPostDiet.cpp", "frmPostDiet::SearchDiet", "the diet's name is searched; its code box is written only by a pick"},
    {"src/chart/frmCheckData.cpp", "frmCheckData::LookUpDiet", "the diet's name is searched; its code box is written only by a pick"},
    {"src/chart/ProcedureForms.cpp", "PickOtherRevenue", "a procedure's description for a form to print; nothing taken keeps the box as typed"},
};
// clang-format on

// ------------------------------------------------------------------------------------------------

// The places of `found` that neither go through the rule nor stand in the table (`listed` tells
// whether a table entry names a place, and marks it used).
QStringList Outside(const std::vector<Found>& found, const std::function<bool(const Found&)>& listed)
{
    QStringList outside;
    for (const Found& f : found) {
        if (!listed(f))
            outside << f.Named();
    }
    return outside;
}

// A window written for the purpose with each fault the scan looks for, and their sound forms
// beside them: the question asked through the window's own helper is found where the helper is
// called, one whose buttons are a number is found too, the row chosen in its constructor and the
// look-up left with no hand-on are found by their functions; the platform's questions, a silent
// look-up, a list's offer and the hand-on pass.
TEST(NothingChosenScan, FindsEachFaultWhereverTheWindowWritesIt)
{
    const std::vector<SourceCalls> sources = Read({{QStringLiteral("src/x/frmX.cpp"), QStringLiteral(R"(
namespace x {
namespace {
bool Sure(const QString& text, int icon = ui::vbQuestion)
{
    return ui::MsgBox(text, ui::vbYesNo | icon, QStringLiteral("Confirmation")) == ui::vbYes;
}
} // namespace

frmX::frmX(QWidget* parent)
    : QDialog(parent)
    , m_boxes{nullptr, nullptr}
{
    grid->SetRow(1);
    ui::OfferFirstRow(*other, QString());
}

void frmX::cmdClear_Click()
{
    if (!Sure(QStringLiteral("Clear every line?")))
        return;
    const int buttons = ui::vbYesNo | ui::vbQuestion;
    if (ui::MsgBox(QStringLiteral("Empty the list?"), buttons) != ui::vbYes)
        return;
    if (ui::AskDropEntries(QStringLiteral("Close the window?")))
        close();
    if (ui::MsgBox(QStringLiteral("Drop the lines?"), 36) == ui::vbYes)
        Clear();
    if (ui::Ask(ui::YesDoes::Prints, QStringLiteral("Print the slip?"), ui::vbYesNo) == ui::vbYes)
        Print();
    ui::MsgBox(QStringLiteral("Cleared."), ui::vbInformation);
}

void frmX::DoctorLookup()
{
    if (!components::CodeSearch().SearchListing(txtDoctor->text(), 1))
        return;
}

void frmX::NurseLookup()
{
    if (!components::CodeSearch().SearchListing(txtNurse->text(), 1)) {
        ui::AfterNothingChosen(txtNurse);
        return;
    }
}

bool frmX::Known()
{
    components::CodeSearch().SetSearchMode(false);
    return components::CodeSearch().SearchListing(txtDoctor->text(), 1);
}
} // namespace x
)")}});
    const auto where = [](const std::vector<Found>& found) {
        QStringList places;
        for (const Found& f : found)
            places << QString::number(f.line) + u' ' + f.function + u' ' + f.what;
        return places;
    };
    EXPECT_EQ(where(Questions(sources)),
              (QStringList{QStringLiteral("23 frmX::cmdClear_Click Empty the list?"),
                           QStringLiteral("27 frmX::cmdClear_Click Drop the lines?"),
                           QStringLiteral("20 frmX::cmdClear_Click Clear every line?")}));
    EXPECT_EQ(where(RowsChosenAsFilled(sources)), QStringList{QStringLiteral("14 frmX::frmX a first row chosen")});
    EXPECT_EQ(where(LookUps(sources)), QStringList{QStringLiteral("36 frmX::DoctorLookup a look-up")});
}

// The scan reads calls inside function bodies: every call it looks for stands in one it found (a
// name outside a body is a declaration or the start of a definition).
TEST(NothingChosenScan, EveryCallItLooksForStandsInABodyItRead)
{
    static const QRegularExpression names(QStringLiteral(
        R"((?<![\w])(MsgBox|AskDropEntries|AskDeleteStored|SetRow|selectRow|setCurrentRow|setCurrentCell|SearchListing|)"
        R"(SearchVessel|SearchHospital|SearchMembership|SearchPatientClass|SearchAdmissionType)\s*\()"));
    QStringList unread;
    for (const SourceCalls& s : Program()) {
        for (const QRegularExpressionMatch& m : names.globalMatch(s.Code())) {
            const qsizetype at = m.capturedStart();
            if (s.File().endsWith(u".h") || s.Enclosing(at))
                continue;
            const auto defined = std::any_of(s.Functions().begin(), s.Functions().end(), [&](const auto& f) {
                return f.open > at && !s.Code().mid(at, f.open - at).contains(u';');
            });
            if (!defined)
                unread << s.File() + u':' + QString::number(s.LineAt(at));
        }
    }
    EXPECT_TRUE(unread.isEmpty()) << "calls outside every function body the scan found:\n"
                                  << unread.join(u'\n').toStdString();
}

// A question asked through ui::MsgBox says nothing of what its Yes does: each asks through ui::Ask
// or one of the Ask functions, which say it (and make No the default where Yes costs).
TEST(NothingChosenScan, EveryQuestionSaysWhatItsYesDoes)
{
    const std::vector<Found> found = Questions(Program());
    QStringList outside;
    for (const Found& f : found)
        outside << f.Named();
    EXPECT_TRUE(outside.isEmpty()) << "questions asked through ui::MsgBox (or Qt's own box), which says not what "
                                      "their Yes does; ask through ui::Ask, ui::AskDropEntries, ui::AskDeleteStored "
                                      "or ui::AskAddCharge:\n"
                                   << outside.join(u'\n').toStdString();
}

// Every place of `found` stands in `table` (by its file and function), and every entry of the
// table names a place still found; `outside` says what a place outside both is.
template <size_t N>
void ExpectEachExcepted(const std::vector<Found>& found, const Excepted (&table)[N], const char* outside)
{
    QSet<const Excepted*> used;
    const QStringList unlisted = Outside(found, [&](const Found& f) {
        for (const Excepted& e : table) {
            if (f.file == QLatin1String(e.file) && f.function == QLatin1String(e.function)) {
                used << &e;
                return true;
            }
        }
        return false;
    });
    EXPECT_TRUE(unlisted.isEmpty()) << outside << ":\n" << unlisted.join(u'\n').toStdString();
    for (const Excepted& e : table)
        EXPECT_TRUE(used.contains(&e)) << "the table names " << e.file << " " << e.function << ", found no more";
}

TEST(NothingChosenScan, EveryListFilledChoosesNoRowButThroughTheOneFunction)
{
    ExpectEachExcepted(RowsChosenAsFilled(Program()),
                       kRowsAsFilled,
                       "lists that choose their first row for the nurse, neither through ui::OfferFirstRow nor in "
                       "the table with why");
}

TEST(NothingChosenScan, EveryLookUpLeftWithNothingChosenHandsTheKeysOn)
{
    const std::vector<Found> found = LookUps(Program());
    ASSERT_GT(found.size(), 20U) << "the scan found too few look-ups to be reading the sources";
    ExpectEachExcepted(found,
                       kLeftWithNothing,
                       "look-ups whose list may be left with nothing chosen, neither handing the keys on through "
                       "ui::AfterNothingChosen nor in the table with why");
}

// ------------------------------------------------------------------------------------------------
// Codes stored from a box

// The look-ups of a code box: the lists above, the ICD-10 search, the RVS code search and the
// operating-room staff picker (handed the box's text as its search key).
const QString kCodeLookUps = kListLookUps + QStringLiteral("|SearchICD|PickRVS|SetSearchKey");

// A box named in code or in a literal: its name without the index of its array ("_1", "[i]").
const QRegularExpression
    kBoxName(QStringLiteral(R"((?<!\w)((?:txt|msk|cbo)[A-Z][A-Za-z0-9]*)(?:_\d+)?(?![A-Za-z0-9]))"));

// A check that a code names something, other than a silent look-up: the code search asked
// silently through the platform, a look-up of the code in its table.
const QRegularExpression kCodeCheck(QStringLiteral(R"(\b(KnownCode|StorableCode|OffersMembership|IsValid\w*|CodeExists)\s*\()"));

QString Folder(const QString& file)
{
    return file.left(file.lastIndexOf(u'/'));
}

// The boxes whose text `expression`, written in `f` before `at`, carries: the boxes it names, else
// those its locals were given, the range its names are bound to, or, for a parameter, the boxes
// `f` compares it with, else what each call of `f` in its folder hands it (one parameter deep:
// a dispatcher's parameter names every box of its callers).
QStringList BoxesOf(const std::vector<SourceCalls>& sources,
                    const SourceCalls& s,
                    const SourceCalls::Function& f,
                    qsizetype at,
                    const QString& expression,
                    int depth = 0,
                    bool viaParameter = false)
{
    QStringList boxes;
    for (const QRegularExpressionMatch& m : kBoxName.globalMatch(expression))
        boxes << m.captured(1);
    if (!boxes.isEmpty() || depth > 4) {
        boxes.removeDuplicates();
        return boxes;
    }
    static const QRegularExpression literal(QStringLiteral(R"("([^"\\]|\\.)*")"));
    static const QRegularExpression word(QStringLiteral(R"((?<![\w.>:])([A-Za-z_]\w*)(?!\s*(\(|::|\w)))"));
    QString words = expression;
    words.replace(literal, QStringLiteral("\"\""));
    QStringList names;
    for (const QRegularExpressionMatch& m : word.globalMatch(words))
        names << m.captured(1);
    names.removeDuplicates();
    const QString& code = s.Code();
    const QString body = code.mid(f.open, at - f.open);
    for (const QString& name : std::as_const(names)) {
        if (name == u"this" || name == u"true" || name == u"false" || name == u"nullptr")
            continue;
        const QString escaped = QRegularExpression::escape(name);
        // A local: what it was last given before `at`, up to the end of its statement.
        const QRegularExpression given(QStringLiteral(R"((?<![\w.>])%1(\s*\[\s*\])?\s*=(?!=))").arg(escaped));
        qsizetype from = -1;
        for (const QRegularExpressionMatch& m : given.globalMatch(body))
            from = f.open + m.capturedEnd();
        if (from >= 0) {
            qsizetype end = from;
            for (int d = 0; end < code.size(); ++end) {
                const QChar c = code.at(end);
                if (c == u'(' || c == u'[' || c == u'{')
                    ++d;
                else if ((c == u')' || c == u']' || c == u'}') && d-- == 0)
                    break;
                else if ((c == u';' || c == u',') && d == 0)
                    break;
            }
            const QString initializer = s.Text().mid(from, end - from).trimmed();
            if (initializer != name)
                boxes << BoxesOf(sources, s, f, from, initializer, depth + 1, viaParameter);
        }
        // A name bound by a range-for: the range.
        const QRegularExpression bound(QStringLiteral(R"(\bfor\s*\([^;:]*\b%1\b[^;:]*:\s*([^)]+)\))").arg(escaped));
        QRegularExpressionMatch range;
        for (const QRegularExpressionMatch& m : bound.globalMatch(body))
            range = m;
        if (range.hasMatch())
            boxes << BoxesOf(
                sources, s, f, f.open + range.capturedStart(1), range.captured(1), depth + 1, viaParameter);
        // A parameter: the boxes the function tells it by, else what each call of it hands it.
        const qsizetype p = f.parameters.indexOf(name);
        if (p < 0)
            continue;
        const QRegularExpression compared(QStringLiteral(R"((?<![\w.>])%1\s*==\s*u?("[^"]*"))").arg(escaped));
        const QString text = s.Text().mid(f.open, f.close - f.open);
        QStringList told;
        for (const QRegularExpressionMatch& m : compared.globalMatch(text))
            told << BoxesOf(sources, s, f, at, m.captured(1), depth + 1, true);
        if (!told.isEmpty()) {
            boxes << told;
            continue;
        }
        if (viaParameter)
            continue;
        for (const SourceCalls& other : sources) {
            if (Folder(other.File()) != Folder(s.File()))
                continue;
            for (const SourceCalls::Call& call : other.CallsOf(QRegularExpression::escape(ShortName(f.name)))) {
                if (ShortName(call.in->name) != ShortName(f.name) && call.arguments.size() > p)
                    boxes << BoxesOf(sources, other, *call.in, call.at, call.arguments.at(p), depth + 1, true);
            }
        }
    }
    boxes.removeDuplicates();
    return boxes;
}

// Whether something runs `f`: it is called, or connected, from outside its own definition.
bool Run(const std::vector<SourceCalls>& sources, const SourceCalls& in, const SourceCalls::Function& f)
{
    const QRegularExpression use(
        QStringLiteral(R"((?<![\w])%1\s*\(|&\w+::%1\b)").arg(QRegularExpression::escape(ShortName(f.name))));
    for (const SourceCalls& s : sources) {
        if (s.File().endsWith(u".h"))
            continue; // declarations
        for (const QRegularExpressionMatch& m : use.globalMatch(s.Code())) {
            const qsizetype at = m.capturedStart();
            const QString toBody = s.Code().mid(at, f.open - at);
            const bool itself = &s == &in && ((at < f.open && !toBody.contains(u';') && !toBody.contains(u'}')) ||
                                              (at > f.open && at < f.close));
            if (!itself)
                return true;
        }
    }
    return false;
}

// A box checked: its window (the folder, and the class of the function that checks it) and name.
struct CheckedBox
{
    QString folder;
    QString owner; // "frmChart::", or empty for a function outside a class
    QString box;
};

QString OwnerOf(const QString& function)
{
    const qsizetype colons = function.lastIndexOf(QStringLiteral("::"));
    return colons < 0 ? QString() : function.left(colons + 2);
}

// The boxes whose codes the sources check, where something runs the check: every statement of a
// run function that makes a check (a silent look-up, one of kCodeCheck, or a call of a lambda of
// the function that makes one) checks the boxes the statement names, through its locals.
std::vector<CheckedBox> CheckedBoxes(const std::vector<SourceCalls>& sources, const std::vector<LookUpCall>& calls)
{
    std::vector<CheckedBox> checked;
    QHash<const SourceCalls::Function*, std::vector<qsizetype>> silent;
    for (const LookUpCall& l : calls) {
        if (l.silent)
            silent[l.call.in].push_back(l.call.at);
    }
    static const QRegularExpression lambda(QStringLiteral(R"(\bauto\s+(\w+)\s*=\s*\[)"));
    for (const SourceCalls& s : sources) {
        const QString& code = s.Code();
        for (const SourceCalls::Function& f : s.Functions()) {
            const QString body = code.mid(f.open, f.close - f.open + 1);
            std::vector<qsizetype> sites = silent.value(&f);
            for (const QRegularExpressionMatch& m : kCodeCheck.globalMatch(body))
                sites.push_back(f.open + m.capturedStart());
            // The calls of a lambda of the function whose body makes a check.
            for (const QRegularExpressionMatch& m : lambda.globalMatch(body)) {
                const qsizetype open = code.indexOf(u'{', f.open + m.capturedEnd());
                qsizetype close = open;
                for (int depth = 0; close >= 0 && close < f.close; ++close) {
                    if (code.at(close) == u'{')
                        ++depth;
                    else if (code.at(close) == u'}' && --depth == 0)
                        break;
                }
                const bool checks =
                    std::any_of(sites.begin(), sites.end(), [&](qsizetype at) { return at > open && at < close; });
                if (open < 0 || !checks)
                    continue;
                const QRegularExpression call(QStringLiteral(R"((?<![\w])%1\s*\()").arg(m.captured(1)));
                for (const QRegularExpressionMatch& c : call.globalMatch(code.mid(close, f.close - close)))
                    sites.push_back(close + c.capturedStart());
            }
            if (sites.empty() || !Run(sources, s, f))
                continue;
            for (const qsizetype at : sites) {
                // The statement the check stands in: from the end of the one before to its own end.
                qsizetype from = at;
                while (from > f.open && code.at(from - 1) != u';' && code.at(from - 1) != u'{' &&
                       code.at(from - 1) != u'}')
                    --from;
                qsizetype to = at;
                while (to < f.close && code.at(to) != u';')
                    ++to;
                for (const QString& box : BoxesOf(sources, s, f, from, s.Text().mid(from, to - from)))
                    checked.push_back({Folder(s.File()), OwnerOf(f.name), box});
            }
        }
    }
    return checked;
}

// Every code box a look-up is asked for on Enter whose code no check names: the look-up, the box
// (or "no box" where the text it searches comes from none the scan can name) and where it stands.
// A box is checked where a run function of its window (of its class, or of its folder for a
// look-up outside a class) makes a check on it: a silent look-up, or one of kCodeCheck.
std::vector<Found> UncheckedCodeBoxes(const std::vector<SourceCalls>& sources)
{
    const std::vector<LookUpCall> calls = LookUpCalls(sources, kCodeLookUps);
    const std::vector<CheckedBox> checks = CheckedBoxes(sources, calls);
    const auto checked = [&checks](const SourceCalls& at, const SourceCalls::Function& lookUp, const QString& box) {
        const QString owner = OwnerOf(lookUp.name);
        return std::any_of(checks.begin(), checks.end(), [&](const CheckedBox& c) {
            return c.box == box && c.folder == Folder(at.File()) && (owner.isEmpty() || c.owner == owner);
        });
    };
    std::vector<Found> found;
    QSet<QString> seen;
    for (const LookUpCall& l : calls) {
        if (l.silent)
            continue;
        const SourceCalls& s = *l.source;
        QStringList boxes = BoxesOf(sources, s, *l.call.in, l.call.at, l.call.arguments.value(0));
        if (boxes.isEmpty())
            boxes << QString();
        for (const QString& box : std::as_const(boxes)) {
            const QString key = s.File() + u'/' + l.call.in->name + u'/' + box;
            if (seen.contains(key) || (!box.isEmpty() && checked(s, *l.call.in, box)))
                continue;
            seen.insert(key);
            found.push_back({s.File(),
                             l.call.line,
                             box.isEmpty() ? QStringLiteral("no box") : box,
                             l.call.in->name,
                             l.call.written});
        }
    }
    return found;
}

// A code box whose look-up no save checks, with why nothing that names nobody is stored from it.
struct Unchecked
{
    const char* file;
    const char* function;
    const char* box; // "no box" where the look-up searches no box's text
    const char* why;
};

// clang-format off
const Unchecked kCodesUnchecked[] = {
    // A grid's cell: what is typed stays in the grid's editor until its look-up takes a row; the line's code is only a pick's.
    {"src/charges/ChargeEntryClinical.cpp", "ChargeEntry::ClinicalServiceEntered", "no box", "the charge grid's item cell takes a code only from its look-up"},
    {"src/charges/ChargeEntryItems.cpp", "ChargeEntry::StockItemEntered", "no box", "the dosage list of a medicine line: its dosage only from a pick"},
    {"src/charges/ChargeEntryItems.cpp", "ChargeEntry::HeartStationEntered", "no box", "the charge grid's item cell takes a code only from its look-up"},
    {"src/charges/ChargeEntryItems.cpp", "ChargeEntry::OtherRevenueEntered", "no box", "the charge grid's item cell takes a code only from its look-up"},
    {"src/charges/ChargeEntryItems.cpp", "ChargeEntry::DoctorLookedUp", "no box", "the charge grid's doctor cell takes a code only from its look-up"},
    {"src/chart/orders/frmRequest.cpp", "LookUpExam", "no box", "the request grid's exam cell takes a code only from its look-up"},
    {"src/discharge/DischargeMedications.cpp", "DischargeMedicationGrid::DischargeMedicationGrid", "no box", "the frequency cell refuses a code not found and stays open"},
    {"src/pharmacy/frmPHEntryLines.cpp", "frmPHEntry::DosageCodeEntered", "no box", "the dosage cell refuses a code not found and stays open"},
    {"src/discharge/CaseRateFeeEntry.cpp", "CaseRateFeeEntry::CompleteFeeEntry", "no box", "the fee line's code is emptied with its message when its look-up takes nothing"},
    {"src/discharge/CaseRateDiagnosisEntry.cpp", "CaseRateDiagnosisEntry::EnterICDCode", "txtDiagEntry", "the diagnosis grid's editor: typing empties the cell, which takes a code only from the look-up"},
    {"src/discharge/CaseRateDiagnosisEntry.cpp", "CaseRateDiagnosisEntry::EnterRVSCode", "txtDiagEntry", "the diagnosis grid's editor: typing empties the cell, which takes a known code or a pick only"},
    // A list of a button or a key, searching no box: what it fills is written only by a pick.
    {"src/charges/frmChargeSlipVerification.cpp", "frmChargeSlipVerification::imgSearch_Click", "no box", "the station list of its button"},
    {"src/chart/ChartActions.cpp", "ChartActions::RunKey", "no box", "the ICD-10 list F10 opens to read: nothing is taken"},
    {"src/shell/ReportMenuCommands.cpp", "DiagnosisPerService", "no box", "the service of a report, chosen from the list"},
    {"src/chart/orders/frmRemarks.cpp", "frmRemarks::cmdPhysiatrist_Click", "txtPhysiatrist", "the doctor list of its button: the box shows the name, the code kept is a pick's, and Enter and the save look that code up again"},
    {"src/operating_room/ChartEntry.cpp", "frmChart::cmdAROD_Click", "no box", "the AROD doctor's list of its button; the save refuses a code in the box that names nobody"},
    // A name searched: the code beside it is written only by a pick, or the name is the stored text.
    {"src/chart/clinical/frmPostDiet.cpp", "frmPostDiet::SearchDiet", "txtNewDiet", "the diet's name is searched; its code box is written only by a pick"},
    {"src/chart/frmCheckData.cpp", "frmCheckData::LookUpDiet", "txtDiet", "the diet's name is searched; its code box is written only by a pick"},
    {"src/chart/orders/ScheduleRequestTab.cpp", "ScheduleRequestTab::cmdProcedure_Click", "txtOperation", "the procedure's name is searched; its code box is written only by a pick and emptied as the name is typed"},
    {"src/chart/orders/ScheduleRequestTab.cpp", "ScheduleRequestTab::DoctorLookup", "txtSurgeon", "the doctor's name is searched; its code box is written only by a pick"},
    {"src/chart/orders/ScheduleRequestTab.cpp", "ScheduleRequestTab::DoctorLookup", "txtAnesthesiologist", "the doctor's name is searched; its code box is written only by a pick"},
    {"src/chart/orders/frmNotificationforHemodialysis.cpp", "frmNotificationforHemodialysis::LookUpDoctor", "txtConsultant", "the doctor's name is searched; its code box is written only by a pick"},
    {"src/chart/orders/frmNotificationforHemodialysis.cpp", "frmNotificationforHemodialysis::LookUpDoctor", "txtResident", "the doctor's name is searched; its code box is written only by a pick"},
    {"src/operating_room/frmScheduler.cpp", "frmScheduler::DoctorLookup", "txtSurgeon", "the doctor's name is searched; its code box is written only by a pick"},
    {"src/operating_room/frmScheduler.cpp", "frmScheduler::DoctorLookup", "txtAnesthesiologist", "the doctor's name is searched; its code box is written only by a pick"},
    {"src/operating_room/frmScheduler.cpp", "frmScheduler::ProcedureLookup", "txtOperation", "the procedure's name is searched; its code box is written only by a pick"},
    {"src/registration/RegistrationCodes.cpp", "Vessel", "txtVesselName", "the vessel's name is searched; its code box is written only by a pick"},
    {"src/discharge/frmCSFDoctors.cpp", "frmCSFDoctors::CheckCode", "txtRequestingDoctorCode", "the form prints the doctor a pick accepted; a code typed and left names no doctor for it"},
    {"src/discharge/frmCSFDoctors.cpp", "frmCSFDoctors::cmdReqDoc_Click", "txtRequestingDoctorCode", "the form prints the doctor a pick accepted; a code typed and left names no doctor for it"},
    // Free text the Part keeps as typed: a name or a description, no code.
    {"src/discharge/HomeCarePlanPage.cpp", "HomeCarePlanPage::cmdShowdoctor_Click", "txtDoc", "the follow-up doctor is stored as a name, typed or picked"},
    {"src/discharge/frmDCRInstructionMedicationSheetNew.cpp", "frmDCRInstructionMedicationSheetNew::LookUpDoctor", "txtCheckUp", "the follow-up doctor is stored as a name, typed or picked"},
    {"src/operating_room/ChartEntry.cpp", "frmChart::AnesthesiaLookup", "txtAnesthesia", "the anaesthesia type is stored as its description, not a code"},
    {"src/discharge/frmUpdateERRecord.cpp", "frmUpdateERRecord::cmdSearchReferral_Click", "txtReferredTo", "the hospital's name is free text; its code is written only by a pick, and with the search on the box only shortens"},
    {"src/registration/RegistrationCommands.cpp", "SearchReferral", "txtReferred", "the referring hospital is stored as text; its code is written only by a pick"},
    {"src/chart/ProcedureForms.cpp", "PickOtherRevenue", "txtCode", "a procedure's description for a form to print; nothing is stored"},
    {"src/chart/results/frmSelectLabExam.cpp", "frmSelectLabExam::cmdSearchExam_Click", "txtCode", "the exam whose results are shown; nothing is stored"},
    // Checked by a look-up of their own when the box is left or the window saves.
    {"src/registration/RegistrationCodes.cpp", "Account", "txtAccount", "the save looks the account up again and refuses one not found"},
    {"src/registration/RegistrationValidation.cpp", "RegistrationChecks::Account", "txtAccount", "the save's own look-up: an account not found is refused"},
    {"src/registration/RegistrationCodes.cpp", "SearchAdmissionTypeCode", "txtAdmissionType", "leaving the box looks the code up again: one not found is refused with \"Invalid code.\""},
    {"src/registration/RegistrationCodes.cpp", "ValidateAdmissionType", "txtAdmissionType", "the look-up of the box as it is left: one not found is refused with \"Invalid code.\""},
    {"src/chart/orders/frmRequestingDoctor.cpp", "frmRequestingDoctor::SearchDoctor", "txtRequestingDoctor", "leaving the box and OK look the code up again: a doctor not found is refused"},
};
// clang-format on

// A window written for the purpose: the doctor's box, looked up through a helper handed the box
// from a key's lambda, and the religion's, named to a dispatcher, are checked by the save; the
// nurse's box handed to a picker (its check run by nothing) and the service's read into a local
// are not, and are found.
TEST(NothingChosenScan, FindsEachCodeBoxNoSaveChecks)
{
    const std::vector<SourceCalls> sources = Read({{QStringLiteral("src/x/frmX.cpp"), QStringLiteral(R"(
namespace x {
bool frmX::Ask(QLineEdit* box)
{
    return components::CodeSearch().SearchListing(box->text(), 1);
}

void frmX::Connect()
{
    connect(txtDoctor, &QLineEdit::returnPressed, this, [this] { DoctorEnter(txtDoctor); });
}

void frmX::DoctorEnter(QLineEdit* box)
{
    if (Ask(box))
        box->setText(components::CodeSearch().DoctorRecord().ResultCode);
}

void frmX::NurseEnter()
{
    staff.SetSearchKey(txtNurse->text());
}

void frmX::ServiceEnter()
{
    const QString typed = txtService->text();
    components::CodeSearch().SearchListing(typed, 9);
}

void frmX::CodeEnter(const QString& box)
{
    if (box == u"txtReligion")
        components::CodeSearch().SearchListing(Text(box), 2);
}

bool frmX::CheckSave()
{
    return components::KnownCode(txtDoctor->text(), 1) && IsValidReligion(Text(QStringLiteral("txtReligion")));
}

bool frmX::CheckNurse()
{
    return IsValidNurse(txtNurse->text());
}

void frmX::cmdSave_Click()
{
    if (CheckSave())
        Save();
}
} // namespace x
)")}});
    QStringList found;
    for (const Found& f : UncheckedCodeBoxes(sources))
        found << f.function + u' ' + f.what;
    found.sort();
    EXPECT_EQ(
        found,
        (QStringList{QStringLiteral("frmX::NurseEnter txtNurse"), QStringLiteral("frmX::ServiceEnter txtService")}));
}

TEST(NothingChosenScan, EveryCodeBoxLookedUpOnEnterIsCheckedBeforeItsCodeIsStored)
{
    const std::vector<Found> found = UncheckedCodeBoxes(Program());
    QSet<const Unchecked*> used;
    const QStringList outside = Outside(found, [&used](const Found& f) {
        for (const Unchecked& u : kCodesUnchecked) {
            if (f.file == QLatin1String(u.file) && f.function == QLatin1String(u.function) &&
                f.what == QLatin1String(u.box)) {
                used << &u;
                return true;
            }
        }
        return false;
    });
    EXPECT_TRUE(outside.isEmpty())
        << "code boxes looked up on Enter whose code a save may store as typed (left by Tab), neither checked "
           "by a function of their window (a silent look-up, KnownCode, IsValid..., CodeExists) nor in the "
           "table with why:\n"
        << outside.join(u'\n').toStdString();
    for (const Unchecked& u : kCodesUnchecked)
        EXPECT_TRUE(used.contains(&u)) << "the table names " << u.file << " " << u.function << " " << u.box
                                       << ", found no more";
}

} // namespace nothing_chosen_scan
