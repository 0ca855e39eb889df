// The pharmacy of the demo shift at the keyboard alone, at 1366x768, on the demo's fullest
// patient (VILLANUEVA, 240002B) from the main window's patient list: a request with frequency and
// dosage, one with frequency and route and a central-supply request typed through the entry box
// and saved, each request form in front and Esc back to the menu; a return posted under a credit
// memo, the posted list by the arrows and the memo's slip printed again; a return request sent,
// listed and revoked; a request form printed again. Every field the keys reach is in sight, and
// no button moves while a message box stands over its window.
#include "DemoShift.h"
#include "KeyWalk.h"
#include "ShellTestSupport.h"
#include "chart/frmFinal.h"
#include "chart/orders/frmRequestingDoctor.h"
#include "foundation/Globals.h"
#include "foundation/frmTransaction_UserValidation.h"
#include "pharmacy/frmListPosted.h"
#include "pharmacy/frmPHEntry.h"
#include "pharmacy/frmPendingReturnedItems.h"
#include "pharmacy/frmRequestReprint.h"
#include "pharmacy/frmReturn.h"
#include "registration/PatientListState.h"
#include "reports/ReportTestSupport.h" // NOLINT
#include "shell/mdiERMenu.h"
#include "shell/reports/frmReportMedicationsheet.h"
#include "shell/reports/frmReportViewer.h"
#include "suite/components/CodeSearchWindow.h"
#include "suite/db/EmbeddedDatabase.h"
#include "support/Awaited.h"
#include "ui/FlexGrid.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <map>

namespace pharmacy_by_keys {

using namespace keywalk;

// A slip shown in the modal viewer: its caption, its text, and whether it had the front and the
// keys as it came up.
struct Slip
{
    QString caption;
    QString text;
    bool inFront = false;
};

class PharmacyByKeys : public shelltest::DemoShift
{
protected:
    // A setting of the hospital's settings table, as its administrator sets it.
    void SetSetting(const char* key, const char* value)
    {
        db.Exec(QStringLiteral("UPDATE STATION..tbNurseSetup SET value = ? WHERE Field = ?"),
                {QString::fromLatin1(value), QString::fromLatin1(key)});
    }

    // The program as it starts; from then on the dialogs are answered as a nurse answers them.
    void StartShift(shell::mdiERMenu& window)
    {
        Start(window);
        ui::SetModalHook(
            [this](QDialog* d) { return PlayModal(d, [this](QDialog* dialog) { return Answer(dialog); }); });
        box.Clear();
    }

    // A modal window comes up as the program shows it: in front, with the keys.
    static bool ComesUp(QDialog* d)
    {
        d->show();
        d->activateWindow();
        return QTest::qWaitFor([d] { return QApplication::activeWindow() == d; }, awaited::kBoundMs) && HasKeys(d);
    }

    static bool HasKeys(const QWidget* window)
    {
        QWidget* focus = QApplication::focusWidget();
        return focus && (focus == window || window->isAncestorOf(focus));
    }

    int Answer(QDialog* d)
    {
        opened << d->objectName();
        if (qobject_cast<foundation::frmTransaction_UserValidation*>(d)) {
            foundation::G().ValidatedUserID = QStringLiteral("N1001");
            foundation::G().ValidatedUserName = QStringLiteral("REYES, ANA");
            foundation::G().ValidationReason = QStringLiteral("UNUSED");
            return QDialog::Accepted;
        }
        if (auto* slip = qobject_cast<shell::frmReportMedicationsheet*>(d)) {
            // Read, then closed by Esc.
            Slip shown{slip->windowTitle(), QString(), ComesUp(d)};
            const auto document = slip->Viewer()->Document();
            QStringList texts;
            for (int p = 0; document && p < document->PageCount(); ++p)
                for (const auto& item : document->PageAt(p).items)
                    texts << item.text;
            shown.text = texts.join(u'\n');
            slips << shown;
            Key(Qt::Key_Escape);
            return d->result();
        }
        if (!ComesUp(d))
            notInFront << d->objectName();
        if (const auto walk = walks.find(d->objectName()); walk != walks.end())
            return walk->second(d);
        if (auto* list = qobject_cast<suite::frmCodeSearch*>(d)) {
            // The list as the typed text found it (the items issued to the visit): Tab to it, the
            // arrows to the line (the first Down onto the first line where none is chosen), Enter.
            auto* rows = list->findChild<QTableWidget*>();
            if (!rows || !TabTo(rows) || rows->rowCount() == 0)
                return QDialog::Rejected;
            if (rows->currentRow() < 0)
                QTest::keyClick(rows, Qt::Key_Down);
            const auto on = [this, rows] {
                const QTableWidgetItem* first = rows->item(rows->currentRow(), 0);
                return pickLine.isEmpty() || (first && first->text().contains(pickLine));
            };
            for (int i = 0; i < rows->rowCount() && !on(); ++i)
                QTest::keyClick(rows, Qt::Key_Down);
            if (!on())
                return QDialog::Rejected;
            QTest::keyClick(rows, Qt::Key_Return);
            return d->result();
        }
        if (auto* doctor = qobject_cast<chart::frmRequestingDoctor*>(d))
            return DoctorByKeys(*doctor);
        return QDialog::Rejected;
    }

    // The menu: Tab to `button`, Enter; the window it opens is walked; the keys are back on the
    // button when it closes. Then Esc closes the menu.
    void MenuWalk(const std::function<QPushButton*(pharmacy::frmPharmacyRequest&)>& button)
    {
        walks[QStringLiteral("frmPharmacyRequest")] = [this, button](QDialog* d) {
            auto& menu = *qobject_cast<pharmacy::frmPharmacyRequest*>(d);
            menuTitle = menu.lblPharmacy->text();
            QPushButton* pressed = button(menu);
            if (!TabTo(pressed)) {
                faults << QStringLiteral("Tab never reaches ") + pressed->text();
                return int(QDialog::Rejected);
            }
            Key(Qt::Key_Return);
            if (QApplication::activeWindow() != d || QApplication::focusWidget() != pressed)
                faults << QStringLiteral("after ") + pressed->text() + QStringLiteral(" the keys are in ") +
                              FocusName();
            Key(Qt::Key_Escape);
            return d->result();
        };
    }

    // Where the focused field stands against what its window shows: empty when it lies wholly
    // inside the window on the screen, and inside the view of every list it stands over.
    static QString OutOfSight()
    {
        QWidget* focus = QApplication::focusWidget();
        if (!focus)
            return QStringLiteral("no field has the keys");
        QWidget* window = focus->window();
        const QRect field(focus->mapTo(window, QPoint(0, 0)), focus->size());
        const auto at = [](const QRect& r) {
            return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        };
        if (!window->rect().contains(field))
            return FocusName() + QStringLiteral(" at ") + at(field) + QStringLiteral(" out of its window ") +
                   at(window->rect());
        if (!QRect(0, 0, 1366, 768).contains(window->frameGeometry()))
            return window->objectName() + QStringLiteral(" at ") + at(window->frameGeometry()) +
                   QStringLiteral(" off the screen");
        for (QAbstractScrollArea* area : window->findChildren<QAbstractScrollArea*>()) {
            if (!area->isVisible() || focus == area || focus->isAncestorOf(area))
                continue;
            const QRect shown(area->viewport()->mapTo(window, QPoint(0, 0)), area->viewport()->size());
            const QRect frame(area->mapTo(window, QPoint(0, 0)), area->size());
            if (frame.intersects(field) && !shown.contains(field))
                return FocusName() + QStringLiteral(" at ") + at(field) + QStringLiteral(" outside the view ") +
                       at(shown) + QStringLiteral(" of ") + area->objectName();
        }
        return QString();
    }

    static QString FocusName()
    {
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName() + u'/' + QString::fromLatin1(focus->metaObject()->className()) +
                           QStringLiteral(" in ") + focus->window()->objectName()
                     : QStringLiteral("none");
    }

    // The buttons' places in their window; an empty place for a button not shown.
    static QList<QRect> Places(const QList<QPushButton*>& buttons)
    {
        QList<QRect> places;
        for (QPushButton* b : buttons)
            places << (b->isVisible() ? QRect(b->mapTo(b->window(), QPoint()), b->size()) : QRect());
        return places;
    }

    // The next message box takes the front and gives it back to `window`, as a real one does.
    void BoxTakesTheFront(QWidget* window)
    {
        box.WhileNextShown([this, window] {
            if (auto* main = shell::mdiERMenu::Instance())
                main->activateWindow();
            QApplication::processEvents();
            boxFront = window;
        });
    }
    void FrontBack()
    {
        if (boxFront) {
            boxFront->activateWindow();
            (void)QTest::qWaitFor([this] { return QApplication::activeWindow() == boxFront; }, awaited::kBoundMs);
            boxFront = nullptr;
        }
    }

    // The nebule issued under C0995T, one back: Enter on the Code cell lists what was issued, the
    // arrows to the line, Enter; the quantity and Enter. The keys stay in the entry box, in sight.
    static ::testing::AssertionResult ReturnOneNebule(pharmacy::frmReturn& form, QStringList& outOfSight)
    {
        using pharmacy::frmReturn;
        if (QApplication::focusWidget() != form.txtEntry || form.flexMSEntry->Col() != frmReturn::ColCode)
            return ::testing::AssertionFailure() << "the window opens with the keys in " << FocusName().toStdString();
        if (const QString out = OutOfSight(); !out.isEmpty())
            outOfSight << out;
        QTest::keyClick(form.txtEntry, Qt::Key_Return);
        if (QApplication::focusWidget() != form.txtEntry || form.flexMSEntry->Col() != frmReturn::ColReturned)
            return ::testing::AssertionFailure() << "after the pick the keys are in " << FocusName().toStdString()
                                                 << " column " << form.flexMSEntry->Col();
        if (const QString out = OutOfSight(); !out.isEmpty())
            outOfSight << out;
        QTest::keyClicks(form.txtEntry, QStringLiteral("1"));
        if (form.txtEntry->text() != u"1")
            return ::testing::AssertionFailure() << "typed 1, the box holds " << form.txtEntry->text().toStdString();
        QTest::keyClick(form.txtEntry, Qt::Key_Return);
        const QStringList line{form.flexMSEntry->TextMatrix(1, frmReturn::ColChargeSlip),
                               form.flexMSEntry->TextMatrix(1, frmReturn::ColCode),
                               form.flexMSEntry->TextMatrix(1, frmReturn::ColReturned),
                               form.flexMSEntry->TextMatrix(1, frmReturn::ColAmount)};
        if (line != QStringList{"C0995T", "M003", "1", "30.00"})
            return ::testing::AssertionFailure() << line.join(u'|').toStdString();
        // On to the next line's code, in sight.
        if (QApplication::focusWidget() != form.txtEntry || form.flexMSEntry->Row() != 2)
            return ::testing::AssertionFailure() << "after the quantity the keys are in " << FocusName().toStdString();
        if (const QString out = OutOfSight(); !out.isEmpty())
            outOfSight << out;
        return ::testing::AssertionSuccess();
    }

    int Count(const QString& sql) { return db.Own().open(sql).Value(0).toInt(); }

    std::map<QString, std::function<int(QDialog*)>> walks; // the windows a test walks, by name
    QStringList opened;
    QStringList notInFront;
    QString pickLine; // the line of a pick list the arrows go to (its first column holds it)
    QStringList faults;
    QList<Slip> slips;
    QString menuTitle;
    QPointer<QWidget> boxFront;
};

// One request window of the table: reached from the chart by its key and the menu, its cells
// typed through the entry box, a save refused before its time, then saved.
struct RequestCase
{
    const char* name;
    const char* setting; // the setting that chooses the window; none for supplies
    Qt::Key chartKey;    // Alt and this key on the chart: "&Pharmacy" or "&Central Supply"
    const char* window;  // the window the menu opens
    const char* menuTitle;
    QStringList typed;   // typed in the entry box, then Enter, cell after cell
    int refusedAt;       // Save pressed before the typed text of this index
    const char* refusal; // what the save says then
    int refusedCol;      // the column where the keys are after the refusal
    const char* revenue;
    const char* item;
    const char* quantity;
    const char* amount;
    const char* dosageCode;
    const char* frequency;
    const char* formCaption;
    const char* description; // printed on the form
    const char* stat;        // the line's STAT mark as the nurse left it: sent and printed so
    bool statHidden = false; // the STAT column hidden by the setting: the line goes as STAT
};

void PrintTo(const RequestCase& c, std::ostream* os)
{
    *os << c.name;
}

class RequestByKeys : public PharmacyByKeys, public ::testing::WithParamInterface<RequestCase>
{
};

// From the chart by its key: the menu, "Request Entry" by Tab and Enter, the window the settings
// choose; the line typed cell after cell, every cell in sight and holding what was typed; a save
// too early refused with the keys back in the cell and the buttons in place; then Save/Print: the
// doctor, the sign-in, the request form in front naming the patient and the item, Esc; the keys
// back on "Request Entry"; the database holds the line for VILLANUEVA's visit.
TEST_P(RequestByKeys, ARequestIsTypedSavedAndPrintedInFrontByKeys)
{
    const RequestCase& c = GetParam();
    if (c.setting)
        SetSetting(c.setting, "1");
    if (c.statHidden)
        SetSetting("ERHidePHCSSTATCol", "1");
    shell::mdiERMenu window;
    StartShift(window);
    QPointer<chart::frmFinal> chart = ChartByKeys(window, QStringLiteral("240002B"));
    ASSERT_TRUE(chart) << FocusName().toStdString();
    const QString before =
        QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCommunicationFile WHERE IDNum = '240002B'");
    const int requests = Count(before);

    QStringList walked;
    QStringList typedWrong;
    QStringList outOfSight;
    QString refused;
    QString keysAfterRefusal;
    bool buttonsKept = false;
    QString route;
    MenuWalk([](pharmacy::frmPharmacyRequest& menu) { return menu.cmdRequest_1; });
    walks[QString::fromLatin1(c.window)] = [&](QDialog* d) {
        auto& form = *qobject_cast<pharmacy::frmPHEntry*>(d);
        const pharmacy::frmPHEntry::Columns& cols = form.Cols();
        const QList<QPushButton*> buttons{form.cmdMedOption_0, form.cmdMedOption_1, form.cmdMedOption_2};
        for (int i = 0; i <= c.typed.size(); ++i) {
            if (QApplication::focusWidget() != form.txtEntry) {
                walked << QStringLiteral("keys in ") + FocusName();
                break;
            }
            if (const QString out = OutOfSight(); !out.isEmpty())
                outOfSight << out;
            if (i == c.refusedAt) {
                const QList<QRect> places = Places(buttons);
                const int col = form.mshflexEntry->Col();
                box.Clear();
                BoxTakesTheFront(&form);
                AltKey(form.cmdMedOption_0->text().contains(u"&P") ? Qt::Key_P : Qt::Key_S);
                FrontBack();
                refused = box.Texts().join(u'|');
                buttonsKept = Places(buttons) == places;
                keysAfterRefusal = QApplication::focusWidget() == form.txtEntry && form.mshflexEntry->Col() == col &&
                                           form.txtEntry->isVisible()
                                       ? QStringLiteral("entry box in column %1").arg(col)
                                       : FocusName() + QStringLiteral(" column %1").arg(form.mshflexEntry->Col());
            }
            if (i == c.typed.size())
                break;
            const int col = form.mshflexEntry->Col();
            walked << QString::number(col);
            if (!c.typed[i].isEmpty()) {
                QTest::keyClicks(form.txtEntry, c.typed[i]);
                // What was typed is in the box (letters upper-cased where the column wants them).
                const QString wanted = col == cols.extra ? c.typed[i] : c.typed[i].toUpper();
                if (form.txtEntry->text() != wanted)
                    typedWrong << QStringLiteral("column %1: %2 for %3").arg(col).arg(form.txtEntry->text(), wanted);
            }
            if (col == cols.extra && form.WindowVariant() == pharmacy::frmPHEntry::Variant::Routing)
                route = form.txtEntry->text();
            QTest::keyClick(form.txtEntry, Qt::Key_Return);
        }
        // The line ends on the code of the next line.
        EXPECT_EQ(form.mshflexEntry->Row(), 2) << walked.join(u'>').toStdString();
        EXPECT_EQ(form.mshflexEntry->Col(), cols.code) << walked.join(u'>').toStdString();
        box.Clear();
        AltKey(form.cmdMedOption_0->text().contains(u"&P") ? Qt::Key_P : Qt::Key_S);
        return d->result();
    };

    // "&Central Supply" shares its key with the tab "&Clinical Summary": the first press gives
    // the button the keys, the space bar presses it.
    QPointer<QWidget> where = QApplication::focusWidget();
    AltKey(c.chartKey);
    if (c.chartKey == Qt::Key_C) {
        ASSERT_EQ(QApplication::focusWidget(), chart->cmdNextPatient[2]) << FocusName().toStdString();
        where = QApplication::focusWidget();
        Key(Qt::Key_Return);
    }
    awaited::Drained();
    EXPECT_EQ(menuTitle, QString::fromLatin1(c.menuTitle));
    EXPECT_TRUE(opened.contains(QString::fromLatin1(c.window))) << opened.join(u'|').toStdString();
    EXPECT_TRUE(notInFront.isEmpty()) << notInFront.join(u'|').toStdString();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    EXPECT_TRUE(typedWrong.isEmpty()) << typedWrong.join(u'\n').toStdString();
    EXPECT_TRUE(outOfSight.isEmpty()) << outOfSight.join(u'\n').toStdString();
    EXPECT_EQ(refused, QString::fromLatin1(c.refusal));
    EXPECT_TRUE(buttonsKept) << "a button moved under the message box";
    EXPECT_EQ(keysAfterRefusal, QStringLiteral("entry box in column %1").arg(c.refusedCol));
    if (!route.isNull()) {
        EXPECT_EQ(route, QStringLiteral("ORAL"));
    }

    // The form in front as it came up, naming the patient and the line.
    ASSERT_EQ(slips.size(), 1) << opened.join(u'|').toStdString() << " " << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(slips[0].caption, QString::fromLatin1(c.formCaption));
    EXPECT_TRUE(slips[0].inFront);
    EXPECT_TRUE(slips[0].text.contains(QStringLiteral("VILLANUEVA"))) << slips[0].text.toStdString();
    EXPECT_TRUE(slips[0].text.contains(QString::fromLatin1(c.description))) << slips[0].text.toStdString();
    EXPECT_TRUE(window.findChildren<shell::frmReportViewer*>().isEmpty()) << "a form behind the windows";

    // The line stored for his visit, as typed.
    EXPECT_EQ(Count(before), requests + 1);
    const db::Recordset line = db.Own().open(
        QStringLiteral("SELECT RevenueID, ItemID, Quantity, Amount, COALESCE(DosageID, ''), COALESCE(Frequency, ''), "
                       "HospNum, UserID, Stat FROM STATION..tbNurseCommunicationFile WHERE IDNum = '240002B' AND "
                       "ItemID = ?"),
        {QString::fromLatin1(c.item)});
    ASSERT_EQ(line.Rows().size(), 1);
    EXPECT_EQ(QStringList({line.Text(0),
                           line.Text(1),
                           line.Text(2),
                           line.Text(3),
                           line.Text(4),
                           line.Text(5),
                           line.Text(6),
                           line.Text(7),
                           line.Text(8)}),
              (QStringList{QString::fromLatin1(c.revenue),
                           QString::fromLatin1(c.item),
                           QString::fromLatin1(c.quantity),
                           QString::fromLatin1(c.amount),
                           QString::fromLatin1(c.dosageCode),
                           QString::fromLatin1(c.frequency),
                           QStringLiteral("10002"),
                           QStringLiteral("N1001"),
                           QString::fromLatin1(c.stat)}));
    // The form prints the line as it was sent: its code, then item, dosage, quantity and STAT.
    const QStringList printed = slips[0].text.split(u'\n');
    const qsizetype at = printed.indexOf(QString::fromLatin1(c.item));
    ASSERT_GE(at, 0) << slips[0].text.toStdString();
    EXPECT_EQ(printed.mid(at + 3, 2), (QStringList{QString::fromLatin1(c.quantity), QString::fromLatin1(c.stat)}))
        << slips[0].text.toStdString();

    // Back in the chart with the keys where they were.
    ASSERT_TRUE(chart);
    EXPECT_TRUE(where && QApplication::focusWidget() == where) << FocusName().toStdString();
    window.close();
}

INSTANTIATE_TEST_SUITE_P(
    Windows,
    RequestByKeys,
    ::testing::Values(
        // Code by name (the pick list), the frequency's code (three doses), Save before the
        // dosage: refused in the dosage's cell; the dosage as typed, quantity, remarks, STAT.
        RequestCase{"FrequencyAndDosage",
                    "NurseShowDosage",
                    Qt::Key_P,
                    "frmPHEntrywithDosage",
                    "Pharmacy Menu",
                    {"PARA", "Q8H", "1 tab", "", "", ""},
                    2,
                    "Dosage cannot be empty!",
                    4,
                    "PH",
                    "M001",
                    "3",
                    "15",
                    "Q8H",
                    "1 tab",
                    "PHARMACY REQUEST FORM",
                    "PARACETAMOL",
                    "N"},
        // Save with no line; then the code, the frequency, the route as shown, quantity, remarks,
        // STAT marked.
        RequestCase{"FrequencyAndRoute",
                    "NurseShowRoute",
                    Qt::Key_P,
                    "frmPHEntrywithRouting",
                    "Pharmacy Menu",
                    {"PARA", "Q8H", "", "", "", "Y"},
                    0,
                    "Please enter medicines to request.",
                    1,
                    "PH",
                    "M001",
                    "3",
                    "15",
                    "Q8H",
                    "",
                    "PHARMACY REQUEST FORM",
                    "PARACETAMOL",
                    "Y"},
        // The plain window with the STAT column hidden: the line ends at its remarks and goes as
        // STAT.
        RequestCase{"StatColumnHidden",
                    nullptr,
                    Qt::Key_P,
                    "frmPHEntry",
                    "Pharmacy Menu",
                    {"PARA", "Q8H", "3", ""},
                    0,
                    "Please enter medicines to request.",
                    1,
                    "PH",
                    "M001",
                    "3",
                    "15",
                    "Q8H",
                    "",
                    "PHARMACY REQUEST FORM",
                    "PARACETAMOL",
                    "Y",
                    true},
        // A supply by name, two of them, remarks, STAT.
        RequestCase{"CentralSupply",
                    nullptr,
                    Qt::Key_C,
                    "frmCSREntry",
                    "Supplies Menu",
                    {"SURG", "2", "", ""},
                    0,
                    "Please enter supplies to request.",
                    1,
                    "CS",
                    "S002",
                    "2",
                    "56",
                    "",
                    "",
                    "CSSR REQUEST FORM",
                    "SURGICAL GLOVES",
                    "N"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// "Post Returned Medicines" from the menu by Tab and Enter: the nebule returned by keys, "&Post"
// by its key, the sign-in; the credit-memo slip in front, Esc; the window ready for the next
// return with its buttons where they stood. "List of Posted Medicines" by Tab and the space bar:
// the returned line chosen by the arrows offers "&Reprint CM", whose slip comes up in front for
// the same memo. "&Close" asks first; No leaves every button in place.
TEST_F(PharmacyByKeys, AReturnIsPostedAndItsMemoPrintedAgainFromThePostedListByKeys)
{
    shell::mdiERMenu window;
    StartShift(window);
    QPointer<chart::frmFinal> chart = ChartByKeys(window, QStringLiteral("240002B"));
    ASSERT_TRUE(chart) << FocusName().toStdString();
    pickLine = QStringLiteral("C0995T");

    QStringList outOfSight;
    QString postedKeys;
    bool postKept = false;
    bool closeKept = false;
    QString chosen;
    bool reprintOffered = false;
    QString memoShown;
    MenuWalk([](pharmacy::frmPharmacyRequest& menu) { return menu.cmdRequest_3; });
    walks[QStringLiteral("frmReturn")] = [&](QDialog* d) {
        auto& form = *qobject_cast<pharmacy::frmReturn*>(d);
        const QList<QPushButton*> buttons{form.cmdPrintSave, form.cmdClearRow, form.cmdClose, form.cmdPosted};
        const QList<QRect> places = Places(buttons);
        EXPECT_TRUE(ReturnOneNebule(form, outOfSight));
        memoShown = form.lblPatInfo[5]->text().trimmed();
        EXPECT_TRUE(form.cmdPrintSave->isEnabled());
        AltKey(Qt::Key_P);
        postKept = Places(buttons) == places;
        // Ready for the next return: the keys in the first line's code.
        postedKeys = QApplication::activeWindow() == d && QApplication::focusWidget() == form.txtEntry &&
                             form.flexMSEntry->Row() == 1 && form.flexMSEntry->Col() == pharmacy::frmReturn::ColCode
                         ? QStringLiteral("first code")
                         : FocusName();
        if (const QString out = OutOfSight(); !out.isEmpty())
            outOfSight << out;
        Press(form.cmdPosted);
        box.Clear();
        box.Answer(ui::vbNo);
        BoxTakesTheFront(d);
        AltKey(Qt::Key_C);
        FrontBack();
        closeKept = Places(buttons) == places && box.Texts() == QStringList{"Are you sure to leave this window?"};
        EXPECT_EQ(QApplication::focusWidget(), form.cmdClose) << FocusName().toStdString();
        Key(Qt::Key_Return);
        return d->result();
    };
    walks[QStringLiteral("frmListPosted")] = [&](QDialog* d) {
        auto& list = *qobject_cast<pharmacy::frmListPosted*>(d);
        if (!ChooseLine(*list.flexMSHList, 5, QStringLiteral("Returned"))) {
            faults << QStringLiteral("no returned line by the arrows");
            return int(QDialog::Rejected);
        }
        chosen = list.flexMSHList->TextMatrix(list.flexMSHList->Row(), 1).trimmed();
        reprintOffered = list.cmdPrint->isEnabled();
        if (reprintOffered) {
            EXPECT_TRUE(TabTo(list.cmdPrint));
            Key(Qt::Key_Return);
        }
        // Esc on the slip gave the keys back to the list's window.
        if (QApplication::activeWindow() != d || !HasKeys(d))
            faults << QStringLiteral("after the memo's slip the keys are in ") + FocusName();
        Key(Qt::Key_Escape);
        return d->result();
    };

    AltKey(Qt::Key_P);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    EXPECT_TRUE(notInFront.isEmpty()) << notInFront.join(u'|').toStdString();
    EXPECT_EQ(opened,
              (QStringList{"frmPharmacyRequest",
                           "frmReturn",
                           "frmIssuedMedicines",
                           "frmTransaction_UserValidation",
                           "frmReportMedicationsheet",
                           "frmListPosted",
                           "frmReportMedicationsheet"}))
        << box.Texts().join(u'|').toStdString();
    EXPECT_TRUE(outOfSight.isEmpty()) << outOfSight.join(u'\n').toStdString();
    EXPECT_TRUE(postKept) << "a button moved with the post";
    EXPECT_TRUE(closeKept) << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(postedKeys, QStringLiteral("first code"));

    // The memo on the stock card for his visit, its slip, and the same memo chosen again.
    const db::Recordset memo = db.Own().open(
        QStringLiteral("SELECT CreditMemoNum, RefNum, Quantity, RevenueID FROM INVENTORY..tbInvStockCard WHERE "
                       "IDNum = '240002B' AND ItemID = 'M003' AND Quantity < 0"));
    ASSERT_EQ(memo.Rows().size(), 1) << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(QStringList({memo.Text(0), memo.Text(1), memo.Text(2), memo.Text(3)}),
              (QStringList{memoShown, "C0995T", "-1", "PC"}));
    EXPECT_EQ(chosen, memoShown);
    EXPECT_TRUE(reprintOffered);
    ASSERT_EQ(slips.size(), 2);
    for (const Slip& slip : slips) {
        EXPECT_EQ(slip.caption, QStringLiteral("Reprint Credit Memo Slip"));
        EXPECT_TRUE(slip.inFront);
        EXPECT_TRUE(slip.text.contains(QStringLiteral("VILLANUEVA"))) << slip.text.toStdString();
        EXPECT_TRUE(slip.text.contains(memoShown)) << slip.text.toStdString();
    }
    ASSERT_TRUE(chart);
    EXPECT_TRUE(HasKeys(chart)) << FocusName().toStdString();
    window.close();
}

// Where the pharmacy posts returns itself: the nebule sent by "&Send" as a return request;
// "&Pending Requests" by its key lists it pending; the arrows to it, "&Revoke" by its key, the
// sign-in: revoked in the database and in the list, the buttons in place under the message.
TEST_F(PharmacyByKeys, AReturnRequestIsSentListedAndRevokedByKeys)
{
    SetSetting("NoDirectReturnSupplies", "1");
    shell::mdiERMenu window;
    StartShift(window);
    QPointer<chart::frmFinal> chart = ChartByKeys(window, QStringLiteral("240002B"));
    ASSERT_TRUE(chart) << FocusName().toStdString();
    pickLine = QStringLiteral("C0995T");

    QStringList outOfSight;
    QString status;
    QString revokedStatus;
    bool revokeKept = false;
    QString keysAfterRevoke;
    QString keysAfterList;
    MenuWalk([](pharmacy::frmPharmacyRequest& menu) { return menu.cmdRequest_3; });
    walks[QStringLiteral("frmReturn")] = [&](QDialog* d) {
        auto& form = *qobject_cast<pharmacy::frmReturn*>(d);
        EXPECT_EQ(form.cmdPrintSave->text(), QStringLiteral("&Send"));
        EXPECT_TRUE(ReturnOneNebule(form, outOfSight));
        AltKey(Qt::Key_S);
        AltKey(Qt::Key_P);
        keysAfterList = QApplication::activeWindow() == d && HasKeys(d) ? QString() : FocusName();
        Key(Qt::Key_Escape); // "Are you sure to leave this window?": Yes
        return d->result();
    };
    walks[QStringLiteral("frmPendingReturnedItems")] = [&](QDialog* d) {
        auto& pending = *qobject_cast<pharmacy::frmPendingReturnedItems*>(d);
        ui::FlexGrid& list = *pending.grdPending;
        if (!ChooseLine(list, 3, QStringLiteral("M003"))) {
            faults << QStringLiteral("no pending nebule by the arrows");
            return int(QDialog::Rejected);
        }
        status = list.TextMatrix(list.Row(), 7);
        const QList<QPushButton*> buttons{pending.cmdRevoke, pending.cmdRefresh, pending.cmdClose};
        const QList<QRect> places = Places(buttons);
        box.Clear();
        BoxTakesTheFront(d);
        // "&Revoke" shares its key with "&Refresh" (a press only gives the keys to one of them):
        // Tab and the space bar.
        Press(pending.cmdRevoke);
        FrontBack();
        revokeKept = Places(buttons) == places;
        EXPECT_EQ(box.Texts(), QStringList{"You have successfully revoked SALBUTAMOL NEBULE 2.5MG."});
        for (int r = 1; r < list.Rows(); ++r) {
            if (list.TextMatrix(r, 3) == u"M003" && list.TextMatrix(r, 2) == u"C0995T")
                revokedStatus = list.TextMatrix(r, 7);
        }
        keysAfterRevoke = HasKeys(d) ? QString() : FocusName();
        Key(Qt::Key_Escape);
        return d->result();
    };

    AltKey(Qt::Key_P);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    EXPECT_TRUE(notInFront.isEmpty()) << notInFront.join(u'|').toStdString();
    EXPECT_EQ(opened,
              (QStringList{"frmPharmacyRequest",
                           "frmReturn",
                           "frmIssuedMedicines",
                           "frmTransaction_UserValidation",
                           "frmPendingReturnedItems",
                           "frmTransaction_UserValidation"}))
        << box.Texts().join(u'|').toStdString();
    EXPECT_TRUE(outOfSight.isEmpty()) << outOfSight.join(u'\n').toStdString();
    EXPECT_EQ(status, QStringLiteral("PENDING"));
    EXPECT_EQ(revokedStatus, QStringLiteral("REVOKED"));
    EXPECT_TRUE(revokeKept) << "a button moved under the message";
    EXPECT_TRUE(keysAfterRevoke.isEmpty()) << keysAfterRevoke.toStdString();
    EXPECT_TRUE(keysAfterList.isEmpty()) << keysAfterList.toStdString();
    EXPECT_TRUE(slips.isEmpty()) << "a return request prints no slip";
    const db::Recordset request = db.Own().open(
        QStringLiteral("SELECT ChargeSlip, Quantity, RevenueID, COALESCE(RecordStatus, ''), COALESCE(isPosted, 0) FROM "
                       "INVENTORY..tbPharmaCommunication WHERE IDNum = '240002B' AND ItemID = 'M003'"));
    ASSERT_EQ(request.Rows().size(), 1);
    EXPECT_EQ(QStringList({request.Text(0), request.Text(1), request.Text(2), request.Text(3), request.Text(4)}),
              (QStringList{"C0995T", "1", "PC", "R", "0"}));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE IDNum = '240002B' AND "
                                   "Quantity < 0")),
              0);
    window.close();
}

// F6 on the chart: the plain request window, a line saved and its form closed by Esc. Then the
// menu's "Reprint Request Forms" by Tab and Enter: the request chosen in the list by the keys
// shows its lines, "&Reprint" by its key and the sign-in: the duplicate in front for his visit.
TEST_F(PharmacyByKeys, ARequestFormIsPrintedAgainFromTheMenuByKeys)
{
    shell::mdiERMenu window;
    StartShift(window);
    QPointer<chart::frmFinal> chart = ChartByKeys(window, QStringLiteral("240002B"));
    ASSERT_TRUE(chart) << FocusName().toStdString();

    walks[QStringLiteral("frmPHEntry")] = [](QDialog* d) {
        auto& form = *qobject_cast<pharmacy::frmPHEntry*>(d);
        for (const char* typed : {"PARA", "Q8H", "", "", ""}) {
            QTest::keyClicks(form.txtEntry, QString::fromLatin1(typed));
            QTest::keyClick(form.txtEntry, Qt::Key_Return);
        }
        AltKey(Qt::Key_P);
        return d->result();
    };
    Key(Qt::Key_F6);
    awaited::Drained();
    ASSERT_EQ(slips.size(), 1) << opened.join(u'|').toStdString() << box.Texts().join(u'|').toStdString();
    ASSERT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCommunicationFile WHERE IDNum = '240002B' "
                                   "AND RevenueID = 'PH' AND ItemID = 'M001' AND Quantity = '3'")),
              1);
    ASSERT_TRUE(chart && HasKeys(chart)) << FocusName().toStdString();

    QString detail;
    QString refused;
    QString keysAfterPrint;
    MenuWalk([](pharmacy::frmPharmacyRequest& menu) { return menu.cmdRequest_4; });
    walks[QStringLiteral("frmRequestReprint")] = [&](QDialog* d) {
        auto& reprint = *qobject_cast<pharmacy::frmRequestReprint*>(d);
        ui::FlexGrid& list = *reprint.mshPerTransaction;
        if (!TabTo(&list) || list.Rows() < 2) {
            faults << QStringLiteral("the requests list: ") + FocusName();
            return int(QDialog::Rejected);
        }
        // The list opens with no request chosen: the arrow down onto the first, and the space bar
        // shows it, as a click does.
        Key(Qt::Key_Down);
        Key(Qt::Key_Space);
        detail = reprint.mshDetailed->TextMatrix(1, 1) + u'|' + reprint.mshDetailed->TextMatrix(1, 4);
        AltKey(Qt::Key_R);
        keysAfterPrint = QApplication::activeWindow() == d && HasKeys(d) ? QString() : FocusName();
        // Her request no longer chosen (as when the list is read again without it), its lines still
        // shown: Reprint prints nothing and says what to choose.
        list.clearSelection();
        box.Clear();
        AltKey(Qt::Key_R);
        refused = box.Texts().join(u'|');
        Key(Qt::Key_Escape);
        return d->result();
    };
    slips.clear();
    AltKey(Qt::Key_P);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    EXPECT_TRUE(notInFront.isEmpty()) << notInFront.join(u'|').toStdString();
    EXPECT_EQ(detail, QStringLiteral("M001|3"));
    EXPECT_TRUE(refused.contains(QStringLiteral("Please select request transaction to reprint.")))
        << refused.toStdString();
    EXPECT_TRUE(keysAfterPrint.isEmpty()) << keysAfterPrint.toStdString();
    ASSERT_EQ(slips.size(), 1) << opened.join(u'|').toStdString() << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(slips[0].caption, QStringLiteral("PHARMACY REQUEST FORM"));
    EXPECT_TRUE(slips[0].inFront);
    for (const char* printed : {"DUPLICATE COPY", "VILLANUEVA", "PARACETAMOL"})
        EXPECT_TRUE(slips[0].text.contains(QString::fromLatin1(printed))) << printed << "\n"
                                                                          << slips[0].text.toStdString();
    ASSERT_TRUE(chart);
    EXPECT_TRUE(HasKeys(chart)) << FocusName().toStdString();
    window.close();
}

// On the Vital Signs page Alt+P is the page's "&Print" and the chart's "&Pharmacy" at once: a
// press runs neither, it gives the keys to one and then the other; the space bar on "&Pharmacy"
// opens the menu. The print stays one key press away, the menu two.
TEST_F(PharmacyByKeys, OnTheVitalSignsPageAltPReachesBothPrintAndPharmacy)
{
    shell::mdiERMenu window;
    StartShift(window);
    QPointer<chart::frmFinal> chart = ChartByKeys(window, QStringLiteral("240002B"));
    ASSERT_TRUE(chart) << FocusName().toStdString();
    AltKey(Qt::Key_L);
    ASSERT_EQ(chart->tabSSTab1->currentIndex(), chart::frmFinal::VitalSigns) << FocusName().toStdString();
    auto* print = chart->findChild<QPushButton*>(QStringLiteral("cmdPrintVitalSigns"));
    ASSERT_TRUE(print && print->isVisible());
    QPushButton* pharmacyButton = chart->cmdNextPatient[1];
    QStringList reached;
    for (int i = 0; i < 2; ++i) {
        AltKey(Qt::Key_P);
        reached << QApplication::focusWidget()->objectName();
    }
    EXPECT_TRUE(opened.isEmpty()) << opened.join(u'|').toStdString();
    EXPECT_TRUE(window.findChildren<shell::frmReportViewer*>().isEmpty()) << "Alt+P printed at once";
    EXPECT_TRUE(reached.contains(print->objectName()) && reached.contains(pharmacyButton->objectName()))
        << reached.join(u'|').toStdString();
    ASSERT_TRUE(TabTo(pharmacyButton) || QApplication::focusWidget() == pharmacyButton);
    Key(Qt::Key_Space);
    awaited::Drained();
    EXPECT_EQ(opened.value(0), QStringLiteral("frmPharmacyRequest")) << opened.join(u'|').toStdString();
    window.close();
}

// How the nurse answers the requesting-doctor prompt, which opens on OK with VILLANUEVA's
// attending doctor (D0102) filled in: the keys pressed, and the doctor the request then carries.
struct DoctorCase
{
    const char* name;
    const char* typed;    // typed at once, while OK has the keys
    QList<Qt::Key> then;  // the keys pressed after it
    const char* code;
    const char* doctor;
};

void PrintTo(const DoctorCase& c, std::ostream* os)
{
    *os << c.name;
}

class DoctorByKeys : public PharmacyByKeys, public ::testing::WithParamInterface<DoctorCase>
{
};

// A medicine typed on the plain request window and saved by its key; the prompt answered from OK
// as the case says. A code typed at once is the doctor stored, not the default.
TEST_P(DoctorByKeys, TheDoctorStoredIsTheOneTheNurseGave)
{
    const DoctorCase& c = GetParam();
    shell::mdiERMenu window;
    StartShift(window);
    QPointer<chart::frmFinal> chart = ChartByKeys(window, QStringLiteral("240002B"));
    ASSERT_TRUE(chart) << FocusName().toStdString();
    QString startedOn;
    MenuWalk([](pharmacy::frmPharmacyRequest& menu) { return menu.cmdRequest_1; });
    walks[QStringLiteral("frmPHEntry")] = [](QDialog* d) {
        auto& form = *qobject_cast<pharmacy::frmPHEntry*>(d);
        for (const char* typed : {"PARA", "Q8H", "3", ""}) {
            QTest::keyClicks(form.txtEntry, QString::fromLatin1(typed));
            QTest::keyClick(form.txtEntry, Qt::Key_Return);
        }
        AltKey(form.cmdMedOption_0->text().contains(u"&P") ? Qt::Key_P : Qt::Key_S);
        return d->result();
    };
    walks[QStringLiteral("frmRequestingDoctor")] = [&c, &startedOn](QDialog* d) {
        auto& prompt = *qobject_cast<chart::frmRequestingDoctor*>(d);
        startedOn = FocusName() + u' ' + prompt.txtRequestingDoctor_1->text();
        // Each key where the focus is as it is pressed.
        for (const QChar ch : QString::fromLatin1(c.typed))
            QTest::keyClicks(QApplication::focusWidget(), QString(ch));
        for (const Qt::Key key : c.then)
            QTest::keyClick(QApplication::focusWidget(), key);
        return d->result();
    };
    AltKey(Qt::Key_P);
    EXPECT_EQ(startedOn, QStringLiteral("cmdOk/QPushButton in frmRequestingDoctor D0102"));
    const db::Recordset line = db.Own().open(
        QStringLiteral("SELECT RequestDocID, RequestDocName FROM STATION..tbNurseCommunicationFile WHERE IDNum = "
                       "'240002B' AND ItemID = 'M001'"));
    ASSERT_EQ(line.Rows().size(), 1) << opened.join(u'|').toStdString() << " " << box.Texts().join(u'|').toStdString();
    EXPECT_EQ(QStringList({line.Text(0), line.Text(1)}),
              (QStringList{QString::fromLatin1(c.code), QString::fromLatin1(c.doctor)}));
    window.close();
}

INSTANTIATE_TEST_SUITE_P(
    Answers,
    DoctorByKeys,
    ::testing::Values(
        DoctorCase{"CodeTypedThenEnterTwice",
                   "D0104",
                   {Qt::Key_Return, Qt::Key_Return},
                   "D0104",
                   "ESCALANTE, PAOLO"},
        DoctorCase{"CodeTypedInSmallLetters", "d0101", {Qt::Key_Return, Qt::Key_Return}, "D0101", "SALVADOR, ERNESTO"},
        DoctorCase{"EnterTakesTheDefault", "", {Qt::Key_Return}, "D0102", "MONTEMAYOR, CECILIA"},
        DoctorCase{"AnApostropheOnOkChangesNothing", "'", {Qt::Key_Return}, "D0102", "MONTEMAYOR, CECILIA"},
        DoctorCase{"SpaceTakesTheDefault", "", {Qt::Key_Space}, "D0102", "MONTEMAYOR, CECILIA"}),
    [](const auto& answer) { return std::string(answer.param.name); });

} // namespace pharmacy_by_keys
