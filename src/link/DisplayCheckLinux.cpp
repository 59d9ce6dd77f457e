/*
 * Finds out whether a display that Qt could draw on is there, and words the problem when none is.
 * displayProblem turns the platforms named in QT_QPA_PLATFORM into candidate displays, at most one
 * for X and one for Wayland, then opens a short connection to each in turn. The first that answers
 * ends the search with an empty string, which stands for no problem. Display names come from the
 * environment passed in, not from the process's own.
 */
#include "link/DisplayCheck.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <xcb/xcb.h>

#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

enum class Kind { X, Wayland };

bool xServerAnswers(const QString& display)
{
    // xcb_connect returns an object even when it fails, so the outcome is asked of that object,
    // and a failed connection is disconnected too, to free it.
    xcb_connection_t* connection = xcb_connect(display.toLocal8Bit().constData(), nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

// Where the Wayland client library looks for the compositor's socket: the name itself
// when it is a path, else the name in the user's runtime directory.
QString waylandSocketPath(const QString& display, const QProcessEnvironment& environment)
{
    if (QDir::isAbsolutePath(display))
        return display;
    const QString runtime = environment.value(QStringLiteral("XDG_RUNTIME_DIR"));
    return runtime.isEmpty() ? QString() : runtime + QLatin1Char('/') + display;
}

bool compositorAnswers(const QString& display, const QProcessEnvironment& environment)
{
    const QByteArray path = QFile::encodeName(waylandSocketPath(display, environment));
    sockaddr_un address{};
    // An empty path means that there is no runtime directory to look in. The >= keeps one byte for
    // the closing zero, which the zeroed address already holds: with 108 bytes in sun_path, a path
    // of 107 bytes is the longest that passes.
    if (path.isEmpty() || static_cast<size_t>(path.size()) >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return false;
    // A socket file left by a compositor that is gone refuses the connection.
    const bool answers = ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(socket);
    return answers;
}

struct Display {
    Kind kind;
    QString variable;
    QString name; // empty: the variable is not set

    QString described() const
    {
        return (kind == Kind::X ? QStringLiteral("the X display %1 (%2)")
                                : QStringLiteral("the Wayland display %1 (%2)"))
            .arg(name, variable);
    }
    bool answers(const QProcessEnvironment& environment) const
    {
        return kind == Kind::X ? xServerAnswers(name) : compositorAnswers(name, environment);
    }
};

Display displayOf(Kind kind, const QProcessEnvironment& environment)
{
    const QString variable = kind == Kind::X ? QStringLiteral("DISPLAY") : QStringLiteral("WAYLAND_DISPLAY");
    return {kind, variable, environment.value(variable)};
}

} // namespace

QString displayProblem(const QProcessEnvironment& environment)
{
    // "xcb;wayland" names platforms to try in order; the first that can start wins.
    const QStringList platforms =
        environment.value(QStringLiteral("QT_QPA_PLATFORM")).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    QList<Display> candidates;
    const auto consider = [&](Kind kind) {
        // "wayland;wayland-egl" asks for one display twice. Keeping each kind once also limits the
        // list to two, which the "neither ... nor" sentence at the end relies on.
        for (const Display& known : std::as_const(candidates))
            if (known.kind == kind)
                return;
        candidates.append(displayOf(kind, environment));
    };
    if (platforms.isEmpty()) {
        consider(Kind::X);
        consider(Kind::Wayland);
    }
    for (const QString& entry : platforms) {
        // "xcb:option=value" carries the platform's own options after the colon.
        const QString platform = entry.section(QLatin1Char(':'), 0, 0).trimmed();
        // Any other platform ends the check before a connection is tried: "xcb;offscreen" reports
        // no problem whatever DISPLAY holds.
        if (platform == QLatin1String("xcb"))
            consider(Kind::X);
        else if (platform.startsWith(QLatin1String("wayland")))
            consider(Kind::Wayland);
        else
            return QString();
    }

    QStringList unset;
    QStringList unreached;
    for (const Display& display : std::as_const(candidates)) {
        if (display.name.isEmpty())
            unset.append(display.variable);
        else if (display.answers(environment))
            return QString();
        else
            unreached.append(display.described());
    }
    // Unset variables are named only when no display that was set failed: with DISPLAY unset and a
    // dead Wayland display, the text speaks of the Wayland one alone.
    if (unreached.isEmpty())
        return QStringLiteral("none is set (%1)").arg(unset.join(QStringLiteral(", ")));
    if (unreached.size() == 1)
        return unreached.first() + QStringLiteral(" cannot be reached");
    return QStringLiteral("neither %1 nor %2 can be reached").arg(unreached.at(0), unreached.at(1));
}
