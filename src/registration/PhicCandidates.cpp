/*
 * Finds a patient's PhilHealth member number by name and lets the user settle which namesake is
 * meant. PickPhicMemberNumber runs the query first, ends early on an error or an empty result, and
 * otherwise shows the dialog and reads the choice once it has closed. The dialog keeps its own
 * copy of the members in the same order as the grid's rows, and that order is what turns a
 * selected row back into a member.
 */
#include "registration/PhicCandidates.h"

#include "db/Connection.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "ui/FlexGrid.h"
#include "ui/ListOffer.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace registration {

std::vector<PhicMember> FindPhicMembers(db::Connection& conn,
                                        const QString& lastName,
                                        const QString& firstName,
                                        const QString& middleName)
{
    // The names are bound as parameters, so an apostrophe in a surname needs no escaping.
    // MemberNumber as second sort key keeps the order fixed among members born on the same day.
    db::Recordset rs = conn.open(QStringLiteral("SELECT MemberNumber, LastName, FirstName, MiddleName, BirthDate "
                                                "FROM MEDICARE..tbMedMember "
                                                "WHERE LastName = ? AND FirstName = ? AND MiddleName = ? "
                                                "ORDER BY BirthDate, MemberNumber"),
                                 {lastName, firstName, middleName});
    std::vector<PhicMember> members;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        members.push_back({rs.Text(QStringLiteral("MemberNumber")),
                           rs.Text(QStringLiteral("LastName")),
                           rs.Text(QStringLiteral("FirstName")),
                           rs.Text(QStringLiteral("MiddleName")),
                           rs.DateTime(QStringLiteral("BirthDate")).date()});
    }
    return members;
}

frmPhicCandidates::frmPhicCandidates(const std::vector<PhicMember>& members, QWidget* parent)
    : QDialog(parent)
    , m_members(members)
{
    setObjectName(QStringLiteral("frmPhicCandidates"));
    setWindowTitle(QStringLiteral("PhilHealth Members"));
    grdMembers = ui::named<ui::FlexGrid>(this, QStringLiteral("grdMembers"));
    grdMembers->SetSelectionMode(ui::FlexGrid::flexSelectionByRow);
    cmdSelect = ui::named<QPushButton>(this, QStringLiteral("cmdSelect"), QStringLiteral("&Select"));
    cmdCancel = ui::named<QPushButton>(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));

    grdMembers->SetCols(6);
    // Row 0 holds the headers, so there is one row more than there are members: three members make
    // four rows, and member k of the vector stands in row k + 1.
    grdMembers->SetRows(static_cast<int>(m_members.size()) + 1);
    const int widths[] = {200, 1800, 1800, 1800, 1800, 1300};
    const QStringList headers{QString(),
                              QStringLiteral("Member No."),
                              QStringLiteral("Last Name"),
                              QStringLiteral("First Name"),
                              QStringLiteral("Middle Name"),
                              QStringLiteral("Birth Date")};
    for (int c = 0; c < 6; ++c) {
        grdMembers->SetColWidth(c, widths[c]);
        grdMembers->SetTextMatrix(0, c, headers.at(c));
    }
    int r = 1;
    for (const PhicMember& m : m_members) {
        grdMembers->SetTextMatrix(r, 1, m.memberNumber);
        grdMembers->SetTextMatrix(r, 2, m.lastName);
        grdMembers->SetTextMatrix(r, 3, m.firstName);
        grdMembers->SetTextMatrix(r, 4, m.middleName);
        // A member without a valid birth date still gets a row, with this cell left blank.
        grdMembers->SetTextMatrix(r, 5, m.birthDate.isValid() ? m.birthDate.toString(QStringLiteral("MM/dd/yyyy")) : QString());
        ++r;
    }
    // Nothing is lit: the members share her names, and the nurse picks hers by the birth date; the
    // first arrow key moves onto the first member.
    ui::OfferFirstRow(*grdMembers, QString());
    cmdSelect->setEnabled(!m_members.empty());

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grdMembers);
    layout->addLayout(buttons);
    resize(620, 260);

    connect(cmdSelect, &QPushButton::clicked, this, &frmPhicCandidates::cmdSelect_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(grdMembers, &ui::FlexGrid::DblClick, this, &frmPhicCandidates::cmdSelect_Click);
    // The grid has the focus while the user moves through the rows, so Enter must be caught there;
    // eventFilter does it.
    grdMembers->installEventFilter(this);
}

// Shared end of the Select button, the double-click and Enter, so the row check below guards all
// three.
void frmPhicCandidates::cmdSelect_Click()
{
    const int r = ui::TakenRow(*grdMembers);
    // The header row, no row, or a row past the last member leaves the dialog open with nothing
    // chosen. With three members, rows 1 to 3 pass and row 3 reads index 2.
    if (r < 1 || r > static_cast<int>(m_members.size()))
        return;
    // Stored before accept(), because the caller reads Chosen() as soon as the modal dialog ends.
    m_chosen = m_members.at(static_cast<size_t>(r - 1));
    accept();
}

bool frmPhicCandidates::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grdMembers && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            cmdSelect_Click();
            // Consumes Enter even when no row was taken, so that neither the grid nor the dialog's
            // default button acts on the same key press.
            return true;
        }
    }
    return false;
}

std::optional<QString> PickPhicMemberNumber(const QString& lastName,
                                            const QString& firstName,
                                            const QString& middleName,
                                            QWidget* parent)
{
    std::vector<PhicMember> members;
    try {
        // Only the read is guarded; an empty optional tells the caller to keep what it has,
        // whether the read failed, nobody matched or the user cancelled.
        members = FindPhicMembers(foundation::Db(), lastName, firstName, middleName);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
        return std::nullopt;
    }
    if (members.empty()) {
        ui::MsgBox(QStringLiteral("No record found."), ui::vbInformation, QStringLiteral("Notification"));
        return std::nullopt;
    }
    // A single match goes through the picker too, since equal names alone don't prove it is the
    // same person.
    frmPhicCandidates picker(members, parent);
    ui::ShowModal(&picker);
    if (!picker.Chosen())
        return std::nullopt;
    // The number is copied out here, before the picker on the stack is destroyed.
    return picker.Chosen()->memberNumber;
}

} // namespace registration
