#include "link/DisplayCheck.h"
#include "link/DefaultPlatforms.h"

#include <QStringList>

namespace {

bool isSet(const QProcessEnvironment& environment, const char* name)
{
    return !environment.value(QString::fromLatin1(name)).isEmpty();
}

} // namespace

bool hasDisplay(const QProcessEnvironment& environment)
{
    // "xcb;wayland" names platforms to try in order; the first that can start wins.
    QStringList platforms =
        environment.value(QStringLiteral("QT_QPA_PLATFORM")).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (platforms.isEmpty())
        platforms = defaultPlatforms();
    for (const QString& entry : platforms) {
        // "xcb:option=value" carries the platform's own options after the colon.
        const QString platform = entry.section(QLatin1Char(':'), 0, 0).trimmed();
        if (platform == QLatin1String("xcb")) {
            if (isSet(environment, "DISPLAY"))
                return true;
        } else if (platform.startsWith(QLatin1String("wayland"))) {
            if (isSet(environment, "WAYLAND_DISPLAY"))
                return true;
        } else {
            return true;
        }
    }
    return false;
}
