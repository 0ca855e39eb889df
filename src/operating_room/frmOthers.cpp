/*
 * Collects four plus or minus clearances and two remarks into a ClearanceDetails held by
 * reference. A click on a B.O or blood choice is written there immediately, while the CON and CP/P
 * choices and both remarks wait for the Accept button. Choices written by a click therefore stay
 * even when the dialog is closed without accepting. Because of the reference, a caller's values
 * must outlive the dialog.
 */
#include "operating_room/frmOthers.h"

#include "ui/KeyFilter.h"
#include "ui/Named.h"
#include "ui/Twips.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace operating_room {

namespace {

// 1 for "+", 2 for "-", the value as it was when neither is chosen.
int ClearanceOf(const std::array<QRadioButton*, 2>& options, int kept)
{
    if (options[0]->isChecked())
        return 1;
    if (options[1]->isChecked())
        return 2;
    // The dialog does not preselect stored values, so an untouched frame must not erase one: with
    // kept at 2 and no button checked, the result is 2 again.
    return kept;
}

// Both buttons get the frame as parent, and Qt makes radio buttons exclusive among siblings. One
// frame for each clearance thus keeps a choice in one from unchecking a choice in another. The
// buttons are handed back through options.
QGroupBox* ClearanceFrame(QWidget* parent,
                          const QString& name,
                          const QString& title,
                          const QString& option,
                          const QString& caption,
                          std::array<QRadioButton*, 2>& options,
                          QLineEdit* remark)
{
    auto* frame = ui::named<QGroupBox>(parent, name, title);
    auto* row = new QHBoxLayout(frame);
    options[0] = ui::named<QRadioButton>(frame, option + QStringLiteral("_0"), caption + QStringLiteral(" ( + )"));
    options[1] = ui::named<QRadioButton>(frame, option + QStringLiteral("_1"), caption + QStringLiteral(" ( - )"));
    row->addWidget(options[0]);
    row->addWidget(options[1]);
    // CON and CP/P pass null because they have no remark. A remark box is created as a child of
    // the dialog and moves into the frame here.
    if (remark) {
        remark->setParent(frame);
        row->addWidget(remark, 1);
    }
    return frame;
}

} // namespace

frmOthers::frmOthers(chart::ClearanceDetails& values, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , txtBO(ui::named<QLineEdit>(this, QStringLiteral("txtBO")))
    , txtBlood(ui::named<QLineEdit>(this, QStringLiteral("txtBlood")))
    , cmdExit(ui::named<QPushButton>(this, QStringLiteral("cmdExit"), QStringLiteral("&Accept")))
    , m_values(values)
{
    setObjectName(QStringLiteral("frmOthers"));
    setWindowTitle(QStringLiteral("Form1"));
    setStyleSheet(QStringLiteral("QDialog#frmOthers { border: 1px solid #555; }"));
    auto* heading = new QLabel(QStringLiteral("CLEARANCE DETAILS"), this);
    heading->setStyleSheet(QStringLiteral("font-weight: bold;"));
    // These four calls fill the option arrays, so they must run before the tab order and the
    // connections below, which use those pointers.
    QGroupBox* con = ClearanceFrame(this, QStringLiteral("Frame2"), QStringLiteral("CON Clearance"),
                                    QStringLiteral("opt1"), QStringLiteral("CON"), opt1, nullptr);
    QGroupBox* bo = ClearanceFrame(this, QStringLiteral("Frame1"), QStringLiteral("B.O Clearance"),
                                   QStringLiteral("opt2"), QStringLiteral("BO"), opt2, txtBO);
    QGroupBox* blood = ClearanceFrame(this, QStringLiteral("Frame3"), QStringLiteral("Blood Clearance"),
                                      QStringLiteral("opt3"), QStringLiteral("BLOOD"), opt3, txtBlood);
    QGroupBox* cpp = ClearanceFrame(this, QStringLiteral("Frame4"), QStringLiteral("CP/P Clearance"),
                                    QStringLiteral("opt4"), QStringLiteral("CP/P"), opt4, nullptr);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    for (QGroupBox* frame : {con, bo, blood, cpp})
        layout->addWidget(frame);
    layout->addWidget(cmdExit, 0, Qt::AlignRight);
    // Each call places its second widget after its first, so the pairs must stay in chain order:
    // blood remark, B.O remark, Accept, then the choices of opt2, opt3, opt4 and opt1.
    setTabOrder(txtBlood, txtBO);
    setTabOrder(txtBO, cmdExit);
    setTabOrder(cmdExit, opt2[0]);
    setTabOrder(opt2[0], opt2[1]);
    setTabOrder(opt2[1], opt3[0]);
    setTabOrder(opt3[0], opt3[1]);
    setTabOrder(opt3[1], opt4[0]);
    setTabOrder(opt4[0], opt4[1]);
    setTabOrder(opt4[1], opt1[0]);
    setTabOrder(opt1[0], opt1[1]);
    ui::InstallKeyFilter(this);
    // The B.O and blood choices count at once.
    for (QRadioButton* o : opt2)
        connect(o, &QRadioButton::clicked, this, [this] { m_values.intOp2 = opt2[0]->isChecked() ? 1 : 2; });
    // Qt emits clicked after the check state has changed, so looking at the "+" button is enough
    // for either one. A setChecked call from code emits no clicked and is stored only on Accept.
    for (QRadioButton* o : opt3)
        connect(o, &QRadioButton::clicked, this, [this] { m_values.intOp3 = opt3[0]->isChecked() ? 1 : 2; });
    connect(cmdExit, &QPushButton::clicked, this, &frmOthers::cmdExit_Click);
    txtBlood->setFocus();
    // Low on the left of the screen, below the request's boxes it completes.
    move(180 / ui::TwipsPerPixel, 4000 / ui::TwipsPerPixel);
}

// m_own is not yet constructed when it is passed on. That works because the other constructor only
// binds the reference, and its handlers write through it later, once the member exists.
frmOthers::frmOthers(QWidget* parent)
    : frmOthers(m_own, parent)
{
}

void frmOthers::cmdExit_Click()
{
    // Everything is stored before accept() ends the dialog, so the caller finds complete values
    // afterwards. Remarks are copied as they stand, an empty box included.
    m_values.intOp1 = ClearanceOf(opt1, m_values.intOp1);
    m_values.intOp2 = ClearanceOf(opt2, m_values.intOp2);
    m_values.intOp3 = ClearanceOf(opt3, m_values.intOp3);
    m_values.intOp4 = ClearanceOf(opt4, m_values.intOp4);
    m_values.strBlood = txtBlood->text();
    m_values.strBO = txtBO->text();
    accept();
}

} // namespace operating_room
