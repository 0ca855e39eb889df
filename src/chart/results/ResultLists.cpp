/*
 * Holds the fixed column plans of the results lists, the steps that lay a grid out from a plan,
 * small helpers for row text, and the calls that open a printed report. A plan pairs each grid
 * column after the first with a width and a record set field. LayOutResultList applies the
 * captions and widths, and FillResultList then writes the records by those field names. Reports
 * need their calls in order: load the main report, then its subreports, then show it.
 */
#include "chart/results/ResultLists.h"

#include "foundation/Globals.h"
#include "shell/reports/ReportLoader.h"
#include "ui/ListOffer.h"

#include <QTextEdit>

namespace chart {

namespace {

using Col = ResultListLayout::Column;

// Plan shared by the lists that end in a doctor's three name fields and an interpretation. Only
// the field behind column 1 varies: the fill finds fields by name, so the caller must pass the
// spelling its record set uses, with or without the closing point.
ResultListLayout DoctorList(const QString& transNoField)
{
    return {9,
            QStringLiteral(" |<Trans. No |<Exam. Name               |<Trans. Date        |<Result Date       "
                           "|<DR. Lastname |<DR. Firstname |<DR. Middlename |<Interpretation"),
            {Col{1000, transNoField}, Col{3000, QStringLiteral("EXAM. NAME")}, Col{2000, QStringLiteral("TRANS. DATE")},
             Col{2000, QStringLiteral("RESULT DATE")}, Col{1500, QStringLiteral("DR. LASTNAME")},
             Col{1500, QStringLiteral("DR. FIRSTNAME")}, Col{1500, QStringLiteral("Dr. MiddleName")},
             Col{1500, QStringLiteral("Interpretation")}}};
}

} // namespace

const ResultListLayout& RadiologyListLayout()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // The same goes for the other lists' plans.
    static const ResultListLayout layout = DoctorList(QStringLiteral("TRANS. NO"));
    return layout;
}

const ResultListLayout& NuclearListLayout()
{
    static const ResultListLayout layout = DoctorList(QStringLiteral("TRANS. NO."));
    return layout;
}

const ResultListLayout& PulmoListLayout()
{
    // Adds a tenth column to the shared plan. Its empty field makes the fill skip it, and its
    // width of 0 leaves it as narrow as column 0. The format still has nine captions;
    // LayOutResultList pads the tenth with an empty one.
    static const ResultListLayout layout = [] {
        ResultListLayout l = DoctorList(QStringLiteral("TRANS. NO."));
        l.cols = 10;
        l.columns.push_back(Col{0, QString()});
        return l;
    }();
    return layout;
}

const ResultListLayout& LabListLayout()
{
    static const ResultListLayout layout{
        7,
        QStringLiteral(" |<Request No.|<Result Date/Time  |<Exam. Code  |<Exam. Name               "
                       "|<Section Name             |<Reference"),
        {Col{1000, QStringLiteral("RequestNum")}, Col{2000, QStringLiteral("Resultdate")},
         Col{1000, QStringLiteral("LabExamID")}, Col{4000, QStringLiteral("LabExam")},
         Col{2000, QStringLiteral("SectionName")}, Col{1000, QStringLiteral("Reference")}}};
    return layout;
}

const ResultListLayout& HeartListLayout()
{
    // The closing bar makes the format split into nine captions for eight columns;
    // LayOutResultList cuts the empty ninth.
    static const ResultListLayout layout{
        8,
        QStringLiteral(" |<Trans. No |<Exam. Name               |<Trans. Date        |<Result Date       |<FORM "
                       "|<ATTN. DOCTOR             |<CARDIOLOGIST             |"),
        {Col{1000, QStringLiteral("Request No.")}, Col{3000, QStringLiteral("EXAMINATION NAME")},
         Col{2000, QStringLiteral("TRANS. DATE")}, Col{2000, QStringLiteral("RESULT DATE")},
         Col{1000, QStringLiteral("Form")}, Col{4000, QStringLiteral("ATTN. DOCTOR")},
         Col{4000, QStringLiteral("CARDIOLOGIST")}}};
    return layout;
}

const ResultListLayout& PTListLayout()
{
    static const ResultListLayout layout{
        8,
        QStringLiteral(" |<REF. NO |<REQ. NO |<EXAM. NAME |<RESULT DATE |<RESULT |<INITIALEVALUATION |<ENDORSEMENT "),
        {Col{1000, QStringLiteral("REF. NO")}, Col{1000, QStringLiteral("REQ. NO")},
         Col{2500, QStringLiteral("EXAM. NAME")}, Col{1200, QStringLiteral("RESULT DATE")},
         Col{2000, QStringLiteral("result")}, Col{2000, QStringLiteral("INITIALEVALUATION")},
         Col{2000, QStringLiteral("Endorsement")}}};
    return layout;
}

const ResultListLayout& NeuroListLayout()
{
    // Captions and fields are matched by position alone: the third caption, "Trans. Date", stands
    // over the field "Request Date/Time". Moving one means moving the other.
    static const ResultListLayout layout{
        8,
        QStringLiteral(" |<Exam. No  |<Exam. Name               |<Trans. Date        |<Charge Slip|<Request No.|<Section"
                       "|<File Number"),
        {Col{1000, QStringLiteral("Code")}, Col{3000, QStringLiteral("Description")},
         Col{2000, QStringLiteral("Request Date/Time")}, Col{1000, QStringLiteral("Charge Slip")},
         Col{1000, QStringLiteral("Request No.")}, Col{1000, QStringLiteral("Section")},
         Col{1000, QStringLiteral("File Number")}}};
    return layout;
}

void EmptyBox(QTextEdit& box)
{
    if (!box.document()->isEmpty())
        box.clear();
}

void LayOutResultList(ui::FlexGrid& grid, const ResultListLayout& layout, int blankRows)
{
    const RedrawOff quiet(grid); // laid out once, at the end
    grid.Clear();
    // A load without records still gets two rows, the header and one blank; five records get six.
    grid.SetRows(1 + std::max(1, blankRows));
    // The captions cut or padded to the list's columns: the grid keeps its number of columns
    // from one load to the next instead of taking one away and back each time.
    QStringList captions = layout.format.split(u'|');
    captions.resize(layout.cols);
    grid.SetFormatString(captions.join(u'|'));
    grid.SetCols(layout.cols);
    grid.SetFixedRows(1);
    grid.SetFixedCols(1);
    for (int r = 1; r < grid.Rows(); ++r) {
        for (int c = 0; c < grid.Cols(); ++c)
            grid.SetTextMatrix(r, c, QString());
    }
    // Column 0 must be set first, because the loop adds its width to each planned one: 1000
    // becomes 1001.
    grid.SetColWidth(0, 1);
    for (int i = 0; i < layout.columns.size() && i + 1 < layout.cols; ++i)
        grid.SetColWidth(i + 1, grid.ColWidth(0) + layout.columns.at(i).width);
}

int FillResultList(ui::FlexGrid& grid, db::Recordset& rs, const ResultListLayout& layout)
{
    // Four arguments select the template in the header, so this does not call itself; the empty
    // function is for lists with nothing to add per row.
    return FillResultList(grid, rs, layout, [](int) {});
}

QString CurrentRowText(const ui::FlexGrid* list, int c)
{
    const int r = ui::ChosenRow(*list);
    // A negative row, or one past the end of the grid, gives empty text instead of an out-of-range
    // read. The list must not be null, and c must be zero or more.
    return r >= 0 && r < list->Rows() && c < list->Cols() ? list->TextMatrix(r, c) : QString();
}

QString DoctorText(const QString& last, const QString& first, const QString& middle)
{
    // "Cruz", "Ana" and "B" give "Cruz , Ana B". The separators stay even when all three names are
    // empty, so the result is never an empty string.
    return last + QStringLiteral(" , ") + first + u' ' + middle;
}

} // namespace chart

namespace chart {

void LoadResultReport(const QString& file, const QVariantList& values)
{
    // The caller gives the file name only, since the folder is put in front here. The values must
    // be complete at this point: the show step takes none.
    shell::LoadReport(foundation::ProgramFolder() + QStringLiteral("\\Reports\\") + file, values);
}

void ShowLoadedResultReport(const QString& caption)
{
    shell::ShowReport(false, caption, false, false, 125);
}

void ShowResultReport(const QString& file, const QVariantList& values, const QString& caption)
{
    // If the load raises, the show step is not reached.
    LoadResultReport(file, values);
    ShowLoadedResultReport(caption);
}

void LoadResultSubreport(const QString& name, const QVariantList& values)
{
    // Names no main report, so call it after LoadResultReport and before ShowLoadedResultReport.
    shell::LoadSubreport(name, values);
}

} // namespace chart
