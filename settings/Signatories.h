#pragma once

#include <QString>

// The people whose names end the signature lines of the write-off act and the refusal letter: settings of the
// installation, which the program and the tools read (Settings) and pass to the templates. The defaults:
struct Signatories {
    QString responsible = QStringLiteral("Иванов И.И."); // responsible person on the write-off act
    QString storekeeper = QStringLiteral("Петров П.П."); // storekeeper on the write-off act
    QString director = QStringLiteral("Сидоров С.С.");   // director on the refusal letter
};
