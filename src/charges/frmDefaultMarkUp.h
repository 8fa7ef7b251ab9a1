#pragma once

#include "DefaultMarkUps.h"

#include <QWidget>
#include <array>

class Navigator;
class QCloseEvent;
class QLineEdit;
class QPushButton;

// Default Mark Up Value: the holiday mark-ups the charge forms start with. Typing changes the
// run's DefaultMarkUps at once, so a form opened meanwhile takes the typed value; SAVE keeps the
// values for the rest of the run, and closing without it puts back the ones kept before.
//
// The three boxes are named txtMarkup0 (in-patient), txtMarkup1 (out-patient) and txtMarkup2
// (assessment), the number being the DefaultMarkUps::Kind they edit.
class frmDefaultMarkUp : public QWidget {
    Q_OBJECT

public:
    explicit frmDefaultMarkUp(QWidget* parent = nullptr);
    ~frmDefaultMarkUp() override;

    // Shows the open window, or a new one with the values kept.
    static void open(Navigator& navigator);

    QLineEdit* txtMarkup(DefaultMarkUps::Kind kind) const { return boxes_[kind]; }

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void cmOK_Click();

private:
    void buildControls();

    std::array<QLineEdit*, 3> boxes_{};
    QPushButton* cmOK = nullptr;
};
