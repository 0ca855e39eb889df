/*
 * Lets the user draw on two views of a body outline, then stores, prints or discards them. The
 * form owns two surfaces and the drawing tools; each mouse release reports back and marks its view
 * as drawn, while Clear marks it as cleared. Saving deletes the cleared views, stores the drawn
 * ones and closes only when nothing failed. Every way of leaving the window passes through the
 * exit question unless a save or exit has already decided to close. Patient and site must be known
 * before Form_Load, which picks the stored picture or an outline.
 */
#include "chart/clinical/trauma/frmAnatomicalDiagram.h"

#include "chart/clinical/trauma/BodyOutlines.h"
#include "chart/clinical/trauma/DrawingSurface.h"
#include "chart/clinical/trauma/DrawingTools.h"
#include "chart/clinical/trauma/TraumaPictures.h"
#include "chart/clinical/trauma/frmIncident.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "shell/reports/ReportGlobals.h"
#include "shell/reports/ReportLoader.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"
#include "ui/WindowRegistry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace chart {

namespace {

const QString kNotification = QStringLiteral("Notification");
// The one-picture site's outline is painted to this same 800 by 550.
constexpr QSize kSurfaceSize(800, 550);

void Tell(const QString& text, const QString& title = kNotification)
{
    ui::MsgBox(text, ui::vbInformation, title);
}

// The pen-size picker: eight dots in two rows of four, the marker around the chosen one.
class DotFrame : public QFrame
{
public:
    explicit DotFrame(QWidget* parent)
        : QFrame(parent)
    {
        setFrameShape(QFrame::Box);
        // The picker is measured in twips, 15 to a pixel, which makes the frame 86 by 56 pixels.
        setFixedSize(1290 / 15, 840 / 15);
    }
    // Null until the form has made the tools, which themselves need this frame first; painting and
    // clicking therefore check it.
    DrawingTools* tools = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QFrame::paintEvent(event);
        if (!tools)
            return;
        QPainter p(this);
        for (int i = 0; i < 8; ++i) {
            const DrawingTools::PenSize& cell = DrawingTools::PenSizes[i];
            // The diameters run from 2 pixels for the first dot to 9 for the last: (30 + 15 * 7) /
            // 15 = 9.
            const double across = (30 + 15 * i) / 15.0;
            // The marker is 255 twips wide, so adding 127 to its corner puts the dot in the
            // marker's middle.
            const QPointF centre((cell.markerLeft + 127) / 15.0, (cell.markerTop + 127) / 15.0);
            p.setPen(tools->DotColor(i) == Qt::white ? QColor(Qt::white) : QColor(Qt::black));
            p.setBrush(tools->DotColor(i));
            p.drawEllipse(centre, across / 2, across / 2);
        }
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        // Pixels go back to twips for the cell table: pixel 16 becomes 240, inside the first
        // cell's 120 to 359.
        if (tools)
            tools->FraOptDot_MouseDown(ButtonCode(event->button()), static_cast<int>(event->position().x() * 15),
                                       static_cast<int>(event->position().y() * 15));
    }
};

// A click on the marker falls on the marker, not on the frame.
class MarkerFilter : public QObject
{
public:
    using QObject::QObject;
    // Returning true ends the event here; otherwise the label would pass the press on to the
    // frame, which would treat it as a choice of size.
    bool eventFilter(QObject*, QEvent* event) override
    {
        return event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease;
    }
};

} // namespace

// The order matters: the layout makes the widgets the tools refer to, and PickerChanged is
// connected before Reset so that the first signal already paints the dots and the swatch.
frmAnatomicalDiagram::frmAnatomicalDiagram(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAnatomicalDiagram"));
    setWindowTitle(QStringLiteral("Trauma Diagram"));
    BuildLayout();
    m_tools = new DrawingTools(*Picture1, *Picture2, *FraOptDot, *lblDot,
                               [this](int surface) { SurfaceReleased(surface); }, this);
    // Closes the circle between frame and tools; from here on the frame paints its dots and takes
    // clicks.
    static_cast<DotFrame*>(FraOptDot)->tools = m_tools;
    connect(m_tools, &DrawingTools::PickerChanged, this, [this] {
        FraOptDot->update();
        shColor->setStyleSheet(QStringLiteral("background: %1").arg(m_tools->SwatchColor().name()));
    });
    connect(btnPencil1, &QPushButton::clicked, m_tools, &DrawingTools::btnPencil1_Click);
    connect(btnEraser1, &QPushButton::clicked, m_tools, &DrawingTools::btnEraser1_Click);
    connect(btnLine, &QPushButton::clicked, m_tools, &DrawingTools::btnLine_Click);
    connect(cmdRectangle, &QPushButton::clicked, m_tools, &DrawingTools::cmdRectangle_Click);
    connect(cmdOval, &QPushButton::clicked, m_tools, &DrawingTools::cmdOval_Click);
    connect(btnText1, &QPushButton::clicked, m_tools, &DrawingTools::btnText1_Click);
    connect(btnBlack1, &QPushButton::clicked, m_tools, &DrawingTools::btnBlack1_Click);
    connect(btnRed1, &QPushButton::clicked, m_tools, &DrawingTools::btnRed1_Click);
    connect(cmdColorPicker, &QPushButton::clicked, m_tools, &DrawingTools::ChooseDrawingColor);
    for (int i = 0; i < 8; ++i)
        connect(cmdDot[i], &QPushButton::clicked, m_tools, [this, i] { m_tools->cmdDot_Click(i); });
    connect(cmdFrontBack, &QPushButton::clicked, this, &frmAnatomicalDiagram::cmdFrontBack_Click);
    connect(cmdSide, &QPushButton::clicked, this, &frmAnatomicalDiagram::cmdSide_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmAnatomicalDiagram::cmdClear_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmAnatomicalDiagram::cmdSave_Click);
    connect(cmdSavePrintClose, &QPushButton::clicked, this, &frmAnatomicalDiagram::cmdSavePrintClose_Click);
    connect(cmdPrintFrontBack, &QPushButton::clicked, this, &frmAnatomicalDiagram::cmdPrintFrontBack_Click);
    connect(cmdPrintSide, &QPushButton::clicked, this, &frmAnatomicalDiagram::cmdPrintSide_Click);
    connect(cmdIncident, &QPushButton::clicked, this, &frmAnatomicalDiagram::cmdIncident_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmAnatomicalDiagram::cmdExit_Click);
    m_tools->Reset();
}

frmAnatomicalDiagram::~frmAnatomicalDiagram() = default;

// Only makes and places the widgets; the commands are connected by the constructor afterwards.
void frmAnatomicalDiagram::BuildLayout()
{
    Picture1 = ui::named<DrawingSurface>(this, QStringLiteral("Picture1"), kSurfaceSize);
    Picture2 = ui::named<DrawingSurface>(this, QStringLiteral("Picture2"), kSurfaceSize);
    Label1 = ui::named<QLabel>(this, QStringLiteral("Label1"), QStringLiteral("SUCCESSFULLY SAVED!"));
    Label1->hide();

    Picture3 = ui::named<QFrame>(this, QStringLiteral("Picture3"));
    Picture3->setFrameShape(QFrame::StyledPanel);
    Label3 = ui::named<QLabel>(Picture3, QStringLiteral("Label3"), QStringLiteral(" Drawing Tools"));
    auto button = [this](const char* name, const char* caption) {
        return ui::named<QPushButton>(Picture3, QString::fromLatin1(name), QString::fromLatin1(caption));
    };
    btnPencil1 = button("btnPencil1", "&D");
    btnEraser1 = button("btnEraser1", "&E");
    btnLine = button("btnLine", "&L");
    cmdRectangle = button("cmdRectangle", "&R");
    cmdOval = button("cmdOval", "&O");
    btnText1 = button("btnText1", "&T");
    btnBlack1 = button("btnBlack1", "&B");
    btnRed1 = button("btnRed1", "&R");
    cmdColorPicker = button("cmdColorPicker", "&C");
    btnPencil1->setToolTip(QStringLiteral("Pencil"));
    btnEraser1->setToolTip(QStringLiteral("Eraser"));
    btnLine->setToolTip(QStringLiteral("Line"));
    cmdRectangle->setToolTip(QStringLiteral("Rectangle"));
    cmdOval->setToolTip(QStringLiteral("Oval"));
    btnText1->setToolTip(QStringLiteral("Text"));
    btnBlack1->setToolTip(QStringLiteral("Black"));
    btnRed1->setToolTip(QStringLiteral("Red"));
    cmdColorPicker->setToolTip(QStringLiteral("Colour"));
    shColor = ui::named<QFrame>(Picture3, QStringLiteral("shColor"));
    shColor->setFixedSize(24, 24);
    shColor->setStyleSheet(QStringLiteral("background: #000000"));
    FraOptDot = new DotFrame(Picture3);
    FraOptDot->setObjectName(QStringLiteral("FraOptDot"));
    lblDot = ui::named<QLabel>(FraOptDot, QStringLiteral("lblDot"));
    lblDot->setFrameShape(QFrame::Box);
    lblDot->setFixedSize(255 / 15, 255 / 15);
    // The filter is a child of the label and goes with it.
    lblDot->installEventFilter(new MarkerFilter(lblDot));
    for (int i = 0; i < 8; ++i)
        cmdDot[i] = button("", "");
    for (int i = 0; i < 8; ++i) {
        // Object names count from 0 and captions from 1, so cmdDot_0 shows 1 and answers to Alt+1.
        cmdDot[i]->setObjectName(QStringLiteral("cmdDot_%1").arg(i));
        cmdDot[i]->setText(QStringLiteral("&%1").arg(i + 1));
    }
    auto* tools = new QGridLayout(Picture3);
    tools->addWidget(Label3, 0, 0, 1, 3);
    QPushButton* grid[] = {btnPencil1, btnEraser1, btnLine, cmdRectangle, cmdOval, btnText1, btnBlack1, btnRed1,
                           cmdColorPicker};
    // Fills three columns row by row: cmdOval, index 4, lands in row 2, column 1, below the
    // heading in row 0.
    for (int i = 0; i < 9; ++i)
        tools->addWidget(grid[i], 1 + i / 3, i % 3);
    tools->addWidget(shColor, 4, 0);
    tools->addWidget(FraOptDot, 5, 0, 1, 3);
    auto* dots = new QGridLayout;
    for (int i = 0; i < 8; ++i)
        dots->addWidget(cmdDot[i], i / 4, i % 4);
    tools->addLayout(dots, 6, 0, 1, 3);
    // The empty last row takes the spare height, so the tools stay together at the top.
    tools->setRowStretch(7, 1);

    auto command = [this](const char* name, const char* caption) {
        return ui::named<QPushButton>(this, QString::fromLatin1(name), QString::fromLatin1(caption));
    };
    // Made in the order they stand, row by row, which is Tab's order.
    cmdFrontBack = command("cmdFrontBack", "&Front and Back");
    cmdSide = command("cmdSide", "&Left and Right");
    cmdClear = command("cmdClear", "&Clear");
    cmdIncident = command("cmdIncident", "INCIDENT DETAILS");
    cmdExit = command("cmdExit", "E&xit");
    cmdSave = command("cmdSave", "&Save && Close");
    cmdSavePrintClose = command("cmdSavePrintClose", "S&ave Print && Close");
    cmdPrintFrontBack = command("cmdPrintFrontBack", "Print Front and Back Views Only");
    cmdPrintSide = command("cmdPrintSide", "Print Side Views Only");

    // The commands stand in two rows under the drawing, so the window fits a small screen; each
    // keeps the width of its whole caption.
    auto* commands = new QVBoxLayout;
    const auto row = [commands](std::initializer_list<QWidget*> widgets) {
        auto* line = new QHBoxLayout;
        for (QWidget* w : widgets) {
            w->setMinimumWidth(w->sizeHint().width());
            line->addWidget(w);
        }
        // The stretch keeps the buttons at the left instead of spreading them over the row.
        line->addStretch(1);
        commands->addLayout(line);
    };
    row({cmdFrontBack, cmdSide, cmdClear, cmdIncident, cmdExit});
    row({cmdSave, cmdSavePrintClose, cmdPrintFrontBack, cmdPrintSide, Label1});
    // The two views share one place: showing one hides the other, and the window keeps its size.
    m_views = new QStackedLayout;
    m_views->addWidget(Picture1);
    m_views->addWidget(Picture2);
    auto* surfaces = new QVBoxLayout;
    surfaces->addLayout(m_views);
    surfaces->addLayout(commands);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(Picture3);
    layout->addLayout(surfaces, 1);
}

bool frmAnatomicalDiagram::IsSite(const char* code) const
{
    return foundation::G().HospitalClientCode == QLatin1String(code);
}

// Built anew at each call, so it follows the patient and site of the moment.
TraumaVisit frmAnatomicalDiagram::Visit() const
{
    return {PatientIDNum, PatientHospNum, IsSite("QZ")};
}

// The patient is set before Form_Load, which needs the visit number for the stored pictures and
// the sex for the outline.
void frmAnatomicalDiagram::ShowDiagramOf(const shell::PatientRef& patient, const QString& sex)
{
    PatientSex = sex;
    PatientIDNum = patient.idNum;
    PatientHospNum = patient.hospNum;
    Form_Load();
}

// The site decides before the sex does. There is no outline for the second surface at QZ, nor
// elsewhere for a sex other than exactly F or M, except at RUF, which does not look at it.
std::optional<QImage> frmAnatomicalDiagram::OutlineOf(int surface) const
{
    if (IsSite("QZ"))
        return surface == 0 ? std::optional<QImage>(OutlinePicture(Outline::Brewick)) : std::nullopt;
    if (IsSite("RUF"))
        return OutlinePicture(surface == 0 ? Outline::RUFHead : Outline::RUFFrontBack);
    if (PatientSex == u"F")
        return OutlinePicture(surface == 0 ? Outline::WomenFront : Outline::WomenSide);
    if (PatientSex == u"M")
        return OutlinePicture(surface == 0 ? Outline::MenFront : Outline::MenSide);
    return std::nullopt;
}

// Paints into the image only; the background picture is set separately by Form_Load. Without an
// outline nothing is painted.
void frmAnatomicalDiagram::PaintOutline(int surface)
{
    const std::optional<QImage> outline = OutlineOf(surface);
    if (!outline)
        return;
    DrawingSurface* s = Surface(surface);
    s->PaintPicture(*outline, IsSite("QZ") ? QRectF(0, 0, 800, 550) : QRectF(QPointF(0, 0), s->size()));
}

// False means either no stored picture or a failed load; a failure has then already been shown,
// and no exception reaches the caller. On success both the image and the background are replaced.
bool frmAnatomicalDiagram::LoadOnePictureFromDBOnly(int surface, const QString& view)
{
    try {
        const std::optional<QImage> stored = LoadStoredView(Visit(), view);
        if (!stored)
            return false;
        Surface(surface)->SetBackgroundPicture(*stored);
        return true;
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
        return false;
    }
}

void frmAnatomicalDiagram::Form_Load()
{
    // Each step on its own: one that fails leaves its surface blank and the window opens.
    auto step = [](const std::function<void()>& run) {
        // A failed step is dropped without a message, so the steps after it still run.
        try {
            run();
        } catch (const std::exception&) {
        }
    };
    if (IsSite("QZ")) {
        step([this] {
            // One picture per visit leaves a single view, so switching views and printing them one
            // by one are not offered.
            for (QPushButton* b : {cmdPrintFrontBack, cmdPrintSide, cmdSide, cmdFrontBack})
                b->hide();
            if (!LoadOnePictureFromDBOnly(0, FrontBackView)) {
                const QImage outline = OutlinePicture(Outline::Brewick);
                // The background and the image are two layers: this sets what gets printed, and
                // PaintOutline sets what is seen and drawn on.
                Picture1->SetBackgroundOnly(outline);
                PaintOutline(0);
            }
        });
    } else {
        step([this] {
            // At this site surface 0 shows the head and surface 1 front and back, but the rows
            // keep the names ER_frontback and ER_side.
            if (IsSite("RUF")) {
                cmdFrontBack->setText(QStringLiteral("Head"));
                cmdSide->setText(QStringLiteral("Front and Back"));
                cmdPrintFrontBack->setText(QStringLiteral("Print Head Only"));
                cmdPrintSide->setText(QStringLiteral("Print Front and Back Only"));
            }
        });
        const QString views[] = {FrontBackView, SideView};
        for (int s = 0; s < 2; ++s) {
            // Each surface has its own step, so a failure on the first does not keep the second
            // from loading.
            step([this, s, &views] {
                if (LoadOnePictureFromDBOnly(s, views[s]))
                    return;
                if (const std::optional<QImage> outline = OutlineOf(s)) {
                    Surface(s)->SetBackgroundOnly(*outline);
                    PaintOutline(s);
                }
            });
        }
    }
    // A freshly loaded view is neither drawn nor cleared, so a save at this point would store and
    // delete nothing.
    FrontBackDrawn = SideDrawn = FrontBackCleared = SideCleared = false;
    m_tools->Reset();
}

// Comes from the tools at every release, even a click that paints nothing. Drawn and cleared
// exclude each other for a view: drawing after Clear means the view is stored on saving, not
// deleted.
void frmAnatomicalDiagram::SurfaceReleased(int surface)
{
    DiagramChanged = true;
    if (surface == 0) {
        FrontBackDrawn = true;
        FrontBackCleared = false;
    } else {
        SideDrawn = true;
        SideCleared = false;
    }
    Label1->hide();
}

void frmAnatomicalDiagram::cmdFrontBack_Click()
{
    m_views->setCurrentWidget(Picture1);
}

void frmAnatomicalDiagram::cmdSide_Click()
{
    m_views->setCurrentWidget(Picture2);
}

// Works on the view in front and changes no row; the deletion waits for a save or for Yes on exit.
void frmAnatomicalDiagram::cmdClear_Click()
{
    try {
        // The open text is let go before the outline is painted, so it takes no more keys
        // afterwards.
        m_tools->CommitText(0);
        DiagramChanged = true;
        // The stacked layout hides the view that is not current, which tells which of the two is
        // in front.
        if (!Picture1->isHidden()) {
            FrontBackDrawn = false;
            FrontBackCleared = true;
            PaintOutline(0);
        } else {
            SideDrawn = false;
            SideCleared = true;
            PaintOutline(1);
        }
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// Reports its result through SaveSucceeded and m_anyFailed instead of raising. It sets m_anyFailed
// but does not clear it, so the caller clears it before a group of views and can then see whether
// one of them failed.
void frmAnatomicalDiagram::StoreView(int surface, const QString& view)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        const QImage image = Surface(surface)->Image();
        if (image.isNull()) {
            // The wait cursor is removed before each message, so that the user does not answer a
            // box under an hourglass.
            QApplication::restoreOverrideCursor();
            SaveSucceeded = false;
            m_anyFailed = true;
            ui::MsgBox(QStringLiteral("Invalid Picture File."), ui::vbInformation, QStringLiteral("Oops!"));
            return;
        }
        StoreViewPicture(Visit(), view, image);
        // Cleared after this one view; SaveViews sets it again when another view failed.
        DiagramChanged = false;
        SaveSucceeded = true;
        QApplication::restoreOverrideCursor();
        Tell(QStringLiteral("Trauma Diagram Updated."));
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        SaveSucceeded = false;
        m_anyFailed = true;
        foundation::ShowErrorBox(e);
    }
}

// Follows the same rules as StoreView for its flags, but says nothing on success.
void frmAnatomicalDiagram::DeleteView(const QString& view)
{
    try {
        DeleteStoredView(Visit(), view);
        SaveSucceeded = true;
        DiagramChanged = false;
    } catch (const std::exception& e) {
        SaveSucceeded = false;
        m_anyFailed = true;
        foundation::ShowErrorBox(e);
    }
}

// Expects m_anyFailed to be false on entry, and tries every marked view even after one failed.
// Deleting comes first because at a one-picture site a deletion removes every row of the visit and
// would take a row just stored with it.
bool frmAnatomicalDiagram::SaveViews()
{
    if (FrontBackCleared)
        DeleteView(FrontBackView);
    if (SideCleared)
        DeleteView(SideView);
    if (FrontBackDrawn)
        StoreView(0, FrontBackView);
    if (SideDrawn)
        StoreView(1, SideView);
    // A view that was not stored is still a change that Exit offers to save.
    if (m_anyFailed)
        DiagramChanged = true;
    return !m_anyFailed;
}

bool frmAnatomicalDiagram::SaveAndClose()
{
    // Puts the typed text into the image before it is stored. The release that opened the label
    // has already marked its view as drawn.
    m_tools->CommitText(0);
    // The incident window comes up before the pictures are stored, and the save goes on however it
    // is left.
    cmdIncident_Click();
    // The window stays open while any view failed to be stored or deleted.
    if (!SaveViews())
        return false;
    FrontBackDrawn = SideDrawn = SaveSucceeded = false;
    CloseWindow();
    return true;
}

// True means there is nothing to store and the user has been told; callers need no message of
// their own. An open text counts as a change.
bool frmAnatomicalDiagram::NothingToSave()
{
    if (m_tools->TextOpen() || DiagramChanged || FrontBackDrawn || SideDrawn)
        return false;
    Tell(QStringLiteral("Please make some changes before hitting 'Save & Button'."));
    return true;
}

void frmAnatomicalDiagram::cmdSave_Click()
{
    try {
        if (NothingToSave())
            return;
        // A failure of an earlier attempt would otherwise keep this one from closing the window.
        m_anyFailed = false;
        SaveAndClose();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmAnatomicalDiagram::cmdSavePrintClose_Click()
{
    try {
        m_anyFailed = false;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QApplication::processEvents();
        QApplication::restoreOverrideCursor();
        // Both drawn views are stored, as Save & Close stores them; nothing is printed or closed
        // while any of them failed.
        if (!SaveViews())
            return;
        // Both views are in the database now, so they no longer count as unsaved.
        FrontBackDrawn = SideDrawn = false;
        // Each page prints the view as it was just stored.
        LoadOnePictureFromDBOnly(0, FrontBackView);
        LoadOnePictureFromDBOnly(1, SideView);
        // The one-picture site has a single page; elsewhere PrintAllViews asks before the second.
        if (IsSite("QZ"))
            cmdPrintFrontBack_Click();
        else
            PrintAllViews();
        CloseWindow();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// The report gets the background picture, not the image. When a print button asked for the page,
// the view is therefore stored as it stands and loaded back, which makes the drawing part of the
// background.
void frmAnatomicalDiagram::PrintView(int surface)
{
    const bool front = surface == 0;
    try {
        if (front ? FrontBackPrintRequested : SidePrintRequested) {
            // ER_Side and SideView differ only in case, which the database ignores when it
            // compares names.
            StoreView(surface, front ? FrontBackView : QStringLiteral("ER_Side"));
            LoadOnePictureFromDBOnly(surface, front ? FrontBackView : QStringLiteral("ER_Side"));
        }
        if (StoredViewExists(PatientIDNum, front ? FrontBackView : SideView)) {
            // The report takes its picture from these globals, so they are set before it is
            // loaded.
            shell::RG().TraumaPicture = Surface(surface)->Background();
            shell::RG().TraumaPictureFlag = true;
            shell::LoadReport(foundation::ProgramFolder() + QStringLiteral("\\Reports\\Trauma.rpt"), {PatientIDNum});
            shell::ShowReport(false, QStringLiteral("Trauma Diagram"), false, true, 125);
        } else {
            Tell(front ? QStringLiteral("Front or Back View doesn't exist.") : QStringLiteral("Side View doesn't exist."));
        }
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
    // Reached after success and after a failure alike, so no later report finds this patient's
    // picture.
    shell::RG().TraumaPictureFlag = false;
    shell::RG().TraumaPicture = QImage();
}

void frmAnatomicalDiagram::cmdPrintFrontBack_Click()
{
    FrontBackPrintRequested = true;
    // A cleared view is refused even while its old row is still stored, since the deletion waits
    // for a save.
    if (FrontBackCleared) {
        Tell(IsSite("RUF") ? QStringLiteral("Head view doesn't exist.")
                           : QStringLiteral("Front or Back view doesn't exist."));
        return;
    }
    PrintView(0);
}

void frmAnatomicalDiagram::cmdPrintSide_Click()
{
    SidePrintRequested = true;
    if (SideCleared) {
        Tell(IsSite("RUF") ? QStringLiteral("Front and back views don't exist.")
                           : QStringLiteral("Side View doesn't exist."));
        return;
    }
    PrintView(1);
}

// Prints the views that are stored and skips the others without a message. The question comes only
// between two pages; a side view alone prints at once.
void frmAnatomicalDiagram::PrintAllViews()
{
    if (StoredViewExists(PatientIDNum, FrontBackView)) {
        PrintView(0);
        if (StoredViewExists(PatientIDNum, SideView) &&
            ui::Ask(ui::YesDoes::Prints,
                    QStringLiteral("Click OK to print next page. Click CANCEL to cancel printing."),
                    ui::vbOKCancel,
                    QStringLiteral("Anatomical Diagram Printing")) == ui::vbOK)
            PrintView(1);
    } else if (StoredViewExists(PatientIDNum, SideView)) {
        PrintView(1);
    }
}

void frmAnatomicalDiagram::cmdIncident_Click()
{
    frmIncident incident(this);
    incident.SetIDNum(PatientIDNum);
    // The visit number is set first because Form_Load works for that visit; when it returns false
    // the window is not shown.
    if (incident.Form_Load())
        ui::ShowModal(&incident);
}

// Without changes the window closes at once. Cancel, or any failure while saving, leaves it open
// with its changes.
void frmAnatomicalDiagram::cmdExit_Click()
{
    try {
        if (!DiagramChanged) {
            CloseWindow();
            return;
        }
        const int answer = ui::Ask(ui::YesDoes::Stores,
                                   QStringLiteral("Do you want to save the changes before closing the application?"),
                                   ui::vbYesNoCancel | ui::vbQuestion,
                                   QStringLiteral("Confirmation"));
        if (answer == ui::vbYes) {
            // The cleared views go first; a Clear with nothing drawn after it then leaves Save &
            // Close nothing to store, and the window closes once it has said so.
            m_anyFailed = false;
            if (FrontBackCleared)
                DeleteView(FrontBackView);
            if (SideCleared)
                DeleteView(SideView);
            if (m_anyFailed) {
                DiagramChanged = true; // not deleted: still a change to save
                return;
            }
            // After a Clear alone, DeleteView has reset DiagramChanged and no view is drawn, so
            // this gives its message and the window closes without the incident window.
            if (NothingToSave()) {
                CloseWindow();
                return;
            }
            // SaveViews deletes a view still marked as cleared a second time, which finds no row
            // left to remove.
            SaveAndClose();
        } else if (answer == ui::vbNo) {
            FrontBackCleared = SideCleared = DiagramChanged = false;
            CloseWindow();
        }
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmAnatomicalDiagram::CloseWindow()
{
    // Set before accept, so that a close event following from it passes without asking again.
    m_closing = true;
    QDialog::accept();
}

// Escape ends here, so it asks about changes as the Exit button does instead of closing directly.
void frmAnatomicalDiagram::reject()
{
    cmdExit_Click();
}

void frmAnatomicalDiagram::closeEvent(QCloseEvent* event)
{
    if (!m_closing) {
        cmdExit_Click();
        // Still not closing means the user cancelled or a save failed, so the close request is
        // refused and the window stays.
        if (!m_closing) {
            event->ignore();
            return;
        }
    }
    QDialog::closeEvent(event);
}

void RegisterTraumaWindows()
{
    // Registers a factory under the window's name; each call makes a new form, which belongs to
    // the parent it is given.
    ui::RegisterWindow(QStringLiteral("frmAnatomicalDiagram"),
                       [](QWidget* parent) -> QWidget* { return new frmAnatomicalDiagram(parent); });
}

} // namespace chart
