#include "PeerReading.h"

void letThePeerReadWhatWasSent(QLocalSocket&)
{
    // What the socket holds stays readable for the peer after it is closed.
}
