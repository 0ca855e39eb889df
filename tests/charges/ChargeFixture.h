#pragma once

#include "charges/frmCharge.h"
#include "charges/frmListPackage.h"
#include "chart/TestCodeSearch.h"
#include "components/SiblingComponents.h"
#include "components/SiblingRegistry.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/ProcedureCatalogue.h"
#include "foundation/Globals.h"
#include "foundation/clsParameters.h"
#include "shell/ShellGlobals.h"
#include "suite/components/SiblingComponents.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestDb.h"
#include "ui/FlexGrid.h"
#include "ui/MsgBox.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>

// The charge window on the demo hospital, opened by the chart's hand-over for one visit, with the
// drug and code-search components on the test database. Modal dialogs are handed to the test's
// handler for their name (none: closed as cancelled); a pick list takes its first row.
class ChargeFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        foundation::ResetGlobals();
        foundation::SetLoggedInEmployee(QStringLiteral("N1001"), QStringLiteral("NURSE, ONE"));
        suite::RegisterSiblingComponents();
        shell::Siblings().DrugLookup = Component(components::DrugProgId);
        shell::Siblings().DrugListPlain = Component(components::ListDrugsProgId);
        // The item pick list: the nurse takes the first item listed for what was typed.
        dialogs["frmCodeSearch"] = [](QDialog* d) {
            QTest::keyClick(d->findChild<QLineEdit*>(QStringLiteral("txtSearch")), Qt::Key_Return);
        };
        ui::SetModalHook([this](QDialog* dialog) {
            const auto it = dialogs.find(dialog->objectName());
            shown << dialog->objectName();
            if (it == dialogs.end())
                return int(QDialog::Rejected);
            dialog->setResult(QDialog::Rejected);
            dialog->show(); // the dialog loads as it is shown
            it->second(dialog);
            dialog->hide();
            return dialog->result();
        });
    }
    void TearDown() override
    {
        delete window;
        ui::SetModalHook({});
        shell::Siblings().DrugLookup.reset();
        shell::Siblings().DrugListPlain.reset();
        foundation::SetLoggedInEmployee(QString(), QString());
    }

    std::unique_ptr<components::SiblingComponent> Component(const char* progId)
    {
        auto component = components::CreateSiblingObject(QString::fromLatin1(progId));
        dynamic_cast<components::ConnectionHandOver&>(*component).InitConnection(db.Conn());
        return component;
    }

    void Setting(const QString& key)
    {
        db.Exec(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES (?, '1', '1')"), {key});
        foundation::Parameters().LoadParameters();
    }

    static chart::ChartHandOver HandOver(const QString& idNum, const QString& hospNum)
    {
        chart::ChartHandOver h;
        h.header.idNum = idNum;
        h.header.hospNum = hospNum;
        h.header.patient = QStringLiteral("DELA PAZ, ROSARIO");
        h.header.room = QStringLiteral("ER/OPD");
        h.stationCode = QStringLiteral("ER");
        h.caption = QStringLiteral("POST CHARGES");
        for (const char* code : {"ER", "PH", "CS", "HS", "MD", "OX"})
            h.departments.append({QString::fromLatin1(code), QString::fromLatin1(code) + QStringLiteral(" DEPT")});
        return h;
    }

    // Opens the window for the visit (the personal ER visit 240001B by default).
    charges::frmCharge& Open(const QString& idNum = QStringLiteral("240001B"),
                             const QString& hospNum = QStringLiteral("10001"))
    {
        if (!window) {
            window = new charges::frmCharge;
            window->show();
            window->activateWindow();
        }
        window->TakeChartHandOver(HandOver(idNum, hospNum));
        // Hospital settings of a test are set after the window's load has read them.
        foundation::G().HospitalShowAmount = true;
        return *window;
    }

    ui::FlexGrid& Grid() { return *window->mshflexEntry; }
    QString Cell(int row, int col) { return Grid().TextMatrix(row, col); }
    int Row() { return Grid().Row(); }
    int Col() { return Grid().Col(); }

    // Types the text into the editor where it stands and presses Enter.
    void Enter(const QString& text)
    {
        window->txtEntry->setText(text);
        QTest::keyClick(window->txtEntry, Qt::Key_Return);
    }
    // A whole line: department, item, and the quantity when given.
    void Line(const QString& dept, const QString& item, const QString& quantity = QString())
    {
        Enter(dept);
        Enter(item);
        if (!quantity.isEmpty())
            Enter(quantity);
    }

    // The package picker: ERP2 clicked, the item `leaveOut` (if any) left out, Accept.
    static void PickPackage(QDialog* d, const QString& leaveOut)
    {
        auto& picker = static_cast<charges::frmListPackage&>(*d);
        ui::FlexGrid& packages = *picker.mshflexPackage;
        for (int r = 1; r < packages.Rows(); ++r) {
            if (packages.TextMatrix(r, 1).trimmed() == u"ERP2") {
                QTest::mouseClick(packages.viewport(), Qt::LeftButton, {}, packages.CellRect(r, 1).center());
                break;
            }
        }
        ui::FlexGrid& items = *picker.mshflexPackageItems;
        for (int r = 1; !leaveOut.isEmpty() && r < items.Rows(); ++r) {
            if (items.TextMatrix(r, charges::PackageItemCol::Code).trimmed() == leaveOut) {
                items.SetRow(r);
                picker.mshflexPackageItems_Click();
            }
        }
        picker.cmdOption_1->click();
    }

    TestDb db{TestDb::Content::Demo};
    ScriptedMsgBox box;
    TestCodeSearch codeSearch{db.Conn()};
    charges::frmCharge* window = nullptr;
    std::map<QString, std::function<void(QDialog*)>> dialogs;
    QStringList shown;
};

// While it lives, PATIENT_DATA..sp_VerifyER_Charges answers one row whose Amount is Null (as the
// hospital's procedure does when it sums no line) or, `fails`, raises as a call that failed.
class StandingAmountAnswer
{
public:
    explicit StandingAmountAnswer(bool fails)
        : m_real(*db::FindProcedure(kName))
    {
        db::RegisterProcedure(
            kName,
            [fails](db::Connection&, db::ProcCall&) {
                if (fails)
                    throw db::DbError(QStringLiteral("Timeout expired"));
                return db::Recordset({QStringLiteral("Amount")}, {{QVariant()}});
            },
            4);
    }
    ~StandingAmountAnswer() { db::RegisterProcedure(kName, m_real, 4); }
    StandingAmountAnswer(const StandingAmountAnswer&) = delete;
    StandingAmountAnswer& operator=(const StandingAmountAnswer&) = delete;

private:
    static inline const QString kName = QStringLiteral("PATIENT_DATA..sp_VerifyER_Charges");
    db::ProcFn m_real;
};
