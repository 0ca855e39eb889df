#pragma once

#include <QString>
#include <QWidget>

#include <array>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace chart {

// The history and physical-examination controls of the profile's seafarer layout. They hold
// nothing but what their boxes show, touch no database and raise no events. Set... members are
// what the profile load writes, Get... what the save reads. Reset() empties every box and
// option: the chart calls it before each load, since some setters ignore values (a 0 keeps the
// option shown before) and would otherwise carry the previous patient's answers.

// Empties a text box. One already empty with nothing to undo or redo is left as it is: the
// profile empties some thirty boxes before every load, and clearing one builds it a new document.
void EmptyBox(QPlainTextEdit* box);

// A Yes/No pair that may hold neither answer: 1 "Yes", 2 "No", 0 neither.
class YesNoPair
{
public:
    YesNoPair(QWidget* parent, const QString& yesName, const QString& noName);
    void Set(int value); // 1 or 2; other values change nothing
    int Get() const;
    void Clear();
    void SetEnabled(bool enabled);
    QRadioButton* Yes;
    QRadioButton* No;

private:
    QButtonGroup* m_group;
};

class QZEntriesPhysicalExam : public QWidget
{
public:
    explicit QZEntriesPhysicalExam(QWidget* parent = nullptr);
    void SetCaption(const QString& caption);
    void SetNotes(const QString& notes);
    QString GetNotes() const;
    void EnableEntry(bool enabled);

    QLabel* lblName;
    QPlainTextEdit* txtNotes;
};

class QZPersonalSocialHistory : public QWidget
{
public:
    explicit QZPersonalSocialHistory(QWidget* parent = nullptr);
    void EnableFrame(bool enabled);
    void SetSmoker(int value);
    void SetAlcohol(int value);
    void SetDrug(int value);
    void SetPackYears(const QString& text);
    int GetSmoker() const { return m_smoker.Get(); }
    int GetAlcohol() const { return m_alcohol.Get(); }
    int GetDrug() const { return m_drug.Get(); }
    QString GetPackYears() const;
    void Reset();

    QGroupBox* Frame18;
    QLineEdit* txtPackYears;

private:
    YesNoPair m_smoker;
    YesNoPair m_alcohol;
    YesNoPair m_drug;
};

// Four ticks (Hypertension, Diabetes, Asthma, Cancer), and on the past-history control an
// "Others:" box as item 5.
class QZMedicalHistory : public QWidget
{
public:
    QZMedicalHistory(bool withOthers, const QString& caption, QWidget* parent = nullptr);
    void EnableFrame(bool enabled);
    // Tick values 0 or 1 (anything else than 1 clears the box).
    void SetPastHistory(int hypertension, int diabetes, int asthma, int cancer);
    void SetPastHistory(int hypertension, int diabetes, int asthma, int cancer, const QString& others);
    // Items 1-4: tick value; 5 (past history only): the others text. Any other item raises.
    QString GetPastHistory(int item) const;
    void Reset();

    QGroupBox* frame8;
    std::array<QCheckBox*, 4> Check{};
    QPlainTextEdit* txtOthers = nullptr;
};

class QZPastMedicalHistory : public QZMedicalHistory
{
public:
    explicit QZPastMedicalHistory(QWidget* parent = nullptr);
};

class QZFamilyMedicalHistory : public QZMedicalHistory
{
public:
    explicit QZFamilyMedicalHistory(QWidget* parent = nullptr);
};

class QZPhysicalExam : public QWidget
{
public:
    // The twelve entries, in the order EnableEntries walks them.
    enum Entry { General, HEENT, Chest, Heart, Abdomen, Extremities, Skin, NeuroExam, Rectal, Internal, Speculum,
                 Other, EntryCount };

    explicit QZPhysicalExam(QWidget* parent = nullptr);
    void SetLabels();
    void EnableEntries(bool enabled);
    void SetEntry(Entry entry, const QString& notes);
    QString GetEntry(Entry entry) const;

    void SetBP(const QString& v);
    void SetTemp(const QString& v);
    void SetO2(const QString& v);
    void SetWt(const QString& v);
    void SetHt(const QString& v);
    void SetGCS(const QString& v);
    // Written only when the text is a number other than 0; 0 or a text that is no number
    // leaves the box as it was.
    void SetHR(const QString& v);
    void SetRR(const QString& v);
    void SetPain(int value);      // 1 "Yes", 2 "No"; other values change nothing
    void SetPainScale(int value); // 0 none, 1 Acute, 2 both, 3 Chronic; other values change nothing
    QString GetBP() const;
    QString GetHR() const;
    QString GetRR() const;
    QString GetTemp() const;
    QString GetO2() const;
    QString GetWt() const;
    QString GetHt() const;
    QString GetGCS() const;
    int GetPain() const { return m_pain.Get(); }
    int GetPainScale() const;
    void HeightCaption(const QString& caption);
    void Reset();

    QGroupBox* Frame1;
    QLineEdit* txtBP;
    QLineEdit* txtHR;
    QLineEdit* txtRR;
    QLineEdit* txtTemp;
    QLineEdit* txtO2;
    QLineEdit* txtHeight;
    QLineEdit* txtWeight;
    QLineEdit* txtGCS;
    QLabel* Label9;
    std::array<QCheckBox*, 2> chkPainScale{};
    std::array<QZEntriesPhysicalExam*, EntryCount> Entries{};

private:
    YesNoPair m_pain;
};

} // namespace chart
