/*
 * Tests the smaller pick dialogs (frmPatientList, frmListCashComm and frmDisplayOutPatient)
 * against one session fixture shared by the whole test case. A RecordingNavigator installed in the
 * context records the forms and requests a dialog hands on, instead of opening them. init resets
 * that navigator and the fixture's prompt log before each test, so counts start at zero. Each test
 * builds a dialog, drives it with key clicks or its public calls, then checks the grid, the values
 * handed back, the dialog result and any message shown.
 */
#include "PatientGrid.h"
#include "RecordingNavigator.h"
#include "SessionFixture.h"
#include "SessionState.h"
#include "frmDisplayOutPatient.h"
#include "frmListCashComm.h"
#include "frmListPatient.h"
#include "frmPatientList.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// The smaller pick lists: what each hands back, and what it refuses.
class TestPickLists : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void assessmentListReturns_data();
    void assessmentListReturns();
    void assessmentListTypesCapitals();
    void cashLinkChoosesIntoThePatientList();
    void displayWindowSearchesAndPicks();
    void displayWindowWithoutMatchPicksNothing();
    void displayWindowEnterPicksTheFirstRow();
    void displayWindowVisitGoneSinceListedStaysOpen();

private:
    QString first(const QString& statement) const;

    std::unique_ptr<SessionFixture> fixture_;
    // The context keeps this member's address from initTestCase on. It is therefore reset by
    // assignment, never replaced, and it must outlive the fixture that refers to it.
    RecordingNavigator navigator_;
};

void TestPickLists::initTestCase()
{
    fixture_ = std::make_unique<SessionFixture>();
    fixture_->scriptLogIn();
    QVERIFY(fixture_->startUp());
    fixture_->context.setNavigator(&navigator_);
}

void TestPickLists::cleanupTestCase()
{
    fixture_.reset();
}

void TestPickLists::init()
{
    // Assigning a new value keeps the address the context holds while dropping the previous test's
    // records.
    navigator_ = RecordingNavigator();
    fixture_->prompt.clear();
}

// The first field of the first row; a statement that finds nothing fails the test.
QString TestPickLists::first(const QString& statement) const
{
    // Reads the first field of the first row. An empty value counts as nothing found, even when a
    // row exists.
    const QString found = fixture_->connect()->open(statement).field(0).toString();
    if (found.isEmpty())
        QTest::qFail(qPrintable("nothing found by " + statement), __FILE__, __LINE__);
    return found;
}

void TestPickLists::assessmentListReturns_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("finder");   // the search text
    QTest::addColumn<QString>("expected"); // empty: refused
    // The statement ends at the flag's comparison, so each row appends 1 or 0. It picks an
    // undischarged admission with that flag set or clear.
    const QString cashBasis = "Select top 1 p.IdNum from Patient_Data..tbPatient p join "
                              "Patient_Data..tbPatient2 x on x.IdNum = p.IdNum where p.DcrDate "
                              "is null and x.OkeyLR = ";
    QTest::newRow("admission under cash basis") << 3 << cashBasis + "1"
                                                << "admission";
    QTest::newRow("admission not under cash basis") << 3 << cashBasis + "0"
                                                    << "";
    // The walk-in row's finder just returns the number, which the list must hand back unchanged.
    QTest::newRow("walk-in gives its hospital number") << 1 << "Select 'T500059'"
                                                       << "T500059";
}

void TestPickLists::assessmentListReturns()
{
    QFETCH(int, option);
    QFETCH(QString, finder);
    QFETCH(QString, expected);

    const QString search = first(finder);
    frmPatientList list(fixture_->context);
    // Option and search text are set before Form_Load, which fills the grid from them.
    list.setListOption(option);
    list.setSearchString(search);
    list.Form_Load();
    auto* grid = list.findChild<PatientGrid*>("grdPatient");
    QCOMPARE(grid->rowCount(), 1);
    // Listed before the list shows, the columns still take their shares of its width.
    list.show();
    // Each of the five columns must be at least as wide as its header needs once the list is
    // shown.
    for (int column = 0; column < 5; ++column)
        QVERIFY2(grid->columnWidth(column) >= grid->horizontalHeader()->sectionSizeHint(column),
                 qPrintable(grid->heading(column) + QStringLiteral(" is cut")));
    // Enter on the grid chooses its single row.
    QTest::keyClick(grid, Qt::Key_Return);
    // The refusal path: one information prompt with the fixed text and title, the list marked
    // cancelled, and the dialog rejected.
    if (expected.isEmpty()) {
        QCOMPARE(fixture_->prompt.shown().size(), 1);
        const Prompt::Shown& shown = fixture_->prompt.shown().first();
        QCOMPARE(shown.text, QString("Patient is not Under Cash Basis. Use Post Charges Option."));
        QCOMPARE(shown.title, QString("Message Alert"));
        QCOMPARE(shown.icon, QMessageBox::Information);
        QVERIFY(list.isCancel());
        QCOMPARE(list.result(), int(QDialog::Rejected));
        return;
    }
    QVERIFY(fixture_->prompt.shown().isEmpty());
    QVERIFY(!list.isCancel());
    // The "admission" marker means the list must hand back the admission number it was searched
    // with.
    QCOMPARE(list.HospNumber(), expected == "admission" ? search : expected);
    QCOMPARE(list.result(), int(QDialog::Accepted));
}

void TestPickLists::assessmentListTypesCapitals()
{
    frmPatientList list(fixture_->context);
    list.setListOption(1);
    list.Form_Load();
    auto* box = list.findChild<QLineEdit*>("txtSearch");
    box->clear();
    // Typed lower-case text, apostrophe included, shows in capitals, and the grid refills to the
    // one matching walk-in.
    QTest::keyClicks(box, "o'con");
    QCOMPARE(box->text(), QString("O'CON"));
    auto* grid = list.findChild<PatientGrid*>("grdPatient");
    QCOMPARE(grid->rowCount(), 1);
    QCOMPARE(grid->text(0, 1), QString("T500059"));
    QVERIFY(list.findChild<QPushButton*>("cmdAddWalkin")->isEnabled());
    // Adding a walk-in hands off to the navigator exactly once and leaves the list marked
    // cancelled.
    list.findChild<QPushButton*>("cmdAddWalkin")->click();
    QCOMPARE(navigator_.walkInRegistrations, 1);
    QVERIFY(list.isCancel());
}

void TestPickLists::cashLinkChoosesIntoThePatientList()
{
    auto* links = new frmListCashComm(fixture_->context);
    // Search fills the grid with the cash patients. The first row's amount is shown grouped with
    // two decimals, and its receipt number is in column 4.
    links->Search();
    auto* grid = links->findChild<PatientGrid*>("grdCashPatient");
    QCOMPARE(grid->rowCount(), 4);
    QCOMPARE(grid->text(0, 5), QString("6,500.00"));
    QCOMPARE(grid->text(0, 4), QString("OR0412051"));
    grid->setCurrentCell(0, 0);
    // Enter on the first row opens frmListPatient through the navigator. That list carries the
    // receipt number and price, has the type locked to walk-in, has the patient's name in the
    // search box, and shows the add-cash-patient button.
    QTest::keyClick(grid, Qt::Key_Return);

    QCOMPARE(navigator_.shown.size(), 1);
    auto* list = qobject_cast<frmListPatient*>(navigator_.shown.first());
    QVERIFY(list);
    QCOMPARE(list->CashOrNum(), QString("OR0412051"));
    QCOMPARE(list->CashPrice(), 6500.0);
    auto* type = list->findChild<QComboBox*>("cboPatientType");
    QCOMPARE(type->currentText(), QString("Walk-In"));
    QVERIFY(!type->isEnabled());
    QCOMPARE(list->findChild<QLineEdit*>("txtTextSearch")->text(),
             QString("TOMAS, VICENTE IGNACIO"));
    QVERIFY(!list->findChild<QPushButton*>("cmdAddCashPatient")->isHidden());

    // Form_Activate must run before Process. Process sends one out-patient request joining the
    // chosen patient's number with the receipt number and price.
    list->Form_Activate();
    list->Process();
    QCOMPARE(navigator_.outRequests.size(), 1);
    QCOMPARE(navigator_.outRequests.first().Idnumber, QString("T500026"));
    QCOMPARE(navigator_.outRequests.first().CashOrNum, QString("OR0412051"));
    QCOMPARE(navigator_.outRequests.first().CashPrice, 6500.0);
    delete list;
}

void TestPickLists::displayWindowSearchesAndPicks()
{
    frmDisplayOutPatient display(fixture_->context);
    // The title goes to the window title and, after three leading spaces, to lblTitle1.
    display.DisplayWindowSetup("Registered OPD List", "Up,Down,PgUp & PgDown Keys to Scroll",
                               "  FullName       |  BillingDate  |  AdmDate |  Admission#  ",
                               "3500,1000,1000,1000", "600,,,", 4, 2, 0, 1);
    QCOMPARE(display.windowTitle(), QString("Registered OPD List"));
    QCOMPARE(display.findChild<QLabel*>("lblTitle1")->text(), QString("   Registered OPD List"));
    auto* box = display.findChild<QLineEdit*>("txtSearch");
    // Typing filters the registered list as the keys arrive. lblCount shows the number of rows
    // left.
    QTest::keyClicks(box, "mu");
    auto* grid = display.findChild<PatientGrid*>("grdPatients");
    QCOMPARE(grid->rowCount(), 4);
    QCOMPARE(display.findChild<QLabel*>("lblCount")->text(), QString("4"));
    grid->setCurrentCell(0, 0);
    // Enter on a grid row accepts the dialog and exposes that row's numbers and dates through the
    // Picked getters.
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(display.result(), int(QDialog::Accepted));
    QCOMPARE(display.PickedIdNum(), QString("OP1000217"));
    QCOMPARE(display.PickedHospNum(), QString("00100298"));
    QCOMPARE(display.PickedAdmDate(), QString("12/03/2026 03:29:00 PM"));
    QCOMPARE(display.PickedDcrDate(), QString("12/03/2026 04:35:00 PM"));
}

void TestPickLists::displayWindowWithoutMatchPicksNothing()
{
    frmDisplayOutPatient display(fixture_->context);
    auto* box = display.findChild<QLineEdit*>("txtSearch");
    // With no rows, Enter in the box or on the grid picks nothing and the dialog is not accepted.
    QTest::keyClicks(box, "zzq");
    auto* grid = display.findChild<PatientGrid*>("grdPatients");
    QCOMPARE(grid->rowCount(), 0);
    QCOMPARE(display.findChild<QLabel*>("lblCount")->text(), QString("0"));
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(grid, Qt::Key_Return);
    QVERIFY(display.PickedIdNum().isEmpty());
    QVERIFY(display.result() != int(QDialog::Accepted));
}

// With AutoSearch, Enter in the search box picks the first row of the refill.
void TestPickLists::displayWindowEnterPicksTheFirstRow()
{
    frmDisplayOutPatient display(fixture_->context);
    auto* box = display.findChild<QLineEdit*>("txtSearch");
    QTest::keyClicks(box, "mu");
    auto* grid = display.findChild<PatientGrid*>("grdPatients");
    // After the refill the first row is already current, so Enter in the box needs no grid move.
    QCOMPARE(grid->currentRow(), 0);
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(display.result(), int(QDialog::Accepted));
    QCOMPARE(display.PickedIdNum(), QString("OP1000217"));
    QCOMPARE(display.PickedHospNum(), QString("00100298"));
}

void TestPickLists::displayWindowVisitGoneSinceListedStaysOpen()
{
    frmDisplayOutPatient display(fixture_->context);
    auto* box = display.findChild<QLineEdit*>("txtSearch");
    QTest::keyClicks(box, "mu");
    auto* grid = display.findChild<PatientGrid*>("grdPatients");
    QCOMPARE(grid->rowCount(), 4);
    // Column 1 of the first row holds the visit number. It is deleted through a second connection
    // after the list was filled.
    const QString visit = grid->text(0, 1);
    auto breaking = fixture_->connect();
    breaking->execute("DELETE FROM Patient_Data..tbOutpatient WHERE IdNum = '" + visit + "'");
    // Picking a visit that is gone leaves the dialog open, not accepted, with nothing picked.
    QTest::keyClick(box, Qt::Key_Return);
    QVERIFY(display.result() != int(QDialog::Accepted));
    QVERIFY(display.PickedIdNum().isEmpty());
    QVERIFY(display.PickedHospNum().isEmpty());
}

QTEST_MAIN(TestPickLists)
#include "tst_picklists.moc"
