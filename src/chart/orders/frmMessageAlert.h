#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace chart {

// The yes/no alert on a light yellow background. Its default text says that the requests of the
// chart were not yet sent; the medicine request windows give it a text and a second caption of
// their own. The answer goes into Requests().MessageAlertAnswer (only the two buttons write it).
class frmMessageAlert : public QDialog
{
    Q_OBJECT

public:
    static const QString DefaultMessage;

    explicit frmMessageAlert(QWidget* parent = nullptr);

    QLabel* lblMessage;
    QLabel* Image1;
    QPushButton* cmdOption_0; // "YES"
    QPushButton* cmdOption_1; // "NO"; the focus starts here

private:
    void cmdOption_Click(int index);
};

// Shows the alert modally with its default text; true only when the nurse answered YES now
// (closing it with the close box is a no).
bool AskRequestsNotSent(QWidget* parent);

} // namespace chart
