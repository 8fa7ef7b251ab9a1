/*
 * Tests ReportRunner from template text to screen, PDF and printer against the demo data. Every
 * test gets a fresh temporary folder, a logged-in session fixture with a fixed clock, and a runner
 * bound to the fixture's prompt, dialogs and clock. Templates are written into the folder,
 * prepared with positional parameter values, and then either filled into a RenderedReport or shown
 * through dialogs. Those dialogs run, in order, the handlers queued with dialogs.onNext. Checks
 * read the rendered text, the statements the connection traced, the prompts and dialogs shown, and
 * the pages each output produced.
 */
#include "Report.h"
#include "ReportError.h"
#include "ReportOutput.h"
#include "ReportRenderer.h"
#include "ReportRunner.h"
#include "SessionFixture.h"
#include "SessionState.h"
#include "frmReportViewer.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPdfWriter>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTreeWidget>
#include <QtTest>

// Templates written for each case, read with the demo hospital's data.
class TestReportEngine : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test, so no template, row or prompt carries over from one test to the
    // next.
    void init();
    void cleanup();
    void orderedValues_data();
    void orderedValues();
    void tableMoves_data();
    void tableMoves();
    void unmovableLocationIsNamed();
    void templateFaults_data();
    void templateFaults();
    void groupsTotalsAndEscaping();
    void missingValueIsAsked();
    void cancelledQuestionShowsNothing();
    void viewerSettings_data();
    void viewerSettings();
    void failedQueryIsTold();
    void pdfHasEveryPage();
    void noPrinterOffersPdf();
    void previewPdfAndPrinterBreakAlike();
    void pageLabelFollowsEveryMove();
    void exportStartsInDocumentsAndTells();
    void pageNumbersInDataStayText();
    void namesIgnoreCaseAndLiteralsKeepBraces();
    void numberParameter_data();
    void numberParameter();
    void everyLevelIsAskedOnce();
    void masterDetail();
    void defaultsAndConditions_data();
    void defaultsAndConditions();
    void pictureBesideTemplate();
    void subreportPerRowReadsOnce();
    void subreportKeepsItsStyle();
    void templateFontSetsTheLayout();
    void continuedGroupOnEveryPage();
    void everyPageDrawsItsOwnHeaderAndFooter();
    void longReportKeepsItsPageBreaks_data();
    void longReportKeepsItsPageBreaks();

private:
    QString write(const QString& name, const QString& text) const;
    QString linesTemplate(int rows = 0) const;

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<SessionFixture> fixture_;
    std::unique_ptr<ReportRunner> runner_;
};

void TestReportEngine::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    fixture_ = std::make_unique<SessionFixture>();
    fixture_->scriptLogIn();
    // Start-up runs the scripted login, which is why every dialogs.ran() list begins with
    // frmLogin; its prompts are then cleared so that tests count only their own.
    QVERIFY(fixture_->startUp());
    fixture_->prompt.clear();
    // A fixed clock keeps any date the reports print the same on every run.
    fixture_->clock.setFixed(QDateTime(QDate(2026, 12, 11), QTime(10, 30)));
    // The runner keeps the fixture's prompt, dialogs and clock, so the fixture must outlive it.
    runner_ = std::make_unique<ReportRunner>(fixture_->prompt, fixture_->dialogs, fixture_->clock);
    runner_->setSession(fixture_->session->connection, "Velmora Medical Center", "12 Rizal Avenue");
}

// Resets in the reverse order of init, so the runner goes before the fixture it refers to.
void TestReportEngine::cleanup()
{
    runner_.reset();
    fixture_.reset();
    dir_.reset();
}

// Writes the text as UTF-8 into the temporary folder and returns the full path, or an empty string
// when the file cannot be opened.
QString TestReportEngine::write(const QString& name, const QString& text) const
{
    QFile file(dir_->filePath(name));
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(text.toUtf8());
    return file.fileName();
}

// Lines of the charge slip print table, grouped by code, with totals.
QString TestReportEngine::linesTemplate(int rows) const
{
    // Rows inserted by an earlier call are removed first, so the table holds exactly rows lines.
    fixture_->alter("DELETE FROM Clinical_Area.tbLaserChargeSlip");
    for (int i = 0; i < rows; ++i)
        fixture_->alter(QString("INSERT INTO Clinical_Area.tbLaserChargeSlip (Code, Examination, "
                                "Quantity, Amount) VALUES ('C%1', 'Exam %2', 1, %3)")
                            .arg(i / 40)
                            .arg(i)
                            .arg(100 + i));
    // The template declares one parameter, Ref, and one query, Lines, over the table named slip;
    // the body opens a heading per Code, prints each line, closes each group with its total and
    // count, and ends with a grand total.
    return "[report]\npage = A4\n\n[parameters]\nRef = Reference\n\n"
           "[query Lines]\ntable slip = Clinical_Area..tbLaserChargeSlip\n"
           "SELECT Code, Examination, Amount FROM {slip} ORDER BY LineID\n\n"
           "[header]\n<p>{Company} / {Address1} / {param:Ref}</p>\n"
           "[body]\n{each Lines}{group Code}<h3>{Code}</h3>{/group}"
           "<p>{Examination} {Amount|money}</p>"
           "{groupend Code}<p>Total {Code}: {sum:Amount|money} in {count}</p>{/groupend}{/each}\n"
           "<p>Grand {sum:Lines.Amount|money}</p>\n"
           "[footer]\n<p>Page {page} of {pages}</p>\n";
}

void TestReportEngine::orderedValues_data()
{
    QTest::addColumn<QStringList>("values");
    // parameterValue(i) is empty for a field left without a value, shown here as "-".
    QTest::addColumn<QStringList>("expected"); // "-" for a field left without value
    QTest::newRow("fewer values than fields")
        << QStringList{"a", "b"} << QStringList{"a", "b", "-"};
    QTest::newRow("as many") << QStringList{"a", "b", "c"} << QStringList{"a", "b", "c"};
    QTest::newRow("more values are ignored")
        << QStringList{"a", "b", "c", "d"} << QStringList{"a", "b", "c"};
    QTest::newRow("none") << QStringList{} << QStringList{"-", "-", "-"};
}

void TestReportEngine::orderedValues()
{
    QFETCH(QStringList, values);
    QFETCH(QStringList, expected);
    // Three parameters declared in this order receive the values by position.
    const QString path = write("Three.rpt", "[parameters]\nFirst = 1\nSecond = 2\nThird = 3\n"
                                            "[body]\n{param:First}{param:Second}{param:Third}\n");
    QVERIFY(runner_->PrepareReport(path, values));
    Report* report = runner_->ActiveReport();
    QStringList got;
    for (int i = 0; i < 3; ++i)
        got.append(report->parameterValue(i).value_or("-"));
    QCOMPARE(got, expected);
    // Every field left without a value must be listed as missing, so the two counts agree.
    QCOMPARE(report->missingParameters().size(), expected.count("-"));
}

void TestReportEngine::tableMoves_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("mainAfterSubreport");
    QTest::addColumn<QString>("subreportMoved");
    QTest::addColumn<QString>("onDatabase");
    // A location has the form database.owner.table; a move replaces only the text before the first
    // dot.
    QTest::newRow("billing under dbo") << "Billing.dbo.tbBillDailyBill"
                                       << "Billing.dbo.tbBillDailyBill"
                                       << "CLINICAL_AREA.dbo.tbBillDailyBill"
                                       << "Clinical_Area.dbo.tbBillDailyBill";
    QTest::newRow("default owner") << "Build_File..tbcoOtherRevenue"
                                   << "Build_File..tbcoOtherRevenue"
                                   << "CLINICAL_AREA..tbcoOtherRevenue"
                                   << "Clinical_Area..tbcoOtherRevenue";
    QTest::newRow("only the first dot counts") << "Patient_Data.dbo.tbMaster.x"
                                               << "Patient_Data.dbo.tbMaster.x"
                                               << "CLINICAL_AREA.dbo.tbMaster.x"
                                               << "Clinical_Area.dbo.tbMaster.x";
}

void TestReportEngine::tableMoves()
{
    QFETCH(QString, location);
    QFETCH(QString, mainAfterSubreport);
    QFETCH(QString, subreportMoved);
    QFETCH(QString, onDatabase);
    const QString query = "[query Q]\ntable t = " + location + "\nSELECT * FROM {t}\n";
    // Main and sub-report declare the same query and table, so a move of one can be seen not to
    // reach the other.
    write("Sub.rpt", query + "[body]\n{each Q}{/each}\n");
    const QString main =
        write("Main.rpt", query + "[subreport Sub.rpt]\n[body]\n{subreport Sub.rpt}\n");

    QVERIFY(runner_->PrepareReport(main));
    // Preparing the sub-report moves only its own tables, to CLINICAL_AREA, while the main report
    // keeps its location.
    QVERIFY(runner_->PrepareSubreport("Sub.rpt"));
    const Report& report = *runner_->ActiveReport();
    QCOMPARE(report.location("Q", "t"), mainAfterSubreport);
    // findSubreport matches the name whatever its letter case.
    QCOMPARE(report.findSubreport("sub.rpt")->location("Q", "t"), subreportMoved);
    // The statement takes the moved location in place of {t}.
    QCOMPARE(ReportRenderer::statement(*report.findSubreport("Sub.rpt"), "Q"),
             "SELECT * FROM " + subreportMoved);

    // Moving the main report to a named database keeps that name's spelling and brings up no
    // message.
    QVERIFY(runner_->PrepareReportOnDatabase(main, "Clinical_Area"));
    QCOMPARE(runner_->ActiveReport()->location("Q", "t"), onDatabase);
    QVERIFY(fixture_->prompt.shown().isEmpty());
}

void TestReportEngine::unmovableLocationIsNamed()
{
    const QString path = write("Bare.rpt", "[query Q]\ntable a = Billing.dbo.tbBillDailyBill\n"
                                           "table b = tbLaserMaster\nSELECT 1 FROM {a}, {b}\n"
                                           "[body]\n{each Q}{/each}\n");
    QVERIFY(runner_->PrepareReport(path));
    // A table given without a database stays as written while the report is not moved.
    QCOMPARE(runner_->ActiveReport()->location("Q", "b"), "tbLaserMaster");

    // Moving the report to a database fails on such a table, leaves no active report, and shows
    // one critical message naming both the table and the database.
    QVERIFY(!runner_->PrepareReportOnDatabase(path, "Clinical_Area"));
    QVERIFY(!runner_->ActiveReport());
    QCOMPARE(fixture_->prompt.shown().size(), 1);
    const Prompt::Shown shown = fixture_->prompt.shown().first();
    QVERIFY2(shown.text.contains("\"tbLaserMaster\"") && shown.text.contains("Clinical_Area"),
             qPrintable(shown.text));
    QCOMPARE(shown.icon, QMessageBox::Critical);

    // Moving the sub-report fails the same way, and leaves its other table where it was.
    write("Sub.rpt", "[query Q]\ntable a = Billing.dbo.tbBillDailyBill\ntable b = tbX\n"
                     "SELECT 1 FROM {a}, {b}\n[body]\n");
    QVERIFY(runner_->PrepareReport(write("Main.rpt", "[subreport Sub.rpt]\n[body]\n")));
    QVERIFY(!runner_->PrepareSubreport("Sub.rpt"));
    QCOMPARE(runner_->ActiveReport()->findSubreport("Sub.rpt")->location("Q", "a"),
             "Billing.dbo.tbBillDailyBill");
}

// Each row is a template that preparing must refuse; the message column is a piece of the text
// that the single message must contain.
void TestReportEngine::templateFaults_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown query") << "[body]\n{each Lines}{/each}\n"
                                   << "uses the query Lines, which it does not declare";
    QTest::newRow("unclosed section") << "[query Q]\nSELECT 1\n[body]\n{each Q}<p>\n"
                                      << "{/each} is missing";
    QTest::newRow("stray closer") << "[body]\n{/each}\n"
                                  << "{/each} without {each ...}";
    QTest::newRow("group outside each") << "[body]\n{group Code}x{/group}\n"
                                        << "{group Code} stands outside every {each}";
    QTest::newRow("unknown parameter") << "[body]\n{param:Date}\n"
                                       << "uses the parameter Date, which it does not declare";
    QTest::newRow("unknown format") << "[body]\n{Company|euro}\n"
                                    << "unknown format \"euro\"";
    QTest::newRow("bad page") << "[report]\npage = Folio\n[body]\n"
                              << "line 2: page \"Folio\"";
    QTest::newRow("bad margins") << "[report]\nmargins = 1 2\n[body]\n"
                                 << "margins are \"top right bottom left\"";
    QTest::newRow("unknown setting") << "[report]\ncolour = red\n[body]\n"
                                     << "unknown setting \"colour\"";
    QTest::newRow("text before sections") << "hello\n[body]\n"
                                          << "line 1: text before";
    QTest::newRow("query without sql") << "[query Q]\ntable t = A..b\n[body]\n"
                                       << "query Q has no SQL";
    QTest::newRow("undeclared sub-report") << "[body]\n{subreport X.rpt}\n"
                                           << "sub-report X.rpt, which it does not declare";
    QTest::newRow("page number in the body")
        << "[body]\n<p>{page}</p>\n"
        << "{page} is written in the [header] and [footer] only";
    QTest::newRow("misspelt section") << "[body]\n<p>x</p>\n[Foter]\n<p>y</p>\n"
                                      << "line 3: [Foter] is not a section";
    QTest::newRow("query with an undeclared parameter")
        << "[parameters]\nA = a\n[query Q]\ntable t = A..b\nSELECT *\nFROM {t} WHERE x = "
           "{param:B}\n"
           "[body]\n"
        << "line 6: the query Q uses the parameter B, which the report does not declare";
    QTest::newRow("query with an undeclared table")
        << "[query Q]\ntable t = A..b\nSELECT * FROM {t}, {u}\n[body]\n"
        << "line 3: the query Q uses the table {u}, which it does not declare";
    QTest::newRow("missing picture") << "[body]\n\n<img src=\"{picture Gone.png}\"/>\n"
                                     << "line 3: the picture Gone.png is not beside the template";
    QTest::newRow("default from an undeclared query")
        << "[parameters]\nA = a = {Q.X}\n[body]\n"
        << "line 2: the default {Q.X} reads a query the report does not declare";
    QTest::newRow("main report's value in a main report")
        << "[parameters]\nA = a = {main:B}\n[body]\n"
        << "the default of A takes the parameter B of a main report that has none";
    QTest::newRow("else outside if") << "[body]\n{else}\n"
                                     << "{else} outside every {if ...}";
    QTest::newRow("if on nothing") << "[body]\n{if <b>}x{/if}\n"
                                   << "{if <b>}: not a value to test";
    // A sub-report is declared but its file is not in the folder.
    QTest::newRow("missing sub-report file") << "[subreport Gone.rpt]\n[body]\n"
                                             << "Cannot open the report template";
}

void TestReportEngine::templateFaults()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    const QString path = write("Faulty.rpt", text);
    // Any of these faults leaves no report active and exactly one message shown.
    QVERIFY(!runner_->PrepareReport(path));
    QVERIFY(!runner_->ActiveReport());
    QCOMPARE(fixture_->prompt.shown().size(), 1);
    QVERIFY2(fixture_->prompt.shown().first().text.contains(message),
             qPrintable(fixture_->prompt.shown().first().text));
}

void TestReportEngine::groupsTotalsAndEscaping()
{
    // Three lines, all of code C0, with amounts 100, 101 and 102.
    const QString path = write("Lines.rpt", linesTemplate(3));
    // Stored with SQL's doubled apostrophe; the examination holds markup and a placeholder, to
    // show that values are taken as text.
    fixture_->alter("INSERT INTO Clinical_Area.tbLaserChargeSlip (Code, Examination, Quantity, "
                    "Amount) VALUES ('D', 'O''BRIEN <b>{Company}</b>', 1, 1234.5)");
    // The only value fills Ref, which the header shows after the company and address.
    QVERIFY(runner_->PrepareReport(path, {"C1E"}));
    const std::optional<RenderedReport> filled = runner_->fill();
    QVERIFY(filled);
    const QString text = filled->plainText();
    QVERIFY2(text.contains("Velmora Medical Center / 12 Rizal Avenue / C1E"), qPrintable(text));
    QVERIFY(text.contains("Exam 2 102.00"));
    // 100 + 101 + 102 makes 303.00 over 3 lines.
    QVERIFY(text.contains("Total C0: 303.00 in 3"));
    // A value is text: neither markup nor a placeholder.
    QVERIFY(text.contains("O'BRIEN <b>{Company}</b> 1,234.50"));
    QVERIFY(text.contains("Total D: 1,234.50 in 1"));
    // 303 + 1234.5 makes 1,537.50, the sum of Lines across every group.
    QVERIFY(text.contains("Grand 1,537.50"));
    QVERIFY(text.contains("Page 1 of 1"));
    // One group for C0 and one for D.
    QCOMPARE(filled->groups.size(), 2);
    QCOMPARE(filled->groups[1].label, "D");
}

void TestReportEngine::missingValueIsAsked()
{
    const QString path =
        write("Ask.rpt", "[parameters]\nHospNum = Hospital number\nName = Last name\n"
                         "[query P]\ntable m = Patient_Data..tbMaster\n"
                         "SELECT count(*) AS N FROM {m} WHERE LastName = {param:Name}\n"
                         "[body]\n<p>{param:HospNum} {param:Name} {P.N}</p>\n");
    // Only HospNum gets a value, so showing the report must ask for Name.
    QVERIFY(runner_->PrepareReport(path, {"H1"}));
    QString text;
    // The first handler answers the parameter dialog through the line edit named after the
    // parameter.
    fixture_->dialogs.onNext([](QDialog& dialog) {
        QLineEdit* box = dialog.findChild<QLineEdit*>("Name");
        box->setText("O'NOBODY");
        return int(QDialog::Accepted);
    });
    // The second handler reads the viewer's text and then closes the viewer.
    fixture_->dialogs.onNext([&text](QDialog& dialog) {
        text = qobject_cast<frmReportViewer*>(&dialog)->report().plainText();
        return int(QDialog::Rejected);
    });
    runner_->ShowReport();
    QCOMPARE(fixture_->dialogs.ran(),
             QStringList({"frmLogin", "ParameterDialog", "frmReportViewer"}));
    QVERIFY2(text.contains("H1 O'NOBODY 0"), qPrintable(text));
    // The value reached the query as a quoted literal with its apostrophe doubled.
    QVERIFY(fixture_->session->connection->trace().statements().contains(
        "SELECT count(*) AS N FROM Patient_Data..tbMaster WHERE LastName = 'O''NOBODY'"));
    // Once the viewer closes, the runner drops the prepared report.
    QVERIFY(!runner_->ActiveReport());
}

void TestReportEngine::cancelledQuestionShowsNothing()
{
    // A parameter is left without a value, and no handler is queued to answer the dialog that asks
    // for it.
    QVERIFY(runner_->PrepareReport(write("Ask.rpt", "[parameters]\nA = a\n[body]\n{param:A}\n")));
    runner_->ShowReport();
    // The test expects no viewer after the unanswered question, and no message either.
    QCOMPARE(fixture_->dialogs.ran(), QStringList({"frmLogin", "ParameterDialog"}));
    QVERIFY(!runner_->ActiveReport());
    QVERIFY(fixture_->prompt.shown().isEmpty());
}

void TestReportEngine::viewerSettings_data()
{
    QTest::addColumn<bool>("groupTree");
    QTest::addColumn<QString>("caption");
    QTest::newRow("plain, default caption") << false << QString();
    QTest::newRow("group tree") << true << "Charge slip printing";
}

void TestReportEngine::viewerSettings()
{
    QFETCH(bool, groupTree);
    QFETCH(QString, caption);
    // 90 lines make three groups, C0, C1 and C2.
    QVERIFY(runner_->PrepareReport(write("Lines.rpt", linesTemplate(90)), {"C1E"}));
    bool checked = false;
    // Handlers only return a dialog result, so a viewer is closed at once after it is checked, and
    // any other dialog is refused.
    fixture_->dialogs.onNext([&](QDialog& dialog) {
        auto* viewer = qobject_cast<frmReportViewer*>(&dialog);
        if (!viewer)
            return int(QDialog::Rejected);
        checked = true;
        // QCOMPARE and QVERIFY return from the function they are in, which needs a void function;
        // the lambda run on the spot gives them one inside a handler that must return an int.
        [&] {
            // Without a caption the viewer shows its default title.
            QCOMPARE(viewer->windowTitle(), caption.isEmpty() ? "VIEW REPORT" : caption);
            QVERIFY(viewer->windowState().testFlag(Qt::WindowMaximized));
            QCOMPARE(viewer->preview()->zoomMode(), QPrintPreviewWidget::FitToWidth);
            QCOMPARE(viewer->findChild<QComboBox*>("cboZoom")->currentText(), "Page Width");
            auto* tree = viewer->findChild<QTreeWidget*>("tvwGroupTree");
            QCOMPARE(!tree->isHidden(), groupTree);
            QCOMPARE(tree->isEnabled(), groupTree);
            QCOMPARE(tree->topLevelItemCount(), groupTree ? 3 : 0);
            if (groupTree) {
                // The third group (C2) starts after 80 lines, past the first page.
                QCOMPARE(tree->topLevelItem(2)->text(0), "C2");
                // The tree item keeps the group's page number under Qt::UserRole.
                QVERIFY(tree->topLevelItem(2)->data(0, Qt::UserRole).toInt() > 1);
            }
        }();
        return int(QDialog::Rejected);
    });
    // A caption is passed only in the row that has one; otherwise ShowReport uses its default.
    if (caption.isEmpty())
        runner_->ShowReport(groupTree);
    else
        runner_->ShowReport(groupTree, caption, false);
    // Proves that the viewer was shown and checked, not merely that no comparison failed.
    QVERIFY(checked);
    QVERIFY(!runner_->ActiveReport());
}

void TestReportEngine::failedQueryIsTold()
{
    // The table does not exist, yet preparing succeeds, so the fault only shows when the query
    // runs.
    QVERIFY(
        runner_->PrepareReport(write("Bad.rpt", "[query Q]\ntable t = Billing..tbNothing\n"
                                                "SELECT * FROM {t}\n[body]\n{each Q}{/each}\n")));
    runner_->ShowReport();
    // No viewer opens after the failed query; one message names the query and its location.
    QCOMPARE(fixture_->dialogs.ran(), QStringList({"frmLogin"}));
    QCOMPARE(fixture_->prompt.shown().size(), 1);
    const QString text = fixture_->prompt.shown().first().text;
    QVERIFY2(text.contains("the query Q failed") && text.contains("Billing..tbNothing"),
             qPrintable(text));
    QVERIFY(!runner_->ActiveReport());
}

void TestReportEngine::pdfHasEveryPage()
{
    // 200 lines, enough for several pages.
    QVERIFY(runner_->PrepareReport(write("Lines.rpt", linesTemplate(200)), {"C1E"}));
    const QString pdf = dir_->filePath("lines.pdf");
    const int pages = runner_->exportPdf(pdf);
    QVERIFY(pages > 2);
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("%PDF"));
    // Counts page objects only: "/Type /Page" followed by a newline, return or space, which leaves
    // out "/Type /Pages".
    QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") +
                 bytes.count("/Type /Page "),
             qsizetype(pages));
    // A folder that does not exist gives no PDF and a page count of 0.
    QCOMPARE(runner_->exportPdf(dir_->filePath("missing/folder/x.pdf")), 0);
}

void TestReportEngine::noPrinterOffersPdf()
{
    // Printing falls back to PDF only where the workstation has no printer.
    if (!QPrinterInfo::availablePrinters().isEmpty())
        QSKIP("this workstation has a printer");
    QVERIFY(runner_->PrepareReport(write("Lines.rpt", linesTemplate(5)), {"C1E"}));
    const QString pdf = dir_->filePath("offered.pdf");
    // Answers Yes to the first question, the offer to save a PDF in place of printing.
    fixture_->prompt.answerNext(QMessageBox::Yes);
    fixture_->dialogs.onNext([](QDialog& dialog) {
        // Prints from inside the viewer; the queued file dialog then gets the path.
        qobject_cast<frmReportViewer*>(&dialog)->cmdPrint_Click();
        return int(QDialog::Rejected);
    });
    fixture_->dialogs.onNext([pdf](QDialog& dialog) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        files->selectFile(pdf);
        return int(QDialog::Accepted);
    });
    runner_->ShowReport();
    // One message offers the PDF and one tells where it went.
    QCOMPARE(fixture_->prompt.shown().size(), 2);
    QVERIFY(fixture_->prompt.shown().first().text.startsWith("No printer is installed"));
    QVERIFY(fixture_->prompt.shown().last().text.startsWith("The report was saved as "));
    QCOMPARE(fixture_->dialogs.ran(), QStringList({"frmLogin", "frmReportViewer", "dlgExportPdf"}));
    QVERIFY(QFileInfo(pdf).size() > 0);
}

void TestReportEngine::previewPdfAndPrinterBreakAlike()
{
    // A bordered table, as the audit and census print, whose lines sit on pixel borders.
    QString text = linesTemplate(900);
    // Wraps the lines in one bordered table; each replace relies on the exact text that
    // linesTemplate writes.
    text.replace("[body]\n{each Lines}", "[body]\n<table border=\"1\" cellpadding=\"2\" "
                                         "cellspacing=\"0\">{each Lines}");
    text.replace("<p>{Examination} {Amount|money}</p>",
                 "<tr><td>{Examination}</td><td>{Amount|money}</td></tr>");
    text.replace("{/groupend}{/each}", "{/groupend}{/each}</table>");
    QVERIFY(runner_->PrepareReport(write("Lines.rpt", text), {"C1E"}));
    const std::optional<RenderedReport> filled = runner_->fill();
    QVERIFY(filled);
    const int pdfPages = filled->writePdf(dir_->filePath("lines.pdf"));
    QVERIFY(pdfPages > 10);

    ReportOutput output(fixture_->prompt, fixture_->dialogs);
    frmReportViewer viewer(*filled, output);
    viewer.setShowGroupTree(true);
    viewer.Form_Load();
    viewer.preview()->updatePreview();
    // The preview, the PDF and a printer at screen resolution must all break into the same number
    // of pages.
    QCOMPARE(viewer.preview()->pageCount(), pdfPages);

    QPrinter screen(QPrinter::ScreenResolution);
    screen.setOutputFormat(QPrinter::PdfFormat);
    screen.setOutputFileName(dir_->filePath("screen.pdf"));
    screen.setPageLayout(filled->pageLayout);
    QCOMPARE(filled->print(screen), pdfPages);

    // The last group heading is on the last page but one or the last, as the PDF breaks.
    auto* tree = viewer.findChild<QTreeWidget*>("tvwGroupTree");
    // One tree item per code, C0 to C22.
    QCOMPARE(tree->topLevelItemCount(), 23);
    QVERIFY(tree->topLevelItem(22)->data(0, Qt::UserRole).toInt() >= pdfPages - 1);
}

void TestReportEngine::pageLabelFollowsEveryMove()
{
    QVERIFY(runner_->PrepareReport(write("Lines.rpt", linesTemplate(200)), {"C1E"}));
    QStringList labels;
    fixture_->dialogs.onNext([&](QDialog& dialog) {
        dialog.show();
        // A dialog that never becomes active is closed at once, which leaves too few labels and
        // fails the count.
        if (!QTest::qWaitForWindowActive(&dialog))
            return int(QDialog::Rejected);
        auto* label = dialog.findChild<QLabel*>("lblPage");
        labels.append(label->text());
        for (int key : {Qt::Key_End, Qt::Key_PageUp, Qt::Key_Home, Qt::Key_PageDown}) {
            QTest::keyClick(&dialog, Qt::Key(key));
            labels.append(label->text());
        }
        dialog.findChild<QAction*>("cmdLastPage")->trigger();
        labels.append(label->text());
        return int(QDialog::Rejected);
    });
    runner_->ShowReport();
    QCOMPARE(labels.size(), 6);
    // The label reads "Page 1 of N", so the fourth word on is N.
    const QString pages = labels.first().section(' ', 3);
    // End goes to N, Page Up to N − 1, Home to 1, Page Down to 2, and the last-page action back to
    // N.
    QCOMPARE(labels, QStringList({"Page 1 of " + pages, "Page " + pages + " of " + pages,
                                  QString("Page %1 of %2").arg(pages.toInt() - 1).arg(pages),
                                  "Page 1 of " + pages, "Page 2 of " + pages,
                                  "Page " + pages + " of " + pages}));
}

void TestReportEngine::exportStartsInDocumentsAndTells()
{
    QVERIFY(runner_->PrepareReport(write("Lines.rpt", linesTemplate(5)), {"C1E"}));
    const QString pdf = dir_->filePath("exported.pdf");
    // A home of the test's own, whose documents folder is still to be made.
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", dir_->path().toUtf8());
    QString startFolder;
    fixture_->dialogs.onNext([](QDialog& dialog) {
        dialog.show();
        if (QTest::qWaitForWindowActive(&dialog))
            QTest::keyClick(&dialog, Qt::Key_E, Qt::ControlModifier);
        return int(QDialog::Rejected);
    });
    fixture_->dialogs.onNext([&](QDialog& dialog) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        startFolder = files->directory().absolutePath();
        files->selectFile(pdf);
        return int(QDialog::Accepted);
    });
    runner_->ShowReport();
    // Put back before any comparison, since a failed one would leave the test and keep the
    // temporary HOME.
    qputenv("HOME", home);
    QCOMPARE(fixture_->dialogs.ran(), QStringList({"frmLogin", "frmReportViewer", "dlgExportPdf"}));
    // The file dialog opens in Documents under HOME, even though that folder did not exist.
    QCOMPARE(startFolder, dir_->filePath("Documents"));
    QVERIFY(QFileInfo(pdf).size() > 0);
    QCOMPARE(fixture_->prompt.shown().size(), 1);
    // The message shows the path with the platform's own separators.
    QCOMPARE(fixture_->prompt.shown().first().text,
             "The report was saved as " + QDir::toNativeSeparators(pdf) + ".");
    QCOMPARE(fixture_->prompt.shown().first().icon, QMessageBox::Information);
}

void TestReportEngine::pageNumbersInDataStayText()
{
    // Puts placeholder text into the data of the patient with the lowest number, the first row the
    // query returns.
    fixture_->alter("UPDATE Patient_Data.tbMaster SET LastName = 'PAGE {page} OF {pages}' "
                    "WHERE HospNum = (SELECT min(HospNum) FROM Patient_Data.tbMaster)");
    const QString path = write(
        "Pages.rpt", "[query P]\ntable m = Patient_Data..tbMaster\n"
                     "SELECT LastName FROM {m} ORDER BY HospNum\n"
                     "[header]\n<p>{P.LastName} / {param:Note}</p>\n[parameters]\nNote = n\n"
                     "[body]\n<p>{P.LastName}</p>\n[footer]\n<p>Page {page} of {pages}</p>\n");
    // The parameter value itself is "{pages}", which must likewise print as written.
    QVERIFY(runner_->PrepareReport(path, {"{pages}"}));
    const std::optional<RenderedReport> filled = runner_->fill();
    QVERIFY(filled);
    // Only the footer's own {page} and {pages} are filled in; the ones coming from data and from
    // the parameter stay as text.
    QCOMPARE(filled->plainText().trimmed(),
             "PAGE {page} OF {pages} / {pages}\nPAGE {page} OF {pages}\nPage 1 of 1");
}

void TestReportEngine::namesIgnoreCaseAndLiteralsKeepBraces()
{
    QVERIFY(QDir(dir_->path()).mkpath("Reports"));
    // Section names are spelt in varying case, and the quoted SQL literal holds {m} and {param:A}
    // across a line break.
    write("Reports/Lenient.rpt", "[REPORT]\ntitle = Lenient\n[Parameters]\nA = a\n[Query P]\ntable "
                                 "m = Patient_Data..tbMaster\n"
                                 "SELECT count(*) AS N FROM {m}\nWHERE LastName <> '{m} "
                                 "it''s\n{param:A}' AND {param:A} <> ''\n"
                                 "[Body]\n<p>{P.N}</p>\n[Footer]\n<p>End of {title}</p>\n");
    // The path differs in case from the file written, in both the folder and the file name, and is
    // still opened without a message.
    QVERIFY(runner_->PrepareReport(dir_->filePath("reports/LENIENT.RPT"), {"x'y"}));
    QVERIFY(fixture_->prompt.shown().isEmpty());
    // Inside the quoted literal both placeholders stay as they are; outside it, {param:A} becomes
    // 'x''y' with its apostrophe doubled. The comparison ignores case.
    QCOMPARE(ReportRenderer::statement(*runner_->ActiveReport(), "P").toLower(),
             QString("SELECT count(*) AS N FROM Patient_Data..tbMaster\nWHERE LastName <> '{m} "
                     "it''s\n{param:A}' AND 'x''y' <> ''")
                 .toLower());
    const std::optional<RenderedReport> filled = runner_->fill();
    QVERIFY(filled);
    // {title} in the footer takes the title setting of the [REPORT] section.
    QCOMPARE(filled->plainText().trimmed(), "300\nEnd of Lenient");
}

void TestReportEngine::numberParameter_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("sent"); // empty when refused
    // Surrounding spaces are dropped, so " 12 " goes to SQL as 12.
    QTest::newRow("whole") << " 12 "
                           << "12";
    // The number goes as read, without its trailing zero: 1500.50 becomes 1500.5.
    QTest::newRow("decimal") << "1500.50"
                             << "1500.5";
    QTest::newRow("text is refused") << "1; DELETE FROM x"
                                     << "";
    QTest::newRow("empty is refused") << ""
                                      << "";
}

void TestReportEngine::numberParameter()
{
    QFETCH(QString, value);
    QFETCH(QString, sent);
    // The |number format sets the value into the SQL as a bare number rather than a quoted
    // literal.
    const QString path = write("Number.rpt", "[parameters]\nN = n\n[query Q]\n"
                                             "SELECT {param:N|number} + 0 AS X\n[body]\n{Q.X}\n");
    QVERIFY(runner_->PrepareReport(path, {value}));
    const std::optional<RenderedReport> filled = runner_->fill();
    // A refused value stops the fill, so there is no report to check.
    QCOMPARE(filled.has_value(), !sent.isEmpty());
    if (filled) {
        QVERIFY(fixture_->session->connection->trace().statements().contains("SELECT " + sent +
                                                                             " + 0 AS X"));
        return;
    }
    QCOMPARE(fixture_->prompt.shown().size(), 1);
    // The message names the template and the parameter, and quotes the refused value.
    QCOMPARE(fixture_->prompt.shown().first().text,
             "The report Number.rpt: the parameter N is \"" + value + "\", not a number.");
}

void TestReportEngine::everyLevelIsAskedOnce()
{
    write("Leaf.rpt", "[parameters]\nLeafValue = Leaf\n[body]\n<p>leaf {param:LeafValue}</p>\n");
    write("Middle.rpt", "[parameters]\nMiddleValue = Middle\n[subreport Leaf.rpt]\n"
                        "[body]\n<p>middle {param:MiddleValue}</p>{subreport Leaf.rpt}\n");
    const QString main =
        write("Main.rpt", "[parameters]\nMainValue = Main\n[subreport Middle.rpt]\n"
                          "[body]\n<p>main {param:MainValue}</p>"
                          "{subreport Middle.rpt}\n");
    // Three templates nest: Main holds Middle, and Middle holds Leaf, each with a parameter of its
    // own.
    QVERIFY(runner_->PrepareReport(main));
    QStringList asked;
    fixture_->dialogs.onNext([&](QDialog& dialog) {
        // One dialog holds a line edit for every level's parameter; each is filled with its own
        // name in capitals.
        for (QLineEdit* box : dialog.findChildren<QLineEdit*>()) {
            asked.append(box->objectName());
            box->setText(box->objectName().toUpper());
        }
        return int(QDialog::Accepted);
    });
    QString text;
    fixture_->dialogs.onNext([&](QDialog& dialog) {
        text = qobject_cast<frmReportViewer*>(&dialog)->report().plainText();
        return int(QDialog::Rejected);
    });
    runner_->ShowReport();
    QCOMPARE(fixture_->dialogs.ran(),
             QStringList({"frmLogin", "ParameterDialog", "frmReportViewer"}));
    // The parameters are asked once each, from the main report down to the leaf.
    QCOMPARE(asked, QStringList({"MainValue", "MiddleValue", "LeafValue"}));
    QCOMPARE(text.trimmed(), "main MAINVALUE\nmiddle MIDDLEVALUE\nleaf LEAFVALUE");
}

void TestReportEngine::masterDetail()
{
    fixture_->alter("DELETE FROM Clinical_Area.tbLaserChargeSlip");
    // Two examinations break their lines with CR LF and with LF alone; code B carries a negative
    // amount.
    fixture_->alter("INSERT INTO Clinical_Area.tbLaserChargeSlip (Code, Examination, Quantity, "
                    "Amount) VALUES ('A', 'one' || char(13) || char(10) || 'two', 1, 10), "
                    "('A', 'three' || char(10) || 'four', 1, 20), ('B', 'five', 1, -5)");
    const QString path =
        write("Ledger.rpt",
              "[query Lines]\ntable slip = Clinical_Area..tbLaserChargeSlip\n"
              "SELECT Code AS [charge slip no.], Examination, Amount FROM {slip} ORDER BY LineID\n"
              "[query Codes]\ntable slip = Clinical_Area..tbLaserChargeSlip\n"
              "SELECT DISTINCT Code AS [charge slip no.] FROM {slip} ORDER BY Code DESC\n"
              "[body]\n{each Lines}{group [charge slip no.]}<p>Slip {[charge slip no.]}: "
              "{sum:Amount|money} in {count}</p>{/group}"
              "<p>{Examination} {Amount|money} = {running:Amount|money}</p>{/each}\n"
              "{each Codes}<p>{Codes.[charge slip no.]}:"
              "{each Lines by [charge slip no.]} {Amount|number}{/each}</p>{/each}\n");
    QVERIFY(runner_->PrepareReport(path));
    const std::optional<RenderedReport> filled = runner_->fill();
    QVERIFY(filled);
    // Both kinds of line break split the text; the running total goes 10, 30, 25; the number
    // format prints −5 without decimals.
    QCOMPARE(filled->plainText().trimmed().split('\n'),
             QStringList({"Slip A: 30.00 in 2", "one", "two 10.00 = 10.00", "three",
                          "four 20.00 = 30.00", "Slip B: -5.00 in 1", "five -5.00 = 25.00", "B: -5",
                          "A: 10 20"}));
}

void TestReportEngine::defaultsAndConditions_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QStringList>("subreportValues"); // none: not prepared
    // The parameters line reads name = question = default; a missing value takes the default.
    QTest::addColumn<QString>("expected");            // "#" stands for the hospital number
    QTest::newRow("the request number alone")
        << QStringList{"#"} << QStringList{} << "SURNAME\nout-patient\nA #";
    QTest::newRow("every value") << QStringList{"#", "SMITH", " i ", "see"} << QStringList{}
                                 << "SMITH\nin-patient\nnote see\nA #";
    QTest::newRow("empty values and a prepared sub-report")
        << QStringList{"#", "", ""} << QStringList{"B", "R9"} << "out-patient\nB R9";
}

void TestReportEngine::defaultsAndConditions()
{
    QFETCH(QStringList, values);
    QFETCH(QStringList, subreportValues);
    QFETCH(QString, expected);
    const QStringList patient =
        fixture_
            ->rows("SELECT HospNum, LastName FROM Patient_Data.tbMaster ORDER BY HospNum LIMIT 1")
            .first()
            .split('|');
    // The hospital number and last name are read from the data, since the expected text depends on
    // them.
    values.replaceInStrings("#", patient[0]);
    expected.replace("SURNAME", patient[1]).replace("#", patient[0]);
    // The sub-report's RequestNum defaults to the main report's First parameter.
    write("Sub.rpt", "[parameters]\nFormType = Form = A\nRequestNum = Request = {main:First}\n"
                     "[body]\n<p>{param:FormType} {param:RequestNum}</p>\n");
    const QString path = write(
        "Main.rpt", "[parameters]\nFirst = Hospital name or hospital number\n"
                    "Patient = Patient = {P.LastName}\nKind = Patient type = O\nNote = Note =\n"
                    "[query P]\ntable m = Patient_Data..tbMaster\n"
                    "SELECT LastName FROM {m} WHERE HospNum = {param:First}\n"
                    "[subreport Sub.rpt]\n[body]\n<p>{param:Patient}</p>"
                    "{if param:Kind = i}<p>in-patient</p>{else}<p>out-patient</p>{/if}"
                    "{if param:Note}<p>note {param:Note}</p>{/if}{subreport Sub.rpt}\n");
    QVERIFY(runner_->PrepareReport(path, values));
    // Without values of its own the sub-report uses its defaults: Form A and the main report's
    // First.
    if (!subreportValues.isEmpty())
        QVERIFY(runner_->PrepareSubreport("Sub.rpt", subreportValues));
    const std::optional<RenderedReport> filled = runner_->fill();
    QVERIFY(filled);
    // Row one: Patient takes the patient's last name, Kind takes O, and Note is empty, so no note
    // line. Row two: " i " counts as i. Row three: the empty values given replace the defaults, so
    // Patient prints nothing.
    QCOMPARE(filled->plainText().trimmed(), expected);
    // Defaults fill every gap, so no question is asked.
    QCOMPARE(fixture_->dialogs.ran(), QStringList({"frmLogin"}));
}

void TestReportEngine::pictureBesideTemplate()
{
    QVERIFY(QDir(dir_->path()).mkpath("Reports/Pictures"));
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    // The picture is saved as Pictures/Logo.png beside the template.
    QVERIFY(logo.save(dir_->filePath("Reports/Pictures/Logo.png")));
    // The template names it with a backslash and in different letter case, relative to its own
    // folder.
    write("Reports/Slip.rpt",
          "[header]\n<p><img src=\"{picture pictures\\LOGO.png}\" width=\"80\"/>"
          " {Company}</p>\n[body]\n<p>body</p>\n");
    QVERIFY(runner_->PrepareReport(dir_->filePath("Reports/Slip.rpt")));
    const std::optional<RenderedReport> filled = runner_->fill();
    QVERIFY(filled);
    // The rendered header refers to the picture by a file URL.
    QVERIFY2(filled->header.contains(
                 QUrl::fromLocalFile(dir_->filePath("Reports/Pictures/Logo.png")).toString()),
             qPrintable(filled->header));
    const QString pdf = dir_->filePath("slip.pdf");
    // The picture is embedded in the PDF as an image object.
    QCOMPARE(filled->writePdf(pdf), 1);
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("/Subtype /Image"));
}

void TestReportEngine::subreportPerRowReadsOnce()
{
    write("Count.rpt",
          "[query N]\ntable m = Patient_Data..tbMaster\nSELECT count(*) AS N FROM {m}\n"
          "[body]\n<p>{N.N}</p>\n");
    const QString path =
        write("Rows.rpt",
              linesTemplate(3).section("[header]", 0, 0) +
                  "[subreport Count.rpt]\n[body]\n{each Lines}{subreport Count.rpt}{/each}\n");
    QVERIFY(runner_->PrepareReport(path, {"x"}));
    const std::optional<RenderedReport> filled = runner_->fill();
    QVERIFY2(filled, qPrintable(fixture_->prompt.shown().value(0).text));
    QCOMPARE(filled->plainText().trimmed(), "300\n300\n300");
    // The sub-report is filled three times, but its query is sent only once.
    QCOMPARE(fixture_->session->connection->trace().statements().count(
                 "SELECT count(*) AS N FROM Patient_Data..tbMaster"),
             1);
}

void TestReportEngine::subreportKeepsItsStyle()
{
    write("Styled.rpt", "[report]\nfont = DejaVu Serif, 14\n[style]\n/* its own */ p, td { "
                        "font-weight: bold }\n[body]\n<p>inside</p>\n");
    // The outer report sets a smaller font, with no style of its own.
    const QString path =
        write("Plain.rpt", "[report]\nfont = DejaVu Sans, 8\n[subreport Styled.rpt]\n"
                           "[body]\n<p>before</p>{subreport Styled.rpt}<p>after</p>\n");
    QVERIFY(runner_->PrepareReport(path));
    const std::optional<RenderedReport> filled = runner_->fill();
    QVERIFY(filled);
    QTextDocument document;
    document.setDefaultStyleSheet(filled->styleSheet);
    // Lays out the body with the report's combined style sheet, as output would, to read the font
    // of each block.
    document.setHtml("<body>" + filled->body + "</body>");
    QStringList styles;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QFont font = block.begin().fragment().charFormat().font();
        styles.append(
            QString("%1 %2 %3").arg(block.text()).arg(font.pointSizeF()).arg(font.bold()));
    }
    // The sub-report's font and bold style stay with its own block, and the blocks around it keep
    // the outer font.
    QCOMPARE(styles, QStringList({"before 8 0", "inside 14 1", "after 8 0"}));
}

void TestReportEngine::templateFontSetsTheLayout()
{
    QList<int> pages;
    // The same 200 lines, with only the template's font size changed.
    for (const char* size : {"6", "16"}) {
        const QString text = linesTemplate(200).replace(
            "page = A4", QString("page = A4\nfont = DejaVu Sans, ") + size);
        QVERIFY(runner_->PrepareReport(write("Lines.rpt", text), {"C1E"}));
        const std::optional<RenderedReport> filled = runner_->fill();
        QVERIFY(filled);
        pages.append(RenderedReport::Pages(*filled).count());
    }
    // With integer arithmetic: 5 pages at the smaller size would ask for more than 7 at the
    // larger.
    QVERIFY2(pages[1] > pages[0] * 3 / 2, qPrintable(QString("%1 %2").arg(pages[0]).arg(pages[1])));
}

void TestReportEngine::continuedGroupOnEveryPage()
{
    // Groups of 40 lines in a table whose heading row repeats on every page.
    QString text = linesTemplate(200).replace("[header]\n", "[header]\n<p>[{continued}]</p>");
    text.replace("[body]\n{each Lines}",
                 "[body]\n<table><thead><tr><th>Exam</th></tr></thead>{each Lines}");
    text.replace("{group Code}<h3>{Code}</h3>{/group}",
                 "{group Code}<tr><td><b>{Code}</b></td></tr>{/group}");
    text.replace("<p>{Examination} {Amount|money}</p>", "<tr><td>{Examination}</td></tr>");
    text.replace("{groupend Code}<p>Total {Code}: {sum:Amount|money} in {count}</p>{/groupend}",
                 "");
    // Closes the table after the last {each}, so the grand total falls outside it.
    text.replace("{/each}\n", "{/each}</table>\n");
    QVERIFY(runner_->PrepareReport(write("Lines.rpt", text), {"C1E"}));
    const std::optional<RenderedReport> filled = runner_->fill();
    QVERIFY(filled);
    const RenderedReport::Pages pages(*filled);
    QStringList shown;
    for (int page = 0; page < pages.count(); ++page)
        shown.append(
            QTextDocumentFragment::fromHtml(pages.header(page)).toPlainText().section('\n', 0, 0));
    // Headings: C0 and C1 on the first page, C2 on the second, C3 and C4 on the third.
    QCOMPARE(shown, QStringList({"[]", "[C1]", "[C2]", "[C4]"}));
}

namespace {

// Keeps the text drawn on each page instead of writing it.
class TextRecorder : public QPaintEngine {
public:
    // AllFeatures keeps QPainter from falling back to other ways of drawing that would skip
    // drawTextItem.
    TextRecorder()
        : QPaintEngine(AllFeatures)
    {}
    // Begins with one empty page; RecordingWriter adds one for every new page.
    QStringList pages{QString()};
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    // Every other call draws nothing; text items are added to the current page, one per line.
    void drawTextItem(const QPointF&, const QTextItem& item) override
    {
        pages.last() += item.text() + u'\n';
    }
    Type type() const override { return User; }
};

class RecordingWriter : public QPdfWriter {
public:
    using QPdfWriter::QPdfWriter;
    // mutable, because paintEngine is const yet must hand out the recorder.
    mutable TextRecorder recorder;
    // Starts a fresh text for the next page instead of starting a page in the PDF.
    bool newPage() override
    {
        recorder.pages.append(QString());
        return true;
    }

protected:
    // A painter on this writer draws through the recorder, so what the report draws on each page
    // can be read back as text.
    QPaintEngine* paintEngine() const override { return &recorder; }
};

} // namespace

void TestReportEngine::everyPageDrawsItsOwnHeaderAndFooter()
{
    const QString text = linesTemplate(200).replace("[header]\n<p>", "[header]\n<p>[{continued}] ");
    QVERIFY(runner_->PrepareReport(write("Lines.rpt", text), {"C1E"}));
    const std::optional<RenderedReport> filled = runner_->fill();
    QVERIFY(filled);
    RecordingWriter writer(dir_->filePath("lines.pdf"));
    writer.setPageLayout(filled->pageLayout);
    // 200 lines print on six pages.
    QCOMPARE(filled->print(writer), 6);
    const QStringList pages = writer.recorder.pages;
    QCOMPARE(pages.size(), 6);
    // Groups of 40 lines with their headings and totals, one group going on atop each page.
    const QStringList continued{"[]", "[C0]", "[C1]", "[C2]", "[C3]", "[C4]"};
    for (int page = 0; page < pages.size(); ++page) {
        const QStringList lines = pages[page].split('\n', Qt::SkipEmptyParts);
        // Each page begins with its header, with the continued group in front, and ends with its
        // footer.
        QCOMPARE(lines.first(),
                 continued[page] + " Velmora Medical Center / 12 Rizal Avenue / C1E");
        QCOMPARE(lines.last(), QString("Page %1 of 6").arg(page + 1));
    }
}

void TestReportEngine::longReportKeepsItsPageBreaks_data()
{
    QTest::addColumn<QString>("body");
    // firstLines lists, for each page in turn, the number (from 1) of the line that page starts
    // with.
    QTest::addColumn<QList<int>>("firstLines");
    // The lines each page begins with, as one document of the whole body breaks them. Every line
    // is a group of its own, so that the page of each can be read back.
    QTest::newRow("table, heading row repeated, subtotals")
        << QStringLiteral(
               "<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"2\">"
               "<thead><tr><th>Code</th><th>Examination</th><th>Amount</th></tr></thead>"
               "{each Lines}<tr><td>{group Code}{Code}{/group}</td>"
               "<td>{group Examination}{Examination}{/group}</td>"
               "<td align=\"right\">{Amount|money}</td></tr>"
               "{groupend Code}<tr><td colspan=\"2\" align=\"right\">Total of {Code}</td>"
               "<td align=\"right\">{sum:Amount|money}</td></tr>{/groupend}{/each}"
               "<tr><td colspan=\"2\"><b>GRAND TOTAL</b></td>"
               "<td align=\"right\"><b>{sum:Lines.Amount|money}</b></td></tr></table>\n")
        << QList<int>{1, 47, 93, 139, 185, 231, 277};
    QTest::newRow("paragraphs, headings, subtotals")
        << QStringLiteral("{each Lines}{group Code}<h3>{Code}</h3>{/group}"
                          "<p>{group Examination}{Examination}{/group} {Amount|money}</p>"
                          "{groupend Code}<p>Total {Code}: {sum:Amount|money}</p>{/groupend}{/each}"
                          "<p>Grand {sum:Lines.Amount|money}</p>\n")
        << QList<int>{1, 38, 74, 109, 145, 180, 216, 251, 287};
}

void TestReportEngine::longReportKeepsItsPageBreaks()
{
    QFETCH(QString, body);
    QFETCH(QList<int>, firstLines);
    QString text = linesTemplate(300);
    // 7 is the length of "[body]\n", so from points just past it.
    const qsizetype from = text.indexOf(QStringLiteral("[body]\n")) + 7;
    // Replaces the whole body section, up to the [footer] tag, with the row's body.
    text.replace(from, text.indexOf(QStringLiteral("[footer]")) - from, body);
    QVERIFY(
        runner_->PrepareReport(write(QStringLiteral("Lines.rpt"), text), {QStringLiteral("C1E")}));
    const std::optional<RenderedReport> filled = runner_->fill();
    QVERIFY(filled);
    const RenderedReport::Pages pages(*filled);
    QList<int> starts; // per page, the 1-based line it begins with
    int line = 0;
    // Only groups at level 1 are counted, one per line, since every line has an examination of its
    // own.
    for (const RenderedReport::Group& group : filled->groups) {
        if (group.level != 1)
            continue;
        ++line;
        while (starts.size() <= pages.pageOf(group.anchor))
            starts.append(line);
    }
    // Every one of the 300 lines was found once.
    QCOMPARE(line, 300);
    QCOMPARE(starts, firstLines);
    QCOMPARE(pages.count(), int(firstLines.size()));
}

QTEST_MAIN(TestReportEngine)
#include "tst_reportengine.moc"
