/*
 * Keyboard and mouse tests for the ListingDialog pick list, driven against a fixed set of six
 * doctors. Each test gets its dialog from show(), which builds, shows and activates it and hands
 * back the filter box and grid found by object name. visibleCodes() then reads the codes of the
 * grid rows that are not hidden, so each test can compare what a user would see. Data-driven slots
 * pair each *_data table with the test of the same name.
 */
#include "ListingDialog.h"

#include <QLineEdit>
#include <QTableView>
#include <QtTest>

// The pick list that clerks drive from the keyboard all day.
class TestListingDialog : public QObject {
    Q_OBJECT

private slots:
    void typingFilters_data();
    void typingFilters();
    void beginningsComeBeforeLaterWords();
    void downThenEnterPicks_data();
    void downThenEnterPicks();
    void doubleClickPicks();
    void escapeCancels();
    void enterWithNothingShownKeepsTheListOpen();
    void typingInTheGridGoesOnFiltering();

private:
    // Bundles the dialog, which it owns, with non-owning pointers to two of its children;
    // findChild yields null if an object name does not match.
    struct Shown {
        std::unique_ptr<ListingDialog> dialog;
        QLineEdit* filter;
        QTableView* grid;
    };
    static Shown show(const QString& filter = {});
    static QStringList visibleCodes(const Shown& list);
};

namespace {

// Codes share prefixes (11xx) and names share first words (DE, SANT…), so prefix, word-start and
// in-word matching can each be told apart.
const QList<ListingEntry> doctors = {
    {"1101", "VILLAREAL, CORAZON MENDOZA"}, {"1102", "SANTILLAN, ERNESTO BAUTISTA"},
    {"1103", "DE GUZMAN, PATRICIA LUNA"},   {"1104", "YAP, ALBERT CHUA"},
    {"1201", "DE LEON, MARIO CRUZ"},        {"2101", "SANTOS, ANA REYES"},
};

} // namespace

// The prefilled text goes in before the dialog is shown, as if the caller had already typed it. If
// activation times out it only warns, so key events may then reach an inactive window.
TestListingDialog::Shown TestListingDialog::show(const QString& filter)
{
    Shown list{std::make_unique<ListingDialog>("Doctors", doctors, filter), nullptr, nullptr};
    list.filter = list.dialog->findChild<QLineEdit*>("txtFilter");
    list.grid = list.dialog->findChild<QTableView*>("grdListing");
    list.dialog->show();
    list.dialog->activateWindow();
    if (!QTest::qWaitForWindowActive(list.dialog.get()))
        qWarning("the listing did not become active");
    return list;
}

// Walks every model row and keeps column 0 of those the view has not hidden, in model order.
QStringList TestListingDialog::visibleCodes(const Shown& list)
{
    QStringList codes;
    for (int row = 0; row < list.grid->model()->rowCount(); ++row)
        if (!list.grid->isRowHidden(row))
            codes << list.grid->model()->index(row, 0).data().toString();
    return codes;
}

void TestListingDialog::typingFilters_data()
{
    QTest::addColumn<QString>("prefilled");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("visible");

    QTest::newRow("nothing typed")
        << ""
        << "" << QStringList{"1101", "1102", "1103", "1104", "1201", "2101"};
    // The trailing space is kept, so only names whose word is exactly "DE" followed by another
    // word match: 1103 and 1201.
    QTest::newRow("last name, lower case") << ""
                                           << "de " << QStringList{"1103", "1201"};
    QTest::newRow("code prefix") << ""
                                 << "11" << QStringList{"1101", "1102", "1103", "1104"};
    // "SANT" plus "i" gives "SANTI", which drops SANTOS and keeps SANTILLAN.
    QTest::newRow("pre-filled, typed on") << "SANT"
                                          << "i" << QStringList{"1102"};
    QTest::newRow("a later word of the name") << ""
                                              << "corazon" << QStringList{"1101"};
    QTest::newRow("inside a word does not match") << ""
                                                  << "razon" << QStringList{};
}

void TestListingDialog::typingFilters()
{
    QFETCH(QString, prefilled);
    QFETCH(QString, typed);
    QFETCH(QStringList, visible);
    const Shown list = show(prefilled);
    QTest::keyClicks(list.filter, typed);
    // The box is expected to upper-case whatever was prefilled or typed.
    QCOMPARE(list.filter->text(), (prefilled + typed).toUpper());
    QCOMPARE(visibleCodes(list), visible);
    // value(0) gives an empty string when nothing is visible, so an empty list expects no chosen
    // code.
    QCOMPARE(list.dialog->chosenCode(), visible.value(0));
}

void TestListingDialog::beginningsComeBeforeLaterWords()
{
    const QList<ListingEntry> items{{"LR01", "BARRIER LASER RETINOPEXY"},
                                    {"LR02", "LASER TRABECULOPLASTY"},
                                    {"LR03", "YAG LASER CAPSULOTOMY"},
                                    {"LR04", "A-SCAN BIOMETRY"}};
    // Every model row is read here without a hidden check, so the expectation holds only if the
    // model itself holds just the three matches. LR02 starts with LASER and comes first; LR01 and
    // LR03 match on a later word and keep their listed order.
    ListingDialog dialog("Items", items, "LASER");
    auto* grid = dialog.findChild<QTableView*>("grdListing");
    QStringList shown;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        shown << grid->model()->index(row, 0).data().toString();
    QCOMPARE(shown, QStringList({"LR02", "LR01", "LR03"}));
    QCOMPARE(dialog.chosenCode(), QString("LR02"));
}

void TestListingDialog::downThenEnterPicks_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("downs");
    QTest::addColumn<QString>("picked");

    QTest::newRow("Enter in the filter takes the first") << "de" << 0 << "1103";
    QTest::newRow("Down enters the grid on the first") << "de" << 1 << "1103";
    QTest::newRow("second Down moves to the next") << "de" << 2 << "1201";
    // With two visible rows, the third and fourth Down stay on 1201.
    QTest::newRow("Down past the last stays") << "de" << 4 << "1201";
    // "santos" leaves only 2101 visible, so Down must land on it and not on the hidden rows above.
    QTest::newRow("hidden rows are skipped") << "santos" << 2 << "2101";
}

void TestListingDialog::downThenEnterPicks()
{
    QFETCH(QString, typed);
    QFETCH(int, downs);
    QFETCH(QString, picked);
    const Shown list = show();
    QTest::keyClicks(list.filter, typed);
    QWidget* focus = list.filter;
    for (int i = 0; i < downs; ++i) {
        QTest::keyClick(focus, Qt::Key_Down);
        // The first Down moves focus from the filter into the grid, so later keys go to whichever
        // widget now has focus.
        focus = QApplication::focusWidget();
    }
    if (downs > 0)
        QCOMPARE(focus, list.grid);
    QTest::keyClick(focus, Qt::Key_Return);
    QCOMPARE(list.dialog->result(), int(QDialog::Accepted));
    QCOMPARE(list.dialog->chosenCode(), picked);
}

void TestListingDialog::doubleClickPicks()
{
    const Shown list = show();
    // With no filter all rows show; row 3, column 1 is the name cell of 1104.
    const QRect cell = list.grid->visualRect(list.grid->model()->index(3, 1));
    // A real double click arrives as a press, a release, then the double click.
    QTest::mouseClick(list.grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(list.grid->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(list.dialog->result(), int(QDialog::Accepted));
    QCOMPARE(list.dialog->chosenCode(), QString("1104"));
}

void TestListingDialog::escapeCancels()
{
    // Escape cancels even with filter text present.
    const Shown list = show("DE");
    QTest::keyClick(list.filter, Qt::Key_Escape);
    QVERIFY(!list.dialog->isVisible());
    QCOMPARE(list.dialog->result(), int(QDialog::Rejected));
}

void TestListingDialog::enterWithNothingShownKeepsTheListOpen()
{
    // "ZZ" matches no code or name word, so Enter has nothing to pick.
    const Shown list = show("ZZ");
    QTest::keyClick(list.filter, Qt::Key_Return);
    QVERIFY(list.dialog->isVisible());
    QVERIFY(list.dialog->chosenCode().isEmpty());
}

void TestListingDialog::typingInTheGridGoesOnFiltering()
{
    const Shown list = show();
    QTest::keyClick(list.filter, Qt::Key_Down);
    // Letters typed while the grid has focus are expected to go to the filter, upper-cased, and
    // move focus back to it; "YA" leaves only YAP.
    QTest::keyClicks(list.grid, "ya");
    QCOMPARE(list.filter->text(), QString("YA"));
    QCOMPARE(QApplication::focusWidget(), list.filter);
    QCOMPARE(visibleCodes(list), QStringList{"1104"});
}

// The generated moc file has to be included here because the Q_OBJECT class is declared in this
// .cpp.
QTEST_MAIN(TestListingDialog)
#include "tst_listingdialog.moc"
