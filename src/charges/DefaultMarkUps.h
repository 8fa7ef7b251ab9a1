#pragma once

#include <QString>
#include <array>

// The holiday mark-ups the charge forms start with, one per kind of form; "50" each until the
// clerk keeps others for the rest of the run. Values being typed apply at once and are kept,
// or dropped for the kept ones.
class DefaultMarkUps {
public:
    enum Kind { InPatient = 0, OutPatient = 1, Assessment = 2 };

    // Shared by every form of the run.
    static DefaultMarkUps& shared();

    const QString& value(Kind kind) const { return values_[kind]; }
    void setValue(Kind kind, const QString& value) { values_[kind] = value; }
    void keep() { kept_ = values_; }
    void dropUnkept() { values_ = kept_; }
    // Back to "50" each, as a run starts.
    void reset()
    {
        kept_.fill(QStringLiteral("50"));
        values_ = kept_;
    }

private:
    DefaultMarkUps() { reset(); }
    std::array<QString, 3> values_;
    std::array<QString, 3> kept_;
};
