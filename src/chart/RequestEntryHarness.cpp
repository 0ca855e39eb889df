/*
 * Shows one visit's header with an order grid and acts as the IOrderChart that the request windows
 * and pickers work on. The constructor prepares both grids before it wires the buttons. A click
 * then reaches OpenRequest or OpenPicker with a department code, and both end a failure in an
 * error box instead of passing it on. The two pickers are built on first use and kept for later
 * clicks.
 */
#include "chart/RequestEntryHarness.h"

#include "chart/frmNeuRoExams.h"
#include "chart/frmRTfile.h"
#include "chart/frmRequest.h"
#include "foundation/ErrorBox.h"
#include "foundation/PricingLookups.h"
#include "ui/FlexGrid.h"
#include "ui/Named.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace chart {

RequestEntryHarness::RequestEntryHarness(const QString& idNum, const QString& room, QWidget* parent)
    : QDialog(parent)
    , txtID(ui::named<QLineEdit>(this, QStringLiteral("txtID"), idNum))
    , txtRoom(ui::named<QLineEdit>(this, QStringLiteral("txtRoom"), room))
    , mshflexOrders(ui::named<ui::FlexGrid>(this, QStringLiteral("mshflexOrders")))
    , mshflexProfileList(ui::named<ui::FlexGrid>(this, QStringLiteral("mshflexProfileList")))
    , cmdLaboratory(ui::named<QPushButton>(this, QStringLiteral("cmdLaboratory"), QStringLiteral("&Laboratory")))
    , cmdXray(ui::named<QPushButton>(this, QStringLiteral("cmdXray"), QStringLiteral("&X-Ray")))
    , cmdUltrasound(ui::named<QPushButton>(this, QStringLiteral("cmdUltrasound"), QStringLiteral("&Ultrasound")))
    , cmdCT(ui::named<QPushButton>(this, QStringLiteral("cmdCT"), QStringLiteral("&CT Scan")))
    , cboOthers(ui::named<QComboBox>(this, QStringLiteral("cboOthers")))
    , cmdOthers(ui::named<QPushButton>(this, QStringLiteral("cmdOthers"), QStringLiteral("&Other Department")))
    , cmdPulmonary(ui::named<QPushButton>(this, QStringLiteral("cmdPulmonary"), QStringLiteral("&Pulmonary")))
    , cmdNeurology(ui::named<QPushButton>(this, QStringLiteral("cmdNeurology"), QStringLiteral("&Neurology")))
{
    setObjectName(QStringLiteral("RequestEntryHarness"));
    setWindowTitle(QStringLiteral("Exam Requests"));
    txtID->setReadOnly(true);
    txtRoom->setReadOnly(true);
    // Hidden from the user but still set up below, because ProfileGrid hands it to the windows
    // that work on this chart.
    mshflexProfileList->setVisible(false);
    SetUpOrderGrid(*mshflexOrders);
    SetUpProfileGrid(*mshflexProfileList);
    cboOthers->addItems({QStringLiteral("MR"), QStringLiteral("WC")});

    auto* header = new QHBoxLayout;
    header->addWidget(new QLabel(QStringLiteral("Visit"), this));
    header->addWidget(txtID);
    header->addWidget(new QLabel(QStringLiteral("Room"), this));
    header->addWidget(txtRoom);
    auto* buttons = new QHBoxLayout;
    // The list is typed as QWidget* because it mixes push buttons with the combo box.
    for (QWidget* w : std::initializer_list<QWidget*>{cmdLaboratory, cmdXray, cmdUltrasound, cmdCT, cboOthers, cmdOthers, cmdPulmonary, cmdNeurology})
        buttons->addWidget(w);
    auto* layout = new QGridLayout(this);
    layout->addLayout(header, 0, 0);
    layout->addWidget(mshflexOrders, 1, 0);
    layout->addLayout(buttons, 2, 0);
    resize(900, 400);

    connect(cmdLaboratory, &QPushButton::clicked, this, [this] { OpenRequest(QStringLiteral("LB")); });
    connect(cmdXray, &QPushButton::clicked, this, [this] { OpenRequest(QStringLiteral("XR")); });
    connect(cmdUltrasound, &QPushButton::clicked, this, [this] { OpenRequest(QStringLiteral("US")); });
    connect(cmdCT, &QPushButton::clicked, this, [this] { OpenRequest(QStringLiteral("CT")); });
    // The combo's text is read at the click, so the department is the one chosen at that moment,
    // "MR" or "WC".
    connect(cmdOthers, &QPushButton::clicked, this, [this] { OpenRequest(cboOthers->currentText()); });
    connect(cmdPulmonary, &QPushButton::clicked, this, [this] { OpenPicker(QStringLiteral("PA")); });
    connect(cmdNeurology, &QPushButton::clicked, this, [this] { OpenPicker(QStringLiteral("NE")); });
}

void RequestEntryHarness::OpenPicker(const QString& department)
{
    try {
        // A reference to the member pointer, so the picker created below is stored in the member
        // and found again next time. A code other than "PA" takes the neurology picker.
        ExamPicker*& picker = department == u"PA" ? m_pulmonary : m_neurology;
        if (!picker) {
            // Both branches are cast to the base class because a conditional expression needs one
            // common type.
            picker = department == u"PA" ? static_cast<ExamPicker*>(new frmRTfile(this))
                                         : static_cast<ExamPicker*>(new frmNeuRoExams(this));
            // A new picker is tied to this chart and loads its list once; later openings skip both
            // steps.
            picker->AttachChart(*this);
            picker->LoadList();
        }
        // The patient is built anew at each opening, from the visit and room then in the header,
        // even when the picker is an old one.
        picker->Open(department, ChartExamPatient(txtID->text(), txtRoom->text(), foundation::Check_VAAccount(txtID->text())));
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

QString RequestEntryHarness::ChartVisitNumber() const
{
    return txtID->text();
}

QString RequestEntryHarness::ChartTitle() const
{
    return windowTitle();
}

void RequestEntryHarness::SetChartTitle(const QString& title)
{
    setWindowTitle(title);
}

QString RequestEntryHarness::ChartRoom() const
{
    return txtRoom->text();
}

void RequestEntryHarness::OpenRequest(const QString& department)
{
    try {
        const QString caption = RequestCaption(department);
        // A department without a caption of its own gets one made from its code: "WC" would become
        // "WC Request Entry".
        OpenExamRequest(this, *this, department, caption.isEmpty() ? department + QStringLiteral(" Request Entry") : caption);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

} // namespace chart
