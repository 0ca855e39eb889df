#pragma once

#include <QDialog>
#include <QString>

#include <array>
#include <optional>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace db {
class Connection;
class Recordset;
}
namespace ui {
class FlexGrid;
}

namespace discharge {

// The five texts of a home care plan.
struct HomeCarePlanTexts
{
    QString activityLevel;
    QString dietInstruction;
    QString treatment;
    QString whatToObserve;
    QString consideration;
};

struct HomeCarePlanTemplate
{
    QString code; // empty for a new template
    QString title;
    bool active = true;
    HomeCarePlanTexts texts;
};

// The station's templates: code, title, "ACTIVE"/"INACTIVE" and the five texts. With a search
// text, only the active ones whose title begins with it (taken literally).
db::Recordset ListHomeCarePlanTemplates(db::Connection& conn, const QString& stationId,
                                        const std::optional<QString>& beginsWith = std::nullopt);
// The texts of a template; empty texts when the code is no longer there.
HomeCarePlanTexts ReadHomeCarePlanTemplate(db::Connection& conn, const QString& code);
void SaveHomeCarePlanTemplate(db::Connection& conn, const HomeCarePlanTemplate& t, const QString& userId,
                              const QString& stationId);

// "Search Home Care Plan": the active templates whose title begins with the sheet's search text;
// a double-click chooses one (read by the sheet after the window closes).
class frmSearchHCP : public QDialog
{
    Q_OBJECT

public:
    explicit frmSearchHCP(const QString& searchText, QWidget* parent = nullptr);

    // The template chosen, its texts read again by code; nullopt when cancelled.
    const std::optional<HomeCarePlanTemplate>& Chosen() const { return m_chosen; }

    ui::FlexGrid* grdDispWindow;
    QLineEdit* txtSearchStr;
    QPushButton* cmdCancel;

private:
    void grdDispWindow_DblClick();

    std::optional<HomeCarePlanTemplate> m_chosen;
};

// "Home Care Plan - Template Entry": every template of the station, added and edited after the
// sign-in.
class frmHCPTemplate : public QDialog
{
    Q_OBJECT

public:
    explicit frmHCPTemplate(QWidget* parent = nullptr);

    void LoadTemplateList();

    ui::FlexGrid* MSHFlexBuild;
    QLineEdit* txtTitle;                 // txtHCP(0)
    std::array<QPlainTextEdit*, 5> txtHCPText; // txtHCP(1) to txtHCP(5)
    QLineEdit* txtCode;                  // txtHCP(6)
    QCheckBox* chkStatus;
    QPushButton* btnAdd;
    QPushButton* btnEdit;
    QPushButton* btnSave;
    QPushButton* btnExit;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ClearBoxes();
    void EnableEntry(bool on);
    void MSHFlexBuild_Click();
    void btnAdd_Click();
    void btnEdit_Click();
    void btnSave_Click();
    void btnExit_Click();
};

void RegisterHomeCarePlanWindows();

} // namespace discharge
