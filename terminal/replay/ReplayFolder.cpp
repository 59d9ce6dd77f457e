#include "replay/ReplayFolder.h"

#include "link/RunLogReader.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>

#include <algorithm>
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

// Lines end in "\n" on every system: replay.env is read by the shell, under wine too,
// and pta reads the INI file's lines with either end.
void writeFile(const QString& path, const QString& text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) != text.toUtf8().size())
        throw std::runtime_error(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()).toStdString());
}

void writeEnvironment(const RunLogRecord& record, const QString& path)
{
    // Only names of our own making go into the file the script sources.
    static const QRegularExpression localeName(QStringLiteral("^[A-Za-z]+(_[A-Za-z]+)?$"));
    const QString locale = localeName.match(record.locale).hasMatch() ? record.locale : QStringLiteral("C");
    writeFile(path, QStringLiteral("PTA_REPLAY_START='%1'\nPTA_REPLAY_TZ='%2'\nPTA_REPLAY_LOCALE='%3'\n")
                        .arg(record.started.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                             posixTimeZone(record.started.offsetFromUtc()), locale));
}

bool sameName(const QString& one, const QString& other)
{
    return one.compare(other, Qt::CaseInsensitive) == 0;
}

// The INI file the way pta reads one: "[section]" lines with "key=value" lines below,
// names found without regard to letter case. A value the run read twice (it saved the
// setting in between) is written as it read it last; an empty one is left out, as a
// missing key reads empty.
void writeSettings(const QList<LoggedValue>& settings, const QString& path)
{
    struct Section {
        QString name;
        QList<LoggedValue> values;
    };
    QList<Section> sections;
    for (const LoggedValue& setting : settings) {
        if (setting.value.isEmpty())
            continue;
        auto section = std::find_if(sections.begin(), sections.end(),
                                    [&](const Section& s) { return sameName(s.name, setting.section); });
        if (section == sections.end())
            section = sections.insert(sections.end(), Section{setting.section, {}});
        auto value = std::find_if(section->values.begin(), section->values.end(),
                                  [&](const LoggedValue& v) { return sameName(v.key, setting.key); });
        if (value == section->values.end())
            section->values.append(setting);
        else
            value->value = setting.value;
    }
    QString text;
    for (const Section& section : sections) {
        text += QLatin1Char('[') + section.name + QStringLiteral("]\n");
        for (const LoggedValue& value : section.values)
            text += value.key + QLatin1Char('=') + value.value + QLatin1Char('\n');
    }
    // A run whose every value was empty still found a file there.
    writeFile(path, text);
}

// pta's per-user store as Qt keeps it on this platform: one file an application,
// "section/key" in it.
void writeStoredValues(const QList<LoggedValue>& storedValues, const QDir& store)
{
    for (const LoggedValue& stored : storedValues) {
        if (stored.value.isEmpty())
            continue;
        const qsizetype slash = stored.section.indexOf(QLatin1Char('/'));
        QSettings file(store.filePath(stored.section.left(slash) + QStringLiteral(".conf")), QSettings::IniFormat);
        file.setValue(stored.section.mid(slash + 1) + QLatin1Char('/') + stored.key, stored.value);
        file.sync();
        if (file.status() != QSettings::NoError)
            throw std::runtime_error(QStringLiteral("cannot write %1").arg(file.fileName()).toStdString());
    }
}

} // namespace

void writeReplayFolder(const RunLogRecord& record, const QString& folder)
{
    QDir directory(folder);
    if (!directory.mkpath(QStringLiteral("config/pta")))
        throw std::runtime_error(QStringLiteral("cannot make the folder %1").arg(folder).toStdString());
    writeSettings(record.settings, directory.filePath(QStringLiteral("Mirtal.ini")));
    writeStoredValues(record.storedValues, QDir(directory.filePath(QStringLiteral("config/pta"))));
    writeEnvironment(record, directory.filePath(QStringLiteral("replay.env")));
}
