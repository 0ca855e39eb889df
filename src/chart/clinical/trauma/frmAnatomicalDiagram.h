#pragma once

#include "shell/WindowContracts.h"

#include <QDialog>
#include <QImage>
#include <QString>

#include <array>
#include <optional>

class QFrame;
class QLabel;
class QPushButton;
class QStackedLayout;

namespace chart {

class DrawingSurface;
class DrawingTools;
struct TraumaVisit;

// "Trauma Diagram": injuries drawn over body outlines in two views (front and back, left and
// right side), stored with the visit as pictures, printed through the trauma report, with the
// incident details of the visit.
class frmAnatomicalDiagram : public QDialog, public shell::IAnatomicalDiagramWindow
{
    Q_OBJECT

public:
    explicit frmAnatomicalDiagram(QWidget* parent = nullptr);
    ~frmAnatomicalDiagram() override;

    // shell::IAnatomicalDiagramWindow: the patient, then the opening's loads.
    void ShowDiagramOf(const shell::PatientRef& patient, const QString& sex) override;

    void cmdFrontBack_Click();
    void cmdSide_Click();
    void cmdClear_Click();
    void cmdSave_Click();
    void cmdSavePrintClose_Click();
    void cmdPrintFrontBack_Click();
    void cmdPrintSide_Click();
    void cmdIncident_Click();
    void cmdExit_Click();
    // Close box and Esc go through Exit.
    void reject() override;

    DrawingTools& Tools() const { return *m_tools; }
    DrawingSurface* Surface(int index) const { return index == 0 ? Picture1 : Picture2; }

    // Window state.
    QString PatientSex;
    QString PatientIDNum;
    QString PatientHospNum;
    bool DiagramChanged = false;
    bool FrontBackDrawn = false;
    bool SideDrawn = false;
    bool FrontBackCleared = false;
    bool SideCleared = false;
    bool SaveSucceeded = false;
    bool FrontBackPrintRequested = false;
    bool SidePrintRequested = false;

    DrawingSurface* Picture1;
    DrawingSurface* Picture2;
    QFrame* Picture3;
    QLabel* Label1;
    QLabel* Label3;
    QPushButton* btnPencil1;
    QPushButton* btnEraser1;
    QPushButton* btnLine;
    QPushButton* cmdRectangle;
    QPushButton* cmdOval;
    QPushButton* btnText1;
    QPushButton* btnBlack1;
    QPushButton* btnRed1;
    QPushButton* cmdColorPicker;
    QFrame* shColor;
    QFrame* FraOptDot;
    QLabel* lblDot;
    std::array<QPushButton*, 8> cmdDot{};
    QPushButton* cmdFrontBack;
    QPushButton* cmdSide;
    QPushButton* cmdClear;
    QPushButton* cmdSave;
    QPushButton* cmdSavePrintClose;
    QPushButton* cmdPrintFrontBack;
    QPushButton* cmdPrintSide;
    QPushButton* cmdIncident;
    QPushButton* cmdExit;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildLayout();
    void Form_Load();
    TraumaVisit Visit() const;
    bool IsSite(const char* code) const;
    std::optional<QImage> OutlineOf(int surface) const;
    void PaintOutline(int surface);
    bool LoadOnePictureFromDBOnly(int surface, const QString& view);
    void StoreView(int surface, const QString& view);
    void DeleteView(const QString& view);
    // Deletes the cleared views and stores the drawn ones; false when any of them failed.
    bool SaveViews();
    // Save & Close after its check and the incident dialog; false when the window stays open.
    bool SaveAndClose();
    // Save & Close has nothing to store: no text being typed, no change, nothing drawn (it says
    // so).
    bool NothingToSave();
    void PrintView(int surface);
    void PrintAllViews();
    void SurfaceReleased(int surface);
    void CloseWindow();

    DrawingTools* m_tools = nullptr;
    bool m_closing = false;
    bool m_anyFailed = false;
    QStackedLayout* m_views = nullptr; // Picture1 and Picture2, one shown at a time
};

// Registers the trauma diagram among the program's windows.
void RegisterTraumaWindows();

} // namespace chart
