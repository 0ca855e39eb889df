/*
 * Builds and runs what the charging windows share: the read-only patient header, the entry grid
 * with its floating editor, the department list, the list of posted charges and the command
 * buttons. A window builds the widgets first, then StartEntry puts a ChargeEntry over them, and
 * only then can TakeHandOver show a patient and start the entry. The header boxes also serve as
 * data, since the query for posted charges and the printed slips read the patient back from them.
 * Saving goes through SlipReadyToSave and then GridSlip, which judge a line by the same
 * CompleteRow test. The signed-in user is shared through foundation::G(), so sign-in has to come
 * before a slip is filled.
 */
#include "charges/ChargeFrame.h"

#include "charges/AssessmentSlips.h"
#include "chart/orders/frmRequestingDoctor.h"
#include "db/Connection.h"
#include "foundation/BoundGrid.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/LoadHospitalSettings.h"
#include "foundation/SharedHelpers.h"
#include "foundation/clsParameters.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "shell/reports/ReportLoader.h"
#include "text/Convert.h"
#include "ui/FlexGrid.h"
#include "ui/KeyFilter.h"
#include "ui/ListOffer.h"
#include "ui/MsgBox.h"
#include "ui/ResizeHook.h"
#include "ui/TextWidth.h"
#include "ui/Twips.h"

#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

namespace charges {

namespace {

// The objectName of each header box, the name it has in the code.
struct BoxName
{
    // A pointer to member, not to a widget, so the one constant table serves every ChargeFrame and
    // can be used before the boxes exist.
    QLineEdit* ChargeFrame::*box;
    const char* name;
};
// clang-format off
const BoxName kBoxNames[] = {{&ChargeFrame::txtPatient, "txtPatient"}, {&ChargeFrame::txtDoctor1, "txtDoctor1"},
                             {&ChargeFrame::txtDoctor2, "txtDoctor2"}, {&ChargeFrame::txtDoctor3, "txtDoctor3"},
                             {&ChargeFrame::txtID, "txtID"}, {&ChargeFrame::txtPno, "txtPno"},
                             {&ChargeFrame::txtDateAdmitted, "txtDateAdmitted"},
                             {&ChargeFrame::txtDateDischarged, "txtDateDischarged"}, {&ChargeFrame::txtDob, "txtDob"},
                             {&ChargeFrame::txtRoom, "txtRoom"}, {&ChargeFrame::txtAge, "txtAge"},
                             {&ChargeFrame::txtSex, "txtSex"}, {&ChargeFrame::txtBloodType, "txtBloodType"},
                             {&ChargeFrame::txtStatus, "txtStatus"}, {&ChargeFrame::txtAdiet, "txtAdiet"},
                             {&ChargeFrame::txtDiagnosis, "txtDiagnosis"}};
// clang-format on

const char* NameOf(QLineEdit* ChargeFrame::*box)
{
    for (const BoxName& b : kBoxNames)
        if (b.box == box)
            return b.name;
    // A box that is not in the table gets an empty objectName, so a new header box needs an entry
    // there too.
    return "";
}

} // namespace

// Repeats the sign-in until it yields a user or the question gets an answer other than Yes. An
// empty result means the user gave up, and the caller must stop its command on it. The Yes/No
// buttons are added here, so icon needs to carry only the icon.
QString SignInOrGiveUp(QWidget* parent, bool withReason, const QString& question, int icon, const QString& title)
{
    for (;;) {
        const QString user = foundation::SignInForCommand(parent, withReason);
        if (!user.isEmpty())
            return user;
        if (ui::Ask(ui::YesDoes::SignsInAgain, question, icon | ui::vbYesNo, title) != ui::vbYes)
            return QString();
    }
}

// The window is held by reference and parents the widgets made here, so it must outlive the frame.
ChargeFrame::ChargeFrame(QDialog& window)
    : m_window(window)
{}

// Lays sixteen boxes out four to a row by their place in the array: index 6 gets row 6 / 4 = 1 and
// pair 6 % 4 = 2. Any row or pair set beforehand is overwritten.
std::array<ChargeFrame::HeaderBox, 16> ChargeFrame::InRows(std::array<HeaderBox, 16> boxes)
{
    for (int i = 0; i < 16; ++i) {
        boxes[size_t(i)].row = i / 4;
        boxes[size_t(i)].pair = i % 4;
    }
    return boxes;
}

// The order of the entries is the layout, because InRows places them by index. An entry moved or
// inserted shifts those after it.
std::array<ChargeFrame::HeaderBox, 16> ChargeFrame::AssessmentHeader()
{
    return InRows({{{&ChargeFrame::txtPatient, "Patient Name"},
                    {&ChargeFrame::txtDoctor1, "Admitting Dr.:"},
                    {&ChargeFrame::txtDoctor2, "Attending Dr.:"},
                    {&ChargeFrame::txtDoctor3, "Attending Dr2:"},
                    {&ChargeFrame::txtID, "Admission #"},
                    {&ChargeFrame::txtPno, "Hospital #"},
                    {&ChargeFrame::txtDateAdmitted, "ADM. Date"},
                    {&ChargeFrame::txtDateDischarged, "DCR. Date"},
                    {&ChargeFrame::txtDob, "Birthdate"},
                    {&ChargeFrame::txtRoom, "Room #"},
                    {&ChargeFrame::txtAge, "Age"},
                    {&ChargeFrame::txtSex, "Sex"},
                    {&ChargeFrame::txtBloodType, "B.T."},
                    {&ChargeFrame::txtStatus, "Status"},
                    {&ChargeFrame::txtAdiet, "Diet"},
                    {&ChargeFrame::txtDiagnosis, "Diag."}}});
}

// Creates only the boxes it is given. ShowHeader and ClearHeader go through all sixteen boxes
// without a null test, so each of them must exist before either is called.
void ChargeFrame::BuildHeader(QBoxLayout& layout,
                              std::span<const HeaderBox> boxes,
                              const char* frameName,
                              std::span<QLabel*> labels)
{
    fraHeader = new QGroupBox(&m_window);
    if (frameName)
        fraHeader->setObjectName(QLatin1String(frameName));
    auto* grid = new QGridLayout(fraHeader);
    size_t i = 0;
    for (const HeaderBox& b : boxes) {
        auto* caption = new QLabel(QLatin1String(b.caption), fraHeader);
        // A reference to the frame's own pointer, so the assignment on the next line fills the
        // member, such as txtPatient.
        QLineEdit*& box = this->*b.box;
        box = new QLineEdit(fraHeader);
        box->setObjectName(QLatin1String(NameOf(b.box)));
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        // Each pair takes two grid columns, the caption in the even one and the box in the odd
        // one: pair 2 uses columns 4 and 5. HeaderPlaceOf relies on this when it divides by two.
        grid->addWidget(caption, b.row, b.pair * 2);
        grid->addWidget(box, b.row, b.pair * 2 + 1, 1, b.span);
        // Captions are handed back only as far as the caller's span reaches; an empty span
        // receives none.
        if (i < labels.size())
            labels[i] = caption;
        ++i;
    }
    layout.addWidget(fraHeader);
}

// Moves a caption and its box to another place in the header. removeWidget takes them out of the
// layout without deleting them, so they stay children of fraHeader and keep their text.
// BuildHeader must have run, since the cast relies on its grid layout.
void ChargeFrame::PlaceInHeader(QLabel* caption, QLineEdit* box, HeaderPlace at, int boxSpan)
{
    auto* grid = static_cast<QGridLayout*>(fraHeader->layout());
    grid->removeWidget(caption);
    grid->removeWidget(box);
    grid->addWidget(caption, at.row, at.pair * 2);
    grid->addWidget(box, at.row, at.pair * 2 + 1, 1, boxSpan);
}

ChargeFrame::HeaderPlace ChargeFrame::HeaderPlaceOf(QWidget* w) const
{
    auto* grid = static_cast<QGridLayout*>(fraHeader->layout());
    int row = 0, col = 0, rowSpan = 0, colSpan = 0;
    grid->getItemPosition(grid->indexOf(w), &row, &col, &rowSpan, &colSpan);
    // The caption and the box of a pair give the same place, since columns 4 and 5 both divide to
    // 2. The widget must be one that lies in the header grid.
    return {row, col / 2};
}

// Puts the entry grid and the message box on the left and the departments on the right, with
// widths stretched 3 to 1. With a gridFrame, the grid and its editor are children of that frame;
// without one, they are children of the window. Either way the two share a parent, so the editor
// can be positioned in the same coordinates as the grid.
void ChargeFrame::BuildEntryArea(QBoxLayout& layout, const EntryArea& area)
{
    auto* middle = new QHBoxLayout;
    auto* entrySide = new QVBoxLayout;
    QWidget* gridParent = &m_window;
    if (area.gridFrame) {
        auto* frame = new QGroupBox(&m_window);
        frame->setObjectName(QLatin1String(area.gridFrame));
        // Installs itself as the frame's layout, which is fetched again below through
        // gridParent->layout().
        new QVBoxLayout(frame);
        gridParent = frame;
    }
    mshflexEntry = new ui::FlexGrid(gridParent);
    mshflexEntry->setObjectName(QStringLiteral("mshflexEntry"));
    mshflexEntry->setMinimumHeight(180);
    // Kept as a function because it runs at one of two points, in both cases after the grid is
    // made. Qt stacks a later child above its earlier siblings, so the editor appears over the
    // grid and not behind it.
    const auto addEditor = [this, gridParent] {
        // The floating editor of the grid.
        txtEntry = new QLineEdit(gridParent);
        txtEntry->setObjectName(QStringLiteral("txtEntry"));
        txtEntry->hide();
    };
    if (area.gridFrame) {
        gridParent->layout()->addWidget(mshflexEntry);
        addEditor();
        entrySide->addWidget(gridParent, 1);
    } else {
        entrySide->addWidget(mshflexEntry, 1);
    }
    fraMessage = new QGroupBox(QStringLiteral("Message"), &m_window);
    fraMessage->setObjectName(QStringLiteral("fraMessage"));
    auto* messageLayout = new QVBoxLayout(fraMessage);
    lblMessage = new QLabel(fraMessage);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setWordWrap(true);
    messageLayout->addWidget(lblMessage);
    entrySide->addWidget(fraMessage);
    middle->addLayout(entrySide, 3);
    fraDept = new QGroupBox(QStringLiteral("Department Codes"), &m_window);
    if (area.deptFrame)
        fraDept->setObjectName(QLatin1String(area.deptFrame));
    auto* deptLayout = new QVBoxLayout(fraDept);
    lvwDepartments = new QTreeWidget(fraDept);
    lvwDepartments->setObjectName(QStringLiteral("lvwDepartments"));
    lvwDepartments->setColumnCount(2);
    lvwDepartments->setHeaderLabels({QStringLiteral("Code"), QStringLiteral("Department")});
    lvwDepartments->setRootIsDecorated(false);
    deptLayout->addWidget(lvwDepartments);
    // Without stationLabel no label is made here, yet StartEntry passes lblDeptCode on in either
    // case.
    if (area.stationLabel) {
        lblDeptCode = new QLabel(fraDept);
        lblDeptCode->setObjectName(QStringLiteral("lblDeptCode"));
        deptLayout->addWidget(lblDeptCode);
    }
    middle->addWidget(fraDept, 1);
    layout.addLayout(middle, 1);
    // With no frame the editor is a child of the window, so it is made last, above the message and
    // department boxes as well.
    if (!area.gridFrame)
        addEditor();
}

// Builds the list of posted charges with its note below. The grid and the message share cell (0,
// 0), so the message lies over the grid; ShowList decides whether it is seen.
void ChargeFrame::BuildList(QBoxLayout& layout, const ListArea& area)
{
    fraList = new QGroupBox(QLatin1String(area.caption), &m_window);
    fraList->setObjectName(QStringLiteral("fraList"));
    auto* listLayout = new QGridLayout(fraList);
    mshflexList = new ui::FlexGrid(fraList);
    mshflexList->setObjectName(QStringLiteral("mshflexList"));
    mshflexList->setMinimumHeight(140);
    listLayout->addWidget(mshflexList, 0, 0);
    txtMessage = new QLineEdit(QLatin1String(area.emptyMessage), fraList);
    txtMessage->setObjectName(QStringLiteral("txtMessage"));
    txtMessage->setReadOnly(true);
    txtMessage->setAlignment(Qt::AlignCenter);
    txtMessage->setFocusPolicy(Qt::NoFocus);
    txtMessage->setMinimumWidth(ui::BoxWidthFor(*txtMessage, txtMessage->text())); // the message whole
    listLayout->addWidget(txtMessage, 0, 0, Qt::AlignCenter);
    layout.addWidget(fraList, 1);
    lblNote = new QLabel(QLatin1String(area.note), &m_window);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setWordWrap(true);
    layout.addWidget(lblNote);
}

// Runs setWidths again whenever the list is resized. The function is kept after this call returns,
// so whatever it captures must live as long as the list.
void ChargeFrame::SizeListColumns(int fromCols, std::function<void()> setWidths)
{
    ui::OnResize(*mshflexList, [this, fromCols, setWidths = std::move(setWidths)] {
        // A resize can come before the list has been given its columns; until there are fromCols
        // of them, no widths are set.
        if (mshflexList->Cols() >= fromCols)
            setWidths();
    });
}

// Adds the command buttons and then the two option buttons in one row. A handler receives the
// button's position: the third command is named Command1_2 and calls clicked(2). The row is
// returned so that the window can append to it.
QHBoxLayout& ChargeFrame::AddCommandRow(QBoxLayout& layout,
                                        std::span<const char* const> commands,
                                        std::span<QPushButton*> buttons,
                                        std::function<void(int)> clicked,
                                        std::array<const char*, 2> options,
                                        std::function<void(int)> optionClicked)
{
    auto* row = new QHBoxLayout;
    layout.addLayout(row);
    const auto add = [this, row](const char* name,
                                 std::span<const char* const> captions,
                                 std::span<QPushButton*> made,
                                 const std::function<void(int)>& click) {
        // Stops at the shorter of the two spans, so a caption without a slot in made gets no
        // button.
        for (size_t i = 0; i < captions.size() && i < made.size(); ++i) {
            made[i] = new QPushButton(QLatin1String(captions[i]), &m_window);
            made[i]->setObjectName(QLatin1String(name) + u'_' + QString::number(i));
            row->addWidget(made[i]);
            // The handler is copied into the connection, because click itself ends with this call.
            // An empty handler connects nothing.
            if (click)
                QObject::connect(made[i], &QPushButton::clicked, &m_window, [click, i] { click(int(i)); });
        }
    };
    add("Command1", commands, buttons, clicked);
    add("cmdOption", options, cmdOption, optionClicked);
    // No line is chosen yet; ListLineChosen enables the options later.
    DisableOptions();
    return *row;
}

// Call this after BuildEntryArea: the widget pointers are passed as they are at this moment, so
// widgets made later would not reach the ChargeEntry. Without a keysFrame the whole window takes
// that role.
void ChargeFrame::StartEntry(ChargeEntryPolicy policy, QWidget* keysFrame)
{
    m_charges = new ChargeEntry(
        {keysFrame ? keysFrame : &m_window, mshflexEntry, txtEntry, lblMessage, lvwDepartments, lblDeptCode},
        std::move(policy),
        &m_window);
    QObject::connect(lvwDepartments, &QTreeWidget::itemDoubleClicked, &m_window, [this] {
        foundation::Handled([this] { m_charges->DepartmentChosen(); });
    });
}

// Gathers a slip header from three places: the patient from the header boxes, membership, company
// and admission type from the kept hand-over, and the user from the last sign-in. It therefore
// needs a shown patient and a finished sign-in.
SlipHeader ChargeFrame::SlipHeaderOf(const QString& slip, const QDateTime& when) const
{
    SlipHeader h;
    h.slip = slip;
    h.patient = txtPatient->text();
    h.hospNum = txtPno->text();
    h.age = txtAge->text();
    h.sex = txtSex->text();
    h.room = txtRoom->text();
    h.idNum = txtID->text();
    h.doctor = txtDoctor2->text();
    h.membership = m_handOver.membership;
    h.accountCompany = m_handOver.accountCompany;
    h.admissionType = m_handOver.admissionType;
    h.userId = foundation::G().ValidatedUserID;
    h.userName = foundation::G().ValidatedUserName;
    h.printedAt = when;
    h.workstation = db::HostName();
    return h;
}

// Takes over a patient from the chart and tells whether it is the visit already loaded, by
// admission and hospital number without outer blanks. Before the first load the answer is false
// whatever the numbers are. StartEntry must have run, as m_charges is used untested.
bool ChargeFrame::TakeHandOver(const chart::ChartHandOver& handOver)
{
    // Compared before m_handOver is overwritten; afterwards both sides would be the same and each
    // patient would pass as the previous one.
    const bool samePatient = m_loaded && handOver.header.idNum.trimmed() == m_handOver.header.idNum.trimmed() &&
                             handOver.header.hospNum.trimmed() == m_handOver.header.hospNum.trimmed();
    m_handOver = handOver;
    m_handOver.chart = nullptr; // only its values are kept
    if (!handOver.caption.isEmpty())
        m_window.setWindowTitle(handOver.caption);
    ShowHeader(handOver.header);
    // The departments and the visit; another patient starts over: nothing typed for the previous
    // one stays.
    m_charges->Start(handOver);
    return samePatient;
}

void ChargeFrame::ShowHeader(const chart::ChartHeaderValues& h)
{
    const std::pair<QLineEdit*, const QString*> shown[] = {{txtPatient, &h.patient},
                                                           {txtDoctor1, &h.doctor1},
                                                           {txtDoctor2, &h.doctor2},
                                                           {txtDoctor3, &h.doctor3},
                                                           {txtID, &h.idNum},
                                                           {txtPno, &h.hospNum},
                                                           {txtDateAdmitted, &h.dateAdmitted},
                                                           {txtDateDischarged, &h.dateDischarged},
                                                           {txtDob, &h.dob},
                                                           {txtRoom, &h.room},
                                                           {txtAge, &h.age},
                                                           {txtSex, &h.sex},
                                                           {txtBloodType, &h.bloodType},
                                                           {txtStatus, &h.status},
                                                           {txtAdiet, &h.diet},
                                                           {txtDiagnosis, &h.diagnosis}};
    for (const auto& [box, text] : shown)
        box->setText(*text);
    // setText leaves the cursor at the end of the text, so this has to follow the loop for long
    // values to be shown from their beginning.
    ui::ShowTextsFromStart(*fraHeader);
}

// Empties the boxes only. m_handOver keeps its membership, company and admission type, which the
// slip methods still read.
void ChargeFrame::ClearHeader()
{
    for (const BoxName& b : kBoxNames)
        (this->*b.box)->clear();
}

// Reloads the posted charges of the patient in the header boxes for the current station, so
// ShowHeader must come first. The columns from hideFrom on get width 0; a negative hideFrom hides
// none.
void ChargeFrame::LoadChargesPosted(int cols,
                                    const std::function<void()>& setWidths,
                                    bool hiddenWhileSized,
                                    int hideFrom)
{
    ui::FlexGrid& g = *mshflexList;
    if (hiddenWhileSized)
        g.hide();
    g.Clear();
    g.SetRedraw(false);
    g.SetRows(2);
    // The headings cover columns 0 to 6. SetCols follows, so that the window's own column count is
    // in force when setWidths runs; column 7 is later shown as a date.
    g.SetFormatString(QStringLiteral("  |<Dept. |<Item. #|< Item   Description    |<QTY|<Amount |<ChargeSlip #"));
    g.SetCols(cols);
    setWidths();
    if (hiddenWhileSized)
        g.show();
    const db::Recordset rs = foundation::Db().callProc(QStringLiteral("PATIENT_DATA..List_All_ERCharges"),
                                                       {txtPno->text(), txtID->text(), foundation::G().StationID});
    if (rs.IsEmpty()) {
        g.SetRows(2);
    } else {
        foundation::BindRecordset(g, rs);
        foundation::ShowDateColumn(g, 7);
        // Runs after the binding, on the column count found then: with hideFrom 8 and 11 columns,
        // columns 8, 9 and 10 are closed.
        for (int c = hideFrom; hideFrom >= 0 && c < g.Cols(); ++c)
            g.SetColWidth(c, 0);
    }
    ShowList(rs.IsEmpty());
    g.SetRedraw(true);
}

// Shares the list's width out in twips, by whole-number division. At 9000 twips, first is 600, so
// the columns from 1 get 600, 692, 4500, 450, 1260 or 0, 1360 and the fixed 2000. The list needs
// at least eight columns for this.
void ChargeFrame::SizeChargesPostedColumns()
{
    ui::FlexGrid& g = *mshflexList;
    const int w = static_cast<int>(std::lround(g.width() * ui::TwipsPerPixel));
    const int first = w / 15;
    g.SetColWidth(1, first);
    g.SetColWidth(2, w / 13);
    g.SetColWidth(3, static_cast<int>(std::lround(first * 7.5)));
    g.SetColWidth(4, w / 20);
    // Width 0 hides the amounts where the hospital does not show them; the column stays, so the
    // later column numbers hold.
    g.SetColWidth(5, foundation::G().HospitalShowAmount ? first * 2 + 60 : 0);
    g.SetColWidth(6, first * 2 + 160);
    g.SetColWidth(7, 2000);
}

// Enabled also serves as the mark for "has lines": ListLineChosen and OnListLine test it before
// they touch a row.
void ChargeFrame::ShowList(bool empty)
{
    txtMessage->setVisible(empty);
    mshflexList->setEnabled(!empty);
}

void ChargeFrame::ListLineChosen(bool reprintWhenSlipsPrint)
{
    // Row 0 is the heading, so a chosen row below 1 is no charge line.
    if (!mshflexList->isEnabled() || ui::ChosenRow(*mshflexList) < 1)
        return;
    // With reprintWhenSlipsPrint set, reprinting is offered only where the hospital prints charge
    // slips; otherwise a chosen line is enough.
    cmdOption[0]->setEnabled(!reprintWhenSlipsPrint || foundation::G().HospitalPrintChargeSlip);
    cmdOption[1]->setEnabled(true);
    cmdOption[1]->setVisible(true);
}

void ChargeFrame::DisableOptions()
{
    cmdOption[0]->setEnabled(false);
    cmdOption[1]->setEnabled(false);
}

// Qt sends ActivationChange on losing activation as well as on gaining it, so isActiveWindow picks
// out the gain. Until m_loaded is set, activations do not count.
bool ChargeFrame::ActivatedAfterLoad(const QEvent& event) const
{
    return event.type() == QEvent::ActivationChange && m_window.isActiveWindow() && m_loaded;
}

void ChargeFrame::CloseAsking()
{
    if (!ui::MayClose(true, m_leaveQuestion))
        return;
    // Closing a visible QDialog runs reject(), where MayReject may be consulted. The flag tells it
    // that the question has been answered, so the user is not asked twice; it is cleared
    // afterwards so that a later close asks again.
    m_leaveAnswered = true;
    m_window.close();
    m_leaveAnswered = false;
}

bool ChargeFrame::MayReject() const
{
    // m_charges may still be null when the window is dismissed before StartEntry; that counts as
    // having no entries.
    return m_leaveAnswered || ui::MayClose(m_charges && m_charges->Keys().HasEntries(), m_leaveQuestion);
}

// True means blank paper. The NursingPlainSlipPrint setting answers without asking; otherwise only
// Yes selects the preprinted form, and No is the default button.
bool ChargeFrame::PlainPaperSlip(bool reprint, const QString& title)
{
    if (foundation::G().NursingPlainSlipPrint)
        return true;
    const QString question = reprint ? QStringLiteral("Reprint Charge Slip! [YES] Preprinted Form [NO] Blank Paper")
                                     : QStringLiteral("Print Charge Slip! [YES] Preprinted Form [NO] Blank Paper");
    return ui::Ask(ui::YesDoes::Prints, question, ui::vbYesNo | ui::vbInformation | ui::vbDefaultButton2, title) !=
           ui::vbYes;
}

void ChargeFrame::RunCommand(int index, std::initializer_list<std::function<void()>> actions)
{
    // The negative test comes first, because a negative index converted to size_t would turn into
    // a huge number. An index without an action is ignored.
    if (index < 0 || size_t(index) >= actions.size())
        return;
    foundation::Handled(*(actions.begin() + index));
}

// The order of the actions is the order of the buttons: 0 saves, 1 ignores all, 2 closes, 3
// refreshes, 4 deletes a line. The captions the window gives AddCommandRow must follow it.
void ChargeFrame::RunAssessmentCommand(int index,
                                       const std::function<void()>& save,
                                       const std::function<void()>& refresh)
{
    RunCommand(index,
               {save,
                [this] { m_charges->IgnoreAll(); },
                [this] { CloseAsking(); },
                refresh,
                [this] { m_charges->DeleteLine(); }});
}

AssessmentSlip ChargeFrame::SlipToSave(const std::function<AssessmentSlip()>& ofGrid,
                                       const QString& user,
                                       const chart::RequestingDoctor& doctor) const
{
    // Comes before ofGrid because GridSlip stamps the slip with G().ServerDateTime.
    foundation::GetServerDate();
    AssessmentSlip slip = ofGrid();
    // Replaces the user that GridSlip took from the globals with the one the caller signed in.
    slip.userId = user;
    slip.doctorCode = doctor.code;
    slip.doctorName = doctor.name;
    return slip;
}

// Runs an action only when it is set, the list has lines and a line below the heading is taken;
// otherwise nothing happens. The tests run inside Handled together with the action.
void ChargeFrame::OnListLine(const std::function<void()>& action)
{
    foundation::Handled([this, &action] {
        if (action && mshflexList->isEnabled() && ui::TakenRow(*mshflexList) >= 1)
            action();
    });
}

// Keeps the window's actions for the list and, with wireClicks, connects the mouse and keys to
// them. BuildList must have run by then. Wire only once: a second call would add a second set of
// connections and run each click twice. The connections look the actions up in m_slipList at each
// click, so replaced actions take effect without rewiring.
void ChargeFrame::AttachSlipList(SlipListActions actions, bool wireClicks)
{
    m_slipList = std::move(actions);
    if (!wireClicks)
        return;
    QObject::connect(mshflexList, &ui::FlexGrid::cellClicked, &m_window, [this] {
        foundation::Handled([this] { mshflexList_Click(); });
    });
    // Not wrapped in Handled here, since OnListLine does that itself.
    QObject::connect(mshflexList, &ui::FlexGrid::cellDoubleClicked, &m_window, [this] { mshflexList_DblClick(); });
    AttachPostedListKeys(*mshflexList, {[this] { mshflexList_Click(); }, [this] { mshflexList_DblClick(); }, {}, {}});
}

void ChargeFrame::mshflexList_Click()
{
    if (m_slipList.chosen)
        m_slipList.chosen();
}

void ChargeFrame::mshflexList_DblClick()
{
    // A double click revokes the single charge where the window has such an action, and otherwise
    // falls back to revoke.
    OnListLine(m_slipList.revokeOne ? m_slipList.revokeOne : m_slipList.revoke);
}

void ChargeFrame::cmdOption_Click(int index)
{
    OnListLine(index == 0 ? m_slipList.reprint : m_slipList.revoke);
}

// Checks the grid before a slip is saved and returns false once a refusal has been shown. One
// complete line is enough; GridSlip later leaves out the incomplete ones. A line with a
// description but no quantity stops the save even when others are complete.
bool ChargeFrame::SlipReadyToSave(const BlankSlipTexts& texts)
{
    const QString title = QStringLiteral("Notification");
    ui::FlexGrid& g = *mshflexEntry;
    // Returns false so that a refusal can be shown and returned in one statement.
    const auto blank = [&g, &title](const QString& text) {
        ui::MsgBox(text, ui::vbExclamation, title);
        ui::FocusRefusedField(&g);
        return false;
    };
    // Two rows are the heading and a single line, so this refusal is for a grid where nothing has
    // been started. With more lines, a blank first department is left to the tests below.
    if (g.TextMatrix(1, ChargeCol::Dept).trimmed().isEmpty() && g.Rows() == 2)
        return blank(texts.firstLineBlank);
    QString descriptions;
    bool anyComplete = false;
    for (int r = 1; r < g.Rows(); ++r) {
        const QString description = g.TextMatrix(r, ChargeCol::Description);
        if (!description.isEmpty() && g.TextMatrix(r, ChargeCol::Qty).isEmpty()) {
            ui::MsgBox(
                QStringLiteral("Please enter quantity to request for ") + description + u'.', ui::vbInformation, title);
            // The editor may still lie over another cell, so it is put away before the current
            // cell moves.
            txtEntry->hide();
            txtEntry->clear();
            // The keys on the quantity the refusal asks for.
            g.SetRow(r);
            g.SetCol(ChargeCol::Qty);
            ui::FocusRefusedField(&g);
            return false;
        }
        // Joined only to learn whether any line has a description; descriptions made of blanks add
        // nothing.
        descriptions += description.trimmed();
        anyComplete = anyComplete || m_charges->Keys().CompleteRow(r);
    }
    // Nothing complete to store: the grid stays as typed, no number is drawn and nothing prints.
    if (descriptions.trimmed().isEmpty())
        return blank(texts.nothingDescribed);
    if (!anyComplete)
        return blank(texts.noneComplete);
    return true;
}

// The grid's lines are read where every assessment grid keeps them (GridLine).
static_assert(ChargeCol::Line == 0 && ChargeCol::Dept == 1 && ChargeCol::Code == 2 && ChargeCol::Description == 3 &&
              ChargeCol::Qty == 4 && ChargeCol::UnitPrice == 5 && ChargeCol::Amount == 6 && ChargeCol::PSIFlag == 11 &&
              ChargeCol::PSITank == 14);

// Copies the complete lines of the entry grid into a slip, skipping the heading row. The optional
// more function receives each line with its grid row, so a window can add values from further
// columns. If no line is complete the slip has no lines, which SlipReadyToSave rules out
// beforehand.
AssessmentSlip ChargeFrame::GridSlip(const QString& hospNum,
                                     const QString& idNum,
                                     const QString& name,
                                     const std::function<void(AssessmentLine&, int row)>& more) const
{
    AssessmentSlip slip;
    slip.hospNum = hospNum;
    slip.idNum = idNum;
    slip.patientName = name;
    slip.when = foundation::G().ServerDateTime;
    slip.userId = foundation::G().ValidatedUserID;
    for (int r = 1; r < mshflexEntry->Rows(); ++r) {
        if (!m_charges->Keys().CompleteRow(r))
            continue;
        AssessmentLine line = GridLine(*mshflexEntry, r);
        if (more)
            more(line, r);
        slip.lines.append(line);
    }
    return slip;
}

// Take this before a sign-in or question opens. The QPointer turns null if the widget is destroyed
// meanwhile, and ShowSlipForm then sends the keys to the grid.
QPointer<QWidget> ChargeFrame::ReprintAskedFrom() const
{
    return m_window.focusWidget();
}

// Sets the user a reprint is made under. With NoValidationReprinting the current employee is taken
// without a dialog; otherwise the sign-in's outcome is read from ValidatedUserID. An empty ID
// leads to the question, and Yes starts the round again.
bool ChargeFrame::SignedInToReprint()
{
    for (;;) {
        if (foundation::Parameters().NoValidationReprinting()) {
            foundation::G().ValidatedUserName = foundation::EmployeeName();
            foundation::G().ValidatedUserID = foundation::EmployeeCode();
        } else {
            foundation::SignInForCommand(&m_window);
        }
        if (!foundation::G().ValidatedUserID.isEmpty())
            return true;
        if (ui::Ask(ui::YesDoes::SignsInAgain,
                    QStringLiteral("Can't reprint this assessment. \r\nAre you sure you want to reprint this "
                                   "assessment?"),
                    ui::vbInformation | ui::vbYesNo,
                    QStringLiteral("Confirmation")) != ui::vbYes)
            return false;
    }
}

// Builds the seventeen values for the slip report by position, so a value added or moved here must
// be matched in the report. A reprintOf that is present marks a reprint, even if its text is
// empty. An original shows the signed-in user instead: ID 1042 gives "(1042) " followed by the
// name.
QVariantList ChargeFrame::SlipFormValues(const QString& slip,
                                         const QString& when,
                                         const QString& doctor,
                                         const std::optional<QString>& reprintOf,
                                         const QString& remarks) const
{
    const QString& signedIn = foundation::G().ValidatedUserName;
    return {slip,
            txtPatient->text(),
            txtPno->text(),
            txtAge->text().trimmed() + QStringLiteral(" / ") + txtSex->text().trimmed(),
            m_handOver.membership,
            m_handOver.accountCompany,
            txtRoom->text(),
            txtID->text(),
            when,
            when,
            doctor,
            m_handOver.admissionType,
            signedIn,
            reprintOf ? *reprintOf : u'(' + foundation::G().ValidatedUserID.trimmed() + QStringLiteral(") ") + signedIn,
            reprintOf ? SlipPosterName(*reprintOf) : signedIn,
            reprintOf ? QStringLiteral("REPRINTED COPY") : QStringLiteral("ORIGINAL COPY"),
            remarks};
}

void ChargeFrame::ShowSlipForm(const QVariantList& values,
                               const QString& caption,
                               bool medicationSheetViewer,
                               const QPointer<QWidget>& keysBack)
{
    shell::LoadReport(foundation::ProgramFolder() + QStringLiteral("\\Reports\\Assessment_Slip_BlankForm.rpt"), values);
    // The report has to be loaded with its values before it is shown. If the remembered widget is
    // gone or was never given, KeysBackToGrid chooses where the keys return.
    shell::ShowReport(
        false, caption, false, medicationSheetViewer, 125, keysBack ? keysBack.data() : KeysBackToGrid(txtEntry, mshflexEntry));
}

} // namespace charges
