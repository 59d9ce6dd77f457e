#pragma once

#include <QList>
#include <QString>

class RunContext;

// An MCO segment that has no FA element yet, as the wait lists it.
struct WaitingMCOSegment {
    QString row; // the element's text, padded with blanks to 50 characters
    qint16 elementNumber = 0;
};

// What the wait knows of the booking's MCO segments: how many there are and how many
// carry their FA element, as the last check found them.
class MCOSegmentCheck final {
public:
    explicit MCOSegmentCheck(RunContext& run) : m_run(run) {}

    // Reads the booking again from the central system first when asked, then counts
    // its MCO segments. Any failure is script error 91.
    qint16 GetMCOCount(bool reread);
    // Re-reads the booking and counts its MCO segments and the complete ones; the
    // incomplete ones are listed afresh. True when the booking has an MCO segment. A
    // failure is swallowed: the counts keep what they had, the list what it got, and
    // the result is what was reached: false while the count is not known, true once
    // the booking was found to have MCO segments.
    bool CheckMCOSegments();

    qint16 MCOCount() const { return m_mcoCount; }
    qint16 completeCount() const { return m_completeCount; }
    // Every MCO segment of the booking carries its FA element.
    bool allComplete() const { return m_mcoCount >= 1 && m_mcoCount <= m_completeCount; }
    const QList<WaitingMCOSegment>& waiting() const { return m_waiting; }

private:
    RunContext& m_run;
    qint16 m_mcoCount = 0;
    qint16 m_completeCount = 0;
    QList<WaitingMCOSegment> m_waiting;
};
