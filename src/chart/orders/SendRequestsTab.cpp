/*
 * Turns ticks in the chart's exam lists into rows of the order grid, and gives ticks back when a
 * request is refused or a row is deleted. A tick is queued, passes the request gate and then goes
 * one of two ways: a common exam is checked, asked about and written as a row by AddCommonExam,
 * while an other-department item opens a picker or a request window. An item's text is its record:
 * the name, department, section and code are read back from fixed columns, so the text builders
 * and the parsers must change together. Order rows keep the source list, text and index, which is
 * how a deletion finds the item to untick. Pickers are made on demand and held by guarded
 * pointers.
 */
#include "chart/orders/SendRequestsTab.h"

#include "chart/ChartView.h"
#include "chart/orders/DepartmentPickers.h"
#include "chart/orders/ExamPricing.h"
#include "chart/orders/RequestEntry.h"
#include "chart/orders/RequestGate.h"
#include "chart/orders/frmNeuRoExams.h"
#include "chart/orders/frmRTfile.h"
#include "chart/orders/frmRemarks.h"
#include "chart/orders/frmRequest.h"
#include "components/PatientSearch.h"
#include "db/Connection.h"
#include "foundation/ErrorBox.h"
#include "foundation/ExamRequestChecks.h"
#include "foundation/Globals.h"
#include "foundation/LookupGlobals.h"
#include "foundation/PatientChecks.h"
#include "foundation/ProfileGrids.h"
#include "foundation/clsParameters.h"
#include "ui/FlexGrid.h"
#include "ui/ListOffer.h"
#include "ui/MsgBox.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabWidget>

#include <algorithm>
#include <cmath>
#include <functional>

namespace chart {

namespace {

using foundation::Db;
using foundation::Parameters;

// A name is cut at 45 and padded to 50, so at least five blanks stand between it and the
// department code. FillList relies on that gap to split off the name, and the parsers read from
// column 50 by literal numbers that must follow a change here.
constexpr int kNameWidth = 45;
constexpr int kNamePadded = 50;

// The pickers of the department list, in the order the set-up fills them.
struct PickerKind
{
    // The code is also the key in m_pickers and is compared with the last two characters of an
    // other-department item; the window name becomes the picker's object name.
    const char* code;
    const char* window;
    std::function<ExamPicker*(QWidget*)> create;
};

// The table is a function-local static that is not changed after its first use, so the pointers
// FindPicker hands out stay valid.
const std::vector<PickerKind>& PickerKinds()
{
    static const std::vector<PickerKind> kinds = {
        {"PT", "frmPTFile", [](QWidget* parent) -> ExamPicker* { return new frmPTFile(parent); }},
        {"CT", "frmCTfile", [](QWidget* parent) -> ExamPicker* { return new frmCTfile(parent); }},
        {"PA", "frmRTfile", [](QWidget* parent) -> ExamPicker* { return new frmRTfile(parent); }},
        {"AU", "frmAudio", [](QWidget* parent) -> ExamPicker* { return new frmAudio(parent); }},
        {"HS", "frmHeart", [](QWidget* parent) -> ExamPicker* { return new frmHeart(parent); }},
        {"NE", "frmNeuRoExams", [](QWidget* parent) -> ExamPicker* { return new frmNeuRoExams(parent); }},
        {"NU", "frmNuclear", [](QWidget* parent) -> ExamPicker* { return new frmNuclear(parent); }},
    };
    return kinds;
}

// Null means the department has no picker; OthersListClicked then goes on to the request window
// instead.
const PickerKind* FindPicker(const QString& code)
{
    for (const PickerKind& kind : PickerKinds()) {
        if (code == QLatin1String(kind.code))
            return &kind;
    }
    return nullptr;
}

// Gives "Chest pa view" for "CHEST PA VIEW". The cut comes after the trim, so outer blanks do not
// use up the 45 characters.
QString ExamName(const QString& description)
{
    return (description.left(1).toUpper() + description.mid(1).toLower()).trimmed().left(kNameWidth);
}

// The item is made checkable and unticked before it joins the list, which then owns it.
QListWidgetItem* NewTickItem(QListWidget& list, const QString& text)
{
    auto* item = new QListWidgetItem(text);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    list.addItem(item);
    return item;
}

// The rows of a source that pass its filter, each made into an item text.
using ItemMaker = std::function<QString(const db::Recordset&)>;
using RowFilter = std::function<bool(const db::Recordset&)>;

// A reload keeps the nurse on her exam: the item she was on again (by its text, the exam and
// its code), lit if it was lit; else the row she was on, within the list, not lit (another exam).
void StandOnAfterReload(QListWidget& list, const QString& text, int row, bool lit)
{
    // A row of -1 means the list had no current item before the reload, so none is set now.
    if (row < 0 || list.count() == 0)
        return;
    const QList<QListWidgetItem*> same = list.findItems(text, Qt::MatchExactly);
    // The first of several equal texts is taken. If the text is gone, the old row is held within
    // the list: row 9 in a list that now has 6 items becomes row 5.
    const int at = same.isEmpty() ? std::min(row, list.count() - 1) : list.row(same.first());
    const bool herExam = !same.isEmpty();
    // NoUpdate moves the current item without selecting it, so a different exam that has slid into
    // the old place does not look chosen.
    list.setCurrentRow(at, lit && herExam ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::NoUpdate);
}

void FillList(QListWidget& list, const QString& source, const RowFilter& filter, const ItemMaker& make)
{
    // Setting a tool tip below also raises itemChanged. Without the block, ConnectList's handler
    // would take it for an untick and remove the order row with that exam's code.
    const QSignalBlocker block(&list);
    const QListWidgetItem* wasOn = list.currentItem();
    // The text, row and selection are copied out before clear(), which deletes the items and
    // leaves wasOn dangling.
    const QString wasOnText = wasOn ? wasOn->text() : QString();
    const int wasOnRow = list.currentRow();
    const bool wasLit = wasOn && wasOn->isSelected();
    list.clear();
    try {
        db::Recordset rows = Db().open(QStringLiteral("SELECT * FROM ") + source);
        for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext()) {
            // The inner try sits inside the loop, so after a row that fails the loop still moves
            // on to the next one.
            try {
                if (filter(rows))
                    NewTickItem(list, make(rows));
            } catch (const std::exception&) {
                // A row that cannot be read is left out.
            }
        }
    } catch (const std::exception&) {
        // A source that cannot be read leaves its list empty.
    }
    // Sorting moves rows, so the item to stand on is looked up only afterwards.
    list.sortItems();
    // The list takes the room the page leaves and scrolls sideways itself; a name it cuts
    // shows whole as the item's tool tip.
    static const QRegularExpression padding(QStringLiteral("\\s{2,}"));
    // The tool tip is the text before the first run of two or more blanks, which is the name
    // without its code. FitListToNames measures these tool tips, so they must be set before it
    // runs.
    for (int i = 0; i < list.count(); ++i)
        list.item(i)->setToolTip(list.item(i)->text().section(padding, 0, 0).trimmed());
    StandOnAfterReload(list, wasOnText, wasOnRow, wasLit);
}

// A list takes the width its names need (the code after a name's padding stays out of sight),
// so that no name is cut while the order grid beside the lists has room to spare.
void FitListToNames(QListWidget& list)
{
    // Measures the tool tips and not the item texts, whose padding and code would make the list
    // far too wide. With a widest name of 200, an indicator of 13, margins of 3, a scroll bar of
    // 17 and a frame of 1, the minimum is 200 + 13 + 12 + 17 + 2 = 244 pixels.
    const QFontMetrics metrics(list.font());
    int widest = 0;
    for (int i = 0; i < list.count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(list.item(i)->toolTip()));
    const QStyle& style = *list.style();
    const int indicator = style.pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &list);
    const int margin = style.pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1;
    const int scrollBar = style.pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &list);
    // The check box and the text each with a margin on both sides, a scroll bar, the frame.
    list.setMinimumWidth(widest + indicator + 4 * margin + scrollBar + 2 * list.frameWidth());
}

bool Active(const db::Recordset& row)
{
    return row.Text(QStringLiteral("Status")) == u"A";
}

bool ActiveCommon(const db::Recordset& row)
{
    return Active(row) && row.Text(QStringLiteral("Common")) == u"Y";
}

// Object names of the lists that can take an item back when its order is deleted. A row whose
// source list is not named here is removed without touching a list.
const char* const kExamLists[] = {"lstListLaboratory",
                                  "lstListXray",
                                  "lstListUltra",
                                  "lstListCT",
                                  "lstListHS",
                                  "lstListNuclear",
                                  "lstListPT",
                                  "lstListRTS",
                                  "lstListNeuro",
                                  "lstListAudio"};

} // namespace

// Section "H" and code "12" give "LB" at column 50, "H  " at 52 and "  12" at 55, which
// ParseLabItem trims back to "H" and "12". A code longer than four characters is not cut and runs
// on to the end.
QString LabItemText(const QString& description, const QString& section, const QString& code)
{
    const QString trimmed = section.trimmed();
    const QString sectionText = trimmed.size() >= 3 ? section : trimmed.leftJustified(3, u' ');
    return ExamName(description).leftJustified(kNamePadded, u' ') + QStringLiteral("LB") + sectionText +
           code.rightJustified(4, u' ');
}

// Code "12" of "XR" gives "XR" at column 50, a blank at 52 and "  12" from 53. The department must
// be two characters long, or ParseExamItem reads the code from the wrong place.
QString ExamItemText(const QString& description, const QString& department, const QString& code)
{
    return ExamName(description).leftJustified(kNamePadded, u' ') + department + u' ' + code.rightJustified(4, u' ');
}

// The blanks push the code out of sight. Readers take it with right(2), so it has to be two
// characters long and nothing may follow it.
QString OtherDepartmentItemText(const QString& itemName, const QString& revenueId)
{
    return itemName.trimmed() + QString(100, u' ') + revenueId.trimmed();
}

ExamItem ParseLabItem(const QString& text)
{
    return {
        text.left(kNameWidth).trimmed(), text.mid(50, 2).trimmed(), text.mid(52, 3).trimmed(), text.mid(55).trimmed()};
}

// The code starts at 53 here and at 55 in a laboratory item, which has three section characters
// and no blank. Reading an item with the wrong parser therefore gives a wrong code.
ExamItem ParseExamItem(const QString& text)
{
    return {text.left(kNameWidth).trimmed(), text.mid(50, 2).trimmed(), QString(), text.mid(53).trimmed()};
}

// Only remembers the index; the item stays in the list until AddItem names its text, so the two
// calls belong together in this order.
void ListWidgetExamList::RemoveItem(int index)
{
    m_removed = index;
}

// The index is used once and then reset to -1, so an AddItem without a RemoveItem before it
// searches by text and does not reuse an old row.
void ListWidgetExamList::AddItem(const QString& text)
{
    UntickListItem(m_list, m_removed, text);
    m_removed = -1;
}

void ListWidgetExamList::Refresh()
{
    m_list.update();
}

// The index is only a hint, because sorting and reloading move rows. It counts only if the item
// there still has the given text.
bool UntickListItem(QListWidget& list, int index, const QString& text)
{
    QListWidgetItem* item = list.item(index);
    // An index of -1 or one past the end gives a null item and so leads to the search by text as
    // well.
    if (!item || item->text() != text) {
        // The item moved or went: the one with the same text, if any.
        const QList<QListWidgetItem*> found = list.findItems(text, Qt::MatchExactly);
        item = nullptr;
        // Among items with equal text a ticked one is preferred, the last if there are several;
        // with none ticked, the first is used.
        for (QListWidgetItem* candidate : found) {
            if (!item || candidate->checkState() == Qt::Checked)
                item = candidate;
        }
    }
    if (!item)
        return false;
    // Without the block, the change would be queued as a user's untick and CommonListClicked would
    // remove the order row of that code. Refusing a second tick of an exam already ordered would
    // then delete the first order.
    const QSignalBlocker block(&list);
    item->setCheckState(Qt::Unchecked);
    return true;
}

// The chart's widgets must exist before this object: the constructor wraps the laboratory list and
// connects the lists, grid and buttons. The chart's window is the parent and so deletes it.
SendRequestsTab::SendRequestsTab(ChartView& chart)
    : QObject(chart.Window())
    , m_chart(chart)
    , m_labList(std::make_unique<ListWidgetExamList>(*chart.lstListLaboratory))
{
    for (QListWidget* list : {chart.lstListLaboratory, chart.lstListXray, chart.lstListUltra, chart.lstListOthers}) {
        list->setSortingEnabled(true);
        ConnectList(list);
    }
    // The button and the grid's double-click share one handler, so both ask before removing.
    connect(chart.cmdDelete, &QPushButton::clicked, this, [this] { foundation::Handled([this] { RemoveCurrentOrder(); }); });
    connect(chart.mshflexOrders, &ui::FlexGrid::DblClick, this, [this] { foundation::Handled([this] { RemoveCurrentOrder(); }); });
    // SearchExams has its own Handled wrapper, so these three connections add none.
    connect(chart.cmdLabMore, &QPushButton::clicked, this, [this] { SearchExams(QStringLiteral("LB")); });
    connect(chart.cmdXrayMore, &QPushButton::clicked, this, [this] { SearchExams(QStringLiteral("XR")); });
    connect(chart.cmdUltraMore, &QPushButton::clicked, this, [this] { SearchExams(QStringLiteral("US")); });
}

SendRequestsTab::~SendRequestsTab() = default;

void SendRequestsTab::ConnectList(QListWidget* list)
{
    // A tick is handled once the list has taken it, outside the list's own signal: the
    // handler shows windows and changes the list.
    connect(list, &QListWidget::itemChanged, this, [this, list](QListWidgetItem* item) {
        // The text and tick are copied now because the item may be deleted by a reload before the
        // queued call runs. The handlers find it again by its text.
        const QString text = item->text();
        const bool ticked = item->checkState() == Qt::Checked;
        QMetaObject::invokeMethod(
            this,
            [this, list, text, ticked] {
                foundation::Handled([&] {
                    if (list == m_chart.lstListOthers)
                        OthersListClicked(text, ticked);
                    else
                        CommonListClicked(list, text, ticked);
                });
            },
            Qt::QueuedConnection);
    });
}

ExamPicker* SendRequestsTab::Picker(const QString& code)
{
    // Looked up before m_pickers is indexed, since operator[] would add an empty entry for an
    // unknown code.
    const PickerKind* kind = FindPicker(code);
    if (!kind)
        return nullptr;
    // The guarded pointer turns null when the picker is deleted, whether by UnloadPickers or by
    // its parent window, and the next call then makes a new one in the same slot.
    QPointer<ExamPicker>& picker = m_pickers[code];
    if (!picker) {
        picker = kind->create(m_chart.Window());
        picker->setObjectName(QString::fromLatin1(kind->window));
        picker->AttachChart(m_chart.Orders());
        picker->SetOtherDepartments(m_chart.lstListOthers);
        picker->hide();
        // A failed load does not undo the picker: it stays in the map and is returned, and
        // FillLists tries its list again at the next set-up.
        try {
            picker->LoadList();
        } catch (const std::exception&) {
            // A source that cannot be read leaves its list empty.
        }
    }
    return picker;
}

// The map entries stay behind with null pointers, so nothing is erased during the loop and Picker
// can refill them. With withNeurology false, the "NE" picker survives with its state.
void SendRequestsTab::UnloadPickers(bool withNeurology)
{
    for (auto& [code, picker] : m_pickers) {
        if (!picker || (code == u"NE" && !withNeurology))
            continue;
        picker->hide();
        // The picker is deleted at once and not through the event loop, so this must not be called
        // from code still running inside a picker.
        delete picker.data();
    }
}

void SendRequestsTab::Form_Initialize()
{
    // These three codes are copied into the rows AddCommonExam writes, so they start from "0" and
    // not from an earlier request's values.
    foundation::LookupGlobals& values = foundation::LookupValues();
    values.RequestSpecimenCode = QStringLiteral("0");
    values.TransplantCode = QStringLiteral("0");
    values.DialysisCode = QStringLiteral("0");

    // The designed width until the chart is on screen; then the width it has now.
    ui::FlexGrid& orders = *m_chart.mshflexOrders;
    const int gridTwips = orders.isVisible() ? orders.width() * ui::TwipsPerPixel : kDesignedOrderGridTwips;
    SetUpChartOrderGrid(orders, gridTwips, Parameters().HideAmountRequesting());
    SetUpProfileGrid(*m_chart.mshflexProfileList);

    values.PendingExamMessageStart = QStringLiteral("The same exam had been requested at ");
    values.PendingExamMessageEnd = QStringLiteral("   and it is Pending.");
    Requests().RequestScheduleDateTime.clear();
    // The lists come after the order grid is laid out: refilled items are unticked, which matches
    // a grid without orders.
    FillLists();
}

void SendRequestsTab::FillLists()
{
    FillList(*m_chart.lstListLaboratory,
             QStringLiteral("STATION..LaboratoryExams"),
             ActiveCommon,
             [](const db::Recordset& row) {
                 return LabItemText(row.Text(QStringLiteral("Description")),
                                    row.Text(QStringLiteral("sectioncode")),
                                    row.Text(QStringLiteral("Code")));
             });
    FillList(*m_chart.lstListXray, QStringLiteral("STATION..XrayExams"), ActiveCommon, [](const db::Recordset& row) {
        return ExamItemText(
            row.Text(QStringLiteral("Description")), QStringLiteral("XR"), row.Text(QStringLiteral("Code")));
    });
    FillList(*m_chart.lstListUltra, QStringLiteral("STATION..UltraExams"), ActiveCommon, [](const db::Recordset& row) {
        return ExamItemText(
            row.Text(QStringLiteral("Description")), QStringLiteral("US"), row.Text(QStringLiteral("Code")));
    });
    // Unlike the three common-exam lists, this one has no status filter; a row needs only an item
    // name.
    FillList(
        *m_chart.lstListOthers,
        QStringLiteral("STATION..OtherExams"),
        [](const db::Recordset& row) { return !row.IsNull(QStringLiteral("ItemName")); },
        [](const db::Recordset& row) {
            return OtherDepartmentItemText(row.Text(QStringLiteral("ItemName")), row.Text(QStringLiteral("RevenueID")));
        });
    for (const PickerKind& kind : PickerKinds()) {
        // Not null here, since the codes come from the same table that Picker searches.
        ExamPicker* picker = Picker(QString::fromLatin1(kind.code));
        try {
            // Picker fills only a picker it has just made, so one kept from before needs this call
            // to get its list read again.
            picker->LoadList();
        } catch (const std::exception&) {
            // A source that cannot be read leaves its list empty.
        }
    }
    for (QListWidget* list :
         {m_chart.lstListLaboratory, m_chart.lstListXray, m_chart.lstListUltra, m_chart.lstListOthers})
        FitListToNames(*list);
}

void SendRequestsTab::ArrangeSendRequestsTab()
{
    // The frame follows the tab strip; the frame's layout places the lists, the order grid
    // and the buttons inside it.
    const QSize tab = m_chart.tabSSTab1->size();
    const int width = tab.width() - 750 / ui::TwipsPerPixel;
    const int height = tab.height() - 1000 / ui::TwipsPerPixel;
    // A tab strip smaller than the margins would give a size of zero or less; the frame then keeps
    // the size it had.
    if (width > 0 && height > 0)
        m_chart.fraCommonExams->setFixedSize(width, height);
}

// Looks only at pickers that are loaded and does not create one. After UnloadPickers a name can
// therefore give null, and the caller then has no item to untick.
QListWidget* SendRequestsTab::ExamList(const QString& name)
{
    for (QListWidget* list : {m_chart.lstListLaboratory, m_chart.lstListXray, m_chart.lstListUltra}) {
        if (list->objectName() == name)
            return list;
    }
    for (auto& [code, picker] : m_pickers) {
        if (picker && picker->List()->objectName() == name)
            return picker->List();
    }
    return nullptr;
}

void SendRequestsTab::RemoveCurrentOrder()
{
    ui::FlexGrid& orders = *m_chart.mshflexOrders;
    const int row = ui::TakenRow(orders);
    // Row 0 holds the headings and is not an order.
    if (row < 1 || row >= orders.Rows())
        return;
    const QString code = orders.TextMatrix(row, OrderCol::Code);
    // A grid whose last order was removed can keep one blank row; an empty code marks it as
    // nothing to delete.
    if (code.isEmpty())
        return;
    if (!ui::AskDropEntries(QStringLiteral("This transaction will remove ") +
                                orders.TextMatrix(row, OrderCol::Description).toUpper() +
                                QStringLiteral(" from the list. ") + QStringLiteral("\r\n\r\n") +
                                QStringLiteral("Are you sure you want to continue?"),
                            ui::vbQuestion,
                            QStringLiteral("Confirmation")))
        return;
    const QString listName = orders.TextMatrix(row, OrderCol::SourceList);
    bool known = false;
    for (const char* name : kExamLists)
        known = known || listName == QLatin1String(name);
    if (known) {
        // A list that no longer holds the item leaves the lists as they are; the row goes anyway.
        if (QListWidget* list = ExamList(listName)) {
            bool ok = false;
            // If the stored index is not a number, -1 sends UntickListItem straight to the search
            // by text.
            const int index = orders.TextMatrix(row, OrderCol::SourceIndex).toInt(&ok);
            UntickListItem(*list, ok ? index : -1, orders.TextMatrix(row, OrderCol::SourceItem));
            list->update();
        }
    }
    foundation::RemoveProfileRows(code.trimmed(), *m_chart.mshflexProfileList);
    // The row goes last, because its source cells are still needed for the untick above.
    orders.RemoveDataRow(row);
}

// Both codes are trimmed, so padding in a cell does not hide a duplicate. The blank row does not
// match a real code.
bool SendRequestsTab::CheckExamInOrders(const QString& code) const
{
    const ui::FlexGrid& orders = *m_chart.mshflexOrders;
    const QString wanted = code.trimmed();
    for (int r = 1; r < orders.Rows(); ++r) {
        if (orders.TextMatrix(r, OrderCol::Code).trimmed() == wanted)
            return true;
    }
    return false;
}

void SendRequestsTab::RemoveOrderRow(const QString& code)
{
    ui::FlexGrid& orders = *m_chart.mshflexOrders;
    const QString wanted = code.trimmed();
    for (int r = 1; r < orders.Rows(); ++r) {
        if (orders.TextMatrix(r, OrderCol::Code).trimmed() != wanted)
            continue;
        // Two rows are the headings and a single order. That order is blanked so that the grid
        // keeps a data row; with three rows or more the matching one is really removed.
        if (orders.Rows() != 2) {
            orders.RemoveItem(r);
        } else {
            for (int c = 0; c < orders.Cols(); ++c)
                orders.SetTextMatrix(r, c, QString());
        }
        // Stops at the first match: a second row with the same code stays, and the loop does not
        // run on over shifted rows.
        return;
    }
}

// The current row serves as the hint only when its text matches, since a tick can land on an item
// that is not current.
bool SendRequestsTab::Untick(QListWidget* list, const QString& text)
{
    QListWidgetItem* current = list->currentItem();
    return UntickListItem(*list, current && current->text() == text ? list->row(current) : -1, text);
}

void SendRequestsTab::SearchExams(const QString& department)
{
    foundation::Handled([&] {
        RequestGateClick click;
        click.source = RequestSource::SearchButton;
        click.department = department;
        click.inPatient = m_chart.IsInPatient();
        click.patientName = m_chart.txtPatient->text();
        click.noRequestAfterDischargeOrder = foundation::G().NursingNoRequestAfterDischargeOrder;
        DbRequestGateLookups lookups(m_chart.txtID->text());
        // The gate decides before the request window opens, so a refused search leaves nothing to
        // undo.
        if (RunRequestGate(click, lookups) != GateOutcome::Pass)
            return;
        OpenExamRequest(m_chart.Window(), m_chart.Orders(), department, RequestCaption(department));
    });
}

void SendRequestsTab::CommonListClicked(QListWidget* list, const QString& text, bool ticked)
{
    const bool lab = list == m_chart.lstListLaboratory;
    const QString department = lab                            ? QStringLiteral("LB")
                               : list == m_chart.lstListUltra ? QStringLiteral("US")
                                                              : QStringLiteral("XR");
    const ExamItem exam = lab ? ParseLabItem(text) : ParseExamItem(text);
    // An untick is handled before the gate is built and works by code alone, so it also removes an
    // order of that code that came from elsewhere.
    if (!ticked) {
        // Taking an exam off the list needs no check: an unticked item never leaves its order behind.
        if (lab)
            foundation::RemoveProfileRows(exam.code, *m_chart.mshflexProfileList);
        RemoveOrderRow(exam.code);
        return;
    }
    RequestGateClick click;
    click.source = RequestSource::CommonList;
    click.department = department;
    click.ticked = true;
    click.inPatient = m_chart.IsInPatient();
    click.patientName = m_chart.txtPatient->text();
    click.noRequestAfterDischargeOrder = foundation::G().NursingNoRequestAfterDischargeOrder;
    DbRequestGateLookups lookups(m_chart.txtID->text());
    // Every refusal unticks: a ticked item always has its order row.
    try {
        if (RunRequestGate(click, lookups) != GateOutcome::Pass) {
            Untick(list, text);
            return;
        }
    } catch (...) {
        // Unticks first and then passes the exception on, so the Handled wrapper in ConnectList
        // still receives it.
        Untick(list, text);
        throw;
    }
    QListWidgetItem* current = list->currentItem();
    // The row is stored with the order as a later hint. It is -1 if the item has gone in the
    // meantime, and the deletion then goes by text.
    const int index = current && current->text() == text ? list->row(current) : [&] {
        const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
        return found.isEmpty() ? -1 : list->row(found.front());
    }();
    try {
        AddCommonExam(list, department, text, index);
    } catch (...) {
        Untick(list, text);
        throw;
    }
}

void SendRequestsTab::AddCommonExam(QListWidget* list, const QString& department, const QString& text, int index)
{
    const bool lab = department == u"LB";
    const ExamItem exam = lab ? ParseLabItem(text) : ParseExamItem(text);
    const QString idNum = m_chart.txtID->text();
    ui::FlexGrid& orders = *m_chart.mshflexOrders;
    ui::FlexGrid& profiles = *m_chart.mshflexProfileList;

    // Read before the checks but acted on after them, so a pending or processed exam is refused
    // first and the duplicate message is not shown as well.
    const bool inOrders = CheckExamInOrders(exam.code);
    if (foundation::Check_PendingExamRequest(idNum, exam.code, department) ||
        foundation::Check_ProcessedToday(idNum, exam.code, department)) {
        Untick(list, text);
        return;
    }
    if (inOrders) {
        ui::MsgBox(QStringLiteral("Examination is already in the Orders List."),
                   ui::vbExclamation | ui::vbOKOnly,
                   QStringLiteral("Notification"));
        Untick(list, text);
        return;
    }
    if (lab) {
        // A code that LoadProfileExams accepts brings its exams into the profile grid, and orders
        // it already covers are taken out, their ticks going back through m_labList. Another code
        // is refused if a loaded profile already contains it.
        if (foundation::LoadProfileExams(exam.code, profiles)) {
            if (foundation::Check_OrderInProfile(profiles, orders, OrderCol::Code))
                foundation::RemoveProfileOrders(profiles, orders, OrderCol::Code, m_labList.get());
        } else if (foundation::Check_ExamInProfile(exam.code, profiles)) {
            Untick(list, text);
            return;
        }
    }
    if (!AskRequestDetails(m_chart.Window(), &m_chart.Orders(), department, lab ? exam.code : QString(), !lab)) {
        // Nothing was ordered: the item does not stay ticked.
        if (lab)
            foundation::RemoveProfileRows(exam.code, profiles);
        // Reached when the details are not confirmed. The profile rows loaded above are dropped
        // first, or they would block later ticks of their exams without an order behind them.
        Untick(list, text);
        return;
    }

    RequestAnswers& answers = Requests();
    // Cleared before the look-up, so that a failing one cannot leave the previous exam's price
    // behind.
    answers.SelectedExamPrice.clear();
    answers.SelectedExamPrice = PriceText(ListedExamPrice(
        ChartExamPatient(idNum, m_chart.txtRoom->text(), m_chart.VAPatient), exam.department, exam.code,
        ListRule::CommonList));

    const foundation::LookupGlobals& values = foundation::LookupValues();
    // The row is taken only after the checks, questions and price, so a refusal up to here leaves
    // no half-filled order.
    const int row = NextOrderRow(orders);
    auto put = [&](int col, const QString& value) { orders.SetTextMatrix(row, col, value); };
    auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    put(OrderCol::Dept, exam.department);
    put(OrderCol::Code, exam.code);
    put(OrderCol::Description, exam.name);
    put(OrderCol::Qty, QStringLiteral("1"));
    put(OrderCol::Amount, answers.SelectedExamPrice);
    put(OrderCol::Section, lab ? exam.section : QString());
    put(OrderCol::Stat, answers.RequestStat);
    put(OrderCol::Remarks, answers.RequestRemarks);
    // These three cells are what RemoveCurrentOrder needs to untick the item. The text decides and
    // the index only speeds up the search.
    put(OrderCol::SourceList, list->objectName());
    put(OrderCol::SourceItem, text);
    put(OrderCol::SourceIndex, QString::number(index));
    put(OrderCol::Specimen, values.RequestSpecimenCode);
    put(OrderCol::Transplant, values.TransplantCode);
    put(OrderCol::Dialysis, values.DialysisCode);
    put(OrderCol::AMPickUp, flag(answers.RequestAMPickUp));
    // The portable flag is written for the X-ray and ultrasound lists only, as ToInclude below is
    // for the laboratory only.
    if (!lab)
        put(OrderCol::Portable, flag(answers.RequestPortable));
    put(OrderCol::Reason, answers.RequestReason);
    if (lab)
        put(OrderCol::ToInclude, flag(answers.RequestToInclude));
}

void SendRequestsTab::UntickOtherDepartmentItem(const QString& text)
{
    const QString code = text.right(2);
    // Picker may create the picker here just to set its department box, even though the item is
    // being refused.
    if (ExamPicker* picker = FindPicker(code) ? Picker(code) : nullptr)
        picker->DepartmentBox()->setText(text);
    Untick(m_chart.lstListOthers, text);
}

void SendRequestsTab::OthersListClicked(const QString& text, bool ticked)
{
    const QString code = text.right(2);
    RequestGateClick click;
    click.source = RequestSource::OthersList;
    click.department = code;
    click.departmentName = OtherDepartmentName(code, text);
    click.ticked = ticked;
    click.inPatient = m_chart.IsInPatient();
    click.patientName = m_chart.txtPatient->text();
    click.noRequestAfterDischargeOrder = foundation::G().NursingNoRequestAfterDischargeOrder;
    const QString idNum = m_chart.txtID->text();
    DbRequestGateLookups lookups(idNum);
    // Unticks pass the gate here too, with click.ticked false, whereas CommonListClicked returns
    // before its gate.
    if (RunRequestGate(click, lookups) != GateOutcome::Pass) {
        UntickOtherDepartmentItem(text);
        return;
    }
    if (!ticked)
        return;

    // These six codes get the cash-basis check. "NE", "MI", "MR" and "WC" skip both it and the
    // closed-account check; the remaining codes get the closed-account check.
    static const QStringList cashBasisPickers{QStringLiteral("PT"),
                                              QStringLiteral("CT"),
                                              QStringLiteral("PA"),
                                              QStringLiteral("AU"),
                                              QStringLiteral("NU"),
                                              QStringLiteral("HS")};
    // With this setting on, CT opens the request window and not its picker, though the cash-basis
    // check still applies.
    const bool searchCT = code == u"CT" && Parameters().SearchOtherExamRequest();
    if (cashBasisPickers.contains(code)) {
        if (ExamPicker* picker = Picker(code))
            picker->DepartmentBox()->setText(text);
        if (OthersCashBasisRefused(code, lookups)) {
            UntickOtherDepartmentItem(text);
            return;
        }
    } else if (code != u"NE" &&
               !QStringList{QStringLiteral("MI"), QStringLiteral("MR"), QStringLiteral("WC")}.contains(code)) {
        // The chart's own admission, whatever row the patient list loaded since.
        if (!foundation::IsOutPatientVisit(idNum) && foundation::LoadVisitRecord(idNum) &&
            components::PatientSearch().Admission().BillingDate.isValid()) {
            // Reached for an admitted patient whose reloaded visit record has a valid billing
            // date. The record must be loaded before Admission() is read, which the order of the
            // && terms ensures.
            ui::MsgBox(QStringLiteral("The patient's account has already been closed . ") +
                           QStringLiteral("If you have charges to make, notify the Billing staff") +
                           QStringLiteral(" immediately for further instructions."),
                       ui::vbExclamation | ui::vbOKOnly,
                       QStringLiteral("Notification"));
            UntickOtherDepartmentItem(text);
            return;
        }
    }

    ExamPicker* picker = searchCT ? nullptr : Picker(code);
    // The item stays ticked while the picker is open. The flag passed to it is false for "AU"
    // whatever the chart's VAPatient says.
    if (picker) {
        // The picker gives the item back unticked when it is closed.
        const bool va = code != u"AU" && m_chart.VAPatient;
        picker->Open(text, ChartExamPatient(idNum, m_chart.txtRoom->text(), va));
        return;
    }
    // Reached by codes without a picker and by CT when searchCT is set.
    QString caption;
    if (code == u"CT")
        caption = QStringLiteral("CT Request Entry");
    else if (code == u"MI" || code == u"MR")
        caption = QStringLiteral("MRI Request Entry");
    else if (code == u"WC")
        caption = QStringLiteral("Centre for Women Request Entry");
    else
        caption = OtherDepartmentName(code, text);
    try {
        OpenExamRequest(m_chart.Window(), m_chart.Orders(), code, caption);
    } catch (...) {
        // The item is unticked on failure too, so that it can be ticked again to retry.
        Untick(m_chart.lstListOthers, text);
        throw;
    }
    // A tick in this list only opens a window and has no order row of its own, so it is taken back
    // once the request window call returns.
    Untick(m_chart.lstListOthers, text);
}

} // namespace chart
