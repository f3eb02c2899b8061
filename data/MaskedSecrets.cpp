/*
 * Masks a copy of the text with two patterns, one after the other.
 */
#include "MaskedSecrets.h"

#include <QRegularExpression>

QString maskedSecrets(const QString& text)
{
    // "user:secret@", and "password = value" with the value quoted or not.
    static const QRegularExpression userInfo(QStringLiteral(":[^:@/\\s]*@"));
    // The closing quote is optional, so an unfinished value is masked too: "password = 'a b"
    // becomes "password = ***".
    static const QRegularExpression keyword(QStringLiteral("(password\\s*=\\s*)('(?:[^'\\\\]|\\\\.)*'?|\\S*)"),
                                            QRegularExpression::CaseInsensitiveOption);
    QString result = text;
    result.replace(userInfo, QStringLiteral(":***@"));
    result.replace(keyword, QStringLiteral("\\1***"));
    return result;
}
