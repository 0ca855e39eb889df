#pragma once

#include "shell/PollErrors.h"

#include <QColor>
#include <QWidget>

#include <array>
#include <functional>

class QLabel;
class QPushButton;
class QTimer;

namespace shell {

// The back colour of an alert button; the colour is also kept as its property "backColor".
void SetBackColour(QWidget* button, QColor colour);

// The alert strip at the right end of the main toolbar: the current-patient count, the
// discharge-instructions button and the button announcing patients sent from the out-patient
// department. The main window drives it; its clicks call back into the main window through
// `Host`.
class ctrToolBar01 : public QWidget
{
    Q_OBJECT

public:
    struct Host
    {
        std::function<void()> dcrInstructionsClick; // the main window's discharge-instructions command
        std::function<void(int)> countClick;        // the main window's count refresh, by label index
        std::function<void(bool)> blink;            // switches the main window's blink timer on or off
        std::function<void()> showOPDList;          // opens the out-patient transfer list, not modal
    };

    explicit ctrToolBar01(QWidget* parent = nullptr);

    void SetHost(Host host) { m_host = std::move(host); }
    // The main window's polls and this control's share one error box.
    void SharePollErrors(PollErrors& errors) { m_pollErrors = &errors; }

    void lblCS_Visibility(bool visible);
    void cmdDcrInstructions_Visibility(bool visible);
    void lblCS_Value1(const QString& text);
    void cmdDcrInstructions_ColorState(const qint16& intColorState);
    void cmdcmdOPDCom_ColorState(const qint16& intColorState);
    void tmrCheck_OPDCom_Timer();

    // Clicks, as the controls raise them.
    void cmdOPDCom_Click();
    void cmdDcrInstructions_Click();
    void lblCS_Click(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Host m_host;
    PollErrors m_ownPollErrors;
    PollErrors* m_pollErrors = &m_ownPollErrors;
    QWidget* Picture2;
    std::array<QLabel*, 2> lblCS{};
    QPushButton* cmdDcrInstructions;
    QPushButton* cmdOPDCom;
    QTimer* tmrCheck_OPDCom;
};

} // namespace shell
