#include "DatabaseBoundary.h"

// Shows a failure as a critical message, using a database error's own message when there is one.
void DatabaseBoundary::tell(Prompt& prompt, const std::exception& failure)
{
    const auto* refused = dynamic_cast<const db::Error*>(&failure);
    prompt.tell(refused ? refused->message() : QString::fromUtf8(failure.what()),
                QStringLiteral("Critical Error"), QMessageBox::Critical);
}
