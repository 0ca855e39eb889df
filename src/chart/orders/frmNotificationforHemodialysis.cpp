/*
 * Lets a station send a hemodialysis request for the chart's patient, and list or revoke the
 * station's requests. The chart's ids must arrive through TakeChartHandOver before the first show,
 * because that show runs Form_Load, which fills the patient labels, default treatment time and
 * access types. Sending collects the controls into a HemoRequest, then checks for a pending
 * request, checks for missing items, asks for a sign-in and saves. Names picked from lists sit in
 * visible boxes with their codes in hidden partners, so each pair must be filled together.
 */
#include "chart/orders/frmNotificationforHemodialysis.h"

#include "chart/ChartHeader.h"
#include "components/CodeSearch.h"
#include "components/PatientSearch.h"
#include "db/Connection.h"
#include "db/Like.h"
#include "foundation/BoundGrid.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/SharedHelpers.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "text/Convert.h"
#include "ui/DatePicker.h"
#include "ui/FlexGrid.h"
#include "ui/Icons.h"
#include "ui/KeyFilter.h"
#include "ui/ListOffer.h"
#include "ui/MsgBox.h"
#include "ui/Named.h"
#include "ui/ScreenFit.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace chart {

namespace {

const QString kNotification = QStringLiteral("Notification");

// Window geometry in twips: collapsed hides the list of requests, expanded shows it.
constexpr int kLeft = 1485;
constexpr int kCollapsedTop = 1305;
constexpr int kCollapsedHeight = 8670;
// Used with a top of 0 instead of kCollapsedTop, as the expanded window needs the height.
constexpr int kExpandedHeight = 11200;
constexpr int kWidth = 11400;

// Whole-number division: the remainder is dropped, so a length shorter than one pixel becomes 0.
int Px(int twips)
{
    return twips / ui::TwipsPerPixel;
}

void Tell(const QString& text)
{
    ui::MsgBox(text, ui::vbInformation | ui::vbOKOnly, kNotification);
}

// The transaction sign-in for this command only: a user left by an earlier sign-in never counts.
QString SignIn(QWidget* parent)
{
    return foundation::SignInForCommand(parent);
}

// Reads the column PatientClass, the alias that both callers give to their differently named
// columns. No row gives an empty text; a row with anything but exactly "P" counts as service.
QString ClassText(const db::Recordset& rs)
{
    if (rs.Eof())
        return QString();
    return rs.Text(QStringLiteral("PatientClass")) == u"P" ? QStringLiteral("P-ay Patient")
                                                           : QStringLiteral("S-ervice Patient");
}

QComboBox* FixedList(QWidget* parent, const QString& name, const QStringList& entries)
{
    auto* combo = ui::named<QComboBox>(parent, name);
    combo->addItems(entries);
    // Adding entries to an empty combo box selects the first one. Resetting to -1 makes an
    // untouched list read as empty text, not as a choice nobody made.
    combo->setCurrentIndex(-1);
    return combo;
}

} // namespace

// Several controls take an earlier member as parent, such as Picture1 for its radio buttons and
// fraList for its grid. Members are initialised in the order the class declares them, so each
// frame must be declared before its children. In the paired text boxes, element 0 is the visible
// name and element 1 the hidden code.
frmNotificationforHemodialysis::frmNotificationforHemodialysis(QWidget* parent)
    : QDialog(parent)
    , fraHemodialysis(ui::named<QGroupBox>(this, QStringLiteral("fraHemodialysis")))
    , dtpHemo_0(ui::NewDatePicker(this, QStringLiteral("dtpHemo_0")))
    , dtpHemo_1(ui::named<QTimeEdit>(this, QStringLiteral("dtpHemo_1")))
    , cboDuration(FixedList(
          this,
          QStringLiteral("cboDuration"),
          {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")}))
    , cboAccessType(FixedList(this, QStringLiteral("cboAccessType"), {}))
    , txtDialyzer{ui::named<QLineEdit>(this, QStringLiteral("txtDialyzer_0")),
                  ui::named<QLineEdit>(this, QStringLiteral("txtDialyzer_1"))}
    , cmdDialyzer(ui::named<QPushButton>(this, QStringLiteral("cmdDialyzer")))
    , txtConsultant{ui::named<QLineEdit>(this, QStringLiteral("txtConsultant_0")),
                    ui::named<QLineEdit>(this, QStringLiteral("txtConsultant_1"))}
    , cmdConsultant(ui::named<QPushButton>(this, QStringLiteral("cmdConsultant")))
    , txtResident{ui::named<QLineEdit>(this, QStringLiteral("txtResident_0")),
                  ui::named<QLineEdit>(this, QStringLiteral("txtResident_1"))}
    , cmdResident(ui::named<QPushButton>(this, QStringLiteral("cmdResident")))
    , txtDiagnosis(ui::named<QLineEdit>(this, QStringLiteral("txtDiagnosis")))
    , cboDialyzate(FixedList(
          this,
          QStringLiteral("cboDialyzate"),
          {QStringLiteral("Bicarb"), QStringLiteral("Bicarb with incorporation"), QStringLiteral("Low Calcium")}))
    , cboHeparin(
          FixedList(this,
                    QStringLiteral("cboHeparin"),
                    {QStringLiteral("LMWH/dose"), QStringLiteral("Regular/dose"), QStringLiteral("NSS flushing/dose")}))
    , txtPS(ui::named<QLineEdit>(this, QStringLiteral("txtPS")))
    , txtOthers(ui::named<QPlainTextEdit>(this, QStringLiteral("txtOthers")))
    , Picture1(ui::named<QFrame>(this, QStringLiteral("Picture1")))
    , optTransaction{ui::named<QRadioButton>(Picture1, QStringLiteral("optTransaction_0"), QStringLiteral("Cash")),
                     ui::named<QRadioButton>(Picture1, QStringLiteral("optTransaction_1"), QStringLiteral("Charge"))}
    , Picture3(ui::named<QFrame>(this, QStringLiteral("Picture3")))
    , optTreatment{ui::named<QRadioButton>(Picture3, QStringLiteral("optTreatment_0"), QStringLiteral("HD")),
                   ui::named<QRadioButton>(Picture3, QStringLiteral("optTreatment_1"), QStringLiteral("HDF")),
                   ui::named<QRadioButton>(Picture3, QStringLiteral("optTreatment_2"), QStringLiteral("SLED")),
                   ui::named<QRadioButton>(Picture3, QStringLiteral("optTreatment_3"), QStringLiteral("CRRT"))}
    , Picture4(ui::named<QFrame>(this, QStringLiteral("Picture4")))
    , optLevel{ui::named<QRadioButton>(Picture4, QStringLiteral("optLevel_0"), QStringLiteral("A")),
               ui::named<QRadioButton>(Picture4, QStringLiteral("optLevel_1"), QStringLiteral("B")),
               ui::named<QRadioButton>(Picture4, QStringLiteral("optLevel_2"), QStringLiteral("C"))}
    , cboDFR(FixedList(this,
                       QStringLiteral("cboDFR"),
                       {QStringLiteral("0"),
                        QStringLiteral("100"),
                        QStringLiteral("300"),
                        QStringLiteral("500"),
                        QStringLiteral("700")}))
    , cboBFR(FixedList(
          this, QStringLiteral("cboBFR"), {QStringLiteral("200"), QStringLiteral("300"), QStringLiteral("400")}))
    , Picture6(ui::named<QFrame>(this, QStringLiteral("Picture6")))
    , mshflexDialyzer(ui::named<ui::FlexGrid>(Picture6, QStringLiteral("mshflexDialyzer")))
    , cmdOption{ui::named<QPushButton>(
                    this, QStringLiteral("cmdOption_0"), QStringLiteral("&Send Notification to Hemo")),
                ui::named<QPushButton>(this, QStringLiteral("cmdOption_1"), QStringLiteral("&Exit"))}
    , cmdList(ui::named<QPushButton>(this, QStringLiteral("cmdList"), QStringLiteral("&List of Requests Entered")))
    , fraList(ui::named<QGroupBox>(
          this, QStringLiteral("fraList"), QStringLiteral("List of Notification for Hemodialysis")))
    , mshflexLsitHemodialysis(ui::named<ui::FlexGrid>(fraList, QStringLiteral("mshflexLsitHemodialysis")))
    , m_transaction(new QButtonGroup(this))
    , m_treatment(new QButtonGroup(this))
    , m_level(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("frmNotificationforHemodialysis"));
    setWindowTitle(QStringLiteral("Notification for Hemodialysis"));
    // Puts the controls into layouts, except Picture6, which stays outside them so that
    // Search_Dialyzer can place it freely.
    BuildLayout();

    ui::InstallKeyFilter(this);
    // Enter in these boxes looks up instead of moving on.
    for (QLineEdit* box : {txtDialyzer[0], txtConsultant[0], txtResident[0]}) {
        box->setProperty("enterHandled", true);
        // Their events pass through eventFilter first, where the dialyzer box has stricter rules
        // than the two doctor boxes.
        box->installEventFilter(this);
    }
    // The dialyzer box changes only by picking or deleting.
    txtDialyzer[0]->setContextMenuPolicy(Qt::NoContextMenu);
    for (QLineEdit* code : {txtDialyzer[1], txtConsultant[1], txtResident[1]})
        code->setVisible(false);

    // Each button's group id is its array index, and ReadEntries stores that id: "Charge" is 1,
    // "HDF" is 1, "C" is 2. With no button checked the group reports -1.
    for (int i = 0; i < 2; ++i)
        m_transaction->addButton(optTransaction[i], i);
    for (int i = 0; i < 4; ++i)
        m_treatment->addButton(optTreatment[i], i);
    for (int i = 0; i < 3; ++i)
        m_level->addButton(optLevel[i], i);

    // The picker list floats over the entries and starts hidden.
    Picture6->setFrameShape(QFrame::Box);
    Picture6->setAutoFillBackground(true);
    Picture6->hide();
    auto* pickerBox = new QVBoxLayout(Picture6);
    pickerBox->setContentsMargins(1, 1, 1, 1);
    pickerBox->addWidget(mshflexDialyzer);
    mshflexDialyzer->SetSelectionMode(ui::FlexGrid::flexSelectionByRow);
    // The look-up button toggles the list: pressing it must not take the focus from the list.
    cmdDialyzer->setFocusPolicy(Qt::NoFocus);

    connect(cmdOption[0], &QPushButton::clicked, this, [this] { cmdOption_Click(0); });
    connect(cmdOption[1], &QPushButton::clicked, this, [this] { cmdOption_Click(1); });
    connect(cmdList, &QPushButton::clicked, this, &frmNotificationforHemodialysis::cmdList_Click);
    connect(cmdDialyzer, &QPushButton::clicked, this, &frmNotificationforHemodialysis::cmdDialyzer_Click);
    connect(cmdConsultant, &QPushButton::clicked, this, [this] { LookUpDoctor(txtConsultant[0], txtConsultant[1]); });
    connect(cmdResident, &QPushButton::clicked, this, [this] { LookUpDoctor(txtResident[0], txtResident[1]); });
    connect(mshflexDialyzer, &ui::FlexGrid::Click, this, &frmNotificationforHemodialysis::PickDialyzer);
    connect(mshflexDialyzer, &ui::FlexGrid::KeyPress, this, [this](int& key) {
        if (key == 13) {
            key = 0;
            PickDialyzer();
        }
    });
    connect(mshflexLsitHemodialysis,
            &ui::FlexGrid::DblClick,
            this,
            &frmNotificationforHemodialysis::mshflexLsitHemodialysis_DblClick);
    connect(mshflexLsitHemodialysis, &ui::FlexGrid::KeyPress, this, [this](int& key) {
        if (key == 13) { // the keyboard's double-click
            key = 0;
            mshflexLsitHemodialysis_DblClick();
        }
    });
    // The list closes once the focus leaves it. The list itself holds the connection, so that the
    // focus moving while the window is destroyed never reaches a window whose own part is gone.
    connect(qApp, &QApplication::focusChanged, Picture6, [list = Picture6](QWidget*, QWidget* now) {
        // A null focus widget means the application itself lost the focus; the list then stays
        // open. Focus moving to the grid inside the frame does not close it either.
        if (list->isVisible() && now && now != list && !list->isAncestorOf(now))
            list->hide();
    });
}

// Creates the labels and arranges the controls made by the constructor. Captions and labels share
// one index, used again as fixed numbers further down, so inserting a caption in the middle shifts
// each label after it.
void frmNotificationforHemodialysis::BuildLayout()
{
    static const char* const captions[] = {
        "Lastname",
        "Firstname",
        "Middlename",
        "Birth Date",
        "Age",
        "Born as/Sex",
        "Ward No.",
        "Room No.",
        "Classification",
        "Hemodialysis Date",
        "Hemodialysis Time",
        "Duration",
        "Type of Access",
        "Dialyzer",
        "Consultant",
        "Nephro- fellow",
        "Diagnosis",
        "Dialyzate",
        "Heparin",
        "Protamine Sulfate",
        "Others: Please include precaution to observe during HD, Medication, oxygen treatment, patient on "
        "ventilator, blood transfusion, other equipment needed, etc.",
        "Transaction Type",
        "Type of Treatment",
        "Priority Level",
        "Dialysis Flow Rate/DFR",
        "Blood Flow Rate/BFR",
    };
    // Runs over the label array, so the caption table needs at least as many entries as lblInfo.
    for (int i = 0; i < static_cast<int>(lblInfo.size()); ++i)
        lblInfo[i] = ui::named<QLabel>(this, QStringLiteral("lblInfo_%1").arg(i), QString::fromLatin1(captions[i]));
    lblInfo[20]->setWordWrap(true);

    auto* patient = new QGridLayout(fraHemodialysis);
    // Three label and value pairs per row: i = 5 lands in row 5 / 3 = 1, with its caption in
    // column (5 % 3) * 2 = 4 and its value in column 5. The captions were created on the window
    // and move into the patient box here.
    for (int i = 0; i < static_cast<int>(lblData.size()); ++i) {
        lblData[i] = ui::named<QLabel>(fraHemodialysis, QStringLiteral("lblData_%1").arg(i));
        lblData[i]->setFrameShape(QFrame::Panel);
        lblData[i]->setFrameShadow(QFrame::Sunken);
        lblData[i]->setMinimumWidth(160);
        lblInfo[i]->setParent(fraHemodialysis);
        patient->addWidget(lblInfo[i], i / 3, (i % 3) * 2);
        patient->addWidget(lblData[i], i / 3, (i % 3) * 2 + 1);
    }

    dtpHemo_0->setCalendarPopup(true);
    dtpHemo_1->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));
    const QIcon lookUp = ui::StandardIcon(QStyle::SP_FileDialogContentsView);
    for (QPushButton* button : {cmdDialyzer, cmdConsultant, cmdResident}) {
        button->setIcon(lookUp);
    }
    txtOthers->setFixedHeight(60);

    auto withButton = [this](QLineEdit* box, QPushButton* button) {
        auto* row = new QHBoxLayout;
        row->setSpacing(2);
        row->addWidget(box, 1);
        row->addWidget(button);
        return row;
    };
    // The button array is a generic parameter because the three groups have different sizes.
    auto options = [](QFrame* frame, auto& buttons) {
        auto* row = new QHBoxLayout(frame);
        row->setContentsMargins(0, 0, 0, 0);
        for (QRadioButton* b : buttons)
            row->addWidget(b);
        row->addStretch(1);
        return frame;
    };

    auto* entries = new QGridLayout;
    // r moves on with the last item of each row. A control added to a row has to go before the
    // item that carries r++, or it ends up one row lower.
    int r = 0;
    entries->addWidget(lblInfo[9], r, 0);
    entries->addWidget(dtpHemo_0, r, 1);
    entries->addWidget(lblInfo[10], r, 2);
    entries->addWidget(dtpHemo_1, r++, 3);
    entries->addWidget(lblInfo[11], r, 0);
    entries->addWidget(cboDuration, r, 1);
    entries->addWidget(lblInfo[12], r, 2);
    entries->addWidget(cboAccessType, r++, 3);
    entries->addWidget(lblInfo[13], r, 0);
    entries->addLayout(withButton(txtDialyzer[0], cmdDialyzer), r++, 1, 1, 3);
    entries->addWidget(lblInfo[14], r, 0);
    entries->addLayout(withButton(txtConsultant[0], cmdConsultant), r++, 1, 1, 3);
    entries->addWidget(lblInfo[15], r, 0);
    entries->addLayout(withButton(txtResident[0], cmdResident), r++, 1, 1, 3);
    entries->addWidget(lblInfo[16], r, 0);
    entries->addWidget(txtDiagnosis, r++, 1, 1, 3);
    entries->addWidget(lblInfo[17], r, 0);
    entries->addWidget(cboDialyzate, r, 1);
    entries->addWidget(lblInfo[18], r, 2);
    entries->addWidget(cboHeparin, r++, 3);
    entries->addWidget(lblInfo[19], r, 0);
    entries->addWidget(txtPS, r++, 1, 1, 3);
    // This caption and its text box each take a full row across the four columns.
    entries->addWidget(lblInfo[20], r++, 0, 1, 4);
    entries->addWidget(txtOthers, r++, 0, 1, 4);
    entries->addWidget(lblInfo[21], r, 0);
    entries->addWidget(options(Picture1, optTransaction), r++, 1, 1, 3);
    entries->addWidget(lblInfo[22], r, 0);
    entries->addWidget(options(Picture3, optTreatment), r++, 1, 1, 3);
    entries->addWidget(lblInfo[23], r, 0);
    entries->addWidget(options(Picture4, optLevel), r++, 1, 1, 3);
    entries->addWidget(lblInfo[24], r, 0);
    entries->addWidget(cboDFR, r, 1);
    entries->addWidget(lblInfo[25], r, 2);
    entries->addWidget(cboBFR, r++, 3);
    entries->setColumnStretch(1, 1);
    entries->setColumnStretch(3, 1);
    // The hidden code boxes sit under their name boxes.
    for (QLineEdit* code : {txtDialyzer[1], txtConsultant[1], txtResident[1]})
        entries->addWidget(code, r, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdList);
    buttons->addStretch(1);
    buttons->addWidget(cmdOption[0]);
    buttons->addWidget(cmdOption[1]);
    // Tab goes along the buttons as they stand.
    setTabOrder(cmdList, cmdOption[0]);
    setTabOrder(cmdOption[0], cmdOption[1]);

    auto* listBox = new QVBoxLayout(fraList);
    listBox->addWidget(mshflexLsitHemodialysis);
    fraList->setVisible(false);

    auto* main = new QVBoxLayout(this);
    main->addWidget(fraHemodialysis);
    main->addLayout(entries);
    main->addLayout(buttons);
    // With the only positive stretch in this column, the request list takes the spare height when
    // it is visible.
    main->addWidget(fraList, 1);
    main->addStretch(0);
}

// Must be called before the window is first shown: Form_Load reads these ids, and a later
// hand-over would not refresh the labels.
void frmNotificationforHemodialysis::TakeChartHandOver(const ChartHandOver& handOver)
{
    m_idNum = handOver.header.idNum;
    m_hospNum = handOver.header.hospNum;
}

void frmNotificationforHemodialysis::showEvent(QShowEvent* event)
{
    // A dialog gets a show event each time it is shown again, so m_loaded limits the loading to
    // the first one and later shows keep the user's entries.
    QDialog::showEvent(event);
    if (!m_loaded) {
        m_loaded = true;
        Form_Load();
    }
}

// Form_Load normally runs inside the show event, so a direct reject() would close the window while
// it is still being shown. Queuing it lets that event finish first.
void frmNotificationforHemodialysis::CloseAfterError()
{
    // After the box: the window closes once the event that failed is over.
    QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
}

void frmNotificationforHemodialysis::Form_Load()
{
    // Set here as well, so a call made before the first show is not repeated by showEvent.
    m_loaded = true;
    try {
        foundation::GetServerDate();
        const QDateTime now = foundation::G().ServerDateTime;
        // An hour from now: after 23:00 that is tomorrow.
        const QDateTime treatment = now.addSecs(3600);
        // The limit is today by the server's clock, not the workstation's. The default can never
        // fall before it: at 23:30 the proposal is 00:30 tomorrow.
        ui::SetEarliestDate(dtpHemo_0, now.date());
        dtpHemo_0->setDate(treatment.date());
        dtpHemo_1->setTime(treatment.time());
        // Handles its own errors, so a failed patient read leaves the window open with what was
        // filled, while a failed server time read closes it.
        Load_PatientInfo();
        ui::SetGeometryOnScreen(this, QRect(Px(kLeft), Px(kCollapsedTop), Px(kWidth), Px(kCollapsedHeight)));
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
        CloseAfterError();
        return;
    }
    // Skipped when the steps above failed, because the window is then already due to close.
    Get_AccessType();
}

// Takes one of two routes. An admitted patient's details, room and diagnosis come from the
// admission record; an outpatient's name comes from the patient master, found by hospital number,
// and the age from the visit record.
void frmNotificationforHemodialysis::Load_PatientInfo()
{
    try {
        auto& search = components::PatientSearch();
        const QString idNum = text::TrimBlanks(m_idNum);
        if (!IsOutPatientVisit(m_idNum)) {
            components::AdmissionRecord& admission = search.Admission();
            admission.Refresh();
            // If the admission is not confirmed, its labels stay blank, but the classification
            // below is still looked up because it needs only the visit number.
            if (search.ValidateAdmission(idNum)) {
                components::PatientMasterRecord& p = admission.Patient();
                lblData[0]->setText(p.LastName.trimmed());
                lblData[1]->setText(p.FirstName.trimmed());
                lblData[2]->setText(p.MiddleName.trimmed());
                // An invalid birth date shows as an empty label.
                lblData[3]->setText(p.BirthDate.isValid() ? text::FormatDate(p.BirthDate) : QString());
                lblData[5]->setText(p.Sex == u"M" ? QStringLiteral("MALE") : QStringLiteral("FEMALE"));
                // More than display: ReadEntries takes the ward, room and classification of the
                // request from these labels.
                lblData[6]->setText(admission.Room.Station.Code);
                lblData[7]->setText(admission.Room.RoomID);
                txtDiagnosis->setText(admission.History.AdmittingDiagnosis);
                lblData[4]->setText(admission.Age);
            }
            lblData[8]->setText(ClassText(foundation::Db().open(
                QStringLiteral("select COALESCE(patientclass, '') as PatientClass from PATIENT_DATA..tbPatient2 "
                               "where idnum = ?"),
                {idNum})));
            return;
        }
        if (search.ValidatePatient(text::TrimBlanks(m_hospNum))) {
            const components::PatientMasterRecord& p = search.PatientMaster();
            lblData[0]->setText(p.LastName.trimmed());
            lblData[1]->setText(p.FirstName.trimmed());
            lblData[2]->setText(p.MiddleName.trimmed());
            lblData[3]->setText(p.BirthDate.isValid() ? text::FormatDate(p.BirthDate) : QString());
            lblData[5]->setText(p.Sex == u"M" ? QStringLiteral("MALE") : QStringLiteral("FEMALE"));
        }
        components::OutPatientRecord& visit = search.PatientClass().clsOutPatient();
        // Without a visit record the name labels already filled remain, while ward, room, age and
        // classification stay empty.
        if (!visit.OpenOutPatient(m_idNum, m_hospNum)) {
            Tell(QStringLiteral("No records found."));
            return;
        }
        // Outpatients have no station or room here, so fixed texts stand in and are sent with the
        // request.
        lblData[6]->setText(QStringLiteral("ER"));
        lblData[7]->setText(QStringLiteral("ER/OPD"));
        // No admitting diagnosis is taken over on this route; the user has to type one.
        txtDiagnosis->clear();
        lblData[4]->setText(visit.Patient().Age);
        // Outpatient classes are in another table under another column name; the alias lets
        // ClassText serve both routes.
        lblData[8]->setText(ClassText(foundation::Db().open(
            QStringLiteral("select COALESCE(patientclassification, '') as PatientClass from PATIENT_DATA..tbErMaster "
                           "where idnum = ?"),
            {idNum})));
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e); // the window stays with what was filled
    }
}

void frmNotificationforHemodialysis::Get_AccessType()
{
    try {
        cboAccessType->clear();
        // Sorting by the id as a number puts 10 after 9; sorted as text it would come before 2.
        // Only entries with status 1 are offered, and a NULL status counts as 0.
        const db::Recordset rs = foundation::Db().open(
            QStringLiteral("SELECT COALESCE(Description, '') as [Description] FROM HEMODIALYSIS..tbHemoAccess "
                           "WHERE COALESCE(STATUS, 0) = 1 order by CAST(AccessID AS INT) asc"));
        for (const QVariantList& row : rs.Rows())
            cboAccessType->addItem(row.value(0).toString());
        // The first entry added became current by itself, so the choice is cleared again to make
        // the user pick one.
        cboAccessType->setCurrentIndex(-1);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
        // Unlike a failed patient read, a missing list of access types closes the window.
        CloseAfterError();
    }
}

// Lists the active dialyzers whose description begins with the text in the box; an empty box sets
// no limit. As the box accepts deletions but no typing, shortening a picked name and pressing
// Enter widens the list.
void frmNotificationforHemodialysis::Search_Dialyzer()
{
    ui::FlexGrid& grid = *mshflexDialyzer;
    try {
        // Repainting is off while the grid is rebuilt. Both the normal path and the catch block
        // must turn it on again, or the grid would stay frozen.
        grid.SetRedraw(false);
        grid.Clear();
        grid.SetRows(2);
        grid.SetCols(3);
        grid.SetFormatString(QStringLiteral(" |<Code  |<Description"));
        grid.SetColWidth(0, 1);
        grid.SetColWidth(1, 600);
        grid.SetColWidth(2, 2500);
        db::Params params;
        // This call builds the condition and adds its values to params, so the text and params
        // have to go into the same query.
        const QString like =
            db::BeginsWithCondition(foundation::Db(), QStringLiteral("Description"), txtDialyzer[0]->text(), params);
        const db::Recordset rs = foundation::Db().open(
            QStringLiteral("Select DialyzerID AS Code,Description from HEMODIALYSIS..tbHemoDialyzer "
                           "WHERE Status = 1 and ") +
                like + QStringLiteral(" Order by Description"),
            params);
        foundation::BindRecordset(grid, rs);
        grid.SetRedraw(true);
        // With no match the grid is put back to one empty row, the user is told, and a list still
        // open from before is hidden.
        if (rs.IsEmpty()) {
            foundation::ResetToOneEmptyRow(grid);
            Tell(QStringLiteral("Please check build file of dialyzers."));
            Picture6->hide();
            return;
        }
        // The frame is a child of the window, so the box's lower left corner is converted to
        // window coordinates. That places the list directly under the box, wherever the layout has
        // put it.
        const QRect box = txtDialyzer[0]->geometry();
        const QPoint at = txtDialyzer[0]->mapTo(this, QPoint(0, box.height()));
        Picture6->setGeometry(at.x(), at.y(), Px(3400), Px(2400));
        Picture6->show();
        Picture6->raise();
        // The list from an empty box chooses no dialyzer until the arrows move onto one.
        ui::OfferFirstRow(grid, txtDialyzer[0]->text());
        // Comes after show(), because a hidden widget cannot take the focus. From here on, moving
        // the focus out of the frame closes the list through the focusChanged connection.
        grid.setFocus();
    } catch (const std::exception& e) {
        grid.SetRedraw(true);
        foundation::ShowErrorBox(e);
    }
}

void frmNotificationforHemodialysis::PickDialyzer()
{
    try {
        ui::FlexGrid& grid = *mshflexDialyzer;
        const int r = ui::TakenRow(grid);
        // Row 0 is the heading. A row outside the data leaves name and code as they were.
        if (r >= 1 && r < grid.Rows()) {
            // Name and code are set together from the same row, description from column 2 and code
            // from column 1, so the request cannot mix two dialyzers.
            txtDialyzer[0]->setText(grid.TextMatrix(r, 2));
            txtDialyzer[1]->setText(grid.TextMatrix(r, 1));
        }
        Picture6->hide();
        // Chosen or not, the keys go on to the field after the dialyzer, never to a command the
        // list's closing would hand them to.
        ui::FocusNextField(txtDialyzer[0]);
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmNotificationforHemodialysis::cmdDialyzer_Click()
{
    // Depends on the button's NoFocus policy. If the click took the focus, the list would close
    // before this test and be opened again by it.
    if (Picture6->isVisible())
        Picture6->hide();
    else
        Search_Dialyzer();
}

// Serves both the consultant and the resident: the typed name is the search text, and name and
// code are the visible and hidden boxes of one pair. A cancelled search returns early and changes
// neither.
void frmNotificationforHemodialysis::LookUpDoctor(QLineEdit* name, QLineEdit* code)
{
    try {
        auto& search = components::CodeSearch();
        if (!search.SearchListing(name->text(), components::CodeSearchDoctor))
            return;
        const components::CodeSearchDoctorRecord& doctor = search.DoctorRecord();
        // The code is what ReadEntries sends for a doctor; the name, shown as "Last ,First", is
        // only for the user.
        code->setText(doctor.ResultCode);
        name->setText(doctor.LastName.trimmed() + QStringLiteral(" ,") + doctor.FirstName.trimmed());
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

// Watches the three look-up boxes. Returning true swallows the event, returning false lets the box
// handle it.
bool frmNotificationforHemodialysis::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtDialyzer[0]) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            // Selects the whole name, so one Delete clears it. Swallowing the event keeps the box
            // from selecting a single word instead.
            txtDialyzer[0]->selectAll();
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // Has to come before the character test below: Enter carries character 13, which is
            // under 32 and would be let through to the box.
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                Search_Dialyzer();
                return true;
            }
            // Nothing typed, pasted, cut or undone gets in; Backspace and Delete edit as usual, and
            // Tab, Esc and the keys that move, select or copy do what they do in every box.
            if (key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Cut) ||
                key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo))
                return true;
            // Only printable characters are swallowed: "a" is 97 and is stopped, while Backspace
            // (8) and Delete (127) pass. Arrow keys carry no text and pass too.
            const QString typed = key->text();
            return !typed.isEmpty() && typed.at(0).unicode() >= 32 && typed.at(0).unicode() != 127;
        }
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
            if (watched == txtConsultant[0])
                LookUpDoctor(txtConsultant[0], txtConsultant[1]);
            else if (watched == txtResident[0])
                LookUpDoctor(txtResident[0], txtResident[1]);
            else
                return false;
            // The look-up has used the key, so it must not also act as Enter elsewhere in the
            // dialog.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Takes a plain snapshot of the controls without checking anything; cmdSend tests it afterwards.
// Unset lists come out as empty texts.
HemoRequest frmNotificationforHemodialysis::ReadEntries() const
{
    HemoRequest r;
    r.hospNum = m_hospNum;
    r.idNum = m_idNum;
    r.ward = lblData[6]->text();
    r.room = lblData[7]->text();
    r.classification = lblData[8]->text();
    r.treatmentDate = dtpHemo_0->date();
    r.treatmentTime = dtpHemo_1->time();
    r.duration = cboDuration->currentText();
    r.accessType = cboAccessType->currentText();
    // The dialyzer goes over with both name and code, the two doctors with their codes only.
    r.dialyzerName = txtDialyzer[0]->text();
    r.dialyzerCode = txtDialyzer[1]->text();
    r.consultantCode = txtConsultant[1]->text();
    r.residentCode = txtResident[1]->text();
    r.diagnosis = txtDiagnosis->text();
    r.dialyzate = cboDialyzate->currentText();
    r.heparin = cboHeparin->currentText();
    r.others = txtOthers->toPlainText();
    r.protamine = txtPS->text();
    // These three are button indices, with -1 for no choice, so 0 is a real answer: Cash, HD or A.
    r.transaction = m_transaction->checkedId();
    r.treatment = m_treatment->checkedId();
    r.priority = m_level->checkedId();
    r.bfr = cboBFR->currentText();
    r.dfr = cboDFR->currentText();
    return r;
}

void frmNotificationforHemodialysis::cmdOption_Click(int index)
{
    // Index 1 is Exit and closes at once, without asking about entries already made.
    if (index == 1) {
        reject();
        return;
    }
    try {
        cmdSend();
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e); // the entries stay
    }
}

// The order matters: a pending request stops everything first, then missing items are named, and
// only a complete request asks for a sign-in. The window closes only after a successful save.
void frmNotificationforHemodialysis::cmdSend()
{
    // Read once at the start, so the checks and the save work on the same values.
    const HemoRequest request = ReadEntries();
    // Any state other than None ends the attempt, with the entries left in place.
    if (Check_PendingNotification(m_idNum) != HemoPending::None)
        return;
    if (const QString missing = HemoMissingItems(request); !missing.isEmpty()) {
        Tell(missing);
        // The keys on the first item the message names.
        const std::pair<const char*, QWidget*> fields[] = {
            {"Please enter Transaction Type.", optTransaction[0]},
            {"Please enter Duration.", cboDuration},
            {"Please enter Type of Access.", cboAccessType},
            {"Please enter Diagnosis.", txtDiagnosis},
            {"Please enter Dialyzate.", cboDialyzate},
            {"Please enter Protamine Sulfate.", txtPS},
            {"Please enter Blood Flow Rate/BFR.", cboBFR},
            {"Please enter Dialysis Flow Rate/DFR.", cboDFR},
            {"Please enter Priority Level.", optLevel[0]},
            {"Please enter Type of Treatment.", optTreatment[0]},
            {"Please choose Dialyzer.", txtDialyzer[0]},
            {"Please enter Heparin.", cboHeparin},
        };
        // The message has one item per line, and the first line is compared as a whole with the
        // table above. If HemoMissingItems words an item differently from the table, the message
        // still shows but no field gets the focus.
        const QString first = missing.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).value(0);
        for (const auto& [message, field] : fields) {
            if (first == QLatin1String(message)) {
                ui::FocusRefusedField(field);
                break;
            }
        }
        return;
    }
    const QString userId = SignIn(this);
    // An empty id means nobody signed in. Nothing is saved and the window stays open.
    if (userId.isEmpty())
        return;
    try {
        // The server time is fetched again because the one from Form_Load dates from when the
        // window opened.
        foundation::GetServerDate();
        SaveHemoRequest(request, foundation::G().ServerDateTime, userId);
    } catch (const std::exception& e) {
        // Nothing was saved: the entries stay for another try.
        foundation::ShowErrorBox(e);
        return;
    }
    Tell(QStringLiteral("Notification for Hemodialysis saved."));
    accept();
}

// Switches between the short and the tall window. The left edge and width are kept as they are,
// but the top is set anew each time, so a window moved up or down by the user jumps back.
void frmNotificationforHemodialysis::cmdList_Click()
{
    m_expanded = !m_expanded;
    fraList->setVisible(m_expanded);
    ui::SetGeometryOnScreen(
        this,
        QRect(x(), Px(m_expanded ? 0 : kCollapsedTop), width(), Px(m_expanded ? kExpandedHeight : kCollapsedHeight)));
    // Runs after each switch, so opening the list shows the requests as they are now.
    Load_RequestList();
}

void frmNotificationforHemodialysis::Load_RequestList()
{
    ui::FlexGrid& grid = *mshflexLsitHemodialysis;
    try {
        grid.Clear();
        grid.SetRows(2);
        // One narrow leading column plus ten for data. The widths table below has one entry per
        // column and must grow with this number.
        grid.SetCols(11);
        static const int widths[] = {0, 1000, 1000, 2500, 2000, 2000, 1000, 1000, 1500, 1500, 1000};
        for (int c = 0; c < 11; ++c)
            grid.SetColWidth(c, widths[c]);
        const db::Recordset rs = foundation::Db().callProc(QStringLiteral("HEMODIALYSIS..sp_Get_Hemodialysis_Request"),
                                                           {foundation::G().StationID});
        foundation::BindRecordset(grid, rs);
        // Field c belongs in column c + 1, since column 0 holds no data: the first field's name
        // heads column 1. The loop stops at the shorter of the fields and the grid's columns.
        for (int c = 0; c < rs.FieldCount() && c + 1 < grid.Cols(); ++c)
            grid.SetTextMatrix(0, c + 1, rs.FieldName(c));
        // Fewer than two rows means a heading without requests. The grid is then disabled, which
        // mshflexLsitHemodialysis_DblClick also checks.
        if (grid.Rows() < 2) {
            foundation::ResetToOneEmptyRow(grid);
            grid.setEnabled(false);
        } else {
            grid.setEnabled(true);
        }
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
}

void frmNotificationforHemodialysis::mshflexLsitHemodialysis_DblClick()
{
    ui::FlexGrid& grid = *mshflexLsitHemodialysis;
    try {
        const int r = ui::TakenRow(grid);
        if (!grid.isEnabled() || r < 1 || r >= grid.Rows())
            return;
        // Column 2 identifies the request and column 1 its visit, the second and first fields of
        // the procedure's result. Changing that field order would make this revoke with the wrong
        // values.
        const QString key = text::TrimBlanks(grid.TextMatrix(r, 2));
        const QString visit = text::TrimBlanks(grid.TextMatrix(r, 1));
        // The filler row of an empty list has no key, so there is nothing to revoke.
        if (key.isEmpty())
            return;
        // The list holds every request of the station: any of them can be revoked from here.
        if (!ui::AskDeleteStored(QStringLiteral("Are you sure you want to revoke this request?"),
                                 ui::vbQuestion,
                                 QStringLiteral("Confirmation")))
            return;
        // Asked only after the confirmation, so answering no costs no sign-in.
        const QString userId = SignIn(this);
        if (userId.isEmpty())
            return;
        RevokeHemoRequest(key, visit, userId);
        Tell(QStringLiteral("Request Successfully Revoked."));
    } catch (const std::exception& e) {
        foundation::ShowErrorBox(e);
    }
    // Reached after a revocation and after an error alike, so the list shows what the database
    // holds in both cases. The early returns above skip it, as they changed nothing.
    Load_RequestList();
}

} // namespace chart
