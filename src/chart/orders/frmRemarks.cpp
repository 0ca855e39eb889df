/*
 * Builds and runs the modal form on which a nurse completes one exam request. AskRequestDetails
 * sets DeptID and ExamID, calls Prepare to reset the answers and fit the form to the department
 * and site, then shows it. While it is open, the specimen code goes straight into LookupValues(),
 * whereas most other answers stay in the widgets until Command1_Click has passed its checks and
 * copies them to Requests(). Cancelling travels back through the shared RequestDetailsCancelled
 * flag rather than the dialog's result. Checking a priority button rewrites the remarks, so the
 * order of those two steps matters throughout.
 */
#include "chart/orders/frmRemarks.h"

#include "chart/orders/ExamPricing.h"
#include "chart/orders/RequestEntry.h"
#include "components/CodeSearch.h"
#include "db/Connection.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/LookupGlobals.h"
#include "foundation/PatientLookups.h"
#include "foundation/SignIn.h"
#include "foundation/clsParameters.h"
#include "ui/DatePicker.h"
#include "ui/EnterKeys.h"
#include "ui/FlexGrid.h"
#include "ui/KeyFilter.h"
#include "ui/ListOffer.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace chart {

using foundation::G;
using foundation::LookupValues;
using foundation::Parameters;

namespace {

const QString kNotification = QStringLiteral("Notification");
// The position in this list is the stored code: Command1_Click writes the index as text, so
// "Transplant" is saved as "1". Reordering or inserting entries would change the meaning of codes
// already stored.
const QStringList kTransplantEntries{QStringLiteral("Non-Transplant"), QStringLiteral("Transplant")};
// As with the transplant list, the index is the stored code, here 0 to 2: "Post-Dialysis" is saved
// as "2".
const QStringList kDialysisEntries{QStringLiteral("None"), QStringLiteral("Pre-Dialysis"), QStringLiteral("Post-Dialysis")};

// The list entry of a stored code ("0", "1", ...); -1 when the code is none of them.
int EntryOfCode(const QString& code, int entries)
{
    // toInt gives 0 for text that is no number, so without ok an empty code would pass for entry
    // 0. With two entries " 1 " gives 1, while "2", "-1" and "" give -1, which leaves a combo box
    // blank.
    bool ok = false;
    const int i = code.trimmed().toInt(&ok);
    return ok && i >= 0 && i < entries ? i : -1;
}

// Keeps a multi-line box within its maximum length, whatever way the text came in.
void LimitLength(QPlainTextEdit* box, int maxLength)
{
    // With the box as context object, the connection ends when the box is destroyed. The limit
    // also applies to text set by code, such as the default STAT remarks.
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, maxLength] {
        const QString text = box->toPlainText();
        if (text.size() <= maxLength)
            return;
        // Setting the shortened text would emit textChanged again from inside this handler, so the
        // box's signals are held back until the block ends.
        QSignalBlocker block(box);
        box->setPlainText(text.left(maxLength));
        // setPlainText puts the cursor at the start; moving it to the end lets the nurse go on
        // typing where the text was cut.
        box->moveCursor(QTextCursor::End);
    });
}

} // namespace

// Refuses only when both conditions hold: the site is HOPRA and the visit kind is other than "O".
// A visit of kind "O" passes at HOPRA, and at other sites the kind makes no difference.
bool IsAutoStatAllowed(const QString& idNum)
{
    return !(VisitKind(idNum) != u"O" && G().HospitalClientCode == u"HOPRA");
}

// Creates the controls, lays them out, connects them and hides the parts that depend on department
// or site. What depends on the particular exam is left to Prepare and showEvent, because DeptID
// and ExamID are not set yet at this point.
frmRemarks::frmRemarks(IOrderChart* chart, QWidget* parent)
    : QDialog(parent)
    , lblExam(ui::named<QLabel>(this, QStringLiteral("lblExam"), QStringLiteral("Examination Type")))
    , Option1_0(ui::named<QRadioButton>(this, QStringLiteral("Option1_0"), QStringLiteral("Routine")))
    , Option1_1(ui::named<QRadioButton>(this, QStringLiteral("Option1_1"), QStringLiteral("STAT")))
    , chkAMPickUp(ui::named<QCheckBox>(this, QStringLiteral("chkAMPickUp"), QStringLiteral("In AM Pick UP")))
    , fraSpecimen(ui::named<QGroupBox>(this, QStringLiteral("fraSpecimen"), QStringLiteral("Specimen")))
    , lblSpecimen_0(ui::named<QLabel>(this, QStringLiteral("lblSpecimen_0"), QStringLiteral("Specimen")))
    , lblSpecimen_1(ui::named<QLabel>(this, QStringLiteral("lblSpecimen_1")))
    , cmdSpecimen(ui::named<QPushButton>(this, QStringLiteral("cmdSpecimen"), QStringLiteral("...")))
    , Picture1(ui::named<QWidget>(this, QStringLiteral("Picture1")))
    , lblHeading(ui::named<QLabel>(this, QStringLiteral("lblHeading"), QStringLiteral("Click on the list to select a specimen")))
    , mshflexSpecimen(ui::named<ui::FlexGrid>(this, QStringLiteral("mshflexSpecimen")))
    , fraPT(ui::named<QGroupBox>(this, QStringLiteral("fraPT")))
    , txtPhysiatrist(ui::named<QLineEdit>(this, QStringLiteral("txtPhysiatrist")))
    , cmdPhysiatrist(ui::named<QToolButton>(this, QStringLiteral("cmdPhysiatrist")))
    , optHanded_0(ui::named<QRadioButton>(this, QStringLiteral("optHanded_0"), QStringLiteral("Left")))
    , optHanded_1(ui::named<QRadioButton>(this, QStringLiteral("optHanded_1"), QStringLiteral("Right")))
    , dtpOrdered(ui::named<QDateTimeEdit>(this, QStringLiteral("dtpOrdered")))
    , dtpReffered(ui::named<QDateTimeEdit>(this, QStringLiteral("dtpReffered")))
    , lblRemarks(ui::named<QLabel>(this, QStringLiteral("lblRemarks"), QStringLiteral("Remarks ( Excluding Additional Requests )")))
    , txtRemarks(ui::named<QPlainTextEdit>(this, QStringLiteral("txtRemarks")))
    , lblReason(ui::named<QLabel>(this,
                                  QStringLiteral("lblReason"),
                                  QStringLiteral("Reason of Procedure ( Excluding Additional Requests )")))
    , txtReason(ui::named<QPlainTextEdit>(this, QStringLiteral("txtReason")))
    , lblTransplant(ui::named<QLabel>(this, QStringLiteral("lblTransplant"), QStringLiteral("Transplant")))
    , cboTransplant(ui::named<QComboBox>(this, QStringLiteral("cboTransplant")))
    , lblDialysis(ui::named<QLabel>(this, QStringLiteral("lblDialysis"), QStringLiteral("Dialysis")))
    , cboDialysis(ui::named<QComboBox>(this, QStringLiteral("cboDialysis")))
    , fmaTestDateandTime(
          ui::named<QGroupBox>(this, QStringLiteral("fmaTestDateandTime"), QStringLiteral("Date and Time to be Tested")))
    , dtpDateSched(ui::named<QDateEdit>(this, QStringLiteral("dtpDateSched")))
    , dtpTimeSched(ui::named<QTimeEdit>(this, QStringLiteral("dtpTimeSched")))
    , chkToInclude(
          ui::named<QCheckBox>(this, QStringLiteral("chkToInclude"), QStringLiteral("To Include (Previous Sample)")))
    , chkPortable(ui::named<QCheckBox>(this, QStringLiteral("chkPortable"), QStringLiteral("Use Portable Machine")))
    , Command1(ui::named<QPushButton>(this, QStringLiteral("Command1"), QStringLiteral("Continue")))
    , lblLBExamID(ui::named<QLabel>(this, QStringLiteral("lblLBExamID")))
    , m_chart(chart)
{
    setObjectName(QStringLiteral("frmRemarks"));
    setWindowTitle(QStringLiteral("Other Request Details"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint);

    lblSpecimen_1->setFrameShape(QFrame::Box);
    lblSpecimen_1->setAutoFillBackground(true);
    QPalette white = lblSpecimen_1->palette();
    white.setColor(QPalette::Window, Qt::white);
    lblSpecimen_1->setPalette(white);
    lblSpecimen_1->setMinimumWidth(220);
    // This label is hidden storage: Prepare puts the laboratory exam's code in it, and
    // chkAMPickUp_Click reads it to apply the exam's STAT rule again.
    lblLBExamID->setVisible(false);
    cmdPhysiatrist->setText(QStringLiteral("..."));
    // eventFilter deals with Enter in this box itself, since the doctor must be checked before the
    // focus may move on.
    txtPhysiatrist->setProperty("enterHandled", true);
    cboTransplant->addItems(kTransplantEntries);
    cboDialysis->addItems(kDialysisEntries);
    for (QPlainTextEdit* box : {txtRemarks, txtReason}) {
        box->setFixedHeight(60);
        LimitLength(box, TextMaxLength);
        box->installEventFilter(this);
    }
    txtPhysiatrist->installEventFilter(this);
    dtpDateSched->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    dtpTimeSched->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));
    for (QDateTimeEdit* picker : {dtpOrdered, dtpReffered})
        picker->setDisplayFormat(QStringLiteral("MM/dd/yyyy hh:mm AP"));

    // Layout.
    auto* examBox = new QHBoxLayout;
    examBox->addWidget(lblExam);
    examBox->addWidget(Option1_0);
    examBox->addWidget(Option1_1);
    examBox->addStretch();
    examBox->addWidget(chkAMPickUp);

    auto* specimen = new QHBoxLayout(fraSpecimen);
    specimen->addWidget(lblSpecimen_0);
    specimen->addWidget(lblSpecimen_1, 1);
    specimen->addWidget(cmdSpecimen);

    auto* popup = new QVBoxLayout(Picture1);
    popup->addWidget(lblHeading);
    // The layout makes the grid a child of Picture1, so hiding Picture1 is enough to close the
    // whole specimen list.
    popup->addWidget(mshflexSpecimen);
    Picture1->setFixedHeight(150);

    auto* pt = new QGridLayout(fraPT);
    pt->addWidget(new QLabel(QStringLiteral("Physiatrist"), fraPT), 0, 0);
    pt->addWidget(txtPhysiatrist, 0, 1);
    pt->addWidget(cmdPhysiatrist, 0, 2);
    pt->addWidget(new QLabel(QStringLiteral("Handedness"), fraPT), 1, 0);
    // Adding these buttons to the frame's layout makes fraPT their parent. Radio buttons exclude
    // each other among siblings, so choosing a hand leaves the Routine/STAT pair, which stays on
    // the dialog, untouched.
    pt->addWidget(optHanded_0, 1, 1);
    pt->addWidget(optHanded_1, 1, 2);
    pt->addWidget(new QLabel(QStringLiteral("Date/Time Ordered"), fraPT), 2, 0);
    pt->addWidget(dtpOrdered, 2, 1, 1, 2);
    pt->addWidget(new QLabel(QStringLiteral("Date/Time Reffered"), fraPT), 3, 0);
    pt->addWidget(dtpReffered, 3, 1, 1, 2);

    auto* sched = new QHBoxLayout(fmaTestDateandTime);
    sched->addWidget(dtpDateSched);
    sched->addWidget(dtpTimeSched);

    auto* status = new QHBoxLayout;
    status->addWidget(lblTransplant);
    status->addWidget(cboTransplant);
    status->addWidget(lblDialysis);
    status->addWidget(cboDialysis);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(chkToInclude);
    bottom->addWidget(chkPortable);
    bottom->addStretch();
    bottom->addWidget(Command1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(examBox);
    layout->addWidget(fraSpecimen);
    layout->addWidget(Picture1);
    layout->addWidget(fraPT);
    layout->addWidget(lblRemarks);
    layout->addWidget(txtRemarks);
    layout->addWidget(lblReason);
    layout->addWidget(txtReason);
    layout->addLayout(status);
    layout->addWidget(fmaTestDateandTime);
    layout->addLayout(bottom);
    layout->addWidget(lblLBExamID);

    // The tab order of the shown controls: top down as they stand, so that Tab from the remarks
    // goes to the reason below them and Enter on the priority goes on to "In AM Pick UP". Only
    // Shift+Tab from the remarks comes back up to the options.
    const QList<QWidget*> order{Option1_0,      Option1_1,      chkAMPickUp,  cmdSpecimen,   mshflexSpecimen,
                                txtPhysiatrist, cmdPhysiatrist, optHanded_0,  optHanded_1,   dtpOrdered,
                                dtpReffered,    txtRemarks,     txtReason,    cboTransplant, cboDialysis,
                                dtpDateSched,   dtpTimeSched,   chkToInclude, chkPortable,   Command1};
    // Each call links one control to the one before it, so the pairs must be set from first to
    // last to form one chain.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    ui::InstallKeyFilter(this);
    // Enter goes from field to field past the look-up buttons; on the last it continues.
    ui::SkipOnEnter(cmdSpecimen);
    ui::SkipOnEnter(cmdPhysiatrist);
    ui::PressOnLastField(this, Command1);
    foundation::DiscardApostrophes(this);

    // toggled is used because it also fires when code checks the button, as Prepare, SelectOption
    // and chkAMPickUp_Click do. A switch fires it for both buttons, and the test on `on` lets just
    // the newly checked one act.
    connect(Option1_0, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Option_Chosen(Routine);
    });
    connect(Option1_1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Option_Chosen(Stat);
    });
    connect(cmdSpecimen, &QPushButton::clicked, this, &frmRemarks::OpenSpecimenList);
    connect(mshflexSpecimen, &ui::FlexGrid::Click, this, &frmRemarks::mshflexSpecimen_Click);
    // clicked, unlike toggled, does not fire on setChecked, so these handlers answer the nurse's
    // own clicks.
    connect(chkAMPickUp, &QCheckBox::clicked, this, &frmRemarks::chkAMPickUp_Click);
    connect(chkToInclude, &QCheckBox::clicked, this, &frmRemarks::chkToInclude_Click);
    connect(cmdPhysiatrist, &QToolButton::clicked, this, &frmRemarks::cmdPhysiatrist_Click);
    connect(Command1, &QPushButton::clicked, this, &frmRemarks::Command1_Click);

    // The signals are connected by now, so this first check already runs Option_Chosen, which
    // clears the still empty remarks.
    Option1_0->setChecked(true);
    Picture1->setVisible(false);
    chkToInclude->setVisible(false);
    chkPortable->setVisible(false);
    lblTransplant->setVisible(false);
    cboTransplant->setVisible(false);
    lblDialysis->setVisible(false);
    cboDialysis->setVisible(false);
}

// Must run after DeptID and ExamID are set and before the dialog is shown. The order inside
// counts: the exam's STAT rule comes first, then the site's automatic STAT, then the QARV reset to
// Routine, so a later step overrides an earlier one. An exception is shown in an error box and
// ends the preparation at that point.
void frmRemarks::Prepare()
{
    try {
        RequestAnswers& answers = Requests();
        foundation::LookupGlobals& values = LookupValues();
        lblSpecimen_1->setEnabled(true);
        cmdSpecimen->setEnabled(true);
        answers.RequestRemarks.clear();
        values.RequestSpecimenCode = QStringLiteral("0");
        // A cancellation left from an earlier use would otherwise make AskRequestDetails report
        // this one as cancelled too.
        answers.RequestDetailsCancelled = false;

        ResetSpecimenGrid(3000);

        // The boxes show the patient's stored codes in one spelling each; Continue writes them
        // back only when the nurse changed them.
        m_loadedTransplant = values.TransplantCode;
        m_loadedDialysis = values.DialysisCode;
        // A code outside the list selects entry -1 and shows a blank box. Command1_Click skips a
        // blank box, so an unknown stored code survives unless the nurse picks an entry.
        cboTransplant->setCurrentIndex(EntryOfCode(values.TransplantCode, int(kTransplantEntries.size())));
        cboDialysis->setCurrentIndex(EntryOfCode(values.DialysisCode, int(kDialysisEntries.size())));

        answers.RequestAMPickUp = false;
        answers.RequestToInclude = false;

        const QString dept = DeptID.trimmed();
        if (dept == u"LB") {
            lblLBExamID->setText(ExamID);
            QString code = values.RequestSpecimenCode;
            lblSpecimen_1->setText(foundation::GetDefaultSpecimen(ExamID.trimmed(), code));
            OpenSpecimenList();
            // The dialog passes itself as ILabStatOptions, so the exam's rule can check or enable
            // the priority buttons through SelectOption and EnableOption without knowing this
            // class.
            foundation::SetLabStatOption(ExamID.trimmed(), *this);
        } else {
            lblLBExamID->clear();
        }

        // The workstation's clock stands in when no valid server time is held.
        const QDateTime now = G().ServerDateTime.isValid() ? G().ServerDateTime : QDateTime::currentDateTime();
        // The physiatrist frame and the specimen frame take turns: physical therapy gets the
        // first, other departments the second. Both states are set in each branch, so the result
        // does not depend on what was shown before.
        if (dept != u"PT") {
            fraPT->setVisible(false);
            fraPT->setEnabled(false);
            fraSpecimen->setVisible(true);
            fraSpecimen->setEnabled(true);
        } else {
            fraPT->setVisible(true);
            fraPT->setEnabled(true);
            fraSpecimen->setVisible(false);
            fraSpecimen->setEnabled(false);
            for (QDateTimeEdit* picker : {dtpOrdered, dtpReffered}) {
                // Ordered and referred dates run from three days back to today: on the 10th, from
                // the 7th to the 10th.
                ui::SetDateRange(picker, now.date().addDays(-3), now.date());
                picker->setDateTime(QDateTime(now.date(), now.time()));
            }
        }

        const QString idNum = m_chart ? m_chart->ChartVisitNumber() : QString();
        if (IsAutoStatAllowed(idNum) && G().NursingAutoStat) {
            // Checking STAT fills in the default remarks through Option_Chosen, but no signal
            // comes if the exam's rule has already checked it. The remarks are therefore also set
            // directly.
            Option1_1->setChecked(true);
            txtRemarks->setPlainText(G().NursingDefaultRemarks);
        }
        if (G().HospitalClientCode == u"XEV")
            lblRemarks->setText(QStringLiteral("Remarks (PLS. CONFIRM TO NURSE ON DUTY)"));
        if (G().HospitalClientCode == u"QARV") {
            for (QWidget* w : std::initializer_list<QWidget*>{lblTransplant, cboTransplant, lblDialysis, cboDialysis}) {
                w->setVisible(true);
                w->setEnabled(true);
            }
            // Undoes an automatic STAT from above: the switch back to Routine runs Option_Chosen,
            // which clears the default remarks as well.
            Option1_0->setChecked(true);
            if (dept == u"LB")
                chkToInclude->setVisible(true);
        }

        if (!Parameters().ShowSchedExamReq()) {
            fmaTestDateandTime->setVisible(false);
        } else {
            fmaTestDateandTime->setVisible(true);
            // Starts from the schedule of the previous request, if there is one. The format must
            // match the text Command1_Click writes; text that does not parse gives an invalid
            // date, and the current time is shown instead.
            const QDateTime scheduled = answers.RequestScheduleDateTime.isEmpty()
                                            ? now
                                            : QDateTime::fromString(answers.RequestScheduleDateTime,
                                                                    QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
            const QDateTime shown = scheduled.isValid() ? scheduled : now;
            dtpDateSched->setDate(shown.date());
            dtpTimeSched->setTime(shown.time());
        }
        txtRemarks->setFocus();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// Runs after Prepare, when the dialog appears. Loading the specimens a second time adds no
// duplicates because OpenSpecimenList empties the grid first. The portable machine box, hidden by
// the constructor, comes up here for US and XR.
void frmRemarks::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    try {
        Requests().RequestPortable = false;
        if (DeptID.trimmed() == u"LB")
            OpenSpecimenList();
        const QString dept = DeptID.trimmed();
        chkPortable->setVisible(dept == u"US" || dept == u"XR");
        txtRemarks->setFocus();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// Called back by SetLabStatOption. A button that was not yet checked also triggers Option_Chosen,
// so the remarks change with it; an index other than Stat or Routine is ignored.
void frmRemarks::SelectOption(int index)
{
    if (index == Stat)
        Option1_1->setChecked(true);
    else if (index == Routine)
        Option1_0->setChecked(true);
}

// Can enable a button but not disable one; STAT is disabled in chkAMPickUp_Click.
void frmRemarks::EnableOption(int index)
{
    if (index == Stat)
        Option1_1->setEnabled(true);
    else if (index == Routine)
        Option1_0->setEnabled(true);
}

// Replaces whatever stands in the remarks, including typed text. Code that wants its own remarks
// must therefore set them after checking the priority button.
void frmRemarks::Option_Chosen(int index)
{
    if (index == Routine)
        txtRemarks->clear();
    else
        txtRemarks->setPlainText(G().NursingDefaultRemarks);
}

// Leaves a heading in row 0 and one blank row below it, which OpenSpecimenList fills first. Column
// 1 holds the specimen code and has width 0, so the nurse sees just the description in column 2.
void frmRemarks::ResetSpecimenGrid(int width)
{
    mshflexSpecimen->Clear();
    mshflexSpecimen->SetRows(2);
    mshflexSpecimen->SetCols(3);
    mshflexSpecimen->SetColWidth(0, 0);
    mshflexSpecimen->SetColWidth(1, 0);
    mshflexSpecimen->SetColWidth(2, width);
    mshflexSpecimen->SetTextMatrix(0, 2, QStringLiteral("List of Specimens"));
}

// Refills the grid from the database and opens the panel when RequestManySpecimens is set.
// Otherwise it closes the panel, and the specimen already in the label stands; the "..." button
// then opens nothing.
void frmRemarks::OpenSpecimenList()
{
    try {
        ResetSpecimenGrid(4000);
        if (!LookupValues().RequestManySpecimens) {
            Picture1->setVisible(false);
            return;
        }
        db::Recordset rows = foundation::Db().callProc(QStringLiteral("STATION..sp_Nurse_GetLabExam_Specimen"),
                                                       {ExamID.trimmed()});
        for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext()) {
            int row = 1;
            // An empty code in row 1 means the blank row is still free; after that each record
            // gets a new row. Three records thus land in rows 1, 2 and 3, and the grid ends with
            // four rows including the heading.
            if (!mshflexSpecimen->TextMatrix(1, 1).isEmpty()) {
                mshflexSpecimen->SetRows(mshflexSpecimen->Rows() + 1);
                row = mshflexSpecimen->Rows() - 1;
            }
            mshflexSpecimen->SetTextMatrix(row, 1, rows.Text(QStringLiteral("Code")));
            mshflexSpecimen->SetTextMatrix(row, 2, rows.Text(QStringLiteral("Description")));
        }
        Picture1->setVisible(true);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmRemarks::mshflexSpecimen_Click()
{
    const int row = ui::TakenRow(*mshflexSpecimen);
    // Row 0 is the heading, and a row beyond the grid holds no specimen, so neither changes the
    // choice.
    if (row < 1 || row >= mshflexSpecimen->Rows())
        return;
    // The code takes effect at once, before Continue; the label is set along with it because
    // Command1_Click checks both.
    LookupValues().RequestSpecimenCode = mshflexSpecimen->TextMatrix(row, 1);
    lblSpecimen_1->setText(mshflexSpecimen->TextMatrix(row, 2));
    Picture1->setVisible(false);
}

// Qt passes a press up to the dialog when the control under the mouse does not take it, so
// clicking the empty part of the form closes the specimen list.
void frmRemarks::mousePressEvent(QMouseEvent* event)
{
    Picture1->setVisible(false);
    QDialog::mousePressEvent(event);
}

void frmRemarks::chkAMPickUp_Click()
{
    try {
        if (chkAMPickUp->isChecked()) {
            // Routine goes first, since switching to it clears the remarks; done after the next
            // line, it would wipe the pick-up text.
            Option1_0->setChecked(true);
            txtRemarks->setPlainText(QStringLiteral("In AM PICK UP"));
            Option1_1->setEnabled(false);
            Requests().RequestAMPickUp = true;
            // An AM pick-up and a previous sample exclude each other: ticking one box hides the
            // other, see chkToInclude_Click.
            chkToInclude->setVisible(false);
        } else {
            // Routine is normally checked already, so checking it again below sends no signal, and
            // the pick-up text has to be cleared here.
            txtRemarks->clear();
            Option1_1->setEnabled(true);
            Option1_0->setChecked(true);
            // The label holds a code for laboratory exams only. Their STAT rule is applied once
            // more, after the reset to Routine, so that its choice is the one that stays.
            if (!lblLBExamID->text().isEmpty())
                foundation::SetLabStatOption(lblLBExamID->text(), *this);
            Requests().RequestAMPickUp = false;
            chkToInclude->setVisible(true);
        }
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmRemarks::chkToInclude_Click()
{
    chkAMPickUp->setVisible(!chkToInclude->isChecked());
}

void frmRemarks::cmdPhysiatrist_Click()
{
    try {
        components::CodeSearchComponent& search = components::CodeSearch();
        if (!search.SearchListing(txtPhysiatrist->text().trimmed(), components::CodeSearchDoctor))
            return;
        const components::CodeSearchDoctorRecord& doctor = search.DoctorRecord();
        // The code is what CheckPhysiatrist verifies later; the name put into the box is for
        // display.
        PhysiatristCode = doctor.ResultCode;
        txtPhysiatrist->setText(doctor.LastName.trimmed() + QStringLiteral(", ") + doctor.FirstName.trimmed());
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// Confirms the chosen doctor and rewrites the name from the record found. With no code chosen the
// search is skipped and the field is refused, with a message and the focus back on it.
bool frmRemarks::CheckPhysiatrist()
{
    components::CodeSearchComponent& search = components::CodeSearch();
    const bool interactive = search.SearchMode();
    // The code of the last look-up is searched again as a code, without a pick list.
    search.SetSearchMode(false);
    const bool found = !PhysiatristCode.isEmpty() && search.SearchListing(PhysiatristCode, components::CodeSearchDoctor);
    // The search component is shared, so its previous mode is restored before the result is
    // handled, whether or not the doctor was found.
    search.SetSearchMode(interactive);
    if (found) {
        const components::CodeSearchDoctorRecord& doctor = search.DoctorRecord();
        txtPhysiatrist->setText(doctor.LastName.trimmed() + QStringLiteral(", ") + doctor.FirstName.trimmed());
        return true;
    }
    ui::MsgBox(QStringLiteral("Doctor code does not exist."), ui::vbInformation, kNotification);
    ui::FocusRefusedField(txtPhysiatrist);
    return false;
}

// Returning true swallows the key, and returning false lets the control have it. Keys are
// intercepted for the physiatrist box and the two multi-line boxes, on which the constructor
// installed this filter.
bool frmRemarks::eventFilter(QObject* watched, QEvent* event)
{
    try {
        if (event->type() != QEvent::KeyPress)
            return QDialog::eventFilter(watched, event);
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == txtPhysiatrist && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            // Enter is swallowed in either case: the focus is moved here when the doctor is found
            // and stays put when not.
            if (CheckPhysiatrist())
                ui::FocusNextField(txtPhysiatrist);
            return true;
        }
        if (watched == txtPhysiatrist && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab))
            return !CheckPhysiatrist();
        // Keys without text, such as the arrows, pass unchanged. A typed "a" is swallowed and sent
        // again as "A"; the second time it equals its capital and goes through, so the resending
        // ends there.
        if ((watched == txtRemarks || watched == txtReason) && !key->text().isEmpty()) {
            // The remarks and the reason are typed in capitals.
            const QString upper = key->text().toUpper();
            if (upper != key->text()) {
                ui::ResendKeyAs(static_cast<QWidget*>(watched), *key, upper);
                return true;
            }
        }
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Runs all its checks before the first answer is written, so a refusal leaves Requests() as it was
// and the dialog open for correction.
void frmRemarks::Command1_Click()
{
    try {
        RequestAnswers& answers = Requests();
        foundation::LookupGlobals& values = LookupValues();
        const QString dept = DeptID.trimmed();
        static const QStringList reasonDepartments{
            QStringLiteral("MR"), QStringLiteral("MI"), QStringLiteral("CT"), QStringLiteral("US"), QStringLiteral("XR")};
        // The reason is required at XEV, or wherever RequireRadiologyReason is set, but just for
        // the listed departments. A reason made of blanks counts as missing.
        if ((G().HospitalClientCode == u"XEV" || G().RequireRadiologyReason) && reasonDepartments.contains(dept) &&
            txtReason->toPlainText().trimmed().isEmpty()) {
            ui::MsgBox(QStringLiteral("Please enter reason of procedure."), ui::vbCritical, kNotification);
            ui::FocusRefusedField(txtReason);
            return;
        }
        // Prepare starts the code at "0", which is not empty, so the label's text is tested as
        // well: a blank label means that no specimen is shown as chosen.
        if (dept == u"LB" && (values.RequestSpecimenCode.isEmpty() || lblSpecimen_1->text().isEmpty())) {
            ui::MsgBox(QStringLiteral("Please select specimen."), ui::vbExclamation, kNotification);
            OpenSpecimenList();
            return;
        }
        if (Parameters().ShowSchedExamReq()) {
            const QDateTime scheduled(dtpDateSched->date(), dtpTimeSched->time());
            // A time equal to the server time is accepted: with the server at 10:00:00, 10:00:00
            // passes and 09:59:59 is refused.
            if (scheduled < G().ServerDateTime) {
                ui::MsgBox(QStringLiteral("Invalid date or time. Must not be earlier than the current date or time."),
                           ui::vbExclamation);
                ui::FocusRefusedField(dtpDateSched);
                return;
            }
        }

        answers.RequestPortable = chkPortable->isChecked();
        answers.RequestStat = Option1_1->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
        answers.RequestRemarks = txtRemarks->toPlainText();
        answers.RequestReason = txtReason->toPlainText();
        if (cboTransplant->currentIndex() >= 0)
            values.TransplantCode = QString::number(cboTransplant->currentIndex());
        if (cboDialysis->currentIndex() >= 0)
            values.DialysisCode = QString::number(cboDialysis->currentIndex());

        // The patient's status is written only when the nurse changed it.
        if (m_chart && (values.TransplantCode != m_loadedTransplant || values.DialysisCode != m_loadedDialysis)) {
            // One changed code is enough to save, with both compared to what Prepare loaded.
            // Without a chart the new codes stay in LookupValues() alone.
            foundation::SaveOtherInfo(*m_chart);
            foundation::LoadChartPatientTags(*m_chart);
        }

        answers.RequestAMPickUp = chkAMPickUp->isChecked();
        answers.RequestToInclude = chkToInclude->isChecked();
        if (Parameters().ShowSchedExamReq())
            answers.RequestScheduleDateTime = dtpDateSched->date().toString(QStringLiteral("MM/dd/yyyy")) +
                                              QStringLiteral(" ") +
                                              dtpTimeSched->time().toString(QStringLiteral("hh:mm:ss AP"));
        // The identifiers serve one use, so a reused dialog needs them set again before Prepare.
        ExamID.clear();
        DeptID.clear();
        accept();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmRemarks::reject()
{
    // Set before the base class ends the modal loop, because AskRequestDetails reads this flag as
    // soon as ShowModal returns.
    Requests().RequestDetailsCancelled = true;
    QDialog::reject();
}

// Builds a fresh dialog for each call, so typed text does not carry over from one exam to the
// next; what is shared lives in Requests() and LookupValues().
bool AskRequestDetails(QWidget* parent,
                       IOrderChart* chart,
                       const QString& deptId,
                       const QString& examId,
                       bool disableSpecimen)
{
    frmRemarks details(chart, parent);
    details.DeptID = deptId;
    details.ExamID = examId;
    details.Prepare();
    if (disableSpecimen) {
        // Prepare enables both controls, so greying them before it would have no effect.
        details.lblSpecimen_1->setEnabled(false);
        details.cmdSpecimen->setEnabled(false);
    }
    ui::ShowModal(&details);
    if (Requests().RequestDetailsCancelled) {
        // The flag is shared, so it is reset once read and does not pass for the cancellation of a
        // later request.
        Requests().RequestDetailsCancelled = false;
        return false;
    }
    return true;
}

} // namespace chart
