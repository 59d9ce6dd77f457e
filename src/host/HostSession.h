#pragma once

#include "host/HostLink.h"

#include <memory>

// The attached terminal session, one for the run. Every host entry of the run goes
// through one of its send operations.
class HostSession final {
public:
    explicit HostSession(std::unique_ptr<HostLink> link) : m_link(std::move(link)) {}

    QString SendEntry(const QString& entry) { return m_link->send(SendMode::Entry, entry).display; }
    // For entries over 75 characters and joined element entries.
    QString SendEntryEx(const QString& entry) { return m_link->send(SendMode::EntryEx, entry).display; }
    // For TST displays.
    QString SendDisplayEntry(const QString& entry) { return m_link->send(SendMode::Display, entry).display; }
    // True when the central system carried the entry out.
    bool SendEntryOK(const QString& entry) { return m_link->send(SendMode::EntryOK, entry).carriedOut; }
    // Fails (HostLinkError) when the terminal has no active booking.
    void RetrieveActivePNR() { ActivePNR(); }
    // The terminal's copy of the active booking, for the element readers; fails when
    // there is none.
    QJsonObject ActivePNR();

private:
    std::unique_ptr<HostLink> m_link;
};
