#pragma once

#include <QString>
#include <QValidator>

class QLineEdit;

#include <functional>
#include <vector>

namespace registration {

struct RegisterHooks;

// How the characters typed or pasted into a box are taken. Every rule turns an apostrophe into
// a backquote (the registration window's own typing rule) except Searcher, which drops it.
enum class TextRule
{
    AsTyped,  // unchanged
    Upper,    // upper-cased through the key filter component
    Numeric,  // the numeric filter: only "." "/" and "0" to "9" stay
    Searcher, // the picker's search box: upper-cased, no apostrophe
};

// The entry families of the registration window's boxes: what Enter does and how the other
// keys are taken.
enum class EntryFamily
{
    UpperCase,      // Enter moves on; upper-cased
    Plain,          // Enter moves on; as typed
    Numeric,        // Enter moves on; numeric filter
    NumericNoEnter, // Enter ignored; numeric filter
    Name,           // Enter may start the patient search; upper-cased
    Referral,       // Enter moves on; upper-cased, or only shortened while picked from a list
    LookUp,         // Enter looks the code up
    SelectionOnly,  // nothing typed is taken
    NoRule,         // the box's own behaviour (no move on Enter)
};

// Every box of the window with its family, its character rule and its maximum length (0: none),
// by objectName.
struct EntryBox
{
    const char16_t* name;
    EntryFamily family;
    TextRule rule;
    int maxLength;
};


// The character `ch` becomes under `rule`; a null QChar when it is dropped.
QChar RuleChar(TextRule rule, QChar ch);
// `text` with every character taken under `rule` (what a paste of it leaves in the box). Control
// characters (escapes) are never taken: a name or an address is printable text. A multi-line box
// (`lines`) keeps its line breaks and drops tabs; a single-line box takes each run of line breaks
// and tabs as one blank.
QString ApplyTextRule(TextRule rule, const QString& text, bool lines = false);

// The numeric filter of a key code: Backspace and the codes 46 to 57 pass, every other code
// from 1 upwards becomes 0.
int NumericFilterKey(int keyAscii);

// The number at the start of a box's text: blanks skipped, digits and one decimal point read
// up to the first other character; 0 when the text does not start with a number.
double LeadingNumber(const QString& text);

// Enter in either blood-pressure box: true when the diastolic value is above the systolic one
// and the entry is refused ("Please verify blood pressure. ...").
bool DiastolicAboveSystolic(const QString& systolic, const QString& diastolic);
// Enter in the temperature box: true when the value is outside 37 to 42 and the user is asked.
bool TemperatureNeedsConfirmation(const QString& temperature);
// Enter in the last-name box starts the patient search (else it moves on).
bool NameEnterStartsSearch(const QString& hospitalNumber, bool searchOnEnter, bool cardDataLoaded);

// Keeps a line edit's text under its rule, whether typed, pasted or dropped.
class TextRuleValidator : public QValidator
{
public:
    TextRuleValidator(TextRule rule, QObject* parent);

    State validate(QString& input, int& pos) const override;

private:
    TextRule m_rule;
};

// Keeps what the user types, pastes or drops into a line edit under `rule`, leaving text the
// window puts there by code as it is. Only the inserted part of an edit is taken under the rule.
void KeepEditsUnderRule(QLineEdit* edit, TextRule rule);

// The boxes of the window and their rules.
const std::vector<EntryBox>& EntryBoxes();

// Puts the entry rules on the window's boxes: the character rule (typed and pasted alike), the
// maximum lengths, and Enter by family (moving on, the blood-pressure and temperature checks,
// the patient search from the last-name box, the code look-ups).
void ConnectEntryRules(const RegisterHooks& hooks);

} // namespace registration
