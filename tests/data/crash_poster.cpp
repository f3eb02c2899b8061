// The child of the crash-safety test: posts sales through a dataset, one at a time, and prints the key of each as
// soon as its post has returned, until it is killed.
//   crash_poster PATH wal|rollback
#include "Connection.h"
#include "Dataset.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    if (argc != 3)
        return 2;
    Connection connection(QString::fromLocal8Bit(argv[1]), Store::Options{.file = {.wal = std::string(argv[2]) == "wal"}});
    Dataset sales(QStringLiteral("AdoProdaz"), connection, QStringLiteral("Prodaza"));
    sales.setActive(true);
    for (qint64 n = 1;; ++n) {
        sales.append();
        sales.fieldByName(QStringLiteral("Naim_pl_dok")).setAsString(QStringLiteral("чек %1").arg(n));
        sales.fieldByName(QStringLiteral("Kolichestvo realiz")).setAsInteger(n % 1000);
        sales.post();
        std::printf("%lld\n", sales.keyAt(sales.currentRow()));
        std::fflush(stdout);
    }
}
