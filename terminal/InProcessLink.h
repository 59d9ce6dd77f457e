#pragma once

#include "CentralSystem.h"

#include "host/HostLink.h"

#include <QList>

// A HostLink straight to a central system in the same process, for tests: the run
// talks to the same simulated host as over the socket, and every entry sent is kept.
class InProcessLink final : public HostLink {
public:
    struct SentEntry {
        SendMode mode;
        QString text;
    };

    explicit InProcessLink(CentralSystem& central) : m_central(central) {}

    HostReply send(SendMode mode, const QString& entry) override;
    std::optional<QJsonObject> activePnr() override { return m_central.activePnr(); }

    const QList<SentEntry>& sent() const { return m_sent; }

private:
    CentralSystem& m_central;
    QList<SentEntry> m_sent;
    bool m_dropped = false;
};
