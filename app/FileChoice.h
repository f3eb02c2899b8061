#pragma once

#include <QString>

class QWidget;

// A file chosen in the toolkit's own file dialog, shown through the Ui service (so that tests answer it); empty when
// the user cancelled. The filter lists the shop's database files (*.db) and every file.
QString chooseFileToOpen(QWidget* parent, const QString& caption, const QString& folder);
// Saving asks before an existing file is replaced; `suggested` is the path offered.
QString chooseFileToSave(QWidget* parent, const QString& caption, const QString& suggested);
