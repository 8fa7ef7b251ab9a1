/*
 * Makes and checks salted PBKDF2-HMAC-SHA256 hashes in four '$'-joined fields. matches parses the
 * stored text, derives again with its salt and count, and compares the keys. A malformed hash
 * still costs a full derivation before it is refused.
 */
#include "PasswordHash.h"

#include <QRandomGenerator>
#include <QStringList>
#include <openssl/crypto.h>
#include <openssl/evp.h>

namespace {

constexpr int keyLength = 32;
constexpr int saltLength = 16;
const QString scheme = QStringLiteral("pbkdf2-sha256");

QByteArray derive(const QString& password, const QByteArray& salt, int iterations)
{
    const QByteArray secret = password.toUtf8();
    QByteArray key(keyLength, '\0');
    const int done = PKCS5_PBKDF2_HMAC(secret.constData(), int(secret.size()),
                                       reinterpret_cast<const unsigned char*>(salt.data()),
                                       int(salt.size()), iterations, EVP_sha256(), keyLength,
                                       reinterpret_cast<unsigned char*>(key.data()));
    // Any result but 1 gives an empty key, which matches refuses through its size check.
    return done == 1 ? key : QByteArray();
}

struct Parts {
    int iterations = 0;
    QByteArray salt;
    QByteArray key;
};

// The parts of a well-formed hash; iterations 0 otherwise.
Parts parse(const QString& stored)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != scheme)
        return {};
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    const QByteArray key = QByteArray::fromHex(parts[3].toLatin1());
    // The salt may have any length, but the key must decode to exactly keyLength bytes.
    if (!ok || iterations < 1 || key.size() != keyLength)
        return {};
    return {iterations, QByteArray::fromHex(parts[2].toLatin1()), key};
}

} // namespace

QString PasswordHash::make(const QString& password, const QByteArray& salt, int iterations)
{
    return QStringLiteral("%1$%2$%3$%4")
        .arg(scheme)
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toHex()),
             QString::fromLatin1(derive(password, salt, iterations).toHex()));
}

QString PasswordHash::make(const QString& password)
{
    QByteArray salt(saltLength, '\0');
    // Fresh random bytes, so two hashes of one password differ.
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    return make(password, salt);
}

bool PasswordHash::matches(const QString& password, const QString& stored)
{
    const Parts parts = parse(stored);
    if (parts.iterations == 0) {
        matchNobody(password);
        return false;
    }
    const QByteArray key = derive(password, parts.salt, parts.iterations);
    // CRYPTO_memcmp takes the same time wherever the keys differ.
    return key.size() == keyLength &&
           CRYPTO_memcmp(key.constData(), parts.key.constData(), keyLength) == 0;
}

bool PasswordHash::outdated(const QString& stored)
{
    // A malformed hash parses with 0 iterations, so it counts as outdated, as does one of 1000.
    return parse(stored).iterations < currentIterations;
}

void PasswordHash::matchNobody(const QString& password)
{
    // The derived key is discarded; only the time spent at currentIterations matters.
    static const QByteArray salt(saltLength, '\x5a');
    derive(password, salt, currentIterations);
}
