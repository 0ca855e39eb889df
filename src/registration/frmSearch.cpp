#include "registration/frmSearch.h"

#include "components/PatientSearch.h"
#include "db/Recordset.h"
#include "foundation/BoundGrid.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/PatientChecks.h"
#include "foundation/PatientLookups.h"
#include "foundation/clsParameters.h"
#include "registration/ChartHandOver.h"
#include "registration/CurrentPatient.h"
#include "registration/PatientListQuery.h"
#include "registration/SearchBoxKeys.h"
#include "text/Convert.h"
#include "ui/FlexGrid.h"
#include "ui/KeyFilter.h"
#include "ui/MsgBox.h"
#include "ui/WindowRegistry.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

namespace registration {

namespace {

using foundation::G;
using foundation::Parameters;

// Runs one step of a load that goes on whatever the step raises.
template <typename Step>
void IgnoringErrors(Step step)
{
    try {
        step();
    } catch (const std::exception&) {
        // The list's load and cell entry show no message; the next step runs.
    }
}

// The texts a row click takes from a visit's dates: empty for a date that is not there.
QString DateText(const QDateTime& at)
{
    return at.isValid() ? text::ToText(QVariant(at)).value_or(QString()) : QString();
}

} // namespace

frmSearch::frmSearch(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_host(parent)
{
    setObjectName(QStringLiteral("frmSearch"));
    setWindowTitle(QStringLiteral("Patient List"));
    BuildLayout();
    ui::InstallKeyFilter(this);
    m_keys = new SearchBoxKeys(this, txtSearch, [this] { cmdSearch_Click(); });
    CurrentPatient().PatientListWindow = this;

    // Out-patients when the window opens; the click handlers come after the choice.
    optPatientType[1]->setChecked(true);
    for (int i = 0; i < 2; ++i) {
        connect(optPatientType[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optPatientType_Click(i);
        });
    }
    connect(cmdSearch, &QPushButton::clicked, this, [this] { cmdSearch_Click(); });
    connect(cmdDates, &QPushButton::clicked, this, [this] { cmdDates_Click(); });
    for (int i = 0; i < 2; ++i)
        connect(cmdOKClose[i], &QPushButton::clicked, this, [this, i] { cmdOKClose_Click(i); });
    connect(mshflexList, &ui::FlexGrid::EnterCell, this, [this] { mshflexList_EnterCell(); });
    connect(mshflexList, &ui::FlexGrid::Click, this, [this] { mshflexList_Click(); });
    connect(mshflexList, &ui::FlexGrid::DblClick, this, [this] { mshflexList_DblClick(); });
    connect(mshflexList, &ui::FlexGrid::KeyPress, this, [this](int& keyAscii) { mshflexList_KeyPress(keyAscii); });
    mshflexList->viewport()->installEventFilter(this);
    for (QLabel* link : lblProcedures)
        link->installEventFilter(this);

    // Form_Load.
    InitPatientList();
    frmDateEntry->hide();
    m_searchByAdmissionDate = false;
    cmdDates->setVisible(Parameters().EREnablePxSearchbyAdmDate());
    ShowLegend();
}

frmSearch::~frmSearch() = default;

void frmSearch::InitPatientList()
{
    CurrentPatient().CurrentPatientRow = 0;
    lblLegend[1]->clear();
    lblLegend[1]->hide();
    const bool showType = !G().NursingHidePatientType;
    for (QWidget* w : {static_cast<QWidget*>(Label2),
                       static_cast<QWidget*>(Line2),
                       static_cast<QWidget*>(optPatientType[0]),
                       static_cast<QWidget*>(optPatientType[1])})
        w->setVisible(showType);
    SetLinksEnabled(false);
    m_loading = true;
    mshflexList->Clear();
    mshflexList->SetRows(2);
    mshflexList->SetFormatString(PatientListResetHeader());
    mshflexList->SetCols(7);
    const int widths[] = {1, 960, 960, 3840, 2160, 2160, 2160};
    for (int c = 0; c < 7; ++c)
        mshflexList->SetColWidth(c, widths[c]);
    mshflexList->setEnabled(false);
    m_loading = false;
    cmdSearch_Click();
}

void frmSearch::cmdSearch_Click()
{
    LoadPatientList();
    CurrentPatient().CurrentPatientRow = 1;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->showMaximized();
    else if (isVisible())
        setWindowState(windowState() | Qt::WindowMaximized);
}

void frmSearch::LoadPatientList()
{
    const bool inPatients = optPatientType[0]->isChecked();
    const bool wasVisible = isVisible();
    m_loading = true;
    G().CurrentHospNum.clear();
    G().CurrentIdNum.clear();
    lblRecNum->clear();
    IgnoringErrors([&] {
        mshflexList->setEnabled(true);
        mshflexList->SetRedraw(false);
        mshflexList->SetRows(2);
        mshflexList->Clear();
        mshflexList->SetFormatString(PatientListHeader());
        mshflexList->SetCols(13);
        const int widths[] = {Parameters().PendingLegend() ? 250 : 1, 960, 960, 3840, 2160, 2160, 2160, 0, 0};
        for (int c = 0; c < 9; ++c)
            mshflexList->SetColWidth(c, widths[c]);
        if (inPatients) {
            mshflexList->SetColWidth(9, 960);
        } else {
            mshflexList->SetColWidth(9, Parameters().ShowERNoDays() ? 1000 : 0);
            mshflexList->SetColWidth(11, Parameters().ShowRegisteredBy() ? 3840 : 0);
        }
        mshflexList->SetColWidth(10, 0);
        mshflexList->SetColWidth(12, 0);
    });
    G().CurrentPatientKind = inPatients ? QStringLiteral("I") : QStringLiteral("O");

    PatientListFilter filter;
    filter.inPatients = inPatients;
    filter.lastName = txtSearch[0]->text();
    filter.hospNum = txtSearch[1]->text();
    filter.idNum = txtSearch[2]->text();
    filter.byAdmissionDate = m_searchByAdmissionDate;
    filter.startDate = dtpStartDate->date();
    filter.endDate = dtpEndDate->date();
    try {
        const db::Recordset rows = QueryPatientList(foundation::Db(), filter);
        if (rows.RecordCount() < 1) {
            lblRecNum->hide();
            SetLinksEnabled(false);
        } else {
            lblRecNum->show();
            foundation::BindRecordset(*mshflexList, rows);
            if (mshflexList->Rows() < 2)
                mshflexList->SetRows(2);
            if (mshflexList->Rows() > 2 || !mshflexList->TextMatrix(1, 1).trimmed().isEmpty()) {
                mshflexList->setEnabled(true);
                PaintPatientRows();
                mshflexList->SetRow(1);
                if (wasVisible)
                    mshflexList->setFocus();
                m_loading = false;
                mshflexList_EnterCell();
            } else {
                mshflexList->SetRows(2);
                mshflexList->setEnabled(false);
            }
        }
    } catch (const std::exception&) {
        // A failed query leaves the header and one empty row, the grid off and the counter blank.
        IgnoringErrors([&] {
            foundation::ResetToOneEmptyRow(*mshflexList);
            mshflexList->setEnabled(false);
            lblRecNum->show();
        });
    }
    m_loading = false;
    mshflexList->SetRedraw(true);
    emit PatientListLoaded();
}

void frmSearch::PaintPatientRows()
{
    const auto& settings = Parameters();
    RowColourSettings rules;
    rules.disableCash = G().NursingDisableCash;
    rules.showWithClearance = settings.ERShowWithClearance();
    rules.showMultiDiagnosis = settings.ShowCovidPatients();
    QFont marker = mshflexList->font();
    marker.setPointSize(12);
    const bool redraw = mshflexList->Redraw();
    mshflexList->SetRedraw(false);
    for (int r = 1; r < mshflexList->Rows(); ++r) {
        if (settings.PendingLegend()) {
            const bool pending = mshflexList->TextMatrix(r, 12) == u"Y";
            mshflexList->SetTextMatrix(r, 0, pending ? QStringLiteral("+") : QString());
            if (pending) {
                mshflexList->SetCellForeColor(r, 0, Qt::black);
                mshflexList->item(r, 0)->setTextAlignment(Qt::AlignLeft | Qt::AlignBottom);
                mshflexList->item(r, 0)->setFont(marker);
            }
        }
        RowCells cells;
        cells.row = r;
        cells.billingDate = mshflexList->TextMatrix(r, 6);
        cells.cashFlag = mshflexList->TextMatrix(r, 7);
        cells.hasClearanceColumn = mshflexList->Cols() > 10;
        cells.clearance = cells.hasClearanceColumn ? mshflexList->TextMatrix(r, 10) : QString();
        // One look-up per row: the answer is the same for every cell.
        cells.multiDiagnosis =
            rules.showMultiDiagnosis && foundation::AllowsSeparateClaim(mshflexList->TextMatrix(r, 2));
        const RowColours colours = PaintRow(cells, rules);
        if (colours.billed)
            mshflexList->SetTextMatrix(r, 7, QStringLiteral("0"));
        for (int c = 1; c < mshflexList->Cols(); ++c) {
            mshflexList->SetCellForeColor(r, c, colours.fore);
            mshflexList->SetCellBackColor(r, c, colours.back);
            if (colours.bold)
                mshflexList->SetCellFontBold(r, c, true);
        }
    }
    mshflexList->SetRedraw(redraw);
}

void frmSearch::mshflexList_EnterCell()
{
    if (m_loading || m_inCellEntry)
        return;
    m_inCellEntry = true;
    const int row = mshflexList->Row();
    IgnoringErrors([&] {
        G().CurrentHospNum = mshflexList->TextMatrix(row, 1);
        G().CurrentIdNum = mshflexList->TextMatrix(row, 2);
        CurrentPatient().CurrentPatientListRow = row;
        CurrentPatient().CurrentPatientRow = row;
    });
    IgnoringErrors([&] { mshflexList->SetCol(1); });
    IgnoringErrors([&] {
        const QColor fore = mshflexList->CellForeColor(row, 1);
        if (SelectionFollowsColour(fore))
            mshflexList->SetForeColorSel(fore.isValid() ? fore : palette().color(QPalette::Text));
    });
    IgnoringErrors([&] {
        const auto caption =
            CashRemarkCaption(mshflexList->TextMatrix(row, 7), mshflexList->TextMatrix(row, 8), G().NursingDisableCash);
        lblLegend[1]->setText(caption.value_or(QString()));
        lblLegend[1]->setVisible(caption.has_value());
    });
    IgnoringErrors([&] { lblRecNum->setText(RecordCounterText(row, mshflexList->Rows() - 1)); });
    m_inCellEntry = false;
}

void frmSearch::mshflexList_Click()
{
    try {
        auto& g = G();
        auto& current = CurrentPatient();
        g.CurrentHospNum.clear();
        g.CurrentIdNum.clear();
        g.CurrentPatientKind.clear();
        const int row = mshflexList->Row();
        g.CurrentHospNum = mshflexList->TextMatrix(row, 1);
        g.CurrentIdNum = mshflexList->TextMatrix(row, 2);
        current.CurrentPatientListRow = row;
        if (g.CurrentHospNum.isEmpty() || g.CurrentIdNum.isEmpty())
            return;
        SetLinksEnabled(true);
        current.CurrentPatientRow = row;

        auto& search = components::PatientSearch();
        if (search.ValidatePatient(g.CurrentHospNum.trimmed())) {
            const auto& master = search.PatientMaster();
            current.CurrentPatientName = PatientNameText(master.LastName, master.FirstName, master.MiddleName);
            current.CurrentPatientAddress = master.Address.CompleteAddress;
        }
        const auto noRecords = [] {
            ui::MsgBox(QStringLiteral("No records found."), ui::vbInformation, QStringLiteral("Notification"));
        };
        components::AccountInfo account;
        if (optPatientType[0]->isChecked()) {
            EnableVisitMenus(false);
            if (!search.ValidateAdmission(g.CurrentIdNum)) {
                noRecords();
                return;
            }
            const auto& admission = search.Admission();
            g.CurrentPatientKind = QStringLiteral("I");
            current.CurrentRoomClass = admission.Room.RoomClassID;
            current.CurrentRoomID = admission.Room.RoomID;
            current.CurrentRoomRate = text::NumberText(admission.Room.RoomRate);
            current.CurrentAdmissionDate = DateText(admission.AdmissionDate);
            current.CurrentDischargeDate = DateText(admission.DischargeDate);
            account = admission.Account;
        } else {
            EnableVisitMenus(true);
            auto& visit = search.PatientClass().clsOutPatient();
            if (!visit.OpenOutPatient(g.CurrentIdNum, g.CurrentHospNum)) {
                noRecords();
                return;
            }
            current.CurrentRoomClass = QStringLiteral("A");
            current.CurrentAdmissionDate = DateText(visit.AdmissionDate);
            current.CurrentDischargeDate = DateText(visit.DischargeDate);
            current.CurrentRoomID = QStringLiteral("OPD");
            current.CurrentRoomRate.clear();
            g.CurrentPatientKind = QStringLiteral("O");
            account = visit.Account;
        }
        const AccountText accountText = AccountOf(g.CurrentHospNum, account.AccountNumber, account.Company);
        current.CurrentAccountNumber = accountText.number;
        current.CurrentAccountCompany = accountText.company;
        if (g.CurrentPatientKind == u"O")
            emit ResultEntryAvailable(true);
        emit PatientMenusEnabled(true);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmSearch::mshflexList_DblClick()
{
    try {
        MarkChartResultsStale();
        OpenChartFromRow(CurrentPatient().CurrentPatientListRow, 0, true);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmSearch::OpenChartFromRow(int row, int tab, bool withProblem)
{
    if (row < 1 || row >= mshflexList->Rows())
        return;
    ChartRequest request;
    request.hospNum = mshflexList->TextMatrix(row, 1);
    request.idNum = mshflexList->TextMatrix(row, 2);
    // A row without both numbers opens nothing.
    if (request.hospNum.isEmpty() || request.idNum.isEmpty())
        return;
    request.tab = tab;
    if (withProblem && Parameters().ShowCovidPatients())
        request.problem = foundation::GetPatientProblem(mshflexList->TextMatrix(mshflexList->Row(), 2));
    OpenChart(m_host, request);
}

void frmSearch::mshflexList_KeyPress(int& keyAscii)
{
    if (keyAscii != 13)
        return;
    mshflexList_Click();
    mshflexList_DblClick();
}

void frmSearch::mshflexList_RightClick(int row, const QPoint& globalPos)
{
    try {
        // The row under the pointer becomes the current one before the row click.
        if (row >= 1 && row < mshflexList->Rows())
            mshflexList->SetRow(row);
        mshflexList_Click();
        if (G().CurrentIdNum.isEmpty() || !m_inquiryMenu)
            return;
        for (QAction* action : m_inquiryMenu->actions()) {
            if (action->objectName() == u"mnuTagOR" && action->isVisible()) {
                action->setText(foundation::IsTaggedForOR(G().CurrentIdNum) ? QStringLiteral("Untag as for Operation")
                                                                            : QStringLiteral("Tag for Operation"));
            }
        }
        m_inquiryMenu->popup(globalPos);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmSearch::optPatientType_Click(int index)
{
    try {
        InitPatientList();
        txtSearch[0]->setFocus();
        m_keys->ClearOtherBoxes(0);
        if (index == 0) {
            emit ResultEntryAvailable(false);
            EnableVisitMenus(false);
            emit TagForORVisible(false);
        } else {
            EnableVisitMenus(true);
            emit TagForORVisible(G().NursingTagForOR);
        }
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmSearch::cmdDates_Click()
{
    // The last server date read; the button does not read it again.
    const QDate day = G().ServerDateTime.date();
    if (day.isValid()) {
        dtpStartDate->setDate(day);
        dtpEndDate->setDate(day);
    }
    frmDateEntry->show();
}

void frmSearch::cmdOKClose_Click(int index)
{
    try {
        frmDateEntry->hide();
        m_searchByAdmissionDate = index == 0;
        if (index == 0)
            cmdSearch_Click();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmSearch::lblProcedures_Click(int index)
{
    try {
        MarkChartResultsStale();
        static constexpr int tabs[] = {0, 2, 6};
        OpenChartFromRow(mshflexList->Row(), tabs[index], false);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmSearch::lblProcedures_MouseMove(int index)
{
    for (int i = 0; i < 3; ++i) {
        QFont font = lblProcedures[i]->font();
        font.setUnderline(i == index);
        lblProcedures[i]->setFont(font);
    }
}

void frmSearch::SetLinksEnabled(bool enabled)
{
    for (QLabel* link : lblProcedures)
        link->setEnabled(enabled);
}

void frmSearch::EnableVisitMenus(bool enabled)
{
    emit VisitMenusEnabled(enabled);
}

void frmSearch::SetInquiryMenu(QMenu* menu)
{
    m_inquiryMenu = menu;
}

void frmSearch::ChartClosed()
{
    SetLinksEnabled(false);
    mshflexList->setFocus();
}

void frmSearch::closeEvent(QCloseEvent* event)
{
    emit ResultEntryAvailable(false);
    emit PatientMenusEnabled(false);
    event->accept();
}

bool frmSearch::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mshflexList->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            mshflexList_RightClick(mshflexList->rowAt(mouse->position().toPoint().y()),
                                   mouse->globalPosition().toPoint());
            return true;
        }
        return false;
    }
    for (int i = 0; i < 3; ++i) {
        if (watched != lblProcedures[i])
            continue;
        if (event->type() == QEvent::Enter)
            lblProcedures_MouseMove(i);
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && lblProcedures[i]->isEnabled())
            lblProcedures_Click(i);
    }
    return QWidget::eventFilter(watched, event);
}

void ReloadPatientList(QWidget* mainWindow)
{
    auto* list = qobject_cast<frmSearch*>(CurrentPatient().PatientListWindow.data());
    if (!list) {
        list = qobject_cast<frmSearch*>(ui::CreateWindow(QStringLiteral("frmSearch"), mainWindow));
        if (!list)
            return;
        list->show();
    }
    list->cmdSearch_Click();
}

} // namespace registration
