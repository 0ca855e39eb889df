/*
 * Lists a patient's earlier emergency consultations and hands back the number of the one chosen.
 * The list is filled while the dialog is being constructed, so it is complete before
 * ChoosePastConsultation shows it. Choose puts the number in m_chosen, and an unset value means
 * that nothing was chosen.
 */
#include "discharge/frmPastConsultation.h"

#include "db/Connection.h"
#include "foundation/BoundGrid.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "ui/FlexGrid.h"
#include "ui/KeyFilter.h"
#include "ui/ListOffer.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace discharge {

frmPastConsultation::frmPastConsultation(const QString& hospNum, QWidget* parent)
    : QDialog(parent)
    , mshflexPast(nullptr)
    , cmdOption{nullptr, nullptr}
{
    setObjectName(QStringLiteral("frmPastConsultation"));
    setWindowTitle(QStringLiteral("List of Past Consultations"));
    auto* frame = new QGroupBox(QStringLiteral("Past Consultations"), this);
    mshflexPast = ui::named<ui::FlexGrid>(frame, QStringLiteral("mshflexPast"));
    (new QVBoxLayout(frame))->addWidget(mshflexPast);
    // The positions matter: the first button is wired to Choose and the second to reject.
    cmdOption = {ui::named<QPushButton>(this, QStringLiteral("cmdOption_0"), QStringLiteral("&Select")),
                 ui::named<QPushButton>(this, QStringLiteral("cmdOption_1"), QStringLiteral("&Cancel"))};
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : cmdOption) {
        buttons->addWidget(b);
    }
    auto* top = new QVBoxLayout(this);
    top->addWidget(frame, 1);
    top->addLayout(buttons);
    resize(760, 360);
    ui::InstallKeyFilter(this);
    connect(cmdOption[0], &QPushButton::clicked, this, &frmPastConsultation::Choose);
    connect(mshflexPast, &ui::FlexGrid::DblClick, this, &frmPastConsultation::Choose);
    connect(cmdOption[1], &QPushButton::clicked, this, &QDialog::reject);
    Form_Load(hospNum);
}

void frmPastConsultation::Form_Load(const QString& hospNum)
{
    ui::FlexGrid& g = *mshflexPast;
    g.Clear();
    g.SetCols(6);
    g.SetFormatString(QStringLiteral("  |<ADM Number|<ER Number|<Consultation Date  |<Service            "
                                     "|< Doctor's Name                   "));
    const int width = 10500;
    // With a width of 10500, 10500 / 13 is about 807.7, so this column gets 1308, the next 1208,
    // the two after them 2508 each and the last 3924.
    const int first = static_cast<int>(std::lround(width / 13.0 + 500));
    g.SetColWidth(0, 1);
    g.SetColWidth(1, first);
    g.SetColWidth(2, static_cast<int>(std::lround(width / 13.0 + 400)));
    g.SetColWidth(3, first + 1200);
    g.SetColWidth(4, first + 1200);
    g.SetColWidth(5, first * 3);
    try {
        foundation::BindRecordset(
            g, foundation::Db().callProc(QStringLiteral("PATIENT_DATA..sp_Get_ERPastConsultation"), {hospNum}));
    } catch (const std::exception& e) {
        // After a failed read the dialog still opens, and it can be cancelled as usual.
        foundation::ShowErrorBox(e);
    }
    // Opened by a command, not from typed text: no visit is chosen until the nurse moves onto one.
    ui::OfferFirstRow(g, QString());
}

// Row 0 is the header and never counts as a visit. With no row taken, or a blank number in it,
// m_chosen stays unset but the window closes all the same.
void frmPastConsultation::Choose()
{
    const int row = ui::TakenRow(*mshflexPast);
    const QString visit = row > 0 ? mshflexPast->TextMatrix(row, 1).trimmed() : QString();
    if (!visit.isEmpty())
        m_chosen = visit;
    accept();
}

std::optional<QString> ChoosePastConsultation(QWidget* parent, const QString& hospNum, const QString& current)
{
    frmPastConsultation list(hospNum, parent);
    ui::ShowModal(&list);
    const std::optional<QString> chosen = list.Chosen();
    // Picking the visit that is already open counts as no choice, so the caller does not load it
    // again.
    if (chosen && *chosen == current)
        return std::nullopt;
    return chosen;
}

} // namespace discharge
