#pragma once

#include <QColor>
#include <QDate>
#include <QDialog>
#include <QString>

#include <array>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace ui {
class FlexGrid;
}

namespace chart {

// The colour mark of a level of care 1 to 4; invalid for any other level.
QColor LevelOfCareColor(int level);

// The history row (from 1) that already holds this date and shift, the shift compared without
// regard to case; 0 when none.
int FindLevelOfCareEntry(const ui::FlexGrid& history, const QDate& date, const QString& shift);

// One save of the window: the activity-log row, the admission's current level (admissions only)
// and the level-of-care row, in one transaction. Raises on failure; nothing is then written.
struct LevelOfCareSave
{
    QString idNum;
    QString roomId;
    QDate date;
    QString shift;
    int level = 0; // 1..4
    QString nurseId;
    bool edit = false; // rewrite the visit's row of that date and shift
    QString clickTrail;
};
void SaveLevelOfCare(const LevelOfCareSave& save);

// Deletes the visit's row of that date and shift, with its activity-log row, in one transaction.
// `dateText` and `shift` are the history's texts, logged as shown.
void DeleteLevelOfCare(const QString& idNum, const QString& dateText, const QString& shift, const QString& userId);

// The level of care of a visit per date and nursing shift, with its history. The opener sets
// SetID and SetRoomID before showing it; it loads when first shown.
class frmLevelCare : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString SetID READ ID WRITE SetID)
    Q_PROPERTY(QString SetRoomID READ RoomID WRITE SetRoomID)

public:
    explicit frmLevelCare(QWidget* parent = nullptr);

    void SetID(const QString& idNum) { m_idNum = idNum; }
    void SetRoomID(const QString& roomId) { m_roomId = roomId; }
    QString ID() const { return m_idNum; }
    QString RoomID() const { return m_roomId; }
    // ";Click Level n" for each level clicked since the window opened or last saved.
    QString ClickTrail() const { return m_clickTrail; }
    bool EditMode() const;

    // The opening: server date, shifts, history. Runs once, when first shown.
    void Form_Load();
    // Close: in Edit mode only after the user agrees to lose the changes.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildLayout();
    void Load_Shifts();
    void Format_LOCGrid();
    void Load_LOCHistory();
    void Paint_LevelColors();
    void Clear_Levels();
    void optLevel_Click(int index);
    void cmdSave_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdPrint_Click();
    void SetNewEntryMode();
    void SetToServerDate();

public:
    QGroupBox* Frame1;
    ui::FlexGrid* grdLOC;
    QPushButton* cmdDelete;
    QPushButton* cmdPrint;
    QPushButton* cmdEdit;
    QGroupBox* frmNewEntry;
    QDateEdit* dtpTransdate;
    QComboBox* cboShift;
    std::array<QRadioButton*, 4> optLevel;
    QPushButton* cmdSave;
    QPushButton* cmdClose; // "Close"

private:
    QString m_idNum;
    QString m_roomId;
    QString m_clickTrail;
    bool m_loaded = false;
};

} // namespace chart
