/*
 * Sets up the shared ExamPicker for department "NE" by passing its title, control names and data
 * source; the picking itself is left to the base class.
 */
#include "chart/orders/frmNeuRoExams.h"

namespace chart {

frmNeuRoExams::frmNeuRoExams(QWidget* parent)
    : ExamPicker(QStringLiteral("NE"),
                 QStringLiteral("Neurology Examinations"),
                 QStringLiteral("lstListNeuro"),
                 QStringLiteral("txtNEDept"),
                 QStringLiteral("cmdNEexit"),
                 QStringLiteral("&Exit"),
                 QStringLiteral("STATION..NeuroExams"),
                 parent)
{
    // Runs after the base constructor, so these flags replace earlier ones.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

} // namespace chart
