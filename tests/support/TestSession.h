#pragma once

#include <QString>

// The terminal session a test's runs attach to, and the runtime folder their session
// lock goes into, while it lives. The name carries the test program's process id: on
// Windows the lock lies in the user's own folder whatever XDG_RUNTIME_DIR says, so the
// tests running at once would otherwise meet each other's lock and end at once.
class TestSession {
public:
    TestSession(const QString& name, const QString& runtimeFolder);
    ~TestSession();
    TestSession(const TestSession&) = delete;
    TestSession& operator=(const TestSession&) = delete;
};
