/*
 * Lets the user name up to two doctors by code and prints the PhilHealth CSF report with their
 * names and accreditation numbers. A code is resolved either when its box is left or Enter is
 * pressed, through eventFilter and CheckCode, or by the look-up button, and both ways record the
 * accepted code in m_accepted. Typing in a code box empties that row's entry again, so
 * cmdPrint_Click fetches a number only for a row whose code was accepted. The report file depends
 * on the mode set beforehand, and the dialog closes once the report has been shown.
 */
#include "discharge/frmCSFDoctors.h"

#include "components/CodeSearch.h"
#include "db/Connection.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/SharedHelpers.h"
#include "shell/reports/ReportLoader.h"
#include "text/Convert.h"
#include "ui/KeyFilter.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace discharge {

namespace {

// The column name is pasted into the SQL, because a placeholder can only bind a value; it must
// therefore stay a literal from this file and never become user input. The doctor's ID is bound. A
// doctor who is not in the file gives an empty string.
QString DoctorFileText(const char* column, const QString& doctorId)
{
    const db::Recordset rs = foundation::Db().open(
        QStringLiteral("SELECT %1 FROM BUILD_FILE..tbCoDoctor WHERE DoctorID = ?").arg(QLatin1String(column)),
        {doctorId});
    return rs.IsEmpty() ? QString() : rs.Text(0);
}

// An expiry date as the doctor file writes it ("yyyy/mm/dd", "mm/dd/yyyy", ISO).
QDate ExpiryDate(const QString& stored)
{
    // The year-first formats look at the first ten characters only, so a time after the date does
    // no harm: "2024/03/05 00:00:00" is cut to "2024/03/05". Other text goes to the general
    // parser, whose result may be invalid, so the caller has to test it.
    const QString t = stored.trimmed();
    for (const char* format : {"yyyy/MM/dd", "yyyy/M/d"}) {
        const QDate d = QDate::fromString(t.left(10), QLatin1String(format));
        if (d.isValid())
            return d;
    }
    return text::ParseDateTime(t).date();
}

void Tell(const QString& text, int icon)
{
    ui::MsgBox(text, icon, QStringLiteral("Notification"));
}

} // namespace

QString GetDoctorPhilHealthNum(const QString& doctorId)
{
    return DoctorFileText("PhilHealthNum", doctorId);
}

QString GetDoctorPHICExpireDate(const QString& doctorId)
{
    return DoctorFileText("PHICExpireDate", doctorId);
}

frmCSFDoctors::frmCSFDoctors(QWidget* parent)
    : QDialog(parent)
    , Frame1(ui::named<QGroupBox>(this, QStringLiteral("Frame1")))
    , Label1{ui::named<QLabel>(Frame1, QStringLiteral("Label1_0"), QStringLiteral("Doctor 1:")),
             ui::named<QLabel>(Frame1, QStringLiteral("Label1_1"), QStringLiteral("Doctor 2:"))}
    , txtRequestingDoctorCode{ui::named<QLineEdit>(Frame1, QStringLiteral("txtRequestingDoctorCode_0")),
                              ui::named<QLineEdit>(Frame1, QStringLiteral("txtRequestingDoctorCode_1"))}
    , Label2{ui::named<QLabel>(Frame1, QStringLiteral("Label2_0"), QStringLiteral("-")),
             ui::named<QLabel>(Frame1, QStringLiteral("Label2_1"), QStringLiteral("-"))}
    , txtRequestingDoctor{ui::named<QLineEdit>(Frame1, QStringLiteral("txtRequestingDoctor_0")),
                          ui::named<QLineEdit>(Frame1, QStringLiteral("txtRequestingDoctor_1"))}
    , cmdReqDoc{ui::named<QToolButton>(Frame1, QStringLiteral("cmdReqDoc_0")),
                ui::named<QToolButton>(Frame1, QStringLiteral("cmdReqDoc_1"))}
    , cmdPrint(ui::named<QPushButton>(this, QStringLiteral("cmdPrint"), QStringLiteral("&Print")))
    , cmdClose(ui::named<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("&Close")))
{
    setObjectName(QStringLiteral("frmCSFDoctors"));
    setWindowTitle(QStringLiteral("Search Doctors"));
    auto* grid = new QGridLayout(Frame1);
    for (int i = 0; i < 2; ++i) {
        cmdReqDoc[i]->setText(QStringLiteral("..."));
        // The name is normally filled by the search. CheckCode opens this box for typing only when
        // the code is "0".
        txtRequestingDoctor[i]->setEnabled(false);
        txtRequestingDoctorCode[i]->setMaximumWidth(90);
        txtRequestingDoctorCode[i]->setProperty("enterHandled", true);
        // The dialog's own eventFilter handles Enter in the code boxes and sees the focus leave
        // them.
        txtRequestingDoctorCode[i]->installEventFilter(this);
        grid->addWidget(Label1[i], i, 0);
        grid->addWidget(txtRequestingDoctorCode[i], i, 1);
        grid->addWidget(Label2[i], i, 2);
        grid->addWidget(txtRequestingDoctor[i], i, 3);
        grid->addWidget(cmdReqDoc[i], i, 4);
        connect(cmdReqDoc[i], &QToolButton::clicked, this, [this, i] { cmdReqDoc_Click(i); });
        // A code typed anew is no longer the one the check accepted.
        connect(txtRequestingDoctorCode[i], &QLineEdit::textEdited, this,
                [this, i] { m_accepted[static_cast<std::size_t>(i)].clear(); });
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);
    buttons->addWidget(cmdPrint);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addLayout(buttons);
    // Doctor 1's look-up, name and code, then Doctor 2's code, name and look-up, Close, Print.
    setTabOrder(cmdReqDoc[0], txtRequestingDoctor[0]);
    setTabOrder(txtRequestingDoctor[0], txtRequestingDoctorCode[0]);
    setTabOrder(txtRequestingDoctorCode[0], txtRequestingDoctorCode[1]);
    setTabOrder(txtRequestingDoctorCode[1], txtRequestingDoctor[1]);
    setTabOrder(txtRequestingDoctor[1], cmdReqDoc[1]);
    setTabOrder(cmdReqDoc[1], cmdClose);
    setTabOrder(cmdClose, cmdPrint);
    resize(560, 160);
    ui::InstallKeyFilter(this);
    connect(cmdPrint, &QPushButton::clicked, this, &frmCSFDoctors::cmdPrint_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

// The comma is written even when one of the two parts is empty.
QString frmCSFDoctors::NameOf(const QString& lastName, const QString& firstName) const
{
    return lastName.trimmed() + QStringLiteral(", ") + firstName.trimmed();
}

bool frmCSFDoctors::CheckCode(int index)
{
    const auto i = static_cast<std::size_t>(index);
    try {
        const QString code = txtRequestingDoctorCode[i]->text().trimmed();
        // Code "0" means a doctor who is not looked up: the name is typed by hand and must not be
        // empty. This is the one case that returns false, with the focus put back on the name.
        if (code == u"0") {
            txtRequestingDoctor[i]->setEnabled(true);
            txtRequestingDoctor[i]->setFocus();
            if (txtRequestingDoctor[i]->text().isEmpty()) {
                Tell(QStringLiteral("Please provide the name of the requesting doctor."), ui::vbExclamation);
                ui::FocusRefusedField(txtRequestingDoctor[i]);
                return false;
            }
            m_accepted[i] = code;
            return true;
        }
        txtRequestingDoctor[i]->setEnabled(false);
        auto& search = components::CodeSearch();
        if (!search.SearchListing(code, components::CodeSearchDoctor))
            return true;
        const components::CodeSearchDoctorRecord& doctor = search.DoctorRecord();
        // setText does not emit textEdited, so writing the found code back does not empty
        // m_accepted.
        txtRequestingDoctorCode[i]->setText(doctor.ResultCode);
        txtRequestingDoctor[i]->setText(NameOf(doctor.LastName, doctor.FirstName));
        m_accepted[i] = doctor.ResultCode;
        // The server date is fetched before G().ServerDateTime is read below, so that the expiry
        // is judged by the server's day and not by the workstation's clock.
        foundation::GetServerDate();
        const QString expiry = GetDoctorPHICExpireDate(doctor.ResultCode);
        const QString name = txtRequestingDoctor[i]->text().toUpper();
        // The accreditation messages only inform; the doctor is already accepted and stays so.
        if (expiry.trimmed().isEmpty()) {
            Tell(QStringLiteral("Doctor ") + name + QStringLiteral(" is not PhilHealth accredited."), ui::vbInformation);
        } else {
            const QDate expires = ExpiryDate(expiry);
            // The last day still counts: an expiry of 2024/03/05 gives no message on that day and
            // gives one from 2024/03/06 on. A date that cannot be read gives no message either.
            if (expires.isValid() && expires < foundation::G().ServerDateTime.date())
                Tell(QStringLiteral("PhilHealth accreditation of doctor ") + name + QStringLiteral(" expired last ") +
                         expiry + u'.',
                     ui::vbInformation);
        }
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
    return true;
}

// Runs the same search as CheckCode, but reports a code that finds no doctor and leaves out the
// accreditation messages.
void frmCSFDoctors::cmdReqDoc_Click(int index)
{
    const auto i = static_cast<std::size_t>(index);
    try {
        auto& search = components::CodeSearch();
        if (!search.SearchListing(txtRequestingDoctorCode[i]->text().trimmed(), components::CodeSearchDoctor)) {
            Tell(QStringLiteral("Doctor code does not exist."), ui::vbInformation);
            return;
        }
        const components::CodeSearchDoctorRecord& doctor = search.DoctorRecord();
        txtRequestingDoctorCode[i]->setText(doctor.ResultCode);
        txtRequestingDoctor[i]->setText(NameOf(doctor.LastName, doctor.FirstName));
        m_accepted[i] = doctor.ResultCode;
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmCSFDoctors::cmdPrint_Click()
{
    try {
        // The report takes its values by position: both names first, then both numbers. A row
        // without an accepted code passes an empty number, and hyphens are removed, so "12-345"
        // goes out as "12345".
        QVariantList values{txtRequestingDoctor[0]->text(), txtRequestingDoctor[1]->text()};
        for (std::size_t i = 0; i < 2; ++i)
            values << (m_accepted[i].isEmpty() ? QString() : GetDoctorPhilHealthNum(m_accepted[i]).remove(u'-'));
        const QString file = m_mode == 2 ? QStringLiteral("CSFCompleteWithMD.rpt") : QStringLiteral("CSFTemplateWithMD.rpt");
        shell::LoadReport(foundation::ProgramFolder() + QStringLiteral("/Reports/") + file, values);
        shell::ShowReport(false, QStringLiteral("PhilHealth CSF Template"), false, true, 125);
    } catch (const std::exception& e) {
        // After an error the dialog stays open with its entries; accept() is reached only when the
        // report was shown.
        foundation::ShowErrorBox(e);
        return;
    }
    accept();
}

bool frmCSFDoctors::eventFilter(QObject* watched, QEvent* event)
{
    for (int i = 0; i < 2; ++i) {
        if (watched != txtRequestingDoctorCode[static_cast<std::size_t>(i)])
            continue;
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                if (i == 0) {
                    txtRequestingDoctorCode[1]->setFocus(); // the leaving box is checked
                } else {
                    // The name is emptied first, so that a code that finds no doctor does not
                    // stand beside the previous doctor's name.
                    txtRequestingDoctor[1]->clear();
                    // CheckCode can move the focus to the name box and open message boxes. Without
                    // this flag the resulting FocusOut would start a second check inside the
                    // first.
                    m_checking = true;
                    CheckCode(1);
                    m_checking = false;
                }
                // Enter is consumed here, so that it does not also press the dialog's default
                // button.
                return true;
            }
        } else if (event->type() == QEvent::FocusOut && !m_checking &&
                   static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason &&
                   static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
            // Leaving the box checks it; a refusal keeps the user at the name.
            m_checking = true;
            // Switching to another window or opening a popup sends FocusOut too; the reasons
            // tested above keep those from counting as leaving the box.
            CheckCode(i);
            m_checking = false;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace discharge
