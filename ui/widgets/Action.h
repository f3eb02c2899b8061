#pragma once

#include <functional>

// Runs one user action. A DataError it throws ends the action and reaches the user as the error report; this is the
// one place where the errors of handlers are reported. Returns whether the action ran to its end.
bool runAction(const std::function<void()>& action);
