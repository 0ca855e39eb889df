// The laboratory request form's header read on its page, for the form of an order save and for a
// reprint, with and without the LOA and approval numbers: every value after the requesting doctor
// stands under a caption of its own.
#include "chart/orders/LabRequestForm.h"
#include "shell/reports/DemoReports.h"

#include <gtest/gtest.h>

namespace {

class LabRequestFormPage : public DemoReports
{
};

// The user who signed in for the save (N1001), as the employee file names him.
const QString kEncoder = QStringLiteral("DALISAY, MARICEL RAMOS");

TEST_F(LabRequestFormPage, EveryValueAfterTheDoctorHasItsCaption)
{
    // VILLANUEVA's ER visit, the HMO numbers his visit keeps.
    db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET LOANum = 'LOA-5501', HMOApprovalNum = 'APP-7702' "
                           "WHERE IDNum = '240002B'"));
    struct Case
    {
        const char* name;
        bool withLoaApproval;
        const char* mark;
        std::vector<ExpectedLine> table;
        const char* notPrinted; // a caption the form leaves out
    };
    const Case cases[] = {
        {"order save",
         false,
         "",
         {{QStringLiteral("Requesting doctor:"), QStringLiteral("SALVADOR, ERNESTO")},
          {QStringLiteral("Encoded by:"), kEncoder},
          {QStringLiteral("Section:"), QStringLiteral("HEMATOLOGY")}},
         "Approval No.:"},
        {"order save with the HMO numbers",
         true,
         "",
         {{QStringLiteral("Requesting doctor:"), QStringLiteral("SALVADOR, ERNESTO")},
          {QStringLiteral("Approval No.:"), QStringLiteral("APP-7702")},
          {QStringLiteral("LOA No.:"), QStringLiteral("LOA-5501")},
          {QStringLiteral("Encoded by:"), kEncoder},
          {QStringLiteral("Section:"), QStringLiteral("HEMATOLOGY")}},
         "REPRINTED COPY"},
        {"reprint",
         false,
         "D",
         {{QStringLiteral("Requesting doctor:"), QStringLiteral("SALVADOR, ERNESTO")},
          {QStringLiteral("Encoded by:"), kEncoder + QStringLiteral("   REPRINTED COPY")},
          {QStringLiteral("Section:"), QStringLiteral("HEMATOLOGY")}},
         "LOA No.:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chart::LabFormContext ctx;
        ctx.hospNum = QStringLiteral("10002");
        ctx.idNum = QStringLiteral("240002B");
        ctx.patientName = QStringLiteral("VILLANUEVA, MARCO SANTOS");
        ctx.age = QStringLiteral("38");
        ctx.sex = QStringLiteral("M");
        ctx.room = QStringLiteral("ER/OPD");
        ctx.userId = QStringLiteral("N1001");
        ctx.workstation = QStringLiteral("WS1");
        ctx.doctorName = QStringLiteral("SALVADOR, ERNESTO");
        ctx.withLoaApproval = c.withLoaApproval;
        ctx.formMark = QString::fromLatin1(c.mark);
        const QStringList page = Print(QStringLiteral("LabRequestForm.RPT"),
                                       chart::LabFormParameters(db.Conn(), ctx, {QStringLiteral("HEMATOLOGY"), false}));
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(MisprintedLines(page, c.table).toStdString(), "") << page.join(u'|').toStdString();
        EXPECT_FALSE(page.join(u' ').contains(QLatin1String(c.notPrinted))) << page.join(u'|').toStdString();

        // The site's reprint form lays the same values out in boxes.
        const QStringList boxes = Print(QStringLiteral("LabRequestForm_Reprint.RPT"),
                                        chart::LabFormParameters(db.Conn(), ctx, {QStringLiteral("HEMATOLOGY"), false}));
        const QString signedBy =
            c.withLoaApproval ? kEncoder + QStringLiteral("   Approval No.: APP-7702   LOA No.: LOA-5501") : kEncoder;
        std::vector<ExpectedLine> boxTable{{QStringLiteral("Section:"), QStringLiteral("HEMATOLOGY")}};
        if (!*c.mark) // the mark's box follows the signer's without a gap
            boxTable.push_back({QStringLiteral("Printed by:"), signedBy});
        EXPECT_EQ(MisprintedLines(boxes, boxTable).toStdString(), "") << boxes.join(u'|').toStdString();
        EXPECT_EQ(boxes.contains(QStringLiteral("REPRINTED COPY")), *c.mark != 0) << boxes.join(u'|').toStdString();
        EXPECT_EQ(boxes.count(QStringLiteral("HEMATOLOGY")), 1) << boxes.join(u'|').toStdString();
    }
}

// A STAT exam and a routine one, staged as the order save stages them (their flags) and as the
// reprint does ("STAT" or "ROUTINE"): both forms print each exam's type as the header names it.
TEST_F(LabRequestFormPage, EachExamPrintsItsRequestTypeAsTheHeaderNamesIt)
{
    for (const bool stagedAsText : {false, true}) {
        SCOPED_TRACE(stagedAsText ? "staged as text" : "staged as flag");
        chart::LabFormContext ctx;
        ctx.idNum = QStringLiteral("240002B");
        ctx.userId = QStringLiteral("N1001");
        ctx.workstation = QStringLiteral("WS1");
        ctx.stageTypeText = stagedAsText;
        const QString section = QStringLiteral("HEMATOLOGY");
        chart::StageLabRows(db.Conn(), ctx,
                            {{section, QStringLiteral("Y"), QStringLiteral("L001"), QStringLiteral("S01"),
                              QStringLiteral("R-1"), QString(), QDateTime()},
                             {section, QStringLiteral("N"), QStringLiteral("L002"), QStringLiteral("S03"),
                              QStringLiteral("R-2"), QString(), QDateTime()}});
        const QVariantList values = chart::LabFormParameters(db.Conn(), ctx, {section, true});
        Print(QStringLiteral("LabRequestForm.RPT"), values);
        ASSERT_EQ(shown.size(), 1);
        for (const auto& [exam, type] : {std::pair{"L001", "STAT"}, std::pair{"L002", "ROUTINE"}}) {
            SCOPED_TRACE(exam);
            EXPECT_EQ(printed::CellOf(*shown.last().document, QStringLiteral("Code"), QLatin1String(exam),
                                      QStringLiteral("STAT"))
                          .value_or(QStringLiteral("(no line)")),
                      QLatin1String(type))
                << PrintedLines(*shown.last().document).join(u'|').toStdString();
        }
        // The site's reprint form: the same two types, no flag.
        const QStringList boxes = Print(QStringLiteral("LabRequestForm_Reprint.RPT"), values);
        EXPECT_EQ(boxes.count(QStringLiteral("ROUTINE")), 1) << boxes.join(u'|').toStdString();
        EXPECT_FALSE(boxes.contains(QStringLiteral("Y")) || boxes.contains(QStringLiteral("N")))
            << boxes.join(u'|').toStdString();
    }
}

} // namespace
