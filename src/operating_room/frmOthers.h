#pragma once

#include "chart/orders/ScheduleRequest.h"

#include <QDialog>

#include <array>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace operating_room {

// "CLEARANCE DETAILS" of the schedule request being entered: CON, B.O, blood and CP/P clearance,
// each "+" or "-", and the B.O and blood remarks. It opens with nothing chosen; "&Accept" writes
// the clearances chosen (one left unchosen keeps its value) and both remarks into `values`.
class frmOthers : public QDialog
{
    Q_OBJECT

public:
    explicit frmOthers(chart::ClearanceDetails& values, QWidget* parent = nullptr);
    // On values of its own (the window registry's), read through Values().
    explicit frmOthers(QWidget* parent = nullptr);
    const chart::ClearanceDetails& Values() const { return m_values; }

    std::array<QRadioButton*, 2> opt1;
    std::array<QRadioButton*, 2> opt2;
    std::array<QRadioButton*, 2> opt3;
    std::array<QRadioButton*, 2> opt4;
    QLineEdit* txtBO;
    QLineEdit* txtBlood;
    QPushButton* cmdExit;

private:
    void cmdExit_Click();

    chart::ClearanceDetails m_own;
    chart::ClearanceDetails& m_values;
};

} // namespace operating_room
