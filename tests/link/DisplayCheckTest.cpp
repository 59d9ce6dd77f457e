#include "link/DisplayCheck.h"

#include <QLocalServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A socket file whose listener is gone, as a compositor that crashed leaves it.
bool leaveStaleSocket(const QString& path)
{
    sockaddr_un address{};
    const QByteArray name = QFile::encodeName(path);
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), static_cast<size_t>(name.size()));
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound = ::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(socket);
    return bound;
}

QProcessEnvironment environmentOf(const QStringList& settings)
{
    QProcessEnvironment environment;
    for (const QString& setting : settings)
        environment.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
    return environment;
}

} // namespace

// What each platform Qt may pick finds, with the displays that are set tried for real:
// a compositor listens on "wayland-live" in the runtime directory, "wayland-stale" is
// a socket nobody listens on any more, and no X server answers on :65000.
TEST(DisplayCheck, NamesTheDisplaysThatAreSetAndCannotBeReached)
{
    QTemporaryDir runtime;
    QLocalServer compositor;
    ASSERT_TRUE(compositor.listen(runtime.filePath(QStringLiteral("wayland-live"))));
    ASSERT_TRUE(leaveStaleSocket(runtime.filePath(QStringLiteral("wayland-stale"))));
    const QString runtimeDir = QStringLiteral("XDG_RUNTIME_DIR=") + runtime.path();
    const QString liveByPath = QStringLiteral("WAYLAND_DISPLAY=") + runtime.filePath(QStringLiteral("wayland-live"));

    struct Case {
        QStringList environment;
        QString problem;
    };
    const Case cases[] = {
        {{}, QStringLiteral("none is set (DISPLAY, WAYLAND_DISPLAY)")},
        {{QStringLiteral("DISPLAY=:65000")}, QStringLiteral("the X display :65000 (DISPLAY) cannot be reached")},
        {{QStringLiteral("DISPLAY=not a display")},
         QStringLiteral("the X display not a display (DISPLAY) cannot be reached")},
        {{runtimeDir, QStringLiteral("WAYLAND_DISPLAY=wayland-live")}, QString()},
        {{liveByPath}, QString()},
        {{runtimeDir, QStringLiteral("WAYLAND_DISPLAY=wayland-stale")},
         QStringLiteral("the Wayland display wayland-stale (WAYLAND_DISPLAY) cannot be reached")},
        {{runtimeDir, QStringLiteral("WAYLAND_DISPLAY=wayland-none")},
         QStringLiteral("the Wayland display wayland-none (WAYLAND_DISPLAY) cannot be reached")},
        // Without a runtime directory a name alone leads nowhere.
        {{QStringLiteral("WAYLAND_DISPLAY=wayland-live")},
         QStringLiteral("the Wayland display wayland-live (WAYLAND_DISPLAY) cannot be reached")},
        {{QStringLiteral("DISPLAY=:65000"), runtimeDir, QStringLiteral("WAYLAND_DISPLAY=wayland-live")}, QString()},
        {{QStringLiteral("DISPLAY=:65000"), runtimeDir, QStringLiteral("WAYLAND_DISPLAY=wayland-stale")},
         QStringLiteral("neither the X display :65000 (DISPLAY) nor the Wayland display wayland-stale "
                        "(WAYLAND_DISPLAY) can be reached")},
        // The platforms named are the ones tried.
        {{QStringLiteral("QT_QPA_PLATFORM=xcb"), runtimeDir, QStringLiteral("WAYLAND_DISPLAY=wayland-live")},
         QStringLiteral("none is set (DISPLAY)")},
        {{QStringLiteral("QT_QPA_PLATFORM=wayland-egl"), runtimeDir, QStringLiteral("WAYLAND_DISPLAY=wayland-live")},
         QString()},
        {{QStringLiteral("QT_QPA_PLATFORM=xcb:nograb;xcb"), QStringLiteral("DISPLAY=:65000")},
         QStringLiteral("the X display :65000 (DISPLAY) cannot be reached")},
        // A platform that draws without a display needs none.
        {{QStringLiteral("QT_QPA_PLATFORM=offscreen")}, QString()},
        {{QStringLiteral("QT_QPA_PLATFORM=xcb;offscreen"), QStringLiteral("DISPLAY=:65000")}, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.environment.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(displayProblem(environmentOf(c.environment)).toStdString(), c.problem.toStdString());
    }
}

// The X server the tests run on, when they run on one, is a display.
TEST(DisplayCheck, AnXServerThatAnswersIsADisplay)
{
    const QString display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty())
        GTEST_SKIP() << "no X server to try: the test command runs the tests on one";
    EXPECT_EQ(displayProblem(environmentOf({QStringLiteral("DISPLAY=") + display})).toStdString(), "");
}
