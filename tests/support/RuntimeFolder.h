#pragma once

#include <QByteArray>
#include <QString>

// Points the user's runtime folder, where a run keeps its session lock, at a folder of
// the test's own while it lives, so that tests running at once never meet each other's
// lock: XDG_RUNTIME_DIR on Linux, and on Windows the home folder Qt takes for it
// (USERPROFILE), put back as it was afterwards.
class RuntimeFolder {
public:
    explicit RuntimeFolder(const QString& folder);
    ~RuntimeFolder();
    RuntimeFolder(const RuntimeFolder&) = delete;
    RuntimeFolder& operator=(const RuntimeFolder&) = delete;

private:
    QByteArray m_home;
    bool m_hadHome;
};
