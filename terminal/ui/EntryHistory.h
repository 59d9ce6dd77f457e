#pragma once

#include <QString>
#include <QStringList>

// The entries a person typed, recalled with Up and Down as a terminal does: Up walks
// back from the newest, Down walks forward and past the newest returns what was being
// typed before the walk began.
class EntryHistory final {
public:
    void add(const QString& entry);
    // current: what the entry line holds now (kept as the draft when a walk begins).
    QString older(const QString& current);
    QString newer(const QString& current);

private:
    static constexpr qsizetype kKept = 500;
    QStringList m_entries;
    qsizetype m_position = 0; // m_entries.size() means "not walking"
    QString m_draft;
};
