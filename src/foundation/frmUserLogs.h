#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QRadioButton;

namespace ui {
class FlexGrid;
}

namespace foundation {

class UserSearchPanel;

// The letter the log search passes for a transaction type ("" when the text is none of them).
QString TransactionKindLetter(const QString& transactionType);

// ER User Logs: the station's activity log by kind of transaction or by user, optionally of one day.
class frmUserLogs : public QDialog
{
    Q_OBJECT

public:
    explicit frmUserLogs(QWidget* parent = nullptr);

private:
    void ShowFrame();
    void SearchByTransaction();
    void SearchByUser();
    void ResetTransactionGrid();
    void ResetUserGrid();
    void DateFilterChanged(bool transactionFrame);

    QRadioButton* optTransaction;
    QRadioButton* optUser;
    QGroupBox* fraTransaction;
    QComboBox* cboTransactions;
    QCheckBox* chkDateTrans;
    QDateEdit* dtpDateTrans;
    QFrame* shpSearchTrans;
    QLabel* lblSearchTrans;
    QLabel* lblRecordsTrans;
    ui::FlexGrid* mshTransactions;
    QGroupBox* fraUser;
    UserSearchPanel* ucUser;
    QCheckBox* chkDateUser;
    QDateEdit* dtpDateUser;
    QLabel* lblSearchUser;
    QLabel* lblRecordsUser;
    ui::FlexGrid* mshUsers;
    QLabel* lblClose;
};

} // namespace foundation
