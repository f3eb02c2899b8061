/*
 * Makes and verifies password hashes with libsodium. Both functions first make sure the library is
 * initialised, then hold the password as UTF-8 bytes that are wiped on leaving the scope, on
 * failure too.
 */
#include "PasswordHash.h"

#include <sodium.h>

#include <stdexcept>

namespace {
void ensureSodium()
{
    // The static runs sodium_init once, even with several threads calling; it returns 1 when
    // already initialised, hence the test for not negative.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("libsodium cannot be initialised");
}

// The password's UTF-8 bytes, wiped when they are no longer needed.
class SecretBytes {
public:
    explicit SecretBytes(const QString& text) : bytes_(text.toUtf8()) {}
    ~SecretBytes() { sodium_memzero(bytes_.data(), static_cast<size_t>(bytes_.size())); }
    SecretBytes(const SecretBytes&) = delete;
    SecretBytes& operator=(const SecretBytes&) = delete;

    const char* data() const { return bytes_.constData(); }
    unsigned long long size() const { return static_cast<unsigned long long>(bytes_.size()); }

private:
    QByteArray bytes_;
};
}

QByteArray PasswordHash::make(const QString& password)
{
    ensureSodium();
    const SecretBytes secret(password);
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, secret.data(), secret.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return {};
    // The result is zero-terminated within the buffer, so this copies the text without the
    // padding.
    return QByteArray(hash);
}

bool PasswordHash::matches(const QString& password, const QByteArray& hash)
{
    ensureSodium();
    // A valid string plus its terminator fits in crypto_pwhash_STRBYTES, so anything as long as
    // that is refused before libsodium sees it.
    if (hash.isEmpty() || hash.size() >= crypto_pwhash_STRBYTES)
        return false;
    const SecretBytes secret(password);
    return crypto_pwhash_str_verify(hash.constData(), secret.data(), secret.size()) == 0;
}
