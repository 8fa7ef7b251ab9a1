/*
 * Tests ResultLogBook against the demo database opened by SessionFixture, covering loading an exam
 * header, a patient and a stored result, and saving a result draft. Each test gets a fresh fixture
 * with the server clock and the local clock fixed at demoNow and an emptied statement trace, so
 * expected SQL text and timestamps stay the same on every run. The draft helper loads an exam,
 * reads IdNum and HospNum from the master table, fills one text per kind column and clears the
 * trace again. Tests then check the traced statements, the rows written, or a snapshot of every
 * touched table before and after a failure injected by a trigger.
 */
#include "ResultLogBook.h"
#include "SessionFixture.h"
#include "SessionState.h"
#include "db/Connection.h"
#include "db/Error.h"
#include "db/ServerClock.h"
#include "db/Trace.h"

#include <QTest>

// Demo hospital at 12/11/2026 10:30:15. Waiting for their result: 1000594 (visual fields,
// in-patient CASTRO, admission 400080, nurse request 4000042) and 1000597 (angiography,
// out-patient BAUTISTA, visit OP1000236, nurse request 4000044). Resulted: 1000560 (visual
// fields) and 1000557 (angiography).
class TestResultLogBook : public QObject {
    Q_OBJECT

private slots:
    // Order matters: the log-in is scripted before startUp consumes it, both clocks are fixed once
    // the session exists, and the trace is cleared last so start-up queries never appear among a
    // test's statements.
    void init();
    void cleanup();
    void headerOfANewResult();
    void headerOfAnExistingResult();
    void cashPatientHeader_data();
    void cashPatientHeader();
    void newResultStatementsInOrder_data();
    void newResultStatementsInOrder();
    void newResultMarksRequestAndNurseRecords();
    void existingResultLeavesStatusAlone_data();
    void existingResultLeavesStatusAlone();
    void savingTwiceRunsTheStatusChangesAgain();
    void failureAnywhereLeavesNothing_data();
    void failureAnywhereLeavesNothing();
    void failureIsTold();
    void apostrophesStayInTheirValues();

private:
    // Builds a save input for one request; newResult picks between loading a fresh header and
    // loading the stored result.
    ResultDraft draft(const ResultKind& kind, const QString& requestNum, bool newResult) const;
    // Every statement the session's connection has sent since the trace was last cleared.
    QStringList statements() const;
    QString snapshot() const;

    std::unique_ptr<SessionFixture> fixture_;
};

namespace {

// Both clocks are pinned here, so any date the save takes from "now" is predictable.
const QDateTime demoNow({2026, 12, 11}, {10, 30, 15});
// demoNow in the text form that the statements and the stored ResultDate columns use.
const QString now = "12/11/2026 10:30:15 AM";

// Only "A" selects visual fields; every other form type, including the "B" used in the data rows,
// selects angiography.
const ResultKind& kindOf(const QString& formType)
{
    return formType == u"A" ? ResultKind::visualFields() : ResultKind::angiography();
}

// Comparisons go through this because the save's statements mix Clinical_area and Clinical_Area
// casing and the test should not depend on it.
QStringList lower(const QStringList& statements)
{
    QStringList lowered;
    for (const QString& statement : statements)
        lowered.append(statement.toLower());
    return lowered;
}

} // namespace

void TestResultLogBook::init()
{
    fixture_ = std::make_unique<SessionFixture>();
    fixture_->scriptLogIn();
    QVERIFY(fixture_->startUp());
    db::ServerClock::forFolder(fixture_->folder())->setFixed(demoNow);
    fixture_->clock.setFixed(demoNow);
    fixture_->session->connection->trace().clear();
}

void TestResultLogBook::cleanup()
{
    fixture_.reset();
}

ResultDraft TestResultLogBook::draft(const ResultKind& kind, const QString& requestNum,
                                     bool newResult) const
{
    ResultLogBook logBook(fixture_->context, kind);
    // The second argument tells loadExam whether the result already exists, hence the negation of
    // newResult.
    const LogBookRecord record = logBook.loadExam(requestNum, !newResult);
    // HospNum and IdNum come straight from the request's master row so the draft matches what the
    // demo data holds.
    const QString idNum = fixture_
                              ->rows("SELECT IdNum FROM Clinical_Area..tbLaserMaster WHERE "
                                     "RequestNum = '" +
                                     requestNum + "'")
                              .value(0);
    const QString hospNum = fixture_
                                ->rows("SELECT HospNum FROM Clinical_Area..tbLaserMaster "
                                       "WHERE RequestNum = '" +
                                       requestNum + "'")
                                .value(0);
    // One text per column of the kind, padded with spaces: for visual fields "Indication" becomes
    // " Indication TEXT ", yet the expected statements carry 'Indication TEXT', so the tests
    // require the save to send the values without that padding.
    QStringList texts;
    for (const QString& column : kind.columns)
        texts.append(" " + column + " TEXT ");
    // Cleared here so the loads above do not count among the save's statements.
    fixture_->session->connection->trace().clear();
    // hospNum and idNum are padded while openedIdNum stays bare; the expected calls show
    // '00100109' and '400080' unpadded. A reader code is only given for a new result, and
    // existingResultLeavesStatusAlone checks that the empty one reaches the log book call.
    return {.record = record,
            .hospNum = hospNum + " ",
            .idNum = " " + idNum,
            .openedIdNum = idNum,
            .doctorCode = record.DoctorID,
            .readerCode = newResult ? "1102" : "",
            .resultDateTime = QDateTime({2026, 12, 11}, {10, 20, 0}),
            .texts = texts,
            .newResult = newResult};
}

QStringList TestResultLogBook::statements() const
{
    return fixture_->session->connection->trace().statements();
}

// Everything a save may touch, to compare before and after.
QString TestResultLogBook::snapshot() const
{
    // Rows of each table are joined with ';' and tables with " / "; the master table contributes
    // only the three columns a save changes, so its other columns do not affect the comparison.
    return QStringList{
        fixture_->rows("SELECT * FROM Clinical_Area..tbLaserLogBook ORDER BY RequestNum").join(';'),
        fixture_->rows("SELECT * FROM Clinical_Area..tbLaserVisual ORDER BY RefNum").join(';'),
        fixture_->rows("SELECT * FROM Clinical_Area..tbLaserAngiography ORDER BY RefNum").join(';'),
        fixture_
            ->rows("SELECT RequestNum, RequestStatus, ResultDate FROM "
                   "Clinical_Area..tbLaserMaster ORDER BY RequestNum")
            .join(';'),
        fixture_->rows("SELECT * FROM Station..tbNurseCommunicationFile ORDER BY CommID").join(';'),
        fixture_->rows("SELECT * FROM Station..tbNurseLogBook ORDER BY LogBookID").join(';'),
    }
        .join(" / ");
}

// A request still waiting for its result: the header comes from the request, and ResultDate is the
// pinned current time rather than any stored value.
void TestResultLogBook::headerOfANewResult()
{
    ResultLogBook logBook(fixture_->context, ResultKind::visualFields());
    const LogBookRecord record = logBook.loadExam("1000594", false);
    QCOMPARE(record.RequestNum, QString("1000594"));
    QCOMPARE(record.TransDate, QDateTime({2026, 12, 11}, {10, 5, 24}));
    QCOMPARE(record.ResultDate, demoNow);
    QCOMPARE(record.ExamCode, QString("LR04"));
    QCOMPARE(record.ExamName, QString("KINETIC VISUAL FIELD (OU)"));
    QCOMPARE(record.DoctorID, QString("1103"));
    QCOMPARE(record.Doctor, QString("DR. PATRICIA DE GUZMAN"));
    QCOMPARE(record.FormType, QString("A"));
    QCOMPARE(record.PatientType, QString("I"));
    QCOMPARE(record.NurseRequestNum, QString("4000042"));

    // An in-patient is looked up by hospital number and admission number.
    const ResultPatient patient = logBook.loadPatient("00100109", "400080");
    QCOMPARE(QStringList({patient.lastName, patient.firstName, patient.middleName, patient.sex,
                          patient.birthDate, patient.age, patient.room, patient.admissionDate,
                          patient.houseStreet, patient.zipCode}),
             QStringList({"CASTRO", "AURORA", "SMITH", "F", "01/12/1955", "71", "215", "12/09/2026",
                          "445 RIZAL AVE.", "4024"}));
    // For an out-patient visit the room reads "OPD" and the admission date is today's date.
    const ResultPatient outPatient = logBook.loadPatient("00100176", "OP1000236");
    QCOMPARE(QStringList({outPatient.idNum, outPatient.room, outPatient.admissionDate}),
             QStringList({"OP1000236", "OPD", "12/11/2026"}));
}

// A request already resulted: ResultDate is the stored 10:15:00, no nurse request number is
// carried, and loadResult returns the five stored texts in column order.
void TestResultLogBook::headerOfAnExistingResult()
{
    ResultLogBook logBook(fixture_->context, ResultKind::visualFields());
    const LogBookRecord record = logBook.loadExam("1000560", true);
    QCOMPARE(record.ResultDate, QDateTime({2026, 12, 11}, {10, 15, 0}));
    QCOMPARE(record.FormType, QString("A"));
    QVERIFY(record.NurseRequestNum.isEmpty());
    QCOMPARE(logBook.loadResult(record.FormType, "1000560"),
             QStringList({"PITUITARY ADENOMA, R/O CHIASMAL COMPRESSION",
                          "RELIABLE TEST. SUPERIOR ARCUATE DEFECT.",
                          "GENERALIZED DEPRESSION, MD -6.2 DB.", "BITEMPORAL HEMIANOPIA",
                          "REFER TO NEUROSURGERY FOR IMAGING CORRELATION."}));
}

// With the clock at 12/11/2026, a January 1960 birth date gives 2026 − 1960 = 66 since the
// birthday has passed; the 1900-01-01 value and a missing birth date both show a blank date and
// fall back to the stored age of 70.
void TestResultLogBook::cashPatientHeader_data()
{
    QTest::addColumn<QString>("birthDate");
    QTest::addColumn<QString>("shownBirthDate");
    QTest::addColumn<QString>("shownAge");
    QTest::newRow("birth date") << "1960-01-18 00:00:00.000"
                                << "01/18/1960"
                                << "66";
    QTest::newRow("1900 placeholder") << "1900-01-01 00:00:00.000"
                                      << ""
                                      << "70";
    QTest::newRow("none") << ""
                          << ""
                          << "70";
}

// Walk-in T500004 FERNANDEZ, stored age changed to 70 to tell it from the computed one.
void TestResultLogBook::cashPatientHeader()
{
    QFETCH(QString, birthDate);
    QFETCH(QString, shownBirthDate);
    QFETCH(QString, shownAge);
    // An empty birth date becomes SQL NULL rather than an empty string.
    fixture_->alter("UPDATE Patient_Data.tbCashPatient SET Age = '70', BirthDate = " +
                    (birthDate.isEmpty() ? QString("NULL") : "'" + birthDate + "'") +
                    " WHERE HospNum = 'T500004'");
    const ResultPatient patient =
        ResultLogBook(fixture_->context, ResultKind::visualFields()).loadPatient("T500004", "CASH");
    // A cash patient is shown with room "OPD", today's admission date and an empty town.
    QCOMPARE(QStringList({patient.hospNum, patient.idNum, patient.lastName, patient.birthDate,
                          patient.age, patient.room, patient.admissionDate, patient.town}),
             QStringList({"T500004", "CASH", "FERNANDEZ", shownBirthDate, shownAge, "OPD",
                          "12/11/2026", ""}));
}

void TestResultLogBook::newResultStatementsInOrder_data()
{
    QTest::addColumn<QString>("formType");
    QTest::addColumn<QString>("requestNum");
    QTest::addColumn<QStringList>("expected");
    // A new result runs as one immediate transaction: read the master row, add the log book entry
    // with '1', read the result table, write the result with '0', read the master row again, then
    // update the nurse communication file and nurse log book, and commit. The user code '1001'
    // recurs wherever the saved rows record the user.
    QTest::newRow("visual fields")
        << "A"
        << "1000594"
        << QStringList{
               "BEGIN IMMEDIATE",
               "SELECT * FROM Clinical_area..tbLaserMaster WHERE requestnum = '1000594'",
               "Clinical_area..sp_Laser_AddLogBook '1','00100109','400080','1000594',  'LR04',"
               "'12/11/2026 10:05:24 AM','" +
                   now + "','I','1001',  '1103','A','1102'",
               "SELECT * FROM Clinical_area..tbLaserVisual WHERE refnum = '1000594'",
               "Clinical_Area..sp_Laser_VisualField '0','400080','12/11/2026 10:20:00 AM',"
               "'1000594', 'Indication TEXT', 'OD TEXT', 'OS TEXT','Impression TEXT',"
               "'Interpretation TEXT','1001'",
               "SELECT * FROM Clinical_Area..tbLaserMaster WHERE requestnum ='1000594'",
               "Cardio..sp_checknursecommunicationfile '1','I','LR','LR04','400080','4000042'",
               "Cardio..sp_checknurselogbook '1','I','400080','LR','LR04','4000042'",
               "COMMIT"};
    QTest::newRow("angiography")
        << "B"
        << "1000597"
        << QStringList{
               "BEGIN IMMEDIATE",
               "SELECT * FROM Clinical_area..tbLaserMaster WHERE requestnum = '1000597'",
               "Clinical_area..sp_Laser_AddLogBook '1','00100176','OP1000236','1000597',  'LR06',"
               "'12/11/2026 10:10:17 AM','" +
                   now + "','O','1001',  '1106','B','1102'",
               "SELECT * FROM Clinical_area..tbLaserAngiography WHERE refnum = '1000597'",
               "Clinical_Area..sp_Laser_Angiography '0','OP1000236','12/11/2026 10:20:00 AM',"
               "'1000597','OU1 TEXT', 'OU2 TEXT','Assessment TEXT','Suggestion TEXT','1001'",
               "SELECT * FROM Clinical_Area..tbLaserMaster WHERE requestnum ='1000597'",
               "Cardio..sp_checknursecommunicationfile '1','O','LR','LR06','OP1000236','4000044'",
               "Cardio..sp_checknurselogbook '1','O','OP1000236','LR','LR06','4000044'",
               "COMMIT"};
}

// Write-backs of the updatable rows are the gateway's; the save's own statements are these.
void TestResultLogBook::newResultStatementsInOrder()
{
    QFETCH(QString, formType);
    QFETCH(QString, requestNum);
    QFETCH(QStringList, expected);
    const ResultDraft values = draft(kindOf(formType), requestNum, true);
    ResultLogBook(fixture_->context, kindOf(formType)).save(values);
    QStringList sent = statements();
    // Whatever number of row write-backs occur, only the save's own calls are compared.
    sent.removeIf([](const QString& statement) { return statement.startsWith("UPDATE "); });
    QCOMPARE(lower(sent), lower(expected));
}

// After a new save the request, the nurse communication entry and the nurse log book entry all
// carry status W, and the log book and nurse rows record the pinned time and user 1001.
void TestResultLogBook::newResultMarksRequestAndNurseRecords()
{
    ResultLogBook(fixture_->context, ResultKind::visualFields())
        .save(draft(ResultKind::visualFields(), "1000594", true));
    QCOMPARE(fixture_->rows("SELECT RequestStatus, ResultDate FROM Clinical_Area..tbLaserMaster "
                            "WHERE RequestNum = '1000594'"),
             QStringList({"W|" + now}));
    QCOMPARE(fixture_->rows("SELECT RecordStatus FROM Station..tbNurseCommunicationFile WHERE "
                            "RequestNum = '4000042'"),
             QStringList({"W"}));
    QCOMPARE(
        fixture_->rows("SELECT RecordStatus, ResultBy, ResultDate FROM Station..tbNurseLogBook "
                       "WHERE RequestNum = '4000042'"),
        QStringList({"W|1001|" + now}));
    QCOMPARE(fixture_->rows("SELECT IdNum, ResultDate, Indication, OD, OS, Impression, "
                            "Interpretation, UserID FROM Clinical_Area..tbLaserVisual WHERE RefNum "
                            "= '1000594'"),
             QStringList({"400080|12/11/2026 10:20:00 AM|Indication TEXT|OD TEXT|OS TEXT|"
                          "Impression TEXT|Interpretation TEXT|1001"}));
    QCOMPARE(
        fixture_->rows("SELECT HospNum, IdNum, ItemID, TransDate, ResultDate, PatientType, "
                       "UserID, DoctorID, FormType, ReaderID FROM Clinical_Area..tbLaserLogBook "
                       "WHERE RequestNum = '1000594'"),
        QStringList(
            {"00100109|400080|LR04|12/11/2026 10:05:24 AM|" + now + "|I|1001|1103|A|1102"}));
}

void TestResultLogBook::existingResultLeavesStatusAlone_data()
{
    QTest::addColumn<QString>("formType");
    QTest::addColumn<QString>("requestNum");
    QTest::addColumn<QString>("resultProcedure");
    QTest::newRow("visual fields") << "A"
                                   << "1000560"
                                   << "Clinical_Area..sp_Laser_VisualField '1',";
    QTest::newRow("angiography") << "B"
                                 << "1000557"
                                 << "Clinical_Area..sp_Laser_Angiography '1',";
}

// Saving an existing result must not touch the request's status or any nurse record, and must keep
// its stored reader and result date.
void TestResultLogBook::existingResultLeavesStatusAlone()
{
    QFETCH(QString, formType);
    QFETCH(QString, requestNum);
    QFETCH(QString, resultProcedure);
    const QString master = "SELECT RequestStatus, ResultDate FROM Clinical_Area..tbLaserMaster "
                           "WHERE RequestNum = '" +
                           requestNum + "'";
    const QStringList before = fixture_->rows(master);
    const QString nurse =
        fixture_->rows("SELECT * FROM Station..tbNurseLogBook").join(';') +
        fixture_->rows("SELECT * FROM Station..tbNurseCommunicationFile").join(';');
    ResultLogBook(fixture_->context, kindOf(formType))
        .save(draft(kindOf(formType), requestNum, false));
    const QStringList sent = lower(statements());
    // Six statements: begin, master read, log book call, result table read, result call and
    // commit; none of the status or nurse calls that follow a new result.
    QCOMPARE(sent.size(), 6);
    QVERIFY(sent.at(2).startsWith("clinical_area..sp_laser_addlogbook '1',"));
    // The result call uses '1' for an existing row, where a new result used '0'.
    QVERIFY2(sent.at(4).startsWith(resultProcedure.toLower()), qPrintable(sent.at(4)));
    // The log book call ends with the form type and an empty reader code.
    QVERIFY(sent.at(2).endsWith("'" + formType.toLower() + "',''"));
    QCOMPARE(fixture_->rows(master), before);
    QCOMPARE(fixture_->rows("SELECT * FROM Station..tbNurseLogBook").join(';') +
                 fixture_->rows("SELECT * FROM Station..tbNurseCommunicationFile").join(';'),
             nurse);
    // ReaderID stays empty and ResultDate keeps 10:15:00 instead of the pinned 10:30:15.
    QCOMPARE(fixture_->rows("SELECT ReaderID, ResultDate FROM Clinical_Area..tbLaserLogBook WHERE "
                            "RequestNum = '" +
                            requestNum + "'"),
             QStringList({"|12/11/2026 10:15:00 AM"}));
}

// The form does not turn into an existing result: the second save marks the request again.
void TestResultLogBook::savingTwiceRunsTheStatusChangesAgain()
{
    // The draft still says newResult, so the second save repeats the status steps, but finding the
    // result row from the first save it sends '1' and the table keeps a single row for the
    // request.
    const ResultDraft values = draft(ResultKind::angiography(), "1000597", true);
    ResultLogBook logBook(fixture_->context, ResultKind::angiography());
    logBook.save(values);
    fixture_->session->connection->trace().clear();
    logBook.save(values);
    const QStringList sent = lower(statements());
    QVERIFY(
        sent.contains("clinical_area..sp_laser_angiography '1','op1000236','12/11/2026 10:20:00 "
                      "am','1000597','ou1 text', 'ou2 text','assessment text','suggestion "
                      "text','1001'"));
    QVERIFY(
        sent.contains("select * from clinical_area..tblasermaster where requestnum ='1000597'"));
    QCOMPARE(fixture_->rows("SELECT count(*) FROM Clinical_Area..tbLaserAngiography WHERE RefNum = "
                            "'1000597'"),
             QStringList({"1"}));
}

// One trigger per table the save writes: inserts into the log book and result tables, updates of
// the master and both nurse tables.
void TestResultLogBook::failureAnywhereLeavesNothing_data()
{
    QTest::addColumn<QString>("formType");
    QTest::addColumn<QString>("requestNum");
    QTest::addColumn<QString>("trigger");
    QTest::newRow("log book") << "A"
                              << "1000594"
                              << "Clinical_Area.fail BEFORE INSERT ON tbLaserLogBook";
    QTest::newRow("visual fields") << "A"
                                   << "1000594"
                                   << "Clinical_Area.fail BEFORE INSERT ON tbLaserVisual";
    QTest::newRow("angiography") << "B"
                                 << "1000597"
                                 << "Clinical_Area.fail BEFORE INSERT ON tbLaserAngiography";
    QTest::newRow("request status") << "A"
                                    << "1000594"
                                    << "Clinical_Area.fail BEFORE UPDATE ON tbLaserMaster";
    QTest::newRow("nurse communication")
        << "B"
        << "1000597"
        << "Station.fail BEFORE UPDATE ON tbNurseCommunicationFile";
    QTest::newRow("nurse log book") << "A"
                                    << "1000594"
                                    << "Station.fail BEFORE UPDATE ON tbNurseLogBook";
}

void TestResultLogBook::failureAnywhereLeavesNothing()
{
    QFETCH(QString, formType);
    QFETCH(QString, requestNum);
    QFETCH(QString, trigger);
    const ResultDraft values = draft(kindOf(formType), requestNum, true);
    // The snapshot and the trigger come after the draft, so its reads are unaffected and only the
    // save can hit the failure.
    const QString before = snapshot();
    // RAISE(ABORT) makes the matching statement fail; the save must throw db::Error and every
    // table must look as before, including the writes made before the failing one.
    fixture_->alter("CREATE TRIGGER " + trigger + " BEGIN SELECT RAISE(ABORT, 'injected'); END");
    QVERIFY_THROWS_EXCEPTION(db::Error,
                             ResultLogBook(fixture_->context, kindOf(formType)).save(values));
    QCOMPARE(snapshot(), before);
}

void TestResultLogBook::failureIsTold()
{
    const ResultDraft values = draft(ResultKind::visualFields(), "1000594", true);
    fixture_->alter("CREATE TRIGGER Station.fail BEFORE UPDATE ON tbNurseLogBook BEGIN "
                    "SELECT RAISE(ABORT, 'injected'); END");
    // saveAndTell reports the failure by returning false and showing exactly one message instead
    // of throwing.
    QVERIFY(!ResultLogBook(fixture_->context, ResultKind::visualFields()).saveAndTell(values));
    QCOMPARE(fixture_->prompt.shown().size(), 1);
    QCOMPARE(fixture_->prompt.shown().first().text, QString("Data Not Successfully Saved."));
    QCOMPARE(fixture_->prompt.shown().first().title, QString("Message"));
    // With the trigger dropped, the same draft saves, so the failed attempt left nothing that
    // blocks a retry.
    fixture_->alter("DROP TRIGGER Station.fail");
    QVERIFY(ResultLogBook(fixture_->context, ResultKind::visualFields()).saveAndTell(values));
    QCOMPARE(fixture_->prompt.shown().last().text, QString("Data Successfully Saved."));
}

void TestResultLogBook::apostrophesStayInTheirValues()
{
    ResultDraft values = draft(ResultKind::visualFields(), "1000594", true);
    // Apostrophes at the start, middle and end of a value, and a value made only of apostrophes,
    // must be stored and read back unchanged, as must one in the doctor code.
    values.texts = {"patient's OD", "O'BRIEN'S SIGN", "''", "it's", "don't'"};
    values.doctorCode = "11'03";
    ResultLogBook logBook(fixture_->context, ResultKind::visualFields());
    logBook.save(values);
    QCOMPARE(logBook.loadResult("A", "1000594"), values.texts);
    QCOMPARE(fixture_->rows("SELECT DoctorID FROM Clinical_Area..tbLaserLogBook WHERE RequestNum = "
                            "'1000594'"),
             QStringList({"11'03"}));
}

// QTEST_MAIN supplies main, and the moc include is needed because the Q_OBJECT class is declared
// in this source file.
QTEST_MAIN(TestResultLogBook)
#include "tst_resultlogbook.moc"
