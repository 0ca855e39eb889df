/*
 * Decides which characters a text box takes and judges a few entered values. ApplyTextRule passes
 * a string through RuleChar one character at a time, and both the validator and the keeper behind
 * KeepEditsUnderRule build on it. The blood-pressure and temperature checks read their boxes
 * through LeadingNumber, so text with no leading number counts as 0.
 */
#include "registration/RegistrationEntry.h"

#include "components/KeyPressFilter.h"
#include "shell/ShellGlobals.h"
#include "ui/BoxText.h"

#include <QLineEdit>

namespace registration {

namespace {

// The key filter component that start-up holds; without one the same rule applies.
int AllUppers(int keyAscii)
{
    if (const auto* filter = dynamic_cast<const components::KeyPressFilter*>(shell::Siblings().KeyPressFilter.get()))
        return filter->AllUppers(keyAscii);
    return components::KeyPressFilter::UpperKey(keyAscii);
}

} // namespace

// The apostrophe is dealt with before the rule itself. Under Numeric the backquote it turns into
// then fails the filter, so there it is dropped after all.
QChar RuleChar(TextRule rule, QChar ch)
{
    if (ch == u'\'') {
        if (rule == TextRule::Searcher)
            return QChar();
        ch = QChar(u'`'); // the window's own typing rule comes first
    }
    switch (rule) {
    case TextRule::AsTyped:
        return ch;
    case TextRule::Upper:
    case TextRule::Searcher: {
        const int upper = AllUppers(ch.unicode());
        // A result outside 1 to 0xFFFF is no usable character, so the typed one is kept rather
        // than dropped.
        return upper > 0 && upper <= 0xFFFF ? QChar(static_cast<char16_t>(upper)) : ch;
    }
    case TextRule::Numeric:
        break;
    }
    return NumericFilterKey(ch.unicode()) != 0 ? ch : QChar();
}

QString ApplyTextRule(TextRule rule, const QString& text, bool lines)
{
    // A single-line box takes line breaks and tabs as every text box does: a run of them is one
    // blank, then the rule applies to it as to a typed blank.
    const QString plain = lines ? text : ui::CleanBoxText(text, false);
    QString out;
    out.reserve(plain.size());
    for (const QChar ch : plain) {
        const auto category = ch.category();
        const bool control = category == QChar::Other_Control || category == QChar::Separator_Line ||
                             category == QChar::Separator_Paragraph;
        if (control && !(lines && ch == u'\n'))
            continue;
        if (const QChar taken = RuleChar(rule, ch); !taken.isNull())
            out.append(taken);
    }
    return out;
}

int NumericFilterKey(int keyAscii)
{
    // The codes 46 to 57 are ".", "/" and the digits. The minus sign is 45 and falls outside, so
    // no negative number can be typed.
    if (keyAscii == 8 || (keyAscii >= 46 && keyAscii <= 57))
        return keyAscii;
    return keyAscii <= 0 ? keyAscii : 0;
}

// "36.5C" gives 36.5 and "12.3.4" gives 12.3. A sign is not read, so "-5" gives 0, as does a lone
// ".".
double LeadingNumber(const QString& text)
{
    int i = 0;
    while (i < text.size() && (text.at(i) == u' ' || text.at(i) == u'\t'))
        ++i;
    QString digits;
    bool point = false;
    for (; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch >= u'0' && ch <= u'9') {
            digits.append(ch);
        } else if (ch == u'.' && !point) {
            point = true;
            digits.append(ch);
        } else {
            break;
        }
    }
    bool ok = false;
    const double value = digits.toDouble(&ok);
    return ok ? value : 0.0;
}

bool DiastolicAboveSystolic(const QString& systolic, const QString& diastolic)
{
    // Equal values pass. A blank systolic box counts as 0, so a diastolic value above 0 is then
    // refused.
    return LeadingNumber(diastolic) > LeadingNumber(systolic);
}

bool TemperatureNeedsConfirmation(const QString& temperature)
{
    const double value = LeadingNumber(temperature);
    // Both limits are accepted: 37 and 42 pass, while 36.9 asks, and so does a blank box, read as
    // 0.
    return value < 37.0 || value > 42.0;
}

bool NameEnterStartsSearch(const QString& hospitalNumber, bool searchOnEnter, bool cardDataLoaded)
{
    return cardDataLoaded || (hospitalNumber.isEmpty() && searchOnEnter);
}

TextRuleValidator::TextRuleValidator(TextRule rule, QObject* parent)
    : QValidator(parent)
    , m_rule(rule)
{
}

QValidator::State TextRuleValidator::validate(QString& input, int& pos) const
{
    // The cursor is worked out before the input is overwritten, as the length of the ruled text
    // left of it: under Numeric, position 3 in "1a2" becomes 2.
    pos = static_cast<int>(ApplyTextRule(m_rule, input.left(pos)).size());
    input = ApplyTextRule(m_rule, input);
    return Acceptable;
}

namespace {

// The text before the last change (textChanged comes before textEdited).
class EditRuleKeeper : public QObject
{
public:
    EditRuleKeeper(QLineEdit* edit, TextRule rule)
        : QObject(edit)
        , m_edit(edit)
        , m_rule(rule)
        , m_last(edit->text())
    {
        // By the time textEdited arrives, m_last already holds the new text, so m_before is what
        // the edit started from.
        connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) {
            m_before = m_last;
            m_last = text;
        });
        connect(edit, &QLineEdit::textEdited, this, &EditRuleKeeper::Edited);
    }

private:
    void Edited(const QString& text)
    {
        const QString& before = m_before;
        qsizetype prefix = 0;
        while (prefix < text.size() && prefix < before.size() && text.at(prefix) == before.at(prefix))
            ++prefix;
        // The suffix may not run into the prefix. Typing a third "A" after "AA" gives prefix 2 and
        // suffix 0, so exactly one "A" counts as inserted.
        qsizetype suffix = 0;
        while (suffix < text.size() - prefix && suffix < before.size() - prefix &&
               text.at(text.size() - 1 - suffix) == before.at(before.size() - 1 - suffix))
            ++suffix;
        const QString inserted = text.mid(prefix, text.size() - prefix - suffix);
        const QString ruled = ApplyTextRule(m_rule, inserted);
        if (ruled == inserted)
            return;
        // setText emits textChanged but not textEdited, so this does not call itself again. It
        // also changes m_before, which is why the comparison must be finished by now.
        m_edit->setText(text.left(prefix) + ruled + text.right(suffix));
        m_edit->setCursorPosition(static_cast<int>(prefix + ruled.size()));
    }

    QLineEdit* m_edit;
    TextRule m_rule;
    QString m_last;
    QString m_before;
};

} // namespace

void KeepEditsUnderRule(QLineEdit* edit, TextRule rule)
{
    // The edit is the keeper's parent and deletes it.
    new EditRuleKeeper(edit, rule);
}

} // namespace registration
