/*
 * Lists a visit's vital signs in a grid and lets a nurse enter, correct, delete and print them.
 * Enter in a box checks that one value; Save checks the entry again, asks for a sign-in and passes
 * one filled reading to the insert or the update, each of which runs in its own transaction. Edit
 * copies the chosen grid row into the boxes and remembers its transaction number, and the visible
 * Cancel button is what marks edit mode. Every reload of the list ends edit mode and empties the
 * boxes. The button handlers catch exceptions and show them, while the free functions and
 * LoadVitalSigns let them through.
 */
#include "chart/clinical/VitalSignsTab.h"

#include "chart/ClinicalChart.h"
#include "chart/clinical/ctrlVSDateAndTime.h"
#include "components/NurseRequests.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "foundation/BoundGrid.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/SharedHelpers.h"
#include "foundation/StationLog.h"
#include "foundation/StationLogRemarks.h"
#include "foundation/clsParameters.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "shell/ShellGlobals.h"
#include "shell/reports/ReportLoader.h"
#include "text/Convert.h"
#include "ui/FlexGrid.h"
#include "ui/KeyFilter.h"
#include "ui/ListOffer.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <array>
#include <stdexcept>

namespace chart {

// The position in this list decides the profile number that is saved: index + 1, so "Every Hour"
// at index 1 is written as "2". Reordering the entries or inserting one in the middle would give
// numbers already stored another meaning.
const std::array<QString, 6> MonitoringProfile{
    QStringLiteral("Once Every Shift"), QStringLiteral("Every Hour"),       QStringLiteral("Every 2 hours"),
    QStringLiteral("Every 4 hours"),    QStringLiteral("Every 15 minutes"), QStringLiteral("Every 30 minutes"),
};

namespace {

using foundation::G;
using foundation::Parameters;

const QString kNotification = QStringLiteral("Notification");
const QString kConfirmation = QStringLiteral("Confirmation");
const QString kCrLf = QStringLiteral("\r\n");

// Grid column numbers, starting at 1 because column 0 is the narrow leading column. They have to
// follow the order of the format string, the widths and the field list in LoadVitalSigns: the
// field at index c lands in column c + 1, so "Encoder" at index 6 fills ColEncoder, 7.
enum Col { ColDateTime = 1, ColBP, ColTemp, ColRR, ColPR, ColOS, ColEncoder, ColItemID, ColProtocol, ColRemarks,
           ColRemarks2, ColSchedule, ColTransNum };

void Refuse(const QString& text)
{
    ui::MsgBox(text, ui::vbCritical, kNotification);
}

components::NurseRequestLists& VitalSignList()
{
    // The cast gives null both when no list object is registered and when the registered one is of
    // another type. Either way the call raises here, before a null pointer can be used, and the
    // caller's catch shows the message.
    auto* lists = dynamic_cast<components::NurseRequestLists*>(shell::Siblings().NurseRequests.get());
    if (!lists)
        throw std::runtime_error("Object variable or With block variable not set");
    return *lists;
}

// The header's admission date ("mm/dd/yyyy", with its time or not).
QDate AdmissionDate(const QString& header)
{
    const QString t = text::TrimBlanks(header);
    // The reading with a time is tried first; a header that holds just a date fails it and falls
    // through to the date parser.
    const QDateTime when = text::ParseDateTime(t);
    return when.isValid() ? when.date() : text::ParseDate(t);
}

QString OnlyAuthorText(const QString& encoder)
{
    return QStringLiteral("Sorry, only Mr./Ms. ") + encoder + QStringLiteral(" may delete this patient's vital signs.");
}

} // namespace

// Writes a new reading through two stored procedures under one transaction. Commit comes last, so
// an exception from either call leaves the function without committing the other's work.
void SaveNewVitalSigns(const VitalSignReading& r)
{
    db::Connection& conn = foundation::Db();
    db::TransactionGuard tx(conn);
    // The parameters go by position and are nearly all text, so the compiler would not notice two
    // of them swapped. Here the pulse rate comes before the respiratory rate, while the grid
    // columns have them the other way round.
    conn.callProc(QStringLiteral("STATION..Nurse_UpdateVitalSigns"),
                  {r.idNum, r.taken, r.bloodPressure, r.temperature, r.pulseRate, r.respiratoryRate, r.nurseId,
                   r.oxygenSaturation, r.protocol, r.profileId, QStringLiteral("DONE"), QStringLiteral("")});
    db::ReachSaveProbe("reading");
    conn.callProc(QStringLiteral("STATION..sp_Update_MarkerForMonitor"),
                  {r.idNum, r.bloodPressure, r.temperature, r.pulseRate, r.respiratoryRate, r.nurseId, r.protocol,
                   r.profileId, QStringLiteral("DONE")});
    db::ReachSaveProbe("commit");
    tx.Commit();
}

// Overwrites a stored reading and logs the new values in the same transaction, so a correction and
// its log row are committed together. NInitial is overwritten as well: whoever signs the
// correction is from then on the author that Check_VitalSignAuthor finds.
void SaveEditedVitalSigns(const QString& transNum, const VitalSignReading& r)
{
    db::Connection& conn = foundation::Db();
    db::TransactionGuard tx(conn);
    // The visit number stands in the condition beside the transaction number, so a number that
    // belongs to another visit changes nothing and is reported as no longer on file.
    const int changed = conn.execute(
        QStringLiteral("UPDATE STATION..tbNurseVitalSigns SET TRANSDATE = ?, BP = ?, TEMPERATURE = ?, PULSERATE = ?, "
                       "RESPRATE = ?, NInitial = ?, O2Sat = ?, Protocol = ?, ProcItemID = ? "
                       "WHERE TransNum = ? AND IDNUM = ?"),
        {r.taken, r.bloodPressure, r.temperature, r.pulseRate, r.respiratoryRate, r.nurseId, r.oxygenSaturation,
         r.protocol, r.profileId, transNum, r.idNum});
    // An update that matches no row is not an SQL error. Without this test a reading deleted
    // meanwhile at another station would look saved, and a log row would be written for a change
    // that never happened.
    if (changed == 0)
        throw db::DbError(QStringLiteral("The vital signs %1 of %2 are no longer on file.").arg(transNum, r.idNum));
    const QString semi = QStringLiteral(";");
    // The remark is one line separated by semicolons: transaction number, time taken, blood
    // pressure, temperature, pulse rate, respiratory rate, oxygen saturation, protocol, profile
    // number. It holds the values after the change, not those before it.
    foundation::WriteStationLog(r.idNum,
                                foundation::remarks::UpdateVitalSigns + transNum + semi +
                                    text::FormatDateTime(r.taken) + semi + r.bloodPressure + semi + r.temperature +
                                    semi + r.pulseRate + semi + r.respiratoryRate + semi + r.oxygenSaturation + semi +
                                    r.protocol + semi + r.profileId,
                                r.nurseId, G().StationID);
    db::ReachSaveProbe("commit");
    tx.Commit();
}

// Deletes one reading of the visit and logs who did it, both in one transaction. As with the
// update, zero deleted rows raises before the log is written. The remark keeps just the
// transaction number, so the deleted values cannot be recovered from it.
void DeleteVitalSigns(const QString& transNum, const QString& idNum, const QString& userId)
{
    db::Connection& conn = foundation::Db();
    db::TransactionGuard tx(conn);
    const int changed = conn.execute(
        QStringLiteral("DELETE FROM STATION..TBNURSEVITALSIGNS WHERE TransNum = ? AND IDNUM = ?"), {transNum, idNum});
    if (changed == 0)
        throw db::DbError(QStringLiteral("The vital signs %1 of %2 are no longer on file.").arg(transNum, idNum));
    foundation::WriteStationLog(idNum, foundation::remarks::DeleteVitalSigns + transNum, userId, G().StationID);
    db::ReachSaveProbe("commit");
    tx.Commit();
}

// Answers true only when number, visit and author all match one row. A reading that no longer
// exists therefore answers false, just as one written by somebody else does; a failed query raises
// instead of answering.
bool Check_VitalSignAuthor(const QString& transNum, const QString& idNum, const QString& userId)
{
    const db::Recordset rs = foundation::Db().open(
        QStringLiteral("SELECT TOP 1 1 AS Found FROM STATION..TBNURSEVITALSIGNS "
                       "WHERE TRANSNUM = ? and IDNUM = ? and NInitial = ?"),
        {transNum, idNum, userId});
    return !rs.IsEmpty();
}

// Creates the controls, lays them out and connects the buttons; no data is read until
// Get_VitalSigns or LoadVitalSigns runs. Members are initialised in the order of their
// declaration, so the two group boxes must stay declared ahead of the fields that take them as
// parent.
VitalSignsTab::VitalSignsTab(const IClinicalChart& chart, QWidget* parent)
    : QWidget(parent)
    , mshflexProcessed3(ui::named<ui::FlexGrid>(this, QStringLiteral("mshflexProcessed_3")))
    , fraVitalSigns(ui::named<QGroupBox>(this, QStringLiteral("fraVitalSigns"), QStringLiteral("Vital Signs Data Entry")))
    , txtBloodPressure{ui::named<QLineEdit>(fraVitalSigns, QStringLiteral("txtBloodPressure_0")),
                       ui::named<QLineEdit>(fraVitalSigns, QStringLiteral("txtBloodPressure_1"))}
    , txtTemperature(ui::named<QLineEdit>(fraVitalSigns, QStringLiteral("txtTemperature")))
    , txtRespiratoryrate(ui::named<QLineEdit>(fraVitalSigns, QStringLiteral("txtRespiratoryrate")))
    , txtPulserate(ui::named<QLineEdit>(fraVitalSigns, QStringLiteral("txtPulserate")))
    , txtO2Sat(ui::named<QLineEdit>(fraVitalSigns, QStringLiteral("txtO2Sat")))
    , fraMonitoringProfile(ui::named<QGroupBox>(this, QStringLiteral("fraMonitoringProfile"),
                                                QStringLiteral("Change Monitoring Profile")))
    , cmbProfile(ui::named<QComboBox>(fraMonitoringProfile, QStringLiteral("cmbProfile")))
    , ctrlVSDateAndTime1(ui::named<ctrlVSDateAndTime>(this, QStringLiteral("ctrlVSDateAndTime1")))
    , cmdSaveVitalSign(ui::named<QPushButton>(this, QStringLiteral("cmdSaveVitalSign"), QStringLiteral("&Save")))
    , cmdEditVitalSigns(ui::named<QPushButton>(this, QStringLiteral("cmdEditVitalSigns"), QStringLiteral("Edit")))
    , cmdDeleteVitalSign(ui::named<QPushButton>(this, QStringLiteral("cmdDeleteVitalSign"), QStringLiteral("Delete")))
    , cmdCancelEditVitalSigns(
          ui::named<QPushButton>(this, QStringLiteral("cmdCancelEditVitalSigns"), QStringLiteral("Cancel")))
    , cmdPrintVitalSigns(ui::named<QPushButton>(this, QStringLiteral("cmdPrintVitalSigns"), QStringLiteral("&Print")))
    , m_chart(chart)
{
    // The limits are indexed by box number, so they must stay in the order of the box constants
    // that BoxAt switches on. They count characters, the decimal point included: "37.5" needs all
    // four.
    const int longest[BoxCount] = {3, 3, 4, 3, 3, 3};
    for (int b = 0; b < BoxCount; ++b) {
        BoxAt(b)->setMaxLength(longest[b]);
        // The filter is what gives these boxes their Enter checks and their restriction on typed
        // characters; a box left out of this loop would have neither.
        BoxAt(b)->installEventFilter(this);
    }
    for (const QString& item : MonitoringProfile)
        cmbProfile->addItem(item);
    // Adding the first item to an empty combo box selects it. Going back to -1 leaves no profile
    // chosen, and a save then writes an empty profile number and protocol unless the nurse picks
    // one.
    cmbProfile->setCurrentIndex(-1);
    cmdCancelEditVitalSigns->hide();

    auto* entry = new QGridLayout(fraVitalSigns);
    auto* bp = new QHBoxLayout;
    bp->addWidget(txtBloodPressure[0]);
    bp->addWidget(new QLabel(QStringLiteral("/"), fraVitalSigns));
    bp->addWidget(txtBloodPressure[1]);
    bp->addWidget(new QLabel(QStringLiteral("mmHg"), fraVitalSigns));
    entry->addWidget(new QLabel(QStringLiteral("Blood Pressure"), fraVitalSigns), 0, 0);
    entry->addLayout(bp, 0, 1);
    // The captions and units run parallel to the array of boxes below: entry i of both goes into
    // grid row i + 1, under the blood pressure in row 0.
    const std::pair<const char*, const char*> rows[] = {
        {"Temperature", "\u00b0C"}, {"Respiratory Rate", "/ min."}, {"Pulse Rate", "/ min"}, {"Oxygen Saturation", ""}};
    QLineEdit* boxes[] = {txtTemperature, txtRespiratoryrate, txtPulserate, txtO2Sat};
    for (int i = 0; i < 4; ++i) {
        entry->addWidget(new QLabel(QString::fromUtf8(rows[i].first), fraVitalSigns), i + 1, 0);
        entry->addWidget(boxes[i], i + 1, 1);
        entry->addWidget(new QLabel(QString::fromUtf8(rows[i].second), fraVitalSigns), i + 1, 2);
    }
    (new QVBoxLayout(fraMonitoringProfile))->addWidget(cmbProfile);

    auto* side = new QVBoxLayout;
    side->addWidget(fraVitalSigns);
    side->addWidget(fraMonitoringProfile);
    side->addWidget(ctrlVSDateAndTime1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdSaveVitalSign, cmdEditVitalSigns, cmdDeleteVitalSign, cmdCancelEditVitalSigns,
                           cmdPrintVitalSigns})
        buttons->addWidget(b);
    side->addLayout(buttons);
    side->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(mshflexProcessed3, 1);
    layout->addLayout(side);
    // The tab order is chained by hand in the order of entry, from systolic to the profile. With
    // plain layout code it would follow the order in which the widgets were created.
    setTabOrder(txtBloodPressure[0], txtBloodPressure[1]);
    setTabOrder(txtBloodPressure[1], txtTemperature);
    setTabOrder(txtTemperature, txtRespiratoryrate);
    setTabOrder(txtRespiratoryrate, txtPulserate);
    setTabOrder(txtPulserate, txtO2Sat);
    setTabOrder(txtO2Sat, cmbProfile);

    connect(cmdSaveVitalSign, &QPushButton::clicked, this, &VitalSignsTab::cmdSaveVitalSign_Click);
    connect(cmdEditVitalSigns, &QPushButton::clicked, this, &VitalSignsTab::cmdEditVitalSigns_Click);
    connect(cmdCancelEditVitalSigns, &QPushButton::clicked, this, &VitalSignsTab::cmdCancelEditVitalSigns_Click);
    connect(cmdDeleteVitalSign, &QPushButton::clicked, this, &VitalSignsTab::cmdDeleteVitalSign_Click);
    connect(cmdPrintVitalSigns, &QPushButton::clicked, this, &VitalSignsTab::cmdPrintVitalSigns_Click);
}

// Maps a box number to its field. The loops that set up, clear and recognise the boxes all go
// through here. Any number without a case of its own ends at oxygen saturation, so a newly added
// box needs its own case.
QLineEdit* VitalSignsTab::BoxAt(int box) const
{
    switch (box) {
    case Systolic:
        return txtBloodPressure[0];
    case Diastolic:
        return txtBloodPressure[1];
    case Temperature:
        return txtTemperature;
    case RespiratoryRate:
        return txtRespiratoryrate;
    case PulseRate:
        return txtPulserate;
    default:
        return txtO2Sat;
    }
}

// The Cancel button doubles as the edit flag. isHidden tells whether it was hidden explicitly,
// whereas isVisible would also turn false while the tab itself is not on screen and would make an
// open edit look like a new entry.
bool VitalSignsTab::EditMode() const
{
    return !cmdCancelEditVitalSigns->isHidden();
}

// Reads a cell of the chosen row and answers an empty text for the header, for a row outside the
// grid and for a missing column. Edit and Delete rely on this: an empty transaction number means
// there is no reading to work on.
QString VitalSignsTab::Cell(int col) const
{
    const int row = ui::TakenRow(*mshflexProcessed3);
    if (row < 1 || row >= mshflexProcessed3->Rows() || col >= mshflexProcessed3->Cols())
        return QString();
    return mshflexProcessed3->TextMatrix(row, col);
}

void VitalSignsTab::ClearBoxes()
{
    for (int b = 0; b < BoxCount; ++b)
        BoxAt(b)->clear();
}

// Clears the remembered number and hides Cancel together, because EditMode looks at the button
// while the save takes the number. Changing just one of them would leave the two disagreeing.
void VitalSignsTab::SetEntryMode()
{
    m_editingTransNum.clear();
    cmdCancelEditVitalSigns->hide();
}

// The entry point for callers without a try block of their own: a failed load ends in an error box
// here. Delete calls LoadVitalSigns directly, since its own catch already shows the error.
void VitalSignsTab::Get_VitalSigns()
{
    try {
        LoadVitalSigns();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// Rebuilds the whole tab: leaves edit mode, empties the boxes, sets the date pickers from the
// server's clock and fills the grid again. Anything typed but not saved is lost, so it belongs
// after a save or delete or when the tab is opened.
void VitalSignsTab::LoadVitalSigns()
{
    SetEntryMode();
    ClearBoxes();
    const bool editDelete = G().NursingEditDeleteVitalSigns;
    cmdEditVitalSigns->setVisible(editDelete);
    cmdDeleteVitalSign->setVisible(editDelete);

    // GetServerDate has to run before the next line, which picks up the server time from the
    // shared globals; the station's own clock is not used.
    foundation::GetServerDate();
    const QDateTime server = G().ServerDateTime;
    // The admission date goes in as the first argument and the server's date as the second and
    // third. Edit passes the reading's own date as the third instead, to show when it was taken.
    ctrlVSDateAndTime1->dtpVSDate_Value(AdmissionDate(m_chart.ClinicalDateAdmitted()),
                                        server.date(), server.date());
    ctrlVSDateAndTime1->dtpVSTime_Value(server.time());

    ui::FlexGrid& grid = *mshflexProcessed3;
    grid.SetRedraw(false);
    // A read that fails leaves the grid emptied and drawn, never frozen on the rows shown before.
    auto redraw = qScopeGuard([&grid] { grid.SetRedraw(true); });
    // Down to the header and one empty row before the cells are emptied; the format string
    // gives the columns.
    grid.SetRows(2);
    grid.Clear();
    grid.SetFormatString(QStringLiteral("  |<Date / Time         |<BP      |<Temp. |<R.R |<P.R  |<O.S. |<Encoder |< |< |< "
                                        "|< |<ScheduleTime|<Transaction Number"));
    // One width for each of the 14 columns, 0 to 13. The 1 and 0 entries shrink columns that exist
    // to carry data: protocol and transaction number are still read through Cell.
    const int widths[] = {1, 1901, 801, 601, 526, 451, 451, 1701, 1, 1, 1, 1, 1901, 0};
    for (int c = 0; c < 14; ++c)
        grid.SetColWidth(c, widths[c]);

    db::Recordset rs = VitalSignList().GetRequests(foundation::Db(), m_chart.ClinicalIdNum(),
                                                   components::NurseRequestLists::VitalSigns);
    const QStringList fields{QStringLiteral("Date / Time"),      QStringLiteral("BLOOD PRESSURE"),
                             QStringLiteral("Temperature"),      QStringLiteral("RESPIRATORY RATE"),
                             QStringLiteral("Pulse RATE"),       QStringLiteral("Oxygen Saturation"),
                             QStringLiteral("Encoder"),          QStringLiteral("ItemID"),
                             QStringLiteral("Protocol"),         QStringLiteral("Remarks"),
                             QStringLiteral("Remarks2"),         QStringLiteral("ScheduleTime")};
    // Each field's position, found once for the whole list (a missing one fails at the first
    // row as its name would).
    std::array<int, 12> positions{};
    // The array has exactly as many places as there are field names, 12. A name added to the list
    // needs the array enlarged too, or this loop writes past its end.
    for (int c = 0; c < fields.size(); ++c)
        positions[static_cast<std::size_t>(c)] = rs.FieldIndex(fields.at(c));
    const int transNum = rs.FieldIndex(QStringLiteral("TransNum"));
    // One row per reading, then the one empty row the grid always ends with.
    grid.SetRows(rs.RecordCount() + 2);
    int row = 1;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext(), ++row) {
        for (int c = 0; c < fields.size(); ++c)
            grid.SetTextMatrix(row, c + 1, rs.Text(positions[static_cast<std::size_t>(c)]));
        // The transaction number is filled in only when the setting allows edit and delete.
        // Without it Cell(ColTransNum) stays empty, and the delete handler stops at its first
        // test.
        if (editDelete)
            grid.SetTextMatrix(row, ColTransNum, rs.Text(transNum));
    }
    // The reading's date and time and the nurse's name read whole: their columns widen to the
    // longest text they hold.
    for (const int c : {1, 7})
        foundation::WidenColumnFor(grid, c, foundation::LongestText(grid, c));
    redraw.dismiss();
    // The guard is dismissed first because drawing is switched on here by hand, before the row is
    // selected; otherwise it would be switched on a second time at the end of the function.
    grid.SetRedraw(true);
    grid.SetRow(1);
}

// Handles key presses in the reading boxes and hands everything else to QWidget. Returning true
// swallows the key: that is how Enter is kept from travelling further and how a character that is
// not allowed never reaches the box.
bool VitalSignsTab::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    int box = -1;
    for (int b = 0; b < BoxCount; ++b)
        if (watched == BoxAt(b))
            box = b;
    if (box < 0)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        // The exception is caught inside the filter because Qt does not support exceptions thrown
        // out of an event handler.
        try {
            if (CheckOnEnter(box))
                ui::FocusNextField(BoxAt(box));
        } catch (const std::exception& e) {
            foundation::ShowErrorBox(e);
        }
        return true;
    }
    // Only digits, "." and "/" are typed into these boxes; keys without a character pass.
    const QString typed = key->text();
    // Codes below 32 and 127 are control characters. Letting them through keeps Backspace, Tab and
    // Ctrl shortcuts working in the box.
    if (typed.isEmpty() || typed.at(0).unicode() < 32 || typed.at(0).unicode() == 127)
        return QWidget::eventFilter(watched, event);
    for (const QChar c : typed)
        if (!c.isDigit() && c != u'.' && c != u'/')
            return true;
    return QWidget::eventFilter(watched, event);
}

// Lets the nurse confirm an unusual value. Yes accepts it as typed; any other answer puts the
// focus back on the box and leaves its text there to be corrected.
bool VitalSignsTab::AskEntryCorrect(QLineEdit* box)
{
    if (ui::Ask(ui::YesDoes::GoesOn,
                QStringLiteral("Is this entry correct?"),
                ui::vbQuestion | ui::vbYesNo,
                kConfirmation) == ui::vbYes)
        return true;
    ui::FocusRefusedField(box);
    return false;
}

void VitalSignsTab::FocusFirstReading()
{
    if (txtBloodPressure[0]->isEnabled() && txtBloodPressure[0]->isVisible())
        txtBloodPressure[0]->setFocus(Qt::OtherFocusReason);
}

// Compares the two pressures and clears both when diastolic is the higher one: 80 over 120 is
// refused since 120 > 80. It runs after either box, so it also catches a new systolic value that
// no longer fits the diastolic already entered.
bool VitalSignsTab::CheckBloodPressurePair()
{
    if (text::Val(txtBloodPressure[1]->text()) > text::Val(txtBloodPressure[0]->text())) {
        Refuse(QStringLiteral("Please verify blood pressure. Systolic must always be higher than diastolic."));
        txtBloodPressure[0]->clear();
        txtBloodPressure[1]->clear();
        ui::FocusRefusedField(txtBloodPressure[0]);
        return false;
    }
    return true;
}

// Checks one box when Enter is pressed and answers whether the focus may move on. Pressures and
// oxygen saturation outside their limits are refused outright, while temperature, respiratory rate
// and pulse rate only ask for confirmation.
bool VitalSignsTab::CheckOnEnter(int box)
{
    const auto& p = Parameters();
    // Both pressure boxes share one range, from the lowest diastolic to the highest systolic;
    // which of the two must be the larger is left to CheckBloodPressurePair.
    const double min = p.DiastolicMin();
    const double max = p.SystolicMax();
    QLineEdit* edit = BoxAt(box);
    const double value = text::Val(edit->text());
    const QString range = QStringLiteral(" Range is from ") + QString::number(p.DiastolicMin()) + QStringLiteral("-") +
                          QString::number(p.SystolicMax()) + QStringLiteral(" mmHg.");
    switch (box) {
    case Systolic:
        if (value < min || value > max) {
            Refuse(QStringLiteral("Please validate systolic.") + range);
            edit->clear();
            ui::FocusRefusedField(edit);
            return false;
        }
        return CheckBloodPressurePair();
    case Diastolic:
        if (value < min || value > max) {
            Refuse(QStringLiteral("Please validate diastolic.") + range);
            ui::FocusRefusedField(txtBloodPressure[0]);
            return false;
        }
        return CheckBloodPressurePair();
    case Temperature:
        // From 28 to 42.2 the value passes without a question: 37.5 moves on at once, 43 asks
        // first.
        return value >= 28 && value <= 42.2 ? true : AskEntryCorrect(edit);
    case RespiratoryRate:
        return value <= 200 ? true : AskEntryCorrect(edit);
    case PulseRate:
        if ((value < 0 || value > 200) && !AskEntryCorrect(edit))
            return false;
        // An accepted pulse rate or oxygen saturation switches Save on. Cancelling an edit
        // switches it off, so this is one way it becomes usable again.
        cmdSaveVitalSign->setEnabled(true);
        return true;
    default:
        if (value < 20 || value > 100) {
            Refuse(QStringLiteral("Please enter valid Oxygen Saturation Value Range 0 - 100."));
            edit->clear();
            ui::FocusRefusedField(edit);
            return false;
        }
        cmdSaveVitalSign->setEnabled(true);
        return true;
    }
}

// Works in a fixed order: required fields, limits, filling the reading, sign-in, author check,
// write, reload. Everything that can be refused without a user is refused before the sign-in, and
// nothing is written until the last test has passed.
void VitalSignsTab::cmdSaveVitalSign_Click()
{
    try {
        const auto& p = Parameters();
        const bool allowIncomplete = G().HospitalVitalSignsAllowIncomplete;
        if (!allowIncomplete) {
            if (txtBloodPressure[0]->text().isEmpty() || txtBloodPressure[1]->text().isEmpty()) {
                Refuse(QStringLiteral("Please enter blood pressure."));
                ui::FocusRefusedField(txtBloodPressure[txtBloodPressure[0]->text().isEmpty() ? 0 : 1]);
                return;
            }
            if (txtTemperature->text().isEmpty()) {
                Refuse(QStringLiteral("Please enter body temperature."));
                ui::FocusRefusedField(txtTemperature);
                return;
            }
            if (txtRespiratoryrate->text().isEmpty()) {
                Refuse(QStringLiteral("Please enter respiratory rate."));
                ui::FocusRefusedField(txtRespiratoryrate);
                return;
            }
        }
        const QString systolic = text::TrimBlanks(txtBloodPressure[0]->text());
        const QString diastolic = text::TrimBlanks(txtBloodPressure[1]->text());
        // When incomplete entries are allowed, an empty pressure skips its limit, so that a
        // missing value is not judged as a number. One that was typed is held to the limit in both
        // settings.
        if ((!systolic.isEmpty() || !allowIncomplete) && text::Val(systolic) > p.SystolicMax()) {
            Refuse(QStringLiteral("Please verify the Systolic. It must be equal or lesser than ") +
                   QString::number(p.SystolicMax()) + QStringLiteral("."));
            ui::FocusRefusedField(txtBloodPressure[0]);
            return;
        }
        if ((!diastolic.isEmpty() || !allowIncomplete) && text::Val(diastolic) < p.DiastolicMin()) {
            Refuse(QStringLiteral("Please verify the Diastolic. It must be equal or greater than ") +
                   QString::number(p.DiastolicMin()) + QStringLiteral("."));
            ui::FocusRefusedField(txtBloodPressure[1]);
            return;
        }

        VitalSignReading reading;
        reading.idNum = m_chart.ClinicalIdNum();
        // Without a chosen profile both the number and the text go empty.
        for (int i = 0; i < static_cast<int>(MonitoringProfile.size()); ++i) {
            if (cmbProfile->currentIndex() >= 0 && cmbProfile->currentText() == MonitoringProfile[i]) {
                // The third entry, "Every 2 hours", has index 2 and is saved as number "3" with
                // its text as the protocol.
                reading.profileId = QString::number(i + 1);
                reading.protocol = MonitoringProfile[i];
            }
        }
        // The slash is written even when one side is missing: 120 without a diastolic becomes
        // "120/". Edit splits at the slash and so puts each half back into its own box.
        reading.bloodPressure = systolic + QStringLiteral("/") + diastolic;
        reading.temperature = txtTemperature->text();
        reading.pulseRate = txtPulserate->text();
        reading.respiratoryRate = txtRespiratoryrate->text();
        reading.oxygenSaturation = txtO2Sat->text();

        // Repeats until somebody signs in or the nurse answers anything but Yes. Giving up returns
        // with the boxes untouched, so the entry can still be saved later.
        for (;;) {
            reading.nurseId = foundation::SignInForCommand(this);
            if (!reading.nurseId.isEmpty())
                break;
            if (ui::Ask(ui::YesDoes::SignsInAgain,
                        QStringLiteral("Unable to continue this transaction. ") + kCrLf +
                            QStringLiteral("Are you sure you want to SAVE VITAL SIGNS?"),
                        ui::vbYesNo | ui::vbQuestion,
                        kConfirmation) != ui::vbYes)
                return;
        }
        const bool editing = EditMode();
        // Only its author may change a reading: the nurse who signs this save.
        if (editing && G().NursingVitalSignsAuthorOnly &&
            !Check_VitalSignAuthor(m_editingTransNum, reading.idNum, reading.nurseId)) {
            ui::MsgBox(OnlyAuthorText(Cell(ColEncoder)), ui::vbInformation, kNotification);
            return;
        }
        foundation::GetServerDate();
        reading.taken = QDateTime(ctrlVSDateAndTime1->Get_dtpVSDate(), ctrlVSDateAndTime1->Get_dtpVSTime());
        // The update goes to the number remembered by Edit, not to the row now selected in the
        // grid, so moving through the list during an edit does not redirect the correction.
        if (editing)
            SaveEditedVitalSigns(m_editingTransNum, reading);
        else
            SaveNewVitalSigns(reading);
        ClearBoxes();
        txtBloodPressure[0]->setFocus();
        // The reading is already committed here. Get_VitalSigns shows its own error box, so a
        // failed reload does not undo the save; after an edit this call also leaves edit mode.
        Get_VitalSigns();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// Takes the chosen row into the boxes for correction. The author check here uses the current
// employee code without a sign-in; the save repeats it for the person who signs, who may be
// somebody else.
void VitalSignsTab::cmdEditVitalSigns_Click()
{
    try {
        const QString transNum = Cell(ColTransNum);
        if (G().NursingVitalSignsAuthorOnly &&
            !Check_VitalSignAuthor(transNum, m_chart.ClinicalIdNum(), foundation::EmployeeCode())) {
            ui::MsgBox(OnlyAuthorText(Cell(ColEncoder)), ui::vbInformation, kNotification);
            return;
        }
        if (transNum.isEmpty())
            return;
        // The reading's date first: a date the picker refuses leaves the tab as it was.
        foundation::GetServerDate();
        const QDateTime taken = text::ParseDateTime(Cell(ColDateTime));
        ctrlVSDateAndTime1->dtpVSDate_Value(AdmissionDate(m_chart.ClinicalDateAdmitted()),
                                            G().ServerDateTime.date(), taken.date());
        ctrlVSDateAndTime1->dtpVSTime_Value(taken.time());
        m_editingTransNum = transNum;
        cmdCancelEditVitalSigns->show();
        cmdSaveVitalSign->setEnabled(true);
        // Edit and Delete disappear while a correction is open, so no second edit or delete can be
        // started from these buttons before it is saved or cancelled.
        cmdDeleteVitalSign->hide();
        cmdEditVitalSigns->hide();
        const QString bp = Cell(ColBP);
        const qsizetype slash = bp.indexOf(u'/');
        // "120/80" has its slash at 3, which gives "120" and, from position 4, "80". A stored text
        // without a slash goes whole into the diastolic box and leaves systolic empty.
        txtBloodPressure[0]->setText(slash < 0 ? QString() : bp.left(slash));
        txtBloodPressure[1]->setText(slash < 0 ? bp : bp.mid(slash + 1));
        txtTemperature->setText(Cell(ColTemp));
        txtRespiratoryrate->setText(Cell(ColRR));
        txtPulserate->setText(Cell(ColPR));
        txtO2Sat->setText(Cell(ColOS));
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// Drops the correction once the nurse agrees. Nothing has been written by then, so clearing the
// entry state is enough and the grid needs no reload.
void VitalSignsTab::cmdCancelEditVitalSigns_Click()
{
    if (!ui::AskDropEntries(QStringLiteral("Are you sure you want to cancel editing this patient's vital signs?"),
                            ui::vbQuestion, kConfirmation))
        return;
    SetEntryMode();
    cmdSaveVitalSign->setEnabled(false);
    cmdEditVitalSigns->show();
    cmdDeleteVitalSign->show();
    ClearBoxes();
}

// Deletes the chosen reading after a confirmation that spells out its values, then a sign-in and,
// where the setting asks for it, an author check. Cancelling the sign-in ends the command without
// another question, unlike the loop in the save.
void VitalSignsTab::cmdDeleteVitalSign_Click()
{
    try {
        // The number is taken once at the start, so the dialogs that follow cannot change which
        // reading is deleted.
        const QString transNum = Cell(ColTransNum);
        if (transNum.isEmpty())
            return;
        const QString details =
            QStringLiteral("Are you sure to delete this patient's vital signs? Click Yes to  permanently delete this "
                           "record.") +
            kCrLf + kCrLf + QStringLiteral("Details of the vital signs you are about to delete: ") + kCrLf + kCrLf +
            QStringLiteral("Date/Time Entered: ") + Cell(ColDateTime) + kCrLf + QStringLiteral("Blood Pressure: ") +
            Cell(ColBP) + kCrLf + QStringLiteral("Temperature: ") + Cell(ColTemp) + kCrLf +
            QStringLiteral("Respiratory Rate: ") + Cell(ColRR) + kCrLf + QStringLiteral("Pulse Rate: ") + Cell(ColPR) +
            kCrLf + QStringLiteral("Oxygen Saturation: ") + Cell(ColOS) + kCrLf +
            QStringLiteral("Monitoring Protocol: ") + Cell(ColProtocol) + kCrLf;
        if (!ui::AskDeleteStored(details, ui::vbQuestion, kConfirmation))
            return;
        const QString userId = text::TrimBlanks(foundation::SignInForCommand(this));
        if (userId.isEmpty())
            return;
        if (G().NursingVitalSignsAuthorOnly && !Check_VitalSignAuthor(transNum, m_chart.ClinicalIdNum(), userId)) {
            ui::MsgBox(OnlyAuthorText(Cell(ColEncoder)), ui::vbInformation, kNotification);
            return;
        }
        DeleteVitalSigns(transNum, m_chart.ClinicalIdNum(), userId);
        LoadVitalSigns();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void VitalSignsTab::cmdPrintVitalSigns_Click()
{
    try {
        const QString idNum = m_chart.ClinicalIdNum();
        // The report receives its parameters by position, with the visit number both first and
        // fourth. The order has to match the report's own parameters.
        shell::LoadReport(foundation::ProgramFolder() + QStringLiteral("\\Reports\\Vital Signs.rpt"),
                          {idNum, m_chart.ClinicalPatientName(), m_chart.ClinicalDateAdmitted(), idNum,
                           m_chart.ClinicalHospNum(), m_chart.ClinicalRoom(), m_chart.ClinicalSex(),
                           m_chart.ClinicalAge()});
        shell::ShowReport(false, QStringLiteral("Vital Signs"), false, false, 125);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

} // namespace chart
