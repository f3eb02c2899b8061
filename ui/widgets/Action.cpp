/*
 * Turns a handler's Declined or DataError into false; an exception of another type passes on to
 * the caller.
 */
#include "Action.h"

#include "DataError.h"
#include "Ui.h"

bool runAction(const std::function<void()>& action)
{
    try {
        action();
        return true;
    } catch (const Declined&) {
        return false;
    } catch (const DataError& e) {
        errorReport(e.message());
        return false;
    }
}
