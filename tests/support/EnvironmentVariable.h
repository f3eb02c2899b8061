#pragma once

#include <QByteArray>
#include <QtGlobal>

// Sets an environment variable, or unsets it when given a null value, for its lifetime; then puts back what was.
class EnvironmentVariable {
public:
    EnvironmentVariable(const char* name, const QByteArray& value)
        : name_(name), saved_(qgetenv(name)), wasSet_(qEnvironmentVariableIsSet(name))
    {
        value.isNull() ? (void)qunsetenv(name) : (void)qputenv(name, value);
    }
    ~EnvironmentVariable() { wasSet_ ? (void)qputenv(name_, saved_) : (void)qunsetenv(name_); }
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

private:
    const char* name_;
    QByteArray saved_;
    bool wasSet_;
};
