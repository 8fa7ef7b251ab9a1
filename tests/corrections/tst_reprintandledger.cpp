/*
 * Opens the main window through a new WindowFixture for each test and drives frmRePrinting and
 * frmPatientLedger by the object names of their widgets. Modal dialogs are answered by handlers
 * queued with dialogs.onNext. readNextViewer records the report viewer's caption, parameters, text
 * and PDF before closing it, and cancelNextPick rejects the list of earlier patients. Outcomes are
 * read from database rows, the connection's statement trace, the prompt boxes shown and the
 * session's log row. Many tests change data through alter, which the per-test fixture confines to
 * that test.
 */
#include "PatientGrid.h"
#include "Report.h"
#include "ReportRunner.h"
#include "SessionState.h"
#include "Statements.h"
#include "WindowFixture.h"
#include "WindowNavigator.h"
#include "db/Connection.h"
#include "db/Trace.h"
#include "frmPatientLedger.h"
#include "frmRePrinting.h"
#include "frmReportViewer.h"
#include "mdiMain.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// The demo's slips of BALTAZAR MIGUEL (00100293, still admitted as 990001 in room 401 on his own
// account, doctor 1101): C990001E (12/10/2026 9:15 AM, LR01 2,400 and the fee of 1101 1,500)
// and C990008E (2:40 PM, LR02 2,400, medicine 100101 x1 295, supply 200101 x2 16). CASTILLO
// TEODORO (00100299) was admitted as 990002 (12/05 to 12/10/2026) and visits as OP9900001 with
// the receipted slip OR990004 (LR03 2,200), C990005E (100101 x2 590, 200101 x3 24) and the
// revoked receipted slip OR990009 (LR05 6,500). Every line was entered by 1001.
class TestRePrintAndLedger : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void commandsOpenTheirWindows();
    void slipList_data();
    void slipList();
    void cancelledSearch_data();
    void cancelledSearch();
    void rePrintFillsThePrintTable();
    void rePrintParameters_data();
    void rePrintParameters();
    void failedRePrintLeavesThePrintTable();
    void ledgerParameters_data();
    void ledgerParameters();
    void ledgerPatientNotFound_data();
    void ledgerPatientNotFound();
    void choosingTheTypeLocksIt_data();
    void choosingTheTypeLocksIt();
    void ledgerReadsEveryCharge_data();
    void ledgerReadsEveryCharge();

private:
    // One report viewer as it was seen. values holds the active report's parameters in layout
    // order, with "(none)" for any parameter that has no value.
    struct Viewed {
        QString caption;
        QStringList values;
        QString text;
        int pages = 0;
        QByteArray pdf;
    };

    // The next report viewer is read, its report written to PDF and read back, then closed.
    void readNextViewer();
    // The list of earlier patients that the record's search opens is cancelled.
    void cancelNextPick();
    std::unique_ptr<frmRePrinting> rePrinting();
    void search(frmRePrinting& window, int type, const QString& text);
    void pickSlip(frmRePrinting& window, const QString& refNum);
    QString employeeName() const;

    // Replaced in init and released in cleanup, so alterations and accumulated prompts never carry
    // over to the next test.
    std::unique_ptr<WindowFixture> fixture_;
    // Stays empty unless a report viewer actually opened, which is why tests check it with QVERIFY
    // before reading it.
    std::optional<Viewed> viewed_;
    // Every PDF is written to the same report.pdf here, each one overwriting the last.
    QTemporaryDir pdfs_;
};

namespace {

// Reads the text of a QLabel found by object name; the label is expected to exist on the window.
QString label(const QWidget& window, const QString& name)
{
    return window.findChild<QLabel*>(name)->text();
}

// Selects each row in turn and reads column 1 of the current row, so the list follows the grid's
// order and the selection is left on the last row.
QStringList slipNumbers(PatientGrid& grid)
{
    QStringList numbers;
    for (int row = 0; row < grid.rowCount(); ++row) {
        grid.selectRow(row);
        numbers.append(grid.currentText(1));
    }
    return numbers;
}

} // namespace

void TestRePrintAndLedger::init()
{
    fixture_ = std::make_unique<WindowFixture>();
    QVERIFY(fixture_->open());
    viewed_.reset();
}

void TestRePrintAndLedger::cleanup()
{
    fixture_.reset();
}

void TestRePrintAndLedger::readNextViewer()
{
    fixture_->dialogs.onNext([this](QDialog& dialog) {
        auto* viewer = qobject_cast<frmReportViewer*>(&dialog);
        // Any dialog other than a report viewer is rejected and leaves viewed_ unchanged.
        if (!viewer)
            return int(QDialog::Rejected);
        QStringList values;
        // The parameter values are taken from the fixture's active report; the text and the PDF
        // are taken from the viewer's own report.
        const Report& report = *fixture_->reports->ActiveReport();
        for (int i = 0; i < report.layout().parameters.size(); ++i)
            values.append(report.parameterValue(i).value_or(u"(none)"_s));
        const QString path = pdfs_.filePath(u"report.pdf"_s);
        // writePdf returns the page count that pages records.
        const int pages = viewer->report().writePdf(path);
        QFile pdf(path);
        viewed_ = Viewed{.caption = viewer->windowTitle(),
                         .values = values,
                         .text = viewer->report().plainText(),
                         .pages = pages,
                         .pdf = pdf.open(QIODevice::ReadOnly) ? pdf.readAll() : QByteArray()};
        // Rejecting closes the viewer, so the click or Enter that opened it returns to the test.
        return int(QDialog::Rejected);
    });
}

void TestRePrintAndLedger::cancelNextPick()
{
    fixture_->dialogs.onNext([](QDialog& dialog) {
        dialog.reject();
        return int(QDialog::Rejected);
    });
}

std::unique_ptr<frmRePrinting> TestRePrintAndLedger::rePrinting()
{
    // The window is parented to the main window and loaded before it is shown.
    auto window = std::make_unique<frmRePrinting>(fixture_->context, fixture_->window.get());
    window->load();
    window->show();
    return window;
}

void TestRePrintAndLedger::search(frmRePrinting& window, int type, const QString& text)
{
    // Index 0 is the in-patient search and index 1 the out-patient or walk-in search; clicking
    // cmdBrowse runs the search for the typed text.
    window.findChild<QComboBox*>(u"cboPatientType"_s)->setCurrentIndex(type);
    window.findChild<QLineEdit*>(u"txtRequestEntry0"_s)->setText(text);
    window.findChild<QPushButton*>(u"cmdBrowse"_s)->click();
}

void TestRePrintAndLedger::pickSlip(frmRePrinting& window, const QString& refNum)
{
    auto* grid = window.findChild<PatientGrid*>(u"grdInput"_s);
    // indexOf gives -1 when the slip is not listed. QVERIFY2 then fails the test and returns from
    // this helper only, so the caller continues.
    const int row = int(slipNumbers(*grid).indexOf(refNum));
    QVERIFY2(row >= 0, qPrintable(refNum));
    grid->selectRow(row);
}

QString TestRePrintAndLedger::employeeName() const
{
    // Employee 1001 entered every demo line, so the expected "Re-printed by" and entered-by names
    // are read from the database instead of being written out.
    return fixture_
        ->rows(u"SELECT EmployeeName FROM Password.tbEmployee WHERE EmployeeCode = '1001'"_s)
        .value(0);
}

void TestRePrintAndLedger::commandsOpenTheirWindows()
{
    QStringList opened;
    // Re-printing runs as a modal dialog and is caught by this handler, while the ledger opens as
    // a child window that the navigator finds.
    fixture_->dialogs.onNext([&opened](QDialog& dialog) {
        opened.append(dialog.objectName());
        dialog.reject();
        return int(QDialog::Rejected);
    });
    auto* rePrint = fixture_->window->findChild<QAction*>(u"mnuRePrint"_s);
    QVERIFY(rePrint->isEnabled());
    rePrint->trigger();
    QCOMPARE(opened, QStringList{u"frmRePrinting"_s});
    // The second field of the session's last log row collects the actions so far, here the opening
    // and closing of re-printing.
    QCOMPARE(fixture_->logRows().last().section(u'|', 1, 1),
             u"LogIn:Open Re-printing of Charge Slip; Exit Re-printing of Charge Slip; "_s);
    auto* ledger = fixture_->window->findChild<QAction*>(u"mnuPatientLedger"_s);
    QVERIFY(ledger->isEnabled());
    // Triggering twice still leaves exactly one frmPatientLedger, so the second trigger does not
    // create another window.
    ledger->trigger();
    ledger->trigger();
    QWidget* window = fixture_->navigator->findChildWindow(u"frmPatientLedger"_s);
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->windowTitle(), u"Eye Care Center Patient's Ledger"_s);
    QCOMPARE(fixture_->window->findChildren<frmPatientLedger*>().size(), 1);
}

void TestRePrintAndLedger::slipList_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("shown"); // hospital no., room, name, company, doctor, box
    QTest::addColumn<QStringList>("slips");
    // Slips are listed newest first: C990008E at 2:40 PM comes before C990001E at 9:15 AM.
    QTest::newRow("in-patient")
        << 0 << u"990001"_s
        << QStringList{u"00100293"_s,           u"401"_s,   u"BALTAZAR, MIGUEL BAUTISTA"_s, u""_s,
                       u"VILLAREAL, CORAZON"_s, u"990001"_s}
        << QStringList{u"C990008E"_s, u"C990001E"_s};
    QTest::newRow("out-patient, the doctor left blank")
        << 1 << u"OP9900001"_s << QStringList{u"00100299"_s, u""_s, u"CASTILLO, TEODORO MAGBANUA"_s,
                                              u""_s,         u""_s, u"OP9900001"_s}
        << QStringList{u"OR990009"_s, u"C990005E"_s, u"OR990004"_s};
    // A walk-in number fills the hospital-number label itself, and no room or doctor is shown.
    QTest::newRow("walk-in") << 1 << u"T500001"_s
                             << QStringList{u"T500001"_s, u""_s, u"OCAMPO, TEODORO AGUSTIN"_s,
                                            u""_s,        u""_s, u"T500001"_s}
                             << QStringList{u"C990007E"_s, u"OR0412001"_s};
}

void TestRePrintAndLedger::slipList()
{
    QFETCH(int, type);
    QFETCH(QString, search);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, slips);
    auto window = rePrinting();
    this->search(*window, type, search);
    // A search that finds the patient raises no box.
    QCOMPARE(fixture_->prompt.shown().size(), 0);
    // Both sides are lowercased so only the procedure and its single quoted argument, the text as
    // typed, are compared.
    QCOMPARE(Statements::lastStartingWith(fixture_->session->connection->trace(),
                                          u"Clinical_area..sp_Laser_GetChargeSlip "_s)
                 .toLower(),
             u"clinical_area..sp_laser_getchargeslip '%1'"_s.arg(search.toLower()));
    const QStringList labels{label(*window, u"lblRequestEntry0"_s),
                             label(*window, u"lblRequestEntry4"_s),
                             label(*window, u"lblRequestEntry5"_s),
                             label(*window, u"lblRequestEntry6"_s),
                             label(*window, u"lblDoctor"_s),
                             window->findChild<QLineEdit*>(u"txtRequestEntry0"_s)->text()};
    QCOMPARE(labels, shown);
    QCOMPARE(slipNumbers(*window->findChild<PatientGrid*>(u"grdInput"_s)), slips);
}

void TestRePrintAndLedger::cancelledSearch_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("noCharges");
    QTest::newRow("in-patient: nothing changes") << 0 << false;
    QTest::newRow("out-patient: no charges") << 1 << true;
}

// An in-patient found before stays on the window, or goes but for the doctor.
void TestRePrintAndLedger::cancelledSearch()
{
    QFETCH(int, type);
    QFETCH(bool, noCharges);
    auto window = rePrinting();
    // The first search loads BALTAZAR and his two slips. The cancel is queued next, so the search
    // for "NOSUCH" opens frmListPrevPatients, which is rejected.
    search(*window, 0, u"990001"_s);
    cancelNextPick();
    search(*window, type, u"NOSUCH"_s);
    QCOMPARE(fixture_->dialogs.ran().last(), u"frmListPrevPatients"_s);
    const auto* grid = window->findChild<PatientGrid*>(u"grdInput"_s);
    const QString box = window->findChild<QLineEdit*>(u"txtRequestEntry0"_s)->text();
    // The doctor label keeps the earlier patient's doctor in both rows.
    QCOMPARE(label(*window, u"lblDoctor"_s), u"VILLAREAL, CORAZON"_s);
    // In-patient: nothing is cleared except that the box keeps the new text. Out-patient: a "No
    // Charges." box is shown and the box, the labels and the grid are emptied.
    if (!noCharges) {
        QCOMPARE(fixture_->prompt.shown().size(), 0);
        QCOMPARE(box, u"NOSUCH"_s);
        QCOMPARE(label(*window, u"lblRequestEntry0"_s), u"00100293"_s);
        QCOMPARE(grid->rowCount(), 2);
        return;
    }
    QCOMPARE(fixture_->prompt.shown().size(), 1);
    QCOMPARE(fixture_->prompt.shown().first().text, u"No Charges."_s);
    QCOMPARE(fixture_->prompt.shown().first().title, u"Message"_s);
    QCOMPARE(fixture_->prompt.shown().first().icon, QMessageBox::NoIcon);
    QCOMPARE(box, QString());
    for (const QString& name : {u"lblRequestEntry0"_s, u"lblRequestEntry4"_s, u"lblRequestEntry5"_s,
                                u"lblRequestEntry6"_s})
        QCOMPARE(label(*window, name), QString());
    QCOMPARE(grid->rowCount(), 0);
}

void TestRePrintAndLedger::rePrintFillsThePrintTable()
{
    auto window = rePrinting();
    search(*window, 0, u"990001"_s);
    pickSlip(*window, u"C990008E"_s);
    readNextViewer();
    // Clicking cmdRePrint fills the print table from the chosen slip and then opens the viewer,
    // which readNextViewer answers.
    window->findChild<QPushButton*>(u"cmdRePrint"_s)->click();
    // The three lines of C990008E appear in LineID order, with each description stored with its
    // trailing blank and with quantity and amount stored as reals.
    QCOMPARE(
        fixture_->rows(
            u"SELECT Code || '|' || Examination || '|' || Quantity || '|' || Amount FROM Clinical_Area.tbLaserChargeSlip ORDER BY LineID"_s),
        QStringList({u"LR02|AUTOMATED VISUAL FIELD 30-2 (OU) |1.0|2400.0"_s,
                     u"100101|TROPICAMIDE 1% EYE DROPS 15ML |1.0|295.0"_s,
                     u"200101|STERILE GAUZE PAD 4X4 |2.0|16.0"_s}));
    const QStringList sent = Statements::startingWith(fixture_->session->connection->trace(),
                                                      u"Clinical_area..sp_Laser_SaveChargeSlip"_s);
    // One save call is made per line. The first sends quantity 1 and amount 2400 as '1','2400',
    // with no decimals.
    QCOMPARE(sent.size(), 3);
    QCOMPARE(
        sent.first().toLower(),
        u"clinical_area..sp_laser_savechargeslip 'lr02','automated visual field 30-2 (ou) ','1','2400'"_s);
    QVERIFY(viewed_);
    QCOMPARE(viewed_->caption, u"Charge slip reprinting"_s);
    // 2,711.00 is 2,400 for LR02 plus 295 for the medicine plus 16 for the two gauze pads.
    for (const QString& part : {u"CHARGESLIP NO. : C990008E"_s, u"STERILE GAUZE PAD 4X4"_s,
                                u"2,711.00"_s, u"Re-printed by: "_s + employeeName()})
        QVERIFY2(viewed_->text.contains(part), qPrintable(part + u" in "_s + viewed_->text));
    QCOMPARE(viewed_->pages, 1);
    QVERIFY(viewed_->pdf.startsWith("%PDF"));
    // The window stays open after the reprint. Cancel then closes it, and the log row records
    // Click Re-print, Click Cancel and Exit in that order.
    QVERIFY(window->isVisible());
    window->findChild<QPushButton*>(u"cmdCancel"_s)->click();
    QCOMPARE(
        fixture_->logRows().last().section(u'|', 1, 1),
        u"LogIn:Open Re-printing of Charge Slip; Click Re-print; Click Cancel; Exit Re-printing of Charge Slip; "_s);
}

void TestRePrintAndLedger::rePrintParameters_data()
{
    QTest::addColumn<QString>("alteration");
    QTest::addColumn<QString>("slipNumber");
    QTest::addColumn<bool>("enteredByKnown");
    QTest::newRow("as stored") << QString() << u"C990008E"_s << true;
    // A stored number with trailing blanks still has to be found in the grid as stored, and it
    // still prints as "CHARGESLIP NO. : C990008E" without the blanks.
    QTest::newRow("slip number with trailing blanks")
        << u"UPDATE Clinical_Area.tbLaserMaster SET RefNum = 'C990008E   ' WHERE RefNum = 'C990008E'"_s
        << u"C990008E   "_s << true;
    // With UserID set to NULL, the last parameter, the name of whoever entered the slip, is an
    // empty string.
    QTest::newRow("nobody recorded as entering it")
        << u"UPDATE Clinical_Area.tbLaserMaster SET UserID = NULL WHERE RefNum = 'C990008E'"_s
        << u"C990008E"_s << false;
}

void TestRePrintAndLedger::rePrintParameters()
{
    QFETCH(QString, alteration);
    QFETCH(QString, slipNumber);
    QFETCH(bool, enteredByKnown);
    // The alteration runs before the window opens, so the search reads the changed row.
    if (!alteration.isEmpty())
        fixture_->alter(alteration);
    auto window = rePrinting();
    search(*window, 0, u"990001"_s);
    pickSlip(*window, slipNumber);
    readNextViewer();
    window->findChild<QPushButton*>(u"cmdRePrint"_s)->click();
    QVERIFY(viewed_);
    const SessionState& session = *fixture_->session;
    // All 14 parameters are compared in order; the company and first address line come from the
    // session, not from the slip.
    QCOMPARE(
        viewed_->values,
        QStringList({u"CHARGESLIP NO. : C990008E"_s, u"BALTAZAR, MIGUEL BAUTISTA"_s, u""_s,
                     u"990001"_s, employeeName(), u""_s, u"12/10/2026 02:40:00 PM"_s, u"00100293"_s,
                     u"401"_s, session.Company, session.Address1, u"VILLAREAL, CORAZON"_s, u"65"_s,
                     enteredByKnown ? employeeName() : QString()}));
}

// The print table is emptied, filled and read in one transaction: a slip that cannot be written
// leaves the table as another workstation last filled it.
void TestRePrintAndLedger::failedRePrintLeavesThePrintTable()
{
    // X1 stands for a slip that another workstation left in the print table.
    fixture_->alter(
        u"INSERT INTO Clinical_Area.tbLaserChargeSlip (Code, Examination, Quantity, Amount) VALUES ('X1', 'ANOTHER SLIP ', 1, 10)"_s);
    // The trigger aborts the insert of code 200101, the third of the slip's three lines, after the
    // first two inserts have already run inside the transaction.
    fixture_->alter(
        u"CREATE TRIGGER Clinical_Area.fail BEFORE INSERT ON tbLaserChargeSlip WHEN NEW.Code = '200101' BEGIN SELECT RAISE(ABORT, 'injected'); END"_s);
    auto window = rePrinting();
    search(*window, 0, u"990001"_s);
    pickSlip(*window, u"C990008E"_s);
    window->findChild<QPushButton*>(u"cmdRePrint"_s)->click();
    QCOMPARE(fixture_->prompt.shown().size(), 1);
    QVERIFY(fixture_->prompt.shown().first().text.startsWith(
        u"The charge slip could not be printed."_s));
    // Only X1 remains: the emptying and the two lines already inserted are rolled back together.
    QCOMPARE(fixture_->rows(u"SELECT Code FROM Clinical_Area.tbLaserChargeSlip"_s),
             QStringList{u"X1"_s});
    // No viewer opens, no transaction is left open and the window stays usable after the failure.
    QVERIFY(!fixture_->dialogs.ran().contains(u"frmReportViewer"_s));
    QVERIFY(!fixture_->session->connection->inTransaction());
    QVERIFY(window->isVisible());
}

void TestRePrintAndLedger::ledgerParameters_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("number");
    // The first two report parameters, company and first address line, are prepended in
    // ledgerParameters, so this list holds parameters 3 to 14.
    QTest::addColumn<QStringList>("values"); // 3 to 14
    QTest::addColumn<QStringList>("shown");  // hospital no., name, room, doctor, box
    const QString teodoro = u"CASTILLO, TEODORO MAGBANUA"_s;
    // After an in-patient ledger every label and the box are empty, while the out-patient row
    // keeps the patient and the doctor shown.
    QTest::newRow("in-patient still admitted")
        << 0 << u"990001"_s
        << QStringList{u" "_s,
                       u"BALTAZAR MIGUEL"_s,
                       u"842 BONIFACIO ST. BAGONG SILANGAN"_s,
                       u"MARIKINA CITY METRO MANILA"_s,
                       u"00100293"_s,
                       u""_s,
                       u"00100293"_s,
                       u"12/08/2026 02:00:00 PM"_s,
                       u""_s,
                       u"401"_s,
                       u"I"_s,
                       u"990001"_s}
        << QStringList{u""_s, u""_s, u""_s, u""_s, u""_s};
    QTest::newRow("in-patient discharged") << 0 << u"990002"_s
                                           << QStringList{u" "_s,
                                                          u"CASTILLO TEODORO"_s,
                                                          u"30 KAMIA ST. BATASAN HILLS"_s,
                                                          u"MANILA METRO MANILA"_s,
                                                          u"00100299"_s,
                                                          u""_s,
                                                          u"00100299"_s,
                                                          u"12/05/2026 10:00:00 AM"_s,
                                                          u"12/10/2026 04:00:00 PM"_s,
                                                          u"402"_s,
                                                          u"I"_s,
                                                          u"990002"_s}
                                           << QStringList{u""_s, u""_s, u""_s, u""_s, u""_s};
    // For an out-patient the address parameters are empty, "OPD" takes the place of the admission
    // date, and the patient's name is repeated.
    QTest::newRow("out-patient") << 1 << u"OP9900001"_s
                                 << QStringList{u" "_s,        teodoro,       u""_s,
                                                u""_s,         u"00100299"_s, u""_s,
                                                u"00100299"_s, u"OPD"_s,      teodoro,
                                                u""_s,         u"O"_s,        u"OP9900001"_s}
                                 << QStringList{u"00100299"_s, teodoro, u""_s,
                                                u"VILLAREAL, CORAZON"_s, u"OP9900001"_s};
}

void TestRePrintAndLedger::ledgerParameters()
{
    QFETCH(int, type);
    QFETCH(QString, number);
    QFETCH(QStringList, values);
    QFETCH(QStringList, shown);
    frmPatientLedger ledger(fixture_->context);
    ledger.findChild<QComboBox*>(u"cboPatientType"_s)->setCurrentIndex(type);
    ledger.findChild<QLineEdit*>(u"txtRequestEntry"_s)->setText(number);
    readNextViewer();
    // txtRequestEntry_Enter is called directly, which runs the search and the report that Enter in
    // the box would run.
    ledger.txtRequestEntry_Enter();
    QVERIFY(viewed_);
    QCOMPARE(viewed_->caption, u"Eye Care Center Patient's Ledger"_s);
    QCOMPARE(viewed_->values,
             QStringList({fixture_->session->Company, fixture_->session->Address1}) + values);
    const QStringList labels{
        label(ledger, u"lblRequestEntry0"_s), label(ledger, u"lblRequestEntry2"_s),
        label(ledger, u"lblRequestEntry3"_s), label(ledger, u"lblRequestEntry4"_s),
        ledger.findChild<QLineEdit*>(u"txtRequestEntry"_s)->text()};
    QCOMPARE(labels, shown);
    // lblRequestEntry1 is empty after each of these ledgers.
    QCOMPARE(label(ledger, u"lblRequestEntry1"_s), QString());
}

void TestRePrintAndLedger::ledgerPatientNotFound_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("told");
    // A missing in-patient shows no box, while a missing out-patient shows one; in both cases the
    // pick list is cancelled and the typed text stays in the box.
    QTest::newRow("in-patient") << 0 << QStringList();
    QTest::newRow("out-patient") << 1
                                 << QStringList{u"OPD Patient Not Found!|Eye Instrument Center"_s};
}

void TestRePrintAndLedger::ledgerPatientNotFound()
{
    QFETCH(int, type);
    QFETCH(QStringList, told);
    frmPatientLedger ledger(fixture_->context);
    ledger.findChild<QComboBox*>(u"cboPatientType"_s)->setCurrentIndex(type);
    ledger.findChild<QLineEdit*>(u"txtRequestEntry"_s)->setText(u"NOSUCH"_s);
    cancelNextPick();
    ledger.txtRequestEntry_Enter();
    QStringList shown;
    for (const auto& box : fixture_->prompt.shown())
        shown.append(box.text + u"|"_s + box.title);
    QCOMPARE(shown, told);
    QVERIFY(!fixture_->dialogs.ran().contains(u"frmReportViewer"_s));
    QCOMPARE(ledger.findChild<QLineEdit*>(u"txtRequestEntry"_s)->text(), u"NOSUCH"_s);
}

void TestRePrintAndLedger::choosingTheTypeLocksIt_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("byEnter");
    QTest::newRow("outpatient picked") << 1 << false;
    QTest::newRow("outpatient by Enter") << 1 << true;
    QTest::newRow("inpatient picked") << 0 << false;
}

void TestRePrintAndLedger::choosingTheTypeLocksIt()
{
    QFETCH(int, type);
    QFETCH(bool, byEnter);
    frmPatientLedger ledger(fixture_->context);
    auto* box = ledger.findChild<QComboBox*>(u"cboPatientType"_s);
    auto* number = ledger.findChild<QLineEdit*>(u"txtRequestEntry"_s);
    // A new ledger starts on Inpatient with both the type and the number enabled.
    QCOMPARE(box->currentText(), u"Inpatient"_s);
    QVERIFY(box->isEnabled() && number->isEnabled());
    box->setCurrentIndex(type);
    // Either Return on the combo or its activated signal locks the type and leaves the number
    // enabled.
    if (byEnter)
        QTest::keyClick(box, Qt::Key_Return);
    else
        emit box->activated(type);
    QVERIFY(!box->isEnabled());
    QVERIFY(number->isEnabled());
    number->setText(u"OP9900001"_s);
    readNextViewer();
    ledger.txtRequestEntry_Enter();
    // Running the ledger neither unlocks the type nor changes the chosen index.
    QVERIFY(!box->isEnabled());
    QCOMPARE(box->currentIndex(), type);
}

void TestRePrintAndLedger::ledgerReadsEveryCharge_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QStringList>("parts");
    // C990001E totals 3,900, that is 2,400 plus the 1,500 fee. C990008E totals 2,711, and the
    // balance is 3,900 + 2,711 = 6,611, with no reversals.
    QTest::newRow("in-patient") << 0 << u"990001"_s
                                << QStringList{u"still admitted"_s,
                                               u"AUTOMATED VISUAL FIELD 24-2 (OU)"_s,
                                               u"PROFESSIONAL FEE - DR. VILLAREAL, CORAZON"_s,
                                               u"AUTOMATED VISUAL FIELD 30-2 (OU)"_s,
                                               u"TROPICAMIDE 1% EYE DROPS 15ML"_s,
                                               u"STERILE GAUZE PAD 4X4"_s,
                                               u"Total of C990001E\n3,900.00"_s,
                                               u"Total of C990008E\n2,711.00"_s,
                                               u"Professional fees (MD)\n1\n1,500.00"_s,
                                               u"Supplies (LC)\n1\n16.00"_s,
                                               u"Total reversals\n0.00"_s,
                                               u"BALANCE\n6,611.00"_s};
    // Total charges are 2,200 + 590 + 24 + 6,500 = 9,314. The revoked OR990009 nets to 0.00, and
    // the balance is 9,314 - 6,500 = 2,814.
    QTest::newRow("out-patient with a reversal")
        << 1 << u"OP9900001"_s
        << QStringList{u"Out-patient visit (OPD)"_s,
                       u"FLUORESCEIN ANGIOGRAPHY (OU)\n1\n6,500.00"_s,
                       u"REVERSAL: FLUORESCEIN ANGIOGRAPHY (OU)\n1\n-6,500.00"_s,
                       u"Total of OR990009\n0.00"_s,
                       u"Procedures (LR)\n2\n2,200.00"_s,
                       u"Medicines (LM)\n1\n590.00"_s,
                       u"Total charges\n9,314.00"_s,
                       u"Total reversals\n-6,500.00"_s,
                       u"BALANCE\n2,814.00"_s};
}

// Every line the department charged to the admission or visit, never the other kind's.
void TestRePrintAndLedger::ledgerReadsEveryCharge()
{
    QFETCH(int, type);
    QFETCH(QString, number);
    QFETCH(QStringList, parts);
    frmPatientLedger ledger(fixture_->context);
    ledger.findChild<QComboBox*>(u"cboPatientType"_s)->setCurrentIndex(type);
    ledger.findChild<QLineEdit*>(u"txtRequestEntry"_s)->setText(number);
    readNextViewer();
    ledger.txtRequestEntry_Enter();
    QVERIFY(viewed_);
    for (const QString& part : parts)
        QVERIFY2(viewed_->text.contains(part), qPrintable(part + u" in "_s + viewed_->text));
    // Each kind must leave out the other's slips: the in-patient ledger must not list the
    // out-patient slip OR990004, and the out-patient ledger must not list the admission's slip
    // C990001E.
    QVERIFY(!viewed_->text.contains(type == 0 ? u"OR990004"_s : u"C990001E"_s));
    // Only a lower bound is checked, since the number of pages depends on how long the ledger is.
    QVERIFY(viewed_->pages >= 1);
    QVERIFY(viewed_->pdf.startsWith("%PDF"));
}

QTEST_MAIN(TestRePrintAndLedger)
#include "tst_reprintandledger.moc"
