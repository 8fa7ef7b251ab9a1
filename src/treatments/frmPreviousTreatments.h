#pragma once

#include <QDialog>

class AppContext;
class PatientGrid;

// "Patient's Treatment Sessions": every session of the session form's admission. A pick
// closes the list; the form reads the picked session's document and number.
class frmPreviousTreatments : public QDialog {
    Q_OBJECT

public:
    explicit frmPreviousTreatments(AppContext& context, QWidget* parent = nullptr);

    // Lists the sessions. Throws db::Error.
    void load(const QString& idNum, const QString& hospNum);
    bool picked() const { return picked_; }
    // Of the picked row: the document (column 2) and the session number (column 1).
    const QString& pickedRefNum() const { return refNum_; }
    const QString& pickedSessionNum() const { return sessionNum_; }

private:
    void pick();

    AppContext& context_;
    PatientGrid* grdSessions = nullptr;
    bool picked_ = false;
    QString refNum_;
    QString sessionNum_;
};
