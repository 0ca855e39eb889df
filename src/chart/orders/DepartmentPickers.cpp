/*
 * Sets up the exam pickers of five departments. Each constructor hands its department code, texts,
 * widget names and database source to the shared ExamPicker, then gives the window its object name
 * and a fixed frame. The working of the pickers lies in that base class; audiometry alone makes
 * one further call, to do without prices.
 */
#include "chart/orders/DepartmentPickers.h"

namespace chart {

namespace {

// Fixed border, no close box, no minimise or maximise button.
void FixedPickerWindow(QDialog& picker, const char* name)
{
    picker.setObjectName(QString::fromLatin1(name));
    // setWindowFlags replaces the whole set, so Qt::Dialog is repeated to keep this a dialog
    // window. CustomizeWindowHint switches off the default title bar buttons, leaving just the
    // title that is asked for. The call belongs before the window is shown, because changing the
    // flags hides a visible widget.
    picker.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint);
}

} // namespace

// The seven strings have the same type and are told apart by position alone, so the compiler does
// not notice two that are swapped.
frmCTfile::frmCTfile(QWidget* parent)
    : ExamPicker(QStringLiteral("CT"),
                 QStringLiteral("CT Scan Examinations"),
                 QStringLiteral("lstListCT"),
                 QStringLiteral("txtCtdept"),
                 QStringLiteral("cmdCTExit"),
                 QStringLiteral("&Close"),
                 QStringLiteral("STATION..CTExams"),
                 parent)
{
    FixedPickerWindow(*this, "frmCTfile");
}

// The code "HS" is also an entry of the price table list in ExamPricing.cpp, so a change has to be
// made in both places; the same holds for "CT", "NU" and "PT".
frmHeart::frmHeart(QWidget* parent)
    : ExamPicker(QStringLiteral("HS"),
                 QStringLiteral("Heart Station Examinations"),
                 QStringLiteral("lstListHS"),
                 QStringLiteral("txtHSDept"),
                 QStringLiteral("cmdHSexit"),
                 QStringLiteral("&Close"),
                 QStringLiteral("STATION..HSExams"),
                 parent)
{
    FixedPickerWindow(*this, "frmHeart");
}

frmNuclear::frmNuclear(QWidget* parent)
    : ExamPicker(QStringLiteral("NU"),
                 QStringLiteral("Nuclear Medicine Examinations"),
                 QStringLiteral("lstListNuclear"),
                 QStringLiteral("txtNUDept"),
                 QStringLiteral("cmdNUexit"),
                 QStringLiteral("&Close"),
                 QStringLiteral("STATION..NuclearExams"),
                 parent)
{
    FixedPickerWindow(*this, "frmNuclear");
}

frmPTFile::frmPTFile(QWidget* parent)
    : ExamPicker(QStringLiteral("PT"),
                 QStringLiteral("PTExaminations"),
                 QStringLiteral("lstListPT"),
                 QStringLiteral("txtPtDept"),
                 QStringLiteral("cmdPTExit"),
                 QStringLiteral("&Close"),
                 QStringLiteral("STATION..PTExams"),
                 parent)
{
    FixedPickerWindow(*this, "frmPTFile");
}

// "AU" has no entry in the price table list of ExamPricing.cpp.
frmAudio::frmAudio(QWidget* parent)
    : ExamPicker(QStringLiteral("AU"),
                 QStringLiteral("Audiometry Examinations"),
                 QStringLiteral("lstListAudio"),
                 QStringLiteral("txtAUDept"),
                 QStringLiteral("cmdAUexit"),
                 QStringLiteral("&Close"),
                 QStringLiteral("STATION..AudioExams"),
                 parent)
{
    FixedPickerWindow(*this, "frmAudio");
    WithoutPrices();
}

} // namespace chart
