/*
 * Prints a visit's form from the report folder and fills a text box from the other-revenue list.
 */
#include "chart/ProcedureForms.h"

#include "components/CodeSearch.h"
#include "foundation/Globals.h"
#include "shell/ReportCommands.h"
#include "shell/reports/ReportLoader.h"
#include "ui/MsgBox.h"

#include <QLineEdit>

namespace chart {

void PrintVisitForm(const QString& idNum, const QString& file, const QVariantList& more, const QString& caption)
{
    const QString visit = idNum.trimmed();
    if (visit.isEmpty()) {
        ui::MsgBox(QString::fromLatin1(shell::NoPatientText), ui::vbInformation, QStringLiteral("Notification"));
        return;
    }
    // The trimmed visit number leads the parameter list: visit "12" with more {"X"} sends {"12",
    // "X"}.
    shell::LoadReport(foundation::ProgramFolder() + QStringLiteral("\\Reports\\") + file, QVariantList{visit} + more);
    shell::ShowReport(false, caption, false, false, 125);
}

void PickOtherRevenue(const QString& section, const QString& typed, QLineEdit* box)
{
    components::CodeSearchComponent& search = components::CodeSearch();
    // The section is set before the search runs, and a search that returns false leaves the box as
    // it was.
    search.SetOtherSectionID(section);
    if (search.SearchListing(typed, components::CodeSearchOtherRevenue))
        box->setText(search.OtherRevenueRecord().OtherRevenue);
}

} // namespace chart
