/*
 * Gives a single platform, so there is no fallback to try.
 */
#include "link/DefaultPlatforms.h"

QStringList defaultPlatforms()
{
    return {QStringLiteral("windows")};
}
