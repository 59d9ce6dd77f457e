/*
 * Looks each entry up by its exact text and logs it in asked, rejected ones included; answers are
 * not used up, so a repeated entry gets the same reply.
 */
#pragma once

#include "CentralSystem.h"

#include <QMap>
#include <QStringList>

// A central system that answers the entries a test sets up and rejects every other.
class FakeCentralSystem final : public CentralSystem {
public:
    HostAnswer answer(const QString& entry) override
    {
        asked.append(entry);
        return answers.value(entry, HostAnswer{QStringLiteral("INVALID FORMAT"), false});
    }
    std::optional<QJsonObject> activePnr() const override { return pnr; }
    QString officeId() const override { return QStringLiteral("NCE1A0950"); }
    QString recordLocator() const override { return locator; }
    QString dump() const override { return QStringLiteral("BOOKING %1").arg(locator); }

    QMap<QString, HostAnswer> answers;
    QStringList asked;
    // Empty until a test sets it, and activePnr() then returns no value.
    std::optional<QJsonObject> pnr;
    QString locator = QStringLiteral("ABC123");
};
