#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace ui {
class FlexGrid;
}

namespace chart {

// "List of OR Schedule Requests": the station's operating-room schedule requests, confirmed
// ones in dark blue and revoked ones in red; an open request may be revoked under a sign-in.
class frmScheduleRequestStatus : public QDialog
{
    Q_OBJECT

public:
    explicit frmScheduleRequestStatus(QWidget* parent = nullptr);

    // Loads the list again; a failure shows the error box.
    void LoadRequests();
    void cmdPending_Click(int index); // 1 revoke, 2 close

    ui::FlexGrid* mshflexPending;
    QPushButton* cmdPending1; // "&Revoke"
    QPushButton* cmdPending2; // "&Close"
    QLabel* lblRecNum;

private:
    void FormatRequestGrid();
    void ColourRequestRows();
    void ShowRowLabel();
    void Revoke();
};

} // namespace chart
