/*
 * Searches the patient master by name, sex, hospital number, birth date or age, and hands the
 * chosen hospital number back through G().SearchDialogHospNum. The constructor builds the
 * controls, connects them and clears that global. Showing the dialog, or coming back to it from
 * another window, runs Activate, which searches at once if a last name is present. Search fills
 * the grid and sets m_hasMatches and m_searchFailed, which NewRegistration and changeEvent read
 * later. The ways out differ in what they leave in the global: a row's or card's number, an empty
 * text for a new patient, or what was already there.
 */
#include "registration/frmMasterSearch.h"

#include "db/Connection.h"
#include "db/Recordset.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/SharedHelpers.h"
#include "registration/CardReader.h"
#include "registration/frmRegister.h"
#include "text/Convert.h"
#include "ui/FlexGrid.h"
#include "ui/KeyFilter.h"
#include "ui/ListOffer.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace registration {

using foundation::G;

namespace {

const QString kGuideline = QStringLiteral(
    "Computer records indicate that the following patient may have been confined in this hospital. Please verify "
    "this with the patient/guardian, be certain to check the name, date of birth and address. If the patient(s) "
    "displayed does not match the current admission, press ESC or Click on the 'Close' botton to continue. If the "
    "patient appears on the list,  highlight the name and press ENTER or double click...");

const QString kNotification = QStringLiteral("Notification");

// Grid columns of the search result; the row choice reads the hospital number.
enum Column
{
    // These positions are also those of the procedure's result, because Search copies result
    // column c into grid column c. The hospital number must therefore stay the fourth column in
    // both.
    ColLastName = 0,
    ColHospNum = 3,
    ColCount = 7
};
// One width per column, in the order of the headings in ResetPatientGrid. A new column needs a
// heading, a width and a larger ColCount together.
const int kWidths[ColCount] = {2000, 2000, 2000, 1000, 1100, 600, 6400};

// The age a box asks for: the absolute value rounded to a whole number (half to even), 0 for a
// box without a number. The procedure takes a 16-bit figure, so larger ages are clamped to it.
int AgeOf(const QLineEdit* box)
{
    // Examples: -2.5 becomes 2.5 and rounds to 2, 3.5 rounds to 4, and 40000 is returned as 32767.
    const double value = std::fabs(text::Val(box->text()));
    constexpr double kMax = std::numeric_limits<qint16>::max();
    // Written as a negated "less than" so that a NaN, for which each comparison is false, is
    // clamped as well and never reaches the cast.
    if (!(value < kMax)) // also catches an infinite figure
        return static_cast<int>(kMax);
    return static_cast<int>(std::nearbyint(value));
}

// Qt does not let the checked button of an auto-exclusive group be unchecked by setChecked(false).
// The exclusivity is therefore lifted for the change and then put back as it was.
void Deselect(QRadioButton* option)
{
    const bool exclusive = option->autoExclusive();
    option->setAutoExclusive(false);
    option->setChecked(false);
    option->setAutoExclusive(exclusive);
}

// The registration window the chosen hospital number goes to: the one the search was opened
// from, else the open one.
frmRegister* RegistrationWindow(QWidget* from)
{
    // The walk starts at the given widget itself and goes up through its parents. A null start
    // skips the loop and goes straight to the top-level windows.
    for (QWidget* w = from; w; w = w->parentWidget()) {
        if (auto* form = qobject_cast<frmRegister*>(w))
            return form;
    }
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* form = qobject_cast<frmRegister*>(top))
            return form;
    }
    return nullptr;
}

} // namespace

frmMasterSearch::frmMasterSearch(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMasterSearch"));
    setWindowTitle(QStringLiteral(" "));
    // The controls must exist before they are connected, and the connections must exist before a
    // caller uses the setters, since typing into a box is what enables Search.
    BuildControls();
    ConnectControls();

    // The load.
    ResetPatientGrid();
    tabSearch->setCurrentIndex(0);
    // Called directly because tab 0 is already current once the tabs are added, so
    // setCurrentIndex(0) emits no currentChanged and the other two frames would stay visible.
    tabSearch_Click(0);
    m_searchBy = QStringLiteral("Name");
    // Cleared here so that closing the window without a choice does not return a number from an
    // earlier search.
    G().SearchDialogHospNum.clear();
    m_sex.clear();
    vkCommand1[3]->setEnabled(false);
    // Search stays disabled until there is something to look for: text in a name box or the card
    // number box, or a gender choice. New Search and Search itself also enable it.
    vkCommand1[0]->setEnabled(false);
    txtHospNum->setReadOnly(false);
    lblGuideline->setText(kGuideline);
}

void frmMasterSearch::BuildControls()
{
    lblTitle = ui::named<QLabel>(this, QStringLiteral("lblTitle"), QStringLiteral("Patient Search"));
    QFont titleFont = lblTitle->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    lblTitle->setFont(titleFont);

    auto* fraCriteria = ui::named<QGroupBox>(this, QStringLiteral("fraCriteria"));
    const QStringList nameCaptions{QStringLiteral("Last Name"), QStringLiteral("First Name"),
                                   QStringLiteral("Middle Name")};
    for (int i = 0; i < 3; ++i)
        txtName[i] = ui::named<QLineEdit>(fraCriteria, QStringLiteral("txtName_%1").arg(i));
    // The gender buttons share this parent and the age buttons share fraTab[2]. Qt makes radio
    // buttons exclusive per parent, so a choice in one group does not clear the other.
    fraGender = ui::named<QGroupBox>(fraCriteria, QStringLiteral("fraGender"), QStringLiteral("Gender"));
    Option1 = {ui::named<QRadioButton>(fraGender, QStringLiteral("Option1_0"), QStringLiteral("Male")),
               ui::named<QRadioButton>(fraGender, QStringLiteral("Option1_1"), QStringLiteral("Female"))};
    OptNone = ui::named<QRadioButton>(fraGender, QStringLiteral("OptNone"), QStringLiteral("Both"));
    txtBirthYear = ui::named<QLineEdit>(fraCriteria, QStringLiteral("txtBirthYear"));
    txtBirthYear->setMaxLength(4);
    cboBirthMonth = ui::named<QComboBox>(fraCriteria, QStringLiteral("cboBirthMonth"));
    cboBirthDay = ui::named<QComboBox>(fraCriteria, QStringLiteral("cboBirthDay"));
    // Items start at 1, so an item's index is the month or day minus one. SetBirthDate relies on
    // this.
    for (int m = 1; m <= 12; ++m)
        cboBirthMonth->addItem(QString::number(m));
    for (int d = 1; d <= 31; ++d)
        cboBirthDay->addItem(QString::number(d));
    // Adding the first item to an empty combo box selects it. Index -1 undoes that, so an
    // untouched box gives an empty text to the birth date key instead of "1".
    cboBirthMonth->setCurrentIndex(-1);
    cboBirthDay->setCurrentIndex(-1);
    txtHospNum = ui::named<QLineEdit>(fraCriteria, QStringLiteral("txtHospNum"));
    txtHospNum->setProperty("enterHandled", true); // Enter scans the card number
    vkCommand3 = ui::named<QPushButton>(fraCriteria, QStringLiteral("vkCommand3"), QStringLiteral("SCAN"));

    tabSearch = ui::named<QTabBar>(this, QStringLiteral("tabSearch"));
    // In a tab caption a single ampersand would mark a shortcut key; the doubled one shows as "&".
    tabSearch->addTab(QStringLiteral("Name && Sex"));
    tabSearch->addTab(QStringLiteral("Hosp.No."));
    tabSearch->addTab(QStringLiteral("Birth && Age"));
    for (int i = 0; i < 3; ++i)
        fraTab[i] = ui::named<QGroupBox>(this, QStringLiteral("fraTab_%1").arg(i));
    auto* lblHospNumTab = ui::named<QLabel>(fraTab[1], QStringLiteral("lblHospNumTab"), QStringLiteral("Hospital Number"));
    auto* lblAge = ui::named<QLabel>(fraTab[2], QStringLiteral("lblAge"), QStringLiteral("AGE:"));
    optAge = {ui::named<QRadioButton>(fraTab[2], QStringLiteral("optAge_0"), QStringLiteral("Equal to")),
              ui::named<QRadioButton>(fraTab[2], QStringLiteral("optAge_1"), QStringLiteral("Between"))};
    for (int i = 0; i < 3; ++i) {
        txtAge[i] = ui::named<QLineEdit>(fraTab[2], QStringLiteral("txtAge_%1").arg(i));
        txtAge[i]->setMaxLength(6);
    }
    auto* lblAnd = ui::named<QLabel>(fraTab[2], QStringLiteral("lblAnd"), QStringLiteral("and"));

    auto* fraGuideline = ui::named<QGroupBox>(this, QStringLiteral("fraGuideline"), QStringLiteral("Guideline:"));
    lblGuideline = ui::named<QLabel>(fraGuideline, QStringLiteral("lblGuideline"));
    lblGuideline->setWordWrap(true);
    Animation1 = ui::named<QProgressBar>(this, QStringLiteral("Animation1"));
    Animation1->setRange(0, 0); // keeps moving, as the search animation did
    Animation1->setTextVisible(false);
    Animation1->setMaximumHeight(12);
    Animation1->setVisible(false);
    grdPatient = ui::named<ui::FlexGrid>(this, QStringLiteral("grdPatient"));
    grdPatient->SetSelectionMode(ui::FlexGrid::flexSelectionByRow);

    // The position in this array is the button's fixed number, and index 2 has no button. Code
    // that loops over the array must test for nullptr.
    vkCommand1 = {ui::named<QPushButton>(this, QStringLiteral("vkCommand1_0"), QStringLiteral("&Search")),
                  ui::named<QPushButton>(this, QStringLiteral("vkCommand1_1"), QStringLiteral("&New Search")),
                  nullptr,
                  ui::named<QPushButton>(this, QStringLiteral("vkCommand1_3"), QStringLiteral("New &Registration"))};
    vkCommand2 = ui::named<QPushButton>(this, QStringLiteral("vkCommand2"), QStringLiteral("&Previous Records"));
    cmdClose = ui::named<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));

    // Layout.
    auto* criteria = new QGridLayout(fraCriteria);
    for (int i = 0; i < 3; ++i) {
        criteria->addWidget(new QLabel(nameCaptions.at(i), fraCriteria), 0, i);
        criteria->addWidget(txtName[i], 1, i);
    }
    auto* gender = new QHBoxLayout(fraGender);
    gender->addWidget(Option1[0]);
    gender->addWidget(Option1[1]);
    gender->addWidget(OptNone);
    criteria->addWidget(fraGender, 0, 3, 2, 1);
    criteria->addWidget(new QLabel(QStringLiteral("DATE OF BIRTH:"), fraCriteria), 2, 0);
    auto* birth = new QHBoxLayout;
    birth->addWidget(new QLabel(QStringLiteral("Year"), fraCriteria));
    birth->addWidget(txtBirthYear);
    birth->addWidget(new QLabel(QStringLiteral("Month"), fraCriteria));
    birth->addWidget(cboBirthMonth);
    birth->addWidget(new QLabel(QStringLiteral("Day"), fraCriteria));
    birth->addWidget(cboBirthDay);
    criteria->addLayout(birth, 2, 1, 1, 2);
    auto* card = new QHBoxLayout;
    card->addWidget(new QLabel(QStringLiteral("HOSPITAL CARD NO."), fraCriteria));
    card->addWidget(txtHospNum);
    card->addWidget(vkCommand3);
    criteria->addLayout(card, 3, 0, 1, 4);

    auto* tab1 = new QHBoxLayout(fraTab[1]);
    tab1->addWidget(lblHospNumTab);
    auto* tab2 = new QGridLayout(fraTab[2]);
    tab2->addWidget(lblAge, 0, 0);
    tab2->addWidget(optAge[0], 0, 1);
    tab2->addWidget(txtAge[0], 0, 2);
    tab2->addWidget(optAge[1], 1, 1);
    tab2->addWidget(txtAge[1], 1, 2);
    tab2->addWidget(lblAnd, 1, 3);
    tab2->addWidget(txtAge[2], 1, 4);
    // The first tab has no controls of its own, since the name and gender boxes sit in fraCriteria
    // and stay visible on each tab.
    new QVBoxLayout(fraTab[0]);

    auto* guideline = new QVBoxLayout(fraGuideline);
    guideline->addWidget(lblGuideline);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(vkCommand1[0]);
    buttons->addWidget(vkCommand1[1]);
    buttons->addWidget(vkCommand1[3]);
    buttons->addWidget(vkCommand2);
    buttons->addStretch();
    buttons->addWidget(cmdClose);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addWidget(fraCriteria);
    layout->addWidget(tabSearch);
    for (QGroupBox* frame : fraTab)
        layout->addWidget(frame);
    layout->addWidget(fraGuideline);
    layout->addWidget(Animation1);
    layout->addWidget(grdPatient, 1);
    layout->addLayout(buttons);
    resize(1000, 640);
}

// Must run after BuildControls: findChildren returns only the controls that exist at that moment,
// so one created later would miss the event filter and its key rules.
void frmMasterSearch::ConnectControls()
{
    ui::InstallKeyFilter(this);
    // Every key passes here before the control: no apostrophe, names keep name characters.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);

    connect(vkCommand1[0], &QPushButton::clicked, this, [this] { Search(); });
    connect(vkCommand1[1], &QPushButton::clicked, this, [this] { NewSearch(); });
    connect(vkCommand1[3], &QPushButton::clicked, this, [this] { NewRegistration(); });
    connect(vkCommand2, &QPushButton::clicked, this, [this] { PreviousRecords(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { CloseWindow(); });
    connect(vkCommand3, &QPushButton::clicked, this, [this] { loadPatientInfo(); });
    connect(grdPatient, &ui::FlexGrid::DblClick, this, [this] { ChooseRow(); });
    // Enter (13) takes the row just as a double click does. The key code is passed by reference
    // and is zeroed before ChooseRow opens a box or closes the dialog.
    connect(grdPatient, &ui::FlexGrid::KeyPress, this, [this](int& keyAscii) {
        if (keyAscii == 13) {
            keyAscii = 0;
            ChooseRow();
        }
    });
    // Only switching a button on starts a search. The clearing done by NewSearch and reject emits
    // toggled(false), which is ignored here.
    connect(Option1[0], &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            SetGender(QStringLiteral("M"));
    });
    connect(Option1[1], &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            SetGender(QStringLiteral("F"));
    });
    // "Both" searches every time it is clicked, even when it is already chosen.
    connect(OptNone, &QRadioButton::clicked, this, [this] {
        m_sex.clear();
        vkCommand1[0]->setEnabled(true);
        Search();
    });
    connect(tabSearch, &QTabBar::currentChanged, this, [this](int index) { tabSearch_Click(index); });
    for (int i = 0; i < 2; ++i) {
        connect(optAge[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optAge_Click(i);
        });
    }
    // textChanged also fires for setText, so a name or number given by the caller through the
    // setters enables Search just as typing does.
    for (QLineEdit* box : {txtName[0], txtName[1], txtName[2], txtHospNum})
        connect(box, &QLineEdit::textChanged, this, [this] { vkCommand1[0]->setEnabled(true); });
}

// ---- public members ---------------------------------------------------------------------------

bool frmMasterSearch::CheckPatient(const QString& hospitalNumber)
{
    // Any returned row means the patient is registered; the content of the row is not looked at.
    return !foundation::Db().callProc(QStringLiteral("Patient_data..sp_ER_CheckPatient"), {hospitalNumber}).IsEmpty();
}

bool frmMasterSearch::CheckCardNumber(const QString& hospitalNumber)
{
    const db::Recordset rows =
        foundation::Db().open(QStringLiteral("SELECT ISNULL(CardNumber, '') AS CardNumber FROM Patient_Data..tbMaster "
                                             "WHERE HospNum = ?"),
                              {hospitalNumber.trimmed()});
    // No master record, a null card number and one made only of spaces all count as having no
    // card. ISNULL turns the null into an empty text.
    return !rows.IsEmpty() && !rows.Text(QStringLiteral("CardNumber")).trimmed().isEmpty();
}

void frmMasterSearch::SetSearchText(const QString& lastName)
{
    txtName[0]->setText(lastName);
}

void frmMasterSearch::SetLastName(const QString& text)
{
    txtName[0]->setText(text);
}

void frmMasterSearch::SetFirstName(const QString& text)
{
    txtName[1]->setText(text);
}

void frmMasterSearch::SetMiddleName(const QString& text)
{
    txtName[2]->setText(text);
}

void frmMasterSearch::SetSex(const QString& sex)
{
    // Sets only the criterion and leaves the gender buttons as they are. Search sends m_sex, not
    // the state of the buttons.
    m_sex = sex;
}

void frmMasterSearch::SetBirthDate(const QString& date)
{
    if (date.trimmed().isEmpty())
        return;
    // A text that cannot be read as a date leaves the three boxes unchanged. For 9 March 1985 the
    // year box gets 1985, the month index 2 and the day index 8.
    const QDate birth = text::ParseDate(date.trimmed());
    if (!birth.isValid())
        return;
    txtBirthYear->setText(QString::number(birth.year()));
    cboBirthMonth->setCurrentIndex(birth.month() - 1);
    cboBirthDay->setCurrentIndex(birth.day() - 1);
}

void frmMasterSearch::SetHospNumber(const QString& text)
{
    txtHospNum->setText(text);
}

void frmMasterSearch::SetReturnColumn(int column)
{
    // This changes the cell tested for blank and the column made current. The number handed over
    // is still read from ColHospNum.
    m_returnColumn = column;
}

// ---- commands ---------------------------------------------------------------------------------

void frmMasterSearch::ResetPatientGrid()
{
    // Redrawing is off while the grid is rebuilt, so the half-built states are not painted. Each
    // path must end by turning it on again.
    grdPatient->SetRedraw(false);
    grdPatient->Clear();
    grdPatient->SetFixedCols(0);
    // One heading row and one blank row. ChooseRow finds no text in the blank row and asks for a
    // choice instead of taking it.
    grdPatient->SetRows(2);
    grdPatient->SetFixedRows(1);
    grdPatient->SetFormatString(
        QStringLiteral("Last Name |<FirstName |<Middle Name |<Hosp. No. |<Birth Date |<Age |<Address "));
    grdPatient->SetCols(ColCount);
    for (int c = 0; c < ColCount; ++c)
        grdPatient->SetColWidth(c, kWidths[c]);
    grdPatient->SetRedraw(true);
}

void frmMasterSearch::Search()
{
    // The old result goes first, so a search that fails or finds nothing cannot leave earlier
    // patients in the list.
    ResetPatientGrid();
    Animation1->setVisible(true);
    vkCommand1[0]->setEnabled(true);
    vkCommand1[3]->setEnabled(true);

    int age1 = 0;
    int age2 = 0;
    // "Equal to" sends the same age as both limits: 30 gives 30 and 30. "Between" with 20 and 35
    // gives 20 and 35. With neither option chosen both stay 0.
    if (optAge[0]->isChecked()) {
        age1 = AgeOf(txtAge[0]);
        age2 = age1;
    } else if (optAge[1]->isChecked()) {
        age1 = AgeOf(txtAge[1]);
        age2 = AgeOf(txtAge[2]);
    }
    // The card number is a criterion only on the "Hosp.No." tab. On the other two tabs m_searchBy
    // is "Name" and an empty text is sent, even if the box holds a number.
    const QString hospNum = m_searchBy != u"Name" ? txtHospNum->text().trimmed() : QString();
    const QString birthKey =
        foundation::BuildBirthDateKey(txtBirthYear->text(), cboBirthMonth->currentText(), cboBirthDay->currentText());

    // Both flags are reset before the call, so they describe this search alone. After a failure
    // m_hasMatches stays false and NewRegistration asks no question about matches.
    m_hasMatches = false;
    m_searchFailed = false;
    db::Recordset rows;
    try {
        rows = foundation::Db().callProc(QStringLiteral("Patient_Data..sp_Adm_MasterPatientSearch"),
                                         {txtName[0]->text().trimmed(), txtName[1]->text().trimmed(),
                                          txtName[2]->text().trimmed(), m_sex.trimmed(), hospNum, birthKey.trimmed(),
                                          age1, age2});
    } catch (const std::exception& e) {
        // A failed search is not an empty one: the clerk is told, and may search again.
        m_searchFailed = true;
        grdPatient->setEnabled(false);
        foundation::ShowErrorBox(e);
        return;
    }
    if (rows.IsEmpty()) {
        grdPatient->setEnabled(false);
        return;
    }
    grdPatient->setEnabled(true);
    m_hasMatches = true;
    grdPatient->SetRedraw(false);
    // The extra row is the heading: three patients need four rows and fill rows 1 to 3.
    grdPatient->SetRows(rows.RecordCount() + 1);
    int r = 1;
    for (const QVariantList& row : rows.Rows()) {
        // Both limits are needed. A shorter result row leaves its last cells blank, and result
        // columns beyond the seventh are ignored. A null value becomes an empty cell.
        for (int c = 0; c < ColCount && c < row.size(); ++c)
            grdPatient->SetTextMatrix(r, c, text::ToText(row.at(c)).value_or(QString()));
        ++r;
    }
    grdPatient->SetRedraw(true);
    grdPatient->SetCol(0);
    // Found by what was typed or chosen as criteria: the first patient offered.
    ui::OfferFirstRow(*grdPatient,
                      txtName[0]->text() + txtName[1]->text() + txtName[2]->text() + m_sex + hospNum + birthKey +
                          (age1 || age2 ? QStringLiteral("age") : QString()));
    // Search is public and may run before the dialog is shown, so the focus moves only when the
    // grid is on screen.
    if (grdPatient->isVisible())
        grdPatient->setFocus();
}

void frmMasterSearch::ChooseRow()
{
    const int row = ui::TakenRow(*grdPatient);
    // Row 0 is the heading and is refused, as is a row past the end. The range is tested before
    // the cell is read.
    if (row < 1 || row >= grdPatient->Rows() || grdPatient->TextMatrix(row, m_returnColumn).trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("You must choose a name from the list."), ui::vbOKOnly, kNotification);
        return;
    }
    grdPatient->SetCol(m_returnColumn);
    const QString hospNum = grdPatient->TextMatrix(row, ColHospNum);
    // Remembered so that a failed check can restore exactly what was there before this choice.
    const QString before = G().SearchDialogHospNum;
    // Kept even when refused below: closing the window then hands this patient over.
    G().SearchDialogHospNum = hospNum;
    try {
        m_isRegistered = CheckPatient(hospNum);
    } catch (const std::exception& e) {
        // Unknown is not "not registered": nothing is handed over on a failed check.
        G().SearchDialogHospNum = before;
        foundation::ShowErrorBox(e);
        return;
    }
    // A registered patient is refused and the dialog stays open, so that the clerk can pick
    // another row.
    if (m_isRegistered) {
        ui::MsgBox(QStringLiteral("Patient is already registered."), ui::vbExclamation, kNotification);
        return;
    }
    // The number is written only after the check has passed. Without a registration window, the
    // global alone carries it back.
    if (frmRegister* form = RegistrationWindow(this))
        form->txtHospital[0]->setText(hospNum);
    accept();
}

void frmMasterSearch::PreviousRecords()
{
    // The look-up takes what comes back as a hospital number, so the row's number it is.
    const int row = ui::TakenRow(*grdPatient);
    // With no usable row this returns an empty text and still closes. Unlike ChooseRow, it neither
    // checks for an existing registration nor writes into the registration window.
    G().SearchDialogHospNum = row >= 1 && row < grdPatient->Rows() ? grdPatient->TextMatrix(row, ColHospNum) : QString();
    accept();
}

void frmMasterSearch::NewRegistration()
{
    // Asked only if the last search found somebody. Cancel is the default button, so a stray Enter
    // does not create a second number; No and Cancel both keep the dialog open.
    if (m_hasMatches) {
        const int answer = ui::Ask(
            ui::YesDoes::GoesOn,
            QStringLiteral("There is at least one record that matches your search criteria.\r\n"
                           "You may choose to use that registration by double-clicking on the person's name on the "
                           "list.\r\nAre you sure you want to create a new hospital no. instead?"),
            ui::vbYesNoCancel | ui::vbExclamation | ui::vbDefaultButton3,
            QStringLiteral("Verification"));
        if (answer != ui::vbYes)
            return;
    }
    // A new patient: a number kept from a refused row choice must not load that patient.
    G().SearchDialogHospNum.clear();
    accept();
}

void frmMasterSearch::NewSearch()
{
    ResetPatientGrid();
    for (QLineEdit* name : txtName)
        name->clear();
    Deselect(Option1[0]);
    Deselect(Option1[1]);
    // The sex criterion goes with its options: no search is restricted by a choice not shown.
    m_sex.clear();
    txtHospNum->clear();
    txtBirthYear->clear();
    cboBirthMonth->setCurrentIndex(-1);
    cboBirthDay->setCurrentIndex(-1);
    Deselect(optAge[0]);
    Deselect(optAge[1]);
    for (QLineEdit* age : txtAge)
        age->clear();
    m_hasMatches = false;
    vkCommand1[0]->setEnabled(true);
    txtName[0]->setFocus();
}

void frmMasterSearch::CloseWindow()
{
    reject();
}

// Shared by the SCAN button, Enter in the card number box and the card reader. If the lookup
// throws, the dialog stays open and the global is unchanged.
void frmMasterSearch::loadPatientInfo()
{
    const QString hospNum = txtHospNum->text().trimmed();
    bool hasCard = false;
    try {
        hasCard = CheckCardNumber(hospNum);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
        return;
    }
    if (hasCard)
        G().SearchDialogHospNum = hospNum;
    else
        ui::MsgBox(QStringLiteral("Patient dard does not exist."), ui::vbCritical, QStringLiteral("MESSAGE"));
    accept();
}

// ---- control rules ----------------------------------------------------------------------------

void frmMasterSearch::SetGender(const QString& sex)
{
    // A choice that is already in force does not search again. This includes a sex given earlier
    // through SetSex.
    if (m_sex == sex)
        return;
    m_sex = sex;
    vkCommand1[0]->setEnabled(true);
    Search();
}

void frmMasterSearch::tabSearch_Click(int index)
{
    // Exactly one frame is shown and enabled. Hiding keeps the text in its boxes, so switching
    // back finds it again.
    for (int i = 0; i < 3; ++i) {
        fraTab[i]->setVisible(i == index);
        fraTab[i]->setEnabled(i == index);
    }
    m_searchBy = index == 1 ? QStringLiteral("Number") : QStringLiteral("Name");
}

void frmMasterSearch::optAge_Click(int index)
{
    // Only the boxes of the chosen option can be edited. The others keep their text, but Search
    // reads only those of the checked option.
    txtAge[0]->setEnabled(index == 0);
    txtAge[1]->setEnabled(index == 1);
    txtAge[2]->setEnabled(index == 1);
}

bool frmMasterSearch::txtBirthYear_Validate()
{
    // Only a year in the future is refused. A blank box counts as 0 and passes, so the year can be
    // left out.
    if (text::Val(txtBirthYear->text()) <= QDate::currentDate().year())
        return true;
    ui::MsgBox(QStringLiteral("Invalid year of birth."), ui::vbCritical, kNotification);
    return false;
}

// ---- events -----------------------------------------------------------------------------------

void frmMasterSearch::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A card read while the search is open is a card scan here, not a search of the
    // registration window.
    if (frmRegister* form = RegistrationWindow(parentWidget()); form && !m_cardLink) {
        // The connection is made once and kept in m_cardLink, because a second one would handle
        // each card twice when the dialog is shown again. It outlives hiding, which is why the
        // handler tests isVisible() first.
        if (auto* reader = form->findChild<CardReader*>(QStringLiteral("commRFID"), Qt::FindDirectChildrenOnly)) {
            m_cardLink = connect(reader, &CardReader::CardRead, this, [this](const QString& value) {
                if (!isVisible())
                    return;
                txtHospNum->setText(value);
                loadPatientInfo();
            });
        }
    }
    // A spontaneous show comes from the window system, for example on restoring a minimised
    // window. It must not start the search again.
    if (event->spontaneous())
        return;
    // Cleared before the first search, so that the activation that follows the show does not run
    // it a second time.
    m_leftActive = false;
    Activate();
}

void frmMasterSearch::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isVisible())
        return;
    if (!isActiveWindow()) {
        // A box of the dialog's own (an error of its search, a refusal) is not leaving it: coming
        // back from it must not search again, or a search that fails would show its box for ever.
        if (!OpensOverThis(QApplication::activeWindow()))
            m_leftActive = true;
        return;
    }
    // Back from another window (the registration window): the show ran it first. A search that
    // failed waits for the clerk's Search: run again on its own, it would fail and box again.
    if (m_leftActive) {
        m_leftActive = false;
        if (!m_searchFailed)
            Activate();
    }
}

bool frmMasterSearch::OpensOverThis(const QWidget* window) const
{
    if (!window || window == this)
        return false;
    // The walk begins at the window's parent and crosses window borders, so a box opened from
    // another box of this dialog is recognised too.
    for (const QWidget* w = window->parentWidget(); w; w = w->parentWidget()) {
        if (w == this)
            return true;
    }
    return false;
}

void frmMasterSearch::Activate()
{
    // The list starts afresh, with the last name searched at once.
    ResetPatientGrid();
    // Only a last name starts the automatic search. Other criteria given by the caller wait until
    // Search is pressed.
    if (!txtName[0]->text().trimmed().isEmpty())
        Search();
}

void frmMasterSearch::reject()
{
    Deselect(Option1[0]);
    Deselect(Option1[1]);
    QDialog::reject();
}

bool frmMasterSearch::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && watched == txtBirthYear) {
        // The message is shown while the focus is still changing. The zero timer puts the refocus
        // off until the event loop has finished that change, and is dropped if the box is
        // destroyed first.
        if (!txtBirthYear_Validate())
            QTimer::singleShot(0, txtBirthYear, [box = txtBirthYear] { ui::FocusRefusedField(box); });
        // The event is passed on, because the box needs its FocusOut whether or not the year was
        // accepted.
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    int ascii = ui::KeyAsciiOf(*key);
    // 39 is the apostrophe. Returning true swallows the key, in whichever control it was typed.
    if (ascii == 39)
        return true;
    if (watched == txtHospNum && ascii == 13) {
        // Enter is consumed here, so the dialog does not also press its default button.
        loadPatientInfo();
        return true;
    }
    for (QLineEdit* name : txtName) {
        if (watched == name && ascii != 0) {
            // FilterNameKey changes the code through its reference, and 0 means refused. Returning
            // true then keeps the character out of the name box, while an accepted key goes on to
            // it.
            ui::FilterNameKey(ascii);
            return ascii == 0;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace registration
