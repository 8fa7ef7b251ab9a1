#pragma once

#include <QObject>
#include <functional>

class QLineEdit;

// The search box of a list window: Enter (either key) runs the search and Down moves into the
// results, so the clerk types, presses Enter and walks the list without the mouse. The box
// keeps its Enter from EnterMovesFocus.
class SearchBox : public QObject {
    Q_OBJECT

public:
    struct Keys {
        std::function<void()> enter;
        // True when the results took the focus; otherwise Down is the box's own.
        std::function<bool()> down;
    };

    static void install(QLineEdit* box, Keys keys);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SearchBox(QLineEdit* box, Keys keys);

    Keys keys_;
};
