#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

namespace components {
class CodeSearchComponent;
}
namespace ui {
class ButtonPicture;
}

namespace charges {

// "Charge Slip Sequence Number": shows the next plain charge-slip number and sets it to another,
// passing numbers already used as references of posted charges.
class frmChargeSlipVerification : public QDialog
{
    Q_OBJECT

public:
    // `userStation`: the signed-in user's station; "ALL" opens the station list.
    frmChargeSlipVerification(components::CodeSearchComponent* codeSearch,
                              const QString& userStation,
                              QWidget* parent = nullptr);

    QLabel* lblheading;
    QLabel* lblInfo_0;
    QLabel* lblInfo_1;
    QLineEdit* txtChargeSlip;
    QLabel* lblStation_0;
    QLabel* lblStation_1;
    QLabel* imgSearch;
    QLabel* lblExit_1; // Save
    QLabel* lblExit_0; // Close
    ui::ButtonPicture* imgOption_1; // beside Save, lit while the mouse is over it
    ui::ButtonPicture* imgOption_0; // beside Close, lit while the mouse is over it
    QLabel* imgLegend_1;

    // Sets the counter to the number in the box or the first free one above it and says which;
    // false when nothing was set (a refused number, a missing counter row, an error).
    bool ApplyChargeSlipNumber();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The counter read afresh, this station shown, the station list open to an "ALL" user.
    void Form_Activate();
    void ReadCounter();
    void imgSearch_Click();

    components::CodeSearchComponent* m_codeSearch;
    QString m_userStation;
};

// The station of the user logged in to the program; "" before the log-in.
QString LoggedInUserStation();

// The main window's charge-slip setting: the sign-in, right 26 of the user who signed in, then
// the dialog.
void ShowChargeSlipVerification(QWidget* parent);

} // namespace charges
