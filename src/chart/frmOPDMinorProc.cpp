/*
 * Builds a small dialog that prints a visit's minor procedure sheet and offers a look-up of
 * procedures. The three buttons share one handler, which goes by their index. Save asks
 * SelectedVisit for the visit number at the click and passes it to PrintVisitForm, while Search
 * hands the typed code to the revenue picker; that code plays no part in the printing.
 */
#include "chart/frmOPDMinorProc.h"

#include "chart/ProcedureForms.h"
#include "foundation/ErrorBox.h"
#include "shell/mdiERMenu.h"
#include "ui/KeyFilter.h"
#include "ui/Named.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace chart {

namespace {

// The visit of the patient list's selected row.
QString ListVisit()
{
    const shell::mdiERMenu* menu = shell::mdiERMenu::Instance();
    if (!menu)
        return {};
    // Without a selected row a default-constructed entry stands in, so the caller gets a string
    // either way and needs no separate check.
    return menu->ListEntry(shell::PatientListRow::Cursor).value_or(shell::PatientListEntry()).idNum.trimmed();
}

} // namespace

// SelectedVisit starts as the patient list's look-up. It is a public member, so an opener can put
// another source in its place before Save is clicked.
frmOPDMinorProc::frmOPDMinorProc(QWidget* parent)
    : QDialog(parent)
    , llblEnterProc(ui::named<QLabel>(this, QStringLiteral("llblEnterProc"), QStringLiteral("Enter Procedure:")))
    , txtCode(ui::named<QLineEdit>(this, QStringLiteral("txtCode")))
    , cmdButton{ui::named<QPushButton>(this, QStringLiteral("cmdButton_0"), QStringLiteral("Save")),
                ui::named<QPushButton>(this, QStringLiteral("cmdButton_1"), QStringLiteral("Cancel")),
                ui::named<QPushButton>(this, QStringLiteral("cmdButton_2"), QStringLiteral("Search"))}
    , SelectedVisit(ListVisit)
{
    setObjectName(QStringLiteral("frmOPDMinorProc"));
    setWindowTitle(QStringLiteral("OPD Minor Procedure Form"));
    setMinimumWidth(420);
    auto* grid = new QGridLayout(this);
    grid->addWidget(llblEnterProc, 0, 0);
    grid->addWidget(txtCode, 0, 1);
    grid->addWidget(cmdButton[2], 0, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdButton[0]);
    buttons->addWidget(cmdButton[1]);
    grid->addLayout(buttons, 1, 0, 1, 3);
    // Tab goes as the window reads: the code and its Search, then Save and Cancel.
    setTabOrder(txtCode, cmdButton[2]);
    setTabOrder(cmdButton[2], cmdButton[0]);
    setTabOrder(cmdButton[0], cmdButton[1]);
    ui::InstallKeyFilter(this);
    // The index is captured by value, so each button keeps its own: a click on cmdButton[2] calls
    // cmdButton_Click(2), the search.
    for (int i = 0; i < 3; ++i)
        connect(cmdButton[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { cmdButton_Click(i); });
}

void frmOPDMinorProc::cmdButton_Click(int index)
{
    try {
        switch (index) {
        case 0:
            // The test covers a SelectedVisit that was set to an empty function, as calling that
            // would throw std::bad_function_call. The dialog stays open after printing.
            PrintVisitForm(SelectedVisit ? SelectedVisit() : QString(), QStringLiteral("MinorProcedureDataSheet.rpt"), {},
                           QStringLiteral("OPD Minor Procedure Sheet"));
            break;
        case 1:
            close();
            break;
        case 2:
            PickOtherRevenue(QStringLiteral("ER"), txtCode->text().trimmed(), txtCode);
            break;
        default:
            break;
        }
    } catch (const std::exception& e) {
        // Qt does not support exceptions that leave a slot, so errors from printing or searching
        // have to end here.
        foundation::ShowErrorBox(e);
    }
}

} // namespace chart
