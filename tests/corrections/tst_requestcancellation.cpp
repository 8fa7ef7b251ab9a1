/*
 * Drives the charge-cancellation windows against the demo hospital. pick() searches
 * frmListofCharges by family name and double-clicks a request row, which should leave a frmCancel
 * open in the navigator. The tests then click Revoke and read back the prompts, the traced
 * statements and the rows that changes() gathers. init() gives each test a fresh, opened
 * WindowFixture with cancellation mode switched on. A successful revoke switches that mode off and
 * closes or hides the window, while a failed one leaves both as they were. Triggers that abort a
 * single statement show that a failed revoke leaves no partial changes behind.
 */
#include "PatientGrid.h"
#include "SessionState.h"
#include "Statements.h"
#include "WindowFixture.h"
#include "WindowNavigator.h"
#include "db/Connection.h"
#include "db/Trace.h"
#include "frmCancel.h"
#include "frmListofCharges.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// The demo's lines awaiting cancellation, of BALTAZAR MIGUEL (00100293, admission 990001,
// slip C990001E: LR01 for 2,400 with ward request NR990001, and the reader's fee of doctor
// 1101), CASTILLO TEODORO (00100299: admission 990002, billed; visit OP9900001 with receipted
// slip OR990004 and slip C990005E of medicine 100101 x2 for 590 and supply 200101 x3 for 24)
// and the walk-in OCAMPO TEODORO (T500001, slip C990007E). The server stands at 12/11/2026
// 10:30:15 AM.
class TestRequestCancellation : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    // An empty name lists every line; a partial family name narrows the list; a name with no match
    // reports it.
    void pickListSearchesByFamilyName();
    // Checks that the double-clicked row's patient, item, slip, room, date, price, revenue and
    // item fields reach the cancel window.
    void pickedLineFillsTheWindow();
    // Each row gives the line to revoke, the one prompt expected, the sp_addbill text expected
    // (empty when none is sent) and the exact rows changes() must return afterwards.
    void revokeByPatientAndRevenue_data();
    void revokeByPatientAndRevenue();
    // Each row pairs a line with a trigger that makes one of the revoke's statements fail.
    void failureAtAnyStatementLeavesNothing_data();
    void failureAtAnyStatementLeavesNothing();
    // Repeats a revoke on a line already revoked and expects no new rows.
    void revokedLineIsNotRevokedAgain();
    // Opens the cancel window straight from a patient, admission and slip, without going through
    // the list.
    void workListOpensTheWindow();

private:
    // Lists the lines of the family name and picks the one of that request number.
    frmCancel* pick(const QString& lastName, const QString& requestNum);
    QStringList changes() const;

    // Created and opened anew in every init() and destroyed in cleanup(), so no test sees
    // another's changes, prompts or trace.
    std::unique_ptr<WindowFixture> fixture_;
};

void TestRequestCancellation::init()
{
    fixture_ = std::make_unique<WindowFixture>();
    QVERIFY(fixture_->open());
    // Every test starts in cancellation mode, because the revoke tests check that a successful
    // revoke turns it off and a failed one keeps it on.
    fixture_->context.setCancellationMode(true);
}

void TestRequestCancellation::cleanup()
{
    // Destroying the fixture here means the next init() starts from a freshly opened demo, with no
    // triggers or revoked lines left over from this test.
    fixture_.reset();
}

frmCancel* TestRequestCancellation::pick(const QString& lastName, const QString& requestNum)
{
    // The list is built on the heap and deleted once its double-click has handed the picked line
    // to a new window.
    auto* list = new frmListofCharges(fixture_->context);
    list->findChild<QLineEdit*>("txtLastName")->setText(lastName);
    // Load_Grid() returns false when nothing matches the name, and pick() then returns null.
    if (!list->Load_Grid())
        return nullptr;
    auto* grid = list->findChild<PatientGrid*>("mfgrdPatient");
    // The loop does not stop at a match, so if several rows carry the request number, the last of
    // them stays current.
    for (int row = 0; row < grid->rowCount(); ++row)
        if (grid->text(row, 0) == requestNum)
            grid->setCurrentCell(row, 1);
    list->mfgrdPatient_DblClick();
    delete list;
    // qobject_cast yields null if the double-click opened no frmCancel, so callers test the result
    // with QVERIFY.
    return qobject_cast<frmCancel*>(fixture_->navigator->findChildWindow("frmCancel"));
}

// What a revoke may touch, beyond the line's own status.
QStringList TestRequestCancellation::changes() const
{
    // Restricts the reversal tables to the demo's own admissions and visits, so that rows of other
    // patients cannot affect the comparison.
    const QString ours = "IdNum IN ('990001', '990002', 'OP9900001', 'T990001')";
    // Each part turns matching rows into one readable string per row. An empty result means no
    // request under 99000 has a status other than X and no negative bill, stock or item row
    // exists. The failure test depends on that, and for the procedure line ifnull turns a missing
    // DepartmentID into the double space in "1.0  C".
    return fixture_->rows("SELECT RequestNum || ' ' || RequestStatus FROM "
                          "Clinical_Area.tbLaserMaster WHERE RequestNum LIKE '99000%' AND "
                          "RequestStatus <> 'X'") +
           fixture_->rows("SELECT 'bill ' || PatientType || ' ' || IdNum || ' ' || RefNum || ' ' "
                          "|| ItemID || ' ' || Amount || ' ' || RevenueID || ' ' || Quantity || "
                          "' ' || ifnull(DepartmentID, '') || ' ' || ChargeType FROM "
                          "Billing.tbBillDailyBill WHERE Amount < 0 AND " +
                          ours) +
           fixture_->rows("SELECT 'ward ' || RecordStatus FROM Station.tbNurseCommunicationFile "
                          "WHERE RequestNum = 'NR990001' AND RecordStatus <> 'X'") +
           fixture_->rows("SELECT 'log ' || RecordStatus FROM Station.tbNurseLogBook WHERE "
                          "RequestNum = 'NR990001' AND RecordStatus <> 'X'") +
           fixture_->rows("SELECT 'stock ' || ItemID || ' ' || LocationID || ' ' || Quantity || "
                          "' ' || Amount || ' ' || RevenueID || ' ' || RefNum FROM "
                          "Build_File.tbInvStockCard WHERE Quantity < 0 AND " +
                          ours) +
           fixture_->rows("SELECT 'item ' || ItemID || ' ' || LocationID || ' ' || Quantity || ' "
                          "' || Amount || ' ' || RevenueID || ' ' || NurseRequestNum FROM "
                          "Cardio.tbCardioRequestItems WHERE Amount < 0 AND " +
                          ours);
}

void TestRequestCancellation::pickListSearchesByFamilyName()
{
    frmListofCharges list(fixture_->context);
    QVERIFY(list.Load_Grid());
    // With an empty name the search procedure is sent with an empty quoted argument followed by
    // one space, and the test checks that exact text.
    QCOMPARE(Statements::lastStartingWith(fixture_->session->connection->trace(),
                                          "Clinical_Area..sp_Laser_GetCancelRequest_Search"),
             QString("Clinical_Area..sp_Laser_GetCancelRequest_Search '' "));
    list.findChild<QLineEdit*>("txtLastName")->setText("BALTA");
    QVERIFY(list.Load_Grid());
    auto* grid = list.findChild<PatientGrid*>("mfgrdPatient");
    QStringList requests;
    for (int row = 0; row < grid->rowCount(); ++row) {
        // Every row of the filtered grid must belong to BALTAZAR, so the search does not return
        // other families.
        QCOMPARE(grid->text(row, 1), QString("BALTAZAR"));
        requests << grid->text(row, 0);
    }
    QVERIFY(requests.contains("9900001") && requests.contains("9900002"));
    // Column 8 must not show, whether it is hidden outright or just given zero width.
    QVERIFY(grid->isColumnHidden(8) || grid->columnWidth(8) == 0);
    // Cleared so that the first prompt read afterwards is the one raised by the failed search.
    fixture_->prompt.clear();
    list.findChild<QLineEdit*>("txtLastName")->setText("NOBODY");
    // A name that matches nobody makes Load_Grid() return false and show the "No patient found."
    // prompt.
    QVERIFY(!list.Load_Grid());
    QCOMPARE(fixture_->prompt.shown().first().text, QString("No patient found."));
}

void TestRequestCancellation::pickedLineFillsTheWindow()
{
    frmCancel* form = pick("CASTILLO", "9900005");
    QVERIFY(form);
    const auto text = [form](const char* name) {
        return form->findChild<QLineEdit*>(name)->text();
    };
    QCOMPARE(text("txtLname"), QString("CASTILLO"));
    QCOMPARE(text("txtDesc"), QString("TROPICAMIDE 1% EYE DROPS 15ML"));
    QCOMPARE(text("txtCslip"), QString("C990005E"));
    QCOMPARE(text("txtRoom"), QString("OPD"));
    QCOMPARE(text("txtAdmDate"), QString("12/10/2026"));
    // The medicine line costs 590 for two units. The out-patient price shows as 590.00, while the
    // admitted line of 2,400 shows as 2,400.00.
    QCOMPARE(text("txtPrice"), QString("590.00"));
    QCOMPARE(text("txtRevenueID"), QString("LM"));
    QCOMPARE(text("txtItemID"), QString("100101"));
}

void TestRequestCancellation::revokeByPatientAndRevenue_data()
{
    QTest::addColumn<QString>("lastName");
    QTest::addColumn<QString>("requestNum");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("addBill");
    QTest::addColumn<QStringList>("changes");
    const QString revoked = "Data Successfully Revoked.";
    // An admitted procedure is reversed with a negated sp_addbill, -2400 for the 2,400 charge. It
    // also moves the ward request and the nurse log book entry NR990001 to status R.
    QTest::newRow("admitted procedure")
        << "BALTAZAR"
        << "9900001" << revoked
        << "Cardio..sp_addbill 'I','990001','12/11/2026 10:30:15 AM','C990001E',  "
           "'LR01','-2400','LR','1001','1','','C'"
        << QStringList{"9900001 R", "bill I 990001 C990001E LR01 -2400.0 LR 1.0  C", "ward R",
                       "log R"};
    // The reader's fee is billed as MD under doctor 1101, with department LR and charge type P,
    // and the ward request is not changed.
    QTest::newRow("admitted reader's fee")
        << "BALTAZAR"
        << "9900002" << revoked
        << "Cardio..sp_addbill 'I','990001','12/11/2026 10:30:15 AM','C990001E',  "
           "'1101','-1500','MD','1001','1','LR','P'"
        << QStringList{"9900002 R", "bill I 990001 C990001E 1101 -1500.0 MD 1.0 LR P"};
    // On a billed (closed) account the revoke is refused, no sp_addbill is sent, and changes()
    // stays empty, so even the line's status is left as it was.
    QTest::newRow("closed account")
        << "CASTILLO"
        << "9900003"
        << "Patient`s account has already been closed.\r\nIf you have charges to adjust, pls. "
           "notify the billing for further instructions."
        << "" << QStringList();
    QTest::newRow("receipted slip") << "CASTILLO"
                                    << "9900004" << revoked << "" << QStringList{"9900004 R"};
    // Out-patient medicine is reversed through stock and request items instead of the bill. The
    // stock row holds -2 units at -590, and the item row keeps the positive quantity 2 with the
    // negative amount.
    QTest::newRow("out-patient medicine")
        << "CASTILLO"
        << "9900005" << revoked << ""
        << QStringList{"9900005 R", "stock 100101 161 -2.0 -590.0 OL C990005E",
                       "item 100101 68 2.0 -590.0 LM 1001"};
    QTest::newRow("out-patient supply")
        << "CASTILLO"
        << "9900006" << revoked << ""
        << QStringList{"9900006 R", "stock 200101 28 -3.0 -24.0 OL C990005E",
                       "item 200101 68 3.0 -24.0 LC 1001"};
    QTest::newRow("walk-in visit") << "OCAMPO"
                                   << "9900007" << revoked << "" << QStringList{"9900007 R"};
}

void TestRequestCancellation::revokeByPatientAndRevenue()
{
    QFETCH(QString, lastName);
    QFETCH(QString, requestNum);
    QFETCH(QString, message);
    QFETCH(QString, addBill);
    QFETCH(QStringList, changes);
    // section() keeps only the text before a first comma, so the whole name is passed when there
    // is none.
    frmCancel* form = pick(lastName.section(',', 0, 0), requestNum);
    QVERIFY(form);
    fixture_->prompt.clear();
    form->findChild<QPushButton*>("cmdRevoke")->click();
    // Exactly one prompt is expected, so a revoke that also raised an error box would fail here.
    QCOMPARE(fixture_->prompt.shown().size(), 1);
    QCOMPARE(fixture_->prompt.shown().first().text, message);
    QCOMPARE(fixture_->prompt.shown().first().title, QString("Message"));
    const QString sent =
        Statements::lastStartingWith(fixture_->session->connection->trace(), "Cardio..sp_addbill");
    // Compared in lower case, so a difference only in letter case within the traced call does not
    // fail the test.
    QCOMPARE(sent.toLower(), addBill.toLower());
    QCOMPARE(this->changes(), changes);
    // A successful revoke ends cancellation mode, and the window must then be closed or at least
    // no longer visible.
    QVERIFY(!fixture_->context.CancellationMode());
    QVERIFY(!fixture_->navigator->findChildWindow("frmCancel") ||
            !fixture_->navigator->findChildWindow("frmCancel")->isVisible());
}

void TestRequestCancellation::failureAtAnyStatementLeavesNothing_data()
{
    QTest::addColumn<QString>("lastName");
    QTest::addColumn<QString>("requestNum");
    QTest::addColumn<QString>("trigger"); // fails the one statement
    QTest::newRow("status") << "BALTAZAR"
                            << "9900001"
                            << "Clinical_Area.fail BEFORE UPDATE ON tbLaserMaster";
    QTest::newRow("ward request") << "BALTAZAR"
                                  << "9900001"
                                  << "Station.fail BEFORE UPDATE ON tbNurseCommunicationFile";
    QTest::newRow("nurse log book") << "BALTAZAR"
                                    << "9900001"
                                    << "Station.fail BEFORE UPDATE ON tbNurseLogBook";
    QTest::newRow("bill") << "BALTAZAR"
                          << "9900001"
                          << "Billing.fail BEFORE INSERT ON tbBillDailyBill";
    QTest::newRow("stock card") << "CASTILLO"
                                << "9900005"
                                << "Build_File.fail BEFORE INSERT ON tbInvStockCard";
    QTest::newRow("request item") << "CASTILLO"
                                  << "9900005"
                                  << "Cardio.fail BEFORE INSERT ON tbCardioRequestItems";
}

void TestRequestCancellation::failureAtAnyStatementLeavesNothing()
{
    QFETCH(QString, lastName);
    QFETCH(QString, requestNum);
    QFETCH(QString, trigger);
    frmCancel* form = pick(lastName, requestNum);
    QVERIFY(form);
    // A BEFORE trigger that raises ABORT makes just that statement fail. The revoke's earlier
    // statements succeed and its later ones are never reached.
    fixture_->alter("CREATE TRIGGER " + trigger + " BEGIN SELECT RAISE(ABORT, 'injected'); END");
    fixture_->prompt.clear();
    form->findChild<QPushButton*>("cmdRevoke")->click();
    // The failure shows a Critical Error box first, then a Warning that the revoke did not
    // succeed.
    QCOMPARE(fixture_->prompt.shown().size(), 2);
    QCOMPARE(fixture_->prompt.shown().at(0).title, QString("Critical Error"));
    QCOMPARE(fixture_->prompt.shown().at(1).text, QString("Data Not Successfully Revoked."));
    QCOMPARE(fixture_->prompt.shown().at(1).title, QString("Warning"));
    // Nothing may remain from the statements that ran before the failing one, and no transaction
    // may be left open.
    QCOMPARE(changes(), QStringList());
    QVERIFY(!fixture_->session->connection->inTransaction());
    QVERIFY(form->isVisible());
    // After a failure the window stays visible and cancellation mode stays on, so the user can try
    // again.
    QVERIFY(fixture_->context.CancellationMode());
}

// A second reversal would credit the patient twice.
void TestRequestCancellation::revokedLineIsNotRevokedAgain()
{
    frmCancel* first = pick("BALTAZAR", "9900001");
    QVERIFY(first);
    first->findChild<QPushButton*>("cmdRevoke")->click();
    // The first revoke turned cancellation mode off, and it is switched back on so that the second
    // window loads as the list would open it.
    fixture_->context.setCancellationMode(true);
    // Built and loaded directly, with the same hospital number, admission and slip, as a window
    // opened before the first revoke would have been.
    auto second = std::make_unique<frmCancel>(fixture_->context);
    second->setPatHospNum("00100293");
    second->setPatIdNum("990001");
    second->setPatRequestNum("C990001E");
    second->load();
    // Snapshot taken after the first revoke, so the comparison below catches only rows that the
    // second attempt adds.
    const QStringList before = changes();
    fixture_->prompt.clear();
    second->cmdRevoke_Click();
    QCOMPARE(fixture_->prompt.shown().first().text,
             QString("This request has already been revoked."));
    QCOMPARE(changes(), before);
}

void TestRequestCancellation::workListOpensTheWindow()
{
    // The designated initializers name the patient, admission and slip that the work list passes
    // to the navigator.
    QVERIFY(fixture_->navigator->openRequestCancellation(
        {.PatHospNum = "00100293", .PatIdNum = "990001", .PatRequestNum = "C990001E"}));
    auto* form = fixture_->navigator->findChildWindow("frmCancel");
    QVERIFY(form);
    QCOMPARE(form->findChild<QLineEdit*>("txtDesc")->text(),
             QString("AUTOMATED VISUAL FIELD 24-2 (OU)"));
    QCOMPARE(form->findChild<QLineEdit*>("txtPrice")->text(), QString("2,400.00"));
    QCOMPARE(form->findChild<QLineEdit*>("txtRoom")->text(), QString("401"));
    QCOMPARE(form->findChild<QLineEdit*>("txtLname")->text(), QString("BALTAZAR"));
}

QTEST_MAIN(TestRequestCancellation)
#include "tst_requestcancellation.moc"
