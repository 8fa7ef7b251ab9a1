/*
 * Tests EnterMovesFocus on a real, shown form. After install, Return in a line edit moves focus to
 * the next control in layout order. keepsEnter exempts a single box, and a button keeps focus and
 * its own Return. init builds and shows a fresh form before each test row and cleanup deletes it,
 * so every row starts from the same focus state.
 */
#include "ui/EnterMovesFocus.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

// A form of two boxes, a box that handles Enter itself, a grid and a button, in that order.
class TestEnterMovesFocus : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void enterGoesOnWhereTheFormLeavesIt_data();
    void enterGoesOnWhereTheFormLeavesIt();
    void gridEditorsKeepTheirEnter();

private:
    QWidget* form_ = nullptr;
};

void TestEnterMovesFocus::init()
{
    form_ = new QWidget;
    auto* layout = new QVBoxLayout(form_);
    for (const char* name : {"first", "second", "keeper"}) {
        auto* box = new QLineEdit;
        box->setObjectName(name);
        layout->addWidget(box);
    }
    auto* grid = new QTableWidget(2, 2);
    grid->setObjectName("grid");
    layout->addWidget(grid);
    auto* button = new QPushButton("OK");
    button->setObjectName("button");
    layout->addWidget(button);
    // keepsEnter is applied only to the third box, so the row starting at "second" still lands on
    // it while the row starting on it stays put.
    EnterMovesFocus::install(form_);
    EnterMovesFocus::keepsEnter(form_->findChild<QWidget*>("keeper"));
    form_->show();
    // Key events and focus changes only behave as a user would see them in an active window;
    // without this wait focusWidget can still be null when a row compares it.
    QVERIFY(QTest::qWaitForWindowActive(form_));
}

void TestEnterMovesFocus::cleanup()
{
    delete form_;
}

void TestEnterMovesFocus::enterGoesOnWhereTheFormLeavesIt_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::newRow("box to the next box") << "first"
                                         << "second";
    QTest::newRow("box to the box after it") << "second"
                                             << "keeper";
    QTest::newRow("a box that keeps Enter stays") << "keeper"
                                                  << "keeper";
    QTest::newRow("a button stays") << "button"
                                    << "button";
}

void TestEnterMovesFocus::enterGoesOnWhereTheFormLeavesIt()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    auto* start = form_->findChild<QWidget*>(from);
    start->setFocus();
    // setFocus can take effect only after pending events are processed, so QTRY_COMPARE polls
    // until the start widget really holds focus before the key is sent.
    QTRY_COMPARE(QApplication::focusWidget(), start);
    QTest::keyClick(start, Qt::Key_Return);
    // The button row shows Return is not taken from a button, which keeps using it itself rather
    // than passing focus on.
    QCOMPARE(QApplication::focusWidget()->objectName(), to);
}

void TestEnterMovesFocus::gridEditorsKeepTheirEnter()
{
    auto* grid = form_->findChild<QTableWidget*>("grid");
    grid->setFocus();
    grid->setCurrentCell(0, 0);
    grid->setItem(0, 0, new QTableWidgetItem);
    // editItem opens a delegate editor inside the grid and gives it focus. That editor is a line
    // edit on the form, yet its Return must commit the cell rather than move on.
    grid->editItem(grid->item(0, 0));
    QWidget* editor = QApplication::focusWidget();
    QVERIFY(qobject_cast<QLineEdit*>(editor));
    QTest::keyClicks(editor, "12");
    QTest::keyClick(editor, Qt::Key_Return);
    // The typed text reaches the item only once the editor commits, which can be queued, so the
    // comparison polls.
    QTRY_COMPARE(grid->item(0, 0)->text(), QString("12"));
    // After the commit focus stays in the grid or one of its children, such as its viewport, and
    // has not jumped on to the button.
    QVERIFY(grid->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == grid);
}

QTEST_MAIN(TestEnterMovesFocus)
#include "tst_entermovesfocus.moc"
