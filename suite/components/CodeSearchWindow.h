#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace suite {

// The code-search component's pick list: the rows of one kind whose code or name begins with
// the text in txtSearch; the user takes one (OK, Enter or a double click) or none (Cancel).
// Opened with no text, no row is current: Enter takes nothing until the user moves onto a row.
class frmCodeSearch : public QDialog
{
    Q_OBJECT

public:
    // Rows for a search text; the first cell of each row is the code.
    using Lister = std::function<QVector<QStringList>(const QString& text)>;

    frmCodeSearch(const QString& caption,
                  const QStringList& headers,
                  Lister lister,
                  const QString& text,
                  QWidget* parent = nullptr);

    QString SelectedCode() const { return m_selected; }
    // Every cell of the row taken; empty when none was.
    QStringList SelectedRow() const { return m_selectedRow; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Fill();
    void cmdOK_Click();

    QLineEdit* txtSearch;
    QTableWidget* lvwList;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    Lister m_lister;
    QString m_selected;
    QStringList m_selectedRow;
};

} // namespace suite
