#pragma once

#include "central/Scenario.h"
#include "link/RunLogReader.h"

#include <QList>
#include <QString>

#include <optional>

// How a road ended, read from its run log by the rule the desktop driver reads too
// (scripts/ptadesktop/road-ends.txt, which says how it is written): each end a scenario
// can expect, with what the log holds when the road came to it, tried in turn.
class RoadEndRule {
public:
    // Fails (std::runtime_error, naming the file and the line) on a rule it cannot read.
    explicit RoadEndRule(const QString& path);

    // The end the logged run came to; none when it came to no end that an agent who
    // accepts everything can reach.
    std::optional<ExpectedEnd> endOf(const RunLogRecord& log) const;

private:
    struct Condition {
        enum class Word { End, Logged, Last };
        Word word = Word::End;
        QString text;
    };
    struct End {
        ExpectedEnd::Kind kind = ExpectedEnd::Kind::Issued;
        QList<Condition> conditions;
    };
    QList<End> m_ends;
};
