#pragma once

#include <QDialog>
#include <QString>

#include <array>
#include <optional>

class QPushButton;

namespace ui {
class FlexGrid;
}

namespace discharge {

// "List of Past Consultations": the patient's ER consultations; Select (or a double-click)
// chooses the highlighted one, Cancel and the close box choose none.
class frmPastConsultation : public QDialog
{
    Q_OBJECT

public:
    explicit frmPastConsultation(const QString& hospNum, QWidget* parent = nullptr);

    // The visit chosen; nullopt when none was.
    std::optional<QString> Chosen() const { return m_chosen; }

    ui::FlexGrid* mshflexPast;
    std::array<QPushButton*, 2> cmdOption; // 0 select, 1 cancel

private:
    void Form_Load(const QString& hospNum);
    void Choose();

    std::optional<QString> m_chosen;
};

// Shows the list modally; the visit chosen, nullopt for none.
std::optional<QString> ChoosePastConsultation(QWidget* parent, const QString& hospNum, const QString& current);

} // namespace discharge
