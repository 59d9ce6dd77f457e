#pragma once

#include <QString>

#include <functional>

// Small values kept per user outside the INI file, by application, section and key.
class SettingStore final {
public:
    // An empty location is the platform's own per-user store; a directory keeps the
    // values in files there instead (a test's store of its own).
    explicit SettingStore(QString location = QString()) : m_location(std::move(location)) {}

    // Told of every value read (the run log keeps them, so a replay can set up the same
    // store).
    using ReadObserver = std::function<void(const QString& application, const QString& section, const QString& key,
                                            const QString& value)>;
    void observeReads(ReadObserver observer) { m_readObserver = std::move(observer); }

    // The value, "" when absent.
    QString GetValue(const QString& application, const QString& section, const QString& key) const;
    // Fails (FileError, naming the store's file and why) when the store cannot be written.
    void SaveValue(const QString& application, const QString& section, const QString& key, const QString& value);

private:
    QString m_location;
    ReadObserver m_readObserver;
};
