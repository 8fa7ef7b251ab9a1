/*
 * Builds the exception text as the message, then a newline, "Statement: " and the statement.
 */
#include "Error.h"

namespace db {

Error::Error(const QString& message, const QString& statement, Kind kind)
    : std::runtime_error((message + QStringLiteral("\nStatement: ") + statement).toStdString())
    , message_(message)
    , statement_(statement)
    , kind_(kind)
{}

} // namespace db
