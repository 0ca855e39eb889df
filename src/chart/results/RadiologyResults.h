#pragma once

#include "chart/results/ResultLists.h"

#include <QString>
#include <QWidget>

#include <array>

class QLabel;
class QPushButton;
class QTextEdit;

namespace ui {
class FlexGrid;
}

namespace chart {

// One radiology result print job: the result looked up by its request number, staged as this
// user's row for the admission in RADIOLOGY..tbRadioResult, and "RadioResult.Rpt" opened on it.
// The chart's View and the verified-results window both print through it.
struct RadiologyPrintJob
{
    int kind = 1; // 1 X-ray, 2 CT, 3 ultrasound
    QString requestNum;
    // What the caller gives, as it wants them staged.
    QString patientName;
    QString hospNum;
    QString doctor;
    QString examName;
    QString civilStatus;
    QString age;
    QString sex;
    QString admission;
    QString room;
    QString transDate;
    QString readingDoctor;
    QString address;
    // The report.
    QString sectionCaption;
    QString windowCaption;
    bool directPrint = false;
    // The verified-results window stages the result's numbers, radiologists and remarks trimmed
    // (not the interpretation, the second X-ray number or the control number); the chart as stored.
    bool trimResultValues = false;
};

// Runs the job. False when the request has no result (nothing is cleared, staged or shown).
// Every value is read and checked before anything is written; the clear of the user's earlier
// rows for the admission and the new row are one transaction. Raises on a failure (the
// caller shows the error box); a failure before the commit leaves the earlier rows in place.
bool PrintRadiologyResult(const RadiologyPrintJob& job);

// The X-ray, ultrasound and CT pages of the results tab.
class RadiologyPage : public QWidget
{
    Q_OBJECT

public:
    enum Kind
    {
        Xray,
        Ultrasound,
        CT
    };

    // `buttons` are the page's Refresh (0) and View (2) buttons, which the chart made.
    RadiologyPage(Kind kind, std::array<QPushButton*, 3> buttons, const IResultsChart& chart, QWidget* parent);

    Kind PageKind() const { return m_kind; }
    ui::FlexGrid* List() const { return m_list; }
    QTextEdit* Interpretation() const { return m_interp; }
    // Value labels by their index in the shared label array (6 to 17, 24 to 29).
    QLabel* Value(int index) const;
    QPushButton* ViewButton() const { return m_buttons[2]; }

    // Loads the list; shows the error box and returns false on a failure.
    bool Load();
    // The X-ray load also empties the ultrasound and CT pages' detail values.
    void ClearValues();
    // No patient: empty list, labels and box.
    void Clear();

    void List_Click();
    void Button_Click(int index);

signals:
    // Refresh asks the tab to reload this page.
    void RefreshRequested();

private:
    void View();
    void ViewQarv();

    Kind m_kind;
    std::array<QPushButton*, 3> m_buttons;
    const IResultsChart& m_chart;
    ui::FlexGrid* m_list = nullptr;
    QTextEdit* m_interp = nullptr;
    std::array<QLabel*, 6> m_values{}; // request number, transaction date, result date, exam, films, doctor
    std::array<int, 6> m_valueIndex{};
};

} // namespace chart
