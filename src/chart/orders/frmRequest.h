#pragma once

#include "ui/EntryGrid.h"

#include <QDialog>

#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class FlexGrid;
}

namespace chart {

class IOrderChart;

// The exam request window: the nurse types the exams of one ancillary department on an entry
// grid. Each code is looked up by department, priced for the patient's rate class, checked
// against the other lines, the chart's orders, pending and same-day requests and laboratory
// profiles, and detailed in the request details dialog. Accept hands the lines and the profile
// members to the chart's order grid; the window itself writes nothing to the database.
class frmRequest : public QDialog
{
    Q_OBJECT

public:
    // Columns of the entry grid.
    enum Col
    {
        ColLine = 0,
        ColCode = 1,
        ColDescription = 2,
        ColQty = 3,
        ColAmount = 4,
        ColSection = 5,
        ColStat = 6,
        ColRemarks = 7,
        ColSpecimen = 8,
        ColTransplant = 9,
        ColDialysis = 10,
        ColAMPickUp = 11,
        ColPortable = 12,
        ColReason = 13,
        ColSpare = 14,
        ColToInclude = 15,
        ColCount = 16
    };

    explicit frmRequest(IOrderChart& chart, QWidget* parent = nullptr);
    ~frmRequest() override;

    QString Department() const { return m_department; }
    void SetDepartment(const QString& department) { m_department = department; }
    void SetVAPatient(bool vaPatient) { m_vaPatient = vaPatient; }

    // The code is on another line of this grid (the last row and the current row not counted).
    bool Check_Code(const QString& code) const;
    // The code of this department is already in the chart's order list.
    bool Check_Code_Exist(const QString& code) const;

    QGroupBox* fraReq;
    ui::FlexGrid* mshflexEntry;
    QLineEdit* txtEntry;
    QGroupBox* fraMessage;
    QLabel* lblMessage;
    QLineEdit* txtDept;
    ui::FlexGrid* mshflexProfileList;
    QPushButton* cmdOption_0; // "&Accept"
    QPushButton* cmdOption_1; // "&Exit"
    QPushButton* cmdOption_2; // "&Delete"

    ui::EntryGrid& Entry() { return *m_entry; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void FillExemptByDepartment();
    ui::EntryGrid::Commit CodeEntered(int row, const QString& text);
    ui::EntryGrid::Commit QuantityEntered(int row, const QString& text);
    void ClearLine(int row, int firstCol, int lastCol);
    void SetUnitPrice(int row, std::optional<double> price);
    std::optional<double> UnitPrice(int row) const;
    double MaxQty(const QString& code) const;
    void cmdOption_Click(int index);
    void Accept();
    void AppendProfileList();
    void DeleteLine();

    IOrderChart& m_chart;
    ui::EntryGrid* m_entry;
    QString m_department;
    bool m_vaPatient = false;
    bool m_statDefault = false;
    bool m_shown = false;
};

// The caption of the window for a department ("" for a department the chart names itself).
QString RequestCaption(const QString& department);

// Opens the request window modally for one department of the chart's patient. The VA flag is
// always set anew from the visit's account, whatever the department.
void OpenExamRequest(QWidget* parent, IOrderChart& chart, const QString& department, const QString& caption);

} // namespace chart
