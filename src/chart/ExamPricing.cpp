/*
 * Keeps an exam's prices by rate class, one letter from A to I, and turns a price into display
 * text. A missing price travels as nullopt, so it stays distinct from a price of zero.
 */
#include "ExamPricing.h"

#include "text/Convert.h"

namespace chart {

namespace {
int ClassIndex(const QString& rateClass)
{
    static const QString letters = QStringLiteral("ABCDEFGHI");
    const QString letter = rateClass.trimmed().toUpper();
    // The length is tested first because indexOf finds an empty string at 0. So " c " gives 2,
    // while "", "AB" and "J" give -1, which callers must test before indexing.
    return letter.size() == 1 ? int(letters.indexOf(letter)) : -1;
}
} // namespace

std::optional<double> ExamRates::Rate(const QString& rateClass) const
{
    const int i = ClassIndex(rateClass);
    return i < 0 ? std::nullopt : byClass[size_t(i)];
}

void ExamRates::SetRate(const QString& rateClass, std::optional<double> price)
{
    const int i = ClassIndex(rateClass);
    if (i >= 0)
        byClass[size_t(i)] = price;
}

ExamRates ReadExamRates(const QString&, const QString&)
{
    return {};
}

QString ExamRateClass(const ExamPatient&)
{
    return QStringLiteral("A");
}

std::optional<double>
LookedUpExamPrice(const ExamRates& rates, const QString& rateClass, const ExamPatient&, const QString&, const QString&)
{
    return rates.Rate(rateClass);
}

std::optional<double> ListedExamPrice(const ExamPatient&, const QString&, const QString&)
{
    return std::nullopt;
}

QString PriceText(std::optional<double> price)
{
    return price ? text::NumberText(*price) : QString();
}

} // namespace chart
