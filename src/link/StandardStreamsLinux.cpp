#include "link/StandardStreams.h"

void reachStartingConsole()
{
    // Standard input, output and error are the terminal's or redirected already.
}

void writeStandardStreamsAsIs()
{
    // Linux has no text mode.
}
