#pragma once

#include <QPointer>
#include <QWidget>

class QKeyEvent;
class QPushButton;

namespace shell {

// "Other Reports": three period reports, each asked for with its dialog and shown in a
// modeless viewer; the launcher closes once a report is shown.
class frmOtherReports : public QWidget
{
    Q_OBJECT

public:
    explicit frmOtherReports(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void cmdOtherReports_Click(int index);

    QPushButton* cmdOtherReports_0;
    QPushButton* cmdOtherReports_1;
    QPushButton* cmdOtherReports_2;
    // The control that had the keys as the launcher opened: the report that takes its place gives
    // them back there.
    QPointer<QWidget> m_keysBack;
};

} // namespace shell
