#pragma once

#include "ButtonGlyphs.h"

#include <QString>
#include <functional>

class QAction;
class QMenuBar;

// Adds a command to a screen's menu bar, named `name`, running `handler` when chosen. A command with a glyph shows
// the small picture before its caption (the toolkit's own menu bar would show the picture alone).
QAction* addMenuCommand(QMenuBar* bar, const char* name, Glyph glyph, const QString& caption,
                        std::function<void()> handler);
