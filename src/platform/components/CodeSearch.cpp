/*
 * Holds the program-wide code search and the checks a save makes on code boxes. A box remembers
 * its loaded code as a dynamic property; StorableCode accepts that code without a look-up and
 * sends other non-blank codes through KnownCode.
 */
#include "components/CodeSearch.h"

#include <QObject>
#include <QVariant>

#include <stdexcept>

namespace components {

namespace {
CodeSearchComponent* g_codeSearch = nullptr;
}

double PricedRecord::Rate(const QString& rateClass) const
{
    const QString c = rateClass.trimmed().toUpper();
    // Exactly one letter counts after trimming: " b " gives RateB, while "AB" gives 0.
    if (c.size() != 1)
        return 0;
    switch (c.at(0).unicode()) {
    case u'A':
        return ratea;
    case u'B':
        return RateB;
    case u'C':
        return RateC;
    case u'D':
        return RateD;
    case u'E':
        return RateE;
    case u'F':
        return RateF;
    case u'G':
        return RateG;
    case u'H':
        return RateH;
    case u'I':
        return RateI;
    default:
        return 0;
    }
}

void SetCodeSearch(CodeSearchComponent* component)
{
    g_codeSearch = component;
}

bool HasCodeSearch()
{
    return g_codeSearch != nullptr;
}

CodeSearchComponent& CodeSearch()
{
    if (!g_codeSearch)
        throw std::runtime_error("Object variable or With block variable not set");
    return *g_codeSearch;
}

bool KnownCode(const QString& code, int kind, const QString& section)
{
    // Tested first, so a blank code needs no code search to be set.
    if (code.trimmed().isEmpty())
        return false;
    CodeSearchComponent& search = CodeSearch();
    // The look-ups after this one find the search as they left it, whatever this one raised.
    struct Restore
    {
        CodeSearchComponent& search;
        bool interactive;
        QString section;
        ~Restore()
        {
            search.SetSearchMode(interactive);
            search.SetOtherSectionID(section);
        }
    } restore{search, search.SearchMode(), search.OtherSectionID()};
    // The old mode and section are already held in restore, which puts them back after
    // SearchListing has given its result or thrown.
    if (!section.isEmpty())
        search.SetOtherSectionID(section);
    search.SetSearchMode(false);
    return search.SearchListing(code, kind);
}

namespace {
const char* const kStoredCode = "storedCode";
}

void KeepStoredCode(QObject& box, const QString& code)
{
    box.setProperty(kStoredCode, code.trimmed());
}

void ForgetStoredCodes(QObject& window)
{
    for (QObject* box : window.findChildren<QObject*>()) {
        // Setting an invalid QVariant removes a dynamic property, so the box no longer counts as
        // having a stored code.
        if (box->property(kStoredCode).isValid())
            box->setProperty(kStoredCode, QVariant());
    }
}

bool IsStoredCode(const QObject& box, const QString& code)
{
    const QVariant stored = box.property(kStoredCode);
    return stored.isValid() && !code.trimmed().isEmpty() && stored.toString() == code.trimmed();
}

bool StorableCode(const QObject& box, const QString& code, int kind, const QString& section)
{
    // The order matters: the code search is asked only when the code is neither blank nor the
    // stored one.
    return code.trimmed().isEmpty() || IsStoredCode(box, code) || KnownCode(code, kind, section);
}

} // namespace components
