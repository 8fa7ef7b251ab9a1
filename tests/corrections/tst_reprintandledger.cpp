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

// The demo's slips of BALTAZAR MIGUEL (00100293, still admitted as 990001 in room 401 on his own
// account, doctor 1101): C990001E (12/10/2026 9:15 AM, LR01 2,400 and the fee of 1101 1,500)
// and C990008E (2:40 PM, LR02 2,400, medicine 100101 x1 295, supply 200101 x2 16). CASTILLO
// TEODORO (00100299) was admitted as 990002 (12/05 to 12/10/2026) and visits as OP9900001 with
// the receipted slip OR990004 (LR03 2,200), C990005E (100101 x2 590, 200101 x3 24) and the
// revoked receipted slip OR990009 (LR05 6,500). Every line was entered by 1001.
class RePrintAndLedgerTest : public QObject {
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

    std::unique_ptr<WindowFixture> fixture_;
    std::optional<Viewed> viewed_;
    QTemporaryDir pdfs_;
};

namespace {

QString label(const QWidget& window, const char* name)
{
    return window.findChild<QLabel*>(name)->text();
}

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

void RePrintAndLedgerTest::init()
{
    fixture_ = std::make_unique<WindowFixture>();
    QVERIFY(fixture_->open());
    viewed_.reset();
}

void RePrintAndLedgerTest::cleanup()
{
    fixture_.reset();
}

void RePrintAndLedgerTest::readNextViewer()
{
    fixture_->dialogs.onNext([this](QDialog& dialog) {
        auto* viewer = qobject_cast<frmReportViewer*>(&dialog);
        if (!viewer)
            return int(QDialog::Rejected);
        QStringList values;
        const Report& report = *fixture_->reports->ActiveReport();
        for (int i = 0; i < report.layout().parameters.size(); ++i)
            values.append(report.parameterValue(i).value_or("(none)"));
        const QString path = pdfs_.filePath("report.pdf");
        const int pages = viewer->report().writePdf(path);
        QFile pdf(path);
        viewed_ = Viewed{.caption = viewer->windowTitle(),
                         .values = values,
                         .text = viewer->report().plainText(),
                         .pages = pages,
                         .pdf = pdf.open(QIODevice::ReadOnly) ? pdf.readAll() : QByteArray()};
        return int(QDialog::Rejected);
    });
}

void RePrintAndLedgerTest::cancelNextPick()
{
    fixture_->dialogs.onNext([](QDialog& dialog) {
        dialog.reject();
        return int(QDialog::Rejected);
    });
}

std::unique_ptr<frmRePrinting> RePrintAndLedgerTest::rePrinting()
{
    auto window = std::make_unique<frmRePrinting>(fixture_->context, fixture_->window.get());
    window->load();
    window->show();
    return window;
}

void RePrintAndLedgerTest::search(frmRePrinting& window, int type, const QString& text)
{
    window.findChild<QComboBox*>("cboPatientType")->setCurrentIndex(type);
    window.findChild<QLineEdit*>("txtRequestEntry0")->setText(text);
    window.findChild<QPushButton*>("cmdBrowse")->click();
}

void RePrintAndLedgerTest::pickSlip(frmRePrinting& window, const QString& refNum)
{
    auto* grid = window.findChild<PatientGrid*>("grdInput");
    const int row = int(slipNumbers(*grid).indexOf(refNum));
    QVERIFY2(row >= 0, qPrintable(refNum));
    grid->selectRow(row);
}

QString RePrintAndLedgerTest::employeeName() const
{
    return fixture_
        ->rows("SELECT EmployeeName FROM Password.tbEmployee WHERE EmployeeCode = "
               "'1001'")
        .value(0);
}

void RePrintAndLedgerTest::commandsOpenTheirWindows()
{
    QStringList opened;
    fixture_->dialogs.onNext([&opened](QDialog& dialog) {
        opened.append(dialog.objectName());
        dialog.reject();
        return int(QDialog::Rejected);
    });
    auto* rePrint = fixture_->window->findChild<QAction*>("mnuRePrint");
    QVERIFY(rePrint->isEnabled());
    rePrint->trigger();
    QCOMPARE(opened, QStringList{"frmRePrinting"});
    QCOMPARE(fixture_->logRows().last().section('|', 1, 1),
             QString("LogIn:Open Re-printing of Charge Slip; Exit Re-printing of Charge Slip; "));
    auto* ledger = fixture_->window->findChild<QAction*>("mnuPatientLedger");
    QVERIFY(ledger->isEnabled());
    ledger->trigger();
    ledger->trigger();
    QWidget* window = fixture_->navigator->findChildWindow("frmPatientLedger");
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->windowTitle(), QString("Eye Care Center Patient's Ledger"));
    QCOMPARE(fixture_->window->findChildren<frmPatientLedger*>().size(), 1);
}

void RePrintAndLedgerTest::slipList_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("shown"); // hospital no., room, name, company, doctor, box
    QTest::addColumn<QStringList>("slips");
    QTest::newRow("in-patient")
        << 0 << "990001"
        << QStringList{"00100293",           "401",   "BALTAZAR, MIGUEL BAUTISTA", "",
                       "VILLAREAL, CORAZON", "990001"}
        << QStringList{"C990008E", "C990001E"};
    QTest::newRow("out-patient, the doctor left blank")
        << 1 << "OP9900001"
        << QStringList{"00100299", "", "CASTILLO, TEODORO MAGBANUA", "", "", "OP9900001"}
        << QStringList{"OR990009", "C990005E", "OR990004"};
    QTest::newRow("walk-in") << 1 << "T500001"
                             << QStringList{"T500001", "", "OCAMPO, TEODORO AGUSTIN",
                                            "",        "", "T500001"}
                             << QStringList{"C990007E", "OR0412001"};
}

void RePrintAndLedgerTest::slipList()
{
    QFETCH(int, type);
    QFETCH(QString, search);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, slips);
    auto window = rePrinting();
    this->search(*window, type, search);
    QCOMPARE(fixture_->prompt.shown().size(), 0);
    QCOMPARE(Statements::lastStartingWith(fixture_->session->connection->trace(),
                                          "Clinical_area..sp_Laser_GetChargeSlip ")
                 .toLower(),
             QString("clinical_area..sp_laser_getchargeslip '%1'").arg(search.toLower()));
    const QStringList labels{label(*window, "lblRequestEntry0"),
                             label(*window, "lblRequestEntry4"),
                             label(*window, "lblRequestEntry5"),
                             label(*window, "lblRequestEntry6"),
                             label(*window, "lblDoctor"),
                             window->findChild<QLineEdit*>("txtRequestEntry0")->text()};
    QCOMPARE(labels, shown);
    QCOMPARE(slipNumbers(*window->findChild<PatientGrid*>("grdInput")), slips);
}

void RePrintAndLedgerTest::cancelledSearch_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("noCharges");
    QTest::newRow("in-patient: nothing changes") << 0 << false;
    QTest::newRow("out-patient: no charges") << 1 << true;
}

// An in-patient found before stays on the window, or goes but for the doctor.
void RePrintAndLedgerTest::cancelledSearch()
{
    QFETCH(int, type);
    QFETCH(bool, noCharges);
    auto window = rePrinting();
    search(*window, 0, "990001");
    cancelNextPick();
    search(*window, type, "NOSUCH");
    QCOMPARE(fixture_->dialogs.ran().last(), QString("frmListPrevPatients"));
    const auto* grid = window->findChild<PatientGrid*>("grdInput");
    const QString box = window->findChild<QLineEdit*>("txtRequestEntry0")->text();
    QCOMPARE(label(*window, "lblDoctor"), QString("VILLAREAL, CORAZON"));
    if (!noCharges) {
        QCOMPARE(fixture_->prompt.shown().size(), 0);
        QCOMPARE(box, QString("NOSUCH"));
        QCOMPARE(label(*window, "lblRequestEntry0"), QString("00100293"));
        QCOMPARE(grid->rowCount(), 2);
        return;
    }
    QCOMPARE(fixture_->prompt.shown().size(), 1);
    QCOMPARE(fixture_->prompt.shown().first().text, QString("No Charges."));
    QCOMPARE(fixture_->prompt.shown().first().title, QString("Message"));
    QCOMPARE(fixture_->prompt.shown().first().icon, QMessageBox::NoIcon);
    QCOMPARE(box, QString());
    for (const char* name :
         {"lblRequestEntry0", "lblRequestEntry4", "lblRequestEntry5", "lblRequestEntry6"})
        QCOMPARE(label(*window, name), QString());
    QCOMPARE(grid->rowCount(), 0);
}

void RePrintAndLedgerTest::rePrintFillsThePrintTable()
{
    auto window = rePrinting();
    search(*window, 0, "990001");
    pickSlip(*window, "C990008E");
    readNextViewer();
    window->findChild<QPushButton*>("cmdRePrint")->click();
    QCOMPARE(fixture_->rows("SELECT Code || '|' || Examination || '|' || Quantity || '|' || "
                            "Amount FROM Clinical_Area.tbLaserChargeSlip ORDER BY LineID"),
             QStringList({"LR02|AUTOMATED VISUAL FIELD 30-2 (OU) |1.0|2400.0",
                          "100101|TROPICAMIDE 1% EYE DROPS 15ML |1.0|295.0",
                          "200101|STERILE GAUZE PAD 4X4 |2.0|16.0"}));
    const QStringList sent = Statements::startingWith(fixture_->session->connection->trace(),
                                                      "Clinical_area..sp_Laser_SaveChargeSlip");
    QCOMPARE(sent.size(), 3);
    QCOMPARE(sent.first().toLower(),
             QString("clinical_area..sp_laser_savechargeslip 'lr02','automated visual field "
                     "30-2 (ou) ','1','2400'"));
    QVERIFY(viewed_);
    QCOMPARE(viewed_->caption, QString("Charge slip reprinting"));
    for (const QString& part :
         {QString("CHARGESLIP NO. : C990008E"), QString("STERILE GAUZE PAD 4X4"),
          QString("2,711.00"), QString("Re-printed by: ") + employeeName()})
        QVERIFY2(viewed_->text.contains(part), qPrintable(part + " in " + viewed_->text));
    QCOMPARE(viewed_->pages, 1);
    QVERIFY(viewed_->pdf.startsWith("%PDF"));
    QVERIFY(window->isVisible());
    window->findChild<QPushButton*>("cmdCancel")->click();
    QCOMPARE(fixture_->logRows().last().section('|', 1, 1),
             QString("LogIn:Open Re-printing of Charge Slip; Click Re-print; Click Cancel; Exit "
                     "Re-printing of Charge Slip; "));
}

void RePrintAndLedgerTest::rePrintParameters_data()
{
    QTest::addColumn<QString>("alteration");
    QTest::addColumn<QString>("slipNumber");
    QTest::addColumn<bool>("enteredByKnown");
    QTest::newRow("as stored") << QString() << "C990008E" << true;
    QTest::newRow("slip number with trailing blanks")
        << "UPDATE Clinical_Area.tbLaserMaster SET RefNum = 'C990008E   ' WHERE RefNum = "
           "'C990008E'"
        << "C990008E   " << true;
    QTest::newRow("nobody recorded as entering it")
        << "UPDATE Clinical_Area.tbLaserMaster SET UserID = NULL WHERE RefNum = 'C990008E'"
        << "C990008E" << false;
}

void RePrintAndLedgerTest::rePrintParameters()
{
    QFETCH(QString, alteration);
    QFETCH(QString, slipNumber);
    QFETCH(bool, enteredByKnown);
    if (!alteration.isEmpty())
        fixture_->alter(alteration);
    auto window = rePrinting();
    search(*window, 0, "990001");
    pickSlip(*window, slipNumber);
    readNextViewer();
    window->findChild<QPushButton*>("cmdRePrint")->click();
    QVERIFY(viewed_);
    const SessionState& session = *fixture_->session;
    QCOMPARE(viewed_->values,
             QStringList({"CHARGESLIP NO. : C990008E", "BALTAZAR, MIGUEL BAUTISTA", "", "990001",
                          employeeName(), "", "12/10/2026 02:40:00 PM", "00100293", "401",
                          session.Company, session.Address1, "VILLAREAL, CORAZON", "65",
                          enteredByKnown ? employeeName() : QString()}));
}

// The print table is emptied, filled and read in one transaction: a slip that cannot be written
// leaves the table as another workstation last filled it.
void RePrintAndLedgerTest::failedRePrintLeavesThePrintTable()
{
    fixture_->alter("INSERT INTO Clinical_Area.tbLaserChargeSlip (Code, Examination, Quantity, "
                    "Amount) VALUES ('X1', 'ANOTHER SLIP ', 1, 10)");
    fixture_->alter("CREATE TRIGGER Clinical_Area.fail BEFORE INSERT ON tbLaserChargeSlip WHEN "
                    "NEW.Code = '200101' BEGIN SELECT RAISE(ABORT, 'injected'); END");
    auto window = rePrinting();
    search(*window, 0, "990001");
    pickSlip(*window, "C990008E");
    window->findChild<QPushButton*>("cmdRePrint")->click();
    QCOMPARE(fixture_->prompt.shown().size(), 1);
    QVERIFY(
        fixture_->prompt.shown().first().text.startsWith("The charge slip could not be printed."));
    QCOMPARE(fixture_->rows("SELECT Code FROM Clinical_Area.tbLaserChargeSlip"), QStringList{"X1"});
    QVERIFY(!fixture_->dialogs.ran().contains("frmReportViewer"));
    QVERIFY(!fixture_->session->connection->inTransaction());
    QVERIFY(window->isVisible());
}

void RePrintAndLedgerTest::ledgerParameters_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QStringList>("values"); // 3 to 14
    QTest::addColumn<QStringList>("shown");  // hospital no., name, room, doctor, box
    const QString teodoro = "CASTILLO, TEODORO MAGBANUA";
    QTest::newRow("in-patient still admitted") << 0 << "990001"
                                               << QStringList{" ",
                                                              "BALTAZAR MIGUEL",
                                                              "842 BONIFACIO ST. BAGONG SILANGAN",
                                                              "MARIKINA CITY METRO MANILA",
                                                              "00100293",
                                                              "",
                                                              "00100293",
                                                              "12/08/2026 02:00:00 PM",
                                                              "",
                                                              "401",
                                                              "I",
                                                              "990001"}
                                               << QStringList{"", "", "", "", ""};
    QTest::newRow("in-patient discharged") << 0 << "990002"
                                           << QStringList{" ",
                                                          "CASTILLO TEODORO",
                                                          "30 KAMIA ST. BATASAN HILLS",
                                                          "MANILA METRO MANILA",
                                                          "00100299",
                                                          "",
                                                          "00100299",
                                                          "12/05/2026 10:00:00 AM",
                                                          "12/10/2026 04:00:00 PM",
                                                          "402",
                                                          "I",
                                                          "990002"}
                                           << QStringList{"", "", "", "", ""};
    QTest::newRow("out-patient") << 1 << "OP9900001"
                                 << QStringList{" ",   teodoro, "", "",  "00100299", "", "00100299",
                                                "OPD", teodoro, "", "O", "OP9900001"}
                                 << QStringList{"00100299", teodoro, "", "VILLAREAL, CORAZON",
                                                "OP9900001"};
}

void RePrintAndLedgerTest::ledgerParameters()
{
    QFETCH(int, type);
    QFETCH(QString, number);
    QFETCH(QStringList, values);
    QFETCH(QStringList, shown);
    frmPatientLedger ledger(fixture_->context);
    ledger.findChild<QComboBox*>("cboPatientType")->setCurrentIndex(type);
    ledger.findChild<QLineEdit*>("txtRequestEntry")->setText(number);
    readNextViewer();
    ledger.txtRequestEntry_Enter();
    QVERIFY(viewed_);
    QCOMPARE(viewed_->caption, QString("Eye Care Center Patient's Ledger"));
    QCOMPARE(viewed_->values,
             QStringList({fixture_->session->Company, fixture_->session->Address1}) + values);
    const QStringList labels{label(ledger, "lblRequestEntry0"), label(ledger, "lblRequestEntry2"),
                             label(ledger, "lblRequestEntry3"), label(ledger, "lblRequestEntry4"),
                             ledger.findChild<QLineEdit*>("txtRequestEntry")->text()};
    QCOMPARE(labels, shown);
    QCOMPARE(label(ledger, "lblRequestEntry1"), QString());
}

void RePrintAndLedgerTest::ledgerPatientNotFound_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("told");
    QTest::newRow("in-patient") << 0 << QStringList();
    QTest::newRow("out-patient") << 1
                                 << QStringList{"OPD Patient Not Found!|Eye Instrument Center"};
}

void RePrintAndLedgerTest::ledgerPatientNotFound()
{
    QFETCH(int, type);
    QFETCH(QStringList, told);
    frmPatientLedger ledger(fixture_->context);
    ledger.findChild<QComboBox*>("cboPatientType")->setCurrentIndex(type);
    ledger.findChild<QLineEdit*>("txtRequestEntry")->setText("NOSUCH");
    cancelNextPick();
    ledger.txtRequestEntry_Enter();
    QStringList shown;
    for (const auto& box : fixture_->prompt.shown())
        shown.append(box.text + "|" + box.title);
    QCOMPARE(shown, told);
    QVERIFY(!fixture_->dialogs.ran().contains("frmReportViewer"));
    QCOMPARE(ledger.findChild<QLineEdit*>("txtRequestEntry")->text(), QString("NOSUCH"));
}

void RePrintAndLedgerTest::choosingTheTypeLocksIt_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("byEnter");
    QTest::newRow("outpatient picked") << 1 << false;
    QTest::newRow("outpatient by Enter") << 1 << true;
    QTest::newRow("inpatient picked") << 0 << false;
}

void RePrintAndLedgerTest::choosingTheTypeLocksIt()
{
    QFETCH(int, type);
    QFETCH(bool, byEnter);
    frmPatientLedger ledger(fixture_->context);
    auto* box = ledger.findChild<QComboBox*>("cboPatientType");
    auto* number = ledger.findChild<QLineEdit*>("txtRequestEntry");
    QCOMPARE(box->currentText(), QString("Inpatient"));
    QVERIFY(box->isEnabled() && number->isEnabled());
    box->setCurrentIndex(type);
    if (byEnter)
        QTest::keyClick(box, Qt::Key_Return);
    else
        emit box->activated(type);
    QVERIFY(!box->isEnabled());
    QVERIFY(number->isEnabled());
    number->setText("OP9900001");
    readNextViewer();
    ledger.txtRequestEntry_Enter();
    QVERIFY(!box->isEnabled());
    QCOMPARE(box->currentIndex(), type);
}

void RePrintAndLedgerTest::ledgerReadsEveryCharge_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QStringList>("parts");
    QTest::newRow("in-patient") << 0 << "990001"
                                << QStringList{"still admitted",
                                               "AUTOMATED VISUAL FIELD 24-2 (OU)",
                                               "PROFESSIONAL FEE - DR. VILLAREAL, CORAZON",
                                               "AUTOMATED VISUAL FIELD 30-2 (OU)",
                                               "TROPICAMIDE 1% EYE DROPS 15ML",
                                               "STERILE GAUZE PAD 4X4",
                                               "Total of C990001E\n3,900.00",
                                               "Total of C990008E\n2,711.00",
                                               "Professional fees (MD)\n1\n1,500.00",
                                               "Supplies (LC)\n1\n16.00",
                                               "Total reversals\n0.00",
                                               "BALANCE\n6,611.00"};
    QTest::newRow("out-patient with a reversal")
        << 1 << "OP9900001"
        << QStringList{"Out-patient visit (OPD)",
                       "FLUORESCEIN ANGIOGRAPHY (OU)\n1\n6,500.00",
                       "REVERSAL: FLUORESCEIN ANGIOGRAPHY (OU)\n1\n-6,500.00",
                       "Total of OR990009\n0.00",
                       "Procedures (LR)\n2\n2,200.00",
                       "Medicines (LM)\n1\n590.00",
                       "Total charges\n9,314.00",
                       "Total reversals\n-6,500.00",
                       "BALANCE\n2,814.00"};
}

// Every line the department charged to the admission or visit, never the other kind's.
void RePrintAndLedgerTest::ledgerReadsEveryCharge()
{
    QFETCH(int, type);
    QFETCH(QString, number);
    QFETCH(QStringList, parts);
    frmPatientLedger ledger(fixture_->context);
    ledger.findChild<QComboBox*>("cboPatientType")->setCurrentIndex(type);
    ledger.findChild<QLineEdit*>("txtRequestEntry")->setText(number);
    readNextViewer();
    ledger.txtRequestEntry_Enter();
    QVERIFY(viewed_);
    for (const QString& part : parts)
        QVERIFY2(viewed_->text.contains(part), qPrintable(part + " in " + viewed_->text));
    QVERIFY(!viewed_->text.contains(type == 0 ? "OR990004" : "C990001E"));
    QVERIFY(viewed_->pages >= 1);
    QVERIFY(viewed_->pdf.startsWith("%PDF"));
}

QTEST_MAIN(RePrintAndLedgerTest)
#include "tst_reprintandledger.moc"
