#pragma once

#include "charges/ChargeEntry.h"
#include "charges/ChargePostingCommands.h"
#include "chart/ChartActions.h"
#include "ui/MsgBox.h"

#include <QPointer>
#include <QString>
#include <QVariantList>

#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>

class QBoxLayout;
class QDialog;
class QEvent;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QWidget;

namespace chart {
struct RequestingDoctor;
}
namespace ui {
class FlexGrid;
}

namespace charges {

struct AssessmentLine;
struct AssessmentSlip;

// The columns every list of assessment slip lines has (the fields of the slip-status procedures,
// 0 the fixed column): the line's key, its text, slip number, who wrote it and when, its status.
namespace SlipListCol {
enum : int
{
    Tick = 0,
    LineKey = 1,
    LineText = 5,
    SlipNumber = 6,
    User = 8,
    When = 9,
    Status = 11
};
} // namespace SlipListCol

// What the charge-like windows (the charges, the receivable, the cash, clinical and walk-in
// assessments) have in common: the patient header of sixteen boxes filled from the chart's
// hand-over, the entry grid with its floating editor and prompt, the department list, the list of
// lines entered with its message for an empty list and its note, the command row, and the flows
// that are the same in each (the hand-over and its same-patient check, the list's line chosen,
// the question before lines typed are left). Each window builds its parts in its own order and
// adds its own captions, columns, buttons and rules.
// The user signed in for a command; refused or cancelled, the nurse is asked `question` (Yes:
// the sign-in again). Empty: she gave up.
QString SignInOrGiveUp(QWidget* parent,
                       bool withReason,
                       const QString& question,
                       int icon = ui::vbQuestion,
                       const QString& title = QStringLiteral("Confirmation"));

class ChargeFrame
{
public:
    // A box of the header, its caption and where the two stand: a row and one of its caption-box
    // pairs; the box spans `span` columns.
    struct HeaderBox
    {
        QLineEdit* ChargeFrame::*box;
        const char* caption;
        int row = 0;
        int pair = 0;
        int span = 1;
    };
    // The boxes in the order given, four caption-box pairs a row.
    static std::array<HeaderBox, 16> InRows(std::array<HeaderBox, 16> boxes);
    // The assessment windows' header: the chart's boxes in its order, four pairs a row.
    static std::array<HeaderBox, 16> AssessmentHeader();

    // The entry grid's side: the grid (in `gridFrame`, with its editor, when named), the message
    // under it, the department list beside it in `deptFrame` (with the station's code under it
    // when `stationLabel`).
    struct EntryArea
    {
        const char* deptFrame = "fraDept";
        bool stationLabel = true;
        const char* gridFrame = nullptr;
    };
    // A list of lines entered: its frame's caption, the message shown while it is empty, the note.
    struct ListArea
    {
        const char* caption;
        const char* emptyMessage;
        const char* note;
    };
    // The list of the charges posted, with its note.
    static ListArea ChargesPosted(const char* note) { return {"List of Charges Entered", "No Charges Entered", note}; }

    // Controls ----------------------------------------------------------------------------------------
    QGroupBox* fraHeader = nullptr;
    QLineEdit* txtPatient = nullptr;
    QLineEdit* txtDoctor1 = nullptr;
    QLineEdit* txtDoctor2 = nullptr;
    QLineEdit* txtDoctor3 = nullptr;
    QLineEdit* txtID = nullptr;
    QLineEdit* txtPno = nullptr;
    QLineEdit* txtDateAdmitted = nullptr;
    QLineEdit* txtDateDischarged = nullptr;
    QLineEdit* txtDob = nullptr;
    QLineEdit* txtRoom = nullptr;
    QLineEdit* txtAge = nullptr;
    QLineEdit* txtSex = nullptr;
    QLineEdit* txtBloodType = nullptr;
    QLineEdit* txtStatus = nullptr;
    QLineEdit* txtAdiet = nullptr;
    QLineEdit* txtDiagnosis = nullptr;
    QGroupBox* fraDept = nullptr;
    QTreeWidget* lvwDepartments = nullptr;
    QLabel* lblDeptCode = nullptr;
    ui::FlexGrid* mshflexEntry = nullptr;
    QLineEdit* txtEntry = nullptr;
    QGroupBox* fraMessage = nullptr;
    QLabel* lblMessage = nullptr;
    QGroupBox* fraList = nullptr;
    ui::FlexGrid* mshflexList = nullptr;
    QLineEdit* txtMessage = nullptr;
    QLabel* lblNote = nullptr;
    std::array<QPushButton*, 2> cmdOption{}; // Reprint, Revoke

    // The list of slip lines of an assessment window: a click on a line, Reprint or Revoke (0, 1)
    // and a double-click on it, each for the line the list stands on; an error shows its box.
    void mshflexList_Click();
    void mshflexList_DblClick();
    void cmdOption_Click(int index);

    ui::EntryGrid& Entry() { return m_charges->Keys(); }
    ChargeEntry& Charges() { return *m_charges; }
    // The last hand-over: the visit's own values for the slips and the doctor prompt.
    const chart::ChartHandOver& HandedOver() const { return m_handOver; }
    // What a charge slip prints of the header and the account, for the user signed in now.
    SlipHeader SlipHeaderOf(const QString& slip, const QDateTime& when) const;
    // Whether a charge slip goes on plain paper: without asking where the hospital prints on plain
    // paper, else the nurse's answer to the print's (or the reprint's) form question, under
    // `title`. No, plain paper, is the question's default.
    static bool PlainPaperSlip(bool reprint, const QString& title);

    // Where the keys go back once a reprinted slip is read: the control the reprint was asked from
    // (the Reprint button, the list on its line), read as the reprint begins, before its sign-in.
    // (A new slip gives them to the grid, where the next one is typed.)
    QPointer<QWidget> ReprintAskedFrom() const;

protected:
    explicit ChargeFrame(QDialog& window);
    ~ChargeFrame() = default;
    ChargeFrame(const ChargeFrame&) = delete;
    ChargeFrame& operator=(const ChargeFrame&) = delete;

    // Building, in the order the window's parts stand (and the keys go) ----------------------------
    // The header in `layout`; the captions in the order of `boxes`, which `labels` receives.
    void BuildHeader(QBoxLayout& layout,
                     std::span<const HeaderBox> boxes,
                     const char* frameName = nullptr,
                     std::span<QLabel*> labels = {});
    // A caption and its box moved to a place of the header (a row and one of its caption-box pairs).
    struct HeaderPlace
    {
        int row;
        int pair;
    };
    void PlaceInHeader(QLabel* caption, QLineEdit* box, HeaderPlace at, int boxSpan = 1);
    HeaderPlace HeaderPlaceOf(QWidget* w) const;
    void BuildEntryArea(QBoxLayout& layout, const EntryArea& area);
    void BuildList(QBoxLayout& layout, const ListArea& area);
    // The list's columns sized by `setWidths` from its width as laid out and shown, and again at
    // each resize, once it has `fromCols` columns.
    void SizeListColumns(int fromCols, std::function<void()> setWidths);
    // The command row: `commands` as Command1_0, _1... (a click runs `clicked` with the index when
    // given), then Reprint and Revoke as cmdOption_0 and _1 (off until a line of the list is chosen;
    // a click runs `optionClicked`), each caption with its access key.
    QHBoxLayout& AddCommandRow(QBoxLayout& layout,
                               std::span<const char* const> commands,
                               std::span<QPushButton*> buttons,
                               std::function<void(int)> clicked,
                               std::array<const char*, 2> options,
                               std::function<void(int)> optionClicked = {});
    // The charge grid over the built widgets; `keysFrame` holds the grid's key rules (the window
    // when null).
    void StartEntry(ChargeEntryPolicy policy, QWidget* keysFrame = nullptr);

    // Flows ------------------------------------------------------------------------------------------
    // The chart's hand-over kept (its values only) and shown in the header, the caption it brings
    // taken, the charge grid started for its visit; answers whether the window showed that patient
    // already (whose lines and list then stay as they are).
    bool TakeHandOver(const chart::ChartHandOver& handOver);
    void ShowHeader(const chart::ChartHeaderValues& header);
    void ClearHeader();
    // The charges this station posted to the visit in the header, read into the list with `cols`
    // columns sized by `setWidths` (the list hidden meanwhile where `hiddenWhileSized`), the read
    // columns from `hideFrom` on hidden; the list's message where there are none.
    void LoadChargesPosted(int cols, const std::function<void()>& setWidths, bool hiddenWhileSized, int hideFrom = -1);
    // Columns 1 to 7 of the charges posted, sized from the list's width.
    void SizeChargesPostedColumns();
    // The list bound (`empty` false) or showing its message for no lines.
    void ShowList(bool empty);
    // A line of the list chosen, by a click or the arrow keys: Revoke is enabled and shown, Reprint
    // enabled (where `reprintWhenSlipsPrint`, only when the hospital prints charge slips).
    void ListLineChosen(bool reprintWhenSlipsPrint = true);
    void DisableOptions();
    // Whether the event is the window becoming the active one after its load.
    bool ActivatedAfterLoad(const QEvent& event) const;
    // Close and the closing's ways (Esc, the close button): with lines typed the nurse is asked
    // `question` first.
    void SetLeaveQuestion(const QString& question) { m_leaveQuestion = question; }
    // Close always asks; No is the question's default, so Enter on it keeps the window and its
    // lines, as on the question of the closing's other ways.
    void CloseAsking();
    bool MayReject() const;

    // The command row's button `index` runs `actions`[index]; an error shows its box.
    static void RunCommand(int index, std::initializer_list<std::function<void()>> actions);

    // The assessment slips ------------------------------------------------------------------------
    // The clinical and cash assessments' command row, and what its buttons run: Save, Ignore All,
    // Close (asking first), Refresh (`refresh`), Delete.
    static constexpr std::array<const char*, 5> kAssessmentCommands{
        "&Save", "&Ignore All", "&Close", "&Refresh", "&Delete"};
    void RunAssessmentCommand(int index, const std::function<void()>& save, const std::function<void()>& refresh);
    // The grid's slip (`ofGrid`) as it is saved now: at the server's time, by `user`, for the
    // requesting doctor.
    AssessmentSlip SlipToSave(const std::function<AssessmentSlip()>& ofGrid,
                              const QString& user,
                              const chart::RequestingDoctor& doctor) const;
    // What the slip list's click, Reprint, Revoke and double-click run (`revokeOne`, where the
    // double-click revokes its own line only, else `revoke`); with `wireClicks`, the list's cell
    // clicks, double-clicks and keys run them.
    struct SlipListActions
    {
        std::function<void()> chosen;
        std::function<void()> reprint;
        std::function<void()> revoke;
        std::function<void()> revokeOne = {};
    };
    void AttachSlipList(SlipListActions actions, bool wireClicks = true);
    // `action` for the line the list stands on, if it stands on one; an error shows its box.
    void OnListLine(const std::function<void()>& action);
    // The slip's lines checked before it is saved: the first line blank, nothing described, no
    // line complete, each told with its own text; a described line without its quantity is asked
    // for (the grid's editor put away). False: nothing is saved.
    struct BlankSlipTexts
    {
        QString firstLineBlank;
        QString nothingDescribed;
        QString noneComplete;
    };
    bool SlipReadyToSave(const BlankSlipTexts& texts);
    // The complete lines of the grid as one slip of `hospNum`/`idNum` for `name` (no number yet),
    // for the user signed in; `more` adds a window's own values to a line from its row.
    AssessmentSlip GridSlip(const QString& hospNum,
                            const QString& idNum,
                            const QString& name,
                            const std::function<void(AssessmentLine&, int row)>& more = {}) const;
    // The sign-in of a reprint (the logged-in user where the hospital reprints without one), asked
    // again while the nurse wants to go on. False: no reprint.
    bool SignedInToReprint();
    // The seventeen values of the slip's blank form for the visit in the header: the original
    // (posted by the user signed in) or, with the list's `reprintOf` user, the reprinted copy.
    QVariantList SlipFormValues(const QString& slip,
                                const QString& when,
                                const QString& doctor,
                                const std::optional<QString>& reprintOf,
                                const QString& remarks) const;
    // The slip's blank form in the report viewer (the medication-sheet viewer where asked); the
    // keys go back to `keysBack` when it closes (gone meanwhile: to the grid). A new slip gives
    // them to the grid, where the next one is typed; a reprint to the control it was asked from.
    void ShowSlipForm(const QVariantList& values,
                      const QString& caption,
                      bool medicationSheetViewer,
                      const QPointer<QWidget>& keysBack);

    ChargeEntry* m_charges = nullptr;
    chart::ChartHandOver m_handOver;
    bool m_loaded = false;

private:
    QDialog& m_window;
    SlipListActions m_slipList;
    QString m_leaveQuestion;
    bool m_leaveAnswered = false; // Close asked already: the closing does not ask again
};

} // namespace charges
