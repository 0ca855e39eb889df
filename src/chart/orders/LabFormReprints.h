#pragma once

#include "chart/ChartActionHost.h"
#include "chart/orders/LabRequestForm.h"
#include "shell/WindowContracts.h"

#include <QDialog>

#include <array>
#include <optional>

class QLabel;
class QPushButton;

namespace ui {
class FlexGrid;
}

namespace chart {

// What a reprint knows of the visit besides its number: the account, the attending doctor.
struct VisitAccount
{
    QString accountNumber;
    QString doctorCode;
};
VisitAccount ReadVisitAccount(db::Connection& conn, const QString& idNum);

// After an order save at the site that asks for it: tells the nurse the form is on its way and
// offers to print it again from the exams charged under the save's reference number.
class frmPrintRequestForm : public QDialog
{
    Q_OBJECT

public:
    // `form` is what the save printed: its patient, its staging key and its reference number.
    explicit frmPrintRequestForm(const LabFormContext& form, QWidget* parent = nullptr);

    std::array<QLabel*, 4> lblMessage{};
    std::array<QPushButton*, 2> cmdOption{};

    void cmdOption_Click(int index);

private:
    void Reprint_RequestForm();

    LabFormContext m_form;
};

// The visit's requested laboratory exams; "Reprint" prints again, after a sign-in, the whole
// form (print group) the selected exam went out on.
class frmReprintLabForm : public QDialog, public shell::IPatientWindowInput
{
    Q_OBJECT

public:
    explicit frmReprintLabForm(QWidget* parent = nullptr);

    // shell::IPatientWindowInput: the visit listed and the name printed; loads the list.
    void SetPatient(const shell::PatientRef& patient) override;

    ui::FlexGrid* mshflexLabList;
    std::array<QPushButton*, 2> cmdOption{};

    void cmdOption_Click(int index);

private:
    void Format_LabList();
    void Load_LabList();
    void Reprint_RequestForm(const QString& userId);

    shell::PatientRef m_patient;
};

// The chart's patient's charged laboratory exams; "Reprint" sends the form of the selected
// row's charge slip straight to the printer.
class frmReprintLabFormQARV : public QDialog, public IChartHandOverWindow
{
    Q_OBJECT

public:
    explicit frmReprintLabFormQARV(QWidget* parent = nullptr);

    // IChartHandOverWindow: the chart's header; loads the list.
    void TakeChartHandOver(const ChartHandOver& handOver) override;
    // Not shown when its list could not be read.
    int exec() override;

    ui::FlexGrid* mshflexLabList;
    std::array<QPushButton*, 2> cmdOption{};

    void cmdOption_Click(int index);

private:
    bool Load_LabList();
    void Reprint_RequestForm();

    ChartHeaderValues m_header;
    bool m_closed = false;
};

// A form staged for printing: its context and its rows.
struct StagedForm
{
    LabFormContext ctx;
    std::vector<StagedLabRow> rows;
};

// Stages the laboratory exams of the chart's patient charged under `slip` for the user at the
// workstation, as the reprint form prints them straight to the printer. None when nothing was
// charged under it. Raises on a failure.
std::optional<StagedForm> StagePostedForm(db::Connection& conn,
                                          const ChartHeaderValues& header,
                                          const QString& slip,
                                          const QString& userId,
                                          const QString& workstation);

// Shows the reprint offer after a save's first print, at the site that has it.
void OfferRequestFormReprint(const LabFormContext& form, QWidget* parent);

void RegisterLabFormReprints();

} // namespace chart
