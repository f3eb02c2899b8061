/*
 * Builds a push button showing its glyph at the size glyphIcon draws.
 */
#include "BitBtn.h"

BitBtn::BitBtn(Glyph glyph, const QString& caption, QWidget* parent) : QPushButton(glyphIcon(glyph), caption, parent)
{
    setIconSize(QSize(16, 16));
}
