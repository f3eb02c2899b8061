#pragma once

#include <QString>

// The text with whatever may be a password replaced by "***": the password of a URI's user information (also in a
// mistyped one) and the value of a `password` keyword. For any text that may quote a data source someone typed.
QString maskedSecrets(const QString& text);
