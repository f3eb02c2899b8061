#pragma once

#include <QFont>
#include <QFrame>
#include <QLatin1String>
#include <QVBoxLayout>
#include <QWidget>
#include <initializer_list>
#include <utility>

// Creates a control under its design name; the arguments are the control's own, its parent last.
template <class Control, class... Args> Control* named(const char* name, Args&&... args)
{
    auto* control = new Control(std::forward<Args>(args)...);
    control->setObjectName(QLatin1String(name));
    return control;
}

// Creates a control under its design name at its design place on its parent; the arguments are the control's own,
// its parent last.
template <class Control, class... Args> Control* placed(const char* name, const QRect& geometry, Args&&... args)
{
    auto* control = named<Control>(name, std::forward<Args>(args)...);
    control->setGeometry(geometry);
    return control;
}

// Lets `content` fill a panel inside the panel's one-pixel bevel, following it when the window is resized.
inline void fillPanel(QWidget* panel, QWidget* content)
{
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(content);
}

// A layout over a window's whole client area, without margins or gaps, for stacking its panels.
template <class Layout> Layout* edgeToEdge(QWidget* window)
{
    auto* layout = new Layout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

// The designs' sizes and positions assume the classic dialog font, a sans-serif face 11 pixels high; a window takes
// it before its controls are created, so that they inherit it.
inline void useDesignFont(QWidget* window)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    window->setFont(font);
}

// The Tab order of a window's controls: each control of the list comes after the one before it.
inline void chainTabOrder(std::initializer_list<QWidget*> chain)
{
    const QWidget* const* previous = nullptr;
    for (const QWidget* const* control = chain.begin(); control != chain.end(); previous = control++)
        if (previous)
            QWidget::setTabOrder(const_cast<QWidget*>(*previous), const_cast<QWidget*>(*control));
}

// A sunken line between groups of controls on a panel, vertical or, when its geometry is wider than high, horizontal;
// `name` may be empty for a line the design leaves unnamed.
inline QFrame* separator(const char* name, QWidget* panel, const QRect& geometry)
{
    auto* line = new QFrame(panel);
    if (name)
        line->setObjectName(QLatin1String(name));
    line->setFrameStyle((geometry.width() > geometry.height() ? QFrame::HLine : QFrame::VLine) | QFrame::Sunken);
    line->setGeometry(geometry);
    return line;
}
