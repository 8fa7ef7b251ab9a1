/*
 * Tests a stored password hash whose text splits at '$' into a scheme name, an iteration count, a
 * salt and a derived key. The key derivation is checked against known vectors by taking the text
 * from the fourth field on. A fixed-salt hash checks which inputs match, which counts are
 * outdated, and that malformed text is refused. Hashes made without a salt must differ from call
 * to call and still verify.
 */
#include "PasswordHash.h"

#include <QtTest>

// Stored password hashes: the key derivation against published vectors, and checks that only
// the right password and a well-formed hash pass.
class TestPasswordHash : public QObject {
    Q_OBJECT

private slots:
    void derivesPublishedKeys_data();
    void derivesPublishedKeys();
    void matches_data();
    void matches();
    void outdated_data();
    void outdated();
    void freshSaltEachTime();
};

void TestPasswordHash::derivesPublishedKeys_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QByteArray>("salt");
    QTest::addColumn<int>("iterations");
    QTest::addColumn<QString>("key");
    QTest::newRow("one iteration")
        << "passwd" << QByteArray("salt") << 1
        << "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc";
    QTest::newRow("80,000 iterations")
        << "Password" << QByteArray("NaCl") << 80000
        << "4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56";
}

void TestPasswordHash::derivesPublishedKeys()
{
    QFETCH(QString, password);
    QFETCH(QByteArray, salt);
    QFETCH(int, iterations);
    QFETCH(QString, key);
    // section('$', 3) takes everything from the fourth field to the end, which is the key alone,
    // so the scheme, count and salt fields are not compared here.
    QCOMPARE(PasswordHash::make(password, salt, iterations).section('$', 3), key);
}

void TestPasswordHash::matches_data()
{
    // Built once with a fixed salt and 1000 iterations, and shared by every row, so only the
    // password or the edited hash text differs between rows.
    const QString stored = PasswordHash::make("demo", "0123456789abcdef", 1000);
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("matches");
    QTest::newRow("right password") << "demo" << stored << true;
    QTest::newRow("letter case") << "Demo" << stored << false;
    QTest::newRow("empty") << "" << stored << false;
    // The hash text passed as the password must not verify, so the check has to derive a key
    // rather than compare the two strings.
    QTest::newRow("the hash text itself") << stored << stored << false;
    // QString::replace changes the string in place, so each edited row works on a copy and leaves
    // the shared hash untouched for the other rows.
    QTest::newRow("other scheme") << "demo" << QString(stored).replace("sha256", "md5") << false;
    QTest::newRow("no iterations") << "demo" << QString(stored).replace("$1000$", "$0$") << false;
    // Fields 0 to 2 keep the scheme, count and salt but drop the key, so the text has one field
    // too few.
    QTest::newRow("missing part") << "demo" << stored.section('$', 0, 2) << false;
    // Text with no '$' at all, as if a password had been stored unhashed.
    QTest::newRow("plain text") << "demo"
                                << "demo" << false;
}

void TestPasswordHash::matches()
{
    QFETCH(QString, password);
    QFETCH(QString, stored);
    QFETCH(bool, matches);
    QCOMPARE(PasswordHash::matches(password, stored), matches);
}

void TestPasswordHash::outdated_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("outdated");
    const QByteArray salt = "0123456789abcdef";
    // Exactly the current count is up to date, while one fewer already counts as outdated, so the
    // test pins the boundary on both sides.
    QTest::newRow("current guidance")
        << PasswordHash::make("demo", salt, PasswordHash::currentIterations) << false;
    QTest::newRow("one fewer") << PasswordHash::make("demo", salt,
                                                     PasswordHash::currentIterations - 1)
                               << true;
    QTest::newRow("earlier default") << PasswordHash::make("demo", salt, 20000) << true;
    // Text that cannot be read as a hash is reported as outdated rather than as current.
    QTest::newRow("not a hash") << "demo" << true;
}

void TestPasswordHash::outdated()
{
    QFETCH(QString, stored);
    QFETCH(bool, outdated);
    QCOMPARE(PasswordHash::outdated(stored), outdated);
}

void TestPasswordHash::freshSaltEachTime()
{
    // make without a salt draws a new one on each call, so two hashes of the same password differ.
    const QString first = PasswordHash::make("demo");
    const QString second = PasswordHash::make("demo");
    QVERIFY(first != second);
    // Field 1 holds the iteration count, and a hash made without one uses the current count.
    QCOMPARE(first.section('$', 1, 1).toInt(), PasswordHash::currentIterations);
    // Field 2, the salt as stored, is 32 characters long.
    QCOMPARE(first.section('$', 2, 2).size(), 32);
    // Each hash still verifies, whichever salt it drew.
    QVERIFY(PasswordHash::matches("demo", first));
    QVERIFY(PasswordHash::matches("demo", second));
}

QTEST_GUILESS_MAIN(TestPasswordHash)
#include "tst_passwordhash.moc"
