/*
 * Drives a dialog that turns three typed name parts into a list of patients and one chosen
 * hospital number. The constructor fills the boxes with the names it is given but runs no search,
 * so rows appear once the caller hands them to ShowRows or the clerk searches. A search passes the
 * box texts to the finder supplied by the caller, and its rows go through the same ShowRows.
 * Taking a row copies its first cell into m_selected and then accepts the dialog, so the caller
 * reads the number after the dialog closes.
 */
#include "suite/components/PatientSearchWindow.h"

#include "db/DbError.h"
#include "suite/components/frmLogin.h"
#include "ui/ListOffer.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace suite {

frmPatientSearch::frmPatientSearch(
    Finder finder, const QString& last, const QString& first, const QString& middle, QWidget* parent)
    : QDialog(parent)
    , txtLastName(ui::named<QLineEdit>(this, QStringLiteral("txtLastName")))
    , txtFirstName(ui::named<QLineEdit>(this, QStringLiteral("txtFirstName")))
    , txtMiddleName(ui::named<QLineEdit>(this, QStringLiteral("txtMiddleName")))
    , cmdSearch(ui::named<QPushButton>(this, QStringLiteral("cmdSearch"), QStringLiteral("&Search")))
    , grdPatients(ui::named<QTableWidget>(this, QStringLiteral("grdPatients")))
    , cmdSelect(ui::named<QPushButton>(this, QStringLiteral("cmdSelect"), QStringLiteral("S&elect")))
    , cmdCancel(ui::named<QPushButton>(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel")))
    , m_finder(std::move(finder))
{
    setObjectName(QStringLiteral("frmPatientSearch"));
    setWindowTitle(QStringLiteral("Patient Search"));
    txtLastName->setText(last);
    txtFirstName->setText(first);
    txtMiddleName->setText(middle);

    grdPatients->setColumnCount(6);
    grdPatients->setHorizontalHeaderLabels({QStringLiteral("Hospital #"),
                                            QStringLiteral("Last Name"),
                                            QStringLiteral("First Name"),
                                            QStringLiteral("Middle Name"),
                                            QStringLiteral("Birth Date"),
                                            QStringLiteral("Sex")});
    grdPatients->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdPatients->setSelectionMode(QAbstractItemView::SingleSelection);
    grdPatients->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPatients->verticalHeader()->setVisible(false);
    grdPatients->horizontalHeader()->setStretchLastSection(true);

    auto* names = new QGridLayout;
    names->addWidget(new QLabel(QStringLiteral("Last Name"), this), 0, 0);
    names->addWidget(new QLabel(QStringLiteral("First Name"), this), 0, 1);
    names->addWidget(new QLabel(QStringLiteral("Middle Name"), this), 0, 2);
    names->addWidget(txtLastName, 1, 0);
    names->addWidget(txtFirstName, 1, 1);
    names->addWidget(txtMiddleName, 1, 2);
    names->addWidget(cmdSearch, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(names);
    layout->addWidget(grdPatients);
    layout->addLayout(buttons);
    resize(640, 400);

    cmdSelect->setDefault(true);
    connect(cmdSearch, &QPushButton::clicked, this, &frmPatientSearch::cmdSearch_Click);
    connect(cmdSelect, &QPushButton::clicked, this, &frmPatientSearch::cmdSelect_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The clicked cell's row and column are dropped: cmdSelect_Click asks the grid for the taken
    // row, so a double click and the Select button follow one path.
    connect(grdPatients, &QTableWidget::cellDoubleClicked, this, [this](int, int) { cmdSelect_Click(); });
    for (QLineEdit* box : {txtLastName, txtFirstName, txtMiddleName}) {
        connect(box, &QLineEdit::returnPressed, this, &frmPatientSearch::cmdSearch_Click);
        box->installEventFilter(this);
    }
}

// Down in a name box moves the keys into the list of patients found, as in every picker.
bool frmPatientSearch::eventFilter(QObject* watched, QEvent* event)
{
    // KeysIntoList stands last in the condition because it acts on the grid, so it runs only for a
    // plain Down key. Returning true keeps that key from the box; when KeysIntoList gives false,
    // the event goes on to the usual handling.
    if (event->type() == QEvent::KeyPress && watched != grdPatients &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down &&
        static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier && ui::KeysIntoList(*grdPatients))
        return true;
    return QDialog::eventFilter(watched, event);
}

void frmPatientSearch::ShowRows(const QVector<PatientSearchRow>& rows)
{
    grdPatients->clearContents();
    grdPatients->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const PatientSearchRow& row = rows.at(r);
        // The cell order must match the header labels set in the constructor, and the hospital
        // number must stay first because cmdSelect_Click reads column 0.
        const QStringList cells{row.HospNum, row.LastName, row.FirstName, row.MiddleName, row.BirthDate, row.Sex};
        for (int c = 0; c < cells.size(); ++c)
            grdPatients->setItem(r, c, new QTableWidgetItem(cells.at(c)));
    }
    // Found by the names typed: the first patient offered.
    ui::OfferFirstRow(*grdPatients, txtLastName->text() + txtFirstName->text() + txtMiddleName->text());
}

void frmPatientSearch::cmdSearch_Click()
{
    try {
        // A finder that throws leaves the previous rows in place, since ShowRows is then not
        // reached. The catch keeps the exception out of Qt's event loop, which is not built to
        // carry one.
        ShowRows(m_finder(txtLastName->text(), txtFirstName->text(), txtMiddleName->text()));
    } catch (const std::exception& e) {
        ShowComponentError(e);
    }
}

void frmPatientSearch::cmdSelect_Click()
{
    const int row = ui::TakenRow(*grdPatients);
    // With no row taken, or no item in its first cell, the window stays open and m_selected is
    // unchanged.
    if (row < 0 || !grdPatients->item(row, 0))
        return;
    // Stored before accept(), which ends a modal run and lets the caller read SelectedHospNum.
    m_selected = grdPatients->item(row, 0)->text();
    accept();
}

} // namespace suite
