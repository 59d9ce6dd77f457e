#pragma once

#include <QString>
#include <QStringList>

// How far the update sequence got, for the agent and the help desk when it fails
// half-way: the host undoes nothing, so what the steps before the failure did stays in
// the booking's working copy until the agent ends or ignores the booking (or until the
// back-office transmission, which ends the booking, has stored it).
class UpdateProgress final {
public:
    // The step under way from now on; the one before it, if any, was carried out.
    void begin(const QString& step);
    // The step under way ends the booking's transaction when it is carried out.
    void endsTheTransaction() { m_currentEndsTransaction = true; }
    // The steps carried out, the one under way when it failed and where their changes
    // are now; empty while no step has begun.
    QString details() const;

private:
    QStringList m_carriedOut;
    QString m_current;
    bool m_currentEndsTransaction = false;
    bool m_transactionEnded = false;
};
