/*
 * Builds the history and examination widgets of the seafarer layout and moves text, ticks and
 * options between their boxes and the callers that load and save a profile. Two helpers carry the
 * behaviour the controls share: a Yes/No pair that can go back to no answer, and an emptying of
 * text boxes that also drops their undo history. The larger controls forward their setters and
 * getters to these or straight to their boxes. What the boxes show is the only state, so a getter
 * answers whatever a setter or the user left last. Setters work on disabled boxes too, so a load
 * need not enable anything first.
 */
#include "chart/profile/QZControls.h"

#include "text/Convert.h"
#include "ui/Named.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextDocument>
#include <QVBoxLayout>

#include <stdexcept>

namespace chart {

namespace {

// Makes `inner` fill `outer` edge to edge. `outer` must not have a layout yet, since Qt refuses a
// second one on the same widget.
QVBoxLayout* Fill(QWidget* outer, QWidget* inner)
{
    auto* layout = new QVBoxLayout(outer);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(inner);
    return layout;
}

} // namespace

// The pair needs a button group of its own: radio buttons with the same parent exclude one another
// by default, so the three pairs in Frame18 would otherwise allow one answer among all six
// buttons. Buttons and group are children of `parent`, which deletes them; the pair itself owns
// nothing.
YesNoPair::YesNoPair(QWidget* parent, const QString& yesName, const QString& noName)
    : Yes(ui::named<QRadioButton>(parent, yesName, QStringLiteral("Yes")))
    , No(ui::named<QRadioButton>(parent, noName, QStringLiteral("No")))
    , m_group(new QButtonGroup(parent))
{
    m_group->addButton(Yes);
    m_group->addButton(No);
}

void YesNoPair::Set(int value)
{
    // Checking one button unchecks the other through the exclusive group. A 0 cannot take an
    // answer back here; Clear() does that.
    if (value == 1)
        Yes->setChecked(true);
    else if (value == 2)
        No->setChecked(true);
}

int YesNoPair::Get() const
{
    // Starts at 0, so a pair nobody has answered reads as neither. With "No" checked the first
    // test leaves 0 and the second makes it 2.
    int value = 0;
    if (Yes->isChecked())
        value = 1;
    if (No->isChecked())
        value = 2;
    return value;
}

void YesNoPair::Clear()
{
    // An exclusive group never lets its last checked button go.
    m_group->setExclusive(false);
    Yes->setChecked(false);
    No->setChecked(false);
    // Exclusivity has to come back on. Left off, Set(2) followed by Set(1) would keep both buttons
    // checked, and Get() would still answer 2.
    m_group->setExclusive(true);
}

void YesNoPair::SetEnabled(bool enabled)
{
    Yes->setEnabled(enabled);
    No->setEnabled(enabled);
}

void EmptyBox(QPlainTextEdit* box)
{
    // Empty text alone is not enough to skip the clearing: when text was typed and then deleted,
    // undo could bring it back. clear() drops the undo and redo history along with the text.
    const QTextDocument* document = box->document();
    if (document->isEmpty() && !document->isUndoAvailable() && !document->isRedoAvailable())
        return;
    box->clear();
}

// The label reads "Label1" until SetCaption is called.
QZEntriesPhysicalExam::QZEntriesPhysicalExam(QWidget* parent)
    : QWidget(parent)
{
    lblName = ui::named<QLabel>(this, QStringLiteral("lblName"), QStringLiteral("Label1"));
    txtNotes = ui::named<QPlainTextEdit>(this, QStringLiteral("txtNotes"));
    txtNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(lblName);
    layout->addWidget(txtNotes);
}

void QZEntriesPhysicalExam::SetCaption(const QString& caption)
{
    lblName->setText(caption);
}

void QZEntriesPhysicalExam::SetNotes(const QString& notes)
{
    // A null string and an empty one both count as empty here. Other text replaces the whole
    // content, and setPlainText resets the undo history as well, so the notes shown before cannot
    // be undone back into view.
    if (notes.isEmpty())
        EmptyBox(txtNotes);
    else
        txtNotes->setPlainText(notes);
}

QString QZEntriesPhysicalExam::GetNotes() const
{
    return txtNotes->toPlainText();
}

void QZEntriesPhysicalExam::EnableEntry(bool enabled)
{
    txtNotes->setEnabled(enabled);
}

// Frame18 is the parent of all the boxes, so it has to be created first. Members are initialised
// in the order the class declares them, not in the order listed here: keep Frame18 declared ahead
// of the box and the pairs.
QZPersonalSocialHistory::QZPersonalSocialHistory(QWidget* parent)
    : QWidget(parent)
    , Frame18(ui::named<QGroupBox>(this, QStringLiteral("Frame18"), QStringLiteral("Personal && Social History")))
    , txtPackYears(ui::named<QLineEdit>(Frame18, QStringLiteral("txtPackYears")))
    , m_smoker(Frame18, QStringLiteral("optSmoker_0"), QStringLiteral("optSmoker_1"))
    , m_alcohol(Frame18, QStringLiteral("optAlcohol_0"), QStringLiteral("optAlcohol_1"))
    , m_drug(Frame18, QStringLiteral("optDrugs_0"), QStringLiteral("optDrugs_1"))
{
    setObjectName(QStringLiteral("QZPersonalSocialHistory"));
    Frame18->setTitle(QStringLiteral("Personal & Social History"));
    auto* grid = new QGridLayout(Frame18);
    // Each question spans all four columns, with its answers in the row below. The pack-years box
    // shares row 1 with the smoker answers.
    grid->addWidget(new QLabel(QStringLiteral("Smoker:"), Frame18), 0, 0, 1, 4);
    grid->addWidget(m_smoker.Yes, 1, 0);
    grid->addWidget(m_smoker.No, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Pack-Years"), Frame18), 1, 2);
    grid->addWidget(txtPackYears, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Alcoholic Beverage Drinker:"), Frame18), 2, 0, 1, 4);
    grid->addWidget(m_alcohol.Yes, 3, 0);
    grid->addWidget(m_alcohol.No, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("Recreational Drug User:"), Frame18), 4, 0, 1, 4);
    grid->addWidget(m_drug.Yes, 5, 0);
    grid->addWidget(m_drug.No, 5, 1);
    Fill(this, Frame18);
    // Disabling the frame disables everything inside it, so the user can change nothing until
    // EnableFrame(true).
    Frame18->setEnabled(false);
}

void QZPersonalSocialHistory::EnableFrame(bool enabled)
{
    Frame18->setEnabled(enabled);
}

void QZPersonalSocialHistory::SetSmoker(int value)
{
    m_smoker.Set(value);
}

void QZPersonalSocialHistory::SetAlcohol(int value)
{
    m_alcohol.Set(value);
}

void QZPersonalSocialHistory::SetDrug(int value)
{
    m_drug.Set(value);
}

void QZPersonalSocialHistory::SetPackYears(const QString& text)
{
    txtPackYears->setText(text);
}

QString QZPersonalSocialHistory::GetPackYears() const
{
    return txtPackYears->text();
}

void QZPersonalSocialHistory::Reset()
{
    // Clear() and not Set(0), because Set ignores 0 and would leave the old answer checked.
    m_smoker.Clear();
    m_alcohol.Clear();
    m_drug.Clear();
    txtPackYears->clear();
}

// `withOthers` decides both the arrangement and whether txtOthers exists. Without it the pointer
// stays null, and the methods below test for that. The order of the captions is the order of the
// items: Check[0] is item 1, Hypertension.
QZMedicalHistory::QZMedicalHistory(bool withOthers, const QString& caption, QWidget* parent)
    : QWidget(parent)
    , frame8(ui::named<QGroupBox>(this, QStringLiteral("frame8"), caption))
{
    const char* captions[] = {"Hypertension", "Diabetes", "Asthma", "Cancer"};
    for (int i = 0; i < 4; ++i)
        Check[i] = ui::named<QCheckBox>(frame8, QStringLiteral("Check_%1").arg(i), QString::fromLatin1(captions[i]));
    auto* grid = new QGridLayout(frame8);
    if (withOthers) {
        txtOthers = ui::named<QPlainTextEdit>(frame8, QStringLiteral("txtOthers"));
        txtOthers->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        for (int i = 0; i < 4; ++i)
            grid->addWidget(Check[i], i, 0);
        grid->addWidget(new QLabel(QStringLiteral("Others:"), frame8), 0, 1);
        // The box starts under its "Others:" label and spans rows 1 to 3, beside the last three
        // ticks.
        grid->addWidget(txtOthers, 1, 1, 3, 1);
    } else {
        // Without the others box the ticks form two columns, filled downwards: Hypertension and
        // Diabetes, then Asthma and Cancer.
        grid->addWidget(Check[0], 0, 0);
        grid->addWidget(Check[1], 1, 0);
        grid->addWidget(Check[2], 0, 1);
        grid->addWidget(Check[3], 1, 1);
    }
    Fill(this, frame8);
    frame8->setEnabled(false);
}

void QZMedicalHistory::EnableFrame(bool enabled)
{
    frame8->setEnabled(enabled);
}

void QZMedicalHistory::SetPastHistory(int hypertension, int diabetes, int asthma, int cancer)
{
    const int values[] = {hypertension, diabetes, asthma, cancer};
    // Unlike the Yes/No pairs, a 0 does clear a tick here.
    for (int i = 0; i < 4; ++i)
        Check[i]->setChecked(values[i] == 1);
}

void QZMedicalHistory::SetPastHistory(int hypertension, int diabetes, int asthma, int cancer, const QString& others)
{
    SetPastHistory(hypertension, diabetes, asthma, cancer);
    // A control without the others box drops the text silently, so Reset() can use this overload
    // for both kinds.
    if (txtOthers)
        txtOthers->setPlainText(others);
}

QString QZMedicalHistory::GetPastHistory(int item) const
{
    // Items count from 1 and the array from 0: item 3 reads Check[2], Asthma, and answers "1" when
    // it is ticked, otherwise "0".
    if (item >= 1 && item <= 4)
        return Check[item - 1]->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (item == 5 && txtOthers)
        return txtOthers->toPlainText();
    // Item 5 also ends here when the control has no others box, so a loop over the family history
    // must stop at 4.
    throw std::out_of_range("Control array element does not exist");
}

void QZMedicalHistory::Reset()
{
    SetPastHistory(0, 0, 0, 0, QString());
}

// The two derived controls add only a caption, an object name and the choice of the others box;
// all behaviour stays in the base class.
QZPastMedicalHistory::QZPastMedicalHistory(QWidget* parent)
    : QZMedicalHistory(true, QStringLiteral("Past Medical History:"), parent)
{
    setObjectName(QStringLiteral("QZPastMedicalHistory"));
}

QZFamilyMedicalHistory::QZFamilyMedicalHistory(QWidget* parent)
    : QZMedicalHistory(false, QStringLiteral("Family Medical History:"), parent)
{
    setObjectName(QStringLiteral("QZFamilyMedicalHistory"));
}

// Frame1 must stay the first member declared, since the boxes, Label9 and the pain pair are
// created with it as parent. Label9 is kept as a member so that HeightCaption can change it later.
QZPhysicalExam::QZPhysicalExam(QWidget* parent)
    : QWidget(parent)
    , Frame1(ui::named<QGroupBox>(this, QStringLiteral("Frame1"), QStringLiteral("VITAL SIGNS")))
    , txtBP(ui::named<QLineEdit>(Frame1, QStringLiteral("txtBP")))
    , txtHR(ui::named<QLineEdit>(Frame1, QStringLiteral("txtHR")))
    , txtRR(ui::named<QLineEdit>(Frame1, QStringLiteral("txtRR")))
    , txtTemp(ui::named<QLineEdit>(Frame1, QStringLiteral("txtTemp")))
    , txtO2(ui::named<QLineEdit>(Frame1, QStringLiteral("txtO2")))
    , txtHeight(ui::named<QLineEdit>(Frame1, QStringLiteral("txtHeight")))
    , txtWeight(ui::named<QLineEdit>(Frame1, QStringLiteral("txtWeight")))
    , txtGCS(ui::named<QLineEdit>(Frame1, QStringLiteral("txtGCS")))
    , Label9(ui::named<QLabel>(Frame1, QStringLiteral("Label9"), QStringLiteral("Height:")))
    , m_pain(Frame1, QStringLiteral("optYes"), QStringLiteral("optNo"))
{
    setObjectName(QStringLiteral("QZPhysicalExam"));
    chkPainScale[0] = ui::named<QCheckBox>(Frame1, QStringLiteral("chkPainScale_0"), QStringLiteral("Acute"));
    chkPainScale[1] = ui::named<QCheckBox>(Frame1, QStringLiteral("chkPainScale_1"), QStringLiteral("Chronic"));
    auto* grid = new QGridLayout(Frame1);
    int row = 0;
    // Adds one row of label, box and unit and moves on to the next. When a label is passed in,
    // `name` is ignored; that is how Label9 comes to stand before the height box.
    auto line = [&](const QString& name, QWidget* box, const QString& unit, QLabel* label = nullptr) {
        if (!label)
            label = new QLabel(name, Frame1);
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row, 1);
        grid->addWidget(new QLabel(unit, Frame1), row, 2);
        ++row;
    };
    line(QStringLiteral("Blood Pressure:"), txtBP, QString());
    line(QStringLiteral("Heart Rate:"), txtHR, QStringLiteral("/min"));
    line(QStringLiteral("Respiratory Rate:"), txtRR, QStringLiteral("/min"));
    line(QStringLiteral("Temperature:"), txtTemp, QStringLiteral("\u00B0C"));
    line(QStringLiteral("Oxygen Saturation:"), txtO2, QString());
    line(QString(), txtHeight, QStringLiteral("cm"), Label9);
    line(QStringLiteral("Weight:"), txtWeight, QStringLiteral("kg"));
    // The layout moves the two buttons from Frame1 into this small widget. They still exclude each
    // other, because the button group does not depend on their parent.
    auto* pain = new QWidget(Frame1);
    auto* painLayout = new QHBoxLayout(pain);
    painLayout->setContentsMargins(0, 0, 0, 0);
    painLayout->addWidget(m_pain.Yes);
    painLayout->addWidget(m_pain.No);
    line(QStringLiteral("Pain: "), pain, QString());
    auto* scale = new QWidget(Frame1);
    auto* scaleLayout = new QHBoxLayout(scale);
    scaleLayout->setContentsMargins(0, 0, 0, 0);
    scaleLayout->addWidget(chkPainScale[0]);
    scaleLayout->addWidget(chkPainScale[1]);
    line(QStringLiteral("Pain Scale: "), scale, QString());
    line(QStringLiteral("GCS:"), txtGCS, QString());

    // Names are matched to entries by position, so this list must follow the order of the Entry
    // enum, as must the captions in SetLabels().
    const char* names[EntryCount] = {"EntryGeneral", "EntryHEENT",     "EntryChest",  "EntryHeart",
                                     "EntryAbdomen", "EntryExtremities", "EntrySkin",   "EntryNeuroExam",
                                     "EntryRectal",  "EntryInternal",  "EntrySpeculum", "EntryOther"};
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Frame1);
    QVBoxLayout* columns[2] = {new QVBoxLayout, new QVBoxLayout};
    for (int i = 0; i < EntryCount; ++i) {
        Entries[i] = new QZEntriesPhysicalExam(this);
        Entries[i]->setObjectName(QString::fromLatin1(names[i]));
        // Entries 0-5 go to the left column and 6-11 to the right, so Skin (6) opens the second
        // one. A thirteenth entry would give 12 / 6 = 2, past the end of `columns`.
        columns[i / 6]->addWidget(Entries[i]);
    }
    layout->addLayout(columns[0], 1);
    layout->addLayout(columns[1], 1);
}

// The constructor does not set these captions; until this is called, the twelve entries show the
// "Label1" they were created with.
void QZPhysicalExam::SetLabels()
{
    const char* captions[EntryCount] = {"General:",      "HEENT:",        "Chest:",          "Heart:",
                                        "Abdomen:",      "Extremities:",  "Skin:",           "Neuro Exam:",
                                        "Rectal Exam:",  "Internal Exam:", "Speculum Exam:", "Other Physical Exams:"};
    for (int i = 0; i < EntryCount; ++i)
        Entries[i]->SetCaption(QString::fromLatin1(captions[i]));
}

// Switches the boxes one by one and not Frame1 as a whole, so the captions and units keep their
// normal look while the boxes are disabled.
void QZPhysicalExam::EnableEntries(bool enabled)
{
    for (QWidget* w : std::initializer_list<QWidget*>{txtBP, txtHR, txtRR, txtTemp, txtO2, txtHeight, txtWeight,
                                                      chkPainScale[0], chkPainScale[1]})
        w->setEnabled(enabled);
    m_pain.SetEnabled(enabled);
    txtGCS->setEnabled(enabled);
    for (auto* entry : Entries)
        entry->EnableEntry(enabled);
}

void QZPhysicalExam::SetEntry(Entry entry, const QString& notes)
{
    // The value indexes the array directly with no range check; EntryCount is a count and not a
    // valid entry.
    Entries[entry]->SetNotes(notes);
}

QString QZPhysicalExam::GetEntry(Entry entry) const
{
    return Entries[entry]->GetNotes();
}

// These setters write the text as it comes, so an empty string empties the box. SetHR and SetRR
// below differ in this.
void QZPhysicalExam::SetBP(const QString& v) { txtBP->setText(v); }
void QZPhysicalExam::SetTemp(const QString& v) { txtTemp->setText(v); }
void QZPhysicalExam::SetO2(const QString& v) { txtO2->setText(v); }
void QZPhysicalExam::SetWt(const QString& v) { txtWeight->setText(v); }
void QZPhysicalExam::SetHt(const QString& v) { txtHeight->setText(v); }
void QZPhysicalExam::SetGCS(const QString& v) { txtGCS->setText(v); }

void QZPhysicalExam::SetHR(const QString& v)
{
    // Blanks are trimmed for the test only; the box gets the text as passed. Since "0" and
    // non-numbers are ignored, this setter cannot empty the box, and Reset() clears it directly.
    const auto number = text::StrictNumber(text::TrimBlanks(v));
    if (number && *number != 0)
        txtHR->setText(v);
}

void QZPhysicalExam::SetRR(const QString& v)
{
    const auto number = text::StrictNumber(text::TrimBlanks(v));
    if (number && *number != 0)
        txtRR->setText(v);
}

void QZPhysicalExam::SetPain(int value)
{
    m_pain.Set(value);
}

void QZPhysicalExam::SetPainScale(int value)
{
    // The row is the value, the columns are Acute and Chronic: 2 ticks both and 3 only Chronic.
    // The range test below keeps the index inside the table. GetPainScale() must stay the inverse
    // of this.
    static const bool states[4][2] = {{false, false}, {true, false}, {true, true}, {false, true}};
    if (value < 0 || value > 3)
        return;
    chkPainScale[0]->setChecked(states[value][0]);
    chkPainScale[1]->setChecked(states[value][1]);
}

QString QZPhysicalExam::GetBP() const { return txtBP->text(); }
QString QZPhysicalExam::GetHR() const { return txtHR->text(); }
QString QZPhysicalExam::GetRR() const { return txtRR->text(); }
QString QZPhysicalExam::GetTemp() const { return txtTemp->text(); }
QString QZPhysicalExam::GetO2() const { return txtO2->text(); }
QString QZPhysicalExam::GetWt() const { return txtWeight->text(); }
QString QZPhysicalExam::GetHt() const { return txtHeight->text(); }
QString QZPhysicalExam::GetGCS() const { return txtGCS->text(); }

// The values are not a sum of flags: both ticks give 2, while Chronic alone gives 3. The three
// tests exclude one another, so at most one sets the value.
int QZPhysicalExam::GetPainScale() const
{
    const bool acute = chkPainScale[0]->checkState() == Qt::Checked;
    const bool chronic = chkPainScale[1]->checkState() == Qt::Checked;
    int value = 0;
    if (acute && !chronic)
        value = 1;
    if (acute && chronic)
        value = 2;
    if (chronic && !acute)
        value = 3;
    return value;
}

void QZPhysicalExam::HeightCaption(const QString& caption)
{
    // Changes the caption only; the "cm" after the box stays.
    Label9->setText(caption);
}

void QZPhysicalExam::Reset()
{
    for (QLineEdit* box : {txtBP, txtHR, txtRR, txtTemp, txtO2, txtHeight, txtWeight, txtGCS})
        box->clear();
    m_pain.Clear();
    // Here 0 is a valid value and unticks both boxes, whereas the pain answer needs Clear().
    SetPainScale(0);
    // A null string takes the EmptyBox path in each entry. Captions and the enabled state are left
    // as they are.
    for (auto* entry : Entries)
        entry->SetNotes(QString());
}

} // namespace chart
