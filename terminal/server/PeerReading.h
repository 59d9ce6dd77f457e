#pragma once

class QLocalSocket;

// Before the terminal hangs up on a peer, the peer gets a moment to read what was last
// sent to it (an answer, why it is refused or dropped). A closed Unix socket keeps that
// for the peer; the server end of a Windows pipe throws away what its client has not
// read when it disconnects, so there the terminal waits, up to kPeerReadsWithinMs, for
// the peer to read it. A peer that reads nothing meanwhile loses it.
void letThePeerReadWhatWasSent(QLocalSocket& socket);

constexpr int kPeerReadsWithinMs = 2000;
