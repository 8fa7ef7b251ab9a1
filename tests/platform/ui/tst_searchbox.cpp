/*
 * Checks how SearchBox::install routes keys in a search box placed on a form that uses
 * EnterMovesFocus. Return and keypad Enter call the enter callback once and leave focus in the box
 * rather than moving on to the list. Down asks the down callback, which moves focus into the list
 * only when the row says there are results.
 */
#include "ui/EnterMovesFocus.h"
#include "ui/SearchBox.h"

#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>
#include <QtTest>

// A list window in miniature: a search box over its results, on a form whose Enter moves on.
class TestSearchBox : public QObject {
    Q_OBJECT

private slots:
    void keysOfTheSearchBox_data();
    void keysOfTheSearchBox();
};

void TestSearchBox::keysOfTheSearchBox_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("results");
    QTest::addColumn<int>("searches");
    QTest::addColumn<bool>("inResults");

    // Each row gives the key, whether results exist, how many searches must run and whether focus
    // must end in the list.
    QTest::newRow("Enter searches") << int(Qt::Key_Return) << true << 1 << false;
    QTest::newRow("keypad Enter searches") << int(Qt::Key_Enter) << true << 1 << false;
    QTest::newRow("Down goes into the results") << int(Qt::Key_Down) << true << 0 << true;
    QTest::newRow("Down without results stays") << int(Qt::Key_Down) << false << 0 << false;
}

void TestSearchBox::keysOfTheSearchBox()
{
    QFETCH(int, key);
    QFETCH(bool, results);
    QFETCH(int, searches);
    QFETCH(bool, inResults);
    QWidget form;
    auto* box = new QLineEdit(&form);
    auto* list = new QListWidget(&form);
    auto* after = new QLineEdit(&form);
    auto* layout = new QVBoxLayout(&form);
    for (QWidget* control :
         {static_cast<QWidget*>(box), static_cast<QWidget*>(list), static_cast<QWidget*>(after)})
        layout->addWidget(control);
    EnterMovesFocus::install(&form);
    int searched = 0;
    // The down callback returns whether it took the key; when results is false it returns false
    // without moving focus, so focus stays in the box.
    SearchBox::install(box, {.enter = [&searched] { ++searched; },
                             .down =
                                 [list, results] {
                                     if (!results)
                                         return false;
                                     list->setFocus();
                                     return true;
                                 }});
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    box->setFocus();
    // The key is stored as int in the table and converted back with Qt::Key here.
    QTest::keyClick(box, Qt::Key(key));
    QCOMPARE(searched, searches);
    // For the Enter rows focus still on the box shows Enter was consumed by the search and not
    // passed on to move focus to the list below.
    QCOMPARE(QApplication::focusWidget(), inResults ? static_cast<QWidget*>(list) : box);
}

QTEST_MAIN(TestSearchBox)
#include "tst_searchbox.moc"
