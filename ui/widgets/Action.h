#pragma once

#include <functional>

// Runs one user action. A DataError it throws ends the action and reaches the user as the error report; this is the
// one place where the errors of handlers are reported. Declined ends it without a report: the user said no already.
// Returns whether the action ran to its end.
bool runAction(const std::function<void()>& action);
