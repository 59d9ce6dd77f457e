#include "RoadRun.h"

#include <QRegularExpression>

#include <tuple>

namespace {

// The day's first run sends PV for the office; a later one takes the stored stamp.
enum class Day { FirstRun, LaterRun };

using RoadOfTheDay = std::tuple<QString, Day>;

void PrintTo(Day day, std::ostream* out)
{
    *out << (day == Day::FirstRun ? "the day's first run" : "a later run that day");
}

std::string testName(const ::testing::TestParamInfo<RoadOfTheDay>& info)
{
    return testNameOf(std::get<0>(info.param)) + (std::get<1>(info.param) == Day::FirstRun ? "" : "_later_that_day");
}

class ShippedRoad : public RoadRun, public ::testing::WithParamInterface<RoadOfTheDay> {};

// Whether the entries are the listed ones, in their order, each beginning as listed.
bool beginAsListed(const QStringList& entries, const QStringList& listed)
{
    if (entries.size() != listed.size())
        return false;
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (!entries.at(i).startsWith(listed.at(i)))
            return false;
    return true;
}

} // namespace

// Every shipped scenario, driven as an agent who accepts everything drives it, comes to
// the end its expect line names and sends the entries its sends line lists, on the
// day's first run and on a later one; a dialog whose OK can never be pressed is no end.
TEST_P(ShippedRoad, EndsAsItsScenarioSays)
{
    const auto& [name, day] = GetParam();
    const QByteArray scenario = shippedScenario(name);
    const Scenario planned = parseScenario(scenario, name);
    const std::optional<ExpectedEnd> expected = planned.expectedEnd;
    ASSERT_TRUE(expected.has_value()) << "every shipped scenario says how its road ends";
    ASSERT_TRUE(planned.sentEntries.has_value()) << "every shipped scenario says which entries its road sends";

    officeCheckedToday = day == Day::LaterRun;
    const DrivenRoad road = drive(scenario);

    EXPECT_TRUE(endsAs(road, *expected)) << "expected " << describe(*expected).toStdString() << "; "
                                         << describe(road).toStdString();
    // The run log says why, and the exit status whether it failed: a box titled
    // "  PTA Script " that ends the run is a failure, an orderly notice is not.
    static const QRegularExpression endWithReason(QStringLiteral("^end: (in order|at once), \\S"));
    EXPECT_TRUE(endWithReason.match(road.endLine).hasMatch()) << road.endLine.toStdString();
    const bool endedByBox = expected->kind == ExpectedEnd::Kind::Message || expected->kind == ExpectedEnd::Kind::Error;
    EXPECT_EQ(road.failed, endedByBox && road.messages.last().title == QLatin1String("  PTA Script "))
        << road.endLine.toStdString();
    EXPECT_EQ(road.entries.value(0) == QLatin1String("PV"), day == Day::FirstRun)
        << "the office is checked on the day's first run only: " << road.entries.join(QLatin1Char(' ')).toStdString();
    // The day's first run checks the office before the road's own entries.
    const QStringList listed =
        (day == Day::FirstRun ? QStringList{QStringLiteral("PV")} : QStringList()) + *planned.sentEntries;
    EXPECT_TRUE(beginAsListed(road.entries, listed))
        << "sent: " << road.entries.join(QLatin1String(" ; ")).toStdString()
        << "\nlisted: " << listed.join(QLatin1String(" ; ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Scenarios, ShippedRoad,
                         ::testing::Combine(::testing::ValuesIn(shippedScenarioNames()),
                                            ::testing::Values(Day::FirstRun, Day::LaterRun)),
                         testName);
