#pragma once

#include "db/ServerClock.h"

#include <QDateTime>

// The workstation's clock. Tests fix it.
class Clock {
public:
    QDateTime now() const { return fixed_.isValid() ? fixed_ : db::localNow(); }
    void setFixed(const QDateTime& moment) { fixed_ = moment; }

private:
    QDateTime fixed_;
};
