// Every window of the program on an ordinary 1366 x 768 screen: each opens within the screen and
// every control that can be used lies where the user can reach it.
#include "ProgramFixture.h"
#include "ShellTestSupport.h"
#include "app/ProgramParts.h"
#include "chart/frmFinal.h"
#include "components/PatientSearch.h"
#include "discharge/frmDischargeMenu.h"
#include "foundation/CurrentPatient.h"
#include "operating_room/OperationRecord.h"
#include "registration/ChartHandOver.h"
#include "registration/PatientListState.h"
#include "registration/frmRegister.h"
#include "registration/frmSearch.h"
#include "shell/AlertPolls.h"
#include "shell/mdiERMenu.h"
#include "suite/components/CurrentUser.h"
#include "suite/db/EmbeddedDatabase.h"
#include "support/Awaited.h"
#include "support/Find.h"
#include "support/Overlaps.h"
#include "ui/FlexGrid.h"
#include "ui/RegisteredWindows.h"
#include "ui/WrappingButton.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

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
    if (const auto* wrapping = qobject_cast<const ui::WrappingButton*>(w))
        return !wrapping->CaptionFits(); // its lines within the button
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
    static const QRegularExpression accessKey(QStringLiteral("(^|[^&])&[^&\\s]"));
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (label->window() != window.window() || !label->isVisible())
            continue;
        if (CaptionClipped(label) && !InsideAnotherControl(label, &window))
            problems << (label->objectName().isEmpty() ? label->text() : label->objectName()) +
                            QStringLiteral(" caption clipped");
        // A caption's access key needs the control it leads to; without one the "&" shows.
        if (!label->buddy() && label->textFormat() != Qt::RichText && !Qt::mightBeRichText(label->text()) &&
            label->text().contains(accessKey))
            problems << label->text() + QStringLiteral(" shows its &");
    }
    problems << CaptionsLaidOver(window);
    // A list's names show whole (a code column no wider than its codes leaves the names their room).
    for (QTreeWidget* list : window.findChildren<QTreeWidget*>()) {
        if (list->window() != window.window() || !list->isVisible())
            continue;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = list->topLevelItem(i);
            for (int c = 0; c < list->columnCount(); ++c) {
                if (list->isColumnHidden(c) || item->text(c).isEmpty())
                    continue;
                if (list->fontMetrics().horizontalAdvance(item->text(c)) > list->columnWidth(c) - 6)
                    problems << list->objectName() + QStringLiteral(" shows \"") + item->text(c) +
                                    QStringLiteral("\" cut");
            }
        }
    }
    for (QWidget* c : window.findChildren<QWidget*>()) {
        if (c->window() != window.window() || !IsControl(c) || !c->isVisible() || !c->isEnabled() ||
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

// A box whose text is wider than the room the box draws it in: the box shows only a part of
// it (a read-only box shows its end, so "10002" reads "0002").
bool TextCut(const QLineEdit& box)
{
    if (box.text().isEmpty() || box.echoMode() != QLineEdit::Normal)
        return false;
    QStyleOptionFrame option;
    option.initFrom(&box);
    option.rect = box.rect();
    option.lineWidth = box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    option.features = QStyleOptionFrame::None;
    const QRect room =
        box.style()->subElementRect(QStyle::SE_LineEditContents, &option, &box).marginsRemoved(box.textMargins());
    // The box keeps two pixels free on either side of its text.
    return box.fontMetrics().horizontalAdvance(box.text()) > room.width() - 4 + 1;
}

// The boxes showing now whose text is cut.
QStringList CutTexts(QWidget& window)
{
    QStringList cut;
    for (QLineEdit* box : window.findChildren<QLineEdit*>()) {
        if (box->window() == window.window() && box->isVisible() && TextCut(*box))
            cut << box->objectName() + QStringLiteral(" shows \"") + box->text() + QStringLiteral("\" cut");
    }
    return cut;
}

// Every page of every tab strip in turn, nested strips at the page they show.
QStringList OnEveryPage(QWidget& window, const std::function<QStringList(QWidget&)>& check)
{
    QStringList problems = check(window);
    for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
        if (!tabs->isVisible() || !tabs->isEnabled())
            continue;
        const int shown = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            if (!tabs->isTabVisible(i) || !tabs->isTabEnabled(i) || i == shown)
                continue;
            tabs->setCurrentIndex(i);
            QCoreApplication::processEvents();
            problems << check(window);
        }
        tabs->setCurrentIndex(shown);
    }
    problems.removeDuplicates();
    return problems;
}

QStringList ProblemsOnEveryPage(QWidget& window)
{
    return OnEveryPage(window, &Problems);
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
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main, awaited::kBoundMs));
        // The patient list opens a second after the start, in front of what is open then: a window
        // opened before it would be hidden behind it.
        ASSERT_TRUE(QTest::qWaitFor([&main] { return main.PatientList() != nullptr; }, awaited::kBoundMs));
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
    main.Polls().Timer1_Timer(); // the start-up tick: the splash, then the list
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
        // The header loads as the chart starts.
        if (auto* final = qobject_cast<chart::frmFinal*>(chart.data()); final && final->Timer1->isActive())
            final->Timer1_Timer();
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

// The chart as the nurse opens it, by Enter on VILLANUEVA's row of the list, maximised: every main
// tab fits the chart's frame without scrolling its body, and no box cuts its text (a nurse reads
// whose chart it is in the header's boxes).
TEST_F(WindowGeometry, TheChartOpenedByEnterNeitherScrollsNorCutsABoxOnAnyTab)
{
    shell::mdiERMenu main;
    ASSERT_NO_FATAL_FAILURE(StartMain(main));
    main.Polls().Timer1_Timer(); // the start-up tick: the splash, then the list
    auto* list = qobject_cast<registration::frmSearch*>(main.PatientList());
    ASSERT_NE(list, nullptr);
    ui::FlexGrid& rows = *Find<ui::FlexGrid>(*list, "mshflexList");
    rows.setFocus();
    rows.SetRow(1);
    for (int i = 0; i < rows.Rows() && rows.TextMatrix(rows.Row(), 2) != u"240002B"; ++i)
        QTest::keyClick(&rows, Qt::Key_Down);
    ASSERT_EQ(rows.TextMatrix(rows.Row(), 2), QStringLiteral("240002B"));
    QTest::keyClick(&rows, Qt::Key_Return);
    QPointer<chart::frmFinal> chart = qobject_cast<chart::frmFinal*>(registration::ListState().ChartWindow.data());
    ASSERT_TRUE(chart);
    const auto close = qScopeGuard([&chart] {
        delete chart.data();
        registration::ListState().ChartWindow = nullptr;
    });
    // The header loads as the program loads it, once the opening's events are through.
    ASSERT_TRUE(QTest::qWaitFor([&chart] { return !chart->Timer1->isActive(); }, awaited::kBoundMs));
    auto* sub = qobject_cast<QMdiSubWindow*>(chart->parentWidget());
    ASSERT_NE(sub, nullptr);
    // As it opens, before the nurse maximises it, the whole frame lies in the main window's work
    // area: its title bar, its buttons and its lower edge.
    QCoreApplication::processEvents();
    const QRect work = main.findChild<QMdiArea*>()->viewport()->rect();
    EXPECT_TRUE(work.contains(sub->geometry()))
        << "the chart's frame at " << sub->geometry().x() << "," << sub->geometry().y() << " "
        << sub->geometry().width() << " x " << sub->geometry().height() << " in " << work.width() << " x "
        << work.height();
    sub->showMaximized();
    QCoreApplication::processEvents();
    ASSERT_EQ(chart->txtPno->text().trimmed(), QStringLiteral("10002"));

    auto* body = chart->findChild<QScrollArea*>(QStringLiteral("BodyScrollArea"));
    ASSERT_NE(body, nullptr);
    QTabWidget& tabs = *chart->tabSSTab1;
    for (int i = 0; i < tabs.count(); ++i) {
        if (!tabs.isTabVisible(i) || !tabs.isTabEnabled(i))
            continue;
        tabs.setCurrentIndex(i);
        QCoreApplication::processEvents();
        SCOPED_TRACE(tabs.tabText(i).toStdString());
        const QSize need = body->widget()->minimumSizeHint();
        const QSize room = body->viewport()->size();
        EXPECT_FALSE(body->horizontalScrollBar()->isVisible() || body->verticalScrollBar()->isVisible())
            << "the body needs " << need.width() << " x " << need.height() << " in " << room.width() << " x "
            << room.height();
        EXPECT_EQ(OnEveryPage(*tabs.currentWidget(), [&chart](QWidget&) { return CutTexts(*chart); }), QStringList());
    }
}

// A PhilHealth number is twelve digits: the registration's boxes for the patient's own and the
// claimant's show all of them, the window opened from the main window as the screen leaves it.
TEST_F(WindowGeometry, TheRegistrationShowsAPhilHealthNumberWhole)
{
    shell::mdiERMenu main;
    ASSERT_NO_FATAL_FAILURE(StartMain(main));
    QApplication::setActiveWindow(&main);
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main, awaited::kBoundMs));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &main, Qt::Key_R, Qt::ControlModifier);
    QPointer<registration::frmRegister> form = main.findChild<registration::frmRegister*>();
    ASSERT_TRUE(form && form->isVisible());
    form->tabRegistration->setCurrentWidget(form->fraInsurance->parentWidget());
    form->optPhilhealth[0]->click();
    form->optCareOff[1]->click();
    QCoreApplication::processEvents();
    for (QLineEdit* number : {form->txtPHIC, form->txtCareOffPHIC}) {
        ASSERT_TRUE(number->isVisible() && number->isEnabled()) << number->objectName().toStdString();
        number->setText(QStringLiteral("012345678901"));
        EXPECT_FALSE(TextCut(*number)) << number->objectName().toStdString() << " is " << number->width()
                                       << " pixels wide";
    }
    form->close();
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
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, awaited::kBoundMs));
    EXPECT_LE(window.frameGeometry().width(), FreeForWindow().width());
    EXPECT_LE(window.frameGeometry().height(), FreeForWindow().height());
    EXPECT_FALSE(window.txtAdmDate->text().isEmpty());
    EXPECT_EQ(ProblemsOnEveryPage(window), QStringList());
    window.close();
    main.close();
}

} // namespace
