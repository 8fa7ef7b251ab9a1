#pragma once

#include "ChargeLine.h"

#include <QHash>
#include <QObject>
#include <functional>
#include <optional>

class AppContext;
class EntryGrid;
class QAbstractButton;
class QCheckBox;
class QLineEdit;
class QWidget;

namespace codesearch {
class OtherRevenueRecord;
}

// The charge lines of a charge form on its grid: the layout, the item look-up of each
// department, pricing with the holiday mark-up, and the gross amount. The grid owns its lines:
// forms read and write them as ChargeLine, never by cell. The request, assessment and
// receivable forms share it and differ only where Rules says.
class ChargeGrid : public QObject {
    Q_OBJECT

public:
    // The form's controls the lines work with; the form owns them.
    struct Controls {
        EntryGrid* grdInput = nullptr;
        QLineEdit* txtGross = nullptr;
        QLineEdit* txtIdNum = nullptr;
        QLineEdit* txtMarkUp = nullptr;
        QCheckBox* chkHoliday = nullptr;
        QWidget* fraMarkup = nullptr;
        QAbstractButton* cmdApply = nullptr;
        QAbstractButton* cmdSave = nullptr;
        QAbstractButton* cmdSavePrint = nullptr;
    };

    using ProcedurePrice =
        std::function<std::optional<double>(const codesearch::OtherRevenueRecord&)>;

    // Where the forms differ.
    struct Rules {
        QString patientType{}; // "I" pays the in-patient drug price, everyone else the other
        QList<int> columnWidths;
        QList<int> closedColumns;
        bool emptyQuantityIsOne = true; // with the mark-up on
        bool quantityEnterStaysOnQuantity = false;
        bool amountOpensOnRequest = true; // the clerk may type over an amount
        // "MD" typed as a procedure code picks a doctor; a failed look-up returns to Dept.ID.
        bool outPatientLookUps = false;
        // "MD", "LM" or "LC" typed as a procedure code looks the line up in that department;
        // the line stays under "LR" and its revenue names the department.
        bool procedureLineTakesDepartments = false;
        // After "Item not found on file." the clerk goes back to the Dept.ID.
        bool drugMissReturnsToDeptId = true;
        QString drugListTitle{};
        QString supplyListTitle{}; // the supply satellite's list
        // Whether a found procedure is checked for a standing charge.
        std::function<bool()> warnsOfStandingCharge = [] { return true; };
        // The price of a procedure found in the catalogue; none leaves the line unpriced.
        ProcedurePrice procedurePrice;
        // The Dept.ID list: these codes, then those the statement reads, each listed once.
        QStringList listedFirst{};
        QString departmentList = QStringLiteral(
            "Select RevenueID from Build_File..tbcorevenuecode where LRActive = 'Y'");

        static Rules inPatient(ProcedurePrice procedurePrice);
        static Rules outPatient(ProcedurePrice procedurePrice,
                                std::function<bool()> warnsOfStandingCharge);
        // Cash assessments: the OPD rate and the out-patient drug price for everyone.
        static Rules assessment();
    };

    ChargeGrid(AppContext& context, const Controls& controls, Rules rules);

    void Initialize_TableInput();
    // The look-up of the current line's code by its department.
    virtual void lookUpCurrentLine();
    void Search_Exam(QString code);
    void Search_Drug(QString strCriteria, QString strLocation);
    void Update_Gross();
    void Apply_Markup();
    // The holiday box changed: the mark-up frame follows it and the amounts are recomputed.
    void holidayChanged();
    // Switches the mark-up on (a check at opening held).
    void startWithMarkUp();

    // Replaces the lines by these, with one empty line after them, priced with the mark-up
    // when it is on; paid lines keep their amounts.
    void loadLines(const ChargeLines& lines);
    void writeLine(int row, const ChargeLine& line);
    // Every line with a code, top to bottom. Read them once unsaveable() has nothing to say.
    ChargeLines lines() const;
    // Why the lines on screen cannot be saved as they are, naming the line; empty when they can.
    QString unsaveable() const;

protected:
    // The Enter key in the grid.
    virtual void onKeyPressed(int& keyCode);
    bool pickDoctor();
    void enableSaving();
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);
    void priceLine(int row, std::optional<double> price);
    // The code stands on the line as the clerk typed it, without a look-up.
    void acceptCode(int row, const QString& code);

    AppContext& context_;
    Controls controls_;
    Rules rules_;

private:
    // What the grid knows of a line beyond its cells.
    struct LineState {
        QString foundCode; // the code the last look-up found, or the line was loaded with
        QString nurseRequestNum;
        bool paid = false;
    };

    void makeRoomFor(int lineCount);
    void onCellEntered();
    void onAmountRequested();
    void onRowRemoveRequested();
    bool pickDoctorOnProcedureLine();
    bool lookUpDepartmentOnProcedureLine(const QString& code);
    void recomputeLine(int row, double markUp, bool holiday);
    double markUp() const;
    int columnCount() const { return int(rules_.columnWidths.size()); }

    QHash<int, LineState> states_; // by grid row
};
