#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

namespace ui {
class FlexGrid;
}

namespace discharge {

// "Entry for ICD Description": the final description of a coded diagnosis, picked from the
// possible descriptions of its code and then edited. OK keeps the text for the opener (Final());
// Cancel marks the dialog cancelled.
class frmSpecificDiagnosis : public QDialog
{
    Q_OBJECT

public:
    explicit frmSpecificDiagnosis(QWidget* parent = nullptr);

    // The list from the code's stored sub-descriptions or the parts of `text`.
    void SplitDiagnosis(const QString& text, const QString& code);
    // `text`, trimmed, as the one possible description.
    void SetDiagnosis(const QString& text);
    QStringList Descriptions() const;

    bool Canceled() const { return m_canceled; }
    bool Accepted() const { return m_accepted; }
    QString Final() const { return m_final; } // as typed, not trimmed

    QLineEdit* txtICD;
    ui::FlexGrid* flxDiagnoses;
    QLineEdit* txtFinal;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ResetList();
    void FillList(const QStringList& items);
    void flxDiagnoses_DblClick();
    void cmdOk_Click();
    void cmdCancel_Click();
    void EnableFinal(bool enabled);

    bool m_canceled = false;
    bool m_accepted = false;
    QString m_final;
};

// "Entry for ICD Description" of a procedure: the final RVS description beside the code's own.
class frmSpecificProcedure : public QDialog
{
    Q_OBJECT

public:
    explicit frmSpecificProcedure(QWidget* parent = nullptr);

    bool Canceled() const { return m_canceled; }
    bool Accepted() const { return m_accepted; }
    QString Final() const { return m_final; }

    QLineEdit* txtRVS;
    QLineEdit* txtOriginalProcedure;
    QLineEdit* txtProcedure;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;

private:
    void cmdOk_Click();

    bool m_canceled = false;
    bool m_accepted = false;
    QString m_final;
};

} // namespace discharge
