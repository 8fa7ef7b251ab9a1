/*
 * Checks that DatabaseBoundary::run and DatabaseBoundary::guarded catch a db::Error or any other
 * std::exception thrown by a handler. They show its message once as a critical, Ok-only prompt,
 * which ScriptedPrompt records instead of displaying. run reports whether the handler finished, so
 * its caller carries on either way.
 */
#include "db/Error.h"
#include "ui/DatabaseBoundary.h"

#include <QtTest>
#include <functional>

// The one boundary of handlers that reach the database: what the user is told, and that the
// handler's caller goes on.
class TestDatabaseBoundary : public QObject {
    Q_OBJECT

private slots:
    void run_data();
    void run();
    void guardedSlotTakesAnySignal();
};

using Handler = std::function<void()>;
Q_DECLARE_METATYPE(Handler)

void TestDatabaseBoundary::run_data()
{
    QTest::addColumn<Handler>("handler");
    QTest::addColumn<QString>("told"); // empty: nothing told
    QTest::newRow("finished") << Handler([] {}) << QString();
    // db::Error carries both the database's message and the statement that failed, but only the
    // message may reach the user.
    QTest::newRow("refused: the database's message, not the statement") << Handler([] {
        throw db::Error("no such table: Billing.tbCashAssessment",
                        "Clinical_area..sp_Laser_CashLink");
    }) << "no such table: Billing.tbCashAssessment";
    QTest::newRow("any other failure")
        << Handler([] { throw std::runtime_error("out of range"); }) << "out of range";
}

void TestDatabaseBoundary::run()
{
    QFETCH(Handler, handler);
    QFETCH(QString, told);
    ScriptedPrompt prompt;
    // run returns true only when the handler finished without throwing, so an empty told stands
    // for both "finished" and "nothing shown".
    QCOMPARE(DatabaseBoundary::run(prompt, handler), told.isEmpty());
    if (told.isEmpty()) {
        QVERIFY(prompt.shown().isEmpty());
        return;
    }
    QCOMPARE(prompt.shown().size(), 1);
    const Prompt::Shown& shown = prompt.shown().first();
    QCOMPARE(shown.text, told);
    QCOMPARE(shown.title, QString("Critical Error"));
    QCOMPARE(shown.icon, QMessageBox::Critical);
    QCOMPARE(shown.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

void TestDatabaseBoundary::guardedSlotTakesAnySignal()
{
    ScriptedPrompt prompt;
    int calls = 0;
    // guarded wraps the handler in a callable that can be connected to any signal; calls counts
    // how often the handler really ran.
    auto slot = DatabaseBoundary::guarded(prompt, [&] {
        if (++calls == 2)
            throw db::Error("locked", "UPDATE x");
    });
    slot();
    // The slot drops whatever arguments the signal passes. This second call throws, and the
    // handler still counts as run twice with exactly one prompt shown.
    slot(3, QString("ignored"));
    QCOMPARE(calls, 2);
    QCOMPARE(prompt.shown().size(), 1);
    QCOMPARE(prompt.shown().first().text, QString("locked"));
}

QTEST_MAIN(TestDatabaseBoundary)
#include "tst_databaseboundary.moc"
