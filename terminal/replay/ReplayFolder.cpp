#include "replay/ReplayFolder.h"

#include "host/IniAccess.h"
#include "host/SettingStore.h"
#include "runlog/RunLogReader.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cstdlib>
#include <stdexcept>

namespace {

constexpr int kSecondsAnHour = 3600;
constexpr int kSecondsAMinute = 60;

// POSIX writes the offset the other way round: UTC+01:00 is "UTC-01:00".
QString posixTimeZone(int offsetSeconds)
{
    const int magnitude = std::abs(offsetSeconds);
    return QStringLiteral("UTC%1%2:%3")
        .arg(offsetSeconds > 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(magnitude / kSecondsAnHour, 2, 10, QLatin1Char('0'))
        .arg(magnitude % kSecondsAnHour / kSecondsAMinute, 2, 10, QLatin1Char('0'));
}

void writeEnvironment(const RunLogRecord& record, const QString& path)
{
    // Only names of our own making go into the file the script sources.
    static const QRegularExpression localeName(QStringLiteral("^[A-Za-z]+(_[A-Za-z]+)?$"));
    const QString locale = localeName.match(record.locale).hasMatch() ? record.locale : QStringLiteral("C");
    const QString text = QStringLiteral("PTA_REPLAY_START='%1'\nPTA_REPLAY_TZ='%2'\nPTA_REPLAY_LOCALE='%3'\n")
                             .arg(record.started.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                                  posixTimeZone(record.started.offsetFromUtc()), locale);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)
        || file.write(text.toUtf8()) != text.toUtf8().size())
        throw std::runtime_error(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()).toStdString());
}

} // namespace

void writeReplayFolder(const RunLogRecord& record, const QString& folder)
{
    QDir directory(folder);
    if (!directory.mkpath(QStringLiteral("config/pta")))
        throw std::runtime_error(QStringLiteral("cannot make the folder %1").arg(folder).toStdString());
    const QString ini = directory.filePath(QStringLiteral("Mirtal.ini"));
    QFile::remove(ini);
    IniAccess access;
    for (const LoggedValue& setting : record.settings)
        if (!setting.value.isEmpty())
            access.WriteValue(ini, setting.section, setting.key, setting.value);
    // A run whose every value was empty still found a file there.
    if (!QFile::exists(ini)) {
        QFile empty(ini);
        if (!empty.open(QIODevice::WriteOnly))
            throw std::runtime_error(QStringLiteral("cannot write %1").arg(ini).toStdString());
    }
    SettingStore store(directory.filePath(QStringLiteral("config/pta")));
    for (const LoggedValue& stored : record.storedValues) {
        const qsizetype slash = stored.section.indexOf(QLatin1Char('/'));
        if (!stored.value.isEmpty())
            store.SaveValue(stored.section.left(slash), stored.section.mid(slash + 1), stored.key, stored.value);
    }
    writeEnvironment(record, directory.filePath(QStringLiteral("replay.env")));
}
