/*
 * Qt Test cases for EntryGrid that drive it the way a program and a clerk would, and check what it
 * shows, stores and signals. Form builds a small window with a line edit, the grid and a Save
 * button, sets the grid up and gives it focus; the key helpers then send each key to whichever
 * widget has focus, so an editor the grid opens receives the keys that follow. Grid row 0 and
 * column 0 are the fixed caption row and column, so each grid cell maps to the inner QTableView
 * model at one row and one column less.
 */
#include "EntryGrid.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolTip>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Data columns start at 1 because grid column 0 is the fixed column; Revenue is 8, the last of the
// nine columns Form creates, so column 9 lies out of range.
enum Column { Dept = 1, Code, Description, Type, Quantity, Price, Amount, Revenue };

// List texts separate their entries with CR LF. departments ends with a break and types does not,
// and listSplitsOnLineBreaks tests both forms.
const QString departments = "LR\r\nLM\r\nLC\r\nMD\r\n";
const QString types = "STAT/BEDSIDE\r\nSTATION";

// A charge form in miniature: a box before the grid, the grid laid out the way the charge
// forms lay it out, and the Save button the grid leaves for.
struct Form {
    // The window must be declared before the widgets that take it as their parent, because members
    // are constructed in declaration order.
    QWidget window;
    QLineEdit* before = new QLineEdit(&window);
    EntryGrid* grid = new EntryGrid(&window);
    QPushButton* save = new QPushButton("&Save", &window);

    Form()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(before);
        layout->addWidget(grid);
        layout->addWidget(save);
        // The fourth argument switches line growth, as lastLineFilledAddsAnEmptyLine shows. save
        // is the widget that leaveKeyGoesToSaveAndValidates expects focus to reach after Escape.
        grid->setInitialSettings(112, save, 27, true);
        grid->setFixedCols(1);
        // Row and column counts take effect only at rebuild(). Two rows give one caption row and
        // one data line, so the model holds a single row.
        grid->setColumnCount(9);
        grid->setFixedRows(1);
        grid->setRowCount(2);
        grid->rebuild();
        // The widths are in twips, one per grid column including the fixed column. The first width
        // sizes the vertical header, as widthsAreTwips checks.
        grid->setColumnWidthsTwips({400, 1000, 1000, 3000, 1000, 800, 1000, 1500, 800});
        grid->setColumnEditor(Dept, EntryGrid::ListEditor, departments);
        grid->setColumnEditor(Code, EntryGrid::LookupEditor, {});
        grid->setColumnEditor(Type, EntryGrid::ListEditor, types);
        for (const int column : {Quantity, Amount, Price})
            grid->setNumericColumn(column, EntryGrid::DecimalNumbers);
        // Typing leaves closed columns empty, as the "closed" rows of typing show. Closed numeric
        // columns such as Amount raise amountRequested instead.
        for (const int column : {Description, Dept, Type, Amount, Revenue, Price})
            grid->closeColumn(column);
        window.show();
        window.activateWindow();
        // Key clicks go to QApplication::focusWidget(), which is only set inside an active window.
        // If activation fails, focused() can be null and the key tests cannot work.
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("the form did not become active");
        grid->setFocus();
    }

    // The grid draws its cells with an inner QTableView, found here so tests can check model
    // indexes, headers and widths directly.
    QTableView* view() const { return grid->findChild<QTableView*>(); }

    // These are program moves, so they emit no cellEntered, as programCursorMovesAreSilent checks.
    // Out-of-range values are ignored.
    void goTo(int row, int column)
    {
        grid->setCurrentRow(row);
        grid->setCurrentCol(column);
    }
};

QWidget* focused()
{
    return QApplication::focusWidget();
}

void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The target is looked up again on every key, because a key may move focus into or out of an
    // editor.
    QTest::keyClick(focused(), Qt::Key(key), modifiers);
}

// Each key goes where the keyboard would send it: once an edit starts, to the editor.
void type(const QString& text)
{
    // toLatin1() selects QTest's char overload of keyClick, so only Latin-1 text can be typed this
    // way.
    for (const QChar key : text)
        QTest::keyClick(focused(), key.toLatin1());
}

// Returns the combo box the grid places on the current cell, or null when that cell has no index
// widget or the widget is not a combo box.
QComboBox* openList(const Form& form)
{
    return qobject_cast<QComboBox*>(form.view()->indexWidget(form.view()->currentIndex()));
}

} // namespace

// QtTest runs the private slots in declaration order, and each _data slot supplies the rows for
// the slot of the same name without the suffix.
class TestEntryGrid : public QObject {
    Q_OBJECT

private slots:
    // Layout and cells as the program sees them.
    void rebuildKeepsTextsOfRemainingRows();
    void captionsShowInTheHeaders();
    void programCursorMovesAreSilent();
    void outOfRangeCellsReadEmptyAndIgnoreWrites();
    void columnTotal_data();
    void columnTotal();
    void widthsAreTwips();

    // Typing.
    void typing_data();
    void typing();
    void numericColumnSaysWhyALetterIsRefused();
    void halfTypedNumberIsNeverPassedOn();
    void listSplitsOnLineBreaks_data();
    void listSplitsOnLineBreaks();
    void listPicksOnlyFromItsEntries_data();
    void listPicksOnlyFromItsEntries();
    void closedListMovesTheChoiceUntilEnter();
    void closedNumericColumnAsksForTheAmount_data();
    void closedNumericColumnAsksForTheAmount();

    // Notifications and keys.
    void cellEnteredOnClerkMoves();
    void enterReportsWithTheCellCurrent_data();
    void enterReportsWithTheCellCurrent();
    void cellChangedOnlyForTheClerksEdits();
    void lookupKeyWritesTheEditFirst();
    void leaveKeyGoesToSaveAndValidates_data();
    void leaveKeyGoesToSaveAndValidates();
    void validateOnlyWhenFocusLeavesTheGrid();
    void lastLineFilledAddsAnEmptyLine_data();
    void lastLineFilledAddsAnEmptyLine();

    // Ranges, capitals and removing lines.
    void rangedColumnsTakeOnlyTheirNumbers_data();
    void rangedColumnsTakeOnlyTheirNumbers();
    void removedLineClosesUp_data();
    void removedLineClosesUp();
};

// The first rebuild has no fixed row. After fixed rows become 1 and the row count becomes 2, the
// model shows 2 - 1 = 1 row. Later, shrinking 4 rows to 3 drops row 3, so growing back to 4 brings
// that row back empty, while row 1 keeps "LR01".
void TestEntryGrid::rebuildKeepsTextsOfRemainingRows()
{
    EntryGrid grid;
    grid.setFixedCols(1);
    grid.setColumnCount(9);
    grid.setRowCount(1);
    grid.rebuild();
    grid.setFixedRows(1);
    grid.setRowCount(2);
    grid.rebuild();
    QCOMPARE(grid.rowCount(), 2);
    QCOMPARE(grid.findChild<QTableView*>()->model()->rowCount(), 1);

    grid.setRowCount(4);
    grid.rebuild();
    grid.setCellText(1, Code, "LR01");
    grid.setCellText(3, Code, "LR03");
    grid.setRowCount(3);
    QCOMPARE(grid.cellText(3, Code), QString("LR03")); // counts wait for rebuild
    grid.rebuild();
    grid.setRowCount(4);
    grid.rebuild();
    QCOMPARE(grid.cellText(1, Code), QString("LR01"));
    QCOMPARE(grid.cellText(3, Code), QString());
    QCOMPARE(grid.rowCount(), 4);
}

// Text in caption row 0 becomes the horizontal header of the model. Code is grid column 2 and
// model column 1, and the 9 grid columns minus the fixed one leave 8 model columns.
void TestEntryGrid::captionsShowInTheHeaders()
{
    Form form;
    form.grid->setCellText(0, Code, "Code");
    const QAbstractItemModel* model = form.view()->model();
    QCOMPARE(model->headerData(Code - 1, Qt::Horizontal).toString(), QString("Code"));
    QCOMPARE(model->columnCount(), 8);
    QCOMPARE(form.grid->cellText(0, Code), QString("Code"));
}

void TestEntryGrid::programCursorMovesAreSilent()
{
    Form form;
    form.grid->setRowCount(4);
    form.grid->rebuild();
    form.grid->setCellText(3, Description, "FUNDUS PHOTO");
    QSignalSpy entered(form.grid, &EntryGrid::cellEntered);

    // Grid cell (3, Description) is model index (2, 2), one less on each axis.
    form.goTo(3, Description);
    QCOMPARE(form.view()->currentIndex(), form.view()->model()->index(2, Description - 1));
    QCOMPARE(form.grid->currentText(), QString("FUNDUS PHOTO"));
    form.grid->setCellText(1, Code, "LR01");
    QCOMPARE(form.grid->currentRow(), 3);
    QCOMPARE(entered.count(), 0);
}

// Row 5 lies past the two rows and column 9 past the nine columns (0 to 8). Negative or too-large
// cursor moves leave the cursor on (1, Code).
void TestEntryGrid::outOfRangeCellsReadEmptyAndIgnoreWrites()
{
    Form form;
    form.grid->setCellText(5, Code, "LR01");
    form.grid->setCellText(1, 9, "LR01");
    QCOMPARE(form.grid->cellText(5, Code), QString());
    QCOMPARE(form.grid->cellText(-1, Code), QString());
    form.goTo(1, Code);
    form.grid->setCurrentRow(7);
    form.grid->setCurrentCol(-1);
    QCOMPARE(form.grid->currentRow(), 1);
    QCOMPARE(form.grid->currentCol(), int(Code));
}

// The rows from firstRow to lastRow, both included, are summed. A cell that is not wholly a number
// counts 0 (for example "12x"), but surrounding spaces are allowed. lastRow past the end stops at
// the last row, and firstRow after lastRow gives 0.
void TestEntryGrid::columnTotal_data()
{
    QTest::addColumn<QStringList>("amounts");
    QTest::addColumn<int>("firstRow");
    QTest::addColumn<int>("lastRow");
    QTest::addColumn<double>("total");

    QTest::newRow("all rows") << QStringList{"100", "250.50", "0.25"} << 1 << 3 << 350.75;
    QTest::newRow("empty cells count 0") << QStringList{"100", "", "50"} << 1 << 3 << 150.0;
    QTest::newRow("text counts 0") << QStringList{"abc", "12x", "50"} << 1 << 3 << 50.0;
    QTest::newRow("negative") << QStringList{"100", "-40"} << 1 << 2 << 60.0;
    QTest::newRow("spaces around") << QStringList{" 20 ", "5"} << 1 << 2 << 25.0;
    QTest::newRow("part of the rows") << QStringList{"1", "2", "4"} << 2 << 3 << 6.0;
    QTest::newRow("past the last row") << QStringList{"1", "2"} << 1 << 40 << 3.0;
    QTest::newRow("caption row counts 0") << QStringList{"7"} << 0 << 1 << 7.0;
    QTest::newRow("first after last") << QStringList{"1", "2"} << 2 << 1 << 0.0;
}

void TestEntryGrid::columnTotal()
{
    QFETCH(QStringList, amounts);
    QFETCH(int, firstRow);
    QFETCH(int, lastRow);
    QFETCH(double, total);
    Form form;
    // The grid gets one caption row plus one spare empty line besides the amounts. Three amounts
    // give rows 0 to 4.
    form.grid->setRowCount(int(amounts.size()) + 2);
    form.grid->rebuild();
    // The caption "Amount" sits in row 0, so the "caption row counts 0" case gets 7 only if text
    // counts as 0.
    form.grid->setCellText(0, Amount, "Amount");
    for (int line = 0; line < amounts.size(); ++line)
        form.grid->setCellText(line + 1, Amount, amounts[line]);
    QCOMPARE(form.grid->columnTotal(Amount, firstRow, lastRow), total);
}

void TestEntryGrid::widthsAreTwips()
{
    Form form;
    // 720 twips is half an inch, 1440 one inch and 2880 two inches. At 96 dpi this gives a header
    // of 48 pixels and columns of 96 and 192 pixels.
    form.grid->setColumnWidthsTwips({720, 1440, 2880});
    const int inch = form.grid->logicalDpiX();
    QCOMPARE(form.view()->verticalHeader()->width(), qRound(inch / 2.0));
    QCOMPARE(form.view()->columnWidth(0), inch);
    QCOMPARE(form.view()->columnWidth(1), 2 * inch);
}

// Numeric columns drop refused keys and keep the rest, so "1x2" leaves "12". A list column picks
// the first entry starting with the typed letter, regardless of case: "s" gives STAT/BEDSIDE and
// "m" gives MD.
void TestEntryGrid::typing_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("cell");

    QTest::newRow("code column takes text") << int(Code) << "LR01"
                                            << "LR01";
    QTest::newRow("quantity takes a number") << int(Quantity) << "2.5"
                                             << "2.5";
    QTest::newRow("quantity keeps only the digits") << int(Quantity) << "1x2"
                                                    << "12";
    QTest::newRow("quantity refuses a group separator") << int(Quantity) << "1,000"
                                                        << "1000";
    QTest::newRow("quantity refuses letters") << int(Quantity) << "abc"
                                              << "";
    QTest::newRow("list picks by its first letter") << int(Type) << "s"
                                                    << "STAT/BEDSIDE";
    QTest::newRow("list ignores a letter of no entry") << int(Type) << "x"
                                                       << "";
    QTest::newRow("department list") << int(Dept) << "m"
                                     << "MD";
    QTest::newRow("closed description") << int(Description) << "EYE"
                                        << "";
    QTest::newRow("closed revenue") << int(Revenue) << "LR"
                                    << "";
}

void TestEntryGrid::typing()
{
    QFETCH(int, column);
    QFETCH(QString, keys);
    QFETCH(QString, cell);
    Form form;
    form.goTo(1, column);
    type(keys);
    press(Qt::Key_Return);
    QCOMPARE(form.grid->cellText(1, column), cell);
    // Return writes the cell but does not move the cursor to another column.
    QCOMPARE(form.grid->currentCol(), column);
}

void TestEntryGrid::numericColumnSaysWhyALetterIsRefused()
{
    Form form;
    form.goTo(1, Quantity);
    // The first digit opens the editor, so "x" reaches that line edit and is refused there.
    type("3");
    type("x");
    auto* editor = qobject_cast<QLineEdit*>(focused());
    QVERIFY(editor);
    QCOMPARE(editor->text(), QString("3"));
    QVERIFY(QToolTip::isVisible());
    // The refusal is shown as the editor's own tooltip and names a number.
    QCOMPARE(QToolTip::text(), editor->toolTip());
    QVERIFY(QToolTip::text().contains("number"));
}

void TestEntryGrid::halfTypedNumberIsNeverPassedOn()
{
    Form form;
    // "4" is the stored value, and it must survive the incomplete "-" typed over it.
    form.grid->setCellText(1, Quantity, "4");
    int enters = 0;
    connect(form.grid, &EntryGrid::keyPressed, form.grid, [&](int&) { ++enters; });
    form.goTo(1, Quantity);
    type("-");
    // The tooltip from typing is hidden first, so a visible tooltip later proves that Return
    // showed it again.
    QToolTip::hideText();
    press(Qt::Key_Return);
    QVERIFY(qobject_cast<QLineEdit*>(focused()));
    QVERIFY(QToolTip::isVisible());
    // Return on an incomplete number keeps the editor open and does not emit keyPressed. Tab also
    // fails to leave it.
    QCOMPARE(enters, 0);
    press(Qt::Key_Tab);
    QVERIFY(qobject_cast<QLineEdit*>(focused()));

    // When focus leaves, the unfinished edit is dropped rather than written, so the cell keeps
    // "4".
    form.save->setFocus();
    QCOMPARE(form.grid->cellText(1, Quantity), QString("4"));
}

void TestEntryGrid::listSplitsOnLineBreaks_data()
{
    QTest::addColumn<QString>("listText");
    QTest::addColumn<QStringList>("choices");

    QTest::newRow("each entry ends with CR LF")
        << departments << QStringList{"LR", "LM", "LC", "MD"};
    QTest::newRow("last entry without a break") << types << QStringList{"STAT/BEDSIDE", "STATION"};
    QTest::newRow("bare line feeds") << "LR\nLM" << QStringList{"LR", "LM"};
    QTest::newRow("blank lines make no choice") << "LR\r\n\r\nLM\r\n" << QStringList{"LR", "LM"};
    QTest::newRow("spaces stay") << "A B\r\n" << QStringList{"A B"};
    QTest::newRow("empty") << "" << QStringList{};
}

void TestEntryGrid::listSplitsOnLineBreaks()
{
    QFETCH(QString, listText);
    QFETCH(QStringList, choices);
    Form form;
    form.grid->setColumnEditor(Dept, EntryGrid::ListEditor, listText);
    form.goTo(1, Dept);
    // F4 opens the list editor on the current cell, and openList finds it there.
    press(Qt::Key_F4);
    QComboBox* list = openList(form);
    QVERIFY(list);
    QStringList shown;
    for (int entry = 0; entry < list->count(); ++entry)
        shown << list->itemText(entry);
    QCOMPARE(shown, choices);
}

void TestEntryGrid::listPicksOnlyFromItsEntries_data()
{
    QTest::addColumn<int>("openingKey");
    QTest::addColumn<int>("modifiers");

    QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("F4") << int(Qt::Key_F4) << int(Qt::NoModifier);
    QTest::newRow("Alt+Down") << int(Qt::Key_Down) << int(Qt::AltModifier);
    QTest::newRow("edit key") << int(Qt::Key_F2) << int(Qt::NoModifier);
}

void TestEntryGrid::listPicksOnlyFromItsEntries()
{
    QFETCH(int, openingKey);
    QFETCH(int, modifiers);
    Form form;
    form.goTo(1, Type);
    // No entry starts with x, y or z, so nothing is chosen.
    type("xyz");
    QCOMPARE(form.grid->cellText(1, Type), QString());
    press(Qt::Key_Escape); // leaves the grid with nothing chosen
    QCOMPARE(form.grid->cellText(1, Type), QString());

    form.grid->setFocus();
    // Each of the four opening keys must show the drop-down view itself, not just the closed combo
    // box.
    press(openingKey, Qt::KeyboardModifiers(modifiers));
    QComboBox* list = openList(form);
    QVERIFY(list);
    QVERIFY(list->view()->isVisible());
    QSignalSpy changed(form.grid, &EntryGrid::cellChanged);
    // End selects the last entry, STATION. Return writes it, emits one cellChanged and gives focus
    // back to the table view.
    QTest::keyClick(list->view(), Qt::Key_End);
    QTest::keyClick(list->view(), Qt::Key_Return);
    QCOMPARE(form.grid->cellText(1, Type), QString("STATION"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(focused(), form.view());
}

void TestEntryGrid::closedListMovesTheChoiceUntilEnter()
{
    Form form;
    int enters = 0;
    connect(form.grid, &EntryGrid::keyPressed, form.grid, [&](int&) { ++enters; });
    form.goTo(1, Type);
    // "s" selects STAT/BEDSIDE in the closed combo box without writing it. Down then moves the
    // choice to STATION, and the cell stays empty until Return.
    type("s");
    press(Qt::Key_Down);
    QVERIFY(qobject_cast<QComboBox*>(focused()));
    QCOMPARE(form.grid->cellText(1, Type), QString());
    press(Qt::Key_Return);
    QCOMPARE(form.grid->cellText(1, Type), QString("STATION"));
    // Return both writes the choice and emits keyPressed once, and the cursor stays on row 1.
    QCOMPARE(enters, 1);
    QCOMPARE(form.grid->currentRow(), 1);
}

void TestEntryGrid::closedNumericColumnAsksForTheAmount_data()
{
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("amount");

    // With a receiver that opens the column, "750" is stored; otherwise the column stays closed
    // and the cell stays empty.
    QTest::newRow("typing, receiver opens the column") << false << true << "750";
    QTest::newRow("typing, receiver leaves it closed") << false << false << "";
    QTest::newRow("double click, receiver opens the column") << true << true << "750";
    QTest::newRow("double click, receiver leaves it closed") << true << false << "";
}

void TestEntryGrid::closedNumericColumnAsksForTheAmount()
{
    QFETCH(bool, doubleClick);
    QFETCH(bool, opens);
    QFETCH(QString, amount);
    Form form;
    int asked = 0;
    // The receiver opens Amount only when the cursor is on it, so a request from any other column
    // changes nothing.
    connect(form.grid, &EntryGrid::amountRequested, form.grid, [&] {
        ++asked;
        if (opens && form.grid->currentCol() == Amount)
            form.grid->openColumn(Amount);
    });
    form.goTo(1, Description);
    // Description is closed but not numeric, so typing there must not ask for an amount.
    type("x");
    QCOMPARE(asked, 0);

    form.goTo(1, Amount);
    if (doubleClick) {
        const QRect cell = form.view()->visualRect(form.view()->currentIndex());
        // A single click comes first so the double click lands on the current cell; the double
        // click must raise exactly one request.
        QTest::mouseClick(form.view()->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(form.view()->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(asked, 1);
    }
    type("750");
    press(Qt::Key_Return);
    QCOMPARE(form.grid->cellText(1, Amount), amount);
    // Typing on the closed column may raise a further request, so only a lower bound is checked
    // here.
    QVERIFY(asked >= 1);
}

void TestEntryGrid::cellEnteredOnClerkMoves()
{
    Form form;
    // goTo is a program move and reports nothing; only the clerk's moves that follow are recorded,
    // as (column, row).
    form.goTo(1, Dept);
    QList<QPoint> entered;
    connect(form.grid, &EntryGrid::cellEntered, form.grid,
            [&] { entered << QPoint(form.grid->currentCol(), form.grid->currentRow()); });
    press(Qt::Key_Right);
    press(Qt::Key_Tab);
    // Model row 0 and column Quantity - 1 are grid cell (Quantity, 1), so the click should report
    // Quantity on row 1.
    const QRect cell = form.view()->visualRect(form.view()->model()->index(0, Quantity - 1));
    QTest::mouseClick(form.view()->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(entered, (QList<QPoint>{{Code, 1}, {Description, 1}, {Quantity, 1}}));
}

void TestEntryGrid::enterReportsWithTheCellCurrent_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");

    QTest::newRow("typed code") << int(Code) << "LR01"
                                << "LR01";
    QTest::newRow("typed quantity") << int(Quantity) << "3"
                                    << "3";
    // A closed cell reports empty text; an open cell that was not being edited reports its stored
    // "LR00".
    QTest::newRow("Enter on a closed cell") << int(Description) << ""
                                            << "";
    QTest::newRow("Enter on an open cell, not editing") << int(Code) << ""
                                                        << "LR00";
}

void TestEntryGrid::enterReportsWithTheCellCurrent()
{
    QFETCH(int, column);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    Form form;
    form.grid->setCellText(1, Code, "LR00");
    form.goTo(1, column);
    type(keys);
    QList<int> codes;
    QStringList seen;
    // Each handler reads the cursor and the current text at the moment keyPressed fires, which
    // shows the edit has already been written.
    connect(form.grid, &EntryGrid::keyPressed, form.grid, [&](int& keyCode) {
        codes << keyCode;
        seen << QString("%1,%2:%3")
                    .arg(form.grid->currentRow())
                    .arg(form.grid->currentCol())
                    .arg(form.grid->currentText());
    });
    press(Qt::Key_Return);
    // Return is reported as key code 13 through an int reference.
    QCOMPARE(codes, QList<int>{13});
    QCOMPARE(seen, QStringList{QString("1,%1:%2").arg(column).arg(text)});
    QCOMPARE(focused(), form.view());
}

void TestEntryGrid::cellChangedOnlyForTheClerksEdits()
{
    Form form;
    QSignalSpy changed(form.grid, &EntryGrid::cellChanged);
    // setCellText is a program write and does not count. Typing the same "1" again and tabbing
    // away is not a change either.
    form.grid->setCellText(1, Quantity, "1");
    form.goTo(1, Quantity);
    type("1");
    press(Qt::Key_Tab); // the same text again
    QCOMPARE(changed.count(), 0);
    form.goTo(1, Quantity);
    type("2");
    press(Qt::Key_Tab);
    QCOMPARE(changed.count(), 1);
}

void TestEntryGrid::lookupKeyWritesTheEditFirst()
{
    Form form;
    form.goTo(1, Code);
    QStringList looked;
    connect(form.grid, &EntryGrid::lookupRequested, form.grid,
            [&] { looked << form.grid->currentText(); });
    type("LR07");
    // F1 first writes the typed "LR07" and then emits lookupRequested. The second F1, with no
    // editor open, reports the same text.
    press(Qt::Key_F1);
    QCOMPARE(looked, QStringList{"LR07"});
    press(Qt::Key_F1);
    QCOMPARE(looked, (QStringList{"LR07", "LR07"}));
    QCOMPARE(focused(), form.view());
}

void TestEntryGrid::leaveKeyGoesToSaveAndValidates_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("kept");

    // Without an edit the stored "5" is validated; an edit in progress is written first, so "8" is
    // validated instead.
    QTest::newRow("not editing") << ""
                                 << "5";
    QTest::newRow("an edit in progress is kept") << "8"
                                                 << "8";
}

void TestEntryGrid::leaveKeyGoesToSaveAndValidates()
{
    QFETCH(QString, keys);
    QFETCH(QString, kept);
    Form form;
    form.grid->setCellText(1, Quantity, "5");
    form.goTo(1, Quantity);
    type(keys);
    QStringList validated;
    connect(form.grid, &EntryGrid::validateRequested, form.grid,
            [&] { validated << form.grid->cellText(1, Quantity); });
    // Escape sends focus to Save and emits validateRequested once.
    press(Qt::Key_Escape);
    QCOMPARE(focused(), form.save);
    QCOMPARE(validated, QStringList{kept});
}

void TestEntryGrid::validateOnlyWhenFocusLeavesTheGrid()
{
    Form form;
    QSignalSpy validated(form.grid, &EntryGrid::validateRequested);
    form.goTo(1, Code);
    // Committing a cell, opening a list and closing it with Escape all keep focus inside the grid,
    // so nothing is validated.
    type("LR");
    press(Qt::Key_Return);
    form.goTo(1, Dept);
    press(Qt::Key_F4);
    QTest::keyClick(openList(form)->view(), Qt::Key_Escape);
    QCOMPARE(validated.count(), 0);
    // Only focus moving to a widget outside the grid validates, once.
    form.before->setFocus();
    QCOMPARE(validated.count(), 1);
}

void TestEntryGrid::lastLineFilledAddsAnEmptyLine_data()
{
    QTest::addColumn<bool>("appendRows");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("rows");

    // With three rows (0 to 2), row 2 is the last line, and filling it adds a fourth row. Filling
    // row 1 adds nothing, and with growth off no row is added.
    QTest::newRow("last line") << true << 2 << 4;
    QTest::newRow("a line above the last") << true << 1 << 3;
    QTest::newRow("growth switched off") << false << 2 << 3;
}

void TestEntryGrid::lastLineFilledAddsAnEmptyLine()
{
    QFETCH(bool, appendRows);
    QFETCH(int, row);
    QFETCH(int, rows);
    Form form;
    form.grid->setInitialSettings(112, form.save, 27, appendRows);
    form.grid->setRowCount(3);
    form.grid->rebuild();
    form.goTo(row, Code);
    type("LR01");
    press(Qt::Key_Return);
    QCOMPARE(form.grid->rowCount(), rows);
    // The model always shows one row fewer than the grid, for the caption row.
    QCOMPARE(form.view()->model()->rowCount(), rows - 1);
    QCOMPARE(form.grid->cellText(row, Code), QString("LR01"));
    QCOMPARE(form.grid->currentRow(), row);
}

void TestEntryGrid::rangedColumnsTakeOnlyTheirNumbers_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("told");

    // Quantity takes whole numbers from 1 to 9999, so a point, a minus sign or a fifth digit is
    // refused while typing. "0" can be typed, but it is refused on Enter for being below 1 and the
    // cell stays empty.
    const QString whole = "Enter a whole number from 1 to 9999.";
    const QString money = "Enter a number from 0.00 to 9999999.99, with at most 2 decimals.";
    QTest::newRow("whole number") << int(Quantity) << "25"
                                  << "25" << QString();
    QTest::newRow("largest whole number") << int(Quantity) << "9999"
                                          << "9999" << QString();
    QTest::newRow("point refused") << int(Quantity) << "2.5"
                                   << "25" << whole;
    QTest::newRow("minus refused") << int(Quantity) << "-3"
                                   << "3" << whole;
    QTest::newRow("fifth digit refused") << int(Quantity) << "12345"
                                         << "1234" << whole;
    // "0" is typed without complaint and refused only on Enter, so the tooltip shows the
    // whole-number rule and the cell stays empty.
    QTest::newRow("zero is below the range") << int(Quantity) << "0"
                                             << "" << whole;
    QTest::newRow("largest amount") << int(Price) << "9999999.99"
                                    << "9999999.99" << QString();
    // Price allows two decimals and seven whole digits, so "1.234" stops at "1.23" and "12345678"
    // at "1234567". Code turns lower-case letters into capitals.
    QTest::newRow("third decimal refused") << int(Price) << "1.234"
                                           << "1.23" << money;
    QTest::newRow("eighth digit refused") << int(Price) << "12345678"
                                          << "1234567" << money;
    QTest::newRow("code letters become capitals") << int(Code) << "lr01"
                                                  << "LR01" << QString();
}

void TestEntryGrid::rangedColumnsTakeOnlyTheirNumbers()
{
    QFETCH(int, column);
    QFETCH(QString, keys);
    QFETCH(QString, cell);
    QFETCH(QString, told);
    Form form;
    form.grid->setNumberRange(Quantity, {.lowest = 1, .highest = 9999, .decimals = 0});
    form.grid->setNumberRange(Price, {.lowest = 0, .highest = 9999999.99, .decimals = 2});
    // Form closes Price, so it must be opened before typing can reach it.
    form.grid->openColumn(Price);
    form.grid->setCapitals(Code);
    form.goTo(1, column);
    QToolTip::hideText();
    // A refused key is told while typing; a number below the range when Enter is pressed.
    type(keys);
    // The tooltip is read before Return, since a refused key shows it while typing; when there is
    // none yet, the check after Return catches the below-range message.
    QString shown = QToolTip::isVisible() ? QToolTip::text() : QString();
    press(Qt::Key_Return);
    if (shown.isEmpty() && QToolTip::isVisible())
        shown = QToolTip::text();
    QCOMPARE(shown, told);
    // Moving focus out of the grid settles any open edit before the cell is read.
    form.save->setFocus();
    QCOMPARE(form.grid->cellText(1, column), cell);
}

void TestEntryGrid::removedLineClosesUp_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("byMenu");
    QTest::addColumn<QStringList>("codes");

    // Five rows hold the caption, A, B, C and an empty line. Removing row 2 moves C up and leaves
    // four rows. Removing the empty last line leaves all five rows in place.
    QTest::newRow("middle line by Ctrl+Delete") << 2 << false << QStringList{"A", "C", ""};
    QTest::newRow("middle line by the menu") << 2 << true << QStringList{"A", "C", ""};
    QTest::newRow("first line") << 1 << false << QStringList{"B", "C", ""};
    QTest::newRow("the empty last line stays") << 4 << false << QStringList{"A", "B", "C", ""};
}

void TestEntryGrid::removedLineClosesUp()
{
    QFETCH(int, row);
    QFETCH(bool, byMenu);
    QFETCH(QStringList, codes);
    Form form;
    form.grid->setRowCount(5);
    form.grid->rebuild();
    const QStringList typed{"A", "B", "C"};
    for (int line = 1; line <= 3; ++line)
        form.grid->setCellText(line, Code, typed[line - 1]);
    int requests = 0;
    // The grid only asks for removal; this receiver does the removing, of the current row.
    connect(form.grid, &EntryGrid::rowRemoveRequested, form.grid, [&] {
        ++requests;
        form.grid->removeRow(form.grid->currentRow());
    });
    form.goTo(row, Code);
    if (byMenu) {
        // The menu path uses the table view's "actDeleteLine" action, which must be among the
        // view's actions and raise the same request.
        auto* remove = form.view()->findChild<QAction*>("actDeleteLine");
        QCOMPARE(remove->text(), QString("Delete Line"));
        QVERIFY(form.view()->actions().contains(remove));
        remove->trigger();
    } else {
        press(Qt::Key_Delete, Qt::ControlModifier);
    }
    QCOMPARE(requests, 1);
    QStringList left;
    for (int line = 1; line < form.grid->rowCount(); ++line)
        left << form.grid->cellText(line, Code);
    QCOMPARE(left, codes);
    // After removal the model still shows one row fewer than the grid.
    QCOMPARE(form.view()->model()->rowCount(), form.grid->rowCount() - 1);
}

// QTEST_MAIN creates the QApplication these widget tests need and runs the slots. The .moc include
// is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestEntryGrid)
#include "tst_entrygrid.moc"
