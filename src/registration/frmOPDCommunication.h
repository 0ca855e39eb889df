#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace db {
class Connection;
}
namespace ui {
class FlexGrid;
}

namespace registration {

// Records the ER's refusal of an out-patient department transfer, in one transaction. Raises
// db::DbError (nothing is kept) on failure.
void RefuseOPDTransfer(db::Connection& conn, const QString& hospNum, const QString& opdIdNum);

// "OPD Communication": the patients the out-patient department sent to the ER that wait for the
// ER's answer. Accept opens the registration of the chosen patient in transfer mode; Revoke
// refuses the transfer. Read once when the window opens.
class frmOPDCommunication : public QDialog
{
    Q_OBJECT

public:
    explicit frmOPDCommunication(QWidget* parent = nullptr);

    QLineEdit* txtLabelTop;
    ui::FlexGrid* flxOPDPxList;
    QPushButton* cmdAccept;
    QPushButton* cmdRevoke;
    QPushButton* cmdClose;

private:
    void LoadTransferList();
    void cmdAccept_Click();
    void cmdRevoke_Click();
    // Hospital number and OPD visit number of the grid's current data row; false when the list
    // has no data row.
    bool CurrentTransfer(QString& hospNum, QString& opdIdNum) const;
};

// Registers "frmOPDCommunication" with the window registry.
void RegisterOPDCommunicationWindow();

} // namespace registration
