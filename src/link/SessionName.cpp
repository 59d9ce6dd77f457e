/*
 * Picks the session's name; checking it is a separate step, since the environment's value is
 * returned unchecked.
 */
#include "link/SessionName.h"

#include <QRegularExpression>

QString currentSessionName()
{
    const QString fromEnvironment = qEnvironmentVariable("VISMO_SESSION");
    return fromEnvironment.isEmpty() ? defaultSessionName() : fromEnvironment;
}

bool isValidSessionName(const QString& name)
{
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9._-]{1,64}$"));
    // The pattern alone would let both dot names through.
    return allowed.match(name).hasMatch() && name != QLatin1String(".") && name != QLatin1String("..");
}
