/*
 * Reads the process's own figures from procfs and the dynamic linker.
 */
#include "context/ProcessFigures.h"

#include <cstdlib>
#include <cstring>

#include <link.h>

long peakResidentKilobytes()
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return -1;
    char line[256];
    long peak = -1;
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, "VmHWM:", 6) == 0) {
            // Skips the six characters of the label; strtol passes over the padding and stops at
            // the unit, so "VmHWM: 5120 kB" gives 5120.
            peak = std::strtol(line + 6, nullptr, 10);
            break;
        }
    }
    std::fclose(status);
    return peak;
}

void listLoadedLibraries(std::FILE* file)
{
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* into) {
            // The program itself and the kernel's vDSO come without a file name.
            if (info->dlpi_name && *info->dlpi_name)
                std::fprintf(static_cast<std::FILE*>(into), "library %s\n", info->dlpi_name);
            // Zero keeps the iteration going; another value would end the list at this object.
            return 0;
        },
        file);
}
