// The main toolbar: its six buttons with their drop-downs, the alert buttons, the progress bar
// and the place of the toolbar alert control.
#include "foundation/ChargeSlipHelpers.h"
#include "shell/AlertPolls.h"
#include "shell/MainCommands.h"
#include "shell/ctrToolBar01.h"
#include "shell/mdiERMenu.h"
#include "ui/Named.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

namespace shell {

namespace {

struct ButtonDesign
{
    const char* caption;
    const char* key;
    const char* toolTip;
};

const ButtonDesign kButtons[] = {
    {"Patient List", "Open", "Patient List"},
    {"ER Registration", "Register", "Register Patient"},
    {"Result Entry", "Result", "Result Entry"},
    {"View Reports", "Report", "View Reports"},
    {"Exit Application", "Exit", "Exit Application"},
    {"ER Com.", "Com", ""},
};

constexpr const char* kAlertToolTip =
    "There are available verified result(s) for printing! Click to view the results....";

} // namespace

void mdiERMenu::BuildToolbar()
{
    // The toolbar row: the six buttons, then the alert strip and, at the right end, the toolbar
    // alert control. When the window is too narrow for all of them, only the buttons give way
    // (into their own overflow menu); the alerts always stay in sight.
    auto* row = ui::named<QToolBar>(this, QStringLiteral("ToolbarRow"));
    row->setMovable(false);
    row->setFloatable(false);
    addToolBar(Qt::TopToolBarArea, row);
    auto* rowBox = ui::named<QWidget>(row, QStringLiteral("ToolbarRowBox"));
    rowBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* rowLayout = new QHBoxLayout(rowBox);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(0);
    row->addWidget(rowBox);

    Toolbar1 = ui::named<QToolBar>(rowBox, QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    Toolbar1->setFloatable(false);
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // The only part of the row that shrinks below its size: the alerts after it are fixed.
    Toolbar1->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    rowLayout->addWidget(Toolbar1);

    for (int i = 0; i < 6; ++i) {
        const ButtonDesign& design = kButtons[i];
        const QString name = QStringLiteral("Toolbar1_") + QString::number(i + 1);
        auto* button = new QAction(QString::fromLatin1(design.caption), Toolbar1);
        button->setObjectName(name);
        button->setData(QString::fromLatin1(design.key));
        button->setToolTip(QString::fromLatin1(design.toolTip));
        Toolbar1->addAction(button);
        if (!*design.toolTip) {
            // Qt would show the caption in place of a tool tip that is empty.
            if (QWidget* face = Toolbar1->widgetForAction(button)) {
                face->setProperty("noToolTip", true);
                face->installEventFilter(this);
            }
        }
        // Registration from the keyboard, where the toolbar takes no focus.
        if (i == 1)
            button->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
        m_commands->Bind(name,
                         [this, key = QString::fromLatin1(design.key)] { m_commands->Toolbar1_ButtonClick(key); });
        connect(button, &QAction::triggered, this, [this, name] { RunCommand(name); });
    }

    // Drop-downs of "ER Registration" and "Exit Application".
    auto addDropDown = [this](int index, std::initializer_list<std::pair<const char*, const char*>> items) {
        QAction* button = Toolbar1->actions().at(index - 1);
        auto* menu = new QMenu(Toolbar1);
        menu->setObjectName(button->objectName() + QStringLiteral("_Menu"));
        menu->setToolTipsVisible(true);
        for (const auto& [text, key] : items) {
            const QString name = QStringLiteral("ButtonMenu_") + QString::fromLatin1(key);
            QAction* item = menu->addAction(QString::fromLatin1(text));
            item->setObjectName(name);
            item->setData(QString::fromLatin1(key));
            m_commands->Bind(name, [this, k = QString::fromLatin1(key)] { m_commands->Toolbar1_ButtonMenuClick(k); });
            connect(item, &QAction::triggered, this, [this, name] { RunCommand(name); });
        }
        if (auto* face = qobject_cast<QToolButton*>(Toolbar1->widgetForAction(button))) {
            face->setMenu(menu);
            face->setPopupMode(QToolButton::MenuButtonPopup);
        }
        return menu;
    };
    QMenu* registrationMenu = addDropDown(2,
                {{"New Registration", "Register"},
                 {"Edit Patient", "Edit"},
                 {"Manual Patient Master Record Creation", "NewPatient"}});
    // The registration drop-down from the keyboard, as Ctrl+R is its face: Ctrl+Shift+R opens it
    // under its button with no item chosen until the arrows move onto one. "New Registration" has
    // no twin in the menu bar.
    auto* dropDownKey = new QAction(this);
    dropDownKey->setObjectName(QStringLiteral("Toolbar1_2_MenuKey"));
    dropDownKey->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R));
    addAction(dropDownKey);
    connect(dropDownKey, &QAction::triggered, this, [this, registrationMenu] {
        QAction* button = Toolbar1->actions().at(1);
        if (!button->isEnabled() || !button->isVisible())
            return; // a button the site leaves out offers no drop-down either
        QWidget* face = Toolbar1->widgetForAction(button);
        QWidget* under = face && face->isVisible() ? face : Toolbar1;
        registrationMenu->popup(under->mapToGlobal(under->rect().bottomLeft()));
    });
    addDropDown(5, {{"Exit Application", "Exit"}});

    // The alert controls sit in a strip of their own, so that each shows and hides by itself.
    auto* alerts = ui::named<QWidget>(rowBox, QStringLiteral("AlertStrip"));
    alerts->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto* strip = new QHBoxLayout(alerts);
    strip->setContentsMargins(4, 0, 4, 0);
    cmdPanicLab = ui::named<QPushButton>(alerts, QStringLiteral("cmdPanicLab"));
    cmdPanicLab->setToolTip(QString::fromLatin1(kAlertToolTip));
    SetBackColour(cmdPanicLab, QColor(255, 0, 0));
    cmdPanicLab->setFixedSize(45, 41);
    txtPanic = ui::named<QLineEdit>(alerts, QStringLiteral("txtPanic"), QStringLiteral("Panic Value Results"));
    txtPanic->setReadOnly(true);
    txtPanic->setStyleSheet(QStringLiteral("color: rgb(255,0,0); background-color: palette(button);"));
    txtPanic->setMaximumWidth(150);
    cmdCommunication = ui::named<QPushButton>(alerts, QStringLiteral("cmdCommunication"));
    cmdCommunication->setToolTip(QString::fromLatin1(kAlertToolTip));
    SetBackColour(cmdCommunication, QColor(64, 64, 0));
    cmdCommunication->setFixedSize(45, 41);
    // The abnormal-results button: no alert shows it.
    cmdLBAbnormal = ui::named<QPushButton>(alerts, QStringLiteral("cmdLBAbnormal"));
    SetBackColour(cmdLBAbnormal, QColor(255, 128, 128));
    cmdLBAbnormal->setFixedSize(45, 41);
    ProgressBar1 = ui::named<QProgressBar>(alerts, QStringLiteral("ProgressBar1"));
    ProgressBar1->setMaximumWidth(200);
    for (QWidget* control : {static_cast<QWidget*>(cmdPanicLab),
                             static_cast<QWidget*>(txtPanic),
                             static_cast<QWidget*>(cmdCommunication),
                             static_cast<QWidget*>(cmdLBAbnormal),
                             static_cast<QWidget*>(ProgressBar1)}) {
        // Each alert keeps its place while hidden: the toolbar is laid out once, and an alert
        // that comes up later moves no button and opens no overflow.
        QSizePolicy policy = control->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        control->setSizePolicy(policy);
        strip->addWidget(control);
    }
    // The alerts are buttons without a caption for an access key on a toolbar that takes no focus:
    // a key presses each from the keyboard while it is shown, as Ctrl+D the instructions button.
    cmdPanicLab->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    cmdCommunication->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L));
    cmdPanicLab->hide();
    txtPanic->hide();
    cmdCommunication->hide();
    cmdLBAbnormal->hide();
    // Nothing fills the bar before a search: it waits hidden.
    ProgressBar1->hide();
    rowLayout->addWidget(alerts);
    rowLayout->addStretch(1);
    // The toolbar alert control: the stretch keeps it at the right end of the row whatever the
    // window's width.
    ctrToolBar011 = new ctrToolBar01(rowBox);
    ctrToolBar011->setObjectName(QStringLiteral("ctrToolBar011"));
    rowLayout->addWidget(ctrToolBar011, 0, Qt::AlignVCenter);
    foundation::SetChargeSlipLabel([control = QPointer<ctrToolBar01>(ctrToolBar011)](const QString& text) {
        if (control)
            control->lblCS_Value1(text);
    });

    txtPanic->installEventFilter(this);
    connect(cmdPanicLab, &QPushButton::clicked, this, [this] { RunCommand(QStringLiteral("cmdPanicLab")); });
    connect(cmdCommunication, &QPushButton::clicked, this, [this] { RunCommand(QStringLiteral("cmdCommunication")); });
    connect(cmdLBAbnormal, &QPushButton::clicked, this, [this] { RunCommand(QStringLiteral("cmdLBAbnormal")); });
}

bool mdiERMenu::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ToolTip && watched->property("noToolTip").toBool())
        return true;
    if (watched == txtPanic && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        RunCommand(QStringLiteral("txtPanic"));
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// The toolbar alert control's buttons and blink are the polls'.
void mdiERMenu::ConnectToolbarControl()
{
    ctrToolBar011->SetHost({
        [this] { m_polls->cmdDcrInstructions_Click(); },
        [this](int index) { m_polls->lblCS_Click(index); },
        [this](bool on) { m_polls->SwitchBlink(on); },
        [this] { ShowWindowModeless(QStringLiteral("frmOPDCommunication")); },
    });
}

} // namespace shell
