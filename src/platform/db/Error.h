#pragma once

#include <QString>
#include <stdexcept>

namespace db {

// A statement the database refused or the emulation could not translate.
class Error : public std::runtime_error {
public:
    enum class Kind { Refused, Busy };

    Error(const QString& message, const QString& statement, Kind kind = Kind::Refused);

    const QString& message() const { return message_; }
    const QString& statement() const { return statement_; }
    // Another workstation held the data longer than the wait allows; trying again may succeed.
    bool busy() const { return kind_ == Kind::Busy; }

private:
    QString message_;
    QString statement_;
    Kind kind_;
};

} // namespace db
