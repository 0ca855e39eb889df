// The main window's patient entries as the receivable window switches them: on for the picked
// receivable patient, off again when the window closes.
#include "charges/frmRecievable.h"

#include "charges/frmSearchRecievable.h"
#include "components/PatientSearch.h"
#include "foundation/Globals.h"
#include "shell/WindowContracts.h"
#include "suite/components/PatientSearchComponent.h"
#include "suite/components/SiblingComponents.h"
#include "support/ScriptedMsgBox.h"
#include "support/TestDb.h"
#include "ui/MsgBox.h"

#include <QDialog>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Stands in for the main window and records the last state asked for under each entry name. A name
// never switched reads as false, so the test first sees the entries on before it trusts them to be
// off. The other calls are ignored.
class RecordedEntries : public QWidget, public shell::IMainWindowEntries
{
public:
    void SetEntryEnabled(const QString& name, bool on) override { enabled[name] = on; }
    void SetEntryVisible(const QString& name, bool on) override { visible[name] = on; }
    bool IsEntryVisible(const QString& name) const override { return visible.value(name); }
    void SetEntryText(const QString&, const QString&) override {}
    void PopUpInquiryMenu(const QPoint&) override {}
    void AddChildWindow(QWidget*) override {}
    void HideProgress() override {}

    QMap<QString, bool> enabled;
    QMap<QString, bool> visible;
};

TEST(ReceivableEntries, APickTurnsThePatientEntriesOnAndClosingTurnsThemOff)
{
    TestDb db{TestDb::Content::Demo};
    ScriptedMsgBox box;
    auto patientSearch = suite::CreatePatientSearchComponent();
    auto* search = dynamic_cast<components::clsPatientSearch*>(patientSearch.get());
    search->InitConnection(db.Conn(), QString());
    // The global gets a plain pointer while patientSearch keeps ownership, so it is set back to
    // null before the test ends.
    components::SetPatientSearch(search);
    ui::SetModalHook([](QDialog* d) {
        auto* s = qobject_cast<charges::frmSearchRecievable*>(d);
        // Any dialog other than the search is answered as cancelled.
        if (!s)
            return int(QDialog::Rejected);
        // Searches for the one receivable patient and picks row 1, the way a user would from the
        // results.
        s->txtSearch[2]->setText(QStringLiteral("2400202"));
        s->Search();
        s->Pick(1);
        return s->result();
    });
    RecordedEntries entries;
    // The window keeps using `entries` until it is closed, so `entries` is declared first and
    // outlives it.
    auto* w = new charges::frmRecievable(&entries);
    w->show();
    // The search dialog opens and is answered by the hook inside this click, so the pick is
    // complete on the next line.
    w->Command1[3]->click();
    EXPECT_EQ(w->txtID->text(), QStringLiteral("2400202"));
    for (const char* name : {"mnuInfo", "mnuLedger", "mnuRS"})
        EXPECT_TRUE(entries.enabled.value(QString::fromLatin1(name))) << name;
    EXPECT_TRUE(entries.visible.value(QStringLiteral("mnuReprintLab")));
    w->close();
    for (const char* name : {"mnuInfo", "mnuLedger", "mnuRS"})
        EXPECT_FALSE(entries.enabled.value(QString::fromLatin1(name))) << name;
    EXPECT_FALSE(entries.visible.value(QStringLiteral("mnuReprintLab")));
    // Closing only switched the entries off; the window still exists and is deleted here.
    delete w;
    ui::SetModalHook({});
    components::SetPatientSearch(nullptr);
}

} // namespace
