#pragma once

#include <QLatin1String>
#include <utility>

// Creates a control under its design name; the arguments are the control's own, its parent last.
template <class Control, class... Args> Control* makeNamed(const char* name, Args&&... args)
{
    auto* control = new Control(std::forward<Args>(args)...);
    control->setObjectName(QLatin1String(name));
    return control;
}
