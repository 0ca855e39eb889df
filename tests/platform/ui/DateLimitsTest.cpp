// A date box's earliest and latest date hold for the date she has typed, not for each digit on the
// way: "mm/dd/yyyy" puts the year last, so a month typed first meets this year's limits.
#include "ui/DatePicker.h"

#include "support/Awaited.h"
#include "support/ProgramStatements.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A window as the date windows are: the box, the next box, and a command that reads the date.
struct DateWindow
{
    DateWindow()
    {
        ui::InstallDateBoxKeys();
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(picker);
        layout->addWidget(next);
        layout->addWidget(save);
        QObject::connect(save, &QPushButton::clicked, &window, [this] { read = picker->date(); });
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window, awaited::kBoundMs));
    }

    // The keys on the box's month, as Tab leaves them, and the date typed.
    void Type(const QString& typed)
    {
        picker->setFocus();
        picker->setSelectedSection(QDateTimeEdit::MonthSection);
        for (const QChar ch : typed)
            QTest::keyClick(picker, ch.toLatin1());
    }

    QWidget window;
    QDateEdit* picker = ui::NewDatePicker(&window, QStringLiteral("dtpDate"));
    QLineEdit* next = new QLineEdit(&window);
    QPushButton* save = new QPushButton(QStringLiteral("&Save"), &window);
    QDate read;
};

struct LimitsCase
{
    const char* name;
    QDate earliest; // none where invalid
    QDate latest;
    QDate shown;
    const char* typed;
    QDate kept;
};

std::string LimitsName(const ::testing::TestParamInfo<LimitsCase>& info)
{
    return info.param.name;
}

using TypedWithinLimits = ::testing::TestWithParam<LimitsCase>;

} // namespace

// Typed month first, then Tab: the date she typed where it lies within the limits, the nearest
// limit where it does not; the limits stand again.
TEST_P(TypedWithinLimits, IsTheDateTypedOrTheNearestLimit)
{
    const LimitsCase& c = GetParam();
    DateWindow w;
    w.picker->setDate(c.shown);
    ui::SetDateRange(w.picker, c.earliest, c.latest);
    w.Type(QString::fromLatin1(c.typed));
    QTest::keyClick(w.picker, Qt::Key_Tab);
    EXPECT_EQ(w.picker->date(), c.kept) << w.picker->text().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), w.next);
    EXPECT_EQ(w.picker->maximumDate(), c.latest.isValid() ? c.latest : QDate(9999, 12, 31));
    EXPECT_EQ(w.picker->minimumDate(), c.earliest.isValid() ? c.earliest : QDate(1752, 9, 14));
}

INSTANTIATE_TEST_SUITE_P(
    Cases,
    TypedWithinLimits,
    ::testing::Values(
        LimitsCase{"last_year_later_than_today", {}, QDate(2026, 12, 18), QDate(2026, 12, 18), "12/20/2025",
                   QDate(2025, 12, 20)},
        LimitsCase{"december_typed_in_january", {}, QDate(2027, 1, 5), QDate(2027, 1, 5), "12/06/2026",
                   QDate(2026, 12, 6)},
        LimitsCase{"a_later_month_of_last_year_in_digits", {}, QDate(2026, 6, 18), QDate(2026, 6, 18), "08152025",
                   QDate(2025, 8, 15)},
        LimitsCase{"admitted_last_year", QDate(2025, 12, 28), QDate(2026, 1, 2), QDate(2026, 1, 2), "12/30/2025",
                   QDate(2025, 12, 30)},
        LimitsCase{"next_year_from_today", QDate(2026, 12, 18), {}, QDate(2026, 12, 18), "01/05/2027",
                   QDate(2027, 1, 5)},
        LimitsCase{"after_the_latest", {}, QDate(2026, 12, 18), QDate(2026, 12, 10), "12/25/2026",
                   QDate(2026, 12, 18)},
        LimitsCase{"before_the_earliest", QDate(2026, 12, 12), QDate(2026, 12, 18), QDate(2026, 12, 15), "12/01/2026",
                   QDate(2026, 12, 12)}),
    LimitsName);

// Whatever ends her typing acts on a date within the limits: a command's key or a click while the
// keys are still in the box, Enter, the arrows.
TEST(DateLimits, WhatEndsTheTypingActsOnADateWithinThem)
{
    const QDate today(2026, 12, 18);
    struct Ending
    {
        const char* name;
        std::function<void(DateWindow&)> act;
        bool read; // Save read the date
    };
    const std::vector<Ending> endings{
        {"Alt+S", [](DateWindow& w) { QTest::keyClick(w.picker, Qt::Key_S, Qt::AltModifier); }, true},
        {"a click on Save", [](DateWindow& w) { QTest::mouseClick(w.save, Qt::LeftButton); }, true},
        {"Enter", [](DateWindow& w) { QTest::keyClick(w.picker, Qt::Key_Return); }, false},
        {"Up", [](DateWindow& w) { QTest::keyClick(w.picker, Qt::Key_Up); }, false},
    };
    for (const Ending& ending : endings) {
        DateWindow w;
        w.picker->setDate(QDate(2026, 12, 10));
        ui::SetLatestDate(w.picker, today);
        w.Type(QStringLiteral("12/25/2026"));
        ending.act(w);
        EXPECT_EQ(w.picker->date(), today) << ending.name;
        EXPECT_EQ(w.picker->maximumDate(), today) << ending.name;
        if (ending.read) {
            // (A command's key presses it as a click is animated: its own event.)
            EXPECT_TRUE(QTest::qWaitFor([&w] { return w.read.isValid(); }, awaited::kBoundMs)) << ending.name;
            EXPECT_EQ(w.read, today) << ending.name;
        }
    }
}

// A window that sets its limits again each time the date changes (the discharge order's dates):
// the limits it sets while she types wait for the typing to end.
TEST(DateLimits, LimitsSetWhileSheTypesWaitForTheTypingToEnd)
{
    const QDate today(2027, 1, 5);
    DateWindow w;
    w.picker->setDate(today);
    const auto limit = [&w, today] {
        ui::SetEarliestDate(w.picker, QDate(2026, 12, 1));
        ui::SetLatestDate(w.picker, today);
    };
    limit();
    QObject::connect(w.picker, &QDateEdit::dateChanged, &w.window, limit);
    w.Type(QStringLiteral("12/06/2026"));
    EXPECT_EQ(w.picker->date(), QDate(2026, 12, 6)) << w.picker->text().toStdString();
    QTest::keyClick(w.picker, Qt::Key_Tab);
    EXPECT_EQ(w.picker->date(), QDate(2026, 12, 6));
    EXPECT_EQ(w.picker->minimumDate(), QDate(2026, 12, 1));
    EXPECT_EQ(w.picker->maximumDate(), today);
}

// The windows set a date box's limits through the platform alone: a limit set on the box itself
// would meet her digits one by one again. Named by file and line.
TEST(DateLimits, EveryWindowSetsThemThroughThePlatform)
{
    static const QRegularExpression ownSetter(QStringLiteral(
        R"(\b(?:set|clear)(?:Maximum|Minimum)Date(?:Time)?\s*\(|\bsetDate(?:Time)?Range\s*\()"));
    QStringList found;
    for (const auto& [file, text] : ProgramSources()) {
        if (file.endsWith(QStringLiteral("ui/DatePicker.cpp")))
            continue;
        const QStringList lines = text.split(u'\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (ownSetter.match(lines[i]).hasMatch())
                found << file + u':' + QString::number(i + 1) + QStringLiteral(": ") + lines[i].trimmed();
        }
    }
    EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
}
