#pragma once

#include "ButtonGlyphs.h"

#include <QString>
#include <functional>

class QAction;
class QMenu;
class QMenuBar;

// Adds a command to a screen's menu bar, named `name`, running `handler` when chosen. A command with a glyph shows
// the small picture before its caption (the toolkit's own menu bar would show the picture alone).
QAction* addMenuCommand(QMenuBar* bar, const char* name, Glyph glyph, const QString& caption,
                        std::function<void()> handler);

// Adds a submenu to a screen's menu bar; the submenu and its item on the bar are both named `name`.
QMenu* addMenuSubmenu(QMenuBar* bar, const char* name, const QString& caption);
// Adds a command to a submenu, named `name`, running `handler` when chosen.
QAction* addMenuCommand(QMenu* menu, const char* name, const QString& caption, std::function<void()> handler);
