#pragma once

#include "chart/orders/frmRTfile.h"

namespace chart {

// Neurology examinations (department "NE"): the pulmonary picker's design with its own list,
// department box and exit button.
class frmNeuRoExams : public ExamPicker
{
    Q_OBJECT

public:
    explicit frmNeuRoExams(QWidget* parent = nullptr);
};

} // namespace chart
