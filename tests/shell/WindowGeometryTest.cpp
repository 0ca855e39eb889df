// Every window of the program on an ordinary 1366 x 768 screen: each opens within the screen and
// every control that can be used lies where the user can reach it.
#include "ProgramFixture.h"
#include "ShellTestSupport.h"
#include "app/ProgramParts.h"
#include "components/PatientSearch.h"
#include "discharge/frmDischargeMenu.h"
#include "foundation/CurrentPatient.h"
#include "operating_room/OperationRecord.h"
#include "registration/ChartHandOver.h"
#include "registration/PatientListState.h"
#include "registration/frmSearch.h"
#include "shell/mdiERMenu.h"
#include "suite/components/CurrentUser.h"
#include "suite/db/EmbeddedDatabase.h"
#include "support/Find.h"
#include "ui/FlexGrid.h"
#include "ui/RegisteredWindows.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

namespace {

// The main window's inside on 1366 x 768 less a task bar (40) and its title bar (30).
constexpr QSize kMainWindow(1366, 698);
// What a window of its own may take: the screen's free area (the system takes the task bar off
// it) less the window's title bar and borders.
QSize FreeForWindow()
{
    return QGuiApplication::primaryScreen()->availableGeometry().size() - QSize(8, 30);
}

bool IsControl(const QWidget* w)
{
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QAbstractItemView*>(w);
}

// A control that is part of another one (a combo box's line edit, a grid's header button).
bool InsideAnotherControl(const QWidget* w, const QWidget* window)
{
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
        if (IsControl(p) || (qobject_cast<const QAbstractScrollArea*>(p) && !qobject_cast<const QScrollArea*>(p)))
            return true;
    }
    return false;
}

// A caption cut short: a label's text (one line, plain) or a button's caption wider than the
// room it is given.
bool CaptionClipped(const QWidget* w)
{
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        const QString text = label->text();
        if (text.isEmpty() || label->wordWrap() || text.contains(u'<') || text.contains(u'\n') ||
            !label->pixmap().isNull())
            return false;
        QString shown = text;
        shown.remove(u'&');
        return label->fontMetrics().horizontalAdvance(shown) > label->contentsRect().width() + 1;
    }
    if (const auto* button = qobject_cast<const QPushButton*>(w)) {
        QString shown = button->text();
        shown.remove(u'&');
        if (shown.isEmpty())
            return false;
        // The text and its icon within the button's frame (the style's least width aside).
        const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        return button->width() < button->fontMetrics().horizontalAdvance(shown) + icon + 8;
    }
    return false;
}

// The enabled controls showing now that the user cannot reach or that are squeezed, and the
// captions cut short.
QStringList Problems(QWidget& window)
{
    QStringList problems;
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (label->window() == &window && label->isVisible() && CaptionClipped(label) &&
            !InsideAnotherControl(label, &window))
            problems << (label->objectName().isEmpty() ? label->text() : label->objectName()) +
                            QStringLiteral(" caption clipped");
    }
    for (QWidget* c : window.findChildren<QWidget*>()) {
        if (c->window() != &window || !IsControl(c) || !c->isVisible() || !c->isEnabled() ||
            InsideAnotherControl(c, &window))
            continue;
        for (QWidget* p = c->parentWidget(); p && p != &window; p = p->parentWidget()) {
            if (auto* area = qobject_cast<QScrollArea*>(p))
                area->ensureWidgetVisible(c, 0, 0);
        }
        const QString name =
            c->objectName().isEmpty() ? QString::fromLatin1(c->metaObject()->className()) : c->objectName();
        const QRect seen = c->visibleRegion().boundingRect();
        if (seen.width() < qMin(c->width(), 24) || seen.height() < qMin(c->height(), 12))
            problems << name + QStringLiteral(" out of reach");
        else if (qobject_cast<QRadioButton*>(c) || qobject_cast<QCheckBox*>(c)) {
            if (c->height() < c->minimumSizeHint().height() - 2 || c->width() < c->minimumSizeHint().width() - 2)
                problems << name + QStringLiteral(" squeezed");
        } else if (CaptionClipped(c)) {
            problems << name + QStringLiteral(" caption clipped");
        }
    }
    return problems;
}

// Every page of every tab strip in turn, nested strips at the page they show.
QStringList ProblemsOnEveryPage(QWidget& window)
{
    QStringList problems = Problems(window);
    for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
        if (!tabs->isVisible() || !tabs->isEnabled())
            continue;
        const int shown = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            if (!tabs->isTabVisible(i) || !tabs->isTabEnabled(i) || i == shown)
                continue;
            tabs->setCurrentIndex(i);
            QCoreApplication::processEvents();
            problems << Problems(window);
        }
        tabs->setCurrentIndex(shown);
    }
    problems.removeDuplicates();
    return problems;
}

class WindowGeometry : public shelltest::ProgramFixture
{
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        suite::LoadDemoData(db.Conn());
        m_windows << ui::RegisteredWindowNames();
        AnswerFirstLogIn();
    }

    // The main window started and shown at the size the screen leaves it; dialogs are closed.
    void StartMain(shell::mdiERMenu& main)
    {
        ASSERT_EQ(main.Load(), shell::mdiERMenu::LoadResult::Running) << box.Texts().join(u'\n').toStdString();
        ui::SetModalHook([](QDialog*) { return int(QDialog::Rejected); });
        main.resize(kMainWindow);
        main.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    }
};

TEST_F(WindowGeometry, EveryWindowAndItsControlsFitA1366By768Screen)
{
    // The test program runs on a screen of 1366 x 768 (tests/support/Screen1366x768.json).
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(1366, 768));
    shell::mdiERMenu main;
    ASSERT_NO_FATAL_FAILURE(StartMain(main));
    EXPECT_EQ(ProblemsOnEveryPage(main), QStringList());

    // The nurse has the demo's fullest patient, VILLANUEVA, chosen in the patient list.
    main.ShowPatientList();
    auto* list = qobject_cast<registration::frmSearch*>(main.PatientList());
    ASSERT_NE(list, nullptr);
    auto& rows = *Find<ui::FlexGrid>(*list, "mshflexList");
    rows.SetRow(RowHolding(rows, QStringLiteral("240002B")));
    QCoreApplication::processEvents();

    auto* area = main.findChild<QMdiArea*>();
    for (const QString& name : ui::RegisteredWindowNames()) {
        if (name == u"frmSearch")
            continue; // open already
        SCOPED_TRACE(name.toStdString());
        foundation::Patient().Choose(QStringLiteral("10002"), QStringLiteral("240002B"));
        // The operation record opens on his stored operation, as the index opens it.
        const bool operation = name == u"frmChart";
        if (operation)
            operating_room::CurrentOperatingNum() =
                db.Conn()
                    .open(QStringLiteral("SELECT OperatingNum FROM STATION..tbORMasterFile WHERE "
                                         "REFNUM = 'OR-1001'"))
                    .Text(0);
        const auto forget = qScopeGuard([operation] {
            if (operation)
                operating_room::CurrentOperatingNum() = QStringLiteral("0");
        });
        QPointer<QWidget> window = ui::CreateWindow(name, &main);
        if (!window)
            continue;
        main.ShowChild(window);
        QCoreApplication::processEvents();
        if (operation) {
            EXPECT_TRUE(window && window->isVisible()) << "the operation record closed itself";
        }
        if (!window)
            continue; // it closed itself (nothing to show without a patient)
        if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
            EXPECT_TRUE(area->viewport()->rect().contains(sub->geometry()))
                << sub->geometry().width() << " x " << sub->geometry().height();
            EXPECT_EQ(ProblemsOnEveryPage(*window), QStringList());
            delete sub;
            continue;
        }
        if (window->isWindow() && window->isVisible()) {
            EXPECT_LE(window->frameGeometry().width(), FreeForWindow().width());
            EXPECT_LE(window->frameGeometry().height(), FreeForWindow().height());
            EXPECT_EQ(ProblemsOnEveryPage(*window), QStringList());
        }
        delete window.data();
    }
    main.close();
}

// The chart as a nurse meets it: maximised in the main window on the demo's fullest patient,
// with rows in its grids; every page's controls lie on the screen.
TEST_F(WindowGeometry, TheChartOfTheFullestPatientFitsMaximised)
{
    shell::mdiERMenu main;
    ASSERT_NO_FATAL_FAILURE(StartMain(main));
    for (const char* visit : {"240002B", "240001B"}) {
        SCOPED_TRACE(visit);
        const QString idNum = QString::fromLatin1(visit);
        const QString hospNum = idNum == u"240002B" ? QStringLiteral("10002") : QStringLiteral("10001");
        QPointer<QWidget> chart = registration::OpenChart(&main, registration::ChartRequest{hospNum, idNum, 0, {}});
        ASSERT_TRUE(chart);
        main.ShowChild(chart);
        auto* sub = qobject_cast<QMdiSubWindow*>(chart->parentWidget());
        ASSERT_NE(sub, nullptr);
        sub->showMaximized();
        QCoreApplication::processEvents();
        auto* area = main.findChild<QMdiArea*>();
        EXPECT_LE(sub->geometry().width(), area->viewport()->width());
        EXPECT_LE(sub->geometry().height(), area->viewport()->height());
        EXPECT_EQ(ProblemsOnEveryPage(*chart), QStringList());
        delete sub;
        registration::ListState().ChartWindow = nullptr;
    }
    main.close();
}

// "Discharge Patient/Room Transfer" has no opener and is not registered (it is built for its
// patient), so the loop above never meets it: on the demo's in-patient SALAZAR, on both tabs.
TEST_F(WindowGeometry, TheDischargeWindowFitsToo)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(1366, 768));
    shell::mdiERMenu main;
    ASSERT_EQ(main.Load(), shell::mdiERMenu::LoadResult::Running) << box.Texts().join(u'\n').toStdString();
    ui::SetModalHook([](QDialog*) { return int(QDialog::Rejected); });
    ASSERT_TRUE(components::PatientSearch().ValidateAdmission(QStringLiteral("2400201")));
    discharge::frmDischargeMenu window({QStringLiteral("2400201"), QStringLiteral("302"), QStringLiteral("D0101")});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_LE(window.frameGeometry().width(), FreeForWindow().width());
    EXPECT_LE(window.frameGeometry().height(), FreeForWindow().height());
    EXPECT_FALSE(window.txtAdmDate->text().isEmpty());
    EXPECT_EQ(ProblemsOnEveryPage(window), QStringList());
    window.close();
    main.close();
}

} // namespace
