/*
 * Lets the user name a treatment and prints the authorization form for one visit. SetPatient puts
 * the visit number in a hidden box, the description is typed or picked through Search, and Ok
 * sends both to the print function. The three buttons share one handler, which tells them apart by
 * index and shows errors in a box.
 */
#include "chart/ConsentTreatmentWindow.h"

#include "chart/ProcedureForms.h"
#include "foundation/ErrorBox.h"
#include "ui/KeyFilter.h"
#include "ui/Named.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace chart {

// The frame must be built first because the description box and the Search button are created as
// its children. Members are initialized in the order the class declares them, so Frame1 has to
// stay declared ahead of those two.
frmConsentSpecialTreatment::frmConsentSpecialTreatment(QWidget* parent)
    : QDialog(parent)
    , Frame1(ui::named<QGroupBox>(this, QStringLiteral("Frame1"), QStringLiteral("Name of Treatment or Procedure")))
    , txtDesc(ui::named<QLineEdit>(Frame1, QStringLiteral("txtDesc")))
    , txtAdmNum(ui::named<QLineEdit>(this, QStringLiteral("txtAdmNum")))
    , cmdBut{ui::named<QPushButton>(this, QStringLiteral("cmdBut_0"), QStringLiteral("Ok")),
             ui::named<QPushButton>(this, QStringLiteral("cmdBut_1"), QStringLiteral("Cancel")),
             ui::named<QPushButton>(Frame1, QStringLiteral("cmdBut_2"), QStringLiteral("Search"))}
{
    setObjectName(QStringLiteral("frmConsentSpecialTreatment"));
    setWindowTitle(QStringLiteral("Consent to Special Treatment Procedure"));
    setMinimumWidth(460);
    txtAdmNum->hide();
    auto* frameLayout = new QHBoxLayout(Frame1);
    frameLayout->addWidget(txtDesc, 1);
    frameLayout->addWidget(cmdBut[2]);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdBut[0]);
    buttons->addWidget(cmdBut[1]);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addLayout(buttons);
    // Tab goes as the window reads: the procedure and its Search, then Ok and Cancel.
    setTabOrder(txtDesc, cmdBut[2]);
    setTabOrder(cmdBut[2], cmdBut[0]);
    setTabOrder(cmdBut[0], cmdBut[1]);
    ui::InstallKeyFilter(this);
    // The index is captured by value, so each button keeps its own number; a reference would
    // outlive the loop variable.
    for (int i = 0; i < 3; ++i)
        connect(cmdBut[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { cmdBut_Click(i); });
}

// Call this before Ok is used: until then the hidden box is empty and the form would be asked for
// with no visit number.
void frmConsentSpecialTreatment::SetPatient(const shell::PatientRef& patient)
{
    txtAdmNum->setText(patient.idNum);
}

void frmConsentSpecialTreatment::cmdBut_Click(int index)
{
    // Qt doesn't support exceptions that leave a slot, so a failed print or lookup is caught here
    // and the window stays open.
    try {
        switch (index) {
        case 0:
            // The window isn't closed after printing, so another form can be printed for the same
            // visit.
            PrintVisitForm(txtAdmNum->text(), QStringLiteral("ConsentToSpecialTreatmentProcedure.rpt"),
                           {txtDesc->text().trimmed()}, QStringLiteral("Authorization Form"));
            break;
        case 1:
            close();
            break;
        case 2:
            // The picker is handed the description box itself, so its choice lands where a typed
            // name would, and Ok treats both alike.
            PickOtherRevenue(QStringLiteral("OR"), QString(), txtDesc);
            break;
        default:
            break;
        }
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

} // namespace chart
