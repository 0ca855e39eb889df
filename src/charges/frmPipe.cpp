/*
 * Switches hourly charging of piped oxygen for one visit. The constructor builds the window and
 * loads it at once: Form_Load reads the rate and the visit's open record, then disables "OFF" when
 * nothing is open and "ON" when a record is. For an open record the amount is the clock hours
 * since opening times the rate. Save with "ON" goes to the stored procedure, while "OFF" only
 * checks the amount and closes. The host supplies the visit and hospital number and is given the
 * visit of the open record.
 */
#include "charges/frmPipe.h"

#include "db/Connection.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/SharedHelpers.h"
#include "text/Convert.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace charges {

// Cuts both times down to their hour and counts the hours between, so minutes never matter: 10:05
// to 10:55 is 0, 10:59 to 13:01 is 3, and 23:30 to 00:10 the next day is 1. The result is negative
// when the second time lies in an earlier hour, and 0 when either time is invalid.
qint64 PipeHours(const QDateTime& opened, const QDateTime& stopped)
{
    const auto hourMark = [](const QDateTime& t) {
        return QDateTime(t.date(), QTime(t.time().hour(), 0), t.timeSpec());
    };
    return hourMark(opened).secsTo(hourMark(stopped)) / 3600;
}

// The host is kept by reference and must outlive the dialog. The load comes last because it fills
// the labels and boxes and uses the stored code, description and host.
frmPipe::frmPipe(PipeHost& host,
                 const QString& Code,
                 const QString& Description,
                 ui::FlexGrid* Grid,
                 int SelectedRow,
                 QWidget* parent)
    : QDialog(parent)
    , lblPSI(ui::named<QLabel>(this, QStringLiteral("lblPSI"), QStringLiteral("PIPE IN")))
    , lblCode(ui::named<QLabel>(this, QStringLiteral("lblCode")))
    , lblDescription(ui::named<QLabel>(this, QStringLiteral("lblDescription")))
    , txtTank(ui::named<QLineEdit>(this, QStringLiteral("txtTank")))
    , txtStart(ui::named<QLineEdit>(this, QStringLiteral("txtStart")))
    , txtEnd(ui::named<QLineEdit>(this, QStringLiteral("txtEnd")))
    , lblConsumed(ui::named<QLabel>(this, QStringLiteral("lblConsumed")))
    , Option1_0(ui::named<QRadioButton>(this, QStringLiteral("Option1_0"), QStringLiteral("ON")))
    , Option1_1(ui::named<QRadioButton>(this, QStringLiteral("Option1_1"), QStringLiteral("OFF")))
    , lblSave(ui::named<QLabel>(this, QStringLiteral("lblSave"), QStringLiteral("Save")))
    , lblExit_0(ui::named<QLabel>(this, QStringLiteral("lblExit_0"), QStringLiteral("Exit")))
    , imgLegend_1(ui::named<QLabel>(this, QStringLiteral("imgLegend_1"), QStringLiteral("X")))
    , m_host(host)
    , m_code(Code)
    , m_description(Description)
    , m_grid(Grid)
    , m_selectedRow(SelectedRow)
{
    setObjectName(QStringLiteral("frmPipe"));
    setWindowTitle(QStringLiteral("PIPE IN"));
    // Rate and times come from the database and the server time; the user only chooses between
    // "ON" and "OFF".
    for (QLineEdit* box : {txtTank, txtStart, txtEnd})
        box->setReadOnly(true);
    auto* grid = new QGridLayout(this);
    grid->addWidget(lblPSI, 0, 0, 1, 2);
    grid->addWidget(imgLegend_1, 0, 2, Qt::AlignRight);
    const struct
    {
        const char* caption;
        QWidget* w;
    } rows[] = {{"Code", lblCode},
                {"Description", lblDescription},
                {"Rate/hr", txtTank},
                {"Starting Time", txtStart},
                {"Time Stopped", txtEnd},
                {"Total Amount", lblConsumed}};
    // The row counter runs on into the switches and buttons, so a caption added to the table moves
    // them down by itself.
    int r = 1;
    for (const auto& row : rows) {
        grid->addWidget(new QLabel(QString::fromLatin1(row.caption), this), r, 0);
        grid->addWidget(row.w, r++, 1, 1, 2);
    }
    grid->addWidget(Option1_0, r, 0);
    grid->addWidget(Option1_1, r++, 1);
    grid->addWidget(lblSave, r, 0);
    grid->addWidget(lblExit_0, r, 1);
    for (QLabel* button : {lblSave, lblExit_0, imgLegend_1}) {
        button->setCursor(Qt::PointingHandCursor);
        button->installEventFilter(this);
    }
    Form_Load();
}

// Makes the three labels work as buttons. A handled release is consumed; other events go to
// QDialog.
bool frmPipe::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == lblSave) {
            lblSave_Click();
            return true;
        }
        if (watched == lblExit_0 || watched == imgLegend_1) {
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmPipe::Form_Load()
{
    try {
        // This call comes before ServerDateTime is read, so the hours are counted by that time and
        // not by the workstation's clock.
        foundation::GetServerDate();
        const QDateTime now = foundation::G().ServerDateTime;
        db::Connection& conn = foundation::Db();
        const db::Recordset rate = conn.open(QStringLiteral("Select rateA from Build_file..tbCoOtherRevenue "
                                                           "where OtherSectionID = 'OX' and IsOpenCLose = '1'"));
        // Without a rate row the code, description and rate stay blank.
        if (!rate.IsEmpty()) {
            lblCode->setText(u' ' + m_code);
            lblDescription->setText(u' ' + m_description);
            txtTank->setText(text::NumberText(rate.Number(QStringLiteral("rateA"))));
        }
        const db::Recordset open = conn.open(QStringLiteral("select IDNUM,STATUS,openingtime,closingtime "
                                                           "from station..tbopenclosetank where Status = 1 and IDNum = ?"),
                                             {text::TrimBlanks(m_host.ChartVisit())});
        // With nothing open there is nothing to switch off, and the present time becomes the
        // proposed starting time.
        if (open.IsEmpty()) {
            Option1_1->setEnabled(false);
            m_start = now;
            txtStart->setText(text::FormatDateTime(now));
            return;
        }
        if (!open.Value(QStringLiteral("STATUS")).toBool()) {
            Option1_0->setEnabled(false);
            return;
        }
        // The charge window takes over the visit of the open record. This happens during the load,
        // so it holds even if the dialog is then left by Exit.
        m_host.SetChargeVisit(open.Text(QStringLiteral("IDNUM")));
        m_start = open.DateTime(QStringLiteral("openingtime"));
        txtStart->setText(text::FormatDateTime(m_start));
        txtEnd->setText(text::FormatDateTime(now));
        // An unreadable rate prices nothing: the amount reads as zero and "OFF" is refused.
        lblConsumed->setText(text::NumberText(double(PipeHours(m_start, now)) * text::Val(txtTank->text())));
        Option1_0->setEnabled(false);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// Closes the dialog only on success: a refused amount or a failed call leaves it open with its
// values.
void frmPipe::lblSave_Click()
{
    try {
        if (Option1_1->isChecked()) {
            // The amount is also zero when opening and stopping fall in the same clock hour, so
            // "OFF" is refused until the next hour mark.
            if (text::Val(lblConsumed->text()) == 0) {
                ui::MsgBox(QStringLiteral("Total Consumed is Zero(0), You are not Allow to Save this Amount"),
                           ui::vbInformation);
                return;
            }
            // Switching off with an amount closes the dialog and writes nothing.
            accept();
            return;
        }
        // Reached only when "OFF" is not checked, since that path has returned above.
        const QString status = Option1_0->isChecked() ? QStringLiteral("0") : QStringLiteral("1");
        // A valid start is passed as a date and time, so it need not be read back from its
        // displayed text; the box's text serves only when there is none.
        foundation::Db().callProc(QStringLiteral("Station..sp_OpenCloseTank"),
                                  {foundation::G().StationID, m_host.ChargeHospNum(), m_host.ChargeVisit(), m_code,
                                   m_start.isValid() ? QVariant(m_start) : QVariant(txtStart->text()),
                                   foundation::EmployeeCode(), QString(), lblConsumed->text(), status});
        accept();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

} // namespace charges
