/*
 * A small dialog takes the name of a treatment or procedure and prints a consent form for one
 * patient. The patient comes in through SetPatient, and the id number waits in a hidden box until
 * Ok reads it together with the description. The three buttons share one handler, which tells them
 * apart by their place in cmdBut.
 */
#include "chart/frmConsentTreatment.h"

#include "components/CodeSearch.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "shell/ReportCommands.h"
#include "shell/reports/ReportLoader.h"
#include "ui/KeyFilter.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace chart {

frmConsentTreatment::frmConsentTreatment(QWidget* parent)
    : QDialog(parent)
    , Frame1(ui::named<QGroupBox>(this, QStringLiteral("Frame1"), QStringLiteral("Name of Treatment or Procedure")))
    , txtDesc(ui::named<QLineEdit>(Frame1, QStringLiteral("txtDesc")))
    , txtAdmNum(ui::named<QLineEdit>(this, QStringLiteral("txtAdmNum")))
    , cmdBut{ui::named<QPushButton>(this, QStringLiteral("cmdBut_0"), QStringLiteral("Ok")),
             ui::named<QPushButton>(this, QStringLiteral("cmdBut_1"), QStringLiteral("Cancel")),
             ui::named<QPushButton>(Frame1, QStringLiteral("cmdBut_2"), QStringLiteral("Search"))}
{
    setObjectName(QStringLiteral("frmConsentTreatment"));
    setWindowTitle(QStringLiteral("Consent to Special Treatment Procedure"));
    setMinimumWidth(460);
    // The box is in no layout; it only carries the id number from SetPatient to the Ok button.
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
    // Qt makes push buttons in a dialog auto-default, so without this Enter in the description box
    // would press one of them.
    for (QPushButton* button : cmdBut)
        button->setAutoDefault(false);
    ui::InstallKeyFilter(this);
    for (int i = 0; i < 3; ++i)
        connect(cmdBut[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { cmdBut_Click(i); });
}

void frmConsentTreatment::SetPatient(const shell::PatientRef& patient)
{
    txtAdmNum->setText(patient.idNum);
}

void frmConsentTreatment::cmdBut_Click(int index)
{
    try {
        switch (index) {
        case 0: {
            const QString idNum = txtAdmNum->text().trimmed();
            // A consent for no patient would print blank.
            if (idNum.isEmpty()) {
                ui::MsgBox(QString::fromLatin1(shell::NoPatientText), ui::vbInformation, QStringLiteral("Notification"));
                return;
            }
            // The id number goes first and the description second, and the description may be
            // empty. Nothing closes the dialog after printing, so another form can be printed for
            // the same patient.
            shell::LoadReport(foundation::ProgramFolder() + QStringLiteral("\\Reports\\ConsentToTreatmentProcedure.rpt"),
                              {idNum, txtDesc->text().trimmed()});
            shell::ShowReport(false, QStringLiteral("Authorization Form"), false, false, 125);
            break;
        }
        case 1:
            close();
            break;
        case 2: {
            components::CodeSearchComponent& search = components::CodeSearch();
            // The section is set before the listing opens. When SearchListing returns false, the
            // description typed so far stays.
            search.SetOtherSectionID(QStringLiteral("OR"));
            if (search.SearchListing(QString(), components::CodeSearchOtherRevenue))
                txtDesc->setText(search.OtherRevenueRecord().OtherRevenue);
            break;
        }
        default:
            break;
        }
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

} // namespace chart
