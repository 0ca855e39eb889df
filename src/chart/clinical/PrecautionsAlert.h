#pragma once

#include "shell/PollErrors.h"

#include <QColor>
#include <QObject>
#include <QString>

#include <functional>

class QPushButton;
class QTimer;

namespace chart {

// The "Precautions" button of the chart blinking in shades of yellow while the visit has
// precautions recorded: a check every 60 s starts or stops a 50 ms blink. With the database
// unreachable the check shows one error box at a time and stops the blink.
class PrecautionsAlert : public QObject
{
    Q_OBJECT

public:
    // `visit` answers the chart's visit number at the moment of each check.
    PrecautionsAlert(QPushButton* button, QTimer* check, QTimer* blink, std::function<QString()> visit,
                     QObject* parent = nullptr);

    // Shows the button, starts the 60 s check and runs it once.
    void Start();
    // Stops both timers (the chart unloads or opens without the alert).
    void Stop();
    // The check: reads the visit's precautions and starts or stops the blink.
    void tmrPrecautions_Timer();
    // One blink step.
    void tmrBlinkPrecautions_Timer();

    int Phase() const { return m_phase; }
    bool Blinking() const;
    static QColor PhaseColour(int phase);

private:
    void StopBlink();

    QPushButton* m_button;
    QTimer* m_check;
    QTimer* m_blink;
    std::function<QString()> m_visit;
    shell::PollErrors m_errors;
    int m_phase = 0; // kept when the blink stops: a restart resumes there
};

// The precautions text of a visit (ER visits keep theirs in the out-patient history); raises
// db::DbError.
QString ReadPrecautions(const QString& idNum);

} // namespace chart
