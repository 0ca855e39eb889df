/*
 * Lists, reads and saves the home care plan templates in STATION..tbHCPInterpretation and runs two
 * windows over them, one to pick a template and one to maintain them. Both windows draw their list
 * through ShowTemplateList, so they share one column layout: code in 1, title in 2, status in 3
 * and the five texts hidden in 4 to 8. Choosing a row takes the code from the grid and reads the
 * texts again from the table. The entry window moves between browsing and entry; the enabled
 * buttons and the caption of btnExit carry that state. An entry is written after a sign-in, and
 * the list is then loaded afresh.
 */
#include "discharge/HomeCarePlanTemplates.h"

#include "db/Connection.h"
#include "db/Like.h"
#include "foundation/BoundGrid.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "ui/FlexGrid.h"
#include "ui/KeyFilter.h"
#include "ui/ListOffer.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"
#include "ui/WindowRegistry.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace discharge {

namespace {

const QString kHCPNotification = QStringLiteral("Notification");
// Doubles as a state mark: btnExit_Click compares the button's caption with this text, ampersand
// included, to tell closing from cancelling.
const QString kHCPClose = QStringLiteral("&Close");

// The list of both windows: cleared, laid out with the widths of the window, then bound.
void ShowTemplateList(ui::FlexGrid& grid, const db::Recordset& rs, const std::array<int, 4>& widths)
{
    grid.Clear();
    grid.SetCols(4);
    grid.SetRows(2);
    grid.SetFixedRows(1);
    grid.SetFixedCols(1);
    // The query returns eight columns and column 0 is the fixed one, so nine are needed.
    grid.SetCols(9);
    grid.SetTextMatrix(0, 1, QStringLiteral("Code"));
    grid.SetTextMatrix(0, 2, QStringLiteral("Description"));
    grid.SetTextMatrix(0, 3, QStringLiteral("Status"));
    for (int c = 0; c < 4; ++c)
        grid.SetColWidth(c, widths[c]);
    for (int c = 4; c < 9; ++c)
        grid.SetColWidth(c, 0);
    // A width of 0 hides the code column, as the search window asks with {80, 0, 5000, 1000}. The
    // cell can still be read by TextMatrix, which is how the double-click finds the code.
    grid.SetColHidden(1, widths[1] == 0);
    for (int c = 4; c < 9; ++c)
        grid.SetColHidden(c, true);
    // With no templates the grid is left with one blank row and disabled. The row handlers of both
    // windows test isEnabled(), so that blank row cannot be taken for a template. A later load
    // that finds rows enables the grid again.
    if (rs.IsEmpty()) {
        foundation::ResetToOneEmptyRow(grid);
        grid.setEnabled(false);
        return;
    }
    foundation::BindRecordset(grid, rs);
    grid.setEnabled(true);
}

} // namespace

// The column order is part of the contract with ShowTemplateList, whose headings and hidden
// columns go by position. A status other than 1, NULL included, reads as INACTIVE.
db::Recordset ListHomeCarePlanTemplates(db::Connection& conn, const QString& stationId,
                                        const std::optional<QString>& beginsWith)
{
    QString sql = QStringLiteral("SELECT Code, Description, CASE WHEN Status = 1 THEN 'ACTIVE' ELSE 'INACTIVE' END AS Status, "
                                 "ActivityLevel, DietInstruction, Treatment, WhatToObserve, Consideration "
                                 "FROM STATION..tbHCPInterpretation WHERE StationID = ?");
    // The station comes first because its placeholder stands first in the statement; the search
    // condition is added after it.
    db::Params params{stationId};
    // What counts is whether a search text was passed, not whether it holds anything: an empty one
    // still limits the list to active templates, while nullopt lists the inactive ones too.
    if (beginsWith) {
        sql += QStringLiteral(" AND ") + db::BeginsWithCondition(conn, QStringLiteral("Description"), *beginsWith, params) +
               QStringLiteral(" AND Status = 1");
    }
    // The code breaks ties, so templates with the same title keep a steady order between loads.
    return conn.open(sql + QStringLiteral(" ORDER BY Description, Code"), params);
}

// Looks up by code alone, without the station. A missing row gives the same result as a template
// with five empty texts, so a caller cannot tell the two apart.
HomeCarePlanTexts ReadHomeCarePlanTemplate(db::Connection& conn, const QString& code)
{
    const db::Recordset rs =
        conn.open(QStringLiteral("SELECT ActivityLevel, DietInstruction, Treatment, WhatToObserve, Consideration "
                                 "FROM STATION..tbHCPInterpretation WHERE Code = ?"),
                  {code});
    if (rs.IsEmpty())
        return {};
    // The values fill HomeCarePlanTexts by position, so their order has to follow the order of its
    // fields.
    return {rs.Text(QStringLiteral("ActivityLevel")), rs.Text(QStringLiteral("DietInstruction")),
            rs.Text(QStringLiteral("Treatment")), rs.Text(QStringLiteral("WhatToObserve")),
            rs.Text(QStringLiteral("Consideration"))};
}

// The values go to the procedure as one ordered list: five texts, title, status as "1" or "0",
// user, code, station. The code is passed on as it is, empty for a new template.
void SaveHomeCarePlanTemplate(db::Connection& conn, const HomeCarePlanTemplate& t, const QString& userId,
                              const QString& stationId)
{
    conn.callProc(QStringLiteral("STATION..BuildHCP"),
                  {t.texts.activityLevel, t.texts.dietInstruction, t.texts.treatment, t.texts.whatToObserve,
                   t.texts.consideration, t.title, t.active ? QStringLiteral("1") : QStringLiteral("0"), userId, t.code,
                   stationId});
}

// frmSearchHCP

frmSearchHCP::frmSearchHCP(const QString& searchText, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSearchHCP"));
    setWindowTitle(QStringLiteral("Search Home Care Plan"));
    auto* top = new QVBoxLayout(this);
    top->addWidget(new QLabel(QStringLiteral("Home Care Plan Templates"), this));
    txtSearchStr = ui::named<QLineEdit>(this, QStringLiteral("txtSearchStr"));
    txtSearchStr->setReadOnly(true);
    txtSearchStr->setText(searchText);
    top->addWidget(txtSearchStr);
    auto* frame = new QGroupBox(QStringLiteral("Records List"), this);
    grdDispWindow = ui::named<ui::FlexGrid>(frame, QStringLiteral("grdDispWindow"));
    grdDispWindow->setMinimumSize(480, 260);
    (new QVBoxLayout(frame))->addWidget(grdDispWindow);
    top->addWidget(frame);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Double-Click on Table to Select, Cancel to abort"), this));
    bottom->addStretch();
    cmdCancel = ui::named<QPushButton>(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    bottom->addWidget(cmdCancel);
    top->addLayout(bottom);
    ui::InstallKeyFilter(this);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(grdDispWindow, &ui::FlexGrid::DblClick, this, &frmSearchHCP::grdDispWindow_DblClick);
    // Enter on a row chooses it, as a double-click does.
    connect(grdDispWindow, &ui::FlexGrid::KeyDown, this, [this](int& keyCode, int) {
        if (keyCode == 13)
            grdDispWindow_DblClick();
    });
    // A failed read is reported here and does not leave the constructor, so the window still
    // opens, with no templates to choose.
    try {
        ShowTemplateList(*grdDispWindow,
                         ListHomeCarePlanTemplates(foundation::Db(), foundation::G().StationID, searchText),
                         {80, 0, 5000, 1000});
        // Opened from the typed search: its first template is offered for Enter to take.
        ui::OfferFirstRow(*grdDispWindow, searchText);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// Serves both the double-click and Enter. Row 0 is the heading, so anything below 1 is ignored.
void frmSearchHCP::grdDispWindow_DblClick()
{
    const int row = ui::TakenRow(*grdDispWindow);
    if (!grdDispWindow->isEnabled() || row < 1)
        return;
    try {
        HomeCarePlanTemplate chosen;
        chosen.code = grdDispWindow->TextMatrix(row, 1);
        chosen.title = grdDispWindow->TextMatrix(row, 2);
        chosen.texts = ReadHomeCarePlanTemplate(foundation::Db(), chosen.code);
        // Set after the read has succeeded: when the read throws, the window stays open and
        // Chosen() is still nullopt.
        m_chosen = chosen;
        accept();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// frmHCPTemplate

frmHCPTemplate::frmHCPTemplate(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmHCPTemplate"));
    setWindowTitle(QStringLiteral("Home Care Plan - Template Entry"));
    auto* top = new QHBoxLayout(this);
    MSHFlexBuild = ui::named<ui::FlexGrid>(this, QStringLiteral("MSHFlexBuild"));
    MSHFlexBuild->setMinimumSize(520, 360);
    top->addWidget(MSHFlexBuild);
    auto* right = new QVBoxLayout;
    auto* details = new QGroupBox(QStringLiteral("Details"), this);
    auto* form = new QFormLayout(details);
    txtCode = ui::named<QLineEdit>(details, QStringLiteral("txtHCP_6"));
    txtCode->setReadOnly(true);
    txtTitle = ui::named<QLineEdit>(details, QStringLiteral("txtHCP_0"));
    txtTitle->installEventFilter(this);
    chkStatus = ui::named<QCheckBox>(details, QStringLiteral("chkStatus"), QStringLiteral("Active"));
    form->addRow(QStringLiteral("Code"), txtCode);
    form->addRow(QStringLiteral("Title"), txtTitle);
    form->addRow(QStringLiteral("Status"), chkStatus);
    // The order of the boxes on the window, which differs from the order of HomeCarePlanTexts: box
    // 2 holds the considerations and box 4 the treatments. MSHFlexBuild_Click and btnSave_Click
    // both map by these indexes, so a change here has to be made in both.
    const std::array<QString, 5> captions{QStringLiteral("Activity Level"), QStringLiteral("Diet Instructions"),
                                          QStringLiteral("Other Considerations"), QStringLiteral("What To Observe"),
                                          QStringLiteral("Treatments")};
    for (int i = 0; i < 5; ++i) {
        txtHCPText[i] = ui::named<QPlainTextEdit>(details, QStringLiteral("txtHCP_%1").arg(i + 1));
        form->addRow(captions[i], txtHCPText[i]);
    }
    right->addWidget(details);
    auto* buttons = new QHBoxLayout;
    btnAdd = ui::named<QPushButton>(this, QStringLiteral("btnAdd"), QStringLiteral("&New"));
    btnEdit = ui::named<QPushButton>(this, QStringLiteral("btnEdit"), QStringLiteral("&Edit"));
    btnSave = ui::named<QPushButton>(this, QStringLiteral("btnSave"), QStringLiteral("&Save"));
    btnExit = ui::named<QPushButton>(this, QStringLiteral("btnExit"), kHCPClose);
    for (QPushButton* b : {btnAdd, btnEdit, btnSave, btnExit}) {
        buttons->addWidget(b);
    }
    right->addLayout(buttons);
    top->addLayout(right);
    ui::InstallKeyFilter(this);
    connect(MSHFlexBuild, &ui::FlexGrid::Click, this, &frmHCPTemplate::MSHFlexBuild_Click);
    // Enter or Space on a row shows its template, as a click does; the arrow keys alone only move.
    connect(MSHFlexBuild, &ui::FlexGrid::KeyDown, this, [this](int& keyCode, int) {
        if (keyCode == 13 || keyCode == 32) {
            // keyCode is a reference, so the key is taken away from whoever raised the signal.
            keyCode = 0;
            MSHFlexBuild_Click();
        }
    });
    connect(btnAdd, &QPushButton::clicked, this, &frmHCPTemplate::btnAdd_Click);
    connect(btnEdit, &QPushButton::clicked, this, &frmHCPTemplate::btnEdit_Click);
    connect(btnSave, &QPushButton::clicked, this, &frmHCPTemplate::btnSave_Click);
    connect(btnExit, &QPushButton::clicked, this, &frmHCPTemplate::btnExit_Click);

    // The window starts in the browsing state: entry locked, New available, Edit waiting for a row
    // to be shown. This is set before the list is read, so the state holds even when the read
    // fails.
    ClearBoxes();
    EnableEntry(false);
    // EnableEntry leaves the code box alone, so it stays disabled through New and Edit as well.
    txtCode->setEnabled(false);
    chkStatus->setChecked(false);
    btnAdd->setEnabled(true);
    btnEdit->setEnabled(false);
    btnSave->setEnabled(false);
    try {
        LoadTemplateList();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmHCPTemplate::LoadTemplateList()
{
    ShowTemplateList(*MSHFlexBuild, ListHomeCarePlanTemplates(foundation::Db(), foundation::G().StationID),
                     {80, 1000, 5200, 2000});
}

// An apostrophe typed in the title becomes a backquote. insert() replaces selected text just as
// typing would, and returning true keeps the original key from reaching the box.
bool frmHCPTemplate::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtTitle && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->text() == QStringLiteral("'")) {
        txtTitle->insert(QStringLiteral("`"));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Emptying the code matters as much as emptying the texts: btnSave_Click takes the code from
// txtCode, and an empty one stands for a new template. The Active tick is not touched.
void frmHCPTemplate::ClearBoxes()
{
    txtTitle->clear();
    txtCode->clear();
    for (QPlainTextEdit* box : txtHCPText)
        box->clear();
}

void frmHCPTemplate::EnableEntry(bool on)
{
    txtTitle->setEnabled(on);
    for (QPlainTextEdit* box : txtHCPText)
        box->setEnabled(on);
    chkStatus->setEnabled(on);
}

// Shows the chosen template locked, with Edit and New available. Title and status come from the
// grid row, the five texts from the table.
void frmHCPTemplate::MSHFlexBuild_Click()
{
    const int row = ui::ChosenRow(*MSHFlexBuild);
    if (!MSHFlexBuild->isEnabled() || row < 1)
        return;
    try {
        const QString code = MSHFlexBuild->TextMatrix(row, 1);
        // Read before any box is changed, so an error leaves the window showing what it showed
        // before.
        const HomeCarePlanTexts texts = ReadHomeCarePlanTemplate(foundation::Db(), code);
        chkStatus->setChecked(MSHFlexBuild->TextMatrix(row, 3) == QStringLiteral("ACTIVE"));
        txtCode->setText(code);
        txtTitle->setText(MSHFlexBuild->TextMatrix(row, 2));
        txtHCPText[0]->setPlainText(texts.activityLevel);
        txtHCPText[1]->setPlainText(texts.dietInstruction);
        txtHCPText[2]->setPlainText(texts.consideration);
        txtHCPText[3]->setPlainText(texts.whatToObserve);
        txtHCPText[4]->setPlainText(texts.treatment);
        EnableEntry(false);
        btnEdit->setEnabled(true);
        btnAdd->setEnabled(true);
        btnSave->setEnabled(false);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// Starts an entry with an empty code, which makes the next save a new template.
void frmHCPTemplate::btnAdd_Click()
{
    ClearBoxes();
    btnSave->setEnabled(true);
    btnAdd->setEnabled(false);
    btnEdit->setEnabled(false);
    EnableEntry(true);
    // Has to follow EnableEntry(true), since a disabled box does not take the focus.
    txtTitle->setFocus();
    btnExit->setText(QStringLiteral("Cancel"));
}

// Unlocks the template already shown. The code stays in txtCode, so the save carries it along with
// the changed texts.
void frmHCPTemplate::btnEdit_Click()
{
    btnSave->setEnabled(true);
    btnAdd->setEnabled(false);
    btnEdit->setEnabled(false);
    EnableEntry(true);
    btnExit->setText(QStringLiteral("Cancel"));
}

// Checks the title first, so nobody signs in for an entry that would be refused. Then it signs in,
// saves, reloads the list and returns to browsing.
void frmHCPTemplate::btnSave_Click()
{
    if (txtTitle->text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please provide template title."), ui::vbInformation, kHCPNotification);
        ui::FocusRefusedField(txtTitle);
        return;
    }
    try {
        QString userId = foundation::SignInForCommand(this);
        // An empty user id means no sign-in took place. The question repeats until a sign-in
        // succeeds or the answer is not Yes; in that case the entry stays open as typed.
        while (userId.isEmpty()) {
            if (ui::Ask(ui::YesDoes::SignsInAgain,
                        QStringLiteral("Template was not saved. \r\nDo you want to save the template?"),
                        ui::vbQuestion | ui::vbYesNo,
                        QStringLiteral("Confirmation")) != ui::vbYes)
                return;
            userId = foundation::SignInForCommand(this);
        }
        HomeCarePlanTemplate t;
        t.code = txtCode->text();
        t.title = txtTitle->text();
        t.active = chkStatus->isChecked();
        // Listed in the field order of HomeCarePlanTexts, hence the box order 0, 1, 4, 3, 2:
        // treatment comes from box 4 and consideration from box 2.
        t.texts = {txtHCPText[0]->toPlainText(), txtHCPText[1]->toPlainText(), txtHCPText[4]->toPlainText(),
                   txtHCPText[3]->toPlainText(), txtHCPText[2]->toPlainText()};
        SaveHomeCarePlanTemplate(foundation::Db(), t, userId, foundation::G().StationID);
        LoadTemplateList();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
        // Leaves the boxes and buttons as they are, so the typed entry is still there after the
        // error box.
        return;
    }
    ClearBoxes();
    EnableEntry(false);
    chkStatus->setChecked(false);
    btnEdit->setEnabled(false);
    btnSave->setEnabled(false);
    btnAdd->setEnabled(true);
}

// One button with two meanings. Under the "&Close" caption it ends the window; otherwise it drops
// the entry, puts the caption back and returns to browsing, with Edit disabled because no template
// is shown any more.
void frmHCPTemplate::btnExit_Click()
{
    if (btnExit->text() == kHCPClose) {
        reject();
        return;
    }
    btnExit->setText(kHCPClose);
    ClearBoxes();
    EnableEntry(false);
    btnSave->setEnabled(false);
    btnEdit->setEnabled(false);
    btnAdd->setEnabled(true);
}

void RegisterHomeCarePlanWindows()
{
    // Registers a factory under the window's name; a window is built each time the factory is
    // called. frmSearchHCP could not be built this way, since it also needs a search text.
    ui::RegisterWindow(QStringLiteral("frmHCPTemplate"), [](QWidget* parent) { return new frmHCPTemplate(parent); });
}

} // namespace discharge
