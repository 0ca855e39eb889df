#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace discharge {

// "Message": a read-only text and OK. The focus never stays on the text, so it cannot be edited.
class frmCustomMessage : public QDialog
{
    Q_OBJECT

public:
    explicit frmCustomMessage(QWidget* parent = nullptr);

    QPlainTextEdit* txtMessage;
    QLabel* Picture1;
    QPushButton* Command1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace discharge
