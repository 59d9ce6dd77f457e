#include "link/TerminationSignals.h"

#include <QString>

#include <atomic>
#include <utility>

#include <windows.h>

namespace {

std::function<void(int)> g_handler;
QObject* g_receiver = nullptr;
std::atomic_flag g_handled = ATOMIC_FLAG_INIT;

void handleOnce(int event)
{
    if (!g_handled.test_and_set() && g_handler)
        g_handler(event);
}

// The console's events come on a thread of their own. Ctrl+C and Ctrl+Break leave the
// process alone once answered; for the others the system ends it as soon as this
// returns, so this thread waits while the window thread ends the program.
BOOL WINAPI onConsoleEvent(DWORD event)
{
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
        break;
    default:
        return FALSE;
    }
    QMetaObject::invokeMethod(
        g_receiver, [event] { handleOnce(static_cast<int>(event)); }, Qt::QueuedConnection);
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT)
        ::Sleep(INFINITE);
    return TRUE;
}

// A program that shows windows hears of a logoff or a shutdown only as WM_ENDSESSION to
// its top-level windows (the console's events then go to programs without any), and may
// be ended as soon as that is answered; a request to end comes as WM_CLOSE to them. A
// hidden window of its own hears both for every program; the window thread runs the
// handler before it answers.
LRESULT CALLBACK endSessionWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_QUERYENDSESSION)
        return TRUE;
    // What Windows sends a program asked to end (taskkill without /F, a task manager's
    // End task), as Linux sends SIGTERM.
    if (message == WM_CLOSE) {
        handleOnce(WM_CLOSE);
        return 0;
    }
    if (message == WM_ENDSESSION) {
        if (wParam != FALSE)
            handleOnce((lParam & ENDSESSION_LOGOFF) != 0 ? CTRL_LOGOFF_EVENT : CTRL_SHUTDOWN_EVENT);
        return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

void listenForEndSession()
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = endSessionWindowProc;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"ptaEndSession";
    ::RegisterClassW(&windowClass);
    // Top-level and never shown: a message-only window hears no WM_ENDSESSION.
    ::CreateWindowExW(0, windowClass.lpszClassName, L"pta end session", WS_OVERLAPPED, 0, 0, 0, 0, nullptr, nullptr,
                      windowClass.hInstance, nullptr);
}

} // namespace

void onTerminationSignals(QObject* parent, std::function<void(int signal)> handler)
{
    g_handler = std::move(handler);
    g_receiver = parent;
    ::SetConsoleCtrlHandler(onConsoleEvent, TRUE);
    listenForEndSession();
}

QString terminationSignalName(int signal)
{
    switch (signal) {
    case CTRL_C_EVENT:
        return QStringLiteral("CTRL_C_EVENT");
    case CTRL_BREAK_EVENT:
        return QStringLiteral("CTRL_BREAK_EVENT");
    case CTRL_CLOSE_EVENT:
        return QStringLiteral("CTRL_CLOSE_EVENT");
    case CTRL_LOGOFF_EVENT:
        return QStringLiteral("CTRL_LOGOFF_EVENT");
    case CTRL_SHUTDOWN_EVENT:
        return QStringLiteral("CTRL_SHUTDOWN_EVENT");
    case WM_CLOSE:
        return QStringLiteral("WM_CLOSE");
    default:
        return QString::number(signal);
    }
}
