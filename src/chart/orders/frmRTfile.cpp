/*
 * Runs a tick-list dialog of examinations and turns each tick into a row of the chart's order
 * grid. The item text is the shared key: it is built with fixed columns, cut apart again for name,
 * department and code, and stored in the row so that an untick can find it. AttachChart has to run
 * before the first tick, since it supplies the grid and the question about request details. Open
 * then takes the patient and shows the dialog modally, and closing it unticks the matching
 * department in the calling list, if one is set. The last class is the picker for pulmonary
 * examinations.
 */
#include "chart/orders/frmRTfile.h"

#include "chart/orders/frmRemarks.h"
#include "foundation/LookupGlobals.h"

#include "foundation/ErrorBox.h"
#include "foundation/ExamRequestChecks.h"
#include "foundation/Globals.h"
#include "ui/FlexGrid.h"
#include "ui/KeyFilter.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"

#include <QCloseEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <exception>
#include <stdexcept>

namespace chart {

namespace {

// Names are cut at 45 and padded to 50, so at least five blanks stand before the department at
// position 50.
constexpr int kNameWidth = 45;
constexpr int kNamePadded = 50;

QString ItemName(const QString& text)
{
    return text.left(kNameWidth).trimmed();
}

// The 50 here has to stay equal to kNamePadded, or the department is cut from the wrong place.
QString ItemDepartment(const QString& text)
{
    return text.mid(50, 2).trimmed();
}

// Takes the last four characters and drops the padding, so "  12" gives "12". A code longer than
// four characters would not come back whole.
QString ItemCode(const QString& text)
{
    return text.right(4).trimmed();
}

} // namespace

// Description "CHEST XRAY", department "PA" and code "12" give "Chest xray" padded to 50, then
// "PA", a blank and "  12", 57 characters in all. The Item functions above read these positions
// back, so the department must be two characters long.
QString PickListItemText(const QString& description, const QString& department, const QString& code)
{
    const QString name = (description.left(1).toUpper() + description.mid(1, kNameWidth - 1).toLower()).trimmed();
    return name.leftJustified(kNamePadded, u' ') + department + u' ' + code.trimmed().rightJustified(4, u' ');
}

ExamPicker::ExamPicker(const QString& department,
                       const QString& caption,
                       const QString& listName,
                       const QString& boxName,
                       const QString& exitName,
                       const QString& exitCaption,
                       const QString& examTable,
                       QWidget* parent)
    : QDialog(parent)
    , m_department(department)
    , m_examTable(examTable)
{
    setWindowTitle(caption);
    m_list = ui::named<QListWidget>(this, listName);
    // The columns inside an item line up only in a fixed-width font; the style hint asks for
    // another monospaced one where Courier New is absent.
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::Monospace);
    m_list->setFont(fixed);
    m_list->setSortingEnabled(true);
    m_list->setMinimumSize(560, 300);
    m_deptBox = ui::named<QLineEdit>(this, boxName);
    // Never seen by the user: it only carries the text given to Open until ExitPicker reads it.
    m_deptBox->hide();
    m_exit = ui::named<QPushButton>(this, exitName, exitCaption);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_exit);
    layout->addLayout(buttons);
    setTabOrder(m_list, m_exit);
    m_list->setFocus();

    // The signal comes for any change to an item, in code as well as by click, which is why
    // LoadList blocks it and PutBackUnticked sets m_changing.
    connect(m_list, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) { OnItemChanged(item); });
    connect(m_exit, &QPushButton::clicked, this, [this] { reject(); });
    ui::InstallKeyFilter(this);
}

void ExamPicker::LoadList()
{
    // A table name cannot be a bound parameter, so it is joined into the statement; the status is
    // bound. Code is column 0 and Description column 1 in the loop below.
    const db::Recordset rows = foundation::Db().open(
        QStringLiteral("SELECT Code, Description FROM ") + m_examTable + QStringLiteral(" WHERE Status = ?"),
        {QStringLiteral("A")});
    // Filling the list must not reach OnItemChanged, which would treat the new items as the user's
    // unticks.
    const QSignalBlocker block(m_list);
    m_list->clear();
    for (const QVariantList& row : rows.Rows()) {
        auto* item = new QListWidgetItem(
            PickListItemText(row.value(1).toString(), m_department, row.value(0).toString()));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        m_list->addItem(item);
    }
    m_list->sortItems();
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
}

void ExamPicker::OnItemChanged(QListWidgetItem* item)
{
    if (m_changing || !item)
        return;
    foundation::Handled([this, item] { Picked(item); });
}

// An untick removes the row. A tick passes the pending and processed checks, then the details
// question, then the price where the picker has prices, and only then is a row written. A refusal
// by the checks or the price unticks the item again.
void ExamPicker::Picked(QListWidgetItem* item)
{
    if (!m_orders)
        throw std::logic_error("The picker has no order grid.");
    const QString text = item->text();
    bool ordered = false;
    for (int r = 1; r < m_orders->Rows(); ++r) {
        if (m_orders->TextMatrix(r, OrderString) == text) {
            ordered = true;
            break;
        }
    }
    // Handled before the checks, so an order can be withdrawn whatever they would answer.
    if (item->checkState() != Qt::Checked) {
        RemoveOrderRow(text);
        return;
    }
    const int index = m_list->row(item);
    const QString code = ItemCode(text);
    if (foundation::Check_PendingExamRequest(m_patient.idNum, code, m_department) ||
        foundation::Check_ProcessedToday(m_patient.idNum, code, m_department)) {
        PutBackUnticked(item, text);
        return;
    }
    // Already in the grid: the tick stays and no second row is written.
    if (ordered)
        return;
    if (!m_details)
        throw std::logic_error("The picker cannot ask the request details.");
    const std::optional<PickedExamDetails> details = m_details(m_department);
    if (!details)
        return; // cancelled: the tick stays, no row is written
    if (!m_priced) {
        WriteOrderRow(text, index, std::nullopt, *details);
        return;
    }
    // An empty result means the examination has no price to charge, so no row may be written for
    // it.
    const std::optional<double> price = m_pricer(m_patient, ItemDepartment(text), code);
    if (!price) {
        ui::MsgBox(QStringLiteral("Cannot charge examination with Zero(0) amount."),
                   ui::vbExclamation,
                   QStringLiteral("Notification"));
        PutBackUnticked(item, text);
        return;
    }
    Requests().SelectedExamPrice = PriceText(price);
    WriteOrderRow(text, index, Requests().SelectedExamPrice, *details);
}

// Without m_changing the untick would come back through OnItemChanged and remove a grid row with
// the same text. The grid is left as it is.
void ExamPicker::PutBackUnticked(QListWidgetItem* item, const QString& text)
{
    // The item stands unticked in its sorted place, as it was before the click.
    m_changing = true;
    item->setText(text);
    item->setCheckState(Qt::Unchecked);
    m_changing = false;
}

// Row 0 is passed over, and only the first row with this text goes. No match leaves the grid
// unchanged.
void ExamPicker::RemoveOrderRow(const QString& text)
{
    for (int r = 1; r < m_orders->Rows(); ++r) {
        if (m_orders->TextMatrix(r, OrderString) != text)
            continue;
        // The last remaining order row is blanked instead of removed, leaving column 0 alone.
        // WriteOrderRow recognises it by its empty department and fills it again.
        if (m_orders->Rows() > 2) {
            m_orders->RemoveItem(r);
        } else {
            for (int c = 1; c < m_orders->Cols(); ++c)
                m_orders->SetTextMatrix(r, c, QString());
        }
        return;
    }
}

void ExamPicker::WriteOrderRow(const QString& text,
                               int index,
                               const std::optional<QString>& price,
                               const PickedExamDetails& details)
{
    // With two rows and row 1 in use, the new row is 2 and the grid grows to three. If row 1 has
    // no department it is reused, so the grid must already have that row.
    int row = 1;
    if (!m_orders->TextMatrix(1, OrderDept).isEmpty()) {
        row = m_orders->Rows();
        m_orders->SetRows(row + 1);
    }
    m_orders->SetTextMatrix(row, OrderDept, ItemDepartment(text));
    m_orders->SetTextMatrix(row, OrderCode, ItemCode(text));
    m_orders->SetTextMatrix(row, OrderDescription, ItemName(text));
    m_orders->SetTextMatrix(row, OrderQty, QStringLiteral("1"));
    if (price)
        m_orders->SetTextMatrix(row, OrderAmount, *price);
    m_orders->SetTextMatrix(row, OrderSection, QString());
    m_orders->SetTextMatrix(row, OrderStat, m_priced ? details.stat : QString());
    m_orders->SetTextMatrix(row, OrderRemarks, details.remarks);
    m_orders->SetTextMatrix(row, OrderList, m_list->objectName());
    // The full item text is the key that Picked and RemoveOrderRow compare, so it must be stored
    // unchanged.
    m_orders->SetTextMatrix(row, OrderString, text);
    // The item's position in the sorted list at the time of the tick; a reload with other items
    // can make it stale.
    m_orders->SetTextMatrix(row, OrderIndex, QString::number(index));
    m_orders->SetTextMatrix(row, OrderSpecimen, details.specimenCode);
    m_orders->SetTextMatrix(row, OrderTransplant, details.transplantCode);
    m_orders->SetTextMatrix(row, OrderDialysis, details.dialysisCode);
    m_orders->SetTextMatrix(row, OrderAMPickUp, details.amPickUp ? QStringLiteral("1") : QStringLiteral("0"));
    m_orders->SetTextMatrix(row, OrderReason, details.reason);
}

// Keeps pointers to the chart and its grid without owning them, so both must outlive the picker's
// use of them.
void ExamPicker::AttachChart(IOrderChart& chart)
{
    m_orders = &chart.OrderGrid();
    IOrderChart* on = &chart;
    m_details = [this, on](const QString& department) -> std::optional<PickedExamDetails> {
        if (!AskRequestDetails(this, on, department, QString(), true))
            return std::nullopt;
        // The answers lie in shared globals that the next question can overwrite, so they are
        // copied into a value as soon as the dialog is accepted.
        const RequestAnswers& answers = Requests();
        const foundation::LookupGlobals& values = foundation::LookupValues();
        return PickedExamDetails{answers.RequestStat, answers.RequestRemarks, answers.RequestReason,
                                 values.RequestSpecimenCode, values.TransplantCode, values.DialysisCode,
                                 answers.RequestAMPickUp};
    };
}

// The department text must match the item in the calling list apart from outer blanks, or
// ExitPicker finds nothing to untick. The patient is set before the modal show because the checks
// and the price use it.
void ExamPicker::Open(const QString& departmentItem, const ExamPatient& patient)
{
    m_deptBox->setText(departmentItem);
    m_patient = patient;
    m_list->setFocus();
    ui::ShowModal(this);
}

// Unticks the examination in the list only; its row in the order grid is not touched here.
void ExamPicker::GiveBack(const QString& itemText)
{
    for (int i = 0; i < m_list->count(); ++i) {
        if (m_list->item(i)->text() == itemText)
            PutBackUnticked(m_list->item(i), itemText);
    }
}

void ExamPicker::ExitPicker()
{
    if (m_others) {
        const QString dept = m_deptBox->text();
        const QSignalBlocker block(m_others);
        // The keys stay on the row they were on: the item put back is the current one again.
        QListWidgetItem* current = m_others->currentItem();
        // Going backwards keeps the lower indexes valid when an unsorted list takes the item out
        // and appends it at the end.
        for (int i = m_others->count() - 1; i >= 0; --i) {
            QListWidgetItem* item = m_others->item(i);
            if (item->text().trimmed() != dept.trimmed())
                continue;
            // Taken out and added back: unticked, in its sorted place, with no click of its own.
            const Qt::ItemFlags flags = item->flags();
            // Has to be read before the delete, after which the old pointer must not be used;
            // current is then moved to the replacement.
            const bool wasCurrent = item == current;
            delete m_others->takeItem(i);
            auto* back = new QListWidgetItem(dept);
            back->setFlags(flags);
            back->setCheckState(Qt::Unchecked);
            m_others->addItem(back);
            if (wasCurrent)
                current = back;
        }
        if (m_others->isSortingEnabled())
            m_others->sortItems();
        if (current)
            m_others->setCurrentItem(current);
        m_others->update();
    }
}

// The exit button and the close event both come through here, so the calling list is updated
// before the dialog ends.
void ExamPicker::reject()
{
    foundation::Handled([this] { ExitPicker(); });
    QDialog::reject();
}

// The visibility test keeps a close event that arrives after the dialog is hidden from running
// ExitPicker again.
void ExamPicker::closeEvent(QCloseEvent* event)
{
    // The close box closes the picker the way its exit button does.
    if (isVisible())
        reject();
    event->accept();
}

frmRTfile::frmRTfile(QWidget* parent)
    : ExamPicker(QStringLiteral("PA"),
                 QStringLiteral("Pulmonary Examinations"),
                 QStringLiteral("lstListRTS"),
                 QStringLiteral("txtRTdept"),
                 QStringLiteral("cmdRTExit"),
                 QStringLiteral("&Close"),
                 QStringLiteral("STATION..RTSExams"),
                 parent)
{
    // With these hints the window has a title bar but asks for no close box, which leaves the exit
    // button as the visible way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

} // namespace chart
