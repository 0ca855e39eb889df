/*
 * Two timers supplied by the caller drive the alert. The check reads the precautions text of the
 * current visit and switches the blink timer on or off; each blink tick then paints the button and
 * moves the phase on.
 */
#include "chart/clinical/PrecautionsAlert.h"

#include "chart/ChartHeader.h"
#include "db/Connection.h"
#include "foundation/Globals.h"
#include "text/Convert.h"
#include "ui/MsgBox.h"

#include <QPushButton>
#include <QTimer>

namespace chart {

PrecautionsAlert::PrecautionsAlert(QPushButton* button, QTimer* check, QTimer* blink,
                                   std::function<QString()> visit, QObject* parent)
    : QObject(parent)
    , m_button(button)
    , m_check(check)
    , m_blink(blink)
    , m_visit(std::move(visit))
{
    connect(m_check, &QTimer::timeout, this, &PrecautionsAlert::tmrPrecautions_Timer);
    connect(m_blink, &QTimer::timeout, this, &PrecautionsAlert::tmrBlinkPrecautions_Timer);
}

void PrecautionsAlert::Start()
{
    m_button->show();
    shell::SwitchOn(m_check);
    // The first check runs at once, so the button need not wait a whole timer interval to show the
    // right state.
    tmrPrecautions_Timer();
}

void PrecautionsAlert::Stop()
{
    m_check->stop();
    m_blink->stop();
}

bool PrecautionsAlert::Blinking() const
{
    return m_blink->isActive();
}

void PrecautionsAlert::tmrPrecautions_Timer()
{
    // While the box of a failed check is open, later ticks do nothing.
    m_errors.Run(
        [this] {
            // A text made of blanks alone counts as no precautions.
            if (text::TrimBlanks(ReadPrecautions(m_visit())).isEmpty())
                StopBlink();
            else
                shell::SwitchOn(m_blink);
        },
        [this] { StopBlink(); });
}

void PrecautionsAlert::tmrBlinkPrecautions_Timer()
{
    try {
        m_button->setStyleSheet(QStringLiteral("background-color: %1;").arg(PhaseColour(m_phase).name()));
        m_phase = m_phase == 11 ? 0 : m_phase + 1;
    } catch (const std::exception& e) {
        ui::MsgBox(QString::fromUtf8(e.what()), ui::vbInformation, QStringLiteral("tmrBlinkPrecautions_Timer"));
    }
}

void PrecautionsAlert::StopBlink()
{
    m_blink->stop();
    // The system button face.
    m_button->setStyleSheet(QString());
}

QColor PrecautionsAlert::PhaseColour(int phase)
{
    static const QColor colours[6] = {QColor(255, 255, 192), QColor(255, 255, 128), QColor(255, 255, 0),
                                      QColor(192, 192, 0),   QColor(128, 128, 0),   QColor(64, 64, 0)};
    // Phases 0 to 5 go from pale to dark and 6 to 11 come back: 6 gives 11 - 6 = 5 and 11 gives 0,
    // so both end shades last two steps. A phase outside 0 to 11 would index past the six colours.
    const int step = phase <= 5 ? phase : 11 - phase;
    return colours[step];
}

QString ReadPrecautions(const QString& idNum)
{
    const QString table =
        IsOutPatientVisit(idNum) ? QStringLiteral("tbOutPatientHistory") : QStringLiteral("tbPatientHistory");
    const db::Recordset rows = foundation::Db().open(
        QStringLiteral("SELECT Precautions FROM PATIENT_DATA..") + table + QStringLiteral(" WHERE IDNum = ?"),
        {text::TrimBlanks(idNum)});
    // A visit without a history row reads as empty, which stops the blink like an empty text does.
    return rows.Eof() ? QString() : rows.Text(QStringLiteral("Precautions"));
}

} // namespace chart
