#pragma once

#include "DM.h"

#include <QString>
#include <cstdio>
#include <memory>

// The data module opened as the program opens it, ready to show: every dataset open and one value of every lookup
// column computed. Errors are printed.
inline std::unique_ptr<TfmDM> openModule(const QString& dataSource)
{
    auto dm = std::make_unique<TfmDM>(dataSource, [](const QString& m) {
        std::fprintf(stderr, "%s\n", m.toLocal8Bit().constData());
    });
    for (Dataset* d : dm->datasets())
        for (int f = 0; f < d->fieldCount(); ++f)
            if (d->field(f).isLookup() && d->recordCount() > 0)
                d->valueAt(0, f);
    return dm;
}
