/*
 * Shows one patient's details in a read-only dialog, in two steps. PatientInfoFor first gathers
 * the texts from the list row and the patient-search component into a plain PatientInfo. The
 * frmInfo constructor then copies them into labels, so later changes to the list or the component
 * don't reach an open window.
 */
#include "shell/frmInfo.h"

#include "components/PatientSearch.h"
#include "text/Convert.h"
#include "text/PrintRules.h"
#include "ui/Named.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace shell {

namespace {

// The admission date as "mm/dd/yyyy hh:mm:ss AM/PM"; text that is no date stays as it is.
QString AdmissionDateText(const QString& cell)
{
    const QDateTime when = text::ParseDateTime(cell.trimmed());
    return when.isValid() ? text::FormatDateTime(when) : cell;
}

QString AccountText(const QString& hospNum, const components::AccountInfo& account)
{
    return text::AccountLabel(account.AccountNumber, hospNum, account.Company);
}

} // namespace

// The row and the component's visit are joined without a check that they match, so the component
// must already hold the chosen patient. The name goes to its own field, which is why row[3] lands
// in info[2].
PatientInfo PatientInfoFor(const std::array<QString, 4>& row, bool inPatients, components::clsPatientSearch& search)
{
    PatientInfo shown;
    shown.info[0] = row[0];
    shown.info[1] = row[1];
    shown.patient = row[2];
    shown.info[2] = AdmissionDateText(row[3]);
    // The visit is read from a different record in each view; outside the in-patient view the room
    // is a fixed text.
    if (inPatients) {
        const components::AdmissionRecord& admission = search.Admission();
        shown.info[3] = admission.Room.RoomID;
        shown.info[4] = AccountText(row[0], admission.Account);
    } else {
        shown.info[3] = QStringLiteral("ER/OPD");
        shown.info[4] = AccountText(row[0], search.PatientClass().clsOutPatient().Account);
    }
    return shown;
}

frmInfo::frmInfo(const PatientInfo& info, QWidget* parent)
    : QDialog(parent)
    , lblPatient(ui::named<QLabel>(this, QStringLiteral("lblPatient")))
{
    setObjectName(QStringLiteral("frmInfo"));
    setWindowTitle(QStringLiteral("Patient - Personal Information"));
    // Same order as PatientInfo::info, since one index picks both caption and value.
    const std::array<const char*, 5> captions = {
        "Hospital No.", "Admission No.", "Admission Date ", "Room No.", "Account/Company"};
    auto* grid = new QGridLayout(this);
    QFont nameFont = lblPatient->font();
    nameFont.setBold(true);
    nameFont.setPointSize(nameFont.pointSize() + 2);
    lblPatient->setFont(nameFont);
    lblPatient->setText(info.patient);
    grid->addWidget(lblPatient, 0, 0, 1, 2);
    // Grid row 0 holds the name, so item i sits in row i + 1: the account, item 4, is in row 5 and
    // the Close button follows in row 6.
    for (int i = 0; i < 5; ++i) {
        const QString index = QString::number(i);
        lblHopital[i] =
            ui::named<QLabel>(this, QStringLiteral("lblHopital_") + index, QString::fromLatin1(captions[i]));
        lblInfo[i] = ui::named<QLabel>(this, QStringLiteral("lblInfo_") + index, info.info[i]);
        lblInfo[i]->setFrameShape(QFrame::Panel);
        lblInfo[i]->setFrameShadow(QFrame::Sunken);
        lblInfo[i]->setMinimumWidth(240);
        grid->addWidget(lblHopital[i], i + 1, 0);
        grid->addWidget(lblInfo[i], i + 1, 1);
    }
    auto* close = ui::named<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    grid->addWidget(close, 6, 1, Qt::AlignRight);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace shell
