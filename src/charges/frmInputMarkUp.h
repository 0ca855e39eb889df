#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace charges {

// "Mark Up Amount": a free amount added to a line's unit price and amount. Shown modally; the
// opener reads InputMarkUpValue once it has closed (0 when closed by its close box).
class frmInputMarkUp : public QDialog
{
    Q_OBJECT

public:
    explicit frmInputMarkUp(QWidget* parent = nullptr);

    double InputMarkUpValue = 0;

    QLineEdit* txtMarkUp;
    QPushButton* cmdOK;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cmdOK_Click();
};

} // namespace charges
