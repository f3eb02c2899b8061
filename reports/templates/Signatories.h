#pragma once

#include <QString>

namespace reports {

// The people whose names end the signature lines of the write-off act and the refusal letter. They are settings of
// the installation, read from environment variables; a variable that is set (even to an empty text) wins over the
// default:
//   TROVEL_SIGNATORY_RESPONSIBLE  responsible person on the write-off act   default "Иванов И.И."
//   TROVEL_SIGNATORY_STOREKEEPER  storekeeper on the write-off act          default "Петров П.П."
//   TROVEL_SIGNATORY_DIRECTOR     director on the refusal letter            default "Сидоров С.С."
struct Signatories {
    QString responsible = QStringLiteral("Иванов И.И.");
    QString storekeeper = QStringLiteral("Петров П.П.");
    QString director = QStringLiteral("Сидоров С.С.");

    static Signatories fromEnvironment();
};

}
