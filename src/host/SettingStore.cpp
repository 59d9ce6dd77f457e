/*
 * Reads and writes small texts through a QSettings store that is opened afresh in each call and
 * closed when the call ends. A value read goes to the observer, if one is set, before it is
 * returned. A write is flushed at once, so a failure reaches the caller as a FileError.
 */
#include "host/SettingStore.h"

#include "host/FileError.h"
#include "host/WriteFailureReason.h"

#include <QDir>
#include <QSettings>

#include <memory>

namespace {

std::unique_ptr<QSettings> openStore(const QString& location, const QString& application)
{
    if (location.isEmpty())
        return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("pta"),
                                           application);
    // Location "/tmp/s" and application "app" give "/tmp/s/app.conf".
    return std::make_unique<QSettings>(QDir(location).filePath(application + QStringLiteral(".conf")),
                                       QSettings::IniFormat);
}

QString entry(const QString& section, const QString& key)
{
    // QSettings takes the slash as its group separator: "A" and "b" give "A/b".
    return section + QLatin1Char('/') + key;
}

} // namespace

QString SettingStore::GetValue(const QString& application, const QString& section, const QString& key) const
{
    QString value = openStore(m_location, application)->value(entry(section, key)).toString();
    if (m_readObserver)
        m_readObserver(application, section, key, value);
    return value;
}

void SettingStore::SaveValue(const QString& application, const QString& section, const QString& key,
                             const QString& value)
{
    const std::unique_ptr<QSettings> store = openStore(m_location, application);
    store->setValue(entry(section, key), value);
    // setValue only changes memory; without this flush, status() could not yet tell of a write
    // that fails.
    store->sync();
    // The store says only that it failed; its file and the folder it needs say why.
    switch (store->status()) {
    case QSettings::NoError:
        return;
    case QSettings::AccessError:
        throw FileError(store->fileName(), QStringLiteral("cannot be written"), writeFailureReason(store->fileName()));
    case QSettings::FormatError:
        throw FileError(store->fileName(), QStringLiteral("cannot be read as a settings file"));
    }
}
