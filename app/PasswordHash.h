#pragma once

#include <QByteArray>
#include <QString>

// Salted password hashes in libsodium's self-describing string form (Argon2id, "$argon2id$v=19$..."). New hashes use
// the interactive limits, so that checking a login takes a fraction of a second.
namespace PasswordHash {

// A new hash of the password with a fresh random salt; empty when libsodium cannot work (no memory).
QByteArray make(const QString& password);

// True when the password is the one the hash was made from; false for any other password and for a malformed hash.
bool matches(const QString& password, const QByteArray& hash);

}
