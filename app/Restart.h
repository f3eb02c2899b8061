#pragma once

// Starts the program again with the same arguments and environment, and ends this one as its event loop returns:
// nothing of this run is saved on the way, the new run reads every table anew. When the new run cannot be started,
// says so before this one ends.
void restartProgram();
