// The controls of the patient list and where they stand.
#include "foundation/Globals.h"
#include "foundation/GridFont.h"
#include "foundation/clsParameters.h"
#include "registration/PatientListQuery.h"
#include "registration/frmSearch.h"
#include "ui/DatePicker.h"
#include "ui/FlexGrid.h"
#include "ui/Named.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace registration {

namespace {

using foundation::G;
using foundation::Parameters;

// Makes one colour swatch of the legend. The fixed 18 by 12 size keeps the grid layout from
// stretching it to the width of its cell, so all swatches match whatever text stands beside them.
QFrame* NewShape(QWidget* parent, const QString& name, const QColor& colour)
{
    auto* shape = ui::named<QFrame>(parent, name);
    shape->setFixedSize(18, 12);
    shape->setFrameShape(QFrame::Box);
    // A child widget does not paint its own window colour by default; without this the box would
    // show only its frame and the colour set below would be lost.
    shape->setAutoFillBackground(true);
    // This is a copy of the palette, so the changed colour takes effect only when it is handed
    // back with setPalette.
    QPalette palette = shape->palette();
    palette.setColor(QPalette::Window, colour);
    shape->setPalette(palette);
    return shape;
}

// What the list's columns must show whole: the headings and the widest values, bold as the
// rows of patients with clearance are.
QList<foundation::GridText> ListTexts()
{
    QList<foundation::GridText> texts;
    // Part 0 of the header is skipped below, so c is both the part's place in the header and, less
    // one, its place in widths: part 3 goes with widths[2], which is 3840.
    const QStringList headings = PatientListHeader().split(u'|');
    const int widths[] = {960, 960, 3840, 2160, 2160, 2160};
    // The bound of 6 keeps c - 1 inside the six widths; the size check covers a header with fewer
    // parts.
    for (int c = 1; c <= 6 && c < headings.size(); ++c) {
        QString heading = headings.at(c);
        // A leading '<' is the alignment mark of the grid's header format and would otherwise be
        // measured as part of the heading.
        if (heading.startsWith(u'<'))
            heading.remove(0, 1);
        texts.append({heading, widths[c - 1]});
    }
    for (const char* number : {"0000000", "000000B"})
        texts.append({QString::fromLatin1(number), 960, true});
    // A date with seconds and the half of the day, in the widest digits.
    texts.append({QStringLiteral("12/28/2026 10:58:58 AM"), 2160, true});
    // Both halves of the day are listed because which of AM and PM is wider depends on the font.
    texts.append({QStringLiteral("12/28/2026 10:58:58 PM"), 2160, true});
    return texts;
}

} // namespace

// Works in two passes: first the controls are created, parents before children because each takes
// its parent as an argument, then the layouts place them. The control pointers have no initial
// value in the class, so this has to run before ShowLegend or anything else that touches them.
// Creation order also sets Qt's default tab order.
void frmSearch::BuildLayout()
{
    fraPxType = ui::named<QFrame>(this, QStringLiteral("fraPxType"));
    Label2 = ui::named<QLabel>(fraPxType, QStringLiteral("Label2"), QStringLiteral("Patient Type"));
    Line2 = ui::named<QFrame>(fraPxType, QStringLiteral("Line2"));
    Line2->setFrameShape(QFrame::HLine);
    // The two buttons exclude each other only because they share the parent fraPxType. Neither is
    // checked here.
    optPatientType = {
        ui::named<QRadioButton>(fraPxType, QStringLiteral("optPatientType_0"), QStringLiteral("In Patient")),
        ui::named<QRadioButton>(fraPxType, QStringLiteral("optPatientType_1"), QStringLiteral("Out Patient"))};
    Picture1 = ui::named<QWidget>(fraPxType, QStringLiteral("Picture1"));
    fraPxSearch = ui::named<QGroupBox>(Picture1, QStringLiteral("fraPxSearch"), QStringLiteral("Patient Searching"));
    for (int i = 0; i < 3; ++i)
        txtSearch[i] = ui::named<QLineEdit>(fraPxSearch, QStringLiteral("txtSearch_%1").arg(i));
    cmdSearch = ui::named<QPushButton>(fraPxSearch, QStringLiteral("cmdSearch"), QStringLiteral("&Search"));
    cmdDates = ui::named<QPushButton>(fraPxSearch, QStringLiteral("cmdDates"), QStringLiteral("With Adm Date"));
    frmDateEntry =
        ui::named<QGroupBox>(fraPxSearch, QStringLiteral("frmDateEntry"), QStringLiteral("Enter Admission Dates"));
    dtpStartDate = ui::NewDatePicker(frmDateEntry, QStringLiteral("dtpStartDate"));
    dtpEndDate = ui::NewDatePicker(frmDateEntry, QStringLiteral("dtpEndDate"));
    cmdOKClose = {ui::named<QPushButton>(frmDateEntry, QStringLiteral("cmdOKClose_0"), QStringLiteral("Search")),
                  ui::named<QPushButton>(frmDateEntry, QStringLiteral("cmdOKClose_1"), QStringLiteral("Cancel"))};
    lblLegend = {ui::named<QLabel>(Picture1, QStringLiteral("lblLegend_0"), QStringLiteral("LEGEND:")),
                 ui::named<QLabel>(Picture1, QStringLiteral("lblLegend_1"))};
    lblLegend[1]->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    // The side panel has a fixed width, so a long text has to wrap instead of asking for more
    // room.
    lblLegend[1]->setWordWrap(true);
    Shape1 = NewShape(Picture1, QStringLiteral("Shape1"), BilledColour);
    Shape2 = NewShape(Picture1, QStringLiteral("Shape2"), CashBasisColour);
    Shape3 = NewShape(Picture1, QStringLiteral("Shape3"), ClearanceColour);
    Shape5 = NewShape(Picture1, QStringLiteral("Shape5"), MultiDiagnosisColour);
    lblAsterisk = ui::named<QLabel>(Picture1, QStringLiteral("lblAsterisk"), QStringLiteral("+"));
    // Slot 0 is empty so that the labels keep the numbers 1 to 5; a loop over Label1 has to start
    // at 1.
    Label1[0] = nullptr;
    Label1[1] = ui::named<QLabel>(Picture1, QStringLiteral("Label1_1"), QStringLiteral("Cash Basis Patient"));
    Label1[2] = ui::named<QLabel>(Picture1, QStringLiteral("Label1_2"), QStringLiteral("Billed Patient"));
    Label1[3] = ui::named<QLabel>(Picture1, QStringLiteral("Label1_3"), QStringLiteral("With Clearance"));
    Label1[4] = ui::named<QLabel>(Picture1, QStringLiteral("Label1_4"), QStringLiteral("With Pending Requests"));
    Label1[5] = ui::named<QLabel>(Picture1, QStringLiteral("Label1_5"), QStringLiteral("Multi-Diagnosis Patient"));
    lbl1 = ui::named<QLabel>(Picture1, QStringLiteral("lbl1"), QStringLiteral("Rec. No."));
    lblRecNum = ui::named<QLabel>(Picture1, QStringLiteral("lblRecNum"));
    const QStringList links{QStringLiteral("Send Requests / Post charges"),
                            QStringLiteral("View Clinical Results"),
                            QStringLiteral("Clinical Summary")};
    for (int i = 0; i < 3; ++i) {
        // A QLabel has no clicked signal, so the hand cursor and blue text only make it look like
        // a link; its clicks have to be picked up from mouse events.
        lblProcedures[i] = ui::named<QLabel>(Picture1, QStringLiteral("lblProcedures_%1").arg(i), links.at(i));
        lblProcedures[i]->setCursor(Qt::PointingHandCursor);
        lblProcedures[i]->setStyleSheet(QStringLiteral("color: rgb(0, 0, 192);"));
    }
    mshflexList = ui::named<ui::FlexGrid>(this, QStringLiteral("mshflexList"));
    mshflexList->SetSelectionMode(ui::FlexGrid::flexSelectionByRow);
    // The grid holds no patients yet, so sample texts stand in for the widest values it has to
    // show.
    foundation::ApplyGridFont(*mshflexList, ListTexts());

    auto* search = new QGridLayout(fraPxSearch);
    search->addWidget(new QLabel(QStringLiteral("Search Category"), fraPxSearch), 0, 0, 1, 2);
    const QStringList captions{QStringLiteral("Enter Lastname :"),
                               QStringLiteral("Enter Hospital Number :"),
                               QStringLiteral("Enter Admission Number :")};
    for (int i = 0; i < 3; ++i) {
        // Each field takes two rows, caption above box: i = 0 uses rows 1 and 2, i = 2 uses rows 5
        // and 6. The buttons therefore start at row 7, and a fourth field would run into them.
        search->addWidget(new QLabel(captions.at(i), fraPxSearch), 1 + 2 * i, 0, 1, 2);
        search->addWidget(txtSearch[i], 2 + 2 * i, 0, 1, 2);
    }
    search->addWidget(cmdSearch, 7, 0);
    search->addWidget(cmdDates, 7, 1);
    auto* dates = new QGridLayout(frmDateEntry);
    dates->addWidget(new QLabel(QStringLiteral("Start Date:"), frmDateEntry), 0, 0);
    dates->addWidget(dtpStartDate, 0, 1);
    dates->addWidget(new QLabel(QStringLiteral("End Date:"), frmDateEntry), 1, 0);
    dates->addWidget(dtpEndDate, 1, 1);
    dates->addWidget(cmdOKClose[0], 2, 0);
    dates->addWidget(cmdOKClose[1], 2, 1);
    // A grid layout gives a hidden widget no space, so this row closes up whenever the date box is
    // hidden.
    search->addWidget(frmDateEntry, 8, 0, 1, 2);

    auto* panel = new QGridLayout(Picture1);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addWidget(fraPxSearch, 0, 0, 1, 2);
    panel->addWidget(lblLegend[0], 1, 0, 1, 2);
    // Shape and label numbers do not run in parallel: Shape1 belongs to Label1[2] and Shape2 to
    // Label1[1]. ShowLegend relies on the same pairs.
    const std::array<std::pair<QWidget*, QLabel*>, 5> legend{
        {{Shape1, Label1[2]}, {Shape2, Label1[1]}, {Shape3, Label1[3]}, {lblAsterisk, Label1[4]}, {Shape5, Label1[5]}}};
    for (int i = 0; i < 5; ++i) {
        panel->addWidget(legend[i].first, 2 + i, 0);
        panel->addWidget(legend[i].second, 2 + i, 1);
    }
    panel->addWidget(lblLegend[1], 7, 0, 1, 2);
    panel->addWidget(lbl1, 8, 0);
    panel->addWidget(lblRecNum, 8, 1);
    panel->addWidget(new QLabel(QStringLiteral("Clinical Procedures"), Picture1), 9, 0, 1, 2);
    for (int i = 0; i < 3; ++i)
        panel->addWidget(lblProcedures[i], 10 + i, 0, 1, 2);
    // Row 13 holds nothing and takes the spare height, which keeps the rows above it packed at the
    // top.
    panel->setRowStretch(13, 1);

    auto* type = new QVBoxLayout(fraPxType);
    type->addWidget(Label2);
    type->addWidget(Line2);
    type->addWidget(optPatientType[0]);
    type->addWidget(optPatientType[1]);
    type->addWidget(Picture1, 1);
    fraPxType->setFixedWidth(260);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(fraPxType);
    // The side panel is fixed at 260, so the list gets all the width gained when the window grows.
    layout->addWidget(mshflexList, 1);
    resize(1000, 600);
}

// Switches each swatch together with its label, so that no colour stands without its meaning. The
// billed pair, Shape1 and Label1[2], is not touched and stays as it was built.
void frmSearch::ShowLegend()
{
    const auto& settings = Parameters();
    // Either setting alone removes the cash entry: with NursingDisableCash false and
    // ERHideCashLegend true, cash is false.
    const bool cash = !G().NursingDisableCash && !settings.ERHideCashLegend();
    Shape2->setVisible(cash);
    Label1[1]->setVisible(cash);
    Shape3->setVisible(settings.ERShowWithClearance());
    Label1[3]->setVisible(settings.ERShowWithClearance());
    lblAsterisk->setVisible(settings.PendingLegend());
    Label1[4]->setVisible(settings.PendingLegend());
    Shape5->setVisible(settings.ShowCovidPatients());
    Label1[5]->setVisible(settings.ShowCovidPatients());
    // Depends on NursingDisableCash alone, so ERHideCashLegend leaves the red text in place.
    // Unlike the setVisible calls above, this only hides and does not bring the label back on a
    // later call.
    if (G().NursingDisableCash)
        lblLegend[1]->hide();
}

} // namespace registration
