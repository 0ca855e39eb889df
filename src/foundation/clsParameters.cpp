#include "foundation/clsParameters.h"

#include "db/Connection.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "text/Convert.h"

#include <QHash>

#include <limits>
#include <stdexcept>

namespace foundation {

// One known key: how its value is read and which value it sets.
struct clsParameters::Setting
{
    enum class Rule
    {
        Flag,            // "1" turns it on; default off
        FlagDefaultOn,   // "0" turns it off; default on
        FlagTwoWay,      // on for "1", off for anything else; default on
        RadiologyReason, // sets G().RequireRadiologyReason: on for "1", off for anything else
        Text,            // a non-empty value replaces it
        TextAlways,      // the value replaces it, even when empty
        TextAlwaysUpper, // the value in upper case replaces it, even when empty
        Number,          // a non-empty value, rounded half to even; must fit the width
    };

    Setting(QStringView k, Rule r)
        : key(k)
        , rule(r)
    {}
    Setting(QStringView k, Rule r, bool clsParameters::*m)
        : key(k)
        , rule(r)
        , flag(m)
    {}
    Setting(QStringView k, Rule r, QString clsParameters::*m, QStringView defaultText = {})
        : key(k)
        , rule(r)
        , text(m)
        , textDefault(defaultText)
    {}
    Setting(QStringView k, Rule r, qint16 clsParameters::*m, int defaultNumber = 0)
        : key(k)
        , rule(r)
        , number16(m)
        , numberDefault(defaultNumber)
    {}
    Setting(QStringView k, Rule r, qint32 clsParameters::*m, int defaultNumber = 0)
        : key(k)
        , rule(r)
        , number32(m)
        , numberDefault(defaultNumber)
    {}

    QStringView key;
    Rule rule;
    bool clsParameters::*flag = nullptr;
    QString clsParameters::*text = nullptr;
    qint16 clsParameters::*number16 = nullptr;
    qint32 clsParameters::*number32 = nullptr;
    QStringView textDefault;
    int numberDefault = 0;
};

namespace {

// A number setting's value as a whole number of the setting's width, or the error the load stops with.
template <typename T>
T WholeNumber(const QString& value)
{
    const auto number = text::StrictNumber(value);
    if (!number)
        throw std::runtime_error("Type mismatch");
    const double rounded = text::RoundHalfEven(*number);
    if (rounded < std::numeric_limits<T>::min() || rounded > std::numeric_limits<T>::max())
        throw std::runtime_error("Overflow");
    return static_cast<T>(rounded);
}

} // namespace

// Every key of the settings table, from the list (and the one key that sets a global).
const std::vector<clsParameters::Setting>& clsParameters::Settings()
{
    using Rule = Setting::Rule;
    static const std::vector<Setting> settings{
#define ER_FLAG(Name, Key, R) {Key, Rule::R, &clsParameters::m_##Name},
#define ER_TEXT(Name, Key, R, Default) {Key, Rule::R, &clsParameters::m_##Name, Default},
#define ER_NUMBER(Type, Name, Key, Default) {Key, Rule::Number, &clsParameters::m_##Name, Default},
#include "foundation/clsParametersList.h"
#undef ER_FLAG
#undef ER_TEXT
#undef ER_NUMBER
        {u"ERRequireRadioReason", Rule::RadiologyReason},
    };
    return settings;
}

void clsParameters::ResetToDefaults()
{
    using Rule = Setting::Rule;
    for (const Setting& s : Settings()) {
        if (s.flag)
            this->*s.flag = s.rule != Rule::Flag;
        else if (s.text)
            this->*s.text = s.textDefault.toString();
        else if (s.number16)
            this->*s.number16 = static_cast<qint16>(s.numberDefault);
        else if (s.number32)
            this->*s.number32 = s.numberDefault;
    }
}

void clsParameters::Apply(const Setting& s, const QString& value)
{
    using Rule = Setting::Rule;
    const QString on = QStringLiteral("1");
    switch (s.rule) {
    case Rule::Flag:
        if (value == on)
            this->*s.flag = true;
        break;
    case Rule::FlagDefaultOn:
        if (value == QStringLiteral("0"))
            this->*s.flag = false;
        break;
    case Rule::FlagTwoWay:
        this->*s.flag = value == on;
        break;
    case Rule::RadiologyReason:
        G().RequireRadiologyReason = value == on;
        break;
    case Rule::Text:
        if (!value.isEmpty())
            this->*s.text = value;
        break;
    case Rule::TextAlways:
        this->*s.text = value;
        break;
    case Rule::TextAlwaysUpper:
        this->*s.text = value.toUpper();
        break;
    case Rule::Number:
        if (value.isEmpty())
            break;
        if (s.number16)
            this->*s.number16 = WholeNumber<qint16>(value);
        else
            this->*s.number32 = WholeNumber<qint32>(value);
        break;
    }
}

void clsParameters::LoadParameters()
{
    static const QHash<QStringView, const Setting*> byKey = [] {
        QHash<QStringView, const Setting*> index;
        for (const Setting& s : Settings())
            index.insert(s.key, &s);
        return index;
    }();

    ResetToDefaults();
    try {
        db::Recordset rs = Db().open(QStringLiteral("select * from STATION..tbNurseSetup where status = '1'"));
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString key = rs.Text(QStringLiteral("Field"));
            const QString value = rs.Text(QStringLiteral("value"));
            // Keys match character for character; an unknown key is no error.
            if (const Setting* s = byKey.value(key))
                Apply(*s, value);
        }
    } catch (const std::exception& e) {
        TrapOutsideSave(e);
    }
}

clsParameters& Parameters()
{
    static clsParameters parameters;
    return parameters;
}

} // namespace foundation
