// The controls of the registration window, their captions and design state, and where they stand.
#include "registration/RegistrationLayout.h"
#include "registration/frmRegister.h"
#include "ui/DatePicker.h"
#include "ui/EnterKeys.h"
#include "ui/FlexGrid.h"
#include "ui/Named.h"
#include "ui/ScreenFit.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTimeEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace registration {

namespace {

// These are references to the shared colours, not copies, so a change to a shared colour reaches
// the captions built here. Red goes on captions marked required, navy is the default, and black is
// for the two plain frames, fraReferred and Frame2.
const QColor& kRed = RequiredColour;
const QColor& kNavy = OptionalColour;
const QColor& kBlack = PlainColour;

// Builds the objectName of a control kept in an array: "txtName" with index 0 gives "txtName_0".
// kFieldOrder spells the same names out by hand, so a change to the pattern or to a base name must
// be made there too.
QString Indexed(const char* name, int index)
{
    return QString::fromLatin1(name) + u'_' + QString::number(index);
}

// Here and in the helpers below, the new control is given a parent. Qt deletes children with their
// parent, so nothing in this window deletes a control itself.
QLabel* Label(QWidget* parent, const QString& name, const QString& text)
{
    return ui::named<QLabel>(parent, name, text);
}

// A maxLength of 0 means no limit is set and Qt's own default stays. A positive value caps the
// characters typed: with 3, "120" fits and a fourth character is refused. It says nothing about
// whether the text is a number.
QLineEdit* Edit(QWidget* parent, const QString& name, int maxLength = 0)
{
    auto* edit = ui::named<QLineEdit>(parent, name);
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    return edit;
}

// A box the user cannot type into but can still select and copy from.
QLineEdit* Locked(QWidget* parent, const QString& name)
{
    auto* edit = Edit(parent, name);
    // Read-only stops typing but not setText, so code can still fill the box. It does not change
    // the focus policy either: the box keeps its place in the Tab order, and ShowNextTab has to
    // test isReadOnly to pass over it.
    edit->setReadOnly(true);
    return edit;
}

// A date box with the slashes fixed in place. In a Qt input mask, 0 allows a digit but does not
// demand one, so a half-filled date is accepted, and 99/99/9999 passes as well. An untouched box
// returns "//" from text(), not an empty string. Code reading it must check both completeness and
// the calendar.
QLineEdit* Masked(QWidget* parent, const QString& name)
{
    auto* edit = Edit(parent, name);
    edit->setInputMask(QStringLiteral("00/00/0000"));
    return edit;
}

// Radio buttons with the same parent widget exclude each other in Qt, and no button group is used
// here. The parent passed in therefore decides which options form one choice; moving an option to
// another frame changes what it switches off.
QRadioButton* Option(QWidget* parent, const QString& name, const QString& text)
{
    return ui::named<QRadioButton>(parent, name, text);
}

// Check boxes are independent of each other, so unlike the options their parent only matters for
// placement, for inherited colour and for being enabled or hidden together with it.
QCheckBox* Check(QWidget* parent, const QString& name, const QString& text)
{
    return ui::named<QCheckBox>(parent, name, text);
}

QPushButton* Button(QWidget* parent, const QString& name, const QString& text)
{
    return ui::named<QPushButton>(parent, name, text);
}

// The colour is set on the frame's palette, and Qt hands a palette down to children that have not
// set that colour themselves. Plain labels, options and check boxes inside a red frame therefore
// turn red too, unless they are given their own colour.
QGroupBox* Frame(QWidget* parent, const QString& name, const QString& title, const QColor& colour = kNavy)
{
    auto* frame = ui::named<QGroupBox>(parent, name, title);
    SetCaptionColour(frame, colour);
    return frame;
}

QPlainTextEdit* MultiLine(QWidget* parent, const QString& name)
{
    auto* edit = ui::named<QPlainTextEdit>(parent, name);
    // Caps the height at 60 pixels, because a plain text edit would otherwise take whatever spare
    // height its grid has and squeeze the frames around it.
    edit->setMaximumHeight(60);
    return edit;
}

// Date boxes are made through the shared picker helper and not with ui::named directly, so the
// dates in this window get their set-up from one place.
QDateEdit* DatePicker(QWidget* parent, const QString& name)
{
    return ui::NewDatePicker(parent, name);
}

// Returns a QTimeEdit, which is a QDateTimeEdit, so it fits the header's QDateTimeEdit members and
// can share an array with a date picker, as in dtpDateRegister. With AP in the format, hh counts
// twelve hours: 14:05:09 shows as 02:05:09 PM.
QTimeEdit* TimePicker(QWidget* parent, const QString& name)
{
    auto* edit = ui::named<QTimeEdit>(parent, name);
    edit->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));
    return edit;
}

// A row of a frame: caption then fields.
void Row(QGridLayout* grid, int row, QWidget* caption, std::initializer_list<QWidget*> fields)
{
    // Column 0 belongs to the caption, and the fields follow from column 1 in the order given.
    // Row(vital, 0, bpCaption, {txtBP[0], txtBP[1]}) fills columns 0, 1 and 2, which is why the
    // vital-sign flags are placed in column 3.
    int col = 0;
    if (caption)
        grid->addWidget(caption, row, col);
    // Moves on even when caption is null, so the fields of a row without a caption still line up
    // under those of the other rows.
    ++col;
    for (QWidget* field : fields)
        grid->addWidget(field, row, col++);
}

// Adds the widgets in list order, left to right in a horizontal box and top to bottom in a
// vertical one. The list holds plain pointers and must not contain a null.
void Line(QBoxLayout* box, std::initializer_list<QWidget*> widgets)
{
    for (QWidget* widget : widgets)
        box->addWidget(widget);
}

// The order of the fields for Tab and Enter: the header, then each tab's fields.
// clang-format off
const char* const kFieldOrder[] = {
    // header
    "txtName_0", "txtName_1", "txtName_2", "optSex_0", "optSex_1", "mskBirthDate", "txtBirth", "txtTitle",
    "txtHospital_0", "txtHospital_2", "txtHospital_3", "dtpDateRegister_0", "dtpDateRegister_1", "optType_0",
    "optType_1",
    // Personal Information
    "txtCivil", "txtNationality", "txtReligion", "txtBirthPlace", "txtStreet", "txtBarangay", "txtTown", "txtTelNo",
    "txtMobile", "txtEmail", "txtHousehold", "txtOccupation", "txtEducAttainment", "txtEmergencyName",
    "txtEmergencyAddress", "txtEmergencyTelNo", "txtEmergencyReltoPx", "txtMother", "txtMotherAddress",
    "txtMotherTelNo", "txtFather", "txtFatherAddress", "txtFatherTelNo", "txtSpousename", "txtSpouseAddress",
    "txtSpouseTelNo", "txtSpouseEmail", "txtSpouseEmployer", "txtSpouseEmployerAddress", "txtSpouseEmployerTelNo",
    "txtSpouseEmployerFax", "chkSamePatient", "txtInformantName", "txtInformantAddress", "txtInformantContact",
    "txtInformantRelation", "txtBroughtByName", "txtBroughtByRelation", "txtBroughtByTel",
    // Consultation Information
    "txtAdmissionType_0", "txtAdmissionType_1", "cmdSearchAdmissionType", "txtDoctor_0", "cmdSearchDoctor_0",
    "txtDoctor_1", "cmdSearchDoctor_1", "txtDoctor_2", "cmdSearchDoctor_2", "txtDoctor_3", "cmdSearchDoctor_3",
    "txtDoctor_4", "cmdSearchDoctor_4", "txtService_0", "cmdSearchService_0", "txtService_1", "cmdSearchService_1",
    "txtService_2", "cmdSearchService_2", "txtService_3", "cmdSearchService_3", "txtService_4", "cmdSearchService_4",
    "txtChief", "txtChiefID_0", "cmdChiefIDSearch_0", "txtChiefID_1", "cmdChiefIDSearch_1", "txtChiefID_2",
    "cmdChiefIDSearch_2", "optClass_3", "optClass_4", "optAccountType_0", "optAccountType_1", "txtAccount",
    "txtLOANum", "txtApprovalNo", "txtActionSlipNo", "chkHouseCase", "chkQuarlow", "cmdAccredited", "txtBP_0",
    "txtBP_1", "txtTemperature", "txtPulse", "txtRespiratory", "txtWeight", "txtHeight", "txtOxygenSat", "txtWaist",
    "chkRR", "chkPR", "chkTemp", "chkSBP", "chkDBP", "chkSepsis", "chkRenal", "txtReferred", "cmdSearchReferral",
    "optHowADM_0", "optHowADM_1", "optHowADM_2", "optHowADM_3", "optBrought_0", "optBrought_1", "optBrought_2",
    "optBrought_3", "optBrought_4", "optBrought_5", "txtAdmDiagnosis", "txtWorkingDiagnosis", "cboClass", "cboType",
    "optClass_0", "optClass_1", "optClass_2",
    // Employment & Dependent
    "optHMO_0", "optHMO_1", "txtHMOInsurance", "txtDependent", "dtpBirthDependent", "cmdAddDependents",
    "cmdDeleteDep", "mshflexDependents", "optSCcard_0", "optSCcard_1", "txtSCcard", "optSenior_0", "optSenior_1",
    "optPhilhealth_0", "optPhilhealth_1", "txtPHIC", "optCareOff_0", "optCareOff_1", "txtCareOffPHIC",
    "txtMembership", "cmdMembership", "cmdGetPHIC", "optEmployed_0", "optEmployed_1", "optEmployeeType_0",
    "optEmployeeType_1", "optEmployeeType_2", "optLocation_0", "optLocation_1", "txtPosition", "txtEmployer",
    "txtEmployerAddress", "txtEmployerTelNo", "txtEmployerFax", "txtEmployerEmail",
    // Additional Information (3)
    "optCondition_0", "optCondition_1", "chkResponse_0", "chkResponse_1", "txtTrauma_0", "txtTrauma_1",
    "txtTrauma_2", "txtTrauma_3", "optMedicoLegalYes", "optMedicoLegalNo", "txtSeafarer", "txtVesselName",
    "cmdVessel", "txtVesselCode", "dtpEmbarkment", "dtpdisEmbarkment", "txtManningAgency", "txtBedNumber",
    "dtpExpiration", "chkHemo", "chkChemo", "chkOMP", "chkDOTS", "chkDiabet", "chkCPClearance", "chkRehab",
    "chkRTherapy", "chkHomeCare", "chkPEME", "chkRepat",
    // Additional Information (4)
    "txtERRegMeds", "optAddMedLegal_0", "optAddMedLegal_1", "optCase_0", "optCase_1", "txtLvlUrgency",
    "optArrivalCondition_0", "optArrivalCondition_1", "optArrivalCondition_2", "optArrivalCondition_3",
    "optArrivalCondition_4", "optArrivalCondition_5", "optPWD_0", "optPWD_1", "optPWDCard_0", "optPWDCard_1",
    "txtPWDCard", "dtpDOA", "dtpTOA", "dtpDateSeen", "dtpTimeSeen", "optVehicular_0", "optVehicular_1"};
// clang-format on

} // namespace

// Copies the current palette, changes one role and sets it back, so the other colours are kept.
// setColor without a group covers the active, inactive and disabled groups together: a caption
// keeps its colour when its frame is disabled. Group box titles, labels, options and check boxes
// draw their text with WindowText, so the same call serves them.
void SetCaptionColour(QWidget* caption, const QColor& colour)
{
    QPalette palette = caption->palette();
    palette.setColor(QPalette::WindowText, colour);
    caption->setPalette(palette);
}

// The reverse of SetCaptionColour. For a caption that never had its own colour it returns the one
// inherited from its parent, so a plain label in a red frame reports red.
QColor CaptionColour(const QWidget* caption)
{
    return caption->palette().color(QPalette::WindowText);
}

// Works in a fixed order: create the controls tab by tab, place them in layouts, chain the Tab
// order, then bind the keys. The header gives the control pointers no starting value, so nothing
// may use them before this has run. It is meant for one run per window: a second would add a
// second set of controls under the same objectNames.
void frmRegister::BuildControls()
{
    setWindowTitle(QStringLiteral("EMERGENCY ROOM - Patient Registration"));

    // Toolbar and the hidden command buttons whose clicks it runs.
    Toolbar1 = ui::named<QToolBar>(this, QStringLiteral("Toolbar1"));
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Each pair is the text shown and the command's key. The position matters beyond the toolbar:
    // it is the index in Toolbar1Buttons, and the shortcuts further down pick Save and Ignore as 2
    // and 3.
    const std::array<std::pair<const char*, const char*>, 5> buttons{{{"Registered ER Patient", "Registered"},
                                                                      {"Search Patient", "Search"},
                                                                      {"Save", "Save"},
                                                                      {"Ignore Entries", "Ignore"},
                                                                      {"Manual Hospnum Entry", "ManualEntry"}}};
    for (int i = 0; i < 5; ++i) {
        auto* action = new QAction(QString::fromLatin1(buttons[i].first), Toolbar1);
        // The objectName counts from 1 while the array counts from 0, so Save is
        // Toolbar1Buttons[2] but is named Toolbar1_3.
        action->setObjectName(QStringLiteral("Toolbar1_") + QString::number(i + 1));
        // The key is kept in the action's data, apart from the caption, so "Ignore Entries" can be
        // reworded without touching the key "Ignore".
        action->setData(QString::fromLatin1(buttons[i].second));
        Toolbar1->addAction(action);
        Toolbar1Buttons[i] = action;
    }
    // The manual entry command is created but starts out of sight. It keeps its slot, so index 4
    // is valid whether or not the button is shown.
    Toolbar1Buttons[4]->setVisible(false);
    ui::ToolbarOnTab(*Toolbar1);
    // One container for the command buttons and their labels: hiding it keeps its children off the
    // screen whatever their own visible state is.
    auto* hidden = ui::named<QWidget>(this, QStringLiteral("HiddenCommands"));
    cmdRegistered = Button(hidden, QStringLiteral("cmdRegistered"), QString());
    cmdSearch = Button(hidden, QStringLiteral("cmdSearch"), QString());
    cmdSave = Button(hidden, QStringLiteral("cmdSave"), QString());
    cmdIgnore = Button(hidden, QStringLiteral("cmdIgnore"), QString());
    cmdOptions = Button(hidden, QStringLiteral("cmdOptions"), QString());
    lblRegistered = Label(hidden, QStringLiteral("lblRegistered"), QString());
    lblSearchPatient = Label(hidden, QStringLiteral("lblSearchPatient"), QString());
    lblSave = Label(hidden, QStringLiteral("lblSave"), QString());
    lblIgnore = Label(hidden, QStringLiteral("lblIgnore"), QString());
    lblExit = Label(hidden, QStringLiteral("lblExit"), QString());
    // These begin disabled, and click() on a disabled QAbstractButton does nothing. A command
    // button therefore has to be enabled before a click sent to it from code has any effect.
    for (QWidget* w : std::initializer_list<QWidget*>{
             cmdRegistered, cmdSearch, cmdSave, cmdIgnore, cmdOptions, lblRegistered, lblSearchPatient, lblSave,
             lblIgnore, lblExit})
        w->setEnabled(false);
    hidden->hide();

    // Header.
    fraName = Frame(this, QStringLiteral("fraName"), QStringLiteral("Patient Name"));
    // The index is the part of the name, 0 last, 1 first, 2 middle. The captions are coloured red
    // one by one because the frame around them is navy; the Title caption below gets no colour of
    // its own and stays navy.
    const std::array<const char*, 3> nameCaptions{"Last Name", "First Name", "Middle Name"};
    for (int i = 0; i < 3; ++i) {
        lblNameCaption[i] = Label(fraName, Indexed("lblNameCaption", i), QString::fromLatin1(nameCaptions[i]));
        SetCaptionColour(lblNameCaption[i], kRed);
        txtName[i] = Edit(fraName, Indexed("txtName", i));
    }
    lblTitleCaption = Label(fraName, QStringLiteral("lblTitleCaption"), QStringLiteral("Title"));
    txtTitle = Edit(fraName, QStringLiteral("txtTitle"));
    fraSex = Frame(this, QStringLiteral("fraSex"), QStringLiteral("Sex"), kRed);
    // Index 0 is Male and 1 is Female. Neither is checked here, so the group starts with no choice
    // at all, and code that reads the sex has to allow for both being off.
    optSex = {Option(fraSex, QStringLiteral("optSex_0"), QStringLiteral("Male")),
              Option(fraSex, QStringLiteral("optSex_1"), QStringLiteral("Female"))};
    fraBirth = Frame(this, QStringLiteral("fraBirth"), QString());
    lblBirthDateCaption = Label(fraBirth, QStringLiteral("lblBirthDateCaption"), QStringLiteral("Birth Date"));
    SetCaptionColour(lblBirthDateCaption, kRed);
    mskBirthDate = Masked(fraBirth, QStringLiteral("mskBirthDate"));
    mskBirthDate->setProperty("enterHandled", true); // Enter works out the age first
    lblAgeCaption = Label(fraBirth, QStringLiteral("lblAgeCaption"), QStringLiteral("Age"));
    // Despite its name this box stands beside the Age caption. It is read-only because the age is
    // worked out from the birth date and not typed.
    txtBirth = Locked(fraBirth, QStringLiteral("txtBirth"));
    dtpBirth = DatePicker(fraBirth, QStringLiteral("dtpBirth"));
    dtpBirth->hide();
    fraHospital = Frame(this, QStringLiteral("fraHospital"), QStringLiteral("Hospital Information"));
    // Slot 1 has no control. A loop over txtHospital has to test for null, and the other indexes
    // must not be closed up, since they are used directly: 0, 2 and 3 are the hospital, admission
    // and ER numbers.
    txtHospital = {Locked(fraHospital, QStringLiteral("txtHospital_0")),
                   nullptr,
                   Locked(fraHospital, QStringLiteral("txtHospital_2")),
                   Locked(fraHospital, QStringLiteral("txtHospital_3"))};
    txtHospital[0]->setToolTip(QStringLiteral("Press Enter to Check if the Hospital Number is Available."));
    dtpDateRegister[0] = DatePicker(fraHospital, QStringLiteral("dtpDateRegister_0"));
    dtpDateRegister[1] = TimePicker(fraHospital, QStringLiteral("dtpDateRegister_1"));
    // Disabled and not just read-only: the registration date and time cannot take the focus, so
    // Tab and Enter pass them by although they are listed in kFieldOrder. Code can still set their
    // values.
    dtpDateRegister[0]->setEnabled(false);
    dtpDateRegister[1]->setEnabled(false);
    lblTypeCaption = Label(fraHospital, QStringLiteral("lblTypeCaption"), QStringLiteral("Type of Patient"));
    optType = {Option(fraHospital, QStringLiteral("optType_0"), QStringLiteral("Old")),
               Option(fraHospital, QStringLiteral("optType_1"), QStringLiteral("New"))};

    // The pages are added in order, so the number in a page's objectName equals its tab index. The
    // last two tabs carry the same title, which leaves the index as the way to tell them apart.
    tabRegistration = ui::named<QTabWidget>(this, QStringLiteral("tabRegistration"));
    auto* tab0 = ui::named<QWidget>(tabRegistration, QStringLiteral("tabRegistration_0"));
    auto* tab1 = ui::named<QWidget>(tabRegistration, QStringLiteral("tabRegistration_1"));
    auto* tab2 = ui::named<QWidget>(tabRegistration, QStringLiteral("tabRegistration_2"));
    auto* tab3 = ui::named<QWidget>(tabRegistration, QStringLiteral("tabRegistration_3"));
    auto* tab4 = ui::named<QWidget>(tabRegistration, QStringLiteral("tabRegistration_4"));
    tabRegistration->addTab(tab0, QStringLiteral("Personal Information"));
    tabRegistration->addTab(tab1, QStringLiteral("Consultation Information"));
    // A single ampersand in a tab title marks a keyboard mnemonic; doubled, it shows as one plain
    // "&".
    tabRegistration->addTab(tab2, QStringLiteral("Employment && Dependent"));
    tabRegistration->addTab(tab3, QStringLiteral("Additional Information"));
    tabRegistration->addTab(tab4, QStringLiteral("Additional Information"));

    // Tab 0.
    fraPersonal = Frame(tab0, QStringLiteral("fraPersonal"), QString());
    // Sets the colour explicitly even when it is the default navy. That keeps a caption navy
    // inside a red frame such as fraHospPlan, where a label without its own colour would inherit
    // red. The text goes through Latin-1, so pass plain ASCII or Latin-1 only.
    auto caption = [](QWidget* parent, const char* name, const char* text, const QColor& colour = kNavy) {
        QLabel* label = Label(parent, QString::fromLatin1(name), QString::fromLatin1(text));
        SetCaptionColour(label, colour);
        return label;
    };
    lblCivilCaption = caption(fraPersonal, "lblCivilCaption", "Civil Status", kRed);
    txtCivil = Edit(fraPersonal, QStringLiteral("txtCivil"));
    // Starts empty and is placed to the right of its box. The same pairing of an edit box with an
    // empty label is used for nationality, religion, town, account, services, complaints and
    // membership.
    lblCivil = Label(fraPersonal, QStringLiteral("lblCivil"), QString());
    lblNationalityCaption = caption(fraPersonal, "lblNationalityCaption", "Nationality", kRed);
    txtNationality = Edit(fraPersonal, QStringLiteral("txtNationality"));
    lblNationality = Label(fraPersonal, QStringLiteral("lblNationality"), QString());
    lblReligionCaption = caption(fraPersonal, "lblReligionCaption", "Religion", kRed);
    txtReligion = Edit(fraPersonal, QStringLiteral("txtReligion"));
    lblReligion = Label(fraPersonal, QStringLiteral("lblReligion"), QString());
    lblBirthPlaceCaption = caption(fraPersonal, "lblBirthPlaceCaption", "Birthplace");
    txtBirthPlace = Edit(fraPersonal, QStringLiteral("txtBirthPlace"));
    lblStreetCaption = caption(fraPersonal, "lblStreetCaption", "St./House #");
    txtStreet = Edit(fraPersonal, QStringLiteral("txtStreet"));
    lblBarangayCaption = caption(fraPersonal, "lblBarangayCaption", "Barangay");
    txtBarangay = Edit(fraPersonal, QStringLiteral("txtBarangay"));
    lblTownCaption = caption(fraPersonal, "lblTownCaption", "Town / Prov.", kRed);
    txtTown = Edit(fraPersonal, QStringLiteral("txtTown"));
    lblTown = Label(fraPersonal, QStringLiteral("lblTown"), QString());
    lblTelNoCaption = caption(fraPersonal, "lblTelNoCaption", "Tel. No.");
    txtTelNo = Edit(fraPersonal, QStringLiteral("txtTelNo"));
    lblMobileCaption = caption(fraPersonal, "lblMobileCaption", "Mobile No.");
    txtMobile = Edit(fraPersonal, QStringLiteral("txtMobile"));
    lblEmailCaption = caption(fraPersonal, "lblEmailCaption", "Email");
    txtEmail = Edit(fraPersonal, QStringLiteral("txtEmail"));
    lblHouseholdCaption = caption(fraPersonal, "lblHouseholdCaption", "No. of Household");
    txtHousehold = Edit(fraPersonal, QStringLiteral("txtHousehold"));
    lblOccupationCaption = caption(fraPersonal, "lblOccupationCaption", "Occupation");
    txtOccupation = Edit(fraPersonal, QStringLiteral("txtOccupation"));
    lblEducAttainmentCaption = caption(fraPersonal, "lblEducAttainmentCaption", "Educational Attainment");
    txtEducAttainment = Edit(fraPersonal, QStringLiteral("txtEducAttainment"));

    fraNotify = Frame(tab0, QStringLiteral("fraNotify"), QStringLiteral("Whom to notify in case of emergency?"));
    lblEmergencyNameCaption = caption(fraNotify, "lblEmergencyNameCaption", "Name");
    txtEmergencyName = Edit(fraNotify, QStringLiteral("txtEmergencyName"));
    lblEmergencyAddressCaption = caption(fraNotify, "lblEmergencyAddressCaption", "Address");
    txtEmergencyAddress = Edit(fraNotify, QStringLiteral("txtEmergencyAddress"));
    lblEmergencyTelNoCaption = caption(fraNotify, "lblEmergencyTelNoCaption", "Tel. No.");
    txtEmergencyTelNo = Edit(fraNotify, QStringLiteral("txtEmergencyTelNo"));
    // A caption that has no member in the header is held in a local just until it is placed. It
    // still belongs to its frame and can be found later by its objectName.
    auto* emergencyRel = caption(fraNotify, "lblEmergencyReltoPxCaption", "Rel. to Px");
    txtEmergencyReltoPx = Edit(fraNotify, QStringLiteral("txtEmergencyReltoPx"));

    fraMother = Frame(tab0, QStringLiteral("fraMother"), QStringLiteral("Mother"));
    lblMotherCaption = caption(fraMother, "lblMotherCaption", "Name");
    txtMother = Edit(fraMother, QStringLiteral("txtMother"));
    auto* motherAddress = caption(fraMother, "lblMotherAddressCaption", "Address");
    txtMotherAddress = Edit(fraMother, QStringLiteral("txtMotherAddress"));
    auto* motherTel = caption(fraMother, "lblMotherTelNoCaption", "Tel. No.");
    txtMotherTelNo = Edit(fraMother, QStringLiteral("txtMotherTelNo"));

    fraFather = Frame(tab0, QStringLiteral("fraFather"), QStringLiteral("Father"));
    auto* fatherName = caption(fraFather, "lblFatherCaption", "Name");
    txtFather = Edit(fraFather, QStringLiteral("txtFather"));
    auto* fatherAddress = caption(fraFather, "lblFatherAddressCaption", "Address");
    txtFatherAddress = Edit(fraFather, QStringLiteral("txtFatherAddress"));
    auto* fatherTel = caption(fraFather, "lblFatherTelNoCaption", "Tel. No.");
    txtFatherTelNo = Edit(fraFather, QStringLiteral("txtFatherTelNo"));

    fraSpouse = Frame(tab0, QStringLiteral("fraSpouse"), QStringLiteral("Spouse"));
    auto* spouseName = caption(fraSpouse, "lblSpousenameCaption", "Name");
    txtSpousename = Edit(fraSpouse, QStringLiteral("txtSpousename"));
    auto* spouseAddress = caption(fraSpouse, "lblSpouseAddressCaption", "Address");
    txtSpouseAddress = Edit(fraSpouse, QStringLiteral("txtSpouseAddress"));
    auto* spouseTel = caption(fraSpouse, "lblSpouseTelNoCaption", "Tel. No.");
    txtSpouseTelNo = Edit(fraSpouse, QStringLiteral("txtSpouseTelNo"));
    auto* spouseEmail = caption(fraSpouse, "lblSpouseEmailCaption", "Email");
    txtSpouseEmail = Edit(fraSpouse, QStringLiteral("txtSpouseEmail"));
    auto* spouseEmployer = caption(fraSpouse, "lblSpouseEmployerCaption", "Emp. Name");
    txtSpouseEmployer = Edit(fraSpouse, QStringLiteral("txtSpouseEmployer"));
    auto* spouseEmployerAddress = caption(fraSpouse, "lblSpouseEmployerAddressCaption", "Address");
    txtSpouseEmployerAddress = Edit(fraSpouse, QStringLiteral("txtSpouseEmployerAddress"));
    auto* spouseEmployerTel = caption(fraSpouse, "lblSpouseEmployerTelNoCaption", "Tel. No.");
    txtSpouseEmployerTelNo = Edit(fraSpouse, QStringLiteral("txtSpouseEmployerTelNo"));
    auto* spouseEmployerFax = caption(fraSpouse, "lblSpouseEmployerFaxCaption", "Fax");
    txtSpouseEmployerFax = Edit(fraSpouse, QStringLiteral("txtSpouseEmployerFax"));

    fraInformant = Frame(tab0, QStringLiteral("fraInformant"), QStringLiteral("Informant"));
    // Placed across the top of the informant frame, which is why the informant's own rows start at
    // grid row 1.
    chkSamePatient = Check(fraInformant, QStringLiteral("chkSamePatient"), QStringLiteral("Informant is Patient"));
    auto* informantName = caption(fraInformant, "lblInformantNameCaption", "Name");
    txtInformantName = Edit(fraInformant, QStringLiteral("txtInformantName"));
    auto* informantAddress = caption(fraInformant, "lblInformantAddressCaption", "Address");
    txtInformantAddress = Edit(fraInformant, QStringLiteral("txtInformantAddress"));
    auto* informantContact = caption(fraInformant, "lblInformantContactCaption", "Tel. No.");
    txtInformantContact = Edit(fraInformant, QStringLiteral("txtInformantContact"));
    auto* informantRelation = caption(fraInformant, "lblInformantRelationCaption", "Rel. to Px");
    txtInformantRelation = Edit(fraInformant, QStringLiteral("txtInformantRelation"));

    fraBroughtByInfo = Frame(tab0, QStringLiteral("fraBroughtByInfo"), QStringLiteral("Brought By"));
    auto* broughtName = caption(fraBroughtByInfo, "lblBroughtByNameCaption", "Name");
    txtBroughtByName = Edit(fraBroughtByInfo, QStringLiteral("txtBroughtByName"));
    auto* broughtRelation = caption(fraBroughtByInfo, "lblBroughtByRelationCaption", "Rel. to Px");
    txtBroughtByRelation = Edit(fraBroughtByInfo, QStringLiteral("txtBroughtByRelation"));
    auto* broughtTel = caption(fraBroughtByInfo, "lblBroughtByTelCaption", "Tel. No.");
    txtBroughtByTel = Edit(fraBroughtByInfo, QStringLiteral("txtBroughtByTel"));
    // Hidden but still placed on the page further down. A layout gives a hidden widget no room, so
    // showing the frame is enough to bring it in, with no change to the layout.
    fraBroughtByInfo->hide();

    // Tab 1.
    fraTypeAdmission = Frame(tab1, QStringLiteral("fraTypeAdmission"), QStringLiteral("Type Of Admission"));
    txtAdmissionType = {Edit(fraTypeAdmission, QStringLiteral("txtAdmissionType_0")),
                        Edit(fraTypeAdmission, QStringLiteral("txtAdmissionType_1"))};
    cmdSearchAdmissionType = Button(fraTypeAdmission, QStringLiteral("cmdSearchAdmissionType"), QStringLiteral("..."));

    fraDoctors = Frame(tab1, QStringLiteral("fraDoctors"), QStringLiteral("Doctors"), kRed);
    // The five typed doctor codes. The caption counts from 1 while the arrays count from 0, so the
    // row labelled "3." is txtDoctor[2] with cmdSearchDoctor[2].
    for (int i = 0; i < 5; ++i) {
        lblDoctorCaption[i] = Label(fraDoctors, Indexed("lblDoctorCaption", i), QString::number(i + 1) + u'.');
        txtDoctor[i] = Edit(fraDoctors, Indexed("txtDoctor", i));
        cmdSearchDoctor[i] = Button(fraDoctors, Indexed("cmdSearchDoctor", i), QStringLiteral("..."));
    }
    // The second half of the array holds the names, five places after their codes: the name for
    // txtDoctor[2] is txtDoctor[7]. A loop over the whole array meets both kinds, so code that
    // clears or checks codes must stop at 4.
    for (int i = 5; i < 10; ++i) {
        txtDoctor[i] = Locked(fraDoctors, Indexed("txtDoctor", i));
        txtDoctor[i]->setFocusPolicy(Qt::ClickFocus); // skipped by Tab
    }

    // An array of one, so the frame is fraService[0] in code and fraService_0 by name.
    fraService[0] = Frame(tab1, QStringLiteral("fraService_0"), QStringLiteral("Services"), kRed);
    for (int i = 0; i < 5; ++i) {
        txtService[i] = Edit(fraService[0], Indexed("txtService", i));
        lblServiceDesc[i] = Label(fraService[0], Indexed("lblServiceDesc", i), QString());
        cmdSearchService[i] = Button(fraService[0], Indexed("cmdSearchService", i), QStringLiteral("..."));
    }

    fraChiefComplaints = Frame(tab1, QStringLiteral("fraChiefComplaints"), QStringLiteral("Chief Complaints"), kRed);
    txtChief = MultiLine(fraChiefComplaints, QStringLiteral("txtChief"));
    // Three coded complaints in addition to the free text, each with its own label and look-up
    // button under the same index.
    for (int i = 0; i < 3; ++i) {
        txtChiefID[i] = Edit(fraChiefComplaints, Indexed("txtChiefID", i));
        lblChiefID[i] = Label(fraChiefComplaints, Indexed("lblChiefID", i), QString());
        cmdChiefIDSearch[i] = Button(fraChiefComplaints, Indexed("cmdChiefIDSearch", i), QStringLiteral("..."));
    }

    // This is a bare QFrame with no title and no colour of its own, so the captions inside it are
    // coloured one at a time.
    pctClass = ui::named<QFrame>(tab1, QStringLiteral("pctClass"));
    lblPatientClassification =
        Label(pctClass, QStringLiteral("lblPatientClassification"), QStringLiteral("Patient Classification"));
    SetCaptionColour(lblPatientClassification, kRed);
    lblMSSNum = {Label(pctClass, QStringLiteral("lblMSSNum_0"), QStringLiteral("MSS No.:")),
                 Label(pctClass, QStringLiteral("lblMSSNum_1"), QStringLiteral("MSS Expiry:"))};
    SetCaptionColour(lblMSSNum[0], kNavy);
    SetCaptionColour(lblMSSNum[1], kNavy);

    fraERClassification = Frame(tab1, QStringLiteral("fraERClassification"), QStringLiteral("ER Classification"));
    // One array over two parents, and so two separate choices: 0 to 2 exclude each other in
    // fraERClassification, 3 and 4 in pctClass. An option from each group can be checked at the
    // same time, so finding the first checked index does not give the whole answer.
    optClass = {Option(fraERClassification, QStringLiteral("optClass_0"), QStringLiteral("Walk-In/Cash")),
                Option(fraERClassification, QStringLiteral("optClass_1"), QStringLiteral("Private")),
                Option(fraERClassification,
                       QStringLiteral("optClass_2"),
                       QStringLiteral("Company/Insurance/ Employee Accts./HMO")),
                Option(pctClass, QStringLiteral("optClass_3"), QStringLiteral("Service")),
                Option(pctClass, QStringLiteral("optClass_4"), QStringLiteral("Pay"))};
    // Gives the ER group a starting choice, so one of options 0 to 2 is checked from the
    // beginning. The Service and Pay pair starts with none.
    optClass[0]->setChecked(true);
    // Kept in the array so that the company option stays at index 2. It is disabled as well as
    // hidden, so making it visible is not enough to let the user choose it.
    optClass[1]->setVisible(false);
    optClass[1]->setEnabled(false);
    pctClass->hide();

    fraHospPlan = Frame(tab1, QStringLiteral("fraHospPlan"), QStringLiteral("Hospital Plan"), kRed);
    optAccountType = {Option(fraHospPlan, QStringLiteral("optAccountType_0"), QStringLiteral("Company")),
                      Option(fraHospPlan, QStringLiteral("optAccountType_1"), QStringLiteral("Personal"))};
    // Personal is the starting choice, and the account, LOA and approval boxes below all start
    // disabled with it. Code that switches to Company has to enable the boxes it needs.
    optAccountType[1]->setChecked(true);
    lblAccountCaption = caption(fraHospPlan, "lblAccountCaption", "Acct. No.");
    txtAccount = Edit(fraHospPlan, QStringLiteral("txtAccount"));
    txtAccount->setEnabled(false);
    lblAccount = Label(fraHospPlan, QStringLiteral("lblAccount"), QString());
    lblLOANumCaption = caption(fraHospPlan, "lblLOANumCaption", "LOA Number");
    txtLOANum = Edit(fraHospPlan, QStringLiteral("txtLOANum"));
    txtLOANum->setEnabled(false);
    lblApprovalNoCaption = caption(fraHospPlan, "lblApprovalNoCaption", "Approval No.");
    // Capped at 100 characters. The box starts both disabled and hidden, and these are separate
    // states: showing it does not make it editable.
    txtApprovalNo = Edit(fraHospPlan, QStringLiteral("txtApprovalNo"), 100);
    txtApprovalNo->setEnabled(false);
    // Caption and box are hidden as a pair, here and for the action slip below. They are separate
    // widgets in the grid, so showing one without the other leaves a label with no box or a box
    // with no label.
    lblApprovalNoCaption->hide();
    txtApprovalNo->hide();
    lblActionSlip = caption(fraHospPlan, "lblActionSlip", "Action Slip Number:");
    txtActionSlipNo = Edit(fraHospPlan, QStringLiteral("txtActionSlipNo"));
    lblActionSlip->hide();
    txtActionSlipNo->hide();
    chkHouseCase = Check(fraHospPlan, QStringLiteral("chkHouseCase"), QStringLiteral("House Case"));
    chkQuarlow = Check(fraHospPlan, QStringLiteral("chkQuarlow"), QStringLiteral("Quarlow Patient"));
    // A check box draws its text with the same palette role as a label, so the caption helper
    // works on it. Setting red here fixes the colour on the box itself and no longer leaves it to
    // the frame.
    SetCaptionColour(chkHouseCase, kRed);
    SetCaptionColour(chkQuarlow, kRed);
    chkHouseCase->hide();
    chkQuarlow->hide();
    cmdAccredited = Button(fraHospPlan, QStringLiteral("cmdAccredited"), QString());
    cmdAccredited->hide();

    fraVital = Frame(tab1, QStringLiteral("fraVital"), QStringLiteral("Vital Signs"));
    // The two halves of the blood pressure, three characters each: 120/80 goes in as "120" and
    // "80". The limits on the boxes below count characters too, including the decimal point, so 5
    // leaves room for "36.75".
    txtBP = {Edit(fraVital, QStringLiteral("txtBP_0"), 3), Edit(fraVital, QStringLiteral("txtBP_1"), 3)};
    txtTemperature = Edit(fraVital, QStringLiteral("txtTemperature"), 5);
    txtPulse = Edit(fraVital, QStringLiteral("txtPulse"), 7);
    txtRespiratory = Edit(fraVital, QStringLiteral("txtRespiratory"), 7);
    txtWeight = Edit(fraVital, QStringLiteral("txtWeight"), 5);
    txtHeight = Edit(fraVital, QStringLiteral("txtHeight"), 5);
    txtOxygenSat = Edit(fraVital, QStringLiteral("txtOxygenSat"), 7);
    txtWaist = Edit(fraVital, QStringLiteral("txtWaist"), 5);
    auto* bpCaption = caption(fraVital, "lblBPCaption", "BP");
    auto* tempCaption = caption(fraVital, "lblTemperatureCaption", "Temperature");
    auto* pulseCaption = caption(fraVital, "lblPulseCaption", "Pulse Rate");
    auto* respCaption = caption(fraVital, "lblRespiratoryCaption", "Resp. Rate");
    auto* weightCaption = caption(fraVital, "lblWeightCaption", "Weight");
    lblHeightCaption = caption(fraVital, "lblHeightCaption", "Height");
    auto* oxygenCaption = caption(fraVital, "lblOxygenSatCaption", "O2 Sat.");
    auto* waistCaption = caption(fraVital, "lblWaistCaption", "Waist");
    chkRR = Check(fraVital, QStringLiteral("chkRR"), QStringLiteral("RR > 30 bpm"));
    chkPR = Check(fraVital, QStringLiteral("chkPR"), QStringLiteral("PR > 125 bpm"));
    // The degree sign is outside ASCII, so this text must stay in a QStringLiteral. Passed through
    // fromLatin1 as the other captions are, the two bytes it has in UTF-8 would show as two wrong
    // characters.
    chkTemp = Check(fraVital, QStringLiteral("chkTemp"), QStringLiteral("Temp > 40 °C or <= 36°C"));
    chkSBP = Check(fraVital, QStringLiteral("chkSBP"), QStringLiteral("SBP < 90 mmHg"));
    chkDBP = Check(fraVital, QStringLiteral("chkDBP"), QStringLiteral("DBP < / = 60 mmHg"));
    // The five flags tied to a measured limit cannot be ticked by hand, though setChecked still
    // works on them from code. chkSepsis is created after this loop and stays enabled, so the user
    // can tick it.
    for (QCheckBox* box : {chkRR, chkPR, chkTemp, chkSBP, chkDBP})
        box->setEnabled(false);
    chkSepsis = Check(fraVital, QStringLiteral("chkSepsis"), QStringLiteral("Severe sepsis / Septic shock "));

    // A child of the page itself and not of a frame, so it takes the page's text colour and is not
    // affected when a frame is hidden or disabled.
    chkRenal = Check(tab1, QStringLiteral("chkRenal"), QStringLiteral("Renal Patient"));
    fraReferred = Frame(tab1, QStringLiteral("fraReferred"), QStringLiteral("Referred from (Hospital Name)"), kBlack);
    txtReferred = Edit(fraReferred, QStringLiteral("txtReferred"));
    cmdSearchReferral = Button(fraReferred, QStringLiteral("cmdSearchReferral"), QStringLiteral("..."));
    cmdSearchReferral->hide();
    fraHowADM = Frame(tab1, QStringLiteral("fraHowADM"), QStringLiteral("How Admitted"), kRed);
    // The index of an option is its position in this list, so 2 is Wheelchair. Reordering the
    // captions would change what an index means to any code that uses it.
    const std::array<const char*, 4> howAdmitted{"Ambulatory", "Armborne", "Wheelchair", "Stretcher"};
    for (int i = 0; i < 4; ++i)
        optHowADM[i] = Option(fraHowADM, Indexed("optHowADM", i), QString::fromLatin1(howAdmitted[i]));
    fraBroughtBy = Frame(tab1, QStringLiteral("fraBroughtBy"), QStringLiteral("Brought By"), kRed);
    const std::array<const char*, 6> brought{"Self", "Relatives", "Police", "Ambulance", "Others", "Ambul. (Uncoord)"};
    for (int i = 0; i < 6; ++i)
        optBrought[i] = Option(fraBroughtBy, Indexed("optBrought", i), QString::fromLatin1(brought[i]));
    // Starts hidden but keeps index 5 and its place in the grid, so it can be shown without moving
    // the other five.
    optBrought[5]->hide();
    frAdmDiagnosis = Frame(tab1, QStringLiteral("frAdmDiagnosis"), QStringLiteral("Admitting Diagnosis"), kRed);
    txtAdmDiagnosis = MultiLine(frAdmDiagnosis, QStringLiteral("txtAdmDiagnosis"));
    fraPxCategory = Frame(tab1, QStringLiteral("fraPxCategory"), QStringLiteral("Patient Category"), kRed);
    auto* classCaption = caption(fraPxCategory, "lblClassCaption", "Patient Class:");
    // Both lists are left empty here; LoadPatientCategoryLists fills them together with
    // PatientClassCodes and AdmissionTypeIDs, which are read by position. Sorting a combo box or
    // inserting an item on its own would break that match.
    cboClass = ui::named<QComboBox>(fraPxCategory, QStringLiteral("cboClass"));
    auto* typeCaption = caption(fraPxCategory, "lblPxTypeCaption", "Patient Type:");
    cboType = ui::named<QComboBox>(fraPxCategory, QStringLiteral("cboType"));
    fraPxCategory->hide();
    frWorkingDiagnosis =
        Frame(tab1, QStringLiteral("frWorkingDiagnosis"), QStringLiteral("Working Diagnosis"), kRed);
    txtWorkingDiagnosis = MultiLine(frWorkingDiagnosis, QStringLiteral("txtWorkingDiagnosis"));
    frWorkingDiagnosis->hide();

    // Tab 2.
    fraHMO = Frame(tab2, QStringLiteral("fraHMO"), QStringLiteral("With Health Insurance / HMO?"));
    // Yes is index 0 and No is index 1, as in the other Yes/No pairs of this window. Neither is
    // checked at creation, so "not answered" is a third state, and the name box starts disabled.
    optHMO = {Option(fraHMO, QStringLiteral("optHMO_0"), QStringLiteral("Yes")),
              Option(fraHMO, QStringLiteral("optHMO_1"), QStringLiteral("No"))};
    auto* hmoCaption = caption(fraHMO, "lblHMOInsuranceCaption", "Name of Health Insurance");
    txtHMOInsurance = Edit(fraHMO, QStringLiteral("txtHMOInsurance"));
    txtHMOInsurance->setEnabled(false);

    fraDependents = Frame(tab2, QStringLiteral("fraDependents"), QStringLiteral("Dependents"));
    auto* dependentCaption = caption(fraDependents, "lblDependentCaption", "Name");
    txtDependent = Edit(fraDependents, QStringLiteral("txtDependent"));
    auto* dependentBirthCaption = caption(fraDependents, "lblBirthDependentCaption", "Birth Date");
    dtpBirthDependent = DatePicker(fraDependents, QStringLiteral("dtpBirthDependent"));
    cmdAddDependents = Button(fraDependents, QStringLiteral("cmdAddDependents"), QStringLiteral("Add"));
    cmdDeleteDep = Button(fraDependents, QStringLiteral("cmdDeleteDep"), QStringLiteral("Delete All"));
    // Created bare, with no columns or rows. FormatDependentsGrid and Load_Dependents look after
    // its contents.
    mshflexDependents = ui::named<ui::FlexGrid>(fraDependents, QStringLiteral("mshflexDependents"));

    fraSCcard = Frame(tab2, QStringLiteral("fraSCcard"), QStringLiteral("With Senior Citizen Card?"));
    optSCcard = {Option(fraSCcard, QStringLiteral("optSCcard_0"), QStringLiteral("Yes")),
                 Option(fraSCcard, QStringLiteral("optSCcard_1"), QStringLiteral("No"))};
    auto* scCardCaption = caption(fraSCcard, "lblSCcardCaption", "Senior Citizen card no.");
    txtSCcard = Edit(fraSCcard, QStringLiteral("txtSCcard"));
    // Two separate locks. Disabling the frame disables what is in it, but a child disabled on its
    // own stays so when the frame is enabled again. Enabling fraSCcard therefore opens just the
    // Yes and No options; the card number needs its own setEnabled(true).
    fraSCcard->setEnabled(false);
    txtSCcard->setEnabled(false);
    fraSC = Frame(tab2, QStringLiteral("fraSC"), QStringLiteral("Senior Citizen?"));
    optSenior = {Option(fraSC, QStringLiteral("optSenior_0"), QStringLiteral("Yes")),
                 Option(fraSC, QStringLiteral("optSenior_1"), QStringLiteral("No"))};
    // Here the options are disabled and the frame is not, so the title keeps its normal look while
    // the user cannot change the answer. Code can still check either option.
    optSenior[0]->setEnabled(false);
    optSenior[1]->setEnabled(false);

    fraInsurance = Frame(tab2, QStringLiteral("fraInsurance"), QStringLiteral("With PhilHealth?"));
    optPhilhealth = {Option(fraInsurance, QStringLiteral("optPhilhealth_0"), QStringLiteral("Yes")),
                     Option(fraInsurance, QStringLiteral("optPhilhealth_1"), QStringLiteral("No"))};
    auto* phicCaption = caption(fraInsurance, "lblPHICCaption", "Patient's PIN");
    txtPHIC = Edit(fraInsurance, QStringLiteral("txtPHIC"), 50);
    txtPHIC->setEnabled(false);
    // An inner frame with no title, needed to keep two choices apart: placed straight in
    // fraInsurance, Self and c/o Claimant would share a group with the PhilHealth Yes and No, and
    // picking one would clear the other.
    Frame1 = Frame(fraInsurance, QStringLiteral("Frame1"), QString());
    optCareOff = {Option(Frame1, QStringLiteral("optCareOff_0"), QStringLiteral("Self")),
                  Option(Frame1, QStringLiteral("optCareOff_1"), QStringLiteral("c/o Claimant"))};
    optCareOff[0]->setEnabled(false);
    optCareOff[1]->setEnabled(false);
    auto* careOffCaption = caption(fraInsurance, "lblCareOffPHICCaption", "c/o PHIC No:");
    txtCareOffPHIC = Edit(fraInsurance, QStringLiteral("txtCareOffPHIC"), 50);
    txtCareOffPHIC->setEnabled(false);
    auto* membershipCaption = caption(fraInsurance, "lblMembershipCaption", "Membership:");
    txtMembership = Edit(fraInsurance, QStringLiteral("txtMembership"));
    lblMembership = Label(fraInsurance, QStringLiteral("lblMembership"), QString());
    cmdMembership = Button(fraInsurance, QStringLiteral("cmdMembership"), QStringLiteral("..."));
    cmdGetPHIC = Button(fraInsurance, QStringLiteral("cmdGetPHIC"), QStringLiteral("..."));
    // The membership box and both look-up buttons start disabled together, like the two number
    // boxes and the care-off options above. Of this frame's inputs just the Yes and No options can
    // be used at first.
    for (QWidget* w : std::initializer_list<QWidget*>{txtMembership, cmdMembership, cmdGetPHIC})
        w->setEnabled(false);

    // An outer frame without a title that holds four inner ones. Employed, type and location each
    // have their own frame, so an answer to one does not clear the other two.
    fraEmployment = Frame(tab2, QStringLiteral("fraEmployment"), QString());
    fraEmployed = Frame(fraEmployment, QStringLiteral("fraEmployed"), QStringLiteral("Employed?"));
    optEmployed = {Option(fraEmployed, QStringLiteral("optEmployed_0"), QStringLiteral("Yes")),
                   Option(fraEmployed, QStringLiteral("optEmployed_1"), QStringLiteral("No"))};
    fraEmployeeType = Frame(fraEmployment, QStringLiteral("fraEmployeeType"), QStringLiteral("Type"));
    const std::array<const char*, 3> employeeTypes{"Self Employed", "Private", "Government"};
    for (int i = 0; i < 3; ++i)
        optEmployeeType[i] =
            Option(fraEmployeeType, Indexed("optEmployeeType", i), QString::fromLatin1(employeeTypes[i]));
    fraLocation = Frame(fraEmployment, QStringLiteral("fraLocation"), QStringLiteral("Location"));
    optLocation = {Option(fraLocation, QStringLiteral("optLocation_0"), QStringLiteral("Local")),
                   Option(fraLocation, QStringLiteral("optLocation_1"), QStringLiteral("Abroad"))};
    auto* positionCaption = caption(fraEmployment, "lblPositionCaption", "Position");
    txtPosition = Edit(fraEmployment, QStringLiteral("txtPosition"));
    fraEmployer = Frame(fraEmployment, QStringLiteral("fraEmployer"), QStringLiteral("Employer"));
    auto* employerCaption = caption(fraEmployer, "lblEmployerCaption", "Name");
    txtEmployer = Edit(fraEmployer, QStringLiteral("txtEmployer"));
    auto* employerAddressCaption = caption(fraEmployer, "lblEmployerAddressCaption", "Address");
    txtEmployerAddress = Edit(fraEmployer, QStringLiteral("txtEmployerAddress"));
    auto* employerTelCaption = caption(fraEmployer, "lblEmployerTelNoCaption", "Tel. No.");
    txtEmployerTelNo = Edit(fraEmployer, QStringLiteral("txtEmployerTelNo"));
    auto* employerFaxCaption = caption(fraEmployer, "lblEmployerFaxCaption", "Fax No.");
    txtEmployerFax = Edit(fraEmployer, QStringLiteral("txtEmployerFax"));
    auto* employerEmailCaption = caption(fraEmployer, "lblEmployerEmailCaption", "Email");
    txtEmployerEmail = Edit(fraEmployer, QStringLiteral("txtEmployerEmail"));

    // Tab 3.
    const std::array<const char*, 10> memberTitles{"Member Information",
                                                   "Condition on Arrival",
                                                   "Trauma",
                                                   "Medico Legal",
                                                   "Medico Legal",
                                                   "Case",
                                                   "Condition on Arrival",
                                                   "Date/Time of Arrival",
                                                   "Date/Time Seen",
                                                   "Vehicular Accident"};
    // Indexes 0 to 3 go on tab 3 and 4 to 9 on tab 4. Two titles occur twice: "Medico Legal" at 3
    // and 4, "Condition on Arrival" at 1 and 6. The index, not the title, identifies a frame, and
    // moving the split at 4 would move frames between pages.
    for (int i = 0; i < 10; ++i)
        frmMember[i] = Frame(i < 4 ? tab3 : tab4, Indexed("frmMember", i), QString::fromLatin1(memberTitles[i]));
    txtSeafarer = Edit(frmMember[0], QStringLiteral("txtSeafarer"));
    auto* seafarerCaption = caption(frmMember[0], "lblSeafarerCaption", "Seafarer: ");
    auto* vesselCaption = caption(frmMember[0], "lblVesselNameCaption", "Vessel Name:");
    txtVesselName = Edit(frmMember[0], QStringLiteral("txtVesselName"));
    cmdVessel = Button(frmMember[0], QStringLiteral("cmdVessel"), QStringLiteral("..."));
    // Hidden companion of the vessel name: it is a real edit box so that code can store a text in
    // it, but the user does not see it.
    txtVesselCode = Edit(frmMember[0], QStringLiteral("txtVesselCode"));
    txtVesselCode->hide();
    auto* embarkedCaption = caption(frmMember[0], "lblEmbarkmentCaption", "Date Embarked:");
    dtpEmbarkment = Masked(frmMember[0], QStringLiteral("dtpEmbarkment"));
    auto* disembarkedCaption = caption(frmMember[0], "lblDisEmbarkmentCaption", "Date Disembarked:");
    dtpdisEmbarkment = Masked(frmMember[0], QStringLiteral("dtpdisEmbarkment"));
    // The text is fixed and red, and the label starts hidden, so showing it is all that is needed
    // to give the warning.
    lblValidity = caption(frmMember[0], "lblValidity", "Membership validity already lapsed.", kRed);
    lblValidity->hide();
    auto* manningCaption = caption(frmMember[0], "lblManningAgencyCaption", "Manning Agency: ");
    txtManningAgency = Edit(frmMember[0], QStringLiteral("txtManningAgency"));
    optCondition = {Option(frmMember[1], QStringLiteral("optCondition_0"), QStringLiteral("Alert")),
                    Option(frmMember[1], QStringLiteral("optCondition_1"), QStringLiteral("Unsconscious"))};
    auto* respondsCaption = caption(frmMember[1], "lblResponseCaption", "Responds to:");
    chkResponse = {Check(frmMember[1], QStringLiteral("chkResponse_0"), QStringLiteral("Verbal Stimuli")),
                   Check(frmMember[1], QStringLiteral("chkResponse_1"), QStringLiteral("Painful Stimuli"))};
    const std::array<const char*, 4> trauma{"NOI", "TOI", "POI", "DOI"};
    // Unlike the other frames this one gets its layout while its fields are being created, because
    // its captions are used nowhere else. There is no entry for it in the placement part below.
    auto* traumaGrid = new QGridLayout(frmMember[2]);
    for (int i = 0; i < 4; ++i) {
        txtTrauma[i] = Edit(frmMember[2], Indexed("txtTrauma", i));
        Row(traumaGrid, i, Label(frmMember[2], Indexed("lblTraumaCaption", i), QString::fromLatin1(trauma[i])), {txtTrauma[i]});
    }
    // These two are separate members and not an array, unlike the similar pair optAddMedLegal on
    // tab 4. The two pairs have different parents and do not influence each other.
    optMedicoLegalYes = Option(frmMember[3], QStringLiteral("optMedicoLegalYes"), QStringLiteral("Yes"));
    optMedicoLegalNo = Option(frmMember[3], QStringLiteral("optMedicoLegalNo"), QStringLiteral("No"));
    lblBedNo = caption(tab3, "lblBedNo", "Bed No:");
    txtBedNumber = Edit(tab3, QStringLiteral("txtBedNumber"));
    lblExpirePeriod = caption(tab3, "lblExpirePeriod", "Expiration Period");
    dtpExpiration = DatePicker(tab3, QStringLiteral("dtpExpiration"));
    // The expiration caption and picker are hidden as a pair and keep rows 4 and 5 of the page, so
    // both have to be shown together.
    lblExpirePeriod->hide();
    dtpExpiration->hide();
    chkCPClearance = Check(tab3, QStringLiteral("chkCPClearance"), QStringLiteral("CP Clearance"));
    chkOMP = Check(tab3, QStringLiteral("chkOMP"), QStringLiteral("OMP Patient"));
    chkRehab = Check(tab3, QStringLiteral("chkRehab"), QStringLiteral("Rehab Patient"));
    chkHomeCare = Check(tab3, QStringLiteral("chkHomeCare"), QStringLiteral("Home Care Patient"));
    chkDiabet = Check(tab3, QStringLiteral("chkDiabet"), QStringLiteral("Diabet"));
    chkHemo = Check(tab3, QStringLiteral("chkHemo"), QStringLiteral("Hemo Patient"));
    chkRTherapy = Check(tab3, QStringLiteral("chkRTherapy"), QStringLiteral("RadioTherapy Patient"));
    chkDOTS = Check(tab3, QStringLiteral("chkDOTS"), QStringLiteral("DOTS"));
    chkPEME = Check(tab3, QStringLiteral("chkPEME"), QStringLiteral("PEME Patient"));
    chkRepat = Check(tab3, QStringLiteral("chkRepat"), QStringLiteral("Repatriated"));
    chkChemo = Check(tab3, QStringLiteral("chkChemo"), QStringLiteral("Chemo Patient"));

    // Tab 4.
    Frame2 = Frame(tab4, QStringLiteral("Frame2"), QStringLiteral("Meds:"), kBlack);
    txtERRegMeds = MultiLine(Frame2, QStringLiteral("txtERRegMeds"));
    optAddMedLegal = {Option(frmMember[4], QStringLiteral("optAddMedLegal_0"), QStringLiteral("Yes")),
                      Option(frmMember[4], QStringLiteral("optAddMedLegal_1"), QStringLiteral("No"))};
    optCase = {Option(frmMember[5], QStringLiteral("optCase_0"), QStringLiteral("Urgent/Emergency")),
               Option(frmMember[5], QStringLiteral("optCase_1"), QStringLiteral("Non-Urgent/Non-emergency"))};
    auto* urgencyCaption = caption(frmMember[5], "lblLvlUrgencyCaption", "Level of Urgency:");
    txtLvlUrgency = Edit(frmMember[5], QStringLiteral("txtLvlUrgency"));
    // Starts disabled while the two case options above it can be used; enabling it is left to
    // later code.
    txtLvlUrgency->setEnabled(false);
    // The position in this list is the option's index, so DOA is 5. The date box dtpDOA below is
    // something else: it is the date in the "Date/Time of Arrival" frame.
    const std::array<const char*, 6> arrival{"Good", "Fair", "Poor", "Shock", "Hemorrhagic", "DOA"};
    for (int i = 0; i < 6; ++i)
        optArrivalCondition[i] =
            Option(frmMember[6], Indexed("optArrivalCondition", i), QString::fromLatin1(arrival[i]));
    fraPWD = Frame(tab4, QStringLiteral("fraPWD"), QStringLiteral("PWD?"));
    optPWD = {Option(fraPWD, QStringLiteral("optPWD_0"), QStringLiteral("Yes")),
              Option(fraPWD, QStringLiteral("optPWD_1"), QStringLiteral("No"))};
    fraPWDCard = Frame(tab4, QStringLiteral("fraPWDCard"), QStringLiteral("With PWD Card?"));
    optPWDCard = {Option(fraPWDCard, QStringLiteral("optPWDCard_0"), QStringLiteral("Yes")),
                  Option(fraPWDCard, QStringLiteral("optPWDCard_1"), QStringLiteral("No"))};
    auto* pwdCardCaption = caption(fraPWDCard, "lblPWDCardCaption", "PWD card no.");
    txtPWDCard = Edit(fraPWDCard, QStringLiteral("txtPWDCard"));
    // The same double lock as for the senior citizen card: enabling the frame opens the Yes and No
    // options, and the number box must be enabled separately.
    fraPWDCard->setEnabled(false);
    txtPWDCard->setEnabled(false);
    auto* doaCaption = caption(frmMember[7], "lblDOACaption", "Date:");
    dtpDOA = DatePicker(frmMember[7], QStringLiteral("dtpDOA"));
    auto* toaCaption = caption(frmMember[7], "lblTOACaption", "Time:");
    dtpTOA = TimePicker(frmMember[7], QStringLiteral("dtpTOA"));
    auto* seenCaption = caption(frmMember[8], "lblDateSeenCaption", "Date:");
    dtpDateSeen = DatePicker(frmMember[8], QStringLiteral("dtpDateSeen"));
    auto* timeSeenCaption = caption(frmMember[8], "lblTimeSeenCaption", "Time:");
    dtpTimeSeen = TimePicker(frmMember[8], QStringLiteral("dtpTimeSeen"));
    optVehicular = {Option(frmMember[9], QStringLiteral("optVehicular_0"), QStringLiteral("Yes")),
                    Option(frmMember[9], QStringLiteral("optVehicular_1"), QStringLiteral("No"))};

    // Accredited doctors panel, over the tabs when called.
    frAccredited = Frame(this, QStringLiteral("frAccredited"), QStringLiteral("Accredited Doctors"));
    lstAccredited = ui::named<QListWidget>(frAccredited, QStringLiteral("lstAccredited"));
    cmdClose = Button(frAccredited, QStringLiteral("cmdClose"), QStringLiteral("Close"));
    frAccredited->hide();

    // --- Placement ---
    auto* nameGrid = new QGridLayout(fraName);
    for (int i = 0; i < 3; ++i) {
        nameGrid->addWidget(lblNameCaption[i], 0, i);
        nameGrid->addWidget(txtName[i], 1, i);
    }
    nameGrid->addWidget(lblTitleCaption, 0, 3);
    nameGrid->addWidget(txtTitle, 1, 3);
    auto* sexBox = new QVBoxLayout(fraSex);
    Line(sexBox, {optSex[0], optSex[1]});
    auto* birthGrid = new QGridLayout(fraBirth);
    Row(birthGrid, 0, lblBirthDateCaption, {mskBirthDate});
    Row(birthGrid, 1, lblAgeCaption, {txtBirth});
    auto* hospitalGrid = new QGridLayout(fraHospital);
    // The captions of this frame are created where they are placed, since nothing else needs a
    // pointer to them. The grid uses columns 0 and 1 for the numbers and 2 and 3 for date, time
    // and patient type.
    Row(hospitalGrid, 0, caption(fraHospital, "lblHospNumCaption", "Hospital No."), {txtHospital[0]});
    Row(hospitalGrid, 1, caption(fraHospital, "lblAdmNumCaption", "Admission No."), {txtHospital[2]});
    Row(hospitalGrid, 2, caption(fraHospital, "lblERNumCaption", "ER No."), {txtHospital[3]});
    hospitalGrid->addWidget(caption(fraHospital, "lblDateRegisterCaption", "Date Registered"), 0, 2);
    hospitalGrid->addWidget(dtpDateRegister[0], 0, 3);
    hospitalGrid->addWidget(caption(fraHospital, "lblTimeRegisterCaption", "Time Registered"), 1, 2);
    hospitalGrid->addWidget(dtpDateRegister[1], 1, 3);
    hospitalGrid->addWidget(lblTypeCaption, 2, 2);
    // Created without a parent, because it is a part of a row and not the layout of a widget.
    // addLayout then hands it to the hospital grid, which owns it from there.
    auto* typeBox = new QHBoxLayout;
    Line(typeBox, {optType[0], optType[1]});
    hospitalGrid->addLayout(typeBox, 2, 3);

    auto* personal = new QGridLayout(fraPersonal);
    // The box goes in column 1 and its label in column 2. Rows without a label leave column 2
    // empty, so the boxes still line up.
    Row(personal, 0, lblCivilCaption, {txtCivil, lblCivil});
    Row(personal, 1, lblNationalityCaption, {txtNationality, lblNationality});
    Row(personal, 2, lblReligionCaption, {txtReligion, lblReligion});
    Row(personal, 3, lblBirthPlaceCaption, {txtBirthPlace});
    Row(personal, 4, lblStreetCaption, {txtStreet});
    Row(personal, 5, lblBarangayCaption, {txtBarangay});
    Row(personal, 6, lblTownCaption, {txtTown, lblTown});
    Row(personal, 7, lblTelNoCaption, {txtTelNo});
    Row(personal, 8, lblMobileCaption, {txtMobile});
    Row(personal, 9, lblEmailCaption, {txtEmail});
    Row(personal, 10, lblHouseholdCaption, {txtHousehold});
    Row(personal, 11, lblOccupationCaption, {txtOccupation});
    Row(personal, 12, lblEducAttainmentCaption, {txtEducAttainment});
    auto* notify = new QGridLayout(fraNotify);
    Row(notify, 0, lblEmergencyNameCaption, {txtEmergencyName});
    Row(notify, 1, lblEmergencyAddressCaption, {txtEmergencyAddress});
    Row(notify, 2, lblEmergencyTelNoCaption, {txtEmergencyTelNo});
    Row(notify, 3, emergencyRel, {txtEmergencyReltoPx});
    auto* mother = new QGridLayout(fraMother);
    Row(mother, 0, lblMotherCaption, {txtMother});
    Row(mother, 1, motherAddress, {txtMotherAddress});
    Row(mother, 2, motherTel, {txtMotherTelNo});
    auto* father = new QGridLayout(fraFather);
    Row(father, 0, fatherName, {txtFather});
    Row(father, 1, fatherAddress, {txtFatherAddress});
    Row(father, 2, fatherTel, {txtFatherTelNo});
    auto* spouse = new QGridLayout(fraSpouse);
    Row(spouse, 0, spouseName, {txtSpousename});
    Row(spouse, 1, spouseAddress, {txtSpouseAddress});
    Row(spouse, 2, spouseTel, {txtSpouseTelNo});
    Row(spouse, 3, spouseEmail, {txtSpouseEmail});
    Row(spouse, 4, spouseEmployer, {txtSpouseEmployer});
    Row(spouse, 5, spouseEmployerAddress, {txtSpouseEmployerAddress});
    Row(spouse, 6, spouseEmployerTel, {txtSpouseEmployerTelNo});
    Row(spouse, 7, spouseEmployerFax, {txtSpouseEmployerFax});
    auto* informant = new QGridLayout(fraInformant);
    // Covers one row and two columns, so its long text does not widen the caption column of the
    // rows below it.
    informant->addWidget(chkSamePatient, 0, 0, 1, 2);
    Row(informant, 1, informantName, {txtInformantName});
    Row(informant, 2, informantAddress, {txtInformantAddress});
    Row(informant, 3, informantContact, {txtInformantContact});
    Row(informant, 4, informantRelation, {txtInformantRelation});
    auto* broughtInfo = new QGridLayout(fraBroughtByInfo);
    Row(broughtInfo, 0, broughtName, {txtBroughtByName});
    Row(broughtInfo, 1, broughtRelation, {txtBroughtByRelation});
    Row(broughtInfo, 2, broughtTel, {txtBroughtByTel});
    auto* page0 = new QGridLayout(tab0);
    // Spans the three rows that the notify, mother and father frames fill one each beside it. In
    // the third column the spouse frame spans two rows and the informant takes the third; the
    // "Brought By" frame has row 3 to itself and adds no height while hidden.
    page0->addWidget(fraPersonal, 0, 0, 3, 1);
    page0->addWidget(fraNotify, 0, 1);
    page0->addWidget(fraMother, 1, 1);
    page0->addWidget(fraFather, 2, 1);
    page0->addWidget(fraSpouse, 0, 2, 2, 1);
    page0->addWidget(fraInformant, 2, 2);
    page0->addWidget(fraBroughtByInfo, 3, 2);

    auto* admission = new QHBoxLayout(fraTypeAdmission);
    Line(admission, {txtAdmissionType[0], txtAdmissionType[1], cmdSearchAdmissionType});
    auto* doctors = new QGridLayout(fraDoctors);
    // Puts code and name of the same doctor in one row, joined by the offset of five: caption,
    // txtDoctor[i], txtDoctor[i + 5], then the look-up button.
    for (int i = 0; i < 5; ++i)
        Row(doctors, i, lblDoctorCaption[i], {txtDoctor[i], txtDoctor[i + 5], cmdSearchDoctor[i]});
    auto* services = new QGridLayout(fraService[0]);
    // The caption lambda wants const char*, so name and number are turned into temporary byte
    // arrays. They live until the end of the whole Row call, and the lambda has copied them into
    // QStrings by then. For i = 0 this gives lblServiceCaption_0 with the text "1.".
    for (int i = 0; i < 5; ++i)
        Row(services,
            i,
            caption(fraService[0], Indexed("lblServiceCaption", i).toLatin1().constData(),
                    (QByteArray::number(i + 1) + '.').constData()),
            {txtService[i], lblServiceDesc[i], cmdSearchService[i]});
    auto* chief = new QGridLayout(fraChiefComplaints);
    // The free text covers columns 0 to 3, the full width of the rows below: caption, box, label
    // and button. Those rows therefore start at 1 + i.
    chief->addWidget(txtChief, 0, 0, 1, 4);
    for (int i = 0; i < 3; ++i)
        Row(chief,
            1 + i,
            caption(fraChiefComplaints, Indexed("lblChiefIDCaption", i).toLatin1().constData(),
                    (QByteArray::number(i + 1) + '.').constData()),
            {txtChiefID[i], lblChiefID[i], cmdChiefIDSearch[i]});
    auto* classBox = new QGridLayout(pctClass);
    classBox->addWidget(lblPatientClassification, 0, 0, 1, 2);
    classBox->addWidget(optClass[3], 1, 0);
    classBox->addWidget(optClass[4], 1, 1);
    classBox->addWidget(lblMSSNum[0], 2, 0);
    classBox->addWidget(lblMSSNum[1], 2, 1);
    auto* erClass = new QVBoxLayout(fraERClassification);
    // optClass[1] is placed although it is hidden. It takes no room, so the first and third
    // options stand next to each other until it is shown.
    Line(erClass, {optClass[0], optClass[1], optClass[2]});
    auto* plan = new QGridLayout(fraHospPlan);
    plan->addWidget(optAccountType[0], 0, 0);
    plan->addWidget(optAccountType[1], 0, 1);
    plan->addWidget(cmdAccredited, 0, 2);
    Row(plan, 1, lblAccountCaption, {txtAccount, lblAccount});
    Row(plan, 2, lblLOANumCaption, {txtLOANum});
    Row(plan, 3, lblApprovalNoCaption, {txtApprovalNo});
    Row(plan, 4, lblActionSlip, {txtActionSlipNo});
    plan->addWidget(chkHouseCase, 5, 0);
    plan->addWidget(chkQuarlow, 5, 1);
    auto* vital = new QGridLayout(fraVital);
    Row(vital, 0, bpCaption, {txtBP[0], txtBP[1]});
    Row(vital, 1, tempCaption, {txtTemperature});
    Row(vital, 2, pulseCaption, {txtPulse});
    Row(vital, 3, respCaption, {txtRespiratory});
    Row(vital, 4, weightCaption, {txtWeight});
    Row(vital, 5, lblHeightCaption, {txtHeight});
    Row(vital, 6, oxygenCaption, {txtOxygenSat});
    Row(vital, 7, waistCaption, {txtWaist});
    // The flags are stacked from row 0 in column 3 and do not line up with their own measurements:
    // the respiratory flag stands beside the blood pressure. Column 3 is the first one free,
    // because the two pressure boxes use columns 1 and 2.
    vital->addWidget(chkRR, 0, 3);
    vital->addWidget(chkPR, 1, 3);
    vital->addWidget(chkTemp, 2, 3);
    vital->addWidget(chkSBP, 3, 3);
    vital->addWidget(chkDBP, 4, 3);
    vital->addWidget(chkSepsis, 5, 3);
    auto* referred = new QHBoxLayout(fraReferred);
    Line(referred, {txtReferred, cmdSearchReferral});
    auto* how = new QVBoxLayout(fraHowADM);
    for (QRadioButton* option : optHowADM)
        how->addWidget(option);
    auto* broughtBy = new QGridLayout(fraBroughtBy);
    // Fills two columns row by row: i = 3 gives row 1, column 1, so Ambulance stands beside
    // Police. Index 5 falls in the last cell, so hiding it leaves no gap between the others.
    for (int i = 0; i < 6; ++i)
        broughtBy->addWidget(optBrought[i], i / 2, i % 2);
    (new QVBoxLayout(frAdmDiagnosis))->addWidget(txtAdmDiagnosis);
    (new QVBoxLayout(frWorkingDiagnosis))->addWidget(txtWorkingDiagnosis);
    auto* category = new QGridLayout(fraPxCategory);
    Row(category, 0, classCaption, {cboClass});
    Row(category, 1, typeCaption, {cboType});
    // Seven rows by three columns. In the left column doctors, services and complaints span two
    // rows each, so that several lower frames can stand beside them. pctClass, fraPxCategory and
    // frWorkingDiagnosis start hidden but have cells of their own, so showing them covers nothing
    // else.
    auto* page1 = new QGridLayout(tab1);
    page1->addWidget(fraTypeAdmission, 0, 0);
    page1->addWidget(fraDoctors, 1, 0, 2, 1);
    page1->addWidget(fraService[0], 3, 0, 2, 1);
    page1->addWidget(fraChiefComplaints, 5, 0, 2, 1);
    page1->addWidget(pctClass, 0, 1);
    page1->addWidget(fraHospPlan, 1, 1);
    page1->addWidget(fraVital, 2, 1, 2, 1);
    page1->addWidget(fraReferred, 4, 1);
    page1->addWidget(fraBroughtBy, 5, 1);
    page1->addWidget(frAdmDiagnosis, 6, 1);
    page1->addWidget(fraPxCategory, 0, 2);
    page1->addWidget(fraERClassification, 1, 2);
    page1->addWidget(fraHowADM, 2, 2);
    page1->addWidget(chkRenal, 3, 2);
    page1->addWidget(frWorkingDiagnosis, 6, 2);

    auto* hmo = new QGridLayout(fraHMO);
    hmo->addWidget(optHMO[0], 0, 0);
    hmo->addWidget(optHMO[1], 0, 1);
    hmo->addWidget(hmoCaption, 1, 0);
    hmo->addWidget(txtHMOInsurance, 1, 1);
    auto* dependents = new QGridLayout(fraDependents);
    Row(dependents, 0, dependentCaption, {txtDependent});
    Row(dependents, 1, dependentBirthCaption, {dtpBirthDependent});
    dependents->addWidget(cmdAddDependents, 0, 2);
    dependents->addWidget(cmdDeleteDep, 1, 2);
    // Runs across all three columns, below the two input rows and the Add and Delete All buttons
    // in column 2.
    dependents->addWidget(mshflexDependents, 2, 0, 1, 3);
    auto* scCard = new QGridLayout(fraSCcard);
    scCard->addWidget(optSCcard[0], 0, 0);
    scCard->addWidget(optSCcard[1], 0, 1);
    scCard->addWidget(scCardCaption, 1, 0);
    scCard->addWidget(txtSCcard, 1, 1);
    auto* senior = new QHBoxLayout(fraSC);
    Line(senior, {optSenior[0], optSenior[1]});
    auto* careOff = new QHBoxLayout(Frame1);
    Line(careOff, {optCareOff[0], optCareOff[1]});
    auto* phic = new QGridLayout(fraInsurance);
    phic->addWidget(optPhilhealth[0], 0, 0);
    phic->addWidget(optPhilhealth[1], 0, 1);
    // A PhilHealth number takes the width of the membership's code, name and buttons: all its
    // twelve digits show.
    phic->addWidget(phicCaption, 1, 0);
    phic->addWidget(txtPHIC, 1, 1, 1, 4);
    // Spans three columns so that the two options do not stretch the caption column.
    phic->addWidget(Frame1, 2, 0, 1, 3);
    phic->addWidget(careOffCaption, 3, 0);
    phic->addWidget(txtCareOffPHIC, 3, 1, 1, 4);
    // This row sets up columns 1 to 4: box, name, and the two buttons. The number boxes above span
    // four columns because of it; a field added or taken away here means changing those spans too.
    Row(phic, 4, membershipCaption, {txtMembership, lblMembership, cmdMembership, cmdGetPHIC});
    auto* employed = new QHBoxLayout(fraEmployed);
    Line(employed, {optEmployed[0], optEmployed[1]});
    auto* employeeType = new QHBoxLayout(fraEmployeeType);
    for (QRadioButton* option : optEmployeeType)
        employeeType->addWidget(option);
    auto* location = new QHBoxLayout(fraLocation);
    Line(location, {optLocation[0], optLocation[1]});
    auto* employer = new QGridLayout(fraEmployer);
    Row(employer, 0, employerCaption, {txtEmployer});
    Row(employer, 1, employerAddressCaption, {txtEmployerAddress});
    Row(employer, 2, employerTelCaption, {txtEmployerTelNo});
    Row(employer, 3, employerFaxCaption, {txtEmployerFax});
    Row(employer, 4, employerEmailCaption, {txtEmployerEmail});
    auto* employment = new QGridLayout(fraEmployment);
    employment->addWidget(fraEmployed, 0, 0);
    employment->addWidget(fraEmployeeType, 0, 1);
    employment->addWidget(fraLocation, 0, 2);
    employment->addWidget(positionCaption, 1, 0);
    employment->addWidget(txtPosition, 1, 1, 1, 2);
    // The employer frame runs under the employed, type and location frames and takes the width of
    // all three. The position box likewise spans the two columns to the right of its caption.
    employment->addWidget(fraEmployer, 2, 0, 1, 3);
    auto* page2 = new QGridLayout(tab2);
    page2->addWidget(fraHMO, 0, 0);
    page2->addWidget(fraDependents, 1, 0, 2, 1);
    page2->addWidget(fraSCcard, 0, 1);
    page2->addWidget(fraSC, 1, 1);
    page2->addWidget(fraInsurance, 2, 1);
    page2->addWidget(fraEmployment, 0, 2, 3, 1);

    auto* member = new QGridLayout(frmMember[0]);
    Row(member, 0, seafarerCaption, {txtSeafarer});
    Row(member, 1, vesselCaption, {txtVesselName, cmdVessel, txtVesselCode});
    Row(member, 2, embarkedCaption, {dtpEmbarkment});
    Row(member, 3, disembarkedCaption, {dtpdisEmbarkment});
    // Row 4 is kept for the lapsed-membership notice, which spans the row. Hidden, it takes no
    // height, and the manning agency in row 5 moves up against the dates.
    member->addWidget(lblValidity, 4, 0, 1, 3);
    Row(member, 5, manningCaption, {txtManningAgency});
    auto* condition = new QGridLayout(frmMember[1]);
    condition->addWidget(optCondition[0], 0, 0);
    condition->addWidget(optCondition[1], 0, 1);
    condition->addWidget(respondsCaption, 1, 0);
    condition->addWidget(chkResponse[0], 2, 0);
    condition->addWidget(chkResponse[1], 2, 1);
    auto* medico = new QHBoxLayout(frmMember[3]);
    Line(medico, {optMedicoLegalYes, optMedicoLegalNo});
    // Has no parent yet; it becomes part of the page when addLayout is called on page3 below.
    auto* programmes = new QGridLayout;
    const std::array<QCheckBox*, 11> flags{
        chkCPClearance, chkOMP, chkRehab, chkHomeCare, chkDiabet, chkHemo, chkRTherapy, chkDOTS, chkPEME, chkRepat, chkChemo};
    // Three to a row, so the eleven flags need four rows: i = 10, chkChemo, lands in row 3, column
    // 1. The order on screen comes from this array and the Tab order from kFieldOrder, which
    // starts at chkHemo, so a new flag has to be added in both.
    for (int i = 0; i < 11; ++i)
        programmes->addWidget(flags[i], i / 3, i % 3);
    auto* page3 = new QGridLayout(tab3);
    page3->addWidget(frmMember[0], 0, 0, 2, 1);
    page3->addWidget(frmMember[1], 0, 1);
    page3->addWidget(frmMember[2], 1, 1);
    page3->addWidget(frmMember[3], 2, 1);
    page3->addWidget(lblBedNo, 2, 0);
    page3->addWidget(txtBedNumber, 3, 0);
    page3->addWidget(lblExpirePeriod, 4, 0);
    page3->addWidget(dtpExpiration, 5, 0);
    // Spans rows 3 to 5 beside the bed number and the hidden expiration pair, so showing that pair
    // does not push the flags down.
    page3->addLayout(programmes, 3, 1, 3, 1);

    (new QVBoxLayout(Frame2))->addWidget(txtERRegMeds);
    auto* addMedico = new QHBoxLayout(frmMember[4]);
    Line(addMedico, {optAddMedLegal[0], optAddMedLegal[1]});
    auto* caseBox = new QGridLayout(frmMember[5]);
    caseBox->addWidget(optCase[0], 0, 0);
    caseBox->addWidget(optCase[1], 0, 1);
    caseBox->addWidget(urgencyCaption, 1, 0);
    caseBox->addWidget(txtLvlUrgency, 1, 1);
    auto* arrivalBox = new QGridLayout(frmMember[6]);
    // Two rows of three: Good, Fair and Poor above Shock, Hemorrhagic and DOA. Index 4 gives row
    // 1, column 1.
    for (int i = 0; i < 6; ++i)
        arrivalBox->addWidget(optArrivalCondition[i], i / 3, i % 3);
    auto* pwd = new QHBoxLayout(fraPWD);
    Line(pwd, {optPWD[0], optPWD[1]});
    auto* pwdCard = new QGridLayout(fraPWDCard);
    pwdCard->addWidget(optPWDCard[0], 0, 0);
    pwdCard->addWidget(optPWDCard[1], 0, 1);
    pwdCard->addWidget(pwdCardCaption, 1, 0);
    pwdCard->addWidget(txtPWDCard, 1, 1);
    auto* doa = new QGridLayout(frmMember[7]);
    Row(doa, 0, doaCaption, {dtpDOA});
    Row(doa, 1, toaCaption, {dtpTOA});
    auto* seen = new QGridLayout(frmMember[8]);
    Row(seen, 0, seenCaption, {dtpDateSeen});
    Row(seen, 1, timeSeenCaption, {dtpTimeSeen});
    auto* vehicular = new QHBoxLayout(frmMember[9]);
    Line(vehicular, {optVehicular[0], optVehicular[1]});
    // The frames are placed by where they should stand, not by index: frmMember[9] is at the left
    // while 8 and 7 stand above each other in the middle column.
    auto* page4 = new QGridLayout(tab4);
    page4->addWidget(Frame2, 0, 0, 2, 1);
    page4->addWidget(frmMember[9], 2, 0);
    page4->addWidget(frmMember[8], 0, 1);
    page4->addWidget(frmMember[7], 1, 1);
    page4->addWidget(fraPWD, 2, 1);
    page4->addWidget(fraPWDCard, 0, 2);
    page4->addWidget(frmMember[6], 1, 2);
    page4->addWidget(frmMember[5], 2, 2);
    page4->addWidget(frmMember[4], 3, 2);

    auto* accredited = new QVBoxLayout(frAccredited);
    Line(accredited, {lstAccredited, cmdClose});

    // The name frame covers columns 0 to 2 above sex and birth date, and the hospital frame stands
    // in column 3 across both rows.
    auto* header = new QGridLayout;
    header->addWidget(fraName, 0, 0, 1, 3);
    header->addWidget(fraSex, 1, 0);
    header->addWidget(fraBirth, 1, 1);
    header->addWidget(fraHospital, 0, 3, 2, 1);
    auto* body = new QVBoxLayout;
    body->addLayout(header);
    // The stretch of 1 gives spare height to the tabs; the header, with no stretch, keeps its
    // natural height when the window grows.
    body->addWidget(tabRegistration, 1);
    // Added so that the container belongs to the layout like the rest; being hidden, it takes no
    // space.
    body->addWidget(hidden);
    // Taller than a small screen: the body scrolls under the toolbar.
    ui::ScrollBody(this, body)->setMenuBar(Toolbar1);
    // Called once the body is complete, when the size the window needs can be known from its
    // layouts.
    ui::FitToScreen(this);

    // Links the fields pair by pair in the order of kFieldOrder. This comes after the layouts are
    // in place, because setTabOrder needs both widgets in the same window.
    QWidget* previous = nullptr;
    for (const char* name : kFieldOrder) {
        auto* field = findChild<QWidget*>(QString::fromLatin1(name));
        // A name that finds no control is passed over without a message, so a misspelt or renamed
        // entry simply drops out of the order. The test looks at the focus policy alone. Fields
        // that are hidden or disabled now are still linked, so they have their proper place once
        // they are shown or enabled.
        if (!field || (field->focusPolicy() & Qt::TabFocus) != Qt::TabFocus)
            continue;
        if (previous)
            setTabOrder(previous, field);
        // Moved on only after a field was linked, so a skipped name leaves no break: the field
        // before it is joined to the next usable one.
        previous = field;
    }
    // The look-up buttons stay on the Tab key's way but not on Enter's: Enter fills fields.
    for (QPushButton* button : tabRegistration->findChildren<QPushButton*>())
        ui::SkipOnEnter(button);
    // Keys of the toolbar, wherever the focus is in the window.
    Toolbar1Buttons[2]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    // The numbers are positions in the button list at the top of this method: 2 is Save and 3 is
    // Ignore. Reordering that list would move the shortcuts to other commands.
    Toolbar1Buttons[3]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    // An action's shortcut works through the widgets the action was added to. On the toolbar
    // alone, with this context, it would fire just when the focus is in the toolbar; adding the
    // action to the window as well makes the window and its children count. Other windows keep
    // their own Ctrl+S.
    for (QAction* button : Toolbar1Buttons) {
        button->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(button);
    }
    // Ctrl+Tab steps forward. Stepping back is bound twice, because Tab pressed with Shift usually
    // arrives in Qt as Backtab but may also arrive as Shift with Tab.
    for (const auto& [key, step] : {std::pair{QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
                                    std::pair{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
                                    std::pair{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1}}) {
        auto* shortcut = new QShortcut(key, this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        // The init-capture "step = step" copies the value into the lambda, since a structured
        // binding cannot be captured directly before C++20. Binding the keys at the window makes
        // them work from the header fields too, not just from inside the tabs.
        connect(shortcut, &QShortcut::activated, this, [this, step = step] { ShowNextTab(step); });
    }
}

// Expects a step of 1 or -1. It looks for the next tab that can be used, switches to it, then
// focuses the page's first field that can be typed in or chosen. If there is no other tab to go
// to, nothing changes, the focus included.
void frmRegister::ShowNextTab(int step)
{
    const int count = tabRegistration->count();
    int index = tabRegistration->currentIndex();
    // At most one full round. If no other tab is both visible and enabled, the last try arrives
    // back at the current index, so the loop ends in any case.
    for (int tries = 0; tries < count; ++tries) {
        // Adding count keeps the sum from going negative, since % in C++ would keep the sign. With
        // five tabs, a step back from tab 0 gives (0 - 1 + 5) % 5 = 4. A hidden tab is stepped
        // over: from 2, with 3 hidden, the next round gives 4.
        index = (index + step + count) % count;
        if (tabRegistration->isTabVisible(index) && tabRegistration->isTabEnabled(index))
            break;
    }
    // Also stops when the whole tab strip is disabled, as EnableRegistrationEntry(false) leaves
    // it; the keys must not move the user into a page that is locked.
    if (index == tabRegistration->currentIndex() || !tabRegistration->isEnabled())
        return;
    // Has to come before the search below: the pages that are not current are hidden, so
    // isVisibleTo would reject their fields.
    tabRegistration->setCurrentIndex(index);
    // The first field of the page in Tab order.
    QWidget* page = tabRegistration->widget(index);
    // Qt's focus chain is a ring through the whole window, so the walk starts at the tab widget
    // and ends when it comes round to it again. The order met on the way is the one set by
    // setTabOrder in BuildControls.
    QWidget* start = tabRegistration;
    for (QWidget* w = start->nextInFocusChain(); w && w != start; w = w->nextInFocusChain()) {
        // The ring also holds the header, the toolbar and the other pages, hence the ancestor
        // test. The rest leaves out labels and click-only boxes such as the doctor names, disabled
        // controls, and anything hidden itself or inside a hidden frame.
        if (page->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isEnabled() &&
            w->isVisibleTo(this)) {
            // The cast gives null for options, combo boxes and the like, which therefore qualify
            // as they are. Only line edits are checked for read-only, so the focus does not land
            // in a box the user cannot fill.
            auto* edit = qobject_cast<QLineEdit*>(w);
            if (edit && edit->isReadOnly())
                continue;
            // With the Tab reason a line edit selects its text on receiving the focus, just as if
            // the user had tabbed into it, so typing replaces the old entry. If no field on the
            // page qualifies, the loop runs out and sets no focus.
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

} // namespace registration
