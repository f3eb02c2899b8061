#pragma once

#include <QColor>
#include <QFrame>

// A raised panel that fills its area with a background colour; screens name the colours by their system names.
class Panel : public QFrame {
    Q_OBJECT
public:
    enum class Colour {
        Window,                  // the usual window background
        MenuBar,
        MenuHighlight,
        ActiveCaption,
        InactiveCaption,
        GradientInactiveCaption,
        ButtonHighlight,
        SkyBlue,
        Cream,
    };

    explicit Panel(QWidget* parent = nullptr);
    Panel(Colour background, QWidget* parent = nullptr);

    static QColor colour(Colour colour);
    void setBackground(Colour background) { setBackground(colour(background)); }
    void setBackground(const QColor& background);
    // The colour of texts on the panel (its labels inherit it).
    void setTextColour(Colour text);
};
