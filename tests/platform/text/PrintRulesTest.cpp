// The names every page and window gives a user and a visit's disposition.
#include "text/PrintRules.h"

#include <gtest/gtest.h>

namespace {

// A user's name from his employee-file row, whatever part of it the row leaves out.
TEST(PrintRules, AUserIsNamedWithoutABlankForAMissingPartAndNeverEmpty)
{
    const QVariant none;
    const struct
    {
        QVariant employee, last, first, middle;
        const char* name;
    } cases[] = {
        {"N1001", "DALISAY", "MARICEL", "RAMOS", "DALISAY, MARICEL RAMOS"},
        {"N1001", "DALISAY", "MARICEL", none, "DALISAY, MARICEL"},
        {"N1001", "DALISAY", "MARICEL", "  ", "DALISAY, MARICEL"},
        {"N1001", "DALISAY", none, "RAMOS", "DALISAY, RAMOS"},
        {"N1001", "DALISAY", "", "", "DALISAY"},
        {"N1001", " DALISAY ", " MARICEL ", " RAMOS ", "DALISAY, MARICEL RAMOS"},
        {"N1001", none, "MARICEL", "RAMOS", "MARICEL RAMOS"},
        {"N1001", "", "", none, "N1001"}, // a row that names nobody
        {none, none, none, none, "N1001"},  // no such employee
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(text::UserName(QStringLiteral("N1001"), c.employee, c.last, c.first, c.middle), QString::fromLatin1(c.name));
    }
}

// Who attends an ER visit, by the hospital's setting as stored: on ("1" alone), the first doctor,
// the second beside him and none admitting; otherwise the second, the first admitting and the third
// beside him. A visit without the doctor the rule names has no attending doctor.
TEST(PrintRules, TheAttendingDoctorIsTheFirstOrTheSecondAsTheSettingHasIt)
{
    const QVariant none;
    const struct
    {
        const char* name;
        QVariant setting;
        QStringList doctors; // the visit's first, second and third
        QStringList roles;   // admitting, attending, second attending
    } cases[] = {
        {"on", "1", {"A", "B", "C"}, {"", "A", "B"}},
        {"off", "0", {"A", "B", "C"}, {"A", "B", "C"}},
        {"no row", none, {"A", "B", "C"}, {"A", "B", "C"}},
        {"an empty value", "", {"A", "B", "C"}, {"A", "B", "C"}},
        {"a value with a blank", "1 ", {"A", "B", "C"}, {"A", "B", "C"}},
        {"off without a second doctor", "0", {"A", "", ""}, {"A", "", ""}},
        {"on without a second doctor", "1", {"A", "", ""}, {"", "A", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool first = text::FirstDoctorAttends(c.setting);
        const auto roles = text::VisitDoctorsOf(c.doctors.at(0), c.doctors.at(1), c.doctors.at(2), first);
        EXPECT_EQ((QStringList{roles.admitting, roles.attending, roles.secondAttending}), c.roles);
        EXPECT_EQ(text::AttendingDoctorOf(c.doctors.at(0), c.doctors.at(1), first), c.roles.at(1));
    }
    // By name, as every page names a doctor.
    EXPECT_EQ(text::AttendingDoctorName("MONTEMAYOR", "CECILIA", "REYES", "SALVADOR", "ERNESTO", none, "1"),
              QStringLiteral("DR. MONTEMAYOR, CECILIA REYES"));
    EXPECT_EQ(text::AttendingDoctorName("MONTEMAYOR", "CECILIA", "REYES", "SALVADOR", "ERNESTO", none, "0"),
              QStringLiteral("DR. SALVADOR, ERNESTO"));
    EXPECT_EQ(text::AttendingDoctorName("MONTEMAYOR", "CECILIA", "REYES", none, none, none, "0"), QString());
    EXPECT_EQ(text::DoctorName(QStringLiteral(" SALVADOR, ERNESTO GUZMAN ")),
              QStringLiteral("DR. SALVADOR, ERNESTO GUZMAN"));
    EXPECT_EQ(text::DoctorName(QStringLiteral("  ")), QString());
}

// Each letter as the ER record captions it at the site and setting (its scheme's table): no page
// names a letter otherwise, and no two letters the record offers one beside the other share a name.
TEST(PrintRules, ADispositionLetterIsNamedAsTheRecordOffersItAtItsSiteAndSetting)
{
    const struct
    {
        const char* site;
        bool keld;
        std::vector<std::pair<QString, const char*>> names; // letter, name
    } schemes[] = {
        {"LWGH", false, {{"E", "DISCHARGED / SENT HOME"}, {"D", "D.O.A. / DEATH"}, {"A", "FOR ADMISSION"},
                         {"M", "DAMA / HAMA"}, {"S", "ABSCONDED"}, {"F", "ABSCONDED"}, {"T", "REFERRED / TRANSFERRED"}}},
        {"LWGH", true, {{"E", "DISCHARGED / SENT HOME"}, {"D", "D.O.A. / DEATH"}, {"A", "FOR ADMISSION"},
                        {"M", "DAMA / HAMA"}, {"S", "ABSCONDED"}, {"T", "KELD"}}},
        {"QZ", false, {{"E", "HOME"}, {"D", "TRANSFERRED"}, {"A", "FOR ADMISSION"}, {"M", "DAMA / HAMA"},
                       {"S", "ABSCONDED"}, {"T", "REFERRED"}}},
        {"QZ", true, {{"E", "HOME"}, {"D", "TRANSFERRED"}, {"T", "KELD"}}},
        {"ZOEB", false, {{" ", "MINOR OR"}, {"M", "MINOR OR"}, {"T", "REFERRED / TRANSFERRED"}}},
        {"ZOEB", true, {{" ", "MINOR OR"}, {"T", "KELD"}}},
        {"QARV", false, {{"E", "DISCHARGED / SENT HOME"}, {"D", "D.O.A."}, {"K", "DIALYSIS PROGRAM"}, {"X", "EXPIRED"},
                         {"F", "REFERRED / TRANSFERRED"}, {"T", "T"}}},
        {"QARV", true, {{"F", "REFERRED / TRANSFERRED"}, {"T", "T"}}},
    };
    for (const auto& s : schemes) {
        const text::DispositionScheme scheme = text::DispositionSchemeOf(QString::fromLatin1(s.site), s.keld ? "1" : "0");
        SCOPED_TRACE(std::string(s.site) + (s.keld ? " with KELD" : ""));
        for (const auto& [letter, name] : s.names)
            EXPECT_EQ(text::DispositionLabel(letter, true, scheme), QString::fromLatin1(name)) << "letter \"" << letter.toStdString() << '"';
        // The letters the record offers at the site, each under a name of its own.
        const QStringList offered = s.site == std::string("QARV")
                                        ? QStringList{"E", "D", "A", "S", "K", "X", "M", "F"}
                                        : QStringList{"E", "D", "A", s.site == std::string("ZOEB") ? " " : "M", "S", "T"};
        QStringList names;
        for (const QString& letter : offered)
            names << text::DispositionLabel(letter, true, scheme);
        names.removeDuplicates();
        EXPECT_EQ(names.size(), offered.size()) << names.join(u'|').toStdString();
    }
    // The setting is on only as the settings read it: "1".
    EXPECT_FALSE(text::DispositionSchemeOf("LWGH", QVariant()).keld);
    EXPECT_FALSE(text::DispositionSchemeOf("LWGH", "Y").keld);
    EXPECT_EQ(text::DispositionSchemeOf(" qz ", "1").site, QStringLiteral("QZ"));
}

// What each letter counts as at its site: the counts by disposition (admitted, expired, absconded,
// transferred) and the lists of one disposition read the letter in the site's scheme. At QZ "D" is a
// transfer, so no QZ visit is counted dead; "F" is absconded at a general site and a referral at QARV.
TEST(PrintRules, ADispositionLetterCountsAsItsSitesSchemeNamesIt)
{
    using K = text::DispositionKind;
    const struct
    {
        const char* site;
        bool keld;
        const char* letter;
        K kind;
    } cases[] = {
        {"LWGH", false, "D", K::DeadOnArrival}, {"LWGH", false, "F", K::Absconded}, {"LWGH", false, "S", K::Absconded},
        {"LWGH", false, "T", K::Referred},      {"LWGH", true, "T", K::Keld},       {"LWGH", false, "a", K::Admitted},
        {"LWGH", false, " ", K::AgainstAdvice}, {"LWGH", false, "X", K::Unknown},   {"QZ", false, "D", K::Referred},
        {"QZ", false, "T", K::Referred},        {"QZ", false, "E", K::Home},        {"QARV", false, "D", K::DeadOnArrival},
        {"QARV", false, "X", K::Expired},       {"QARV", false, "F", K::Referred},  {"QARV", false, "S", K::Absconded},
        {"QARV", false, "K", K::Dialysis},      {"ZOEB", false, " ", K::MinorOperation},
    };
    for (const auto& c : cases) {
        const text::DispositionScheme scheme = text::DispositionSchemeOf(QString::fromLatin1(c.site), c.keld ? "1" : "0");
        EXPECT_EQ(text::DispositionKindOf(QString::fromLatin1(c.letter), true, scheme), c.kind)
            << c.site << (c.keld ? " with KELD" : "") << ", letter \"" << c.letter << '"';
    }
    // No letter: still in the ER, or discharged once it has a discharge date.
    EXPECT_EQ(text::DispositionKindOf(QString(), false, {}), K::StillInTheEr);
    EXPECT_EQ(text::DispositionKindOf(QString(), true, {}), K::Discharged);
    EXPECT_TRUE(text::IsDeath(K::DeadOnArrival));
    EXPECT_TRUE(text::IsDeath(K::Expired));
    EXPECT_FALSE(text::IsDeath(K::Referred));

    // The letters a statement selects one disposition by, at each site.
    const auto letters = [](const char* site, K kind, bool keld = false) {
        return text::DispositionLetters(kind, text::DispositionSchemeOf(QString::fromLatin1(site), keld ? "1" : "0"));
    };
    EXPECT_EQ(letters("LWGH", K::DeadOnArrival), QStringList{"D"});
    EXPECT_EQ(letters("QZ", K::DeadOnArrival), QStringList());
    EXPECT_EQ(letters("QZ", K::Referred), QStringList({"D", "T"}));
    EXPECT_EQ(letters("QARV", K::Referred), QStringList{"F"});
    EXPECT_EQ(letters("LWGH", K::Referred, true), QStringList());
    EXPECT_EQ(letters("LWGH", K::Absconded), QStringList({"F", "S"}));
    EXPECT_EQ(letters("QARV", K::Absconded), QStringList{"S"});
}

// The account a page names: personal without an account or on the patient's own hospital number
// (in any case, with blanks), else the company's name, else the account's number.
TEST(PrintRules, AnAccountIsPersonalOrItsCompanysName)
{
    EXPECT_EQ(text::AccountLabel(QVariant(), "10002", "ACME"), QStringLiteral("PERSONAL"));
    EXPECT_EQ(text::AccountLabel(" ", "10002", QVariant()), QStringLiteral("PERSONAL"));
    EXPECT_EQ(text::AccountLabel("p10002 ", " P10002", "ACME"), QStringLiteral("PERSONAL"));
    EXPECT_EQ(text::AccountLabel("C001", "10002", " MAHARLIKA HEALTH CARE INC. "),
              QStringLiteral("MAHARLIKA HEALTH CARE INC."));
    EXPECT_EQ(text::AccountLabel("C009 ", "10002", QVariant()), QStringLiteral("C009"));
    EXPECT_TRUE(text::CompanyAccount("C001", "10002"));
    EXPECT_FALSE(text::CompanyAccount("10002", "10002"));
}

} // namespace
