#pragma once

#include <QDialog>

class QLabel;

namespace shell {

// The half-hourly reminder to check the patients due for discharge; closed with its close box.
class frmDcrMessage : public QDialog
{
    Q_OBJECT

public:
    explicit frmDcrMessage(QWidget* parent = nullptr);

private:
    QLabel* imgNotice;
    QLabel* lblMessage;
};

} // namespace shell
