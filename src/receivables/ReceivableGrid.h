#pragma once

#include "ChargeGrid.h"

class QCheckBox;

// The lines of a receivable entry: twelve columns, the departments of the late charges, items
// looked up by the line's department as the section of the code search, portable exams and
// STAT/BEDSIDE lines priced up, and no holiday mark-up.
class ReceivableGrid : public ChargeGrid {
    Q_OBJECT

public:
    ReceivableGrid(AppContext& context, const Controls& controls, QCheckBox* chkPortable);

    void lookUpCurrentLine() override;

protected:
    void onKeyPressed(int& keyCode) override;

private:
    static Rules rules(QCheckBox* chkPortable);
    void Search_Item(QString code, const QString& deptId);
    void pickFeeDoctor();
    void Compute_Amount();
};
