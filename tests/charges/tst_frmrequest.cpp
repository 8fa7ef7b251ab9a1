/*
 * Drives the request entry form the way a clerk does, through the main window's menu action, the
 * patient list search and Process, then fills the entry grid, ticks the holiday markup and saves.
 * Each test checks what the screen shows, the prompts raised, the SQL statements sent and the rows
 * left in the database. A fresh WindowFixture is built in init and dropped in cleanup, so no
 * database change, scripted answer or queued dialog handler carries over between tests. Helpers
 * open the form and find its widgets by object name. A dialog handler given to
 * fixture_->dialogs.onNext must be queued before the action that opens the dialog.
 */
#include "EntryGrid.h"
#include "ListingDialog.h"
#include "SessionState.h"
#include "WindowFixture.h"
#include "WindowNavigator.h"
#include "clsListDrugs.h"
#include "db/Connection.h"
#include "db/Sql.h"
#include "frmListPatient.h"
#include "frmReportViewer.h"
#include "frmRequest.h"
#include "mdiMain.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

// Request entry on the demo hospital, reached as a clerk reaches it: InPatient Request Entry,
// the patient list, Process. Admission 400044 (SMITH, JOHN) lies in room 403 of class A.
class TestRequestEntry : public QObject {
    Q_OBJECT

private slots:
    // Builds a new fixture for every test. A failed open stops the test before any widget is
    // touched.
    void init();
    void cleanup();
    void roadOfOneInPatientCharge();
    void holidayAtOpening_data();
    void holidayAtOpening();
    void markUpKeepsTypedQuantities();
    void requestingDoctorIsRequired();
    void failedSaveLeavesNothingAndKeepsTheForm();
    void secondClickChargesNothingMore();
    void nurseCommunicationLoadsTheRequestedExams();
    void exitReturnsToThePatientList();
    void listTitleNamesTheStore_data();
    void listTitleNamesTheStore();
    void pricesKeepEveryDigit_data();
    void pricesKeepEveryDigit();
    void linePricedWithHolidayOnIsMarkedUp();
    void requestedQuantityIsBilled();
    void removedLineClosesUp();
    void unsaveableLinesAreNamed_data();
    void unsaveableLinesAreNamed();
    void quantityOutOfRangeIsRefused_data();
    void quantityOutOfRangeIsRefused();

private:
    frmRequest* openFromPatientList(const QString& admission);
    frmRequest* openForNurses(const QString& admission);
    QWidget* childWindow(const QString& name) const;
    EntryGrid* grid(frmRequest* form) const;
    template <typename T> T* control(frmRequest* form, const char* name) const
    {
        return form->findChild<T*>(name);
    }
    QStringList shownTexts() const;
    QStringList sentRequests() const;

    // Owns the main window, navigator, session, scripted prompt and dialog queue for one test.
    // init replaces it each time.
    std::unique_ptr<WindowFixture> fixture_;
};

void TestRequestEntry::init()
{
    fixture_ = std::make_unique<WindowFixture>();
    QVERIFY(fixture_->open());
}

void TestRequestEntry::cleanup()
{
    fixture_.reset();
}

QWidget* TestRequestEntry::childWindow(const QString& name) const
{
    return fixture_->navigator->findChildWindow(name);
}

frmRequest* TestRequestEntry::openFromPatientList(const QString& admission)
{
    // The menu action opens the patient list as a child window. The helper then searches it by
    // admission number, and Process opens the request form for the patient it found.
    fixture_->window->findChild<QAction*>("mnuInPatientRequest")->trigger();
    auto* list = qobject_cast<frmListPatient*>(childWindow("frmListPatient"));
    // Returning null when the list did not open makes the caller's QVERIFY(form) fail instead of
    // going on.
    if (!list)
        return nullptr;
    list->setSearchBy(frmListPatient::AdmissionNo);
    list->setSearchText(admission);
    list->Search();
    list->Process();
    return qobject_cast<frmRequest*>(childWindow("frmRequest"));
}

frmRequest* TestRequestEntry::openForNurses(const QString& admission)
{
    // Opens request entry directly, without the patient list, passing the braced options as they
    // stand. Tests that use this path expect the ward's pending requests to be loaded into the
    // grid already.
    fixture_->navigator->openRequestEntry({admission, false, "I", true});
    return qobject_cast<frmRequest*>(childWindow("frmRequest"));
}

EntryGrid* TestRequestEntry::grid(frmRequest* form) const
{
    return form->findChild<EntryGrid*>("grdInput");
}

QStringList TestRequestEntry::shownTexts() const
{
    QStringList texts;
    // Flattens each shown prompt to "title: text", so a whole run of messages can be compared in
    // one QCOMPARE, e.g. "Message: Data Successfully Saved!".
    for (const ScriptedPrompt::Shown& shown : fixture_->prompt.shown())
        texts << shown.title + ": " + shown.text;
    return texts;
}

void TestRequestEntry::roadOfOneInPatientCharge()
{
    // A QPointer turns null once the form deletes itself on close, which QTRY_VERIFY(!form) below
    // waits for.
    QPointer<frmRequest> form = openFromPatientList("400044");
    QVERIFY(form);
    // Process closes the patient list once the request form is open.
    QVERIFY(!childWindow("frmListPatient"));
    QCOMPARE(control<QLineEdit>(form, "txtIdNum")->text(), QString("400044"));
    QCOMPARE(control<QLineEdit>(form, "txtLname")->text(), QString("SMITH"));
    QCOMPARE(control<QLineEdit>(form, "txtRoom")->text(), QString("403"));
    QCOMPARE(control<QLineEdit>(form, "txtDoctorID")->text(), QString("1104"));
    QVERIFY(!control<QCheckBox>(form, "chkHoliday")->isChecked());
    QCOMPARE(control<QLineEdit>(form, "txtGross")->text(), QString("0.00"));
    EntryGrid* lines = grid(form);
    // A blank form has two rows. Each priced line adds one more, so there is always an empty row
    // to type into, as the count of 3 after the first line shows.
    QCOMPARE(lines->rowCount(), 2);
    // Save and Print stays disabled until at least one line is priced.
    QVERIFY(!control<QPushButton>(form, "cmdSavePrint")->isEnabled());

    // Column 1 takes the department and column 2 the code. Entering the code fills the description
    // (3), the rate (6) and the revenue (8).
    lines->setCellText(1, 1, "LR");
    WindowFixture::enter(grid(form), 1, 2, "LR17");
    QCOMPARE(lines->cellText(1, 3), QString("A-SCAN BIOMETRY (OU)"));
    QCOMPARE(lines->cellText(1, 6), QString("1500.00"));
    QCOMPARE(lines->cellText(1, 8), QString("LR"));
    QVERIFY(control<QPushButton>(form, "cmdSavePrint")->isEnabled());

    QCOMPARE(lines->rowCount(), 3);
    lines->setCellText(2, 1, "LM");
    WindowFixture::enter(grid(form), 2, 2, "100101");
    QCOMPARE(lines->cellText(2, 3), QString("TROPICAMIDE 1% EYE DROPS 15ML"));
    // "\b" erases the default quantity before 2 is typed. The amount in column 7 is 330.40 × 2 =
    // 660.80.
    WindowFixture::enter(grid(form), 2, 5, "\b2");
    QCOMPARE(lines->cellText(2, 7), QString("660.80"));

    lines->setCellText(3, 1, "MD");
    QString doctor;
    // The MD line opens a doctor listing dialog, so the handler is queued before the code is
    // entered. It picks the first row, keeps the chosen code and accepts.
    fixture_->dialogs.onNext([&doctor](QDialog& dialog) {
        auto* doctors = dialog.findChild<QTableView*>("grdListing");
        doctors->setCurrentIndex(doctors->model()->index(0, 0));
        doctor = static_cast<ListingDialog&>(dialog).chosenCode();
        return int(QDialog::Accepted);
    });
    // The typed text is discarded; column 2 takes the code chosen in the dialog.
    WindowFixture::enter(grid(form), 3, 2, "ignored");
    QVERIFY(!doctor.isEmpty());
    QCOMPARE(lines->cellText(3, 2), doctor);
    QCOMPARE(lines->cellText(3, 8), QString("MD"));
    // The doctor fee is typed into the rate column, giving an amount of 500.00.
    WindowFixture::enter(grid(form), 3, 6, "500");
    QCOMPARE(lines->cellText(3, 7), QString("500.00"));
    // Gross is 1500.00 + 660.80 + 500.00 = 2660.80.
    QCOMPARE(control<QLineEdit>(form, "txtGross")->text(), QString("2660.80"));

    QString slip;
    // The report viewer is rejected after its title and text are captured, so the slip is checked
    // without printing.
    fixture_->dialogs.onNext([&slip](QDialog& dialog) {
        auto* viewer = qobject_cast<frmReportViewer*>(&dialog);
        slip = viewer ? viewer->windowTitle() + "\n" + viewer->report().plainText() : QString();
        return int(QDialog::Rejected);
    });
    control<QPushButton>(form, "cmdSavePrint")->click();

    QCOMPARE(shownTexts(), QStringList{"Message: Data Successfully Saved!"});
    // After a successful save and print the form closes itself; QTRY waits for its deletion.
    QTRY_VERIFY(!form);
    QVERIFY(slip.startsWith("Charge slip printing\n"));
    for (const char* printed : {"C240370E", "SMITH, JOHN", "400044", "A-SCAN BIOMETRY (OU)",
                                "TROPICAMIDE", "2,660.80", "12/11/2026 10:30:15 AM"})
        QVERIFY2(slip.contains(QString::fromUtf8(printed)), printed);
    // All three lines share one reference and have status X. The medicine keeps its quantity of 2.
    QCOMPARE(fixture_->rows(
                 "select ItemID, RevenueID, Amount, Quantity, RequestStatus from "
                 "Clinical_Area..tbLaserMaster where RefNum = 'C240370E' order by RequestNum"),
             QStringList({"LR17|LR|1500|1|X", "100101|LM|660.8|2|X", doctor + "|MD|500|1|X"}));
    // Only the procedure (D) and the doctor fee (P) reach the daily bill. The medicine is recorded
    // on the stock card out of store PH instead.
    QCOMPARE(
        fixture_->rows("select ItemID, ChargeType from Billing..tbBillDailyBill where RefNum = "
                       "'C240370E' order by BillID"),
        QStringList({"LR17|D", doctor + "|P"}));
    // Two of the three lines are written to the nurse log book.
    QCOMPARE(fixture_->rows(
                 "select count(*) from Station..tbNurseLogBook where ReferenceNum = 'C240370E'"),
             QStringList{"2"});
    QCOMPARE(
        fixture_->rows("select Quantity, StoreID from Build_File..tbInvStockCard where RefNum = "
                       "'C240370E'"),
        QStringList{"2|PH"});
    QCOMPARE(
        fixture_
            ->rows(
                "select Code, Examination, Quantity, Amount from Clinical_Area..tbLaserChargeSlip "
                "order by LineID")
            .size(),
        3);
    // The last log row is the activity trail. Its steps are joined by "; " and the row ends in
    // "|open".
    const QString trail = fixture_->logRows().last();
    QVERIFY(trail.contains("Click Process; Open Request Entry Form; "));
    QVERIFY(trail.endsWith("Click Save and Print; Exit Request Entry Form; |open"));
}

void TestRequestEntry::holidayAtOpening_data()
{
    QTest::addColumn<QDateTime>("serverTime");
    QTest::addColumn<bool>("holiday");
    // The rows pin the edges of office hours: 7:59:59 and 17:00 count as holiday, 8:00 and
    // 16:59:59 do not, and the Sunday row is a holiday at ten in the morning.
    QTest::newRow("before office hours") << QDateTime({2026, 12, 11}, {7, 59, 59}) << true;
    QTest::newRow("office hours begin") << QDateTime({2026, 12, 11}, {8, 0}) << false;
    QTest::newRow("office hours end") << QDateTime({2026, 12, 11}, {16, 59, 59}) << false;
    QTest::newRow("after office hours") << QDateTime({2026, 12, 11}, {17, 0}) << true;
    QTest::newRow("Sunday") << QDateTime({2026, 12, 13}, {10, 0}) << true;
}

void TestRequestEntry::holidayAtOpening()
{
    QFETCH(QDateTime, serverTime);
    QFETCH(bool, holiday);
    // The holiday flag is decided when the form opens, so the server time must be set first.
    fixture_->setServerTime(serverTime);
    frmRequest* form = openFromPatientList("400044");
    QVERIFY(form);
    QCOMPARE(control<QCheckBox>(form, "chkHoliday")->isChecked(), holiday);
    // isVisibleTo checks the markup frame would show within the form, whatever the form's own
    // visibility. The markup defaults to 50 either way.
    QCOMPARE(control<QGroupBox>(form, "fraMarkup")->isVisibleTo(form), holiday);
    QCOMPARE(control<QLineEdit>(form, "txtMarkUp")->text(), QString("50"));
}

void TestRequestEntry::markUpKeepsTypedQuantities()
{
    frmRequest* form = openFromPatientList("400044");
    EntryGrid* lines = grid(form);
    lines->setCellText(1, 1, "LR");
    WindowFixture::enter(grid(form), 1, 2, "LR17");
    lines->setCellText(2, 1, "LR");
    WindowFixture::enter(grid(form), 2, 2, "LR21");
    // With 3 typed, LR21 is priced at 300 each, for 900.00.
    WindowFixture::enter(grid(form), 2, 5, "\b3");
    QCOMPARE(lines->cellText(2, 7), QString("900.00"));

    auto* holiday = control<QCheckBox>(form, "chkHoliday");
    // Counting the dialogs run before the tick proves that ticking Holiday opens none.
    const qsizetype dialogsRun = fixture_->dialogs.ran().size();
    const QRect gridBefore = lines->geometry();
    holiday->click();
    auto* markUp = control<QGroupBox>(form, "fraMarkup");
    QTRY_VERIFY(markUp->isVisible());
    // The grid keeps its place, and the markup frame appears beside it without overlapping.
    QCOMPARE(lines->geometry(), gridBefore);
    QVERIFY(!markUp->geometry().intersects(lines->geometry()));
    QCOMPARE(fixture_->dialogs.ran().size(), dialogsRun);
    QCOMPARE(lines->cellText(1, 7), QString("2250.00"));
    QCOMPARE(lines->cellText(1, 6), QString("1500.00"));
    QCOMPARE(lines->cellText(2, 5), QString("3"));
    QCOMPARE(lines->cellText(2, 7), QString("1350.00"));
    // Applying the unchanged 50% leaves 2250, so the markup does not compound. Gross is 2250 +
    // 1350 = 3600.
    control<QPushButton>(form, "cmdApply")->click();
    QCOMPARE(lines->cellText(1, 7), QString("2250.00"));
    QCOMPARE(control<QLineEdit>(form, "txtGross")->text(), QString("3600.00"));

    // Unticking Holiday brings back the unmarked amounts.
    holiday->click();
    QCOMPARE(lines->cellText(1, 7), QString("1500.00"));
    QCOMPARE(lines->cellText(2, 7), QString("900.00"));
}

void TestRequestEntry::requestingDoctorIsRequired()
{
    frmRequest* form = openFromPatientList("400044");
    grid(form)->setCellText(1, 1, "LR");
    WindowFixture::enter(grid(form), 1, 2, "LR17");
    control<QLineEdit>(form, "txtDoctorID")->clear();
    // Clearing the prompts and the SQL trace leaves only what Save_request itself produced. The
    // empty trace proves the check runs before any statement is sent.
    fixture_->prompt.clear();
    fixture_->session->connection->trace().clear();
    QVERIFY(!form->Save_request());
    QCOMPARE(shownTexts(), QStringList{"Message: Pls. supply requesting doctor."});
    QCOMPARE(fixture_->prompt.shown().first().icon, QMessageBox::Information);
    QVERIFY(fixture_->session->connection->trace().statements().isEmpty());
}

void TestRequestEntry::failedSaveLeavesNothingAndKeepsTheForm()
{
    QPointer<frmRequest> form = openFromPatientList("400044");
    grid(form)->setCellText(1, 1, "LR");
    WindowFixture::enter(grid(form), 1, 2, "LR17");
    // The trigger aborts the daily bill insert. That comes after the request rows in the same
    // save, so the save fails midway.
    fixture_->alter("CREATE TRIGGER Billing.fail BEFORE INSERT ON tbBillDailyBill "
                    "BEGIN SELECT RAISE(ABORT, 'injected'); END");
    const QStringList before = fixture_->rows("select * from Clinical_Area..tbLaserSlip");
    fixture_->prompt.clear();
    control<QPushButton>(form, "cmdSave")->click();

    QCOMPARE(shownTexts(), QStringList{"Warning: Data Not Successfully Saved."});
    QVERIFY(form);
    QVERIFY(control<QPushButton>(form, "cmdSave")->isEnabled());
    // The slip counter is unchanged and no master row exists at or after the fixed save time, so
    // the rollback covered the earlier writes too.
    QCOMPARE(fixture_->rows("select * from Clinical_Area..tbLaserSlip"), before);
    QCOMPARE(fixture_->rows(
                 "select count(*) from Clinical_Area..tbLaserMaster where IdNum = '400044' and "
                 "TransDate >= '2026-12-11 10:30:15'"),
             QStringList{"0"});
    // The wait cursor must be restored even when the save fails.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void TestRequestEntry::secondClickChargesNothingMore()
{
    frmRequest* form = openFromPatientList("400044");
    grid(form)->setCellText(1, 1, "LR");
    WindowFixture::enter(grid(form), 1, 2, "LR17");
    auto* save = control<QPushButton>(form, "cmdSave");
    auto* savePrint = control<QPushButton>(form, "cmdSavePrint");
    // Four attempts, by click, by Save and Print and by Return, yet only the first charges. The
    // counter advances once, and only one master row matches the reference pattern for this
    // admission.
    save->click();
    save->click();
    savePrint->click();
    QTest::keyClick(save, Qt::Key_Return);
    QCOMPARE(fixture_->rows("select ChargeSlip from Clinical_Area..tbLaserSlip"),
             QStringList{"240371"});
    QCOMPARE(fixture_->rows("select count(*) from Clinical_Area..tbLaserMaster where RefNum "
                            "like 'C24037%E' and IdNum = '400044'"),
             QStringList{"1"});
}

void TestRequestEntry::nurseCommunicationLoadsTheRequestedExams()
{
    // Finds admissions not yet discharged that have pending LR requests from the ward, with how
    // many each has.
    const QStringList pending = fixture_->rows(
        "select c.IdNum, count(*) from Station..tbNurseCommunicationFile c join "
        "Patient_Data..tbPatient p on p.IdNum = c.IdNum where c.RecordStatus is null and "
        "c.RevenueID = 'LR' and c.Stat = 'N' and p.DcrDate is null group by c.IdNum");
    QVERIFY(!pending.isEmpty());
    const QString admission = pending.first().section('|', 0, 0);
    const int exams = pending.first().section('|', 1, 1).toInt();
    QPointer<frmRequest> form = openForNurses(admission);
    QVERIFY(form);
    EntryGrid* lines = grid(form);
    // The loaded exams come on top of the two rows of a blank form.
    QCOMPARE(lines->rowCount(), exams + 2);
    QCOMPARE(lines->cellText(1, 1), QString("LR"));
    QVERIFY(!lines->cellText(1, 7).isEmpty());
    // Gross is the total of column 7 over rows 1 to rowCount - 1, written with two decimals.
    QCOMPARE(control<QLineEdit>(form, "txtGross")->text(),
             db::Sql::twoDecimals(lines->columnTotal(7, 1, lines->rowCount() - 1)));
    QVERIFY(!control<QPushButton>(form, "cmdSave")->isEnabled());

    // Answering No to the exit prompt keeps the form. Answering Yes closes it, and no patient list
    // returns because this path never opened one.
    fixture_->prompt.answerNext(QMessageBox::No);
    control<QPushButton>(form, "cmdClose")->click();
    QVERIFY(form);
    QCOMPARE(fixture_->prompt.shown().last().text,
             QString("Changes will be ignored! Do you wish to exit?"));
    fixture_->prompt.answerNext(QMessageBox::Yes);
    control<QPushButton>(form, "cmdClose")->click();
    QTRY_VERIFY(!form);
    QVERIFY(!childWindow("frmListPatient"));
}

void TestRequestEntry::exitReturnsToThePatientList()
{
    QPointer<frmRequest> form = openFromPatientList("400044");
    control<QPushButton>(form, "cmdClose")->click();
    QTRY_VERIFY(!form);
    auto* list = qobject_cast<frmListPatient*>(childWindow("frmListPatient"));
    QVERIFY(list);
    // Closing a form opened from the patient list brings the list back, with its cash-patient
    // button hidden.
    QVERIFY(!list->findChild<QPushButton*>("cmdAddCashPatient")->isVisibleTo(list));
}

void TestRequestEntry::listTitleNamesTheStore_data()
{
    QTest::addColumn<QString>("dept");
    QTest::addColumn<QString>("title");
    QTest::newRow("medicine") << "LM"
                              << "Ocuvane Drug List";
    QTest::newRow("supply") << "LC"
                            << "Ocuvane CSR List";
}

void TestRequestEntry::listTitleNamesTheStore()
{
    QFETCH(QString, dept);
    QFETCH(QString, title);
    frmRequest* form = openFromPatientList("400044");
    grid(form)->setCellText(1, 1, dept);
    WindowFixture::enter(grid(form), 1, 2, dept == "LM" ? "100101" : "200101");
    // The session's drug list title follows the department typed in column 1; LM and LC each give
    // their own title.
    QCOMPARE(fixture_->session->drugList->ListTitle(), title);
}

QStringList TestRequestEntry::sentRequests() const
{
    QStringList requests;
    // Keeps only the request inserts. In their comma-separated arguments, the tests read field 3
    // for the item, field 4 for the amount and field 11 for the quantity.
    for (const QString& statement : fixture_->session->connection->trace().statements())
        if (statement.startsWith("Clinical_Area..sp_Laser_AddRequest", Qt::CaseInsensitive))
            requests << statement;
    return requests;
}

// Each price is shown and saved as it is, on every kind of priced line: the catalogue rate of
// a procedure, the selling price of a medicine and of a supply.
void TestRequestEntry::pricesKeepEveryDigit_data()
{
    QTest::addColumn<QString>("dept");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("shown");
    // Each price is paired with how it is shown; 0.01 is expected to show as ".01". Seven prices
    // times three items make 21 rows, named by department and price.
    const QList<std::pair<const char*, const char*>> prices{{"0.01", ".01"},
                                                            {"150.5", "150.50"},
                                                            {"999.99", "999.99"},
                                                            {"12345.67", "12345.67"},
                                                            {"123456.78", "123456.78"},
                                                            {"1234567.89", "1234567.89"},
                                                            {"9999999.99", "9999999.99"}};
    const QList<std::pair<const char*, const char*>> items{
        {"LR", "LR17"}, {"LM", "100101"}, {"LC", "200101"}};
    for (const auto& [price, shown] : prices)
        for (const auto& [dept, code] : items)
            QTest::addRow("%s %s", dept, price) << dept << code << price << shown;
}

void TestRequestEntry::pricesKeepEveryDigit()
{
    QFETCH(QString, dept);
    QFETCH(QString, code);
    QFETCH(QString, price);
    QFETCH(QString, shown);
    // Procedures are priced from RateA in the revenue table. Medicines and supplies get both
    // selling prices, so either one yields the same value.
    if (dept == "LR")
        fixture_->alter("UPDATE Build_File.tbcoOtherRevenue SET RateA = " + price +
                        " WHERE OtherRevenueID = 'LR17'");
    else
        fixture_->alter("UPDATE Build_File.tbInvent SET SellingPriceIn = " + price +
                        ", SellingPriceOut = " + price + " WHERE ItemID = '" + code + "'");
    frmRequest* form = openFromPatientList("400044");
    EntryGrid* lines = grid(form);
    lines->setCellText(1, 1, dept);
    WindowFixture::enter(lines, 1, 2, code);
    QCOMPARE(lines->cellText(1, 6), shown);
    QCOMPARE(lines->cellText(1, 7), shown);
    // Gross goes through twoDecimals, while the grid cells must match the shown text exactly.
    QCOMPARE(control<QLineEdit>(form, "txtGross")->text(), db::Sql::twoDecimals(price.toDouble()));
    fixture_->session->connection->trace().clear();
    QVERIFY(form->Save_request());
    const QStringList requests = sentRequests();
    QCOMPARE(requests.size(), 1);
    // The amount argument carries the price text unchanged, e.g. '9999999.99'.
    QCOMPARE(requests.first().section(',', 4, 4), "'" + price + "'");
}

// With Holiday ticked, a line is marked up as soon as it is priced, and the gross is the sum of
// what will be saved.
void TestRequestEntry::linePricedWithHolidayOnIsMarkedUp()
{
    frmRequest* form = openFromPatientList("400044");
    control<QCheckBox>(form, "chkHoliday")->click();
    EntryGrid* lines = grid(form);
    lines->setCellText(1, 1, "LR");
    WindowFixture::enter(lines, 1, 2, "LR17");
    lines->setCellText(2, 1, "LM");
    WindowFixture::enter(lines, 2, 2, "100101");
    QCOMPARE(lines->cellText(1, 6), QString("1500.00"));
    QCOMPARE(lines->cellText(1, 7), QString("2250.00"));
    // The medicine is marked up as soon as it is priced: 330.40 × 1.5 = 495.60. Gross is 2250 +
    // 495.60 = 2745.60.
    QCOMPARE(lines->cellText(2, 7), QString("495.60"));
    QCOMPARE(control<QLineEdit>(form, "txtGross")->text(), QString("2745.60"));
    fixture_->session->connection->trace().clear();
    QVERIFY(form->Save_request());
    const QStringList requests = sentRequests();
    QCOMPARE(requests.size(), 2);
    // The saved amounts are the marked-up ones, in plain number form with no trailing zeros.
    QCOMPARE(requests[0].section(',', 4, 4), QString("'2250'"));
    QCOMPARE(requests[1].section(',', 4, 4), QString("'495.6'"));
}

// A ward's request for two of an exam is billed for two from the moment it is loaded.
void TestRequestEntry::requestedQuantityIsBilled()
{
    const QStringList pending = fixture_->rows(
        "select c.IdNum, c.RequestNum from Station..tbNurseCommunicationFile c join "
        "Patient_Data..tbPatient p on p.IdNum = c.IdNum where c.RecordStatus is null and "
        "c.RevenueID = 'LR' and c.Stat = 'N' and p.DcrDate is null order by c.IdNum");
    QVERIFY(!pending.isEmpty());
    const QString admission = pending.first().section('|', 0, 0);
    fixture_->alter(
        "UPDATE Station.tbNurseCommunicationFile SET Quantity = 2 WHERE RequestNum = '" +
        pending.first().section('|', 1, 1) + "'");
    frmRequest* form = openForNurses(admission);
    EntryGrid* lines = grid(form);
    QCOMPARE(lines->cellText(1, 5), QString("2"));
    const double rate = lines->cellText(1, 6).toDouble();
    QVERIFY(rate > 0);
    QCOMPARE(lines->cellText(1, 7), db::Sql::twoDecimals(rate * 2));
    QCOMPARE(control<QLineEdit>(form, "txtGross")->text(),
             db::Sql::twoDecimals(lines->columnTotal(7, 1, lines->rowCount() - 1)));
    fixture_->session->connection->trace().clear();
    QVERIFY(form->Save_request());
    // The saved amount uses plainNumber, without trailing zeros, while the grid uses two decimals.
    QCOMPARE(sentRequests().first().section(',', 4, 4), "'" + db::Sql::plainNumber(rate * 2) + "'");
    QCOMPARE(sentRequests().first().section(',', 11, 11), QString("'2'"));
}

void TestRequestEntry::removedLineClosesUp()
{
    frmRequest* form = openFromPatientList("400044");
    EntryGrid* lines = grid(form);
    const QStringList codes{"LR17", "LR21", "LR03"};
    for (int row = 1; row <= 3; ++row) {
        lines->setCellText(row, 1, "LR");
        WindowFixture::enter(lines, row, 2, codes[row - 1]);
    }
    // 1500 + 300 + 2200 = 4000.
    QCOMPARE(control<QLineEdit>(form, "txtGross")->text(), QString("4000.00"));
    lines->setCurrentRow(2);
    auto* view = lines->findChild<QTableView*>();
    view->setFocus();
    // Ctrl+Delete removes the current row (LR21). The rows below close up, the count drops from 5
    // to 4, and gross falls by 300 to 3700.
    QTest::keyClick(view, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(lines->rowCount(), 4);
    QCOMPARE(lines->cellText(1, 2), QString("LR17"));
    QCOMPARE(lines->cellText(2, 2), QString("LR03"));
    QCOMPARE(lines->cellText(3, 2), QString());
    QCOMPARE(control<QLineEdit>(form, "txtGross")->text(), QString("3700.00"));

    fixture_->session->connection->trace().clear();
    QVERIFY(form->Save_request());
    const QStringList requests = sentRequests();
    QCOMPARE(requests.size(), 2);
    // Only the two remaining lines are sent, in grid order.
    QCOMPARE(requests[0].section(',', 3, 3), QString("'LR17'"));
    QCOMPARE(requests[1].section(',', 3, 3), QString("'LR03'"));
}

// What would save something other than the screen shows is refused, naming the line.
void TestRequestEntry::unsaveableLinesAreNamed_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message");
    // Each fault names the offending line in its message: an unknown code, a code erased after
    // pricing, or a doctor line with no fee typed.
    QTest::newRow("code not found") << "ZZ99"
                                    << "The item code \"ZZ99\" on line 2 was not found.";
    QTest::newRow("code cleared") << "cleared"
                                  << "Line 1 has no item code; enter one or delete the line.";
    QTest::newRow("fee not typed") << "doctor"
                                   << "The amount \"\" on line 2 is not a number.";
}

void TestRequestEntry::unsaveableLinesAreNamed()
{
    QFETCH(QString, fault);
    QFETCH(QString, message);
    frmRequest* form = openFromPatientList("400044");
    EntryGrid* lines = grid(form);
    lines->setCellText(1, 1, "LR");
    WindowFixture::enter(lines, 1, 2, "LR17");
    if (fault == "cleared") {
        lines->setCellText(1, 2, QString());
    } else if (fault == "doctor") {
        lines->setCellText(2, 1, "MD");
        fixture_->dialogs.onNext([](QDialog& dialog) {
            auto* doctors = dialog.findChild<QTableView*>("grdListing");
            doctors->setCurrentIndex(doctors->model()->index(0, 0));
            return int(QDialog::Accepted);
        });
        WindowFixture::enter(lines, 2, 2, "x");
    } else {
        lines->setCellText(2, 1, "LR");
        // The code is typed in lower case and must appear in upper case before the save is tried.
        WindowFixture::enter(lines, 2, 2, fault.toLower());
        QCOMPARE(lines->cellText(2, 2), fault);
    }
    fixture_->prompt.clear();
    fixture_->session->connection->trace().clear();
    // Validation refuses the save before any statement is sent.
    QVERIFY(!form->Save_request());
    QCOMPARE(shownTexts(), QStringList{"Message: " + message});
    QVERIFY(fixture_->session->connection->trace().statements().isEmpty());
}

void TestRequestEntry::quantityOutOfRangeIsRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    // Characters the quantity cell refuses are dropped: "-2" keeps 2, "1.5" keeps 15, and eleven
    // nines keep four.
    QTest::newRow("minus refused") << "-2"
                                   << "2";
    QTest::newRow("zero refused") << "0"
                                  << "1";
    QTest::newRow("point refused") << "1.5"
                                   << "15";
    QTest::newRow("fifth digit refused") << "99999999999"
                                         << "9999";
}

void TestRequestEntry::quantityOutOfRangeIsRefused()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    frmRequest* form = openFromPatientList("400044");
    EntryGrid* lines = grid(form);
    lines->setCellText(1, 1, "LR");
    WindowFixture::enter(lines, 1, 2, "LR17");
    WindowFixture::enter(lines, 1, 5, "\b" + typed);
    // Escape ends editing, and the cell then holds the kept value.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(lines->cellText(1, 5), kept);
    // The amount follows the kept quantity, e.g. 15 gives 1500 × 15 = 22500.00.
    QCOMPARE(lines->cellText(1, 7), db::Sql::twoDecimals(1500 * kept.toDouble()));
}

QTEST_MAIN(TestRequestEntry)
#include "tst_frmrequest.moc"
