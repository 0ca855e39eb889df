#pragma once

#include "chart/orders/frmRTfile.h"

// The exam pickers of the CT, heart station, nuclear medicine, physical therapy and audiometry
// departments: the pulmonary picker's design, each with its own caption, list, department box and
// exit button. The chart fills their lists (LoadList), opens them from its list of other
// departments (Open) and gives their exams back when it deletes an order row (GiveBack).
namespace chart {

// CT examinations (department "CT").
class frmCTfile : public ExamPicker
{
    Q_OBJECT

public:
    explicit frmCTfile(QWidget* parent = nullptr);
};

// Heart station examinations (department "HS").
class frmHeart : public ExamPicker
{
    Q_OBJECT

public:
    explicit frmHeart(QWidget* parent = nullptr);
};

// Nuclear medicine examinations (department "NU").
class frmNuclear : public ExamPicker
{
    Q_OBJECT

public:
    explicit frmNuclear(QWidget* parent = nullptr);
};

// Physical therapy examinations (department "PT"); the request details of a pick ask for the
// physiatrist instead of a specimen.
class frmPTFile : public ExamPicker
{
    Q_OBJECT

public:
    explicit frmPTFile(QWidget* parent = nullptr);
};

// Audiometry examinations (department "AU"): no prices and no STAT flag in its order rows, and no
// VA mark-up to apply.
class frmAudio : public ExamPicker
{
    Q_OBJECT

public:
    explicit frmAudio(QWidget* parent = nullptr);
};

} // namespace chart
