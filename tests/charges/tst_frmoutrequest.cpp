/*
 * Drives the out-patient request entry window on the demo hospital, with a new WindowFixture built
 * around each test function. open has the navigator show the form for a set of entry values, then
 * clears the connection's statement trace so only statements sent afterwards are checked.
 * addProcedure and supplyDoctor imitate typing into the grid and the doctor field, and sent
 * filters the trace by statement prefix. Tests then compare widget text, the statements sent and
 * rows read back from the database, with dialogs and message boxes answered through the fixture's
 * hooks.
 */
#include "EntryGrid.h"
#include "SessionState.h"
#include "Statements.h"
#include "WindowFixture.h"
#include "WindowNavigator.h"
#include "clsListDrugs.h"
#include "db/Connection.h"
#include "frmListPatient.h"
#include "frmOutRequest.h"
#include "mdiMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

// Out-patient request entry on the demo hospital. Receipt OR0412050 paid two procedures of
// walk-in T500059; visits OP1000037, OP1000232 and OP1000009 are of types C, W and O.
class TestOutRequestEntry : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void walkInPaidAtTheCashier();
    void visitTypePicksTheRate_data();
    void visitTypePicksTheRate();
    void doctorTypedAsProcedureCode();
    void failureOnTheThirdLineLeavesNothing();
    void exitAsksToSaveChanges();
    void listTitleNamesTheStore_data();
    void listTitleNamesTheStore();

private:
    // qobject_cast yields null when no window named frmOutRequest is found, which the walk-in test
    // checks with QVERIFY.
    frmOutRequest* open(const OutRequestEntryValues& values);
    void addProcedure(frmOutRequest* form, int row, const QString& code);
    void supplyDoctor(frmOutRequest* form, const QString& code);
    QStringList sent(const QString& prefix) const;

    // QtTest calls init and cleanup around every test function and every data row, so each case
    // starts from a freshly opened fixture.
    std::unique_ptr<WindowFixture> fixture_;
};

void TestOutRequestEntry::init()
{
    fixture_ = std::make_unique<WindowFixture>();
    QVERIFY(fixture_->open());
}

void TestOutRequestEntry::cleanup()
{
    fixture_.reset();
}

frmOutRequest* TestOutRequestEntry::open(const OutRequestEntryValues& values)
{
    fixture_->navigator->openOutRequestEntry(values);
    // Clearing after the form loads keeps loading statements out of the trace, so later emptiness
    // checks such as the GetRefNum one only concern the save.
    fixture_->session->connection->trace().clear();
    return qobject_cast<frmOutRequest*>(fixture_->navigator->findChildWindow("frmOutRequest"));
}

void TestOutRequestEntry::addProcedure(frmOutRequest* form, int row, const QString& code)
{
    // The department code is written straight into column 1, and only the item code in column 2 is
    // committed through WindowFixture::enter, so the lookup runs with the department already
    // present.
    form->findChild<EntryGrid*>("grdInput")->setCellText(row, 1, "LR");
    WindowFixture::enter(form->findChild<EntryGrid*>("grdInput"), row, 2, code);
}

void TestOutRequestEntry::supplyDoctor(frmOutRequest* form, const QString& code)
{
    auto* doctorId = form->findChild<QLineEdit*>("txtDoctorID");
    doctorId->setText(code);
    // Return commits the ID the way a user would; code "0" is then expected to leave the name
    // field editable.
    QTest::keyClick(doctorId, Qt::Key_Return);
}

QStringList TestOutRequestEntry::sent(const QString& prefix) const
{
    return Statements::startingWith(fixture_->session->connection->trace(), prefix);
}

void TestOutRequestEntry::walkInPaidAtTheCashier()
{
    // Opening with the receipt and its 21000 total loads the two paid procedures, fills the
    // patient and amount fields, and moves focus to Save and Print.
    QPointer<frmOutRequest> form = open({"T500059", true, "OR0412050", 21000, false});
    QVERIFY(form);
    auto* lines = form->findChild<EntryGrid*>("grdInput");
    QCOMPARE(lines->rowCount(), 4);
    QCOMPARE(lines->cellText(1, 2), QString("LR15"));
    QCOMPARE(form->findChild<QLineEdit*>("txtOrNo")->text(), QString("OR0412050"));
    QCOMPARE(form->findChild<QLineEdit*>("txtAmount")->text(), QString("21,000.00"));
    QCOMPARE(form->findChild<QLineEdit*>("txtLname")->text(), QString("O'CONNOR"));
    QTRY_COMPARE(QApplication::focusWidget(), form->findChild<QPushButton*>("cmdSavePrint"));

    // The paid amounts are captured first. A quantity of 7 is forced back to 1, and the holiday
    // mark-up leaves both amounts and the 21000.00 gross unchanged, so paid lines resist both
    // edits.
    const QStringList paid{lines->cellText(1, 7), lines->cellText(2, 7)};
    QCOMPARE(paid, QStringList({"12000.00", "9000.00"}));
    WindowFixture::enter(form->findChild<EntryGrid*>("grdInput"), 1, 5, "7");
    QCOMPARE(lines->cellText(1, 5), QString("1"));
    form->findChild<QCheckBox*>("chkHoliday")->click();
    form->findChild<QPushButton*>("cmdApply")->click();
    QCOMPARE(QStringList({lines->cellText(1, 7), lines->cellText(2, 7)}), paid);
    QCOMPARE(form->findChild<QLineEdit*>("txtGross")->text(), QString("21000.00"));

    // The typed name is upper-cased as it is entered, and the apostrophe is kept.
    supplyDoctor(form, "0");
    auto* doctorName = form->findChild<QLineEdit*>("txtDoctor");
    QVERIFY(!doctorName->isReadOnly());
    QTest::keyClicks(doctorName, "dr. o'neil");
    QCOMPARE(doctorName->text(), QString("DR. O'NEIL"));
    form->findChild<QPushButton*>("cmdSave")->click();
    QTRY_VERIFY(!form);
    // One add-request is sent per paid line, carrying the receipt in field 7, 'O' in field 6 and
    // 'LR' in field 16. Field 4 is the amount with ".00" cut off, e.g. "12000.00" gives '12000'.
    const QStringList requests = sent("Clinical_area..sp_Laser_AddRequest");
    QCOMPARE(requests.size(), 2);
    for (const QString& request : requests) {
        QCOMPARE(request.section(',', 7, 7), QString("'OR0412050'"));
        QCOMPARE(request.section(',', 6, 6), QString("'O'"));
        QCOMPARE(request.section(',', 16, 16), QString("'LR'"));
    }
    QCOMPARE(requests[0].section(',', 4, 4), "'" + QString(paid[0]).remove(".00") + "'");
    QCOMPARE(requests[1].section(',', 4, 4), "'" + QString(paid[1]).remove(".00") + "'");
    // Paid lines skip the nurse logbook but update the cash table once per code in grid order,
    // LR15 then LR11. Both assessment rows read Served 'Y', and no new reference number is
    // requested.
    QVERIFY(sent("Cardio..sp_addnurselogbook").isEmpty());
    QCOMPARE(sent("Cardio..sp_updatecash"),
             QStringList({"Cardio..sp_updatecash 'OR0412050','LR15','LR',''",
                          "Cardio..sp_updatecash 'OR0412050','LR11','LR',''"}));
    QCOMPARE(
        fixture_->rows("select Served from Billing..tbCashAssessment where ORNumber = 'OR0412050'"),
        QStringList({"Y", "Y"}));
    QVERIFY(sent("Clinical_area..sp_Laser_GetRefNum").isEmpty());
}

void TestOutRequestEntry::visitTypePicksTheRate_data()
{
    QTest::addColumn<QString>("visit");
    QTest::addColumn<QString>("price");
    // Each visit shows the OPD room, and the grid's column 6 must hold the rate that the visit
    // type selects.
    QTest::newRow("company visit pays RateB") << "OP1000037"
                                              << "1430.00";
    QTest::newRow("walk-in visit pays RateA") << "OP1000232"
                                              << "1500.00";
    QTest::newRow("regular visit pays RateA") << "OP1000009"
                                              << "1500.00";
}

void TestOutRequestEntry::visitTypePicksTheRate()
{
    QFETCH(QString, visit);
    QFETCH(QString, price);
    frmOutRequest* form = open({visit, false, QString(), 0, false});
    QCOMPARE(form->findChild<QLineEdit*>("txtRoom")->text(), QString("OPD"));
    addProcedure(form, 1, "LR17");
    QCOMPARE(form->findChild<EntryGrid*>("grdInput")->cellText(1, 6), price);
}

void TestOutRequestEntry::doctorTypedAsProcedureCode()
{
    frmOutRequest* form = open({"OP1000009", false, QString(), 0, false});
    QString doctor;
    // The handler answers the next dialog: it selects the first listed doctor, records the dialog
    // title and accepts. Typing "md" as a code opens that doctor list, which leaves LR as the
    // department, MD in column 8 and the cursor on column 5.
    fixture_->dialogs.onNext([&doctor](QDialog& dialog) {
        auto* doctors = dialog.findChild<QTableView*>("grdListing");
        doctors->setCurrentIndex(doctors->model()->index(0, 0));
        doctor = dialog.windowTitle();
        return int(QDialog::Accepted);
    });
    addProcedure(form, 1, "md");
    auto* lines = form->findChild<EntryGrid*>("grdInput");
    QVERIFY(doctor.startsWith("Doctors"));
    QCOMPARE(lines->cellText(1, 1), QString("LR"));
    QCOMPARE(lines->cellText(1, 8), QString("MD"));
    QCOMPARE(lines->currentCol(), 5);
}

void TestOutRequestEntry::failureOnTheThirdLineLeavesNothing()
{
    QPointer<frmOutRequest> form = open({"OP1000009", false, QString(), 0, false});
    addProcedure(form, 1, "LR17");
    addProcedure(form, 2, "LR21");
    addProcedure(form, 3, "LR03");
    supplyDoctor(form, "1104");
    // The trigger aborts an insert into tbLaserMaster once two rows already share its RefNum, so
    // the first two lines store and the third fails. The slip counters are snapshotted beforehand
    // to show the save did not advance them.
    fixture_->alter("CREATE TRIGGER Clinical_Area.third BEFORE INSERT ON tbLaserMaster WHEN "
                    "(SELECT count(*) FROM tbLaserMaster WHERE RefNum = NEW.RefNum) = 2 "
                    "BEGIN SELECT RAISE(ABORT, 'injected'); END");
    const QStringList counters = fixture_->rows("select * from Clinical_Area..tbLaserSlip");
    fixture_->prompt.clear();
    form->findChild<QPushButton*>("cmdSave")->click();

    // One warning is shown and the form stays open. No master or daily bill rows exist from the
    // reference time on, so the two lines that did store were undone along with the third.
    QCOMPARE(fixture_->prompt.shown().size(), 1);
    QCOMPARE(fixture_->prompt.shown().first().text, QString("Data Not Successfully Saved."));
    QCOMPARE(fixture_->prompt.shown().first().title, QString("Warning"));
    QVERIFY(form);
    QCOMPARE(fixture_->rows("select * from Clinical_Area..tbLaserSlip"), counters);
    QCOMPARE(fixture_->rows(
                 "select count(*) from Clinical_Area..tbLaserMaster where IdNum = 'OP1000009' "
                 "and TransDate >= '2026-12-11 10:30:15'"),
             QStringList{"0"});
    QCOMPARE(fixture_->rows(
                 "select count(*) from Billing..tbBillDailyBill where IdNum = 'OP1000009' and "
                 "TransDate >= '2026-12-11 10:30:15'"),
             QStringList{"0"});
}

void TestOutRequestEntry::exitAsksToSaveChanges()
{
    QPointer<frmOutRequest> form = open({"OP1000009", false, QString(), 0, false});
    // Answering Yes keeps the form open and opens no patient list. Answering No closes the form
    // and shows the list with the patient type locked on out-patient. Both exits appear in order
    // in the last log row.
    fixture_->prompt.answerNext(QMessageBox::Yes);
    form->findChild<QPushButton*>("cmdClose")->click();
    QCOMPARE(fixture_->prompt.shown().last().text, QString("Save changes?"));
    QCOMPARE(fixture_->prompt.shown().last().title, QString("Message"));
    QVERIFY(form);
    QVERIFY(!fixture_->navigator->findChildWindow("frmListPatient"));

    fixture_->prompt.answerNext(QMessageBox::No);
    form->findChild<QPushButton*>("cmdClose")->click();
    QTRY_VERIFY(!form);
    auto* list =
        qobject_cast<frmListPatient*>(fixture_->navigator->findChildWindow("frmListPatient"));
    QVERIFY(list);
    const auto* type = list->findChild<QComboBox*>("cboPatientType");
    QVERIFY(type && !type->isEnabled());
    QCOMPARE(type->currentIndex(), int(frmListPatient::OutPatient));
    QVERIFY(fixture_->logRows().last().contains(
        "Click Exit; Exit Out Patient Request Entry Form; Click Exit; Exit Out Patient Request "
        "Entry Form; "));
}

void TestOutRequestEntry::listTitleNamesTheStore_data()
{
    QTest::addColumn<QString>("dept");
    QTest::addColumn<QString>("title");
    QTest::newRow("medicine") << "LM"
                              << "Laser Drug List";
    QTest::newRow("supply") << "LC"
                            << "Laser CSR List";
}

void TestOutRequestEntry::listTitleNamesTheStore()
{
    QFETCH(QString, dept);
    QFETCH(QString, title);
    frmOutRequest* form = open({"OP1000009", false, QString(), 0, false});
    auto* lines = form->findChild<EntryGrid*>("grdInput");
    lines->setCellText(1, 1, dept);
    // Each department is paired with an item code from its own store, and the shared drug list's
    // title must name that store.
    WindowFixture::enter(lines, 1, 2, dept == "LM" ? "100101" : "200101");
    QCOMPARE(fixture_->session->drugList->ListTitle(), title);
}

QTEST_MAIN(TestOutRequestEntry)
#include "tst_frmoutrequest.moc"
