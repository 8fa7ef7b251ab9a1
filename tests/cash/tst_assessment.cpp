/*
 * Qt Test cases for cash assessments, driving the form end to end and calling AssessmentSave
 * directly, each against a new WindowFixture. init opens the fixture; cleanup drops the form
 * before the fixture it was built on. Checks read the connection trace, the scripted prompt's
 * shown messages and table rows from fixture rows, which joins columns with '|'. Helpers build
 * walk-in drafts and charge lines, open the form with a cleared trace and read the number
 * counters. The last case saves from two threads on separate connections to check that numbers are
 * never shared.
 */
#include "AssessmentSave.h"
#include "EntryGrid.h"
#include "SessionState.h"
#include "Statements.h"
#include "WindowFixture.h"
#include "db/Connection.h"
#include "frmAssesment.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QThread>
#include <QtTest>

// Cash assessments on the demo hospital. Walk-in T500059 is O'CONNOR, LR17 and LR21 are
// procedures at RateA 1500 and 1200, doctor 1104 requests.
class TestAssessment : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void walkInAssessedAndPrinted();
    void linesByRevenue_data();
    void linesByRevenue();
    void whatTheLoopRecords_data();
    void whatTheLoopRecords();
    void confinedPatientUnderAdmission();
    void departmentTypedOnAProcedureLine();
    void failedSaveLeavesNothingAndKeepsTheForm();
    void refusalsSendNothing_data();
    void refusalsSendNothing();
    void twoWorkstationsNeverShareANumber();

private:
    frmAssesment* openForm();
    void findWalkIn(frmAssesment* form, const QString& hospNum);
    void supplyDoctor(frmAssesment* form);
    QStringList saveStatements() const;
    QString counters() const;

    std::unique_ptr<WindowFixture> fixture_;
    std::unique_ptr<frmAssesment> form_;
};

namespace {

// Price is amount divided by quantity, so 2 items for 3000 give 1500. An empty revenue gives
// Dept.ID 'LM' while revenue itself stays empty.
ChargeLine line(int row, const QString& code, double quantity, double amount,
                const QString& revenue)
{
    return {.row = row,
            .deptId = revenue.isEmpty() ? QStringLiteral("LM") : revenue,
            .code = code,
            .description = code,
            .type = QStringLiteral("STATION"),
            .quantity = quantity,
            .price = amount / quantity,
            .amount = amount,
            .revenue = revenue};
}

// The apostrophe in the last name appears doubled in the recorded statement, as the walk-in test
// checks.
AssessmentDraft walkIn(const ChargeLines& lines)
{
    return {.lastName = "O'CONNOR",
            .firstName = "BRIDGET",
            .middleName = "ALVAREZ",
            .hospNum = "T500059",
            .idNum = "CASH",
            .lines = lines};
}

} // namespace

// Lets data columns and QFETCH carry ChargeLine values.
Q_DECLARE_METATYPE(ChargeLine)

void TestAssessment::init()
{
    fixture_ = std::make_unique<WindowFixture>();
    // A fixture that fails to open fails the test in init, before its body runs.
    QVERIFY(fixture_->open());
}

void TestAssessment::cleanup()
{
    // The form goes first, since it was built on the fixture's context.
    form_.reset();
    fixture_.reset();
}

frmAssesment* TestAssessment::openForm()
{
    // The trace is cleared after load, so a test sees only the statements sent after loading.
    form_ = std::make_unique<frmAssesment>(fixture_->context);
    form_->load();
    form_->show();
    fixture_->session->connection->trace().clear();
    return form_.get();
}

void TestAssessment::findWalkIn(frmAssesment* form, const QString& hospNum)
{
    // The hospital number is typed into the name box, and Enter runs the walk-in lookup; the found
    // name then replaces it in the same box.
    form->findChild<QRadioButton*>("optWalkin")->click();
    auto* name = form->findChild<QLineEdit*>("txtPatName");
    name->setText(hospNum);
    QTest::keyClick(name, Qt::Key_Return);
}

void TestAssessment::supplyDoctor(frmAssesment* form)
{
    auto* doctorId = form->findChild<QLineEdit*>("txtDoctorID");
    doctorId->setText("1104");
    // Enter on the doctor ID runs the doctor lookup, which fills txtDoctor.
    QTest::keyClick(doctorId, Qt::Key_Return);
}

// The statements a save sends, without the reads of the form and the grid.
QStringList TestAssessment::saveStatements() const
{
    QStringList sent;
    // SELECTs naming tbAssessmentNum are kept because they belong to the save's number drawing.
    for (const QString& statement : fixture_->session->connection->trace().statements())
        if (!statement.startsWith("SELECT", Qt::CaseInsensitive) ||
            statement.contains("tbAssessmentNum", Qt::CaseInsensitive))
            sent << statement;
    return sent;
}

QString TestAssessment::counters() const
{
    // One line of three counters, assessment, request and CMAdviseNum, split on '|' by the caller.
    return fixture_
        ->rows("select AssessmentNum, RequestNum, CMAdviseNum from "
               "Billing..tbAssessmentNum")
        .join(';');
}

void TestAssessment::walkInAssessedAndPrinted()
{
    frmAssesment* form = openForm();
    findWalkIn(form, "T500059");
    QCOMPARE(form->findChild<QLineEdit*>("txtPatName")->text(), QString("O'CONNOR"));
    QCOMPARE(form->findChild<QLineEdit*>("txtIdnumber")->text(), QString("CASH"));
    // The RefNum the save records later is this same 30059LR.
    QCOMPARE(form->findChild<QLineEdit*>("txtAssesNo")->text(), QString("30059LR"));
    supplyDoctor(form);
    QVERIFY(!form->findChild<QLineEdit*>("txtDoctor")->text().isEmpty());

    auto* grid = form->findChild<EntryGrid*>("grdInput");
    grid->setCellText(1, 1, "LR");
    WindowFixture::enter(grid, 1, 2, "LR17");
    // 1500 is LR17's price; quantity 3 in column 5 gives the amount 4500 in column 7.
    QCOMPARE(grid->cellText(1, 6), QString("1500.00"));
    WindowFixture::enter(grid, 1, 5, "3");
    QCOMPARE(grid->cellText(1, 7), QString("4500.00"));
    grid->setCellText(2, 1, "LR");
    WindowFixture::enter(grid, 2, 2, "LR21");
    // Gross 4800 is LR17's 4500 plus LR21's 300, the amount recorded for it below.
    QCOMPARE(form->findChild<QLineEdit*>("txtGross")->text(), QString("4800.00"));
    fixture_->session->connection->trace().clear();

    // The slip goes straight to the printer; this workstation has none and offers a PDF.
    fixture_->prompt.answerNext(QMessageBox::Ok);
    fixture_->prompt.answerNext(QMessageBox::No);
    form->findChild<QPushButton*>("cmdSavePrint")->click();

    QCOMPARE(fixture_->prompt.shown().first().text, QString("Data Successfully Saved."));
    QVERIFY(fixture_->prompt.shown().last().text.startsWith("No printer is installed"));
    // The form closes after save and print.
    QVERIFY(!form->isVisible());
    // Shared start of each AddCashAsses call: patient number, name with its apostrophe doubled and
    // the save time. Each line appends its own values after it.
    const QString record = "Clinical_Area..sp_Laser_AddCashAsses 'T500059','O''CONNOR, BRIDGET "
                           "ALVAREZ','12/11/2026 10:30:15 AM',  ";
    QStringList sent = saveStatements();
    QVERIFY(sent.first().startsWith("Clinical_Area..sp_Laser_UpdateLogRemarks"));
    QVERIFY(sent.last().endsWith("Click Save and Print; Exit Assessment Entry Form; '"));
    // Between the opening and closing log writes, one transaction draws the assessment number and,
    // per line, checks the item, draws a request number and records the line. A second transaction
    // then refills the charge slip.
    QCOMPARE(sent.mid(1, sent.size() - 2),
             QStringList({
                 "BEGIN IMMEDIATE",
                 "SELECT *, getdate() as [server date] FROM Billing..tbAssessmentNum",
                 "UPDATE Billing.tbAssessmentNum SET AssessmentNum = ? WHERE rowid = ?",
                 "Clinical_Area..sp_Laser_CheckCashAsses 'LR','LR17','30059LR'",
                 "Select * From Billing..tbAssessmentNum",
                 "UPDATE Billing.tbAssessmentNum SET RequestNum = ? WHERE rowid = ?",
                 record + "'70091LR','LR17','4500', '1001','30059LR','LR','LR', 'T500059', '3' ",
                 "Clinical_Area..sp_Laser_CheckCashAsses 'LR','LR21','30059LR'",
                 "Select * From Billing..tbAssessmentNum",
                 "UPDATE Billing.tbAssessmentNum SET RequestNum = ? WHERE rowid = ?",
                 record + "'70092LR','LR21','300', '1001','30059LR','LR','LR', 'T500059', '1' ",
                 "COMMIT",
                 "BEGIN IMMEDIATE",
                 "TRUNCATE TABLE Clinical_area..tbLaserChargeSlip",
                 "Clinical_Area..sp_Laser_SaveChargeSlip 'LR17','A-SCAN BIOMETRY (OU)','3','1500'",
                 "Clinical_Area..sp_Laser_SaveChargeSlip 'LR21','APPLANATION TONOMETRY','1','300'",
                 "COMMIT",
             }));
    // The quantity counts once: the table keeps the amount of one item.
    QCOMPARE(fixture_->rows("select RequestNum, IdNum, HospNum, Name, ItemID, RevenueID, "
                            "DepartmentID, Amount, Quantity, Amount * Quantity, UserID from "
                            "Billing..tbCashAssessment where RefNum = '30059LR' order by "
                            "RequestNum"),
             QStringList({"70091LR|T500059|T500059|O'CONNOR, BRIDGET ALVAREZ|LR17|LR|LR|1500|3|"
                          "4500|1001",
                          "70092LR|T500059|T500059|O'CONNOR, BRIDGET ALVAREZ|LR21|LR|LR|300|1|"
                          "300|1001"}));
    // The counters end at the last numbers given out.
    QCOMPARE(fixture_->rows("select AssessmentNum, RequestNum from Billing..tbAssessmentNum"),
             QStringList{"30059|70092"});
}

void TestAssessment::linesByRevenue_data()
{
    // Each row gives the line's revenue, the first CheckCashAsses argument it should produce and
    // the tail of the AddCashAsses record. LR and LM pass through as themselves, while LC, MD and
    // an empty revenue check as MD and record 'MD','LR'.
    QTest::addColumn<QString>("revenue");
    QTest::addColumn<QString>("check");
    QTest::addColumn<QString>("codes"); // what the record sends between the number and the end
    QTest::newRow("procedure") << "LR"
                               << "'LR'"
                               << "'LR','LR', 'T500059', '1' ";
    QTest::newRow("medicine typed on a procedure line") << "LM"
                                                        << "'LM'"
                                                        << "'LM','LM', 'T500059', '1' ";
    QTest::newRow("supply") << "LC"
                            << "'MD'"
                            << "'MD','LR', 'T500059', '1'";
    QTest::newRow("medicine under its own Dept.ID") << ""
                                                    << "'MD'"
                                                    << "'MD','LR', 'T500059', '1'";
    QTest::newRow("professional fee") << "MD"
                                      << "'MD'"
                                      << "'MD','LR', 'T500059', '1'";
}

void TestAssessment::linesByRevenue()
{
    QFETCH(QString, revenue);
    QFETCH(QString, check);
    QFETCH(QString, codes);
    // Clearing keeps only this save's statements for lastStartingWith.
    fixture_->session->connection->trace().clear();
    const AssessmentSave::Saved saved =
        AssessmentSave(fixture_->context).save(walkIn({line(1, "ITEM1", 1, 250, revenue)}));
    const db::Trace& trace = fixture_->session->connection->trace();
    QCOMPARE(Statements::lastStartingWith(trace, "Clinical_Area..sp_Laser_CheckCashAsses"),
             "Clinical_Area..sp_Laser_CheckCashAsses " + check + ",'ITEM1','" +
                 saved.assessmentNum + "'");
    const QString record =
        Statements::lastStartingWith(trace, "Clinical_Area..sp_Laser_AddCashAsses");
    // On failure, QVERIFY2 prints the whole record.
    QVERIFY2(record.endsWith("'" + saved.assessmentNum + "'," + codes), qPrintable(record));
}

void TestAssessment::whatTheLoopRecords_data()
{
    QTest::addColumn<ChargeLines>("lines");
    QTest::addColumn<QStringList>("recorded");
    QTest::newRow("empty grid") << ChargeLines{} << QStringList{};
    // The recorded Amount is per item: 3000 over 2 items in the next row is recorded as 1500 with
    // quantity 2.
    QTest::newRow("amount 0 ends the lines")
        << ChargeLines{line(1, "LR17", 1, 1500, "LR"), line(2, "LR21", 1, 0, "LR"),
                       line(3, "LR03", 1, 2200, "LR")}
        << QStringList{"LR17|1500|1"};
    // Row numbers jump from 1 to 3, so row 2 is the line without a code.
    QTest::newRow("a line without code ends them")
        << ChargeLines{line(1, "LR17", 2, 3000, "LR"), line(3, "LR03", 1, 2200, "LR")}
        << QStringList{"LR17|1500|2"};
    QTest::newRow("an item twice is recorded once")
        << ChargeLines{line(1, "LR17", 1, 1500, "LR"), line(2, "LR17", 1, 1500, "LR")}
        << QStringList{"LR17|1500|1"};
}

// Every save takes an assessment number, even one that records no line.
void TestAssessment::whatTheLoopRecords()
{
    QFETCH(ChargeLines, lines);
    QFETCH(QStringList, recorded);
    // Counters before the save, as 'assessment|request|advise'.
    const QString before = counters();
    const AssessmentSave::Saved saved = AssessmentSave(fixture_->context).save(walkIn(lines));
    QCOMPARE(fixture_->rows("select ItemID, Amount, Quantity from Billing..tbCashAssessment "
                            "where RefNum = '" +
                            saved.assessmentNum + "' order by RequestNum"),
             recorded);
    const QStringList was = before.split('|');
    // Example: AssessmentNum 30059 before the save gives 30060LR.
    QCOMPARE(saved.assessmentNum, QString::number(was[0].toLongLong() + 1) + "LR");
    // The request counter grows by one per recorded line, and CMAdviseNum stays unchanged.
    QCOMPARE(counters(),
             QStringList({QString::number(was[0].toLongLong() + 1),
                          QString::number(was[1].toLongLong() + recorded.size()), was[2]})
                 .join('|'));
}

void TestAssessment::confinedPatientUnderAdmission()
{
    AssessmentDraft draft = walkIn({line(1, "LR17", 1, 1500, "LR")});
    // The blanks around the ID number are trimmed before it is recorded, and HospNum stays the
    // walk-in's.
    draft.idNum = " 400031 ";
    const AssessmentSave::Saved saved = AssessmentSave(fixture_->context).save(draft);
    QCOMPARE(fixture_->rows("select IdNum, HospNum, Name from Billing..tbCashAssessment where "
                            "RefNum = '" +
                            saved.assessmentNum + "'"),
             QStringList{"400031|T500059|O'CONNOR, BRIDGET ALVAREZ"});
}

// "LM" typed as a procedure code opens the drug list; a closed list stays on the code.
void TestAssessment::departmentTypedOnAProcedureLine()
{
    frmAssesment* form = openForm();
    auto* grid = form->findChild<EntryGrid*>("grdInput");
    QString listed;
    // The next dialog, the drug list, has its title recorded and returns Rejected as if closed.
    fixture_->dialogs.onNext([&listed](QDialog& dialog) {
        listed = dialog.windowTitle();
        return int(QDialog::Rejected);
    });
    grid->setCellText(1, 1, "LR");
    // Clearing makes last() below this lookup's own message.
    fixture_->prompt.clear();
    WindowFixture::enter(grid, 1, 2, "LM");
    QCOMPARE(listed, QString("Laser Drug List"));
    QCOMPARE(fixture_->prompt.shown().last().text, QString("Item not found on file."));
    // After the closed list, the cursor stays on code column 2, column 8 holds LM and column 1
    // keeps LR.
    QCOMPARE(grid->currentCol(), 2);
    QCOMPARE(grid->cellText(1, 1), QString("LR"));
    QCOMPARE(grid->cellText(1, 8), QString("LM"));
}

void TestAssessment::failedSaveLeavesNothingAndKeepsTheForm()
{
    frmAssesment* form = openForm();
    findWalkIn(form, "T500059");
    supplyDoctor(form);
    auto* grid = form->findChild<EntryGrid*>("grdInput");
    grid->setCellText(1, 1, "LR");
    WindowFixture::enter(grid, 1, 2, "LR17");
    grid->setCellText(2, 1, "LR");
    WindowFixture::enter(grid, 2, 2, "LR21");
    // Aborts the insert of the second line, after LR17's row is already written; the checks below
    // expect that row and both counter draws to be undone.
    fixture_->alter("CREATE TRIGGER Billing.second BEFORE INSERT ON tbCashAssessment WHEN "
                    "NEW.ItemID = 'LR21' BEGIN SELECT RAISE(ABORT, 'injected'); END");
    const QString before = counters();
    const QString rowsBefore =
        fixture_->rows("select count(*) from Billing..tbCashAssessment").join(';');
    fixture_->prompt.clear();
    form->findChild<QPushButton*>("cmdSave")->click();

    // Exactly one message appears, the warning, and it carries the trigger's text.
    QCOMPARE(fixture_->prompt.shown().size(), 1);
    QVERIFY(fixture_->prompt.shown().first().text.startsWith("Data Not Successfully Saved!"));
    QVERIFY(fixture_->prompt.shown().first().text.contains("injected"));
    QCOMPARE(fixture_->prompt.shown().first().title, QString("Warning"));
    // The form stays open with its grid intact, so the save can be retried.
    QVERIFY(form->isVisible());
    QCOMPARE(grid->cellText(2, 2), QString("LR21"));
    QCOMPARE(counters(), before);
    QCOMPARE(fixture_->rows("select count(*) from Billing..tbCashAssessment").join(';'),
             rowsBefore);
}

void TestAssessment::refusalsSendNothing_data()
{
    QTest::addColumn<bool>("patient");
    QTest::addColumn<bool>("doctor");
    QTest::addColumn<QString>("message");
    QTest::newRow("no patient") << false << true << "Please search patient first.";
    QTest::newRow("no doctor") << true << false << "Pls. supply requesting doctor.";
}

void TestAssessment::refusalsSendNothing()
{
    QFETCH(bool, patient);
    QFETCH(bool, doctor);
    QFETCH(QString, message);
    frmAssesment* form = openForm();
    if (patient)
        findWalkIn(form, "T500059");
    if (doctor)
        supplyDoctor(form);
    fixture_->session->connection->trace().clear();
    fixture_->prompt.clear();
    // SaveAssessment returns false and shows only the refusal; no write or counter read reaches
    // the trace.
    QVERIFY(!form->SaveAssessment());
    QCOMPARE(fixture_->prompt.shown().size(), 1);
    QCOMPARE(fixture_->prompt.shown().first().text, message);
    QCOMPARE(fixture_->prompt.shown().first().title, QString("Message"));
    QVERIFY(saveStatements().isEmpty());
}

// Two workstations saving at once, each through its own connection: the counters advance once
// per number drawn and no number is given twice.
void TestAssessment::twoWorkstationsNeverShareANumber()
{
    // 40 two-line saves per thread make 80 assessment numbers and 160 request numbers in all.
    constexpr int savesEach = 40;
    const QStringList before = fixture_
                                   ->rows("select AssessmentNum, RequestNum from "
                                          "Billing..tbAssessmentNum")
                                   .first()
                                   .split('|');
    // Each thread builds its own connection, prompt, dialogs, clock, context and session, so only
    // the database is shared. Exceptions are stored as text and checked on the main thread after
    // wait.
    const auto workstation = [this](const QString& employee, QStringList* numbers,
                                    QString* failure) {
        try {
            std::unique_ptr<db::Connection> connection = fixture_->connect();
            ScriptedPrompt prompt;
            ScriptedDialogs dialogs;
            Clock clock;
            AppContext context(prompt, dialogs, clock);
            SessionState session;
            session.connection = connection.get();
            session.EmployeeCode = employee;
            context.setSession(&session);
            for (int i = 0; i < savesEach; ++i)
                *numbers << AssessmentSave(context)
                                .save(walkIn({line(1, "LR17", 1, 1500, "LR"),
                                              line(2, "LR21", 2, 2400, "LR")}))
                                .assessmentNum;
        } catch (const std::exception& error) {
            *failure = QString::fromUtf8(error.what());
        }
    };
    QStringList first;
    QStringList second;
    QString firstFailure;
    QString secondFailure;
    std::unique_ptr<QThread> one(
        QThread::create([&] { workstation("1001", &first, &firstFailure); }));
    std::unique_ptr<QThread> two(
        QThread::create([&] { workstation("1002", &second, &secondFailure); }));
    // Both threads start before either is awaited, so their saves overlap.
    one->start();
    two->start();
    one->wait();
    two->wait();
    QVERIFY2(firstFailure.isEmpty(), qPrintable(firstFailure));
    QVERIFY2(secondFailure.isEmpty(), qPrintable(secondFailure));

    const QStringList drawn = first + second;
    // 80 distinct numbers means none was given twice.
    QCOMPARE(QSet<QString>(drawn.begin(), drawn.end()).size(), 2 * savesEach);
    // The counters moved by exactly the numbers drawn: 80 assessments and 160 requests.
    QCOMPARE(fixture_->rows("select AssessmentNum - " + before[0] + ", RequestNum - " + before[1] +
                            " from Billing..tbAssessmentNum"),
             QStringList{QString("%1|%2").arg(2 * savesEach).arg(4 * savesEach)});
    // 160 rows under 80 RefNums: both lines of every save were recorded.
    QCOMPARE(fixture_->rows("select count(*), count(distinct RefNum) from "
                            "Billing..tbCashAssessment where RefNum in ('" +
                            drawn.join("','") + "')"),
             QStringList{QString("%1|%2").arg(4 * savesEach).arg(2 * savesEach)});
}

QTEST_MAIN(TestAssessment)
#include "tst_assessment.moc"
