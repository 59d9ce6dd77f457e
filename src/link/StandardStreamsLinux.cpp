#include "link/StandardStreams.h"

void reachStartingConsole()
{
    // Standard input, output and error are the terminal's or redirected already.
}
