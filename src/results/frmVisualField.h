#pragma once

#include "ResultForm.h"

// "Visual Fields Report": the written result of a form type "A" exam.
class frmVisualField : public ResultForm {
    Q_OBJECT

public:
    explicit frmVisualField(AppContext& context, QWidget* parent = nullptr);

protected:
    void print() override;
};
