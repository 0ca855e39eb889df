#pragma once

#include "suite/components/PatientSearchRecords.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace suite {

// The patient-search component's window: the patients whose names begin with the typed
// parts; the clerk takes one (Select, Enter or a double click) or none (Cancel).
class frmPatientSearch : public QDialog
{
    Q_OBJECT

public:
    using Finder =
        std::function<QVector<PatientSearchRow>(const QString& last, const QString& first, const QString& middle)>;

    frmPatientSearch(
        Finder finder, const QString& last, const QString& first, const QString& middle, QWidget* parent = nullptr);

    // The hospital number taken; empty when none was.
    QString SelectedHospNum() const { return m_selected; }

    void ShowRows(const QVector<PatientSearchRow>& rows);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cmdSearch_Click();
    void cmdSelect_Click();

    QLineEdit* txtLastName;
    QLineEdit* txtFirstName;
    QLineEdit* txtMiddleName;
    QPushButton* cmdSearch;
    QTableWidget* grdPatients;
    QPushButton* cmdSelect;
    QPushButton* cmdCancel;
    Finder m_finder;
    QString m_selected;
};

} // namespace suite
