#pragma once

#include <QDialog>

#include <array>

class QGroupBox;
class QPushButton;
class QTextEdit;

namespace ui {
class FlexGrid;
}

namespace chart {

// The current patient's X-ray, ultrasound or CT exams that have results, with the interpretation
// of the row clicked. The department is the one the opener chose (RadiologyInquiryDept); the
// opener also gives the caption. "&Print" is enabled by a click on a row and has no action.
class frmXray : public QDialog
{
    Q_OBJECT

public:
    explicit frmXray(QWidget* parent = nullptr);

    QGroupBox* fraXrayList;
    ui::FlexGrid* mshflexXray;
    QGroupBox* fraXray;
    QTextEdit* txtXrayInterp;
    std::array<QPushButton*, 2> cmdOption{};

    void Form_Load();
    void mshflexXray_Click();
    void cmdOption_Click(int index);
};

} // namespace chart
