#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace chart {

// "Enter Requesting Doctor": asks which doctor requests what is about to be saved. It offers the
// visit's attending doctor, checks a typed code through the code search, and takes the code "0"
// with a freely typed name for a doctor who is not on file. OK accepts the doctor in the two
// boxes and is the prompt's one button; a prompt closed another way gives no doctor, and the
// opener saves without one.
class frmRequestingDoctor : public QDialog
{
    Q_OBJECT

public:
    static constexpr int NameMaxLength = 500;

    // `attendingDoctorCode`: the doctor offered by default, the attending doctor of the
    // opener's own visit.
    explicit frmRequestingDoctor(const QString& attendingDoctorCode, QWidget* parent = nullptr);

    QLabel* Label1;
    QLineEdit* txtRequestingDoctor_1; // code
    QPushButton* cmdReqDoc;
    QLabel* Label2;
    QLineEdit* txtRequestingDoctor_0; // name; enabled for code "0" only
    QPushButton* cmdOk;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Esc does not close the prompt; closing its window does, with no doctor.
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    // The code check; false keeps the focus in the box (a message has said why).
    bool CheckCode();
    bool SearchDoctor(const QString& code);
    void cmdReqDoc_Click();
    void cmdOk_Click();

    const QString m_attendingDoctorCode;
    bool m_loading = true;
    bool m_closing = false;
};

// The doctor the prompt accepted: the code ("0" for a doctor not on file) and the name.
struct RequestingDoctor
{
    QString code;
    QString name;
};

// Shows the prompt modally; the doctor accepted, or an empty code and name when the prompt was
// closed without OK. The opener keeps the answer with the save it asked for.
RequestingDoctor AskRequestingDoctor(QWidget* parent, const QString& attendingDoctorCode);

} // namespace chart
