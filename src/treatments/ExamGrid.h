#pragma once

#include "SessionExams.h"

#include <QTableWidget>

// One of the session form's two exam grids: a hidden first column, the exam code centred and
// its description. It shows the rows it is given; SessionExams decides what they are.
class ExamGrid : public QTableWidget {
    Q_OBJECT

public:
    explicit ExamGrid(QWidget* parent = nullptr);

    // Keeps the current row where it still exists.
    void showExams(const QList<TreatmentExam>& exams);
};
