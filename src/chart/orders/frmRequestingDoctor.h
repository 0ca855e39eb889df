#pragma once

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace chart {

// "Enter Requesting Doctor": asks which doctor requests what is about to be saved. It offers the
// visit's attending doctor, checks a typed code through the code search, and takes the code "0"
// with a freely typed name for a doctor who is not on file. OK accepts the doctor in the two
// boxes; Cancel gives none, so the opener abandons its save.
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
    QPushButton* cmdCancel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Esc and the window manager do not close the prompt: Cancel is its one way out.
    void reject() override;

private:
    void Form_Load();
    // The code check; false keeps the focus in the box (a message has said why).
    bool CheckCode();
    bool SearchDoctor(const QString& code);
    void cmdReqDoc_Click();
    void cmdOk_Click();
    void cmdCancel_Click();

    const QString m_attendingDoctorCode;
    bool m_loading = true;
    bool m_cancelling = false;
};

// The doctor the prompt accepted: the code ("0" for a doctor not on file) and the name.
struct RequestingDoctor
{
    QString code;
    QString name;
};

// Shows the prompt modally; the doctor accepted, or nothing when the nurse cancelled. The opener
// keeps the answer with the save it asked for.
std::optional<RequestingDoctor> AskRequestingDoctor(QWidget* parent, const QString& attendingDoctorCode);

} // namespace chart
