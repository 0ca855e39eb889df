/*
 * Checks how db::Recordset reads a field as text, number, date or null, by name in either case or
 * by position. Most checks share a single row holding one field for each kind of value, read while
 * the cursor stands on it; once the cursor passes the end, the same reads must raise db::DbError.
 * Another recordset, with one number per row, is walked from first to last to compare its text
 * with QVariant's own.
 */
#include "db/Recordset.h"

#include "db/DbError.h"

#include <gtest/gtest.h>

namespace {

// One row of every kind of value a read hands over, the last field left off the row.
db::Recordset OneRow()
{
    // Ten names stand over nine values, so Missing has position 9 while the stored values end at
    // 8. NullText is a null that still carries the string type.
    return db::Recordset(
        {"Name", "NullText", "Count", "Amount", "Stored", "Padded", "Written", "Day", "Stamp", "Missing"},
        {{QVariant(QStringLiteral("SANTOS")),
          QVariant(QMetaType::fromType<QString>()),
          QVariant(qlonglong(7)),
          QVariant(2.5),
          QVariant(QStringLiteral("2024-07-11 13:05:09")),
          QVariant(QStringLiteral(" 2024-07-11 13:05:09 ")),
          QVariant(QStringLiteral("7/11/2024 1:05 PM")),
          QVariant(QDate(2024, 7, 11)),
          QVariant(QDateTime(QDate(2024, 7, 11), QTime(13, 5, 9)))}});
}

} // namespace

TEST(Recordset, EachKindOfValueReadsAsTextNumberAndDate)
{
    // A new recordset already stands on its first row, so no MoveFirst is needed before reading.
    const db::Recordset rs = OneRow();
    const QDateTime at(QDate(2024, 7, 11), QTime(13, 5, 9));
    struct Case
    {
        const char* field;
        QString text;
        bool null;
        // Left invalid where the date is not checked; the loop then skips DateTime.
        QDateTime when;
    };
    // Text keeps the blanks around Padded, while DateTime reads past them. Written carries no
    // seconds and gives 13:05:00; Day carries no time and gives midnight.
    const Case cases[] = {
        {"name", "SANTOS", false, {}},
        {"NULLTEXT", "", true, {}},
        {"Count", "7", false, {}},
        {"Amount", "2.5", false, {}},
        {"Stored", "2024-07-11 13:05:09", false, at},
        {"Padded", " 2024-07-11 13:05:09 ", false, at},
        {"Written", "7/11/2024 1:05 PM", false, QDateTime(QDate(2024, 7, 11), QTime(13, 5))},
        {"Day", "2024-07-11", false, QDateTime(QDate(2024, 7, 11), QTime(0, 0))},
        {"Stamp", at.toString(Qt::ISODateWithMs), false, at},
        // Past the end of a row built short: a null.
        {"Missing", "", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(rs.Text(c.field), c.text);
        EXPECT_EQ(rs.IsNull(c.field), c.null);
        if (c.when.isValid()) {
            EXPECT_EQ(rs.DateTime(c.field), c.when);
        }
        // Reading by position must agree with reading by name, even for Missing, whose position
        // lies beyond the stored values.
        EXPECT_EQ(rs.Text(rs.FieldIndex(c.field)), c.text);
    }
    // Written as the program writes a date and time, stored text or not; nothing for a null or a name.
    const std::pair<const char*, QString> written[] = {{"Stored", "07/11/2024 01:05:09 PM"},
                                                       {"Padded", "07/11/2024 01:05:09 PM"},
                                                       {"Written", "07/11/2024 01:05:00 PM"},
                                                       {"Day", "07/11/2024 12:00:00 AM"},
                                                       {"Stamp", "07/11/2024 01:05:09 PM"},
                                                       {"NullText", ""},
                                                       {"Name", ""}};
    // The hour is on a twelve-hour clock, so 13:05:09 becomes 01:05:09 PM and the midnight of Day
    // becomes 12:00:00 AM.
    for (const auto& [field, text] : written)
        EXPECT_EQ(rs.DateTimeText(field), text) << field;
    EXPECT_EQ(rs.Integer("Count"), 7);
    EXPECT_DOUBLE_EQ(rs.Number("Amount"), 2.5);
    EXPECT_FALSE(rs.DateTime("NullText").isValid());
    EXPECT_EQ(rs.Value("Count"), QVariant(qlonglong(7)));
}

// Numbers read as text exactly as the variant writes them, whole, fractional, signed, large or not.
TEST(Recordset, NumbersReadAsTextAsTheVariantWritesThem)
{
    // The last value is one more than 2 to the 53rd, which a double cannot hold: a conversion
    // through double would end in 992 instead of 993.
    const QVariant numbers[] = {QVariant(0.0),
                                QVariant(-0.0),
                                QVariant(3.0),
                                QVariant(-3.0),
                                QVariant(1500.0),
                                QVariant(99999.0),
                                QVariant(100000.0),
                                QVariant(-99999.0),
                                QVariant(1e6),
                                QVariant(123456789.0),
                                QVariant(1e15),
                                QVariant(1e20),
                                QVariant(2.5),
                                QVariant(0.1 + 0.2),
                                QVariant(1e-7),
                                QVariant(-0.5),
                                QVariant(qlonglong(0)),
                                QVariant(qlonglong(-42)),
                                QVariant(qlonglong(9007199254740993))};
    QVector<QVariantList> rows;
    for (const QVariant& n : numbers)
        rows.push_back({n});
    db::Recordset rs({"N"}, rows);
    int i = 0;
    // The index advances with the cursor, so each row is compared with the number it was built
    // from.
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext(), ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rs.Text("N"), numbers[i].toString());
    }
}

TEST(Recordset, AMissingFieldOrNoCurrentRowRaisesAsADOdoes)
{
    db::Recordset rs = OneRow();
    EXPECT_THROW(rs.Text("Nowhere"), db::DbError);
    // Position 10 is the first without a field name and raises, unlike position 9, which reads as
    // null.
    EXPECT_THROW(rs.Text(10), db::DbError);
    EXPECT_THROW(rs.Value(-1), db::DbError);
    // With one row, a single step leaves no current row.
    rs.MoveNext();
    ASSERT_TRUE(rs.Eof());
    EXPECT_THROW(rs.Text("Name"), db::DbError);
    EXPECT_THROW(rs.Value(0), db::DbError);
    EXPECT_THROW(rs.DateTime("Stored"), db::DbError);
    // The field exists here, but without rows there is nothing to read it from.
    const db::Recordset empty({"Name"}, {});
    EXPECT_THROW(empty.Text(0), db::DbError);
}
