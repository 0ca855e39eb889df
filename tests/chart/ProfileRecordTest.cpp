// The profile's stored forms, the finding texts and the seafarer controls, without the chart.
#include "chart/profile/ProfileRecord.h"
#include "chart/orders/ScheduleRequest.h"
#include "chart/profile/QZControls.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace chart;

// Ticking puts a caption at the end, and one already present moves there: "warm, moist" with
// "warm" ticked gives "moist, warm". Unticking takes the caption out together with its comma, and
// a text of blanks alone counts as empty.
TEST(FindingText, TicksAddMoveAndRemoveCaptions)
{
    const struct
    {
        const char* before;
        const char* caption;
        bool ticked;
        const char* after;
    } cases[] = {
        {"", "warm", true, "warm"},
        {"warm", "moist", true, "warm, moist"},
        {"warm, moist", "warm", false, "moist"},
        {"moist", "moist", false, ""},
        {"clear breath sounds, no retractions, (-) murmur", "no retractions", false, "clear breath sounds, (-) murmur"},
        {"warm, moist", "warm", true, "moist, warm"},
        {"soft", "soft", true, "soft"},
        {"   ", "flabby", true, "flabby"},
    };
    // The text before and the caption are printed on failure, since the loop alone would not tell
    // which case broke.
    for (const auto& c : cases)
        EXPECT_EQ(ToggleFindingText(QString::fromLatin1(c.before), QString::fromLatin1(c.caption), c.ticked),
                  QString::fromLatin1(c.after))
            << c.before << " / " << c.caption;
}

TEST(ProfileArguments, OneTableGivesBothLayouts)
{
    ProfileEntries e;
    // Every entry holds its own index, such as "v3" for entry 3, so a value put in the wrong
    // position shows which source it came from.
    for (int i = 0; i < static_cast<int>(ProfileSource::Count); ++i)
        e[i] = QStringLiteral("v%1").arg(i);
    auto at = [&e](ProfileSource s) { return e[static_cast<int>(s)]; };

    // The flag picks the layout: 29 arguments without it, 46 with it.
    const QVariantList standard = NurseProfileArguments(e, false);
    ASSERT_EQ(standard.size(), 29);
    EXPECT_EQ(standard[3].toString(), at(ProfileSource::Skin));
    EXPECT_EQ(standard[26].toString(), at(ProfileSource::OtherPE));
    EXPECT_EQ(standard[27].toString(), at(ProfileSource::PastHistory));

    const QVariantList seafarer = NurseProfileArguments(e, true);
    ASSERT_EQ(seafarer.size(), 46);
    // These positions carry the same source in both layouts. The message counts from one, so a
    // fault at index 4 is reported as argument 5.
    for (int i : {0, 1, 2, 4, 5, 8, 9, 12, 23, 24, 25, 28})
        EXPECT_EQ(seafarer[i], standard[i]) << "argument " << i + 1 << " means the same in both";
    // Index 3 and index 26 change their source with the layout. The OtherPE text that stood at 26
    // is not lost in the longer list but moves to 35.
    EXPECT_EQ(seafarer[3].toString(), at(ProfileSource::QZSkin));
    EXPECT_EQ(seafarer[26].toString(), at(ProfileSource::QZOther));
    EXPECT_EQ(seafarer[27].toString(), at(ProfileSource::QZPastOthers));
    EXPECT_EQ(seafarer[35].toString(), at(ProfileSource::OtherPE)); // PhysicalExamination
    EXPECT_EQ(seafarer[45].toString(), at(ProfileSource::HEENT));
}

TEST(ProfileArguments, AllergiesAndHistoryCodes)
{
    // Boxes 2, 7 and 11 ticked.
    QList<bool> ticked(12, false);
    ticked[2] = ticked[7] = ticked[11] = true;
    // Ticked boxes are packed to the front in box order and the remaining slots stay empty.
    // Counting boxes from zero, 2 gives F3, 7 gives M1 and 11 gives O2.
    const auto codes = PackTicked<12>(ticked, &AllergyCode);
    const QVariantList args = AllergyArguments(QStringLiteral("H1"), codes, QStringLiteral("DUST"));
    // Fourteen is the patient number, twelve code slots and the free text. The text stands at
    // index 6, with five slots before it and seven after.
    ASSERT_EQ(args.size(), 14);
    EXPECT_EQ(args.mid(0, 7), (QVariantList{QStringLiteral("H1"), QStringLiteral("F3"), QStringLiteral("M1"),
                                            QStringLiteral("O2"), QString(), QString(), QStringLiteral("DUST")}));
    for (int i = 7; i < 14; ++i)
        EXPECT_EQ(args[i].toString(), QString());

    QList<bool> past(18, false);
    past[0] = past[17] = true;
    // The stored history codes count from one, so boxes 0 and 17 become "1" and "18", and the two
    // unused slots are empty.
    EXPECT_EQ(PackTicked<4>(past, &IndexCode), (std::array<QString, 4>{"1", "18", "", ""}));

    // The way back from a stored entry to its box: "18" of 18 boxes gives box 17, while "19", "0",
    // an empty text, a fraction and a letter give -1. Blanks around the number are ignored.
    const struct
    {
        const char* entry;
        int boxes;
        int box;
    } entries[] = {{"1", 18, 0}, {"18", 18, 17}, {"19", 18, -1}, {"0", 18, -1}, {"", 18, -1}, {"1.5", 18, -1},
                   {"x", 8, -1}, {" 3", 3, 2}};
    for (const auto& c : entries)
        EXPECT_EQ(HistoryBox(QString::fromLatin1(c.entry), c.boxes), c.box) << c.entry;
    EXPECT_EQ(AllergyBox(QStringLiteral("O1")), 10);
    EXPECT_EQ(AllergyBox(QStringLiteral("Z9")), -1);
}

TEST(SeafarerControls, SettersThatIgnoreValuesAndTheReset)
{
    QZPhysicalExam exam;
    exam.SetPainScale(2);
    EXPECT_EQ(exam.GetPainScale(), 2);
    // A pain scale of 4 is ignored and the 2 stays, whereas 0 is taken and clears the scale.
    exam.SetPainScale(4);
    EXPECT_EQ(exam.GetPainScale(), 2);
    exam.SetPainScale(0);
    EXPECT_EQ(exam.GetPainScale(), 0);
    // A half-checked box does not count as a choice.
    exam.chkPainScale[0]->setCheckState(Qt::PartiallyChecked);
    EXPECT_EQ(exam.GetPainScale(), 0);

    exam.SetHR(QStringLiteral("72"));
    // The heart rate setter ignores "0" and an empty value, so the earlier 72 survives. The
    // temperature below has no such rule and stores "0".
    exam.SetHR(QStringLiteral("0"));
    exam.SetHR(QString());
    EXPECT_EQ(exam.GetHR(), QStringLiteral("72"));
    exam.SetTemp(QStringLiteral("0"));
    EXPECT_EQ(exam.GetTemp(), QStringLiteral("0"));
    exam.SetBP(QStringLiteral(" 120/80 "));
    EXPECT_EQ(exam.GetBP(), QStringLiteral(" 120/80 "));
    exam.SetPain(1);
    // Zero cannot clear this value; only Reset brings it back to 0. The smoker setting further
    // down behaves alike, though there 2 does replace 1.
    exam.SetPain(0);
    EXPECT_EQ(exam.GetPain(), 1);
    exam.Reset();
    EXPECT_EQ(exam.GetPain(), 0);
    EXPECT_EQ(exam.GetHR(), QString());

    QZPersonalSocialHistory social;
    social.SetSmoker(1);
    social.SetSmoker(0);
    EXPECT_EQ(social.GetSmoker(), 1);
    social.SetSmoker(2);
    EXPECT_EQ(social.GetSmoker(), 2);
    social.Reset();
    EXPECT_EQ(social.GetSmoker(), 0);

    QZPastMedicalHistory past;
    EXPECT_EQ(past.GetPastHistory(2), QStringLiteral("0"));
    // The getter counts from one: item 2 returns the second number, set to 1 here, and item 5
    // returns the text.
    past.SetPastHistory(0, 1, 0, 0, QStringLiteral("GOUT"));
    EXPECT_EQ(past.GetPastHistory(2), QStringLiteral("1"));
    EXPECT_EQ(past.GetPastHistory(5), QStringLiteral("GOUT"));
    QZFamilyMedicalHistory family;
    // The family history has no item 5, and asking for it throws instead of returning an empty
    // text.
    EXPECT_THROW(family.GetPastHistory(5), std::out_of_range);
    // A disabled frame still shows what was set.
    EXPECT_FALSE(past.frame8->isEnabled());
    EXPECT_TRUE(past.Check[1]->isChecked());
}

TEST(ScheduleRequestValues, TwentySevenValuesInTheProcedureOrder)
{
    ScheduleRequestInput in;
    in.ScheduleDate = QDate(2026, 12, 15);
    // This is not a clock time, so the request is dated at midnight and the words themselves
    // travel in the last value, index 26.
    in.StartTime = QStringLiteral("on call pm");
    in.PatientName = QStringLiteral("DELA PAZ, ROSARIO");
    in.ProcedureName = QStringLiteral("APPENDECTOMY");
    in.ProcedureCode = QStringLiteral("OR01");
    in.SurgeonName = QStringLiteral("SANTOS, JOSE");
    in.SurgeonCode = QStringLiteral("D0101");
    // The empty middle entry is deliberate: D0102 is expected at index 14 and D0104 at 18, with 16
    // and 17 blank.
    in.CoSurgeonCodes = {QStringLiteral("D0102"), QString(), QStringLiteral("D0104")};
    in.IdNum = QStringLiteral("240001B");
    in.HospNum = QStringLiteral("10001");
    in.StationID = QStringLiteral("ER");
    in.UserID = QStringLiteral("N1002");
    in.Remarks = QStringLiteral("NPO");
    const QVariantList v = ScheduleRequestValues(in);
    ASSERT_EQ(v.size(), kScheduleRequestValues);
    EXPECT_EQ(v[0].toString(), QStringLiteral("12/15/2026 00:00:00"));
    EXPECT_EQ(v[2], v[0]);
    // The description keeps the label of a part that was not given, so it ends in
    // "Anesthesiologist : " with nothing behind it.
    EXPECT_EQ(v[1].toString(), QStringLiteral("Patient Name :DELA PAZ, ROSARIO Procedure :APPENDECTOMY Surgeon:SANTOS, "
                                              "JOSE Anesthesiologist : "));
    EXPECT_EQ(v[3].toString(), QStringLiteral("240001B"));
    EXPECT_EQ(v[4].toString(), QStringLiteral("N1002"));
    EXPECT_EQ(v[5].toString(), QStringLiteral("OR01"));
    EXPECT_EQ(v[14].toString(), QStringLiteral("D0102"));
    EXPECT_EQ(v[18].toString(), QStringLiteral("D0104"));
    for (int i : {11, 12, 13, 16, 17})
        EXPECT_EQ(v[i].toString(), QString()) << i;
    // No clearance entered for this request.
    for (int i : {19, 20, 21, 22})
        EXPECT_EQ(v[i].toString(), QStringLiteral("0")) << i;
    EXPECT_EQ(v[23].toString(), QString());
    EXPECT_EQ(v[25].toString(), QStringLiteral("APPENDECTOMY"));
    EXPECT_EQ(v[26].toString(), QStringLiteral("on call pm"));

    // The same request with a real time: index 0 now carries the hour, and index 26, which held
    // the words, becomes empty.
    in.StartTime = QStringLiteral("1:00:00 PM");
    in.Clearance.intOp3 = 2;
    in.Clearance.strBlood = QStringLiteral("2 UNITS");
    const QVariantList timed = ScheduleRequestValues(in);
    EXPECT_EQ(timed[0].toString(), QStringLiteral("12/15/2026 1:00:00 PM"));
    EXPECT_EQ(timed[21].toString(), QStringLiteral("2"));
    EXPECT_EQ(timed[23].toString(), QStringLiteral("2 UNITS"));
    EXPECT_EQ(timed[26].toString(), QString());
}

TEST(ScheduleRequestValues, StartTimes)
{
    const QDate d(2026, 12, 15);
    // An empty time means midnight, while words that are no time, such as "after lunch", give no
    // value at all. Callers must tell the two apart.
    EXPECT_EQ(RequestedStart(d, QString()), QDateTime(d, QTime(0, 0)));
    EXPECT_EQ(RequestedStart(d, QStringLiteral("1:00:00 PM")), QDateTime(d, QTime(13, 0)));
    EXPECT_EQ(RequestedStart(d, QStringLiteral("2:30 am")), QDateTime(d, QTime(2, 30)));
    EXPECT_EQ(RequestedStart(d, QStringLiteral("14:15")), QDateTime(d, QTime(14, 15)));
    EXPECT_FALSE(RequestedStart(d, QStringLiteral("after lunch")).has_value());
    EXPECT_TRUE(IsUntimedStart(QStringLiteral("Emergency")));
    EXPECT_FALSE(IsUntimedStart(QStringLiteral("ON CALL")));
    const QStringList entries = StartTimeEntries();
    // One entry per full hour with no midnight: index i stands for hour i + 1, so index 11 is noon
    // and the last, index 22, is 11 PM.
    ASSERT_EQ(entries.size(), 23);
    EXPECT_EQ(entries.first(), QStringLiteral("1:00:00 AM"));
    EXPECT_EQ(entries[11], QStringLiteral("12:00:00 PM"));
    EXPECT_EQ(entries.last(), QStringLiteral("11:00:00 PM"));
    // The minutes are dropped, not rounded: 14:37 falls to 2 PM although 3 PM is nearer.
    EXPECT_EQ(HourEntry(QTime(14, 37)), QStringLiteral("2:00:00 PM"));
}
