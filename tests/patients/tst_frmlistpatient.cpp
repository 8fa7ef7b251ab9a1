/*
 * Drives the patient list window over a fixture session and checks three things: the
 * stored-procedure call each search sends, how the result grid is filled, and which entry Process
 * opens or refuses with which prompt. Each test gets a fresh fixture that is logged in and
 * started, with the recording navigator attached before the window is built, so requests land in
 * navigator_ instead of opening windows. searchFor clears the connection trace just before Search,
 * and lastSearch then takes the newest traced call with the search prefix. Prompts the window
 * raises are read back from the fixture's prompt list instead of being shown.
 */
#include "PatientGrid.h"
#include "RecordingNavigator.h"
#include "SessionFixture.h"
#include "SessionState.h"
#include "Statements.h"
#include "db/Error.h"
#include "frmListPatient.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using Type = frmListPatient::PatientTypeIndex;
using SearchBy = frmListPatient::SearchByIndex;

// The patient list on the demo hospital: what it searches, and what Process lets through.
class TestFrmListPatient : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void searchStatement_data();
    void searchStatement();
    void typedLettersBecomeCapitals();
    void noMatchTellsAndKeepsTheGridEmpty();
    void processRefusals_data();
    void processRefusals();
    void admissionGoneSinceListed();
    void processOpensRequestEntry();
    void processOpensOutRequestEntry_data();
    void processOpensOutRequestEntry();
    void activityTexts();
    void lockedTrailIsToldOnceAndOpensNothing();

private:
    QString first(const QString& statement) const;
    void searchFor(Type type, SearchBy searchBy, const QString& text, bool previous = false);
    QString lastSearch() const;

    // Rebuilt by every init and dropped by every cleanup, so no database change made by one test
    // reaches the next.
    std::unique_ptr<SessionFixture> fixture_;
    RecordingNavigator navigator_;
    // A QPointer reads null once the window is destroyed, which lets tests check whether a command
    // closed it and lets cleanup delete it either way.
    QPointer<frmListPatient> list_;
};

void TestFrmListPatient::init()
{
    fixture_ = std::make_unique<SessionFixture>();
    fixture_->scriptLogIn();
    // A failed start-up fails the test here, before any window exists.
    QVERIFY(fixture_->startUp());
    // navigator_ lives as long as the test object, so records from the previous test are wiped
    // here.
    navigator_ = RecordingNavigator();
    // Attached before the window is built, so whatever the window asks of the context's navigator
    // is recorded here.
    fixture_->context.setNavigator(&navigator_);
    list_ = new frmListPatient(fixture_->context);
    // Prompts raised while logging in and starting up are dropped, so each test counts only the
    // prompts its own steps cause.
    fixture_->prompt.clear();
}

void TestFrmListPatient::cleanup()
{
    // The window goes first, while the fixture whose context it was built with still exists.
    delete list_;
    fixture_.reset();
}

// The first field of the first row; a statement that finds nothing fails the test.
QString TestFrmListPatient::first(const QString& statement) const
{
    // qFail only records the failure and does not leave this function, so the empty string still
    // goes back; processRefusals checks it again before using it.
    const QString found = fixture_->connect()->open(statement).field(0).toString();
    if (found.isEmpty())
        QTest::qFail(qPrintable("nothing found by " + statement), __FILE__, __LINE__);
    return found;
}

void TestFrmListPatient::searchFor(Type type, SearchBy searchBy, const QString& text, bool previous)
{
    // The type is locked before the search fields are set, and the previous-registrations box is
    // set last, so all of them are in place when Search runs.
    list_->lockPatientType(type);
    list_->setSearchBy(searchBy);
    list_->setSearchText(text);
    list_->findChild<QCheckBox*>("chkPrevious")->setChecked(previous);
    // Cleared just before Search, so the trace holds only the statements this one search sends.
    fixture_->session->connection->trace().clear();
    list_->Search();
}

QString TestFrmListPatient::lastSearch() const
{
    // With the trace cleared by searchFor, the newest call with this prefix is the one the last
    // Search made.
    return Statements::lastStartingWith(fixture_->session->connection->trace(),
                                        "Clinical_area..sp_Laser_Get_");
}

void TestFrmListPatient::searchStatement_data()
{
    // Enum values are stored as ints and cast back in the test.
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("searchBy");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("previous");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("listedName"); // a name among the rows found

    // The comparison is exact, so letter case, spacing and quoting in these expected texts must
    // match what the window sends. Examples: an apostrophe is doubled ("O'CON" becomes 'O''CON').
    // "SMITH,JOHN" is split at the comma into 'SMITH' and 'JOHN' and switches to the first-name
    // call. The out-patient third argument is 'Y' with the box clear and 'N' with it checked.
    // In-patients send '' there, and walk-ins send no third argument.
    const QString call = "Clinical_area..sp_Laser_Get_";
    QTest::newRow("empty text ignores search-by")
        << int(Type::InPatient) << int(SearchBy::HospitalNo) << "" << false << call + "Patient 'I'"
        << "SMITH, JOHN ROBERT CRUZ";
    QTest::newRow("in-patient last name")
        << int(Type::InPatient) << int(SearchBy::LastName) << "SMI" << false
        << call + "Patientbylastname 'I','SMI',''"
        << "SMITH, JOHN ROBERT CRUZ";
    QTest::newRow("out-patient current visits")
        << int(Type::OutPatient) << int(SearchBy::LastName) << "MU" << false
        << call + "Patientbylastname 'O','MU', 'Y'" << QString::fromUtf8("MUÑOZ, MA. LOURDES PEÑA");
    QTest::newRow("out-patient with previous registrations")
        << int(Type::OutPatient) << int(SearchBy::LastName) << "MU" << true
        << call + "Patientbylastname 'O','MU', 'N'" << QString::fromUtf8("MUÑOZ, MA. LOURDES PEÑA");
    QTest::newRow("walk-in with apostrophe")
        << int(Type::WalkIn) << int(SearchBy::LastName) << "O'CON" << false
        << call + "Patientbylastname 'W','O''CON'"
        << "O'CONNOR, BRIDGET ALVAREZ";
    QTest::newRow("in-patient comma")
        << int(Type::InPatient) << int(SearchBy::LastName) << "SMITH,JOHN" << false
        << call + "patientbyfirstname 'I','SMITH','JOHN'"
        << "SMITH, JOHN ROBERT CRUZ";
    // The text after the comma keeps its leading blank, so ' BRIDGET' is sent as typed.
    QTest::newRow("blank after comma is sent")
        << int(Type::WalkIn) << int(SearchBy::LastName) << "O'CONNOR, BRIDGET" << false
        << call + "Patientbyfirstname 'W','O''CONNOR',' BRIDGET'"
        << "O'CONNOR, BRIDGET ALVAREZ";
    QTest::newRow("admission number") << int(Type::InPatient) << int(SearchBy::AdmissionNo)
                                      << "400044" << false << call + "Patientbyidnum 'I','400044'"
                                      << "SMITH, JOHN ROBERT CRUZ";
    QTest::newRow("hospital number") << int(Type::WalkIn) << int(SearchBy::HospitalNo) << "T500059"
                                     << false << call + "Patientbyhospnum 'W','T500059'"
                                     << "O'CONNOR, BRIDGET ALVAREZ";
}

void TestFrmListPatient::searchStatement()
{
    QFETCH(int, type);
    QFETCH(int, searchBy);
    QFETCH(QString, text);
    QFETCH(bool, previous);
    QFETCH(QString, statement);
    QFETCH(QString, listedName);

    searchFor(Type(type), SearchBy(searchBy), text, previous);
    QCOMPARE(lastSearch(), statement);
    QVERIFY(fixture_->prompt.shown().isEmpty());
    // Column 2 holds the patient name, so each row's name is gathered from it and the expected one
    // must be among them.
    auto* grid = list_->findChild<PatientGrid*>("mfgrdPatient");
    QStringList names;
    for (int row = 0; row < grid->rowCount(); ++row)
        names.append(grid->text(row, 2));
    QVERIFY2(names.contains(listedName), qPrintable(names.join(" / ")));
    // A search that lists rows must leave Process enabled.
    QVERIFY(list_->findChild<QPushButton*>("cmdProcess")->isEnabled());
    // Every visible column must be at least as wide as its heading's size hint, so no heading is
    // cut off.
    for (int column = 0; column < grid->columnCount(); ++column)
        if (!grid->isColumnHidden(column))
            QVERIFY2(grid->columnWidth(column) >= grid->horizontalHeader()->sectionSizeHint(column),
                     qPrintable(grid->heading(column) + " is cut"));
}

void TestFrmListPatient::typedLettersBecomeCapitals()
{
    auto* box = list_->findChild<QLineEdit*>("txtTextSearch");
    // Lower-case keystrokes must come out as capitals in the box.
    QTest::keyClicks(box, "dela cruz");
    QCOMPARE(box->text(), QString("DELA CRUZ"));
}

void TestFrmListPatient::noMatchTellsAndKeepsTheGridEmpty()
{
    // The first search fills the grid, so the second, unmatched search shows that old rows are
    // cleared and not left behind.
    searchFor(Type::InPatient, SearchBy::LastName, "SMI");
    searchFor(Type::InPatient, SearchBy::LastName, "ZZ'Q");
    QCOMPARE(lastSearch(), QString("Clinical_area..sp_Laser_Get_Patientbylastname 'I','ZZ''Q',''"));
    QCOMPARE(fixture_->prompt.shown().size(), 1);
    QCOMPARE(fixture_->prompt.shown().first().text, QString("No Existing Patient Found."));
    QCOMPARE(fixture_->prompt.shown().first().title, QString("Message"));
    auto* grid = list_->findChild<PatientGrid*>("mfgrdPatient");
    QCOMPARE(grid->rowCount(), 0);
    QVERIFY(!list_->findChild<QPushButton*>("cmdProcess")->isEnabled());
    // Return on the empty grid must neither open an entry nor raise a second prompt.
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(fixture_->prompt.shown().size(), 1);
    QVERIFY(navigator_.requests.isEmpty() && navigator_.outRequests.isEmpty());
}

void TestFrmListPatient::processRefusals_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("finder");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("icon");

    // Each finder picks one current admission (no DcrDate) or outpatient visit in the state its
    // refusal needs; the window is expected to refuse it.
    const QString current = "Select top 1 p.IdNum from Patient_Data..tbPatient p join "
                            "Patient_Data..tbPatient2 x on x.IdNum = p.IdNum where p.DcrDate is "
                            "null and ";
    // Texts and titles are compared exactly as the window shows them, character for character,
    // including the backquote.
    QTest::newRow("billed")
        << int(Type::InPatient) << current + "p.BillingDate is not null and x.OkeyLR = 0"
        << "Patient`s account has already been closed.\nIf you have charges to make, pls. "
           "notify the billing for further instructions."
        << "Message" << int(QMessageBox::NoIcon);
    QTest::newRow("cash basis")
        << int(Type::InPatient) << current + "p.BillingDate is null and x.OkeyLR = 1"
        << "Patient`s account has been placed under cash basis.\nPls. refer to Credit and "
           "Collection Dept. for further instructions."
        << "Message" << int(QMessageBox::NoIcon);
    QTest::newRow("cleared")
        << int(Type::InPatient)
        << current + "p.BillingDate is null and x.OkeyLR = 0 and p.IdNum in (select IdNum from "
                     "Station..tbDischargeClearance where RecordStatus = 1)"
        << "Patient`s already cleared."
        << "Message" << int(QMessageBox::Information);
    const QString visit = "Select top 1 IdNum from Patient_Data..tbOutpatient where ";
    QTest::newRow("walk-in visit on personal account")
        << int(Type::OutPatient)
        << visit + "InvoiceNumber is null and PatientType = 'W' and AccountNum = HospNum"
        << "Patient`s with Personal Account is Not Allowed.\nPlease Use Cash Assessment Entry "
           "Option for this Patient."
        << "Message" << int(QMessageBox::Information);
    QTest::newRow("invoiced visit")
        << int(Type::OutPatient) << visit + "InvoiceNumber is not null and LateCharges = 0"
        << "Patient's Account is Already Closed. Contact AR Departmen"
        << "Message Alert" << int(QMessageBox::Information);
    QTest::newRow("invoiced visit taking late charges")
        << int(Type::OutPatient) << visit + "InvoiceNumber is not null and LateCharges = 1"
        << "Patient's Account is Already Invoiced. Use Receivable Entry for Late Charges."
        << "Message Alert" << int(QMessageBox::Information);
}

void TestFrmListPatient::processRefusals()
{
    QFETCH(int, type);
    QFETCH(QString, finder);
    QFETCH(QString, text);
    QFETCH(QString, title);
    QFETCH(int, icon);

    // The number comes from the demo data, so the test does not rely on a fixed admission existing
    // in each state.
    const QString number = first(finder);
    QVERIFY(!number.isEmpty());
    // Previous is checked so the out-patient search also lists registrations beyond current ones
    // (the 'N' form above).
    searchFor(Type(type), SearchBy::AdmissionNo, number, true);
    QCOMPARE(list_->findChild<PatientGrid*>("mfgrdPatient")->rowCount(), 1);
    list_->Process();
    QCOMPARE(fixture_->prompt.shown().size(), 1);
    const Prompt::Shown& shown = fixture_->prompt.shown().first();
    QCOMPARE(shown.text, text);
    QCOMPARE(shown.title, title);
    QCOMPARE(int(shown.icon), icon);
    QVERIFY(navigator_.requests.isEmpty() && navigator_.outRequests.isEmpty());
    // A refusal must leave the window open.
    QVERIFY(list_);
}

void TestFrmListPatient::admissionGoneSinceListed()
{
    searchFor(Type::InPatient, SearchBy::AdmissionNo, "400044");
    // The row is deleted after it was listed, so Process must look the admission up again instead
    // of trusting the grid, and report it as not found.
    fixture_->alter("DELETE FROM Patient_Data.tbPatient WHERE IdNum = '400044'");
    list_->Process();
    QCOMPARE(fixture_->prompt.shown().size(), 1);
    QCOMPARE(fixture_->prompt.shown().first().text, QString("No Existing Patient Found."));
    QVERIFY(navigator_.requests.isEmpty());
}

void TestFrmListPatient::processOpensRequestEntry()
{
    searchFor(Type::InPatient, SearchBy::LastName, "SMITH,JOHN");
    // Return on the grid acts as Process on the current row.
    QTest::keyClick(list_->findChild<PatientGrid*>("mfgrdPatient"), Qt::Key_Return);
    QVERIFY(fixture_->prompt.shown().isEmpty());
    QCOMPARE(navigator_.requests.size(), 1);
    const RequestEntryValues& values = navigator_.requests.first();
    QCOMPARE(values.PatIdNum, QString("400044"));
    QCOMPARE(values.CashBasis, false);
    QCOMPARE(values.PatientType, QString("I"));
    QCOMPARE(values.NurseCommnunication, false);
}

void TestFrmListPatient::processOpensOutRequestEntry_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("idNumber");
    QTest::addColumn<bool>("cashBasis");
    QTest::addColumn<QString>("cashOrNum");
    QTest::addColumn<double>("cashPrice");

    // An empty idNumber means the expected id is whatever the finder returned. The second row's
    // finder only selects a literal, so "T500059" passes straight through first().
    const QString openVisit = "Select top 1 IdNum from Patient_Data..tbOutpatient where "
                              "InvoiceNumber is null and PatientType = 'O'";
    QTest::newRow("open visit") << int(Type::OutPatient) << openVisit << "" << false << "" << 0.0;
    QTest::newRow("walk-in from a cash link") << int(Type::WalkIn) << "Select 'T500059'"
                                              << "T500059" << true << "OR0412051" << 6500.0;
}

void TestFrmListPatient::processOpensOutRequestEntry()
{
    QFETCH(int, type);
    QFETCH(QString, number);
    QFETCH(QString, idNumber);
    QFETCH(bool, cashBasis);
    QFETCH(QString, cashOrNum);
    QFETCH(double, cashPrice);

    const QString found = first(number);
    // The cash number and price are set before the search. The row that sets them expects them
    // passed on with CashBasis true, and the row that sets none expects false.
    list_->setCashOrNum(cashOrNum);
    list_->setCashPrice(cashPrice);
    searchFor(Type(type), SearchBy::AdmissionNo, found);
    list_->Process();
    QVERIFY(fixture_->prompt.shown().isEmpty());
    QCOMPARE(navigator_.outRequests.size(), 1);
    const OutRequestEntryValues& values = navigator_.outRequests.first();
    // Worked through for the open visit: idNumber is "", so Idnumber must equal the id the finder
    // found.
    QCOMPARE(values.Idnumber, idNumber.isEmpty() ? found : idNumber);
    QCOMPARE(values.CashBasis, cashBasis);
    QCOMPARE(values.CashOrNum, cashOrNum);
    QCOMPARE(values.CashPrice, cashPrice);
    QCOMPARE(values.NurseCommnunication, false);
}

void TestFrmListPatient::activityTexts()
{
    // Process with nothing listed still writes its click to the activity trail.
    list_->Process();
    list_->findChild<QPushButton*>("cmdClose")->click();
    // Close may either hide the window or destroy it; the QPointer covers both.
    QVERIFY(list_.isNull() || !list_->isVisible());
    // The whole visit is one log row, with each step appended in the order taken.
    QCOMPARE(fixture_->logRows(),
             QStringList{"1001|LogIn:Open List of Patient Form; Click Process; "
                         "Click Close; Exit List of Patient Form; |open"});
}

// The activity is written first; when the database refuses it the command stops there, told once.
void TestFrmListPatient::lockedTrailIsToldOnceAndOpensNothing()
{
    searchFor(Type::InPatient, SearchBy::AdmissionNo, "400044");
    QCOMPARE(list_->findChild<PatientGrid*>("mfgrdPatient")->rowCount(), 1);
    // The trigger aborts any update of Remarks in the user-login log, which is where the activity
    // is written.
    fixture_->alter("CREATE TRIGGER Clinical_Area.trailLocked BEFORE UPDATE OF Remarks ON "
                    "tbLaser_UserLogin BEGIN SELECT RAISE(ABORT, 'the trail is locked'); END");
    QString message;
    // Running the log call directly captures the exact message the database gives, so the window's
    // prompt can be compared with it.
    try {
        fixture_->connect()->execute("Clinical_Area..sp_Laser_UpdateLogRemarks '1001', 'x'");
    } catch (const db::Error& error) {
        message = error.message();
    }
    QVERIFY(message.contains("the trail is locked"));
    // Clicking must raise exactly one prompt, carrying the database message, open no entry and
    // leave the window alive.
    list_->findChild<QPushButton*>("cmdProcess")->click();
    QCOMPARE(fixture_->prompt.shown().size(), 1);
    QCOMPARE(fixture_->prompt.shown().first().text, message);
    QCOMPARE(fixture_->prompt.shown().first().title, QString("Critical Error"));
    QVERIFY(navigator_.requests.isEmpty());
    QVERIFY(list_);
}

QTEST_MAIN(TestFrmListPatient)
#include "tst_frmlistpatient.moc"
