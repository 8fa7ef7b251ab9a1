/*
 * Calls RequestSave directly on a draft for one admission, without any window, and checks the
 * exact statements sent, the rows written to the clinical, nurse, billing and inventory tables,
 * and that a failure or a lock held elsewhere leaves every table as it was. init logs in through a
 * scripted session and fixes the server clock and the local clock to one instant, so references
 * and timestamps are predictable. It then clears the trace so each test sees only its own
 * statements. Helpers build drafts, read single values and take a snapshot of every table a save
 * may touch.
 */
#include "RequestSave.h"
#include "SessionFixture.h"
#include "SessionState.h"
#include "clsLogBook.h"
#include "db/Connection.h"
#include "db/Error.h"
#include "db/ServerClock.h"

#include <QMessageBox>
#include <QTest>

// Admission 400031 of the demo hospital: room 402 of class A, attending doctor 1106.
class TestRequestSave : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void mixedSaveWritesOneChargeUnderOneReference();
    void nurseCommunicationClosesTheWardsRecords();
    void doctorWithoutCodeTravelsByName();
    void emptyFirstLineStillTakesAReference();
    void lineWithoutKnownDepartmentOnlyTakesARequestNumber();
    void failureAnywhereLeavesNothing_data();
    void failureAnywhereLeavesNothing();
    void saveWhileAnotherWorkstationHoldsTheDataSaysToTryAgain();
    void standingChargeIsWarnedAbout();
    void storedSlipNumbersAreNeverTakenAgain();
    void nurseStatementsAreWordedByForm_data();
    void nurseStatementsAreWordedByForm();

private:
    RequestDraft draft(ChargeLines lines) const;
    QString scalar(const QString& statement) const;
    QStringList saveStatements() const;
    QString snapshot() const;

    // Holds the session, database folder, clocks and scripted prompt for one test; recreated in
    // init.
    std::unique_ptr<SessionFixture> fixture_;
};

namespace {

// Every line gets type "STATION". The unit price is derived as amount divided by quantity, so the
// drops at 660.80 for 2 cost 330.40 each; the shown calls pass a quantity of 1 or 2.
ChargeLine line(const QString& dept, const QString& code, const QString& description,
                double quantity, double amount, const QString& revenue)
{
    return {.deptId = dept,
            .code = code,
            .description = description,
            .type = "STATION",
            .quantity = quantity,
            .price = amount / quantity,
            .amount = amount,
            .revenue = revenue};
}

const ChargeLine biometry = line("LR", "LR17", "A-SCAN BIOMETRY (OU)", 1, 1500, "LR");
const ChargeLine visualField =
    line("LR", "LR03", "AUTOMATED VISUAL FIELD 10-2 (OU)", 1, 2200, "LR");
// A medicine line with an empty revenue; it goes to stock rather than to the bill.
const ChargeLine drops = line("LM", "100101", "TROPICAMIDE 1% EYE DROPS 15ML", 2, 660.80, "");

} // namespace

void TestRequestSave::init()
{
    fixture_ = std::make_unique<SessionFixture>();
    fixture_->scriptLogIn();
    QVERIFY(fixture_->startUp());
    // The server clock for this folder and the fixture clock share one instant, so timestamp
    // strings can be compared exactly.
    const QDateTime demoNow({2026, 12, 11}, {10, 30, 15});
    db::ServerClock::forFolder(fixture_->folder())->setFixed(demoNow);
    fixture_->clock.setFixed(demoNow);
    // Clearing the trace here keeps log-in and start-up statements out of the comparisons.
    fixture_->session->connection->trace().clear();
}

void TestRequestSave::cleanup()
{
    fixture_.reset();
}

// A draft for the test admission and its attending doctor; tests override fields as needed.
RequestDraft TestRequestSave::draft(ChargeLines lines) const
{
    RequestDraft draft;
    draft.hospNum = "00100000";
    draft.idNum = "400031";
    draft.patIdNum = "400031";
    draft.room = "402";
    draft.doctorId = "1106";
    draft.doctor = "SANTOS,MARIA L";
    draft.lines = std::move(lines);
    return draft;
}

QString TestRequestSave::scalar(const QString& statement) const
{
    // Returns the first field of the first row as text, on a separate connection.
    return fixture_->connect()->open(statement).field(0).toString();
}

// The statements of the save itself, without the item listing the form type look-up reads.
QStringList TestRequestSave::saveStatements() const
{
    QStringList sent;
    for (const QString& statement : fixture_->session->connection->trace().statements())
        if (!statement.startsWith("SELECT", Qt::CaseInsensitive) ||
            statement.contains("getdate()") || statement.contains("where OtherRevenueID"))
            sent << statement;
    return sent;
}

// Everything a save may touch, to compare before and after.
QString TestRequestSave::snapshot() const
{
    return QStringList{
        fixture_->rows("select * from Clinical_Area..tbLaserSlip").join(';'),
        scalar("select count(*) from Clinical_Area..tbLaserMaster"),
        scalar("select count(*) from Station..tbNurseLogBook"),
        scalar("select count(*) from Station..tbNurseLogBook where RecordStatus = 'X'"),
        scalar("select count(*) from Station..tbNurseCommunicationFile where RecordStatus = 'X'"),
        scalar("select count(*) from Billing..tbBillDailyBill"),
        scalar("select count(*) from Build_File..tbInvStockCard"),
        scalar("select sum(OnHand) from Build_File..tbInvent"),
    }
        .join(" / ");
}

void TestRequestSave::mixedSaveWritesOneChargeUnderOneReference()
{
    RequestSave save(fixture_->context);
    // All three lines share one reference taken from the slip counter.
    QCOMPARE(save.save(draft({biometry, visualField, drops})), QString("C240370E"));

    const QString now = "12/11/2026 10:30:15 AM";
    // One transaction, from BEGIN IMMEDIATE to COMMIT, first takes and advances the reference,
    // then a request number per line. Each procedure adds a request, a nurse log book entry and a
    // bill. The medicine adds a request and a stock card entry, with no log book entry or bill.
    QCOMPARE(saveStatements(),
             QStringList({
                 "BEGIN IMMEDIATE",
                 "select getdate() as [server date]",
                 "Clinical_Area..sp_Laser_GetRefNum",
                 "Clinical_Area..sp_Laser_UpdateRefNum",
                 "Clinical_Area..sp_Laser_GetRequestNum",
                 "Clinical_Area..sp_Laser_UpdateRequestNum",
                 "Select top 1 * from Build_File..tbcoOtherRevenue where OtherRevenueID = 'LR17' "
                 "and OtherSectionID = 'LR'",
                 "Clinical_Area..sp_Laser_AddRequest '00100000','400031','1000599','LR17','1500',"
                 "'1106','I','C240370E','1001','1000599','','1','0','','0','','LR'",
                 "Cardio..sp_AddNurseLogBook '00100000','400031','LR17','A-SCAN BIOMETRY (OU)',"
                 "'1500','1001','1001','C240370E','LR','I','1000599','1'",
                 "Cardio..sp_AddBill 'I','400031','" + now +
                     "','C240370E','LR17','1500','LR',"
                     "'1001','1','','D','1106',''",
                 "Clinical_Area..sp_Laser_GetRequestNum",
                 "Clinical_Area..sp_Laser_UpdateRequestNum",
                 "Select top 1 * from Build_File..tbcoOtherRevenue where OtherRevenueID = 'LR03' "
                 "and OtherSectionID = 'LR'",
                 "Clinical_Area..sp_Laser_AddRequest '00100000','400031','1000600','LR03','2200',"
                 "'1106','I','C240370E','1001','1000600','A','1','0','','0','','LR'",
                 "Cardio..sp_AddNurseLogBook '00100000','400031','LR03',"
                 "'AUTOMATED VISUAL FIELD 10-2 (OU)','2200','1001','1001','C240370E','LR','I',"
                 "'1000600','1'",
                 "Cardio..sp_AddBill 'I','400031','" + now +
                     "','C240370E','LR03','2200','LR',"
                     "'1001','1','','D','1106',''",
                 "Clinical_Area..sp_Laser_GetRequestNum",
                 "Clinical_Area..sp_Laser_UpdateRequestNum",
                 "Clinical_Area..sp_Laser_AddRequest '00100000','400031','1000601','100101',"
                 "'660.8','1106','I','C240370E','1001','','A','2','1','','0','','LM'",
                 "Build_File..sp_Inv_AppendStockCard '00100000', '400031', '100101', "
                 "'12/11/2026 10:30:00 AM', 'C240370E', '2', '0', '660.8', '1001', 'PRN', '1001', "
                 "'161', '', '402', '0', 'PH', 'PH', 'LR', NULL, NULL, '1000601'",
                 "COMMIT",
             }));

    // Procedures carry their own request number as NurseRequestNum, and the medicine carries none.
    // The form type is empty on the first line and A on the later ones.
    QCOMPARE(
        fixture_->rows("select RequestNum, ItemID, RevenueID, Amount, Quantity, NurseRequestNum, "
                       "FormType, RequestStatus from Clinical_Area..tbLaserMaster "
                       "where RefNum = 'C240370E' order by RequestNum"),
        QStringList({"1000599|LR17|LR|1500|1|1000599||X", "1000600|LR03|LR|2200|1|1000600|A|X",
                     "1000601|100101|LM|660.8|2||A|X"}));
    // Both counters end one past the last number used: slip 240371 and request 1000602.
    QCOMPARE(fixture_->rows("select ChargeSlip, RequestNum from Clinical_Area..tbLaserSlip"),
             QStringList{"240371|1000602"});
    QCOMPARE(fixture_->rows("select ItemID, RecordStatus from Station..tbNurseLogBook "
                            "where ReferenceNum = 'C240370E' order by ItemID"),
             QStringList({"LR03|X", "LR17|X"}));
    QCOMPARE(fixture_->rows("select ItemID, Amount, ChargeType from Billing..tbBillDailyBill "
                            "where RefNum = 'C240370E' order by ItemID"),
             QStringList({"LR03|2200|D", "LR17|1500|D"}));
    QCOMPARE(fixture_->rows(
                 "select ItemID, Quantity, Amount, StoreID, ChargeStoreID, LocationID, RevenueID, "
                 "RequestNum from Build_File..tbInvStockCard where RefNum = 'C240370E'"),
             QStringList{"100101|2|660.8|PH|PH|161|LR|1000601"});
    QCOMPARE(scalar("select OnHand from Build_File..tbInvent where ItemID = '100101' "
                    "and LocationID = '161'"),
             QString("487"));
}

void TestRequestSave::nurseCommunicationClosesTheWardsRecords()
{
    // Takes the first pending in-patient request from the ward, with its patient's hospital
    // number.
    const QStringList pending = fixture_->rows(
        "select c.IdNum, h.HospNum, c.ItemID, c.RequestNum from "
        "Station..tbNurseCommunicationFile c join Patient_Data..tbPatient h on h.IdNum = "
        "c.IdNum where c.RecordStatus is null and c.PatientType = 'I'");
    QVERIFY(!pending.isEmpty());
    const QStringList request = pending.first().split('|');
    ChargeLine requested = line("LR", request[2], "EXAM", 1, 300, "LR");
    requested.nurseRequestNum = request[3];
    RequestDraft nurse = draft({requested});
    nurse.idNum = nurse.patIdNum = request[0];
    nurse.hospNum = request[1];
    // nurseCommunication together with the line's nurseRequestNum makes the save close the ward's
    // own records instead of adding new ones.
    nurse.nurseCommunication = true;

    const QString refNum = RequestSave(fixture_->context).save(nurse);

    const QString where = " where RequestNum = '" + request[3] + "'";
    QCOMPARE(
        fixture_->rows("select ReferenceNum, RecordStatus from Station..tbNurseCommunicationFile" +
                       where),
        QStringList{refNum + "|X"});
    // The log book row is stamped with the reference, status X, the processing user and the fixed
    // time. The count below shows no second row was added.
    QCOMPARE(fixture_->rows("select ReferenceNum, RecordStatus, ProcessBy, ProcessDate from "
                            "Station..tbNurseLogBook" +
                            where),
             QStringList{refNum + "|X|1001|12/11/2026 10:30:15 AM"});
    QCOMPARE(scalar("select NurseRequestNum from Clinical_Area..tbLaserMaster where RefNum = '" +
                    refNum + "'"),
             request[3]);
    QCOMPARE(scalar("select count(*) from Station..tbNurseLogBook where ReferenceNum = '" + refNum +
                    "'"),
             QString("1"));
}

void TestRequestSave::doctorWithoutCodeTravelsByName()
{
    RequestDraft byName = draft({biometry});
    // An id of " 0 " with spaces is stored as 0. The doctor then travels by name, and the
    // apostrophe in it must survive in both tables.
    byName.doctorId = " 0 ";
    byName.doctor = "DR. O'NEIL";
    const QString refNum = RequestSave(fixture_->context).save(byName);
    QCOMPARE(fixture_->rows(
                 "select DoctorID, DoctorName from Clinical_Area..tbLaserMaster where RefNum = '" +
                 refNum + "'"),
             QStringList{"0|DR. O'NEIL"});
    QCOMPARE(fixture_->rows(
                 "select DoctorID, DoctorName from Billing..tbBillDailyBill where RefNum = '" +
                 refNum + "'"),
             QStringList{"0|DR. O'NEIL"});
}

void TestRequestSave::emptyFirstLineStillTakesAReference()
{
    const QString before = scalar("select count(*) from Clinical_Area..tbLaserMaster");
    // A line with no code still takes a reference and advances the slip counter, but writes no
    // master row.
    QCOMPARE(RequestSave(fixture_->context).save(draft({line("LR", "", "", 1, 0, "")})),
             QString("C240370E"));
    QCOMPARE(scalar("select ChargeSlip from Clinical_Area..tbLaserSlip"), QString("240371"));
    QCOMPARE(scalar("select count(*) from Clinical_Area..tbLaserMaster"), before);
}

void TestRequestSave::lineWithoutKnownDepartmentOnlyTakesARequestNumber()
{
    // The line without a department still uses up request number 1000599, so the next line gets
    // 1000600.
    RequestSave(fixture_->context)
        .save(draft({line("", "LR17", "A-SCAN", 1, 1500, "LR"), visualField}));
    QCOMPARE(fixture_->rows("select RequestNum, ItemID from Clinical_Area..tbLaserMaster "
                            "where RefNum = 'C240370E'"),
             QStringList{"1000600|LR03"});
}

void TestRequestSave::failureAnywhereLeavesNothing_data()
{
    // Each row puts an aborting trigger on one table the save writes or updates.
    QTest::addColumn<QString>("trigger");
    QTest::newRow("counters") << "Clinical_Area.fail BEFORE UPDATE ON tbLaserSlip";
    QTest::newRow("request master") << "Clinical_Area.fail BEFORE INSERT ON tbLaserMaster";
    QTest::newRow("nurse log book") << "Station.fail BEFORE INSERT ON tbNurseLogBook";
    QTest::newRow("bill") << "Billing.fail BEFORE INSERT ON tbBillDailyBill";
    QTest::newRow("stock card") << "Build_File.fail BEFORE INSERT ON tbInvStockCard";
    QTest::newRow("stock") << "Build_File.fail BEFORE UPDATE ON tbInvent";
}

void TestRequestSave::failureAnywhereLeavesNothing()
{
    QFETCH(QString, trigger);
    const QString before = snapshot();
    // RAISE(ABORT) fails that statement, and the save must throw db::Error. An unchanged snapshot
    // proves the whole transaction was rolled back.
    fixture_->alter("CREATE TRIGGER " + trigger + " BEGIN SELECT RAISE(ABORT, 'injected'); END");
    RequestSave save(fixture_->context);
    const RequestDraft charge = draft({biometry, visualField, drops});
    bool failed = false;
    try {
        save.save(charge);
    } catch (const db::Error&) {
        failed = true;
    }
    QVERIFY(failed);
    QCOMPARE(snapshot(), before);
}

// The other workstation keeps its save open past the wait (about ten seconds).
void TestRequestSave::saveWhileAnotherWorkstationHoldsTheDataSaysToTryAgain()
{
    const QString before = snapshot();
    auto otherWorkstation = fixture_->connect();
    // The other connection holds an open transaction that has written to the counter table, so the
    // save cannot get its lock until held.commit() runs after it.
    db::Transaction held(*otherWorkstation);
    otherWorkstation->execute("UPDATE Clinical_Area..tbLaserSlip SET ChargeSlip = ChargeSlip");
    const std::optional<QString> refNum =
        RequestSave(fixture_->context).saveAndTell(draft({biometry, drops}), {});
    held.commit();

    QVERIFY(!refNum);
    QCOMPARE(fixture_->prompt.shown().size(), 1);
    QCOMPARE(fixture_->prompt.shown().first().text,
             QString("Another workstation is saving at this moment, so nothing was saved.\n"
                     "Please click Save again."));
    QCOMPARE(snapshot(), before);
}

void TestRequestSave::standingChargeIsWarnedAbout()
{
    clsLogBook logBook(fixture_->context);
    const QString biometryName = "A-SCAN BIOMETRY (OU)";
    // No prompt appears before the item has been charged.
    logBook.WarningAlreadyCharge("400031", "LR", "LR17", biometryName);
    QVERIFY(fixture_->prompt.shown().isEmpty());

    const QString refNum = RequestSave(fixture_->context).save(draft({biometry}));
    logBook.WarningAlreadyCharge("400031", "LR", "LR17", biometryName);
    QCOMPARE(fixture_->prompt.shown().size(), 1);
    const ScriptedPrompt::Shown warning = fixture_->prompt.shown().first();
    QCOMPARE(warning.text, "Patient was already charged with (LR17) " + biometryName +
                               " at 12/11/2026 10:30:15 AM");
    QCOMPARE(warning.title, QString("WARNING!"));
    QCOMPARE(warning.icon, QMessageBox::Information);

    fixture_->prompt.clear();
    // A negative bill row with charge type C under the same reference reverses the charge, and
    // then no warning is shown.
    fixture_->alter("INSERT INTO Billing.tbBillDailyBill (PatientType, IdNum, TransDate, RefNum, "
                    "ItemID, Amount, RevenueID, ChargeType) VALUES ('I', '400031', "
                    "'2026-12-11 11:00:00.000', '" +
                    refNum + "', 'LR17', -1500, 'LR', 'C')");
    logBook.WarningAlreadyCharge("400031", "LR", "LR17", biometryName);
    QVERIFY2(fixture_->prompt.shown().isEmpty(), "a reversed charge stands no more");
}

// The slip sequence window may set the counter below numbers already used; the saves pass over
// them.
void TestRequestSave::storedSlipNumbersAreNeverTakenAgain()
{
    // Points the slip counter just below the lowest reference already stored.
    const QString used = scalar("select min(RefNum) from Clinical_Area..tbLaserMaster where "
                                "RefNum like 'C%E'");
    QCOMPARE(used, QString("C240001E"));
    // Strips the leading C and trailing E, e.g. "C240001E" gives 240001, and the counter is set to
    // 240000.
    const int number = used.mid(1, used.size() - 2).toInt();
    fixture_->alter("UPDATE Clinical_Area.tbLaserSlip SET ChargeSlip = " +
                    QString::number(number - 1));
    RequestSave save(fixture_->context);
    // 240000 is unused and is taken. The next save passes over the stored numbers and lands on
    // 240370, leaving the counter at 240371.
    QCOMPARE(save.save(draft({biometry})), QString("C240000E"));
    QCOMPARE(save.save(draft({visualField})), QString("C240370E"));
    QCOMPARE(scalar("select ChargeSlip from Clinical_Area..tbLaserSlip"), QString("240371"));
    // The used reference still belongs to one admission only.
    QCOMPARE(scalar("select count(distinct IdNum) from Clinical_Area..tbLaserMaster where RefNum "
                    "= '" +
                    used + "'"),
             QString("1"));
}

// Each form words its nurse station statements its own way. The server reads both alike, so
// here alone the statements are compared with their case.
void TestRequestSave::nurseStatementsAreWordedByForm_data()
{
    QTest::addColumn<QString>("patientType");
    QTest::addColumn<bool>("nurse");
    QTest::addColumn<QStringList>("procedures");
    // In-patient saves use mixed-case procedure names and out-patient saves lower case. A nurse's
    // request runs the two check procedures instead of the add.
    QTest::newRow("in-patient") << "I" << false << QStringList{"Cardio..sp_AddNurseLogBook"};
    QTest::newRow("in-patient, nurse's request")
        << "I" << true
        << QStringList{"Cardio..sp_CheckNurseCommunicationFile", "Cardio..sp_CheckNurseLogBook"};
    QTest::newRow("out-patient") << "O" << false << QStringList{"Cardio..sp_addnurselogbook"};
    QTest::newRow("out-patient, nurse's request")
        << "O" << true
        << QStringList{"Cardio..sp_checknursecommunicationfile", "Cardio..sp_checknurselogbook"};
}

void TestRequestSave::nurseStatementsAreWordedByForm()
{
    QFETCH(QString, patientType);
    QFETCH(bool, nurse);
    QFETCH(QStringList, procedures);
    const QStringList pending = fixture_->rows(
        "select IdNum, HospNum, ItemID, RequestNum from Station..tbNurseCommunicationFile where "
        "RecordStatus is null and PatientType = '" +
        patientType + "' order by RequestNum");
    QVERIFY(!pending.isEmpty());
    const QStringList request = pending.first().split('|');
    ChargeLine requested = line("LR", request[2], "EXAM", 1, 300, "LR");
    requested.nurseRequestNum = nurse ? request[3] : QString();
    RequestDraft charge = draft({requested});
    charge.patientType = patientType;
    charge.idNum = charge.patIdNum = request[0];
    charge.hospNum = request[1];
    charge.nurseCommunication = nurse;
    fixture_->session->connection->trace().clear();
    RequestSave(fixture_->context).save(charge);
    QStringList sent;
    // Collects the procedure name, the first space-separated word, of each nurse-related
    // statement, in the order sent.
    for (const QString& statement : fixture_->session->connection->trace().statements())
        if (statement.startsWith("Cardio..") && statement.contains("nurse", Qt::CaseInsensitive))
            sent << statement.section(' ', 0, 0);
    QCOMPARE(sent, procedures);
}

QTEST_MAIN(TestRequestSave)
#include "tst_requestsave.moc"
