#pragma once

#include <QPushButton>
#include <QString>

// A dialog's named command button that Enter in a box never presses by default.
inline QPushButton* commandButton(const char* name, const QString& caption)
{
    auto* push = new QPushButton(caption);
    push->setObjectName(QString::fromLatin1(name));
    push->setAutoDefault(false);
    return push;
}
