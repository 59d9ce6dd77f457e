#pragma once

#include "CentralSystem.h"

#include "link/HostLink.h"

#include <QList>
#include <QStringList>

#include <memory>

// A HostLink straight to a central system in the same process, for tests: the run
// talks to the same simulated host as over the socket, and every entry sent is kept
// with the central system's answer.
class InProcessLink final : public HostLink {
public:
    struct SentEntry {
        SendMode mode;
        QString text;
        QString display = {}; // empty until it is answered, and for a dropped connection
    };

    using SentLog = QList<SentEntry>;
    // The texts of a log's entries, in the order they were sent.
    static QStringList texts(const SentLog& log)
    {
        QStringList entries;
        for (const SentEntry& entry : log)
            entries.append(entry.text);
        return entries;
    }

    // A test that must see the entries after the run released its session passes a
    // log of its own.
    explicit InProcessLink(CentralSystem& central, std::shared_ptr<SentLog> log = std::make_shared<SentLog>())
        : m_central(central), m_sent(std::move(log))
    {
    }

    HostReply send(SendMode mode, const QString& entry) override;
    std::optional<QJsonObject> activePnr() override { return m_central.activePnr(); }

    const SentLog& sent() const { return *m_sent; }

private:
    CentralSystem& m_central;
    std::shared_ptr<SentLog> m_sent;
    bool m_dropped = false;
};
