#pragma once

// How often the wait for the MCO documents reads the booking again, in milliseconds.
// The training terminal tells a person at its screen how long that leaves them.
inline constexpr int kMCOWaitIntervalMs = 5000;
