// What the nurse typed or what is stored, as she meets it by keys on the demo shift at 1366x768:
// a list opened with nothing typed chooses nobody and loads nobody over her entries; a question
// that drops her entries or deletes stored rows keeps them on Enter; a look-up left with nothing
// chosen moves on only from an empty box, and a code that names nobody is refused at the save.
#include "ModalByKeys.h"
#include "EnterOnQuestion.h"
#include "KeyWalk.h"
#include "charges/ChargeGrid.h"
#include "charges/frmCashAssessment.h"
#include "chart/frmFinal.h"
#include "discharge/frmHBPSCaseRate.h"
#include "discharge/frmPastConsultation.h"
#include "discharge/frmUpdateERRecord.h"
#include "foundation/CurrentPatient.h"
#include "foundation/Globals.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "operating_room/frmChart.h"
#include "operating_room/frmPatientIndexOR.h"
#include "registration/frmMessage.h"
#include "registration/frmRegister.h"
#include "registration/frmRegisteredERPatient.h"
#include "registration/frmSearcher.h"
#include "shell/mdiERMenu.h"
#include "support/Awaited.h"
#include "ui/FlexGrid.h"
#include "ui/ListOffer.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <functional>

namespace nothing_dropped {

using namespace keywalk;
using shelltest::EnterOnQuestion;

class NothingDroppedByKeys : public shelltest::ModalByKeys
{
protected:
    // The registration's tool bar button of `action`, as Tab reaches it.
    static QWidget* ToolButton(registration::frmRegister& form, int action)
    {
        return form.Toolbar1->widgetForAction(form.Toolbar1Buttons[static_cast<size_t>(action)]);
    }

    // The tool bar button reached by Shift+Tab from where the keys are, and Enter on it.
    static void PressByShiftTab(QWidget* button)
    {
        ASSERT_TRUE(TabTo(button, true)) << "Shift+Tab never reaches " << button->objectName().toStdString() << " from "
                                         << Focused().toStdString();
        QTest::keyClick(button, Qt::Key_Return);
    }

    int Count(const QString& sql, const db::Params& params = {}) { return db.Own().open(sql, params).Value(0).toInt(); }

    // The columns of the one row `sql` reads, each as text (a null as empty); none without a row.
    QStringList Stored(const QString& sql, const db::Params& params = {})
    {
        const db::Recordset rs = db.Own().open(sql, params);
        QStringList texts;
        for (int c = 0; !rs.IsEmpty() && c < rs.FieldCount(); ++c)
            texts << rs.Text(c);
        return texts;
    }

    // `typed` put over what `box` holds, by keys (nothing typed empties it), and the box left by Tab.
    static void TypeOverAndTab(QLineEdit* box, const QString& typed)
    {
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        if (typed.isEmpty())
            QTest::keyClick(box, Qt::Key_Delete);
        else
            QTest::keyClicks(box, typed);
        QTest::keyClick(box, Qt::Key_Tab);
    }

    // The page `page` of `tabs` brought up by keys: Shift+Tab to its tab bar, the arrows along it.
    static bool PageByKeys(QTabWidget& tabs, int page)
    {
        QTabBar* bar = tabs.tabBar();
        if (!TabTo(bar, true))
            return false;
        for (int i = 0; i < bar->count() && tabs.currentIndex() != page; ++i)
            QTest::keyClick(bar, tabs.currentIndex() < page ? Qt::Key_Right : Qt::Key_Left);
        return tabs.currentIndex() == page;
    }

    // The ER record's "Sent Home" chosen by keys: Tab into the ER classes, the arrows down their
    // first column, across and up the second to it, Space.
    static bool SentHomeByKeys(discharge::frmUpdateERRecord& record)
    {
        if (!PageByKeys(*record.tabERRecord, discharge::frmUpdateERRecord::AdmittingTab))
            return false;
        const auto inClasses = [&record] {
            return std::find(record.optERClass.begin(), record.optERClass.end(), QApplication::focusWidget()) !=
                   record.optERClass.end();
        };
        for (int i = 0; i < 60 && !inClasses(); ++i)
            Key(Qt::Key_Tab);
        const auto onSentHome = [] { return QApplication::focusWidget()->property("text").toString() == u"Sent Home"; };
        for (const Qt::Key arrow : {Qt::Key_Down, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down}) {
            for (size_t i = 0; inClasses() && !onSentHome() && i < record.optERClass.size() / 2; ++i)
                Key(arrow);
        }
        Key(Qt::Key_Space);
        return record.optERClass[8]->isChecked();
    }

    // Save by its access key, where the keys are: the messages it showed.
    QStringList SavedByAltS()
    {
        box.Clear();
        AltKey(Qt::Key_S);
        return box.Texts();
    }

    // "ZZ9", which names nothing, typed over `code` and left by Tab, then Save: refused with
    // `refusal` and the keys on the box, in sight (else what happened is written down in `wrong`);
    // then the box holds what it held again.
    void RefusedOnItsBox(QLineEdit* code, const QString& refusal, QStringList& wrong)
    {
        const QString was = code->text();
        TypeOverAndTab(code, QStringLiteral("ZZ9"));
        const QStringList shownAtSave = SavedByAltS();
        if (shownAtSave != QStringList{refusal} || Focused() != code->objectName() || !code->isVisible())
            wrong << code->objectName() + QStringLiteral(": ") + shownAtSave.join(u'|') +
                         QStringLiteral(", the keys on ") + Focused();
        TypeOverAndTab(code, was);
    }

    // When `d` is the operating-room index: VILLANUEVA's operation OR-1001 opened from it by the
    // arrows and Enter, and the index left by Esc once the record closes.
    static bool OperationOpenedFromTheIndex(QDialog& d)
    {
        auto* index = qobject_cast<operating_room::frmPatientIndexOR*>(&d);
        if (!index)
            return false;
        EXPECT_TRUE(ChooseLine(*index->grdAdmissionList, 2, QStringLiteral("OR-1001")));
        QTest::keyClick(index->grdAdmissionList, Qt::Key_Return);
        Key(Qt::Key_Escape);
        return true;
    }

    // "&Clinical Operation" for the patient chosen, worked by `inModal` as its windows open.
    void ClinicalOperation(shell::mdiERMenu& window)
    {
        window.RunCommand(QStringLiteral("mnuClinOperation"));
        QApplication::processEvents();
        inModal = nullptr;
    }

    // Esc where the keys are, Yes to the question before the window closes.
    void CloseOverItsQuestion()
    {
        box.Answer(ui::vbYes);
        Key(Qt::Key_Escape);
    }

    // The ER record by the menu bar's "Re&sult Entry", worked by `inModal` as it opens.
    void ResultEntryByKeys(shell::mdiERMenu& window)
    {
        ASSERT_TRUE(MenuBarEntry(*window.menuBar(), QStringLiteral("Re&sult Entry")));
        QApplication::processEvents();
        inModal = nullptr;
    }

    // The program started, VILLANUEVA's row chosen in its patient list by the arrows and the space
    // bar.
    void StartOnTheFullestPatient(shell::mdiERMenu& window)
    {
        Start(window);
        auto* list = window.PatientList()->findChild<ui::FlexGrid*>(QStringLiteral("mshflexList"));
        ASSERT_TRUE(list && ChooseLine(*list, 2, QStringLiteral("240002B")));
        Key(Qt::Key_Space);
    }

};

// ZAMORA started as a new patient and PEDRO typed: "Registered ER Patient" asks before the entries
// go, and Enter keeps them. Answered Yes, the list opens from its empty boxes with nobody chosen,
// and Enter, Enter, Enter there load nobody; the arrow onto the first visit and Enter load that
// one. Then, over that patient, PANGASINAN typed as the birthplace: "Search Patient" asks, No on
// Enter, and No to the second question too keeps the birthplace and searches for nobody.
TEST_F(NothingDroppedByKeys, ARegisteredPatientOrASearchLoadsNobodyOverTheTypedEntries)
{
    shell::mdiERMenu window;
    Start(window);
    QPointer<registration::frmRegister> form = RegistrationByKeys(window);
    ASSERT_TRUE(form) << box.Texts().join(u'|').toStdString();
    TypeEnter(QStringLiteral("ZAMORA"));
    ASSERT_EQ(QApplication::focusWidget(), form->txtName[1]) << Focused().toStdString();
    QTest::keyClicks(form->txtName[1], QStringLiteral("PEDRO"));
    const QString searchingNew = QStringLiteral("Searching new patient will clear the information of the current "
                                                "patient.\r\n\r\nDo you want to proceed?");
    {
        SCOPED_TRACE("Enter on the question");
        EnterOnQuestion enter(box, QStringLiteral("Searching new patient"));
        PressByShiftTab(ToolButton(*form, 0));
        EXPECT_EQ(enter.asked, QStringList{QStringLiteral("Confirmation: ") + searchingNew});
        EXPECT_FALSE(shown.contains(QStringLiteral("frmRegisteredERPatient")));
        EXPECT_EQ(form->txtName[1]->text(), QStringLiteral("PEDRO"));
        EXPECT_EQ(form->txtName[0]->text(), QStringLiteral("ZAMORA"));
    }

    // Yes to both questions: the window emptied, the list opened with nobody chosen.
    bool chosenAtOpening = true;
    bool openAfterEnters = false;
    QString counter;
    inModal = [&](QDialog& d) {
        auto* list = d.findChild<ui::FlexGrid*>(QStringLiteral("mshflexList"));
        if (!qobject_cast<registration::frmRegisteredERPatient*>(&d) || !list)
            return;
        chosenAtOpening = ui::RowChosen(*list);
        counter = d.findChild<QLabel*>(QStringLiteral("lblRecNum"))->text();
        for (int i = 0; i < 3; ++i)
            Key(Qt::Key_Return);
        openAfterEnters = d.isVisible();
        Key(Qt::Key_Escape);
    };
    PressByShiftTab(ToolButton(*form, 0));
    EXPECT_EQ(box.Texts(),
              (QStringList{searchingNew,
                           QStringLiteral("Unsaved data will be lost. Are you sure to "
                                          "ignore changes?")}));
    ASSERT_TRUE(shown.contains(QStringLiteral("frmRegisteredERPatient")));
    EXPECT_FALSE(chosenAtOpening) << "the list came up with a visit chosen";
    EXPECT_TRUE(counter.startsWith(QStringLiteral("0  out of  "))) << counter.toStdString();
    EXPECT_TRUE(openAfterEnters) << "Enter took a visit nobody chose";
    EXPECT_TRUE(form->txtHospital[0]->text().isEmpty());
    EXPECT_TRUE(foundation::Patient().HospNum().isEmpty());

    // The arrow onto the first visit and Enter take it; its open visit loaded for editing.
    QString firstVisit;
    box.Clear();
    shown.clear();
    inModal = [&](QDialog& d) {
        if (auto* list = d.findChild<ui::FlexGrid*>(QStringLiteral("mshflexList"));
            list && qobject_cast<registration::frmRegisteredERPatient*>(&d)) {
            ASSERT_TRUE(TabTo(list));
            QTest::keyClick(list, Qt::Key_Down);
            firstVisit = list->TextMatrix(1, 2);
            QTest::keyClick(list, Qt::Key_Return);
        } else if (auto* visit = qobject_cast<registration::frmMessage*>(&d)) {
            Press(visit->cmdEdit);
        }
    };
    PressByShiftTab(ToolButton(*form, 0));
    inModal = nullptr;
    ASSERT_FALSE(firstVisit.isEmpty());
    ASSERT_EQ(form->txtHospital[2]->text(), firstVisit)
        << shown.join(u'|').toStdString() << " " << box.Texts().join(u'|').toStdString();
    const QString hospNum = form->txtHospital[0]->text();
    ASSERT_FALSE(hospNum.isEmpty());

    // Over that patient, the birthplace typed, then "Search Patient".
    ASSERT_TRUE(TabTo(form->txtBirthPlace)) << Focused().toStdString();
    QTest::keyClick(form->txtBirthPlace, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(form->txtBirthPlace, QStringLiteral("PANGASINAN"));
    shown.clear();
    for (const char* enterOn : {"Searching new patient", "Unsaved data will be lost"}) {
        SCOPED_TRACE(enterOn);
        box.Clear();
        EnterOnQuestion enter(box, QString::fromLatin1(enterOn));
        PressByShiftTab(ToolButton(*form, 1));
        EXPECT_EQ(enter.asked.size(), 1) << box.Texts().join(u'|').toStdString();
        EXPECT_EQ(form->txtBirthPlace->text(), QStringLiteral("PANGASINAN"));
        EXPECT_EQ(form->txtHospital[0]->text(), hospNum);
        EXPECT_TRUE(shown.isEmpty()) << "the search ran after No: " << shown.join(u'|').toStdString();
    }
    EXPECT_EQ(box.Texts(), QStringList{searchingNew}) << "the first question, answered Yes";
    form->EntriesTyped = false;
    form->close();
    window.close();
}

// A new patient's consultation page: Enter in the empty "Type Of Admission" opens "Patient Class"
// with no row chosen; Enter, Enter there leave it with nothing taken, and so does Esc: each time
// the keys go on to the field after the type and its description, both left empty. The arrow onto
// the first class and Enter take it.
TEST_F(NothingDroppedByKeys, AnEmptyTypeOfAdmissionLeftWithNothingHandsTheKeysOn)
{
    shell::mdiERMenu window;
    Start(window);
    QPointer<registration::frmRegister> form = RegistrationByKeys(window);
    ASSERT_TRUE(form) << box.Texts().join(u'|').toStdString();
    for (const char* name : {"MADRIGAL", "ROSA", "LUNA"})
        TypeEnter(QString::fromLatin1(name));
    Key(Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_EQ(form->tabRegistration->tabText(form->tabRegistration->currentIndex()),
              QStringLiteral("Consultation Information"));
    QLineEdit* type = form->txtAdmissionType[0];
    QLineEdit* description = form->txtAdmissionType[1];
    for (const char* way : {"Enter, Enter", "Esc", "the arrow onto a class"}) {
        SCOPED_TRACE(way);
        const bool choose = QLatin1String(way) == u"the arrow onto a class";
        bool listed = false;
        bool chosenAtOpening = true;
        bool leftByEnter = false;
        QString firstClass;
        inModal = [&](QDialog& d) {
            auto* list = d.findChild<ui::FlexGrid*>(QStringLiteral("grdDispWindow"));
            if (!qobject_cast<registration::frmSearcher*>(&d) || !list)
                return;
            listed = list->Rows() > 2;
            chosenAtOpening = ui::RowChosen(*list);
            if (QLatin1String(way) == u"Esc") {
                Key(Qt::Key_Escape);
                return;
            }
            if (choose) {
                ASSERT_TRUE(TabTo(list));
                QTest::keyClick(list, Qt::Key_Down);
                firstClass = list->TextMatrix(1, 2);
            }
            Key(Qt::Key_Return);
            if (d.isVisible())
                Key(Qt::Key_Return);
            leftByEnter = !d.isVisible();
        };
        ASSERT_TRUE(TabTo(type)) << Focused().toStdString();
        type->clear();
        description->clear();
        Key(Qt::Key_Return);
        EXPECT_TRUE(listed);
        EXPECT_FALSE(chosenAtOpening) << "the list came up with a class chosen";
        if (QLatin1String(way) != u"Esc") {
            EXPECT_TRUE(leftByEnter) << "Enter kept the keys in the list";
        }
        if (choose) {
            EXPECT_EQ(type->text(), firstClass);
            EXPECT_FALSE(description->text().isEmpty());
        } else {
            EXPECT_TRUE(type->text().isEmpty());
            EXPECT_TRUE(description->text().isEmpty());
            // The field after the pair, whose Enter does not open the list again.
            EXPECT_EQ(Focused(), QStringLiteral("txtDoctor_0"));
        }
    }
    inModal = nullptr;
    form->EntriesTyped = false;
    form->close();
    window.close();
}

// VILLANUEVA's operation record from the index: "AQ" typed as the 2nd assistant, Enter, Esc on
// the doctor list: the keys stay in the box with "AQ"; the empty 2nd anaesthesia assistant, its
// list left by Esc, hands them on. Saved, "AQ" is refused with the keys on its box, in sight, and
// the stored operation keeps its second assistant.
TEST_F(NothingDroppedByKeys, AHalfTypedDoctorCodeStaysInItsBoxAndIsNeverStored)
{
    // The record's own procedure passes, so that the save reaches the doctors.
    db.Exec(QStringLiteral("UPDATE STATION..tbNurseSetup SET value = '1' WHERE Field = 'NurseValidateIfORProcedure'"));
    const QString stored = QStringLiteral("SELECT COALESCE(SurgeonID3, '') FROM STATION..tbORMasterFile "
                                          "WHERE IDNUM = '240002B' AND REFNUM = 'OR-1001'");
    const QString before = db.Own().open(stored).Text(0);
    shell::mdiERMenu window;
    Start(window);
    auto* list = window.PatientList()->findChild<ui::FlexGrid*>(QStringLiteral("mshflexList"));
    ASSERT_TRUE(list && ChooseLine(*list, 2, QStringLiteral("240002B")));
    Key(Qt::Key_Space);
    QString kept;
    QString afterEmpty;
    QString refusedOn;
    bool refusalInSight = false;
    QStringList doctorLists;
    inModal = [&](QDialog& d) {
        if (OperationOpenedFromTheIndex(d))
            return;
        if (d.objectName() == u"frmCodeSearch") {
            doctorLists << d.windowTitle();
            Key(Qt::Key_Escape);
            return;
        }
        auto* record = qobject_cast<operating_room::frmChart*>(&d);
        if (!record)
            return;
        QLineEdit* second = record->txtSurgeon[2];
        ASSERT_TRUE(TabTo(second)) << Focused().toStdString();
        QTest::keyClick(second, Qt::Key_A, Qt::ControlModifier);
        TypeEnter(QStringLiteral("AQ"));
        kept = Focused() + u'=' + second->text();
        QLineEdit* assistant = record->txtAnesth[1];
        ASSERT_TRUE(TabTo(assistant)) << Focused().toStdString();
        QTest::keyClick(assistant, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(assistant, Qt::Key_Delete);
        Key(Qt::Key_Return);
        afterEmpty = Focused();
        box.Clear();
        AltKey(Qt::Key_S);
        refusedOn = Focused();
        refusalInSight = second->isVisible();
        CloseOverItsQuestion();
    };
    ClinicalOperation(window);
    ASSERT_TRUE(shown.contains(QStringLiteral("frmChart"))) << shown.join(u'|').toStdString();
    EXPECT_EQ(doctorLists.size(), 2) << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(kept, QStringLiteral("txtSurgeon_2=AQ"));
    EXPECT_NE(afterEmpty, QStringLiteral("txtAnesth_1")) << "the empty box kept the keys";
    EXPECT_TRUE(box.Texts().contains(QStringLiteral("Doctor code does not exist.")))
        << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(refusedOn, QStringLiteral("txtSurgeon_2"));
    EXPECT_TRUE(refusalInSight);
    EXPECT_EQ(db.Own().open(stored).Text(0), before);
    window.close();
}

// VILLANUEVA's ER record by Result Entry, "Sent Home" chosen: a service, a doctor and a chief
// complaint code that name nobody, each typed and left by Tab with no look-up, are refused at Save
// with the look-up's own message and the keys on the box, its page raised; nothing of the visit is
// stored. A doctor of the demo typed and left by Tab is stored as typed.
TEST_F(NothingDroppedByKeys, ACodeLeftByTabInTheERRecordIsStoredOnlyWhenItNamesSomething)
{
    struct CodeBox
    {
        const char* box;
        int page;
        const char* refusal;
    };
    const CodeBox boxes[] = {
        {"txtService_2", discharge::frmUpdateERRecord::AdmittingTab, "Service code does not exist."},
        {"txtDoctor_2", discharge::frmUpdateERRecord::AdmittingTab, "Doctor code does not exist."},
        {"txtChiefID_2", discharge::frmUpdateERRecord::OtherTab, "Chief complaint code does not exist."},
    };
    const QString visit = QStringLiteral("SELECT V.ServiceID3, V.DoctorID3, H.ChiefComplaintID3, V.OPDStatus "
                                         "FROM PATIENT_DATA..tbOutPatient V JOIN PATIENT_DATA..tbOutPatientHistory H "
                                         "ON H.IDNum = V.IDNum WHERE V.IDNum = '240002B'");
    const QStringList before = Stored(visit);
    ASSERT_EQ(before, (QStringList{QString(), QString(), QString(), QString()}));
    shell::mdiERMenu window;
    StartOnTheFullestPatient(window);
    QStringList wrong;
    QStringList whileRefused;
    QStringList saving;
    inModal = [&](QDialog& d) {
        auto* record = qobject_cast<discharge::frmUpdateERRecord*>(&d);
        if (!record)
            return;
        ASSERT_TRUE(SentHomeByKeys(*record)) << Focused().toStdString();
        for (const CodeBox& c : boxes) {
            auto* code = record->findChild<QLineEdit*>(QString::fromLatin1(c.box));
            ASSERT_TRUE(code && PageByKeys(*record->tabERRecord, c.page) && TabTo(code)) << c.box;
            RefusedOnItsBox(code, QString::fromLatin1(c.refusal), wrong);
        }
        whileRefused = Stored(visit);
        ASSERT_TRUE(PageByKeys(*record->tabERRecord, discharge::frmUpdateERRecord::AdmittingTab));
        ASSERT_TRUE(TabTo(record->txtDoctor[2]));
        TypeOverAndTab(record->txtDoctor[2], QStringLiteral("D0104"));
        saving = SavedByAltS();
    };
    ResultEntryByKeys(window);
    ASSERT_TRUE(shown.contains(QStringLiteral("frmUpdateERRecord"))) << shown.join(u'|').toStdString();
    EXPECT_EQ(wrong, QStringList());
    EXPECT_EQ(whileRefused, before);
    EXPECT_EQ(saving, QStringList{QStringLiteral("ER record successfully updated.")});
    EXPECT_EQ(Stored(visit), (QStringList{QString(), QStringLiteral("D0104"), QString(), QStringLiteral("E")}));
    window.close();
}

// VILLANUEVA's ER record with his findings typed on: Past Consultations, his visit of 20 days ago
// chosen by the arrows, Select; the question, and Enter answers No: the window keeps his visit of
// today and what was typed. Saved, the findings are today's visit's; the earlier visit keeps its
// own.
TEST_F(NothingDroppedByKeys, AnEarlierVisitLoadsOverTypedFindingsOnlyAfterTheQuestion)
{
    // His visit of 20 days ago (the demo keeps its ER row) with the findings its consultation left.
    db.Exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatientHistory (IDNum, Findings) VALUES ('235002B', "
                           "'SPRAINED ANKLE, RIGHT')"));
    const QString findings = QStringLiteral("SELECT Findings FROM PATIENT_DATA..tbOutPatientHistory WHERE IDNum = ?");
    const QStringList earlier = Stored(findings, {QStringLiteral("235002B")});
    const QString typed = Stored(findings, {QStringLiteral("240002B")}).value(0) + QStringLiteral(", WOUND CLEANED");
    shell::mdiERMenu window;
    StartOnTheFullestPatient(window);
    bool listed = false;
    QStringList asked;
    QString visitAfterNo;
    QString findingsAfterNo;
    QStringList saving;
    inModal = [&](QDialog& d) {
        if (auto* past = qobject_cast<discharge::frmPastConsultation*>(&d)) {
            listed = ChooseLine(*past->mshflexPast, 1, QStringLiteral("235002B"));
            AltKey(Qt::Key_S); // "&Select"
            return;
        }
        auto* record = qobject_cast<discharge::frmUpdateERRecord*>(&d);
        if (!record)
            return;
        ASSERT_TRUE(SentHomeByKeys(*record)) << Focused().toStdString();
        ASSERT_TRUE(PageByKeys(*record->tabERRecord, discharge::frmUpdateERRecord::OtherTab));
        ASSERT_TRUE(TabTo(record->txtFindings)) << Focused().toStdString();
        QTest::keyClick(record->txtFindings, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(record->txtFindings, QStringLiteral(", WOUND CLEANED"));
        {
            EnterOnQuestion enter(box, QStringLiteral("Unsaved data will be lost"));
            AltKey(Qt::Key_P); // "&Past Consultations"
            asked = enter.asked;
        }
        visitAfterNo = record->lblAdmissionNo->text();
        findingsAfterNo = record->txtFindings->toPlainText();
        saving = SavedByAltS();
    };
    ResultEntryByKeys(window);
    ASSERT_TRUE(shown.contains(QStringLiteral("frmPastConsultation"))) << shown.join(u'|').toStdString();
    EXPECT_TRUE(listed) << "the arrows never reached the earlier visit";
    EXPECT_EQ(asked,
              QStringList{QStringLiteral("Confirmation: Unsaved data will be lost. Are you sure to ignore changes?")});
    EXPECT_EQ(visitAfterNo, QStringLiteral("240002B"));
    EXPECT_EQ(findingsAfterNo, typed);
    EXPECT_EQ(saving, QStringList{QStringLiteral("ER record successfully updated.")});
    EXPECT_EQ(Stored(findings, {QStringLiteral("240002B")}), QStringList{typed});
    EXPECT_EQ(Stored(findings, {QStringLiteral("235002B")}), earlier);
    window.close();
}

// VILLANUEVA's operation record from the index: a code that names nothing, typed in each nurse
// box (none of the operating-room staff) and in the RVS code box, each left by Tab with no picker,
// is refused at Save with the keys on that box, its page raised, and the stored operation keeps
// its codes. One of the staff and an RVS code typed and left by Tab are stored, the code with its
// points.
TEST_F(NothingDroppedByKeys, ACodeLeftByTabInTheOperationRecordIsStoredOnlyWhenItNamesSomething)
{
    // The record's own procedure passes, so that the save reaches the codes.
    db.Exec(QStringLiteral("UPDATE STATION..tbNurseSetup SET value = '1' WHERE Field = 'NurseValidateIfORProcedure'"));
    const QString codes = QStringLiteral("SELECT SnurseID1, SnurseID2, Nurse3, CnurseID1, CnurseID2, PHICCODE, "
                                         "RVSPoints FROM STATION..tbORMasterFile WHERE IDNUM = '240002B' AND "
                                         "REFNUM = 'OR-1001'");
    const QStringList before = Stored(codes);
    ASSERT_EQ(before.mid(4, 2), (QStringList{QStringLiteral("OR102"), QStringLiteral("12001")}));
    shell::mdiERMenu window;
    StartOnTheFullestPatient(window);
    QStringList wrong;
    QStringList whileRefused;
    QStringList saving;
    inModal = [&](QDialog& d) {
        if (OperationOpenedFromTheIndex(d))
            return;
        auto* record = qobject_cast<operating_room::frmChart*>(&d);
        if (!record)
            return;
        const std::pair<QLineEdit*, int> boxes[] = {{record->txtSNurse[0], 0},
                                                    {record->txtSNurse[1], 0},
                                                    {record->txtSNurse[2], 0},
                                                    {record->txtCNurse[0], 0},
                                                    {record->txtCNurse[1], 0},
                                                    {record->txtPhicCode, 1}};
        for (const auto& [code, page] : boxes) {
            ASSERT_TRUE(PageByKeys(*record->SSTab2, page) && TabTo(code))
                << code->objectName().toStdString() << " from " << Focused().toStdString();
            RefusedOnItsBox(code, QStringLiteral("Code does not exist."), wrong);
        }
        whileRefused = Stored(codes);
        ASSERT_TRUE(TabTo(record->txtPhicCode, true));
        TypeOverAndTab(record->txtPhicCode, QStringLiteral("12002"));
        ASSERT_TRUE(PageByKeys(*record->SSTab2, 0) && TabTo(record->txtCNurse[1]));
        TypeOverAndTab(record->txtCNurse[1], QStringLiteral("OR101"));
        saving = SavedByAltS();
        CloseOverItsQuestion();
    };
    ClinicalOperation(window);
    ASSERT_TRUE(shown.contains(QStringLiteral("frmChart"))) << shown.join(u'|').toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("frmStaff"))) << "Tab opened the staff picker";
    EXPECT_EQ(wrong, QStringList());
    EXPECT_EQ(whileRefused, before);
    EXPECT_TRUE(saving.contains(QStringLiteral("Details of operation saved."))) << saving.join(u'|').toStdString();
    QStringList after = before;
    after[4] = QStringLiteral("OR101");
    after[5] = QStringLiteral("12002");
    after[6] = QStringLiteral("5");
    EXPECT_EQ(Stored(codes), after);
    window.close();
}

// VILLANUEVA's chart, his profile opened for update by keys: a chief complaint code that names
// nothing, typed and left by Tab, is refused at Save with the keys on it and the stored visit keeps
// its codes; CC05 typed and left by Tab is stored.
TEST_F(NothingDroppedByKeys, AComplaintCodeLeftByTabInTheProfileIsStoredOnlyWhenItNamesOne)
{
    const QString complaints = QStringLiteral("SELECT ChiefComplaintID1, ChiefComplaintID2 FROM "
                                              "PATIENT_DATA..tbOutPatientHistory WHERE IDNum = '240002B'");
    const QStringList before = Stored(complaints);
    ASSERT_EQ(before.value(1), QString());
    shell::mdiERMenu window;
    Start(window);
    QPointer<chart::frmFinal> chart = ChartByKeys(window, QStringLiteral("240002B"));
    ASSERT_TRUE(chart);
    AltKey(Qt::Key_F);
    ASSERT_EQ(chart->tabSSTab1->currentIndex(), chart::frmFinal::PatientProfile);
    Press(chart->cmdUpdate);
    QLineEdit* code = chart->txtChiefID[1];
    // Round the profile's boxes and the chart's header, a long way by Tab.
    ASSERT_TRUE(TabTo(code) || TabTo(code)) << Focused().toStdString();
    TypeOverAndTab(code, QStringLiteral("ZZ9"));
    box.Clear();
    Press(chart->cmdSaveprofile);
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Chief complaint code does not exist.")});
    EXPECT_EQ(Focused(), QStringLiteral("txtChiefID_1"));
    EXPECT_TRUE(code->isVisible());
    EXPECT_EQ(Stored(complaints), before);
    TypeOverAndTab(code, QStringLiteral("CC05"));
    box.Clear();
    Press(chart->cmdSaveprofile);
    EXPECT_TRUE(box.Texts().contains(QStringLiteral("Patient Profile Successfully Updated.")))
        << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(Stored(complaints), (QStringList{before.value(0), QStringLiteral("CC05")}));
    window.close();
}

// VILLANUEVA's case-rate order by F9 with a stored professional fee (D0101, 5,000) for his first
// case rate: Reset asks, and Enter keeps the stored fee and the window showing it; answered Yes,
// the fee is deleted and the window shows what is stored, D0101 with no amount.
TEST_F(NothingDroppedByKeys, ResetKeepsTheStoredFeesOnEnterAndShowsWhatIsStoredAfterIt)
{
    db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseProfFees (IDNUM, DOCTORID, DOCTORNAME, PF, ORDERNUMBER, "
                           "CASETYPE) VALUES ('240002B', 'D0101', 'SALVADOR, ERNESTO', 5000, 1, '1')"));
    const QString fees = QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseProfFees WHERE IDNUM = '240002B'");
    shell::mdiERMenu window;
    Start(window);
    QPointer<chart::frmFinal> chart = ChartByKeys(window, QStringLiteral("240002B"));
    ASSERT_TRUE(chart);
    QStringList shownAfterNo;
    QStringList shownAfterYes;
    int storedAfterNo = -1;
    QStringList asked;
    inModal = [&](QDialog& d) {
        auto* order = qobject_cast<discharge::frmHBPSCaseRate*>(&d);
        if (!order)
            return;
        const auto amounts = [order] {
            QStringList cells;
            for (int r = 1; r < order->flxCaseRate1Dr->Rows(); ++r)
                cells << order->flxCaseRate1Dr->TextMatrix(r, 0) + u' ' + order->flxCaseRate1Dr->TextMatrix(r, 2);
            return cells;
        };
        EXPECT_EQ(amounts().value(0), QStringLiteral("D0101 5,000"));
        {
            EnterOnQuestion enter(box, QStringLiteral("Previous changes on list of professional fees"));
            Press(order->cmdResetDoctors);
            asked = enter.asked;
        }
        shownAfterNo = amounts();
        storedAfterNo = Count(fees);
        box.Clear();
        Press(order->cmdResetDoctors);
        shownAfterYes = amounts();
        Key(Qt::Key_Escape);
    };
    Key(Qt::Key_F9);
    inModal = nullptr;
    ASSERT_TRUE(shown.contains(QStringLiteral("frmHBPSCaseRate"))) << shown.join(u'|').toStdString();
    EXPECT_EQ(asked,
              QStringList{QStringLiteral("Confirmation: Previous changes on list of professional fees will be "
                                         "deleted.")});
    EXPECT_EQ(storedAfterNo, 1) << "Enter on the question deleted the stored fee";
    EXPECT_EQ(shownAfterNo.value(0), QStringLiteral("D0101 5,000"));
    EXPECT_TRUE(box.Texts().contains(QStringLiteral("Successfully reset list of professional fees.")))
        << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(Count(fees), 0);
    EXPECT_FALSE(shownAfterYes.join(u'|').contains(QStringLiteral("5,000"))) << shownAfterYes.join(u'|').toStdString();
    window.close();
}

// BAUTISTA's cash assessment with a line typed (5914, 1): Alt+I asks Post Charges' question and
// Enter keeps the line; Yes clears it; over an empty grid Alt+I asks nothing.
TEST_F(NothingDroppedByKeys, IgnoreAllAsksBeforeItDropsTheTypedLines)
{
    shell::mdiERMenu window;
    Start(window);
    QPointer<chart::frmFinal> chart = ChartByKeys(window, QStringLiteral("240003B"));
    ASSERT_TRUE(chart);
    Press(chart->cmdNextPatient[7]); // "CASH Assessment Entry"
    QPointer<charges::frmCashAssessment> cash = window.findChild<charges::frmCashAssessment*>();
    ASSERT_TRUE(cash) << box.Texts().join(u'|').toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&cash] { return QApplication::focusWidget() == cash->txtEntry; }, awaited::kBoundMs))
        << Focused().toStdString();
    for (const char* typed : {"ER", "5914", "1"})
        TypeEnter(QString::fromLatin1(typed));
    ui::FlexGrid& grid = *cash->mshflexEntry;
    ASSERT_EQ(grid.TextMatrix(1, charges::ChargeCol::Code), QStringLiteral("5914"))
        << box.Texts().join(u'|').toStdString();
    const QString question = QStringLiteral("Entered data will be cleared. Do you want to continue?");
    {
        EnterOnQuestion enter(box, question);
        AltKey(Qt::Key_I);
        EXPECT_EQ(enter.asked, QStringList{QStringLiteral("Confirmation: ") + question});
    }
    EXPECT_EQ(grid.TextMatrix(1, charges::ChargeCol::Code), QStringLiteral("5914"));
    EXPECT_EQ(grid.TextMatrix(1, charges::ChargeCol::Qty), QStringLiteral("1"));
    box.Clear();
    AltKey(Qt::Key_I);
    EXPECT_EQ(box.Texts(), QStringList{question});
    EXPECT_TRUE(grid.TextMatrix(1, charges::ChargeCol::Code).isEmpty());
    box.Clear();
    AltKey(Qt::Key_I);
    EXPECT_EQ(box.Count(), 0);
    cash->close();
    window.close();
}

} // namespace nothing_dropped
