#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

namespace ui {
class FlexGrid;
}

namespace discharge {

// The procedure picked in frmPHICRVS; an empty code means none.
struct RVSPick
{
    QString code;
    QString description;
    QString unit;
};

// "PHIC (RVS Code)": the active PhilHealth RVS procedures whose code or description holds the key,
// with their unit and package fees. Select (or a double-click) takes the current row; Close takes
// nothing. Shared by the discharge order and the operation record.
class frmPHICRVS : public QDialog
{
    Q_OBJECT

public:
    explicit frmPHICRVS(QWidget* parent = nullptr);

    // Stores the key and, the first time, lists its matches at once.
    void SetKey(const QString& key);
    RVSPick Pick() const { return m_pick; }
    QString PHICCode() const { return m_pick.code; }
    QString PHICDescription() const { return m_pick.description; }
    QString Unit() const { return m_pick.unit; }

    QLineEdit* txtKey;
    QPushButton* cmdSearch;
    ui::FlexGrid* mshflexEntry;
    QPushButton* cmdSelect;
    QPushButton* cmdClose;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void InitializeGrid();
    void SearchProcedures();
    void cmdSearch_Click();
    void cmdSelect_Click();
    void cmdClose_Click();

    QString m_key;
    RVSPick m_pick;
    bool m_loaded = false;
};

// Shows the picker for `key` and answers the pick (empty code: nothing chosen).
RVSPick PickRVS(const QString& key, QWidget* parent = nullptr);

} // namespace discharge
