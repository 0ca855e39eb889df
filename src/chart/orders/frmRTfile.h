#pragma once

#include "chart/orders/ExamPricing.h"
#include "chart/orders/RequestEntry.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <optional>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace ui {
class FlexGrid;
}

namespace chart {

// The answers of the request details dialog for one picked exam.
struct PickedExamDetails
{
    QString stat = QStringLiteral("N"); // "Y" STAT, "N" routine
    QString remarks;
    QString reason;
    QString specimenCode;
    QString transplantCode;
    QString dialysisCode;
    bool amPickUp = false;
};

// Asks the request details of an exam of the department (no specimen asked); none when the nurse
// cancelled the dialog.
using RequestDetailsPrompt = std::function<std::optional<PickedExamDetails>(const QString& department)>;

// Text of a pick-list item: the name (first letter capital, the rest small, at most 45
// characters) padded to 50, the department, a blank and the code right-aligned in four.
QString PickListItemText(const QString& description, const QString& department, const QString& code);

// A pick list of the exams of one ancillary department for the chart's patient. Ticking an exam
// checks it against pending and same-day requests, asks its request details, prices it and writes
// an order row into the chart's order grid; unticking removes that row again. Closing the picker
// (its exit button, Esc, or the close box) gives the department back to the chart's list of
// other departments unticked and hides the picker with its ticks.
class ExamPicker : public QDialog
{
    Q_OBJECT

public:
    // The order grid's columns written for a picked exam.
    enum OrderCol
    {
        OrderDept = 1,
        OrderCode = 2,
        OrderDescription = 3,
        OrderQty = 4,
        OrderAmount = 5,
        OrderSection = 6,
        OrderStat = 7,
        OrderRemarks = 8,
        OrderList = 9,
        OrderString = 10,
        OrderIndex = 11,
        OrderSpecimen = 12,
        OrderTransplant = 13,
        OrderDialysis = 14,
        OrderAMPickUp = 15,
        OrderReason = 17,
    };

    // The chart's side of the picker, set before it is shown.
    // The chart's order grid, and the request details dialog asked on the chart's behalf.
    void AttachChart(IOrderChart& chart);
    void SetOrderGrid(ui::FlexGrid* orders) { m_orders = orders; }
    void SetOtherDepartments(QListWidget* others) { m_others = others; }
    void SetRequestDetailsPrompt(RequestDetailsPrompt prompt) { m_details = std::move(prompt); }
    // The chart's patient; its VA flag is the picker's VAPatient.
    void SetPatient(const ExamPatient& patient) { m_patient = patient; }
    void SetVAPatient(bool va) { m_patient.vaPatient = va; }
    // The price of a listed exam; ListedExamPrice by the pickers' rule unless replaced.
    using Pricer = std::function<std::optional<double>(const ExamPatient&, const QString& department, const QString& code)>;
    void SetPricer(Pricer pricer) { m_pricer = std::move(pricer); }

    // Fills the list from the department's exam table (active rows); the ticks go.
    void LoadList();
    // The department box: the chart's other-departments item text that opened the picker.
    QLineEdit* DepartmentBox() const { return m_deptBox; }
    QListWidget* List() const { return m_list; }
    QPushButton* ExitButton() const { return m_exit; }
    QString Department() const { return m_department; }

    // The chart's opening: the item text of its other-departments list goes into the department
    // box, the patient (with its VA flag) is set, and the picker is shown modally.
    void Open(const QString& departmentItem, const ExamPatient& patient);

    // The chart deleted the order row of this item: the exam stands unticked in the list again.
    void GiveBack(const QString& itemText);

    // Gives the department item back to the chart's list unticked and hides the picker.
    void ExitPicker();

protected:
    ExamPicker(const QString& department,
               const QString& caption,
               const QString& listName,
               const QString& boxName,
               const QString& exitName,
               const QString& exitCaption,
               const QString& examTable,
               QWidget* parent);

    void reject() override;
    void closeEvent(QCloseEvent* event) override;

    // A department whose exams carry no price (audiometry): a picked exam is not priced, its
    // AMOUNT cell is left as it is and its STAT cell is written empty.
    void WithoutPrices() { m_priced = false; }

private:
    void OnItemChanged(QListWidgetItem* item);
    void Picked(QListWidgetItem* item);
    void PutBackUnticked(QListWidgetItem* item, const QString& text);
    void RemoveOrderRow(const QString& text);
    // No price: the AMOUNT cell is not written.
    void WriteOrderRow(const QString& text,
                       int index,
                       const std::optional<QString>& price,
                       const PickedExamDetails& details);

    QString m_department;
    QString m_examTable;
    QListWidget* m_list = nullptr;
    QLineEdit* m_deptBox = nullptr;
    QPushButton* m_exit = nullptr;
    ui::FlexGrid* m_orders = nullptr;
    QListWidget* m_others = nullptr;
    RequestDetailsPrompt m_details;
    Pricer m_pricer = [](const ExamPatient& patient, const QString& department, const QString& code) {
        return ListedExamPrice(patient, department, code, ListRule::DepartmentPicker);
    };
    ExamPatient m_patient;
    bool m_changing = false; // the picker changes ticks itself
    bool m_priced = true;
};

// Pulmonary examinations (department "PA").
class frmRTfile : public ExamPicker
{
    Q_OBJECT

public:
    explicit frmRTfile(QWidget* parent = nullptr);
};

} // namespace chart
