#include "SessionPlace.h"

void refuseWhatIsNoSocketOfOurs(const QString&)
{
    // No file stands for a pipe: a name is taken only by a process serving it, which
    // the probe reaches and checks the user of.
}
