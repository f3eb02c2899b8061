#pragma once

// From now on, whenever the store waits for a lock another program holds, the wait cursor shows until the program
// takes input again (the next turn of the event loop, which also shows any error box with the usual cursor).
void showWaitCursorWhileTheStoreWaits();
