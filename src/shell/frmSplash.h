#pragma once

#include <QDialog>

class QLabel;
class QTimer;

namespace shell {

// The splash window: a picture and one line of text. It closes itself one second after it
// opens.
class frmSplash : public QDialog
{
    Q_OBJECT

public:
    explicit frmSplash(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Timer1_Timer();

    QLabel* imgSplash;
    QLabel* lblTitle;
    QTimer* Timer1;
};

} // namespace shell
