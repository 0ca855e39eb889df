/*
 * Runs the pharmacy windows against a fresh demo database without a person at the screen. SetUp
 * points the program's shared look-ups, patient search and hooks at this fixture, and TearDown
 * takes them back, so a test leaves no global state to the next one. In between, a modal window
 * lands in Play, which notes its name and answers from the fields the test has filled in. A test
 * writes its settings first, then opens a window through Open, types with Key, and checks the
 * grid, the message box texts, the captions in printed or the rows in the database.
 */
#pragma once

#include "chart/TestCodeSearch.h"

#include "chart/ChartActions.h"
#include "chart/orders/RequestEntry.h"
#include "chart/orders/frmRequestingDoctor.h"
#include "components/PatientSearch.h"
#include "components/SiblingComponents.h"
#include "components/SiblingRegistry.h"
#include "foundation/Globals.h"
#include "foundation/LookupGlobals.h"
#include "foundation/clsParameters.h"
#include "pharmacy/frmPHEntry.h"
#include "shell/ShellGlobals.h"
#include "shell/reports/ReportLoader.h"
#include "suite/components/PatientSearchComponent.h"
#include "suite/components/SiblingComponents.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestDb.h"
#include "ui/FlexGrid.h"
#include "ui/MsgBox.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

// The demo hospital with the suite's drug look-up, pick lists and code search; the modal windows
// are played: the pick list takes `pickCode` (its first row when empty), the requesting doctor
// and the sign-in answer as the test says, every other modal window closes.
class PharmacyFixture : public ::testing::Test
{
public:
    using Variant = pharmacy::frmPHEntry::Variant;

    // The resets come first, so that nothing written below is wiped again. Parameters are loaded
    // last, when the database and the components are in place.
    void SetUp() override
    {
        foundation::ResetGlobals();
        foundation::ResetLookupValues();
        chart::ResetRequests();
        codeSearch.emplace(db.Conn());
        suite::RegisterSiblingComponents();
        auto make = [this](const char* progId) {
            // Only a component that implements ConnectionHandOver is given the database
            // connection; the others are returned just as they were created.
            std::unique_ptr<components::SiblingComponent> made = components::CreateSiblingObject(QString::fromLatin1(progId));
            if (auto* handed = dynamic_cast<components::ConnectionHandOver*>(made.get()))
                handed->InitConnection(db.Conn());
            return made;
        };
        shell::Siblings().DrugLookup = make(components::DrugProgId);
        shell::Siblings().DrugList = make(components::ListDrugsProgId);
        shell::Siblings().DrugListPlain = make(components::ListDrugsProgId);
        search = suite::CreatePatientSearchComponent();
        // A plain view of the object that search owns. The global patient search keeps this
        // pointer, so search has to outlive its registration.
        auto* patients = dynamic_cast<components::clsPatientSearch*>(search.get());
        patients->InitConnection(db.Conn(), QString());
        components::SetPatientSearch(patients);
        // Both hooks capture this fixture, which is why TearDown must clear them before the object
        // goes away.
        ui::SetModalHook([this](QDialog* dialog) { return Play(dialog); });
        shell::SetShowReportHook([this](const shell::ShownReport& shown) { printed << shown.caption; });
        foundation::Parameters().LoadParameters();
    }

    void TearDown() override
    {
        shell::SetShowReportHook({});
        ui::SetModalHook({});
        shell::Siblings().DrugLookup.reset();
        shell::Siblings().DrugList.reset();
        shell::Siblings().DrugListPlain.reset();
        codeSearch.reset();
        // The global pointer is cleared before search frees the object behind it; the other order
        // would leave it dangling for a moment.
        components::SetPatientSearch(nullptr);
        search.reset();
        foundation::ResetGlobals();
        foundation::ResetLookupValues();
        chart::ResetRequests();
    }

    int Play(QDialog* dialog)
    {
        const QString name = dialog->objectName();
        // Noted before the answer is chosen, so asked also lists windows that end up rejected and
        // those passed on to modal.
        asked << name;
        if (name == u"frmCodeSearch") {
            auto* list = dialog->findChild<QTableWidget*>();
            // Takes the first row whose first column matches: "M003" skips rows until that code,
            // an empty pickCode accepts the first row that has an item there. With no match, or no
            // table, the pick list is rejected.
            for (int r = 0; list && r < list->rowCount(); ++r) {
                if (list->item(r, 0) && (pickCode.isEmpty() || list->item(r, 0)->text() == pickCode)) {
                    list->setCurrentCell(r, 0);
                    emit list->cellDoubleClicked(r, 0);
                    // The double click runs the window's own handler, and the result that handler
                    // left is passed on, not a fixed Accepted.
                    return dialog->result();
                }
            }
            return QDialog::Rejected;
        }
        if (name == u"frmRequestingDoctor") {
            auto* prompt = qobject_cast<chart::frmRequestingDoctor*>(dialog);
            prompt->txtRequestingDoctor_1->setText(QStringLiteral("D0101"));
            prompt->txtRequestingDoctor_0->setText(QStringLiteral("SALVADOR, ERNESTO"));
            return QDialog::Accepted;
        }
        if (name == u"frmTransaction_UserValidation") {
            // Answers are used up from the front, and an empty string stands for a refused
            // sign-in. With {"", "S0001"} the first sign-in is rejected, the second accepted as
            // S0001, and a third falls back to N1001.
            const QString user = signIns.empty() ? QStringLiteral("N1001") : signIns.front();
            if (!signIns.empty())
                signIns.erase(signIns.begin());
            // Set on a refusal too, where both become empty, so no earlier user stays behind as
            // validated.
            foundation::G().ValidatedUserID = user;
            foundation::G().ValidatedUserName = user.isEmpty() ? QString() : QStringLiteral("CRUZ, JUANA");
            return user.isEmpty() ? QDialog::Rejected : QDialog::Accepted;
        }
        if (modal)
            return modal(dialog);
        return QDialog::Rejected;
    }

    void Setting(const QString& key, const QString& value)
    {
        // Deleting first leaves one row per key however often a test changes it. The parameters
        // are then reloaded, so the new value holds for windows opened afterwards.
        db.Exec(QStringLiteral("DELETE FROM STATION..tbNurseSetup WHERE Field = ?"), {key});
        db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES (?, ?, '1')"),
                {key, value});
        foundation::Parameters().LoadParameters();
    }
    // A column of the hospital row or of the nursing row (read when a window loads).
    void Hospital(const QString& column, const QVariant& value)
    {
        // A column name cannot be a bound parameter, so it is joined into the text; pass literals
        // only. Without a WHERE the update reaches all rows of the table.
        db.Exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET ") + column + QStringLiteral(" = ?"), {value});
    }
    void Nursing(const QString& column, const QVariant& value)
    {
        db.Exec(QStringLiteral("UPDATE STATION..tbNursing_Settings SET ") + column + QStringLiteral(" = ?"), {value});
    }

    static chart::ChartHandOver HandOver(const QString& idNum, const QString& hospNum, bool va = false)
    {
        chart::ChartHandOver h;
        h.header.idNum = idNum;
        h.header.hospNum = hospNum;
        h.header.patient = QStringLiteral("PATIENT ") + hospNum;
        h.header.age = QStringLiteral("40");
        h.header.sex = QStringLiteral("F");
        h.vaPatient = va;
        h.stationCode = QStringLiteral("ER");
        return h;
    }

    // The hand-over has to come before show, as the window loads for that visit. Messages raised
    // while it opens are dropped, so a test sees only those its own steps cause.
    std::unique_ptr<pharmacy::frmPHEntry> Open(Variant variant, const QString& idNum = QStringLiteral("240001B"),
                                               const QString& hospNum = QStringLiteral("10001"), bool va = false)
    {
        auto form = std::make_unique<pharmacy::frmPHEntry>(variant);
        form->TakeChartHandOver(HandOver(idNum, hospNum, va));
        form->show();
        box.Clear();
        return form;
    }

    static void Type(pharmacy::frmPHEntry& form, const QString& text)
    {
        // Selecting everything makes the typed text replace the old entry. An empty text types
        // nothing and leaves the entry as it was.
        form.txtEntry->selectAll();
        QTest::keyClicks(form.txtEntry, text);
    }
    static void Enter(pharmacy::frmPHEntry& form) { QTest::keyClick(form.txtEntry, Qt::Key_Return); }
    static void Key(pharmacy::frmPHEntry& form, const QString& text)
    {
        Type(form, text);
        Enter(form);
    }
    static QString Cell(pharmacy::frmPHEntry& form, int row, int col) { return form.mshflexEntry->TextMatrix(row, col); }

    int Count(const QString& sql, const db::Params& params = {})
    {
        return db.Own().open(sql, params).Value(0).toInt();
    }

    // Declared first and so destroyed last, after the members that work on its connection.
    TestDb db{TestDb::Content::Demo};
    ScriptedMsgBox box;
    std::optional<TestCodeSearch> codeSearch;
    std::unique_ptr<components::SiblingComponent> search;
    QString pickCode;
    std::vector<QString> signIns; // answers of the sign-in in turn; then "N1001"
    // Asked only for windows Play does not answer by name; while it is unset, those are rejected.
    std::function<int(QDialog*)> modal;
    QStringList asked;
    QStringList printed;
};
