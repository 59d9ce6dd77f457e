#pragma once

#include <cstdio>

// What the start-up trace says of the process, read the system's own way.

// The peak resident memory so far, in kilobytes (the peak working set on Windows); -1
// when the system does not tell.
long peakResidentKilobytes();

// A "library PATH" line into file for every shared object (DLL) the process has loaded,
// the program itself left out.
void listLoadedLibraries(std::FILE* file);
