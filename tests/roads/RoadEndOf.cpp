// road-end-of RULE LOG: the end a run log came to by a road-end rule, read as the road
// tests read it (tests/support/RoadEnd.h), on one line: "issued", "wait cancelled",
// "message: TEXT", "error N", or "none". The test roads.end_rule holds it and the desktop driver's
// reading of the same rule to one table of logs. A rule or a log that cannot be read is
// said on standard error, status 2.

#include "RoadEnd.h"

#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: road-end-of RULE LOG\n";
        return 2;
    }
    try {
        const RoadEndRule rule(QString::fromLocal8Bit(argv[1]));
        const std::optional<ExpectedEnd> end = rule.endOf(readRunLog(QString::fromLocal8Bit(argv[2])));
        if (!end)
            std::cout << "none\n";
        else if (end->kind == ExpectedEnd::Kind::Message)
            std::cout << "message: " << end->message.toStdString() << "\n";
        else if (end->kind == ExpectedEnd::Kind::Error)
            std::cout << "error " << end->error << "\n";
        else
            std::cout << expectedEndName(end->kind).toStdString() << "\n";
    } catch (const std::exception& unread) {
        std::cerr << unread.what() << "\n";
        return 2;
    }
    return 0;
}
