#pragma once

#include <QDate>
#include <QDialog>
#include <QString>

#include <optional>
#include <vector>

namespace db {
class Connection;
}
namespace ui {
class FlexGrid;
}
class QPushButton;

namespace registration {

// A PhilHealth member whose names match the patient's.
struct PhicMember
{
    QString memberNumber;
    QString lastName;
    QString firstName;
    QString middleName;
    QDate birthDate;
};

// The members named exactly so (texts as they stand), ordered by birth date. Raises DbError.
std::vector<PhicMember> FindPhicMembers(db::Connection& conn,
                                        const QString& lastName,
                                        const QString& firstName,
                                        const QString& middleName);

// The members of one name with their birth dates, to pick the patient's own number from.
class frmPhicCandidates : public QDialog
{
    Q_OBJECT

public:
    frmPhicCandidates(const std::vector<PhicMember>& members, QWidget* parent = nullptr);
    // The member chosen with Select, a double-click or Enter; none when closed otherwise.
    std::optional<PhicMember> Chosen() const { return m_chosen; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cmdSelect_Click();

    ui::FlexGrid* grdMembers;
    QPushButton* cmdSelect;
    QPushButton* cmdCancel;
    std::vector<PhicMember> m_members;
    std::optional<PhicMember> m_chosen;
};

// The member number for the patient's names: "No record found." when nobody matches, the
// picker otherwise; a failed read shows the error box. None when nothing was chosen.
std::optional<QString> PickPhicMemberNumber(const QString& lastName,
                                            const QString& firstName,
                                            const QString& middleName,
                                            QWidget* parent = nullptr);

} // namespace registration
