/*
 * A raised frame coloured through its palette, with a fixed table of named colours. Both
 * constructors end in the one that sets the frame and turns on filling, and the setters change one
 * palette role at a time.
 */
#include "Panel.h"

Panel::Panel(QWidget* parent) : Panel(Colour::Window, parent) {}

Panel::Panel(Colour background, QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    // A child widget does not paint its Window colour by itself; without this the background set
    // below would not show.
    setAutoFillBackground(true);
    setBackground(background);
}

// The classic desktop values of the system colours, so that screens look alike whatever the desktop's theme.
QColor Panel::colour(Colour colour)
{
    switch (colour) {
    case Colour::Window: return QColor(0xf0, 0xf0, 0xf0);
    case Colour::MenuBar: return QColor(0xf0, 0xf0, 0xf0);
    case Colour::MenuHighlight: return QColor(0x33, 0x99, 0xff);
    case Colour::ActiveCaption: return QColor(0x99, 0xb4, 0xd1);
    case Colour::InactiveCaption: return QColor(0xbf, 0xcd, 0xdb);
    case Colour::GradientInactiveCaption: return QColor(0xd7, 0xe4, 0xf2);
    case Colour::ButtonHighlight: return QColor(0xff, 0xff, 0xff);
    case Colour::SkyBlue: return QColor(0xa6, 0xca, 0xf0);
    case Colour::Cream: return QColor(0xff, 0xfb, 0xf0);
    }
    // Every enumerator returns above, so this invalid colour is reached just for a value outside
    // the enum.
    return {};
}

void Panel::setBackground(const QColor& background)
{
    // Starting from the current palette keeps the other roles, so background and text colour can
    // be set in either order.
    QPalette p = palette();
    p.setColor(QPalette::Window, background);
    setPalette(p);
}

void Panel::setTextColour(Colour text)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, colour(text));
    setPalette(p);
}
