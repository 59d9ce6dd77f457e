#include "QtPrinters.h"

#include "host/FileError.h"
#include "host/SettingStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#ifdef Q_OS_LINUX
#include <sys/mount.h>
#include <unistd.h>
#endif

TEST(SettingStore, KeepsValuesPerApplicationAndSectionAcrossObjects)
{
    QTemporaryDir location;
    SettingStore first(location.path());
    EXPECT_EQ(first.GetValue(QStringLiteral("PTAStartup"), QStringLiteral("Values"), QStringLiteral("Date")),
              QString());
    first.SaveValue(QStringLiteral("PTAStartup"), QStringLiteral("Values"), QStringLiteral("Date"),
                    QStringLiteral("16/03/2026"));

    const SettingStore second(location.path());
    EXPECT_EQ(second.GetValue(QStringLiteral("PTAStartup"), QStringLiteral("Values"), QStringLiteral("Date")),
              QStringLiteral("16/03/2026"));
    EXPECT_EQ(second.GetValue(QStringLiteral("Other"), QStringLiteral("Values"), QStringLiteral("Date")), QString());
}

#ifdef Q_OS_LINUX
// A store that cannot be written names its file and the system's reason, for the
// help desk; the store is the user's own, so the user can mend it. (On Windows the store
// is the registry, and neither a folder nor a mounted disk stands in its way.)
TEST(SettingStore, AStoreThatCannotBeWrittenNamesItsFileAndTheReason)
{
    QTemporaryDir base;
    const QString blocker = base.filePath(QStringLiteral("config"));
    const QString readOnly = base.filePath(QStringLiteral("read-only"));
    ASSERT_TRUE(QDir().mkdir(readOnly));
    const struct {
        const char* what;
        QString location;
        // False when this user cannot arrange it.
        std::function<bool()> arrange;
        QString reason;
    } cases[] = {
        {"the config folder is a file", blocker + QStringLiteral("/pta"),
         [&] {
             QFile file(blocker);
             return file.open(QIODevice::WriteOnly);
         },
         QStringLiteral("Not a directory")},
        // Root may write into any folder whatever its mode; a disk mounted read-only it may not.
        {"a folder without write permission", readOnly,
         [&] {
             if (::geteuid() == 0)
                 return ::mount("tmpfs", QFile::encodeName(readOnly).constData(), "tmpfs", MS_RDONLY, "size=16k") == 0;
             return QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner);
         },
         ::geteuid() == 0 ? QStringLiteral("Read-only file system") : QStringLiteral("Permission denied")},
    };
    for (const auto& c : cases) {
        if (!c.arrange()) {
            ADD_FAILURE() << c.what << ": could not be arranged";
            continue;
        }
        SettingStore store(c.location);
        const QString file = QDir(c.location).filePath(QStringLiteral("PTAStartup.conf"));
        try {
            store.SaveValue(QStringLiteral("PTAStartup"), QStringLiteral("Values"), QStringLiteral("Date"),
                            QStringLiteral("16/03/2026"));
            ADD_FAILURE() << c.what << ": saved";
        } catch (const FileError& failure) {
            EXPECT_EQ(failure.what(), (file + QStringLiteral(": cannot be written: ") + c.reason).toStdString())
                << c.what;
        }
    }
    ::umount2(QFile::encodeName(readOnly).constData(), MNT_DETACH);
}
#endif
