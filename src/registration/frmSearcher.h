#pragma once

#include "registration/clsSearcher.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class FlexGrid;
}

namespace registration {

// The picker of the generic code look-up: a search box over one of the searcher's lists and a
// grid of its rows (description, code). Valid() is true only when a row was chosen with SELECT
// (or Enter / a double-click on the grid) during this showing; Code() and Description() then
// hold it.
class frmSearcher : public QDialog
{
    Q_OBJECT

public:
    frmSearcher(SearcherQuery query, const QString& criteria, QWidget* parent = nullptr);

    bool Valid() const { return m_valid; }
    QString Code() const { return m_code; }
    QString Description() const { return m_description; }

    // Lists the rows for `text`; SELECT is enabled only when there is one. Raises DbError.
    void RunSearch(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void cmdSelect_Click();
    void grdDispWindow_EnterCell();
    void SearchAgain();

    QLineEdit* txtSearchStr;
    ui::FlexGrid* grdDispWindow;
    QPushButton* cmdSelect;
    QPushButton* cmdCancel;
    QLabel* lblTitle;
    QLabel* lblSTitle;
    QLabel* lblHospital;

    SearcherQuery m_query;
    bool m_valid = false;
    QString m_code;
    QString m_description;
};

} // namespace registration
