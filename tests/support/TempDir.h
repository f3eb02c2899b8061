#pragma once

#include <QString>
#include <QTemporaryDir>

// A scratch folder for one test, removed afterwards.
class TempDir {
public:
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};
