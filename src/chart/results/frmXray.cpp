/*
 * Lists one department's exams for the current patient and shows the interpretation of the chosen
 * row. The constructor builds the widgets and calls Form_Load, which turns the department code
 * into a procedure name and binds its result to the grid. The department is read at that moment,
 * so the opener must set it before creating the dialog. Clicking a row, or pressing Space or Enter
 * on it, goes through mshflexXray_Click, which converts the stored text for display.
 */
#include "chart/results/frmXray.h"

#include "db/Connection.h"
#include "db/Recordset.h"
#include "foundation/BoundGrid.h"
#include "foundation/CurrentPatient.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "shell/ShellGlobals.h"
#include "text/RichText.h"
#include "ui/FlexGrid.h"
#include "ui/ListOffer.h"
#include "ui/Named.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace chart {

namespace {

// The eighth field of the result, since grid column 0 is not taken from the fields.
constexpr int kInterpretationCol = 8;

// The department's result list, by its exact code; empty for any other.
QString ProcedureOf(const QString& department)
{
    if (department == u"XR")
        return QStringLiteral("Nurse_GetXray");
    if (department == u"US")
        return QStringLiteral("Nurse_GetUltra");
    if (department == u"CT")
        return QStringLiteral("Nurse_GetCT");
    return {};
}

} // namespace

// The group boxes are declared before the widgets placed inside them, and members are initialized
// in that order; moving a declaration in the header could pass a parent that does not exist yet.
frmXray::frmXray(QWidget* parent)
    : QDialog(parent)
    , fraXrayList(ui::named<QGroupBox>(
          this, QStringLiteral("fraXrayList"), QStringLiteral("List of Examinations with Results")))
    , mshflexXray(ui::named<ui::FlexGrid>(fraXrayList, QStringLiteral("mshflexXray")))
    , fraXray(ui::named<QGroupBox>(this, QStringLiteral("fraXray"), QStringLiteral("INTERPRETATIONS")))
    , txtXrayInterp(ui::named<QTextEdit>(fraXray, QStringLiteral("txtXrayInterp")))
{
    setObjectName(QStringLiteral("frmXray"));
    cmdOption[0] = ui::named<QPushButton>(this, QStringLiteral("cmdOption_0"), QStringLiteral("&Print"));
    cmdOption[1] = ui::named<QPushButton>(this, QStringLiteral("cmdOption_1"), QStringLiteral("&Exit"));
    mshflexXray->SetSelectionMode(ui::FlexGrid::flexSelectionByRow);
    txtXrayInterp->setReadOnly(true);

    (new QVBoxLayout(fraXrayList))->addWidget(mshflexXray);
    (new QVBoxLayout(fraXray))->addWidget(txtXrayInterp);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : cmdOption) {
        buttons->addWidget(b);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraXrayList, 3);
    layout->addWidget(fraXray, 2);
    layout->addLayout(buttons);
    resize(900, 560);

    connect(mshflexXray, &ui::FlexGrid::Click, this, &frmXray::mshflexXray_Click);
    // Space or Enter on a row shows it as a click does.
    connect(mshflexXray, &ui::FlexGrid::KeyPress, this, [this](int& key) {
        // 32 is Space and 13 is Enter.
        if (key == 32 || key == 13) {
            // The key comes by reference, so the grid gets 0 back instead of the key handled here.
            key = 0;
            mshflexXray_Click();
        }
    });
    for (int i = 0; i < 2; ++i)
        connect(cmdOption[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });

    // Runs before the first row is offered, because that needs the rows to be in the grid.
    Form_Load();
    // Opened by a command: no result is chosen until the arrows move onto one.
    ui::OfferFirstRow(*mshflexXray, QString());
    // Gives the grid the keyboard, so the arrows work without a click first.
    mshflexXray->setFocus();
}

// Empties the grid to its basic shape, then fills it when the department is known. An unknown code
// or a failed call leaves the dialog open, the latter after an error box.
void frmXray::Form_Load()
{
    cmdOption[0]->setEnabled(false);
    ui::FlexGrid& g = *mshflexXray;
    g.Clear();
    // Nine columns and two rows are what remains on view when no procedure is called.
    g.SetCols(9);
    g.SetRows(2);
    const int widths[] = {1, 1000, 3000, 2000, 2000, 1500, 1500, 1500, 1500};
    for (int c = 0; c < 9; ++c)
        g.SetColWidth(c, widths[c]);
    // The match is exact: "XR" gives a procedure, while "xr" gives an empty name and the list
    // stays blank.
    const QString procedure = ProcedureOf(shell::SG().RadiologyInquiryDept);
    if (procedure.isEmpty())
        return;
    try {
        // The hospital number is bound, never spliced into the call.
        const db::Recordset rs = foundation::Db().callProc(procedure, {foundation::Patient().HospNum()});
        // Bound: the grid takes the result's columns, named in its header, and its rows.
        g.SetCols(rs.FieldCount() + 1);
        // Field 0 names column 1, so 8 fields fill columns 1 to 8 and the last of them is the
        // interpretation.
        for (int c = 0; c < rs.FieldCount(); ++c)
            g.SetTextMatrix(0, c + 1, rs.FieldName(c));
        foundation::BindRecordset(g, rs);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmXray::mshflexXray_Click()
{
    const ui::FlexGrid& g = *mshflexXray;
    // With the header row alone there is nothing to show, and the text and button stay as they
    // are.
    if (g.Rows() == 1)
        return;
    const int r = ui::ChosenRow(g);
    // Without a chosen row, or with too few columns, the text is empty. A result of 7 fields gives
    // 8 columns, so column 8 does not exist and the check prevents reading it.
    const QString stored =
        r >= 1 && r < g.Rows() && kInterpretationCol < g.Cols() ? g.TextMatrix(r, kInterpretationCol) : QString();
    // The cell holds the text in its stored form; it is converted to HTML because that is what the
    // text box is given.
    txtXrayInterp->setHtml(text::ReadRichText(stored).html);
    cmdOption[0]->setEnabled(true);
}

void frmXray::cmdOption_Click(int index)
{
    if (index == 1)
        close();
}

} // namespace chart
