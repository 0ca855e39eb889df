/*
 * Resolves codes typed into the registration window: it looks a text up, writes back the code and
 * its description, and moves on. LookUpCode picks a handler by the box's object name, in which a
 * trailing _n is the index within an array of boxes. A handler runs its search on the shared
 * CodeSearch() or Searcher() object and reads the result from that same object straight
 * afterwards, so no other search may come between. Exceptions from the handlers end in message
 * boxes there. ForceCodeSearch() is one flag for the whole program that lets a single look-up run
 * on a blank vessel box.
 */
#include "registration/RegistrationCodes.h"

#include "components/CodeSearch.h"
#include "foundation/ErrorBox.h"
#include "foundation/PatientChecks.h"
#include "foundation/clsParameters.h"
#include "registration/RegistrationWidgets.h"
#include "registration/clsSearcher.h"
#include "ui/KeyFilter.h"
#include "ui/ListOffer.h"
#include "ui/MsgBox.h"

#include <QColor>

namespace registration {

namespace w = widgets;

namespace {

const QString kNotification = QStringLiteral("Notification");

void Inform(const QString& text, const QString& title = kNotification)
{
    ui::MsgBox(text, ui::vbInformation, title);
}

// The index at the end of an array control's name ("txtDoctor_3" gives 3).
int IndexOf(const QString& name)
{
    // A name without an underscore is taken whole, since lastIndexOf gives -1 and mid starts at 0;
    // toInt then fails and the answer is 0, as for "txtCivil".
    return name.mid(name.lastIndexOf(u'_') + 1).toInt();
}

QString Indexed(const char* base, int index)
{
    // The reverse of IndexOf: "txtDoctor" and 3 give "txtDoctor_3".
    return QString::fromLatin1(base) + u'_' + QString::number(index);
}

components::CodeSearchComponent& CodeSearch()
{
    return components::CodeSearch();
}

void Account(const RegisterHooks& h)
{
    const QWidget& f = *h.form;
    if (!CodeSearch().SearchListing(w::Text(f, QStringLiteral("txtAccount")), components::CodeSearchCompany)) {
        Inform(QStringLiteral("Code does not exist."));
        return;
    }
    const components::CompanyRecordData& company = CodeSearch().CompanyRecord();
    // The account exists but is refused here, so its code is wiped and the focus goes back to the
    // box instead of moving on.
    if (foundation::IsEmployeeMedAccount(company.AccountNumber)) {
        Inform(QStringLiteral("Records indicate that this account is under EMPLOYEE'S MEDICINE."));
        w::SetText(f, QStringLiteral("txtAccount"), QString());
        ui::FocusRefusedField(&w::Need(f, QStringLiteral("txtAccount")));
        return;
    }
    w::SetText(f, QStringLiteral("txtAccount"), company.AccountNumber);
    w::SetText(f, QStringLiteral("lblAccount"), company.CompanyName);
    w::MoveOn(f, QStringLiteral("txtAccount"));
}

void CivilStatus(const RegisterHooks& h)
{
    const QWidget& f = *h.form;
    if (!CodeSearch().SearchListing(w::Text(f, QStringLiteral("txtCivil")), components::CodeSearchCivilStatus)) {
        Inform(QStringLiteral("Code does not exist."));
        return;
    }
    const components::CivilStatusRecordData& civil = CodeSearch().CivilStatusRecord();
    w::SetText(f, QStringLiteral("txtCivil"), civil.ResultCode);
    w::SetText(f, QStringLiteral("lblCivil"), civil.CivilStatus);
    // A married patient's spouse is required.
    const bool married = civil.CivilStatus.toUpper() == u"MARRIED";
    // The description decides, not the code, and letter case doesn't count. Any other status
    // disables the frame and turns the captions black again, so changing the status undoes what
    // "Married" had set.
    w::SetEnabled(f, QStringLiteral("fraSpouse"), married);
    for (const char* label : {"lblSpousenameCaption", "lblSpouseAddressCaption"}) {
        // A window that lacks one of these captions is passed over.
        if (w::Find<QWidget>(f, QString::fromLatin1(label)))
            w::SetCaptionColor(f, QString::fromLatin1(label), married ? QColor(0xFF, 0, 0) : QColor(Qt::black));
    }
    w::MoveOn(f, QStringLiteral("txtCivil"));
}

// Serves three boxes; any name other than the first two is treated as the town box, so a new box
// needs its own branch before the last one.
void SimpleCode(const RegisterHooks& h, const QString& box)
{
    const QWidget& f = *h.form;
    if (box == u"txtNationality") {
        if (!CodeSearch().SearchListing(w::Text(f, box), components::CodeSearchNationality)) {
            Inform(QStringLiteral("Code does not exist."));
            return;
        }
        w::SetText(f, box, CodeSearch().NationalityRecord().ResultCode);
        w::SetText(f, QStringLiteral("lblNationality"), CodeSearch().NationalityRecord().Nationality);
    } else if (box == u"txtReligion") {
        if (!CodeSearch().SearchListing(w::Text(f, box), components::CodeSearchReligion)) {
            Inform(QStringLiteral("Code does not exist."));
            return;
        }
        w::SetText(f, box, CodeSearch().ReligionRecord().ResultCode);
        w::SetText(f, QStringLiteral("lblReligion"), CodeSearch().ReligionRecord().religion);
    } else {
        if (!CodeSearch().SearchListing(w::Text(f, box), components::CodeSearchAddress)) {
            Inform(QStringLiteral("Code does not exist."));
            return;
        }
        const components::AddressRecordData& address = CodeSearch().AddressRecord();
        w::SetText(f, box, address.ResultCode);
        // Both parts are trimmed before joining, so "Ormoc " and "Leyte " show as "Ormoc, Leyte".
        w::SetText(f, QStringLiteral("lblTown"), address.Town.trimmed() + QStringLiteral(", ") + address.Province.trimmed());
    }
    w::MoveOn(f, box);
}

void Doctor(const RegisterHooks& h, int i)
{
    const QWidget& f = *h.form;
    const QString box = Indexed("txtDoctor", i);
    // The ten doctor boxes form pairs: 0 to 4 hold the codes and 5 to 9 the names, so the code in
    // txtDoctor_2 has its name in txtDoctor_7.
    const QString nameBox = Indexed("txtDoctor", i + 5);
    if (CodeSearch().SearchListing(w::Text(f, box), components::CodeSearchDoctor)) {
        const components::CodeSearchDoctorRecord& doctor = CodeSearch().DoctorRecord();
        w::SetText(f, box, doctor.ResultCode);
        w::SetText(f, nameBox, doctor.LastName.trimmed() + QStringLiteral(", ") + doctor.FirstName.trimmed());
        w::MoveOn(f, box);
    } else if (!w::Trimmed(f, box).isEmpty() && CodeSearch().DoctorRecord().ResultCode.isEmpty()) {
        // Reached only when the box holds text and the search left no code in the record; Enter in
        // a blank box passes without a message.
        Inform(QStringLiteral("Doctor code does not exist."));
    }
    // Reads the box again, so after a hit it tests the code just written and not the text that was
    // typed. An expired doctor loses both code and name.
    if (foundation::Parameters().CheckExpiredPRC() && foundation::IsDoctorPRCExpired(w::Text(f, box))) {
        Inform(QStringLiteral("Doctor's PRC is expired, Please check for other doctor."), QStringLiteral("WARNING"));
        w::SetText(f, box, QString());
        w::SetText(f, nameBox, QString());
    }
}

void Service(const RegisterHooks& h, int i)
{
    const QWidget& f = *h.form;
    const QString box = Indexed("txtService", i);
    const QString label = Indexed("lblServiceDesc", i);
    if (CodeSearch().SearchListing(w::Text(f, box), components::CodeSearchService)) {
        const components::ServiceRecordData& service = CodeSearch().ServiceRecord();
        // Written before the five boxes are gathered, so that the duplicate check compares the
        // code found and not the text typed.
        w::SetText(f, box, service.ResultCode);
        QStringList services;
        for (int k = 0; k < 5; ++k)
            services << w::Text(f, Indexed("txtService", k));
        // The box was already filled above, so a repeat has to be emptied again; the return then
        // keeps the focus from moving on.
        if (IsServiceAlreadySelected(services, i)) {
            w::SetText(f, box, QString());
            w::SetText(f, label, QString());
            Inform(QStringLiteral("Service already selected."));
            return;
        }
        w::SetText(f, label, service.Service);
        w::MoveOn(f, box);
    } else if (!w::Trimmed(f, box).isEmpty() && CodeSearch().ServiceRecord().ResultCode.isEmpty()) {
        Inform(QStringLiteral("Service code does not exist."));
    }
}

void ChiefComplaint(const RegisterHooks& h, int i)
{
    const QWidget& f = *h.form;
    const QString box = Indexed("txtChiefID", i);
    // The section is state of the shared component and not an argument of the search, so it has to
    // be set before each search made here.
    CodeSearch().SetOtherSectionID(QStringLiteral("AA"));
    if (CodeSearch().SearchListing(w::Trimmed(f, box), components::CodeSearchOtherRevenue)) {
        const components::OtherRevenueRecordData& complaint = CodeSearch().OtherRevenueRecord();
        w::SetText(f, box, complaint.ResultCode);
        w::SetText(f, Indexed("lblChiefID", i), u' ' + complaint.OtherRevenue);
        w::MoveOn(f, box);
    } else if (!w::Trimmed(f, box).isEmpty() && CodeSearch().OtherRevenueRecord().ResultCode.isEmpty()) {
        Inform(QStringLiteral("Chief complaint code does not exist."));
    }
}

void Vessel(const RegisterHooks& h)
{
    const QWidget& f = *h.form;
    const QString text = w::Text(f, QStringLiteral("txtVesselName"));
    // Blanks count as empty. Without the flag, Enter in an empty box opens no search and merely
    // clears the blanks.
    if (!text.trimmed().isEmpty() || ForceCodeSearch()) {
        // When nothing is taken from the search, the name and code boxes keep what they held.
        if (Searcher().SearchVessel(text)) {
            w::SetText(f, QStringLiteral("txtVesselName"), Searcher().Description());
            w::SetText(f, QStringLiteral("txtVesselCode"), Searcher().Code());
        }
    } else {
        w::SetText(f, QStringLiteral("txtVesselName"), QString());
    }
    // The flag serves one look-up only. If the search throws, this line is skipped and LookUpCode
    // clears the flag instead.
    ForceCodeSearch() = false;
}

// The error message of the doctor, service and chief-complaint handlers: the error number, the
// handler's name framed by blanks, then the description.
void ShowHandlerError(const QString& handler, const std::exception& e, bool warning)
{
    const QString text = foundation::HandlerErrorText(e, handler);
    if (warning)
        ui::MsgBox(text, ui::vbCritical, QStringLiteral("Warning"));
    else
        ui::MsgBox(text);
}

} // namespace

bool IsServiceAlreadySelected(const QStringList& services, int index)
{
    // value() gives an empty text for an index outside the list, and blank boxes are skipped
    // below, so such an index answers false. With the codes A, B, A and two blanks, index 2 is a
    // repeat because of box 0, while index 1 and index 3 are not.
    const QString code = services.value(index);
    for (int k = 0; k < services.size(); ++k) {
        if (k != index && !services.at(k).trimmed().isEmpty() && services.at(k) == code)
            return true;
    }
    return false;
}

bool IsOptionalCodeBox(const QString& boxName)
{
    struct Optional
    {
        const char* base;
        int last; // the last optional index; the first box (index 0) is never optional
    };
    for (const Optional& optional :
         {Optional{"txtDoctor_", 4}, Optional{"txtService_", 4}, Optional{"txtChiefID_", 2}}) {
        const QString prefix = QString::fromLatin1(optional.base);
        if (boxName.startsWith(prefix)) {
            const int index = IndexOf(boxName);
            // "txtDoctor_4" passes, while "txtDoctor_0" (the required first box) and "txtDoctor_5"
            // (a name box) do not; for chief complaints the last to pass is "txtChiefID_2".
            return index >= 1 && index <= optional.last;
        }
    }
    return false;
}

bool IsLookUpBox(const QString& boxName)
{
    // The same names that LookUpCode has branches for. A name added only here would make Enter in
    // that box do nothing.
    static const QStringList bases{QStringLiteral("txtAccount"),
                                   QStringLiteral("txtAdmissionType"),
                                   QStringLiteral("txtChiefID"),
                                   QStringLiteral("txtCivil"),
                                   QStringLiteral("txtDoctor"),
                                   QStringLiteral("txtMembership"),
                                   QStringLiteral("txtNationality"),
                                   QStringLiteral("txtReligion"),
                                   QStringLiteral("txtService"),
                                   QStringLiteral("txtTown"),
                                   QStringLiteral("txtVesselName")};
    // Drops the index, so "txtAdmissionType_1" is tested as "txtAdmissionType"; a name without an
    // underscore stays whole.
    const QString base = boxName.contains(u'_') ? boxName.left(boxName.lastIndexOf(u'_')) : boxName;
    if (base == u"txtDoctor")
        return IndexOf(boxName) < 5;
    return bases.contains(base);
}

void LookUpCode(const RegisterHooks& h, const QString& boxName)
{
    const QString base = boxName.contains(u'_') ? boxName.left(boxName.lastIndexOf(u'_')) : boxName;
    const int index = boxName.contains(u'_') ? IndexOf(boxName) : 0;
    // These three are handled apart because their errors are worded with the handler's name, while
    // the boxes further down use the common error box.
    if (base == u"txtDoctor" || base == u"txtService" || base == u"txtChiefID") {
        try {
            if (base == u"txtDoctor")
                Doctor(h, index);
            else if (base == u"txtService")
                Service(h, index);
            else
                ChiefComplaint(h, index);
        } catch (const std::exception& e) {
            // The name is built from the base without the index, such as "txtDoctor_KeyPress".
            // Service errors come in a plain message box, the other two in a critical one.
            ShowHandlerError(base + QStringLiteral("_KeyPress"), e, base != u"txtService");
        }
        return;
    }
    try {
        if (base == u"txtAccount")
            Account(h);
        else if (base == u"txtCivil")
            CivilStatus(h);
        else if (base == u"txtNationality" || base == u"txtReligion" || base == u"txtTown")
            SimpleCode(h, base);
        else if (base == u"txtAdmissionType") {
            SearchAdmissionTypeCode(h);
            // Enter in the description goes on past it, not back into the pair.
            if (index == 1)
                w::MoveOn(*h.form, QStringLiteral("txtAdmissionType_1"));
        } else if (base == u"txtVesselName")
            Vessel(h);
        else if (base == u"txtMembership")
            SearchMembershipCode(h);
    } catch (const std::exception& e) {
        // An exception in the vessel search skips the reset in Vessel; without this line the flag
        // would stay set and the next Enter in a blank vessel box would start a search.
        ForceCodeSearch() = false;
        foundation::ShowErrorBox(e);
    }
}

namespace {

// The parameter picks which of two searches serves the admission-type boxes. Both leave their
// result in Searcher().Code() and Description(), so the callers need not know which one ran.
bool SearchAdmission(const QString& text)
{
    return foundation::Parameters().ERRegSelectAdmType() ? Searcher().SearchAdmissionType(text)
                                                         : Searcher().SearchPatientClass(text);
}

} // namespace

void SearchAdmissionTypeCode(const RegisterHooks& h)
{
    const QWidget& f = *h.form;
    if (SearchAdmission(w::Text(f, QStringLiteral("txtAdmissionType_0")))) {
        w::SetText(f, QStringLiteral("txtAdmissionType_0"), Searcher().Code());
        w::SetText(f, QStringLiteral("txtAdmissionType_1"), Searcher().Description());
        // The look-up may have come from the button or the description box, so the code box gets
        // the focus before the move on from it.
        w::Focus(f, QStringLiteral("txtAdmissionType_0"));
        w::MoveOn(f, QStringLiteral("txtAdmissionType_0"));
        return;
    }
    // Nothing taken: both boxes empty (no code that names nobody stays), the keys on past the
    // pair, since Enter in its description box would open the same list again.
    w::SetText(f, QStringLiteral("txtAdmissionType_0"), QString());
    w::SetText(f, QStringLiteral("txtAdmissionType_1"), QString());
    ui::AfterNothingChosen(&w::Need(f, QStringLiteral("txtAdmissionType_1")));
}

// Settles the pair without moving the focus, and searches again even if the code was not changed.
// Nothing is caught here, so an exception from the search reaches the caller.
bool ValidateAdmissionType(const RegisterHooks& h)
{
    const QWidget& f = *h.form;
    const QString code = w::Text(f, QStringLiteral("txtAdmissionType_0"));
    // A blank code is accepted, but its description goes too, so that none is left standing
    // without a code.
    if (code.trimmed().isEmpty()) {
        w::SetText(f, QStringLiteral("txtAdmissionType_1"), QString());
        return true;
    }
    // Both boxes keep their text, so the user can correct the code.
    if (!SearchAdmission(code))
        return false;
    w::SetText(f, QStringLiteral("txtAdmissionType_0"), Searcher().Code());
    w::SetText(f, QStringLiteral("txtAdmissionType_1"), Searcher().Description());
    return true;
}

void SearchMembershipCode(const RegisterHooks& h)
{
    const QWidget& f = *h.form;
    // Catches for itself, so a caller other than LookUpCode, such as the button, needs no handler.
    // When nothing is taken, the code and its label stay as they were.
    try {
        if (Searcher().SearchMembership(w::Text(f, QStringLiteral("txtMembership")))) {
            w::SetText(f, QStringLiteral("txtMembership"), Searcher().Code());
            w::SetText(f, QStringLiteral("lblMembership"), Searcher().Description());
        }
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

bool& ForceCodeSearch()
{
    // Created on the first call and shared by every window; the reference lets the button set it
    // just before the look-up that clears it.
    static bool force = false;
    return force;
}

} // namespace registration
