#pragma once

#include "ResultForm.h"

// "Fluorescein Angiography (FA)": the written result of a form type "B" exam.
class frmFlourescein : public ResultForm {
    Q_OBJECT

public:
    explicit frmFlourescein(AppContext& context, QWidget* parent = nullptr);

protected:
    void print() override;
};
