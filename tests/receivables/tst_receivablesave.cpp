/*
 * Tests ReceivableSave directly on a session fixture. save writes a draft's charge lines in one
 * transaction under a single reference taken from the Cardio counters, sends each department's own
 * statements and returns that reference. saveAndTell turns a failure into a warning prompt
 * instead. init fixes both the database folder's server clock and the fixture clock to one instant
 * and clears the trace, so the statements can be compared literally.
 */
#include "ReceivableSave.h"
#include "SessionFixture.h"
#include "SessionState.h"
#include "db/Connection.h"
#include "db/Error.h"
#include "db/ServerClock.h"

#include <QPushButton>
#include <QSemaphore>
#include <QTest>
#include <QThread>

// Admission 400029 of the demo hospital: billed, still taking late charges, room 213; visit
// OP1000016: invoiced, still taking late charges. The Cardio counters stand at C50003R and
// request 8000004.
class TestReceivableSave : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void mixedSaveWritesEveryDepartmentUnderOneReference();
    void edgeCases_data();
    void edgeCases();
    void failureAnywhereLeavesNothing_data();
    void failureAnywhereLeavesNothing();
    void failureIsTold();
    void twoWorkstationsNeverShareANumber();
    void apostrophesStayInTheirValues();

private:
    ReceivableDraft draft(ChargeLines lines, const QString& idNum = "400029") const;
    QStringList saveStatements() const;
    QString scalar(const QString& statement) const;
    QString snapshot() const;

    std::unique_ptr<SessionFixture> fixture_;
};

namespace {

// The fixed instant as it is written inside statements.
const QString now = "12/11/2026 10:30:15 AM";

// Builds a STATION line whose revenue is its department and whose price is amount / quantity;
// drops gives 660.80 / 2 = 330.40.
ChargeLine line(const QString& dept, const QString& code, double quantity, double amount)
{
    return {.deptId = dept,
            .code = code,
            .type = "STATION",
            .quantity = quantity,
            .price = amount / quantity,
            .amount = amount,
            .revenue = dept};
}

// Four lines in four departments, each written by a different set of statements.
const ChargeLine biometry = line("LR", "LR17", 1, 1500);
const ChargeLine fee = line("MD", "1103", 1, 2000);
const ChargeLine electrodes = line("HK", "HK101", 2, 500);
const ChargeLine drops = line("LM", "LM101", 2, 660.80);

} // namespace

void TestReceivableSave::init()
{
    fixture_ = std::make_unique<SessionFixture>();
    fixture_->scriptLogIn();
    QVERIFY(fixture_->startUp());
    const QDateTime demoNow({2026, 12, 11}, {10, 30, 15});
    db::ServerClock::forFolder(fixture_->folder())->setFixed(demoNow);
    fixture_->clock.setFixed(demoNow);
    fixture_->session->connection->trace().clear();
}

void TestReceivableSave::cleanup()
{
    fixture_.reset();
}

ReceivableDraft TestReceivableSave::draft(ChargeLines lines, const QString& idNum) const
{
    // Only 400029 maps to its hospital number and room 213; any other id gets the visit's hospital
    // number and OPD.
    return {.hospNum = idNum == u"400029" ? "00100104" : "00100224",
            .idNum = idNum,
            .room = idNum == u"400029" ? "213" : "OPD",
            .doctorId = "1106",
            .doctor = "SANTOS,MARIA L",
            .lines = std::move(lines)};
}

QStringList TestReceivableSave::saveStatements() const
{
    return fixture_->session->connection->trace().statements();
}

QString TestReceivableSave::scalar(const QString& statement) const
{
    return fixture_->connect()->open(statement).field(0).toString();
}

// Everything a save may touch, to compare before and after.
QString TestReceivableSave::snapshot() const
{
    // Row contents for the counters and the follow-up table, and counts or sums for the others, so
    // any insert or stock change shows as a difference.
    return QStringList{
        fixture_->rows("select * from Cardio..tbCardioSlip").join(';'),
        scalar("select count(*) from Clinical_Area..tbLaserMaster"),
        scalar("select count(*) from Cardio..tbCardioMaster"),
        scalar("select count(*) from Billing..tbBillDailyBill"),
        scalar("select count(*) from Build_File..tbInvStockCard"),
        scalar("select sum(OnHand) from Build_File..tbInvent"),
        fixture_->rows("select * from Billing..tbReceivableOtherInfo").join(';'),
    }
        .join(" / ");
}

void TestReceivableSave::mixedSaveWritesEveryDepartmentUnderOneReference()
{
    QCOMPARE(ReceivableSave(fixture_->context).save(draft({biometry, fee, electrodes, drops})),
             QString("C50003R"));

    // One reference serves the whole save. Each line first takes and increments a request number
    // and then sends its statements: LR a laser request then a bill, MD a bill then a request, HK
    // a request then a bill, LM only a stock card. The follow-up update comes last. The LR bill
    // carries O even for this admission, and the stock card's time is cut to the minute.
    QCOMPARE(saveStatements(),
             QStringList({
                 "BEGIN IMMEDIATE",
                 "select getdate() as [server date]",
                 "Cardio..sp_hrtgetrefnum",
                 "Cardio..sp_hrtincrefnum",
                 "Cardio..sp_hrtgetrequestnum",
                 "Cardio..sp_hrtincrequestnum",
                 "Clinical_Area..sp_Laser_AddRequest '00100104','400029','8000004',  'LR17',"
                 "'1500','1106','I',  'C50003R','1001','8000004','','1',  '0','', '0', '', "
                 "'LR' ",
                 "Cardio..sp_addbill 'O','400029','" + now +
                     "','C50003R',  'LR17','1500','LR','1001','1','','D', '1106', ''",
                 "Cardio..sp_hrtgetrequestnum",
                 "Cardio..sp_hrtincrequestnum",
                 "Cardio..sp_addbill 'I','400029','" + now +
                     "','C50003R',  '1103','2000','MD','1001','1','HS','P','1106', ''",
                 "Cardio..sp_hrtaddrequest '00100104','400029','8000005',  '1103','2000','1106',"
                 "'I',  'C50003R','1001','8000005','','1',  '1', '', '0', '', '','','', 'MD',"
                 "'N' ",
                 "Cardio..sp_hrtgetrequestnum",
                 "Cardio..sp_hrtincrequestnum",
                 "Cardio..sp_hrtaddrequest '00100104','400029','8000006',  'HK101','500','1106',"
                 "'I',  'C50003R','1001','8000006','','2',  '0', '', '0', '', '','','', 'HK',"
                 "'N' ",
                 "Cardio..sp_addbill 'I','400029','" + now +
                     "','C50003R',  'HK101','500','HK','1001','2','HS','D', '1106', ''",
                 "Cardio..sp_hrtgetrequestnum",
                 "Cardio..sp_hrtincrequestnum",
                 "Build_File..sp_Inv_AppendStockCard '00100104', '400029', 'LM101', "
                 "'12/11/2026 10:30:00 AM', 'C50003R', '2', '0', '660.8', '1001', 'PRN', '1001', "
                 "'197', '', '213', '0', 'PH', 'PH', '', NULL, NULL, '8000007'",
                 "Billing..sp_Pars_UpdateReceivableOtherInfo '400029', '0'",
                 "COMMIT",
             }));

    // The slip counter moved once, 50003 to 50004; the request counter once per line, 8000004 to
    // 8000008.
    QCOMPARE(fixture_->rows("select ChargeSlip, RequestNum from Cardio..tbCardioSlip"),
             QStringList{"50004|8000008"});
    QCOMPARE(fixture_->rows("select RequestNum, ItemID, RevenueID, Amount, PatientType, "
                            "ReaderFee, DoctorID from Clinical_Area..tbLaserMaster "
                            "where RefNum = 'C50003R'"),
             QStringList{"8000004|LR17|LR|1500|I|0|1106"});
    QCOMPARE(fixture_->rows("select RequestNum, ItemID, RevenueID, Amount, Quantity, PatientType, "
                            "ReaderFee, ForResult, RequestStatus from Cardio..tbCardioMaster "
                            "where RefNum = 'C50003R' order by RequestNum"),
             QStringList({"8000005|1103|MD|2000|1|I|1|N|X", "8000006|HK101|HK|500|2|I|0|N|X"}));
    QCOMPARE(fixture_->rows("select PatientType, ItemID, RevenueID, Amount, DepartmentID, "
                            "ChargeType from Billing..tbBillDailyBill where RefNum = 'C50003R' "
                            "order by BillID"),
             QStringList({"O|LR17|LR|1500||D", "I|1103|MD|2000|HS|P", "I|HK101|HK|500|HS|D"}));
    QCOMPARE(fixture_->rows("select ItemID, Quantity, Amount, LocationID, StoreID, RequestNum "
                            "from Build_File..tbInvStockCard where RefNum = 'C50003R'"),
             QStringList{"LM101|2|660.8|197|PH|8000007"});
    // On-hand for LM101 at location 197 after the two units on the stock card.
    QCOMPARE(scalar("select OnHand from Build_File..tbInvent where ItemID = 'LM101' "
                    "and LocationID = '197'"),
             QString("98"));
    // LastUpdate is the fixed server time.
    QCOMPARE(fixture_->rows("select OtherInfo, LastUpdate from Billing..tbReceivableOtherInfo "
                            "where IdNum = '400029'"),
             QStringList{"0|" + now});
}

// T is "I" for a numeric admission number, "O" for a visit; the department's own statements
// carry "I" and "O" whatever T is. A fee carries flag 1 and type P, any other line 0 and D.
void TestReceivableSave::edgeCases_data()
{
    QTest::addColumn<QString>("idNum");
    QTest::addColumn<ChargeLines>("lines");
    QTest::addColumn<QStringList>("written");

    QTest::newRow("visit: T is O but for the department's own statements")
        << "OP1000016" << ChargeLines{biometry, fee}
        << QStringList{"Clinical_Area..sp_Laser_AddRequest '00100224','OP1000016','8000004',  "
                       "'LR17','1500','1106','I',  'C50003R','1001','8000004','','1',  '0','', "
                       "'0', '', 'LR' ",
                       "Cardio..sp_addbill 'O','OP1000016','" + now +
                           "','C50003R',  'LR17','1500','LR','1001','1','','D', '1106', ''",
                       "Cardio..sp_addbill 'O','OP1000016','" + now +
                           "','C50003R',  '1103','2000','MD','1001','1','HS','P','1106', ''",
                       "Cardio..sp_hrtaddrequest '00100224','OP1000016','8000005',  '1103','2000',"
                       "'1106','O',  'C50003R','1001','8000005','','1',  '1', '', '0', '', "
                       "'','','', 'MD','N' ",
                       "Billing..sp_Pars_UpdateReceivableOtherInfo 'OP1000016', '0'"};
    QTest::newRow("visit: a heart station supply goes as O")
        << "OP1000016" << ChargeLines{electrodes}
        << QStringList{"Cardio..sp_hrtaddrequest '00100224','OP1000016','8000004',  'HK101','500',"
                       "'1106','O',  'C50003R','1001','8000004','','2',  '0', '', '0', '', "
                       "'','','', 'HK','N' ",
                       "Cardio..sp_addbill 'O','OP1000016','" + now +
                           "','C50003R',  'HK101','500','HK','1001','2','HS','D', '1106', ''",
                       "Billing..sp_Pars_UpdateReceivableOtherInfo 'OP1000016', '0'"};
    // With no lines the slip counter still advances, while 8000004 + 0 leaves the request counter
    // where it was.
    QTest::newRow("no line still takes a reference and follows the account up")
        << "400029" << ChargeLines{}
        << QStringList{"Billing..sp_Pars_UpdateReceivableOtherInfo '400029', '0'"};
    // HM and XR lines send nothing of their own but each still takes a request number, so the
    // counter ends at 8000006.
    QTest::newRow("departments without statements only take a request number")
        << "400029" << ChargeLines{line("HM", "X1", 1, 100), line("XR", "XR01", 1, 550)}
        << QStringList{"Billing..sp_Pars_UpdateReceivableOtherInfo '400029', '0'"};
}

void TestReceivableSave::edgeCases()
{
    QFETCH(QString, idNum);
    QFETCH(ChargeLines, lines);
    QFETCH(QStringList, written);

    QCOMPARE(ReceivableSave(fixture_->context).save(draft(lines, idNum)), QString("C50003R"));
    QStringList sent;
    // Drops the counter calls, the clock read and the transaction bounds, leaving only what the
    // lines and the follow-up wrote.
    for (const QString& statement : saveStatements())
        if (!statement.contains("..sp_hrtget") && !statement.contains("..sp_hrtinc") &&
            !statement.contains("getdate()") && statement != u"BEGIN IMMEDIATE" &&
            statement != u"COMMIT")
            sent << statement;
    QCOMPARE(sent, written);
    QCOMPARE(fixture_->rows("select ChargeSlip, RequestNum from Cardio..tbCardioSlip"),
             QStringList{"50004|" + QString::number(8000004 + lines.size())});
}

void TestReceivableSave::failureAnywhereLeavesNothing_data()
{
    QTest::addColumn<QString>("trigger");
    // Each row puts an aborting trigger on one table the save writes, from the counters through to
    // the follow-up.
    QTest::newRow("counters") << "Cardio.fail BEFORE UPDATE ON tbCardioSlip";
    QTest::newRow("department request") << "Clinical_Area.fail BEFORE INSERT ON tbLaserMaster";
    QTest::newRow("shared request") << "Cardio.fail BEFORE INSERT ON tbCardioMaster";
    QTest::newRow("bill") << "Billing.fail BEFORE INSERT ON tbBillDailyBill";
    QTest::newRow("stock card") << "Build_File.fail BEFORE INSERT ON tbInvStockCard";
    QTest::newRow("follow-up") << "Billing.fail BEFORE INSERT ON tbReceivableOtherInfo";
}

void TestReceivableSave::failureAnywhereLeavesNothing()
{
    QFETCH(QString, trigger);
    const QString before = snapshot();
    // RAISE(ABORT) makes the statement fail, so save has to throw db::Error and give up the whole
    // transaction.
    fixture_->alter("CREATE TRIGGER " + trigger + " BEGIN SELECT RAISE(ABORT, 'injected'); END");
    bool failed = false;
    try {
        ReceivableSave(fixture_->context).save(draft({biometry, fee, electrodes, drops}));
    } catch (const db::Error&) {
        failed = true;
    }
    QVERIFY(failed);
    // An identical snapshot means the rollback undid everything, including the counter increments
    // made before the failure.
    QCOMPARE(snapshot(), before);
}

void TestReceivableSave::failureIsTold()
{
    fixture_->alter("CREATE TRIGGER Cardio.fail BEFORE INSERT ON tbCardioMaster BEGIN "
                    "SELECT RAISE(ABORT, 'injected'); END");
    QPushButton save;
    // saveAndTell returns false, shows one Warning prompt and leaves the button it was given
    // enabled for another try.
    QVERIFY(!ReceivableSave(fixture_->context).saveAndTell(draft({fee}), {&save}));
    QCOMPARE(fixture_->prompt.shown().size(), 1);
    QCOMPARE(fixture_->prompt.shown().first().text, QString("Data Not Successfully Saved!"));
    QCOMPARE(fixture_->prompt.shown().first().title, QString("Warning"));
    QVERIFY(save.isEnabled());
}

// Another workstation holds the counters in its own save: this save waits for it and takes the
// numbers after its numbers.
void TestReceivableSave::twoWorkstationsNeverShareANumber()
{
    QSemaphore taken;
    QString otherSlip;
    QString otherRequest;
    const QString folder = fixture_->folder();
    // The thread opens its own connection to the same folder and, inside a transaction, reads and
    // increments both counters the way a save does.
    std::unique_ptr<QThread> other(QThread::create([&] {
        auto connection = db::Connection::connect(db::Connection::embeddedConnectionString(folder));
        db::Transaction transaction(*connection);
        otherSlip = connection->open("Cardio..sp_hrtgetrefnum").field("ChargeSlip").toString();
        connection->execute("Cardio..sp_hrtincrefnum");
        otherRequest =
            connection->open("Cardio..sp_hrtgetrequestnum").field("RequestNum").toString();
        connection->execute("Cardio..sp_hrtincrequestnum");
        // release signals that the numbers are taken while the transaction is still open; the
        // sleep keeps it open so this save must wait for the commit.
        taken.release();
        QThread::msleep(300);
        transaction.commit();
    }));
    other->start();
    // Blocks until the other connection holds the counters, so the save below starts while that
    // transaction is open.
    taken.acquire();
    const QString refNum = ReceivableSave(fixture_->context).save(draft({biometry}));
    QVERIFY(other->wait(30000));

    QCOMPARE(otherSlip, QString("50003"));
    QCOMPARE(otherRequest, QString("8000004"));
    // This save read the counters only after the other commit: slip C50004R and request 8000005,
    // with the counters ending at 50005 and 8000006.
    QCOMPARE(refNum, QString("C50004R"));
    QCOMPARE(scalar("select RequestNum from Clinical_Area..tbLaserMaster where RefNum = "
                    "'C50004R'"),
             QString("8000005"));
    QCOMPARE(fixture_->rows("select ChargeSlip, RequestNum from Cardio..tbCardioSlip"),
             QStringList{"50005|8000006"});
}

void TestReceivableSave::apostrophesStayInTheirValues()
{
    ReceivableDraft byName = draft({fee});
    // The padded doctor ID is stored trimmed as 0, and the name keeps its apostrophe in both
    // tables.
    byName.doctorId = " 0 ";
    byName.doctor = "DR. O'NEIL";
    QCOMPARE(ReceivableSave(fixture_->context).save(byName), QString("C50003R"));
    QCOMPARE(fixture_->rows("select DoctorID, DoctorName from Cardio..tbCardioMaster where "
                            "RefNum = 'C50003R'"),
             QStringList{"0|DR. O'NEIL"});
    QCOMPARE(fixture_->rows("select DoctorID, DoctorName from Billing..tbBillDailyBill where "
                            "RefNum = 'C50003R'"),
             QStringList{"0|DR. O'NEIL"});
}

QTEST_MAIN(TestReceivableSave)
#include "tst_receivablesave.moc"
