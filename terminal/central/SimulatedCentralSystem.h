#pragma once

#include "CentralSystem.h"
#include "Scenario.h"

#include <QList>
#include <QRegularExpression>
#include <QStringList>

#include <optional>

// The central reservation system of a scenario, with the terminal's working copy of the
// active booking. Entries change the working copy; ending the transaction stores it;
// "IR" throws it away and reloads the stored booking with the central side's changes.
class SimulatedCentralSystem final : public CentralSystem {
public:
    explicit SimulatedCentralSystem(Scenario scenario);

    HostAnswer answer(const QString& entry) override;
    std::optional<QJsonObject> activePnr() const override;
    QString officeId() const override { return m_scenario.officeId; }
    QString recordLocator() const override;
    QString dump() const override;

    // What reached the central side beyond the booking: prints, BT and queue placements.
    const QStringList& transmissions() const { return m_transmissions; }

private:
    QString carryOut(const QString& entry);
    std::optional<QString> scenarioRejection(const QString& entry);
    Booking& working();
    QString retrieve();
    void notePlannedDocuments();
    QString endTransaction();
    QString placeOnQueue(const QString& entry);
    QString transmitToBackOffice(const QString& entry);
    QString issueDocument(const QString& entry);
    QString fareDisplayEntry(const QString& entry);
    QString mcoDataEntry(const QString& entry);
    QString officeDisplay() const;

    Scenario m_scenario;
    std::optional<Booking> m_stored;
    std::optional<Booking> m_working;
    int m_entries = 0;
    int m_retrievals = 0;
    int m_lastLocator = 0;
    QList<QRegularExpression> m_rejectionPatterns;
    QRegularExpression m_dropPattern;
    int m_dropMatches = 0;
    QList<bool> m_spentRejections;
    QStringList m_transmissions;
    // Notes gathered while the current entry is carried out.
    QStringList m_notes;
};
