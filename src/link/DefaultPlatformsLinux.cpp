/*
 * Lists Wayland first, so X serves only when Wayland cannot.
 */
#include "link/DefaultPlatforms.h"

QStringList defaultPlatforms()
{
    return {QStringLiteral("wayland"), QStringLiteral("xcb")};
}
