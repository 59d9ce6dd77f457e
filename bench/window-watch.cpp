// Times a program from its start until it maps a window with the given title on the X
// display, and reports the most memory it held up to then; then ends it.
//
//   window-watch TITLE COMMAND [ARGUMENTS...]
//
// prints "startup_ms=<milliseconds> peak_kb=<kilobytes> started_us=<steady clock at the
// start, microseconds> maps_before=<windows of the program mapped before that one>
// first_map_ms=<milliseconds to the first of them, -1 without one>" and exits 0, or says
// what went wrong on standard error and exits 1 (the program ended first, or 60 s
// passed). When the program keeps a start-up trace (PTA_STARTUP_TRACE), it is ended only
// once the trace is complete.
#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

namespace {

constexpr int kTimeoutMs = 60000;
constexpr int kTraceTimeoutMs = 10000;

double nowMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

std::string property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name)
{
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr),
        &std::free);
    if (!reply)
        return {};
    return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                       xcb_get_property_value_length(reply.get()));
}

// The window's _NET_WM_PID, or 0 when it has none or is gone already.
long windowPid(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t pidAtom)
{
    const std::string value = property(connection, window, pidAtom);
    if (value.size() != sizeof(uint32_t))
        return 0;
    uint32_t pid = 0;
    std::memcpy(&pid, value.data(), sizeof pid);
    return pid;
}

// Waits until the start-up trace says the start is complete.
void awaitTrace(const char* path)
{
    const double started = nowMs();
    while (nowMs() - started < kTraceTimeoutMs) {
        std::ifstream trace(path);
        std::string line;
        while (std::getline(trace, line)) {
            if (line.find(" start-up done") != std::string::npos)
                return;
        }
        usleep(5000);
    }
}

// The most resident memory the process held so far (VmHWM), in kilobytes.
long peakKilobytes(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: window-watch TITLE COMMAND [ARGUMENTS...]\n");
        return 1;
    }
    const std::string title = argv[1];
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    // Closed on every way out, so a leak check of the tool itself stays quiet.
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> closing(connection, xcb_disconnect);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "window-watch: no X display\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &events);
    const xcb_atom_t utf8Name = atom(connection, "_NET_WM_NAME");
    const xcb_atom_t pidAtom = atom(connection, "_NET_WM_PID");
    xcb_flush(connection);

    const double started = nowMs();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[2], argv + 2);
        std::perror("window-watch: exec");
        _exit(127);
    }

    int mapsBefore = 0;
    double firstMap = -1;
    pollfd display{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (nowMs() - started < kTimeoutMs) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            std::fprintf(stderr, "window-watch: %s ended before showing \"%s\"\n", argv[2], title.c_str());
            return 1;
        }
        poll(&display, 1, 20);
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
            const xcb_window_t window = mapped ? reinterpret_cast<xcb_map_notify_event_t*>(event)->window : 0;
            std::free(event);
            if (!mapped)
                continue;
            const double mappedAt = nowMs();
            if (property(connection, window, utf8Name) != title
                && property(connection, window, XCB_ATOM_WM_NAME) != title) {
                // A window that is gone before it could be asked is counted too: nothing
                // else maps windows on the display meanwhile.
                const long pid = windowPid(connection, window, pidAtom);
                if (pid == 0 || pid == child) {
                    ++mapsBefore;
                    if (firstMap < 0)
                        firstMap = mappedAt - started;
                }
                continue;
            }
            const long peak = peakKilobytes(child);
            if (const char* trace = std::getenv("PTA_STARTUP_TRACE"))
                awaitTrace(trace);
            kill(child, SIGTERM);
            waitpid(child, nullptr, 0);
            std::printf("startup_ms=%.1f peak_kb=%ld started_us=%lld maps_before=%d first_map_ms=%.1f\n",
                        mappedAt - started, peak, static_cast<long long>(started * 1000), mapsBefore, firstMap);
            return 0;
        }
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    std::fprintf(stderr, "window-watch: \"%s\" was not shown within %d s\n", title.c_str(), kTimeoutMs / 1000);
    return 1;
}
