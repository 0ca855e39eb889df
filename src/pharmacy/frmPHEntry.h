#pragma once

#include "chart/ChartActions.h"
#include "ui/EntryGrid.h"
#include "ui/MsgBox.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class FlexGrid;
}

namespace pharmacy {

struct RequestLine;

// The request windows of the pharmacy and of central supply: the nurse lists the items of one
// department for the chart's visit on an entry grid, each looked up, checked and priced as it
// is typed, and sends them as request lines in one save. The three pharmacy windows differ in
// their columns: the plain one has the dosage code; the dosage one adds a typed dosage that
// becomes each request's frequency; the route one shows the item's route. The supplies window
// has no medicine rules.
class frmPHEntry : public QDialog, public chart::IChartHandOverWindow
{
    Q_OBJECT

public:
    enum class Variant
    {
        Plain,   // frmPHEntry
        Dosage,  // frmPHEntrywithDosage
        Routing, // frmPHEntrywithRouting
        Supplies // frmCSREntry
    };

    // The columns of the window's grid; -1 where the window has none.
    struct Columns
    {
        int code = 1;
        int description = 2;
        int dosage = 3; // dosage code ("Dosage" or "Freq."); hidden in the supplies window
        int extra = -1; // typed dosage or route
        int quantity = 4;
        int amount = 5;
        int remarks = 6;
        int genericMark = 7;
        int unitPrice = 8;
        int stat = 9;
        int count = 10;
    };
    static Columns ColumnsOf(Variant variant);

    explicit frmPHEntry(Variant variant, QWidget* parent = nullptr);
    ~frmPHEntry() override;

    void TakeChartHandOver(const chart::ChartHandOver& handOver) override;

    Variant WindowVariant() const { return m_variant; }
    const Columns& Cols() const { return m_cols; }
    QString Department() const;
    ui::EntryGrid& Entry() { return *m_entry; }

    // The automatic STAT mark applies to new lines (and the STAT column is then skipped).
    bool AutoStat() const;
    // Line helpers.
    bool CompleteRow(int row) const;
    bool HasEntries(int row) const;
    bool IsDuplicateCode(const QString& code) const;
    bool IsCompanyAccount(const QString& idNum) const;
    // The clear-line step after a refused entry.
    void DeleteRow();
    // The route of an inventory item ("" when none).
    static QString Get_Route(const QString& itemCode);

    ui::FlexGrid* mshflexEntry;
    QLineEdit* txtEntry;
    QLabel* lblMessage;
    QLabel* Label1;
    QPushButton* cmdMedOption_0; // "&Save" or "Save/&Print"
    QPushButton* cmdMedOption_1; // "&Close"
    QPushButton* cmdMedOption_2; // "&Delete"

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void LayOutGrid();
    void ConfigureEntry();
    QString StatDefault() const;
    QString RemarksDefault() const;

    ui::EntryGrid::Commit MedicineCode(int row, const QString& text);
    ui::EntryGrid::Commit SupplyCode(int row, const QString& text);
    ui::EntryGrid::Commit DosageCodeEntered(int row, const QString& text);
    ui::EntryGrid::Commit QuantityEntered(int row, const QString& text);
    ui::EntryGrid::Commit StatEntered(int row, const QString& text);
    ui::EntryGrid::Commit TypedDosageEntered(int row, const QString& text);
    // Runs a step of the supplies window's line entry: an error closes the window.
    ui::EntryGrid::CommitHandler Trapped(ui::EntryGrid::CommitHandler step);
    double PriceOf(const QString& code, double sellingPrice);
    void BackToCell(int row, int col);
    void Renumber();
    // A message of the window's line entry, titled "Notification".
    static void Tell(const QString& text, int icon = ui::vbInformation);
    void SetLineItem(int row, double stock, const QString& name);
    double LineStock(int row) const;
    bool StockTested(int row) const; // the stock check is on and the line names a stock item
    QString LineName(int row) const;

    void cmdMedOption_Click(int index);
    void Save();
    bool SaveChecks();
    bool SignIn();
    std::vector<RequestLine> CompleteLines() const;
    void PrintRequestForm();
    void DeleteCommand();
    void CloseCommand();

    const Variant m_variant;
    const Columns m_cols;
    ui::EntryGrid* m_entry;
    chart::ChartHandOver m_handOver;
    bool m_roomClassRateSwitch = false;
    bool m_zFirstPackagePatient = false;
    QString m_lastPDTransaction;
    double m_companyPrice = 0;
    bool m_shown = false;
    bool m_closing = false;
};

// "Pharmacy Menu" / "Supplies Menu": the chart's way to the requests and returns of one department.
class frmPharmacyRequest : public QDialog, public chart::IChartHandOverWindow
{
    Q_OBJECT

public:
    explicit frmPharmacyRequest(QWidget* parent = nullptr);

    void TakeChartHandOver(const chart::ChartHandOver& handOver) override;

    // The pharmacy request window the settings choose.
    static QString PharmacyWindowName();

    QLabel* lblPharmacy;
    QPushButton* cmdRequest_1; // "Request Entry"
    QPushButton* cmdRequest_2; // "Close"
    QPushButton* cmdRequest_3; // "Post Returned Medicines" / "Post Returned Supplies"
    QPushButton* cmdRequest_4; // "Reprint Request Forms"

protected:
    bool event(QEvent* event) override;

private:
    void Form_Load();
    void Form_Activate();
    void cmdRequest_Click(int index);
    void RequestEntry();
    void OpenModal(const QString& name);

    chart::ChartHandOver m_handOver;
    bool m_pharmacy = true;
};

} // namespace pharmacy
