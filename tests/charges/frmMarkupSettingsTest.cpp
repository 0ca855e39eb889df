#include "charges/frmMarkupSettings.h"

#include "support/Find.h"
#include "support/ForeignLock.h"
#include "support/ScriptedMsgBox.h"
#include "support/SqliteFaults.h"
#include "support/TestDb.h"
#include "ui/FlexGrid.h"
#include "ui/MsgBox.h"
#include "ui/WindowRegistry.h"
#include "charges/ChargeWindows.h"

#include <QCheckBox>
#include <QDir>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using charges::frmMarkupSettings;

class MarkupSettings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db.Exec(QStringLiteral("INSERT INTO STATION..tbERMarkUp (MarkupID, Description, Markup, Status, Operation) VALUES "
                               "('0001', 'HOLIDAY', '0.30', 'A', '*'), ('0002', 'NIGHT', '150', 'I', '+'), "
                               "('0003', 'HOL_X', '0.10', 'A', '*')"));
    }
    QStringList Codes(frmMarkupSettings& w)
    {
        QStringList codes;
        for (int r = 1; r < w.grdListing->Rows(); ++r)
            codes << w.grdListing->TextMatrix(r, 1);
        return codes;
    }
    QString Row(const char* id)
    {
        const db::Recordset rs = db.Own().open(
            QStringLiteral("SELECT Markup, Description, Status, Operation FROM STATION..tbERMarkUp WHERE MarkupID = ?"),
            {QString::fromLatin1(id)});
        if (rs.IsEmpty())
            return {};
        return QStringList{rs.Text(QStringLiteral("Markup")), rs.Text(QStringLiteral("Description")),
                           rs.Text(QStringLiteral("Status")), rs.Text(QStringLiteral("Operation"))}
            .join(u'|');
    }
    void ClickRow(frmMarkupSettings& w, int row)
    {
        w.grdListing->SetRow(row);
        emit w.grdListing->Click();
    }

    TestDb db;
    ScriptedMsgBox box;
};

TEST_F(MarkupSettings, ListsTheTableAndSearchesByTheBeginningOfTheDescription)
{
    frmMarkupSettings w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Mark Up Settings"));
    // Every column of the table under its own name, whether the entry is active and how it
    // prices among them.
    QStringList headers;
    QHash<QString, QString> night;
    for (int c = 1; c < w.grdListing->Cols(); ++c) {
        headers << w.grdListing->TextMatrix(0, c);
        night[w.grdListing->TextMatrix(0, c)] = w.grdListing->TextMatrix(2, c);
    }
    EXPECT_EQ(headers, (QStringList{"MarkupID", "Description", "MarkUp", "Operation", "Status"}));
    EXPECT_EQ(night.value(QStringLiteral("Description")), QStringLiteral("NIGHT"));
    EXPECT_EQ(night.value(QStringLiteral("Status")), QStringLiteral("I"));
    EXPECT_EQ(night.value(QStringLiteral("Operation")), QStringLiteral("+"));
    EXPECT_EQ(Codes(w), (QStringList{"0001", "0002", "0003"}));
    // "%" and "_" are the wild cards of a search, "[" a letter; a search that finds nothing keeps
    // the list. Every other search is typed and sent by Enter, the others by the search button.
    w.show();
    bool byKeys = true;
    for (const auto& [search, codes] : std::vector<std::pair<QString, QStringList>>{
             {QStringLiteral("HOL"), {"0001", "0003"}},
             {QStringLiteral("HOL_D"), {"0001"}},
             {QStringLiteral("%IGHT"), {"0002"}},
             {QStringLiteral("HOL_"), {"0001", "0003"}},
             {QStringLiteral("_IGHT"), {"0002"}},
             {QStringLiteral("ZZZ"), {"0002"}},
             {QStringLiteral("[N"), {"0002"}},
             {QStringLiteral("N'X"), {"0002"}}}) {
        if (byKeys) {
            w.txtSearch->clear();
            w.txtSearch->setFocus();
            QTest::keyClicks(w.txtSearch, search);
            ASSERT_EQ(w.txtSearch->text(), search);
            QTest::keyClick(w.txtSearch, Qt::Key_Return);
        } else {
            w.txtSearch->setText(search);
            w.tlbbtnSearch->click();
        }
        byKeys = !byKeys;
        EXPECT_EQ(Codes(w), codes) << search.toStdString();
    }
    EXPECT_EQ(box.Count(), 0);
}

TEST_F(MarkupSettings, AnEmptyTableShowsTheHeadersOnly)
{
    db.Exec(QStringLiteral("DELETE FROM STATION..tbERMarkUp"));
    frmMarkupSettings w;
    EXPECT_EQ(w.grdListing->Rows(), 2);
    EXPECT_EQ(w.grdListing->TextMatrix(0, 1), QStringLiteral("Code"));
    EXPECT_EQ(w.grdListing->TextMatrix(0, 2), QStringLiteral("MarkUp"));
    EXPECT_EQ(w.grdListing->TextMatrix(0, 3), QStringLiteral("Description"));
    EXPECT_EQ(w.grdListing->TextMatrix(1, 1), QString());
    w.cmdEdit->click();
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("Sorry, no code to edit.")});
    EXPECT_EQ(box.All().front().style & 0x70, ui::vbCritical);
}

TEST_F(MarkupSettings, AddSavesANewEntryAndGoesBackToBrowse)
{
    frmMarkupSettings w;
    w.cmdAdd->click();
    EXPECT_EQ(w.txtCode->text(), QStringLiteral("NEW"));
    EXPECT_FALSE(w.grdListing->isEnabled());
    EXPECT_FALSE(w.cmdAdd->isEnabled());
    EXPECT_TRUE(w.txtDesc->isEnabled());
    w.txtDesc->setText(QStringLiteral("SUNDAY"));
    w.txtMarkup->setText(QStringLiteral("0.30"));
    w.optMarkup_0->setChecked(true);
    w.chkActive->setChecked(true);
    box.Answer(ui::vbYes);
    w.cmdSave->click();
    EXPECT_EQ(box.Texts(), (QStringList{"Are you sure you want to save this entry?", "Mark up successfully saved."}));
    EXPECT_EQ(Row("0004"), QStringLiteral("0.3|SUNDAY|A|*"));
    EXPECT_TRUE(w.grdListing->isEnabled());
    EXPECT_TRUE(w.cmdAdd->isEnabled());
    EXPECT_FALSE(w.txtDesc->isEnabled());
    EXPECT_EQ(w.txtCode->text(), QString());
    EXPECT_EQ(Codes(w).size(), 4);
}

TEST_F(MarkupSettings, EditReplacesTheEntryInactiveAndAdded)
{
    frmMarkupSettings w;
    ClickRow(w, 1);
    EXPECT_EQ(w.txtCode->text(), QStringLiteral("0001"));
    EXPECT_EQ(w.txtDesc->text(), QStringLiteral("HOLIDAY"));
    EXPECT_TRUE(w.chkActive->isChecked());
    EXPECT_TRUE(w.optMarkup_0->isChecked());
    w.cmdEdit->click();
    EXPECT_TRUE(w.txtMarkup->isEnabled());
    w.txtMarkup->setText(QStringLiteral("25"));
    w.optMarkup_1->setChecked(true);
    EXPECT_FALSE(w.optMarkup_0->isChecked());
    w.chkActive->setChecked(false);
    box.Answer(ui::vbYes);
    w.cmdSave->click();
    EXPECT_EQ(Row("0001"), QStringLiteral("25|HOLIDAY|I|+"));
}

// Refusals keep the entry and write nothing: No to the question, a blank description, and a
// mark-up that is not a number of 0 or more.
TEST_F(MarkupSettings, RefusedSavesKeepTheEntry)
{
    struct Case
    {
        const char* name;
        int answer;
        QString description;
        QString markup;
        QStringList messages;
    };
    const QString ask = QStringLiteral("Are you sure you want to save this entry?");
    const QString bad = QStringLiteral("Please enter a mark up of 0 or more.");
    for (const Case& c : {Case{"declined", ui::vbNo, "SUNDAY", "0.3", {ask}},
                          Case{"blank description", ui::vbYes, "", "0.3", {ask, "Can't save blank description."}},
                          Case{"text", ui::vbYes, "SUNDAY", "ABC", {ask, bad}},
                          Case{"negative", ui::vbYes, "SUNDAY", "-1", {ask, bad}},
                          Case{"empty", ui::vbYes, "SUNDAY", "", {ask, bad}}}) {
        SCOPED_TRACE(c.name);
        box.Clear();
        frmMarkupSettings w;
        w.cmdAdd->click();
        w.txtDesc->setText(c.description);
        w.txtMarkup->setText(c.markup);
        box.Answer(c.answer);
        w.cmdSave->click();
        EXPECT_EQ(box.Texts(), c.messages);
        EXPECT_EQ(w.txtCode->text(), QStringLiteral("NEW"));
        EXPECT_TRUE(w.txtDesc->isEnabled());
        EXPECT_EQ(Row("0004"), QString());
    }
}

// Another program holding the settings file past the wait: the save says which file is held and
// that nothing was saved, the window keeps the entry, and Save again stores it once the file is free.
TEST_F(MarkupSettings, ASaveOnAFileAnotherProgramHoldsNamesItAndKeepsTheEntry)
{
    const ShortBusyWait shortWait;
    const QString station = QDir(db.Folder()).filePath(QStringLiteral("STATION.db"));
    struct Case
    {
        const char* name;
        int row; // 0: a new entry
        ForeignLock::Hold hold;
        const char* id;
        const char* before;
    };
    for (const Case& c : {Case{"new entry, file held whole", 0, ForeignLock::Hold::Committing, "0004", ""},
                          Case{"edited entry, file being written", 1, ForeignLock::Hold::Writing, "0001",
                               "0.3|HOLIDAY|A|*"}}) {
        SCOPED_TRACE(c.name);
        box.Clear();
        frmMarkupSettings w;
        if (c.row == 0) {
            w.cmdAdd->click();
            w.txtDesc->setText(QStringLiteral("SUNDAY"));
        } else {
            ClickRow(w, c.row);
            w.cmdEdit->click();
        }
        w.txtMarkup->setText(QStringLiteral("25"));
        w.optMarkup_1->setChecked(true);
        {
            const ForeignLock held(station, c.hold);
            box.Answer(ui::vbYes);
            w.cmdSave->click();
        }
        ASSERT_EQ(box.Count(), 2);
        // One instruction: the save's own, with no call for the IT department after it.
        EXPECT_EQ(box.Texts().at(1), QStringLiteral("Nothing was saved: another workstation is holding the data file ") +
                                         QDir::toNativeSeparators(station) +
                                         QStringLiteral(". Your entries are kept on the screen; try Save again."));
        EXPECT_EQ(Row(c.id), QString::fromLatin1(c.before));
        EXPECT_TRUE(w.txtMarkup->isEnabled());
        EXPECT_EQ(w.txtMarkup->text(), QStringLiteral("25"));
        EXPECT_TRUE(w.optMarkup_1->isChecked());
        box.Answer(ui::vbYes);
        w.cmdSave->click();
        EXPECT_EQ(box.Texts().last(), QStringLiteral("Mark up successfully saved."));
        EXPECT_TRUE(Row(c.id).startsWith(QStringLiteral("25|"))) << Row(c.id).toStdString();
    }
}

namespace {

// The files go through the layer that can fill the disk, from the test database's opening on.
struct FaultyDisk
{
    FaultyDisk() { sqlitefaults::Install(); }
};

class MarkupSettingsOnAFullDisk : public FaultyDisk, public MarkupSettings
{
protected:
    void TearDown() override { sqlitefaults::DiskFull(false); }
};

} // namespace

// A full disk at the save: one box says which data folder is full, that nothing was saved and to
// try Save again once space is freed (no call for the IT department after it); the window keeps the
// entry, and Save again once space is freed stores it once.
TEST_F(MarkupSettingsOnAFullDisk, ASaveOnAFullDiskSaysSoAndIsStoredOnceSpaceIsFreed)
{
    frmMarkupSettings w;
    w.cmdAdd->click();
    w.txtDesc->setText(QStringLiteral("SUNDAY"));
    w.txtMarkup->setText(QStringLiteral("25"));
    w.optMarkup_1->setChecked(true);
    sqlitefaults::DiskFull(true);
    box.Answer(ui::vbYes);
    w.cmdSave->click();
    sqlitefaults::DiskFull(false);
    ASSERT_EQ(box.Count(), 2);
    EXPECT_EQ(box.Texts().at(1), QStringLiteral("Nothing was saved: the disk that holds the data folder ") +
                                     QDir::toNativeSeparators(db.Folder()) +
                                     QStringLiteral(" is full. Your entries are kept on the screen; try Save again "
                                                    "once space is freed."));
    EXPECT_EQ(Row("0004"), QString());
    EXPECT_EQ(w.txtDesc->text(), QStringLiteral("SUNDAY"));
    EXPECT_EQ(w.txtMarkup->text(), QStringLiteral("25"));
    box.Answer(ui::vbYes);
    w.cmdSave->click();
    EXPECT_EQ(box.Texts().last(), QStringLiteral("Mark up successfully saved."));
    EXPECT_TRUE(Row("0004").startsWith(QStringLiteral("25|SUNDAY|"))) << Row("0004").toStdString();
    EXPECT_EQ(db.Own().openValue(QStringLiteral("SELECT COUNT(*) FROM STATION..tbERMarkUp WHERE Description = 'SUNDAY'")).toInt(),
              1);
}

// Opened while another program holds the settings file whole: the list could not be read, and
// the message says so, names the file and asks for another try; nothing of a save. Opened again
// once the file is free, it lists the table.
TEST_F(MarkupSettings, OpenedOnAFileAnotherProgramHoldsSaysItCouldNotBeRead)
{
    const ShortBusyWait shortWait;
    const QString station = QDir(db.Folder()).filePath(QStringLiteral("STATION.db"));
    {
        const ForeignLock held(station, ForeignLock::Hold::Committing);
        frmMarkupSettings w;
        EXPECT_EQ(w.grdListing->TextMatrix(1, 1), QString());
    }
    EXPECT_EQ(box.Texts(), QStringList{QStringLiteral("The data file ") + QDir::toNativeSeparators(station) +
                                       QStringLiteral(" could not be read: another workstation is holding it. Try "
                                                      "again in a moment.")});
    box.Clear();
    frmMarkupSettings w;
    EXPECT_EQ(Codes(w), (QStringList{"0001", "0002", "0003"}));
    EXPECT_TRUE(box.Texts().isEmpty());
}

TEST_F(MarkupSettings, TheMenuOpensItByName)
{
    charges::RegisterWindows();
    QWidget* w = ui::CreateWindow(QStringLiteral("frmMarkupSettings"));
    ASSERT_NE(w, nullptr);
    EXPECT_NE(qobject_cast<frmMarkupSettings*>(w), nullptr);
    delete w;
}

} // namespace
