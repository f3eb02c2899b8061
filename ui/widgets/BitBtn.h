#pragma once

#include "ButtonGlyphs.h"

#include <QPushButton>

// A push button with a small picture before its caption (or the picture alone).
class BitBtn : public QPushButton {
    Q_OBJECT
public:
    BitBtn(Glyph glyph, const QString& caption, QWidget* parent = nullptr);
};
