/*
 * Filters key presses on a line edit: either Enter key runs the enter callback and is consumed,
 * and Down is consumed only when the down callback says the results took the focus.
 */
#include "SearchBox.h"

#include "EnterMovesFocus.h"

#include <QKeyEvent>
#include <QLineEdit>

SearchBox::SearchBox(QLineEdit* box, Keys keys)
    : QObject(box)
    , keys_(std::move(keys))
{}

void SearchBox::install(QLineEdit* box, Keys keys)
{
    // The filter is parented to the box, so it is deleted together with it.
    box->installEventFilter(new SearchBox(box, std::move(keys)));
    EnterMovesFocus::keepsEnter(box);
}

bool SearchBox::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        keys_.enter();
        return true;
    }
    return key == Qt::Key_Down && keys_.down();
}
