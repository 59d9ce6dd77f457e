#pragma once

// Lets a windowed program answer on the console it was started from: --help, --version
// and the one-line failures of a start. On Windows such a program gets no console, so
// what it writes would go nowhere; it takes its parent's console for whichever of
// standard input, output and error are not redirected. Linux programs have their
// terminal already.
void reachStartingConsole();

// Standard output and error take the bytes as written: Windows would make every "\n" a
// "\r\n", and whoever reads the terminal's output would read another text than on
// Linux.
void writeStandardStreamsAsIs();
