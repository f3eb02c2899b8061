#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// The one kind of failure the data layer raises: the store's or the data layer's message, as the user will read it.
class DataError : public std::exception {
public:
    explicit DataError(QString message) : message_(std::move(message)), utf8_(message_.toUtf8()) {}
    const QString& message() const noexcept { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

// The database server did not answer at all (not up, not reachable, no answer within the time limit), as opposed to
// one that answered and refused.
class ServerUnreachable : public DataError {
public:
    using DataError::DataError;
};

// The user was asked and said no: the command ends there, as a failure would, with nothing more to report.
class Declined : public DataError {
public:
    Declined() : DataError(QString()) {}
};
