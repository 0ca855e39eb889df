#include "ui/Icons.h"

#include <QApplication>
#include <QHash>
#include <QIcon>
#include <QLineEdit>
#include <QPointer>
#include <QProxyStyle>

namespace ui {

namespace {

class StarsStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == QStyle::SH_LineEdit_PasswordCharacter)
            return u'*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

const QIcon& StandardIcon(QStyle::StandardPixmap pixmap)
{
    // Kept to the end of the process: icons must not outlive the application's destruction order.
    static auto* made = new QHash<int, QIcon>;
    auto it = made->find(pixmap);
    if (it == made->end())
        it = made->insert(pixmap, QApplication::style()->standardIcon(pixmap));
    return *it;
}

void ShowStarsForPassword(QLineEdit* box)
{
    // One style for every password box; the application deletes it at exit.
    static QPointer<StarsStyle> stars;
    if (!stars) {
        stars = new StarsStyle;
        stars->setParent(qApp);
    }
    box->setStyle(stars);
}

} // namespace ui
