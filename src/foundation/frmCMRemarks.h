#pragma once

#include <QDialog>

class QLabel;
class QToolButton;

namespace ui {
class FlexGrid;
}

namespace foundation {

// The picker of standard cancellation remarks, opened by the two sign-in windows.
class frmCMRemarks : public QDialog
{
    Q_OBJECT

public:
    explicit frmCMRemarks(QWidget* parent = nullptr);

    // The remark chosen; empty when nothing was chosen.
    QString SelectedRemarks() const { return m_selectedRemarks; }

    // Empties the choice and fills the list again (done when the picker opens).
    void LoadRemarks();

private:
    void PickCurrentRow();

    QLabel* lblTitle;
    QLabel* lblNote;
    QToolButton* imgClose;
    ui::FlexGrid* mshRemarks;
    QString m_selectedRemarks;
};

} // namespace foundation
