#pragma once

#include <QString>

// Salted password hashes as the Password database stores them:
// "pbkdf2-sha256$<iterations>$<salt hex>$<key hex>", derived by OpenSSL's PBKDF2-HMAC-SHA256.
class PasswordHash {
public:
    // Current guidance for PBKDF2-HMAC-SHA256; a stored hash with fewer is re-hashed.
    static constexpr int currentIterations = 600000;

    static QString make(const QString& password, const QByteArray& salt,
                        int iterations = currentIterations);
    // With a fresh random salt.
    static QString make(const QString& password);
    static bool matches(const QString& password, const QString& stored);
    // True when the stored hash is weaker than current guidance or not of this form.
    static bool outdated(const QString& stored);
    // Spends what checking a current hash spends, for an employee code that does not exist, so
    // that the time of a refusal does not tell which codes do.
    static void matchNobody(const QString& password);
};
