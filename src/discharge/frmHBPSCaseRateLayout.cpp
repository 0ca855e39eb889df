/*
 * Arranges controls that already exist into frames, two columns, a button row and a status bar; it
 * makes only small parts itself, such as the status panels, the first search button, some captions
 * and the legend pictures. The member pointers must be set before BuildLayout runs, because it
 * uses them unchecked. Both the coded and the free-text frames for diagnoses and fees are placed
 * here; the opening later shows or hides them by the settings, and a hidden frame gives its room
 * to its neighbours. The opening also finds the status panels by the object names given here.
 */
#include "discharge/frmHBPSCaseRate.h"

#include "ui/FlexGrid.h"
#include "ui/Named.h"
#include "ui/Twips.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

// The order's frames and the places of their controls.
namespace discharge {

void frmHBPSCaseRate::BuildLayout()
{
    // Panels are numbered from 1, so i = 0 makes StatusBar1_Panel1. Even i gives the captions
    // (panels 1, 3 and 5) stretch 0, odd i the values (2, 4 and 6) stretch 1, so spare width goes
    // to the values. The opening looks them up by name; a renamed panel must be renamed there too.
    for (int i = 0; i < 6; ++i) {
        auto* panel = ui::named<QLabel>(StatusBar1, QStringLiteral("StatusBar1_Panel%1").arg(i + 1));
        panel->setFrameShape(QFrame::StyledPanel);
        StatusBar1->addWidget(panel, i % 2 == 0 ? 0 : 1);
    }
    StatusBar1->findChild<QLabel*>(QStringLiteral("StatusBar1_Panel1"))->setText(QStringLiteral("USERID"));
    StatusBar1->findChild<QLabel*>(QStringLiteral("StatusBar1_Panel3"))->setText(QStringLiteral("BILLING DATE"));
    StatusBar1->findChild<QLabel*>(QStringLiteral("StatusBar1_Panel5"))->setText(QStringLiteral("NOTICE DATE"));

    // The diagnosis frame: the search buttons in a column left of the grid, legend and totals below.
    auto* searchColumn = ui::named<QWidget>(fraICDDiagnosis, QStringLiteral("searchColumn"));
    // The column gets a fixed width and no layout here, so nothing in this method places the
    // buttons inside it.
    searchColumn->setFixedWidth(22);
    auto* first = ui::named<QToolButton>(searchColumn, QStringLiteral("cmdICDSearch_0"));
    first->setText(QStringLiteral("..."));
    // Out of the Tab chain: Enter in the row's ICD cell opens the same search.
    first->setFocusPolicy(Qt::NoFocus);
    // Starts disabled and hidden; the opening calls PlaceICDSearchButtons once the diagnosis grid
    // is filled.
    first->setEnabled(false);
    first->setVisible(false);
    cmdICDSearch.push_back(first);
    auto* gridRow = new QHBoxLayout;
    gridRow->setSpacing(0);
    gridRow->addWidget(searchColumn);
    gridRow->addWidget(mshflxICD, 1);
    for (QLabel* legend : {Label7[1], Label7[2]}) {
        // A label paints its Window colour only with auto-fill on; without it the palette change
        // below would not show.
        legend->setAutoFillBackground(true);
        QPalette palette = legend->palette();
        palette.setColor(QPalette::Window, legend == Label7[1] ? kFirstCaseRate : kSecondCaseRate);
        legend->setPalette(palette);
        legend->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed); // a line high beside the totals
    }
    // The legends and the totals' captions keep their whole text when the row is narrow.
    for (QLabel* caption : {Label7[1], Label7[2], Label12[0], Label12[1]})
        caption->setMinimumWidth(caption->sizeHint().width());
    Shape1->setFrameShape(QFrame::Box);
    // The totals' frame holds its own title above the two totals, so that the legends beside it
    // keep their room.
    auto* totals = new QGridLayout(Shape1);
    totals->addWidget(lblTotalPHICLegend, 0, 0, 1, 2);
    totals->addWidget(Label12[0], 1, 0);
    totals->addWidget(lblHF, 1, 1);
    totals->addWidget(Label12[1], 2, 0);
    totals->addWidget(lblPF, 2, 1);
    auto* legendRow = new QHBoxLayout;
    legendRow->addWidget(Label7[0]);
    legendRow->addWidget(Label7[1]);
    legendRow->addWidget(Label7[2]);
    legendRow->addStretch(1);
    legendRow->addWidget(Shape1);
    legendRow->addWidget(cmdCommon);
    auto* icd = new QVBoxLayout(fraICDDiagnosis);
    // Stretch 1 gives spare height to the grid; the note and the legend row stay at their own
    // height.
    icd->addLayout(gridRow, 1);
    icd->addWidget(lblNote);
    icd->addLayout(legendRow);
    // ApplyHiddenCaseRateOptions replaces this minimum with a smaller, fixed height when the case
    // rates are hidden.
    fraICDDiagnosis->setMinimumHeight(Px(4200));

    (new QVBoxLayout(fraOldDiagnosis))->addWidget(txtMedDiagnosis);

    auto* fees = new QGridLayout(fraGridPF);
    // One column, rows 0 to 6: each caption directly above its grid, the role legend last. When
    // the case-rate captions and grids are hidden their rows collapse, which leaves the room to
    // mshflxPF.
    fees->addWidget(lblCase1, 0, 0);
    fees->addWidget(flxCaseRate1Dr, 1, 0);
    fees->addWidget(lblcase2, 2, 0);
    fees->addWidget(flxCaseRate2Dr, 3, 0);
    fees->addWidget(Label13_0, 4, 0);
    fees->addWidget(mshflxPF, 5, 0);
    auto* feeFoot = new QHBoxLayout;
    for (QLabel* role : lblRoles)
        feeFoot->addWidget(role);
    feeFoot->addStretch(1);
    feeFoot->addWidget(Label5);
    feeFoot->addWidget(cmdResetDoctors);
    fees->addLayout(feeFoot, 6, 0);
    // The entry boxes stay out of every layout and start hidden, since a box is opened over the
    // cell being edited; a layout would reserve a place for it and move it back.
    for (QLineEdit* box : {txtEntry, txtCase1Dr, txtCase2Dr, txtOREntry})
        box->setVisible(false);

    auto* oldFees = new QVBoxLayout(fraOldPF);
    oldFees->addWidget(lblMed);
    oldFees->addWidget(txtMedicalFees);

    (new QVBoxLayout(fraNewOR))->addWidget(flxRVS);

    auto* operation = new QGridLayout(fraOperationQARV);
    operation->addWidget(lblWOperation, 0, 0);
    operation->addWidget(optWithOperation[0], 0, 1);
    operation->addWidget(optWithOperation[1], 0, 2);
    operation->addWidget(new QLabel(QStringLiteral("Operation Procedure "), fraOperationQARV), 1, 0);
    // Spans columns 1 to 3, so the text runs above the date, the time caption and the time.
    operation->addWidget(txtOperation, 1, 1, 1, 3);
    operation->addWidget(new QLabel(QStringLiteral("Operation Date"), fraOperationQARV), 2, 0);
    operation->addWidget(dtpOperation, 2, 1);
    operation->addWidget(new QLabel(QStringLiteral("Operation Time"), fraOperationQARV), 2, 2);
    operation->addWidget(dtpOperTime, 2, 3);
    txtOperation->setMaximumHeight(Px(900));

    auto* checklist = new QVBoxLayout(fraCheckList);
    checklist->addWidget(lblMessage[0]);
    checklist->addWidget(mshFlexCheckList, 1);
    auto* checkLegend = new QHBoxLayout;
    checkLegend->addWidget(lblMessage[3]);
    // Each legend text after the picture it explains, as the list draws its items.
    for (int i = 0; i < 2; ++i) {
        // i = 0 puts picture 2, the tick, before lblMessage[1]; i = 1 puts picture 3, the cross,
        // before lblMessage[2]. lblMessage[0] is already used above the list and lblMessage[3]
        // leads this row.
        auto* picture = ui::named<QLabel>(fraCheckList, QStringLiteral("imgLegend_%1").arg(i));
        picture->setPixmap(ChecklistPicture(i == 0 ? 2 : 3));
        checkLegend->addWidget(picture);
        checkLegend->addWidget(lblMessage[i + 1]);
    }
    checkLegend->addStretch(1);
    checklist->addLayout(checkLegend);

    auto* dcr = new QGridLayout(fraDcrInfo);
    dcr->addWidget(new QLabel(QStringLiteral("Date Ordered"), fraDcrInfo), 0, 0);
    dcr->addWidget(dtpOrder, 0, 1);
    dcr->addWidget(new QLabel(QStringLiteral("Time Ordered"), fraDcrInfo), 1, 0);
    dcr->addWidget(dtpOrderTime, 1, 1);
    // Two widgets share this cell, so just one may be visible at a time. ApplyOrderTime sees to
    // it: the label for a new order, the picker for a saved one.
    dcr->addWidget(lblAuto, 1, 1); // over the time picker
    dcr->addWidget(new QLabel(QStringLiteral("Bill Up To"), fraDcrInfo), 2, 0);
    dcr->addWidget(dtpBill, 2, 1);

    (new QVBoxLayout(fraRemarks))->addWidget(txtRemarks);

    auto* left = new QVBoxLayout;
    // Spare height is shared by stretch among the visible frames: 3 parts to the coded diagnoses,
    // 1 each to the old diagnosis and the operations, none to fraOperationQARV.
    left->addWidget(fraICDDiagnosis, 3);
    left->addWidget(fraOldDiagnosis, 1);
    left->addWidget(fraNewOR, 1);
    left->addWidget(fraOperationQARV);
    auto* bottomRight = new QHBoxLayout;
    bottomRight->addWidget(fraCheckList, 1);
    auto* info = new QVBoxLayout;
    info->addWidget(fraDcrInfo);
    info->addWidget(fraRemarks, 1);
    bottomRight->addLayout(info, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(fraGridPF, 2);
    right->addWidget(fraOldPF, 1);
    right->addLayout(bottomRight, 1);
    auto* body = new QHBoxLayout;
    // Left to right is 3 to 2, so of 1280 pixels about 768 go to the left column, unless minimum
    // widths need more.
    body->addLayout(left, 3);
    body->addLayout(right, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdAdjustment);
    buttons->addStretch(1);
    buttons->addWidget(cmdRevoke);
    buttons->addWidget(Command1[0]);
    buttons->addWidget(Command1[1]);
    buttons->addWidget(Command1[2]);
    // Layouts made above without a parent are owned from here on: addLayout passes each to the one
    // around it, and this outermost one makes the frames children of the window.
    auto* main = new QVBoxLayout(this);
    main->addWidget(lblServerDateTime);
    main->addLayout(body, 1);
    main->addLayout(buttons);
    main->addWidget(StatusBar1);
    resize(1280, 720);

    // Tab walks the frames as they read, left column then right, the buttons last (the buttons
    // were made first and would otherwise come before the grids).
    const QList<QWidget*> chain{mshflxICD,    txtMedDiagnosis, flxRVS,         optWithOperation[0], optWithOperation[1],
                                txtOperation, dtpOperation,    dtpOperTime,    flxCaseRate1Dr,      flxCaseRate2Dr,
                                mshflxPF,     cmdResetDoctors, txtMedicalFees, mshFlexCheckList,    dtpOrder,
                                dtpOrderTime, dtpBill,         txtRemarks,     cmdAdjustment,       cmdRevoke,
                                Command1[0],  Command1[1],     Command1[2]};
    // Each call puts one widget right after the one before it, so the pairs must run in list
    // order; starting at 1 keeps chain[i - 1] valid. Both widgets must be in the same window, so
    // this follows the layouts.
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}

} // namespace discharge
