#pragma once

#include <QString>

class AppContext;

// Shows a saved result's report from its request number alone; the templates read their header
// from the request.
class clsHeartViewer {
public:
    explicit clsHeartViewer(AppContext& context)
        : context_(context)
    {}

    // Nothing happens for an unknown request or one without a result form. Throws db::Error.
    void ViewHeartResult(const QString& requestNum);

private:
    AppContext& context_;
};
