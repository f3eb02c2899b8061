#pragma once

#include <QIcon>

// The small pictures of bitmap buttons, menu commands and navigator buttons, drawn here at 16 × 16 pixels.
enum class Glyph {
    None,
    Ok,       // a check mark
    Cancel,   // a cross
    Add,      // a plus
    Remove,   // a minus
    Edit,     // a pencil
    Save,     // a diskette
    Exit,     // an open door with an arrow
    Print,    // a printer
    Document, // a page with lines
    Search,   // a magnifying glass
    Sort,     // arrows up and down
    Refresh,  // a circular arrow
    First,    // a bar and a triangle pointing left
    Prior,    // a triangle pointing left
    Next,     // a triangle pointing right
    Last,     // a triangle pointing right and a bar
};

QIcon glyphIcon(Glyph glyph);
