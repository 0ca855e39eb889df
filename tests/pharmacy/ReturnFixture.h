/*
 * Runs the return windows without a user: a modal hook sends each dialog to PlayReturn, which
 * answers by object name and hands the rest to the base fixture's Play. A test sets the answers
 * first, opens the form with OpenReturn, fills rows with Line, and then reads the grid, the
 * database or the kept reports. The hooks read the fixture's fields when a dialog opens, so an
 * answer must be in place before the key or click that needs it.
 */
#pragma once

#include "PharmacyFixture.h"

#include "foundation/LoadHospitalSettings.h"
#include "pharmacy/frmReturn.h"
#include "reports/Report.h"
#include "ui/UpDown.h"

#include <QTableWidget>
#include <QToolButton>

// The demo hospital for returns: the issued-items list and the patient record are our
// components; the issued-items list takes the line of `pickCode` (and `pickSlip` when set), the
// sign-in answers with `reason` as the typed reason, the supervisor sign-in with `supervisors`
// in turn; every printed report is kept with its parameter values.
class ReturnFixture : public PharmacyFixture
{
public:
    void SetUp() override
    {
        PharmacyFixture::SetUp();
        auto make = [this](const char* progId) {
            std::unique_ptr<components::SiblingComponent> made = components::CreateSiblingObject(QString::fromLatin1(progId));
            // A component without the ConnectionHandOver interface is returned as made, with no
            // connection.
            if (auto* handed = dynamic_cast<components::ConnectionHandOver*>(made.get()))
                handed->InitConnection(db.Conn());
            return made;
        };
        shell::Siblings().IssuedMedicines = make(components::IssuedMedicinesProgId);
        shell::Siblings().PatientRecord = make(components::PatientRecordProgId);
        foundation::SetProgramFolder(qEnvironmentVariable("ER_SOURCE_DIR"));
        ui::SetModalHook([this](QDialog* dialog) { return PlayReturn(dialog); });
        shell::SetShowReportHook([this](const shell::ShownReport& shown) {
            printed << shown.caption;
            QVariantList values;
            // A parameter without a value is kept as an invalid QVariant, so the positions that
            // tests index, such as 7 for the memo number, don't shift.
            for (int i = 0; i < shown.report->ParameterCount(); ++i)
                values << shown.report->Main().ParameterValue(i).value_or(QVariant());
            printedValues << values;
        });
    }

    void TearDown() override
    {
        // The components were given the connection of `db`, so they go before the base fixture is
        // torn down.
        shell::Siblings().IssuedMedicines.reset();
        shell::Siblings().PatientRecord.reset();
        PharmacyFixture::TearDown();
    }

    int PlayReturn(QDialog* dialog)
    {
        const QString name = dialog->objectName();
        if (name == u"frmIssuedMedicines") {
            asked << name;
            auto* list = dialog->findChild<QTableWidget*>();
            // A dialog without a table skips the loop and ends as Rejected, just like a list
            // without the wanted line.
            for (int r = 0; list && r < list->rowCount(); ++r) {
                // Column 1 holds the item code and column 0 the slip; with an empty `pickSlip` the
                // first line of the code wins.
                if (list->item(r, 1) && list->item(r, 1)->text() == pickCode &&
                    (pickSlip.isEmpty() || list->item(r, 0)->text() == pickSlip)) {
                    list->setCurrentCell(r, 0);
                    emit list->cellDoubleClicked(r, 0);
                    return dialog->result();
                }
            }
            return QDialog::Rejected;
        }
        if (name == u"frmTransaction_UserValidation") {
            const int result = Play(dialog);
            // A cancelled sign-in leaves no user, and then the reason is left alone too.
            if (!foundation::G().ValidatedUserID.isEmpty())
                foundation::G().ValidationReason = reason;
            return result;
        }
        if (name == u"frmSupervisorAccessCode") {
            asked << name;
            // An empty queue counts as a refusal, so a test must name a supervisor for each
            // approval it expects.
            const QString who = supervisors.empty() ? QString() : supervisors.front();
            if (!supervisors.empty())
                supervisors.erase(supervisors.begin());
            foundation::G().SupervisorUserID = who;
            if (!who.isEmpty()) {
                foundation::G().ValidatedUserName = QStringLiteral("SUPERVISOR, ANA");
                // A reason already typed at the nurse's sign-in stays; only a blank one becomes
                // "Allowed ".
                if (foundation::G().ValidationReason.trimmed().isEmpty())
                    foundation::G().ValidationReason = QStringLiteral("Allowed ");
            }
            return who.isEmpty() ? QDialog::Rejected : QDialog::Accepted;
        }
        return Play(dialog);
    }

    std::unique_ptr<pharmacy::frmReturn> OpenReturn(bool supplies = false, const QString& idNum = QStringLiteral("240001B"))
    {
        auto form = std::make_unique<pharmacy::frmReturn>();
        chart::ChartHandOver h = HandOver(idNum, QStringLiteral("10001"));
        h.revenueCode = supplies ? QStringLiteral("CS") : QStringLiteral("PH");
        form->TakeChartHandOver(h);
        form->show();
        // Drops messages raised while opening, so a test sees just those of its own steps.
        box.Clear();
        return form;
    }

    // Picks the item (through the list) on the line, then types the quantity and Enter.
    void Line(pharmacy::frmReturn& form, int row, const QString& code, const QString& slip, const QString& quantity)
    {
        form.Entry().MoveTo(row, pharmacy::frmReturn::ColCode);
        form.Entry().EnterCurrentCell();
        // Set before Return is pressed, because that key opens the list and the hook reads both
        // fields then.
        pickCode = code;
        pickSlip = slip;
        QTest::keyClick(form.txtEntry, Qt::Key_Return);
        // A null quantity stops after the pick; an empty but non-null one still clears the entry
        // and presses Enter.
        if (!quantity.isNull())
            TypeQuantity(form, quantity);
    }
    static void TypeQuantity(pharmacy::frmReturn& form, const QString& quantity)
    {
        form.txtEntry->selectAll();
        QTest::keyClick(form.txtEntry, Qt::Key_Backspace);
        QTest::keyClicks(form.txtEntry, quantity);
        QTest::keyClick(form.txtEntry, Qt::Key_Return);
    }
    static QString Cell(pharmacy::frmReturn& form, int row, int col) { return form.flexMSEntry->TextMatrix(row, col); }

    QString pickSlip;
    QString reason;
    std::vector<QString> supervisors;
    QList<QVariantList> printedValues;
};
