#include "RoadRun.h"

#include <QRegularExpression>

namespace {

std::string testName(const ::testing::TestParamInfo<QString>& info)
{
    return testNameOf(info.param);
}

class ShippedRoad : public RoadRun, public ::testing::WithParamInterface<QString> {};

} // namespace

// Every shipped scenario, driven as an agent who accepts everything drives it, comes to
// the end its expect line names; a dialog whose OK can never be pressed is no end.
TEST_P(ShippedRoad, EndsAsItsScenarioSays)
{
    const QByteArray scenario = shippedScenario(GetParam());
    const std::optional<ExpectedEnd> expected = parseScenario(scenario, GetParam()).expectedEnd;
    ASSERT_TRUE(expected.has_value()) << "every shipped scenario says how its road ends";

    const DrivenRoad road = drive(scenario);

    EXPECT_TRUE(endsAs(road, *expected)) << "expected " << describe(*expected).toStdString() << "; "
                                         << describe(road).toStdString();
    // The run log says why, and the exit status whether it failed: a box titled
    // "  PTA Script " that ends the run is a failure, an orderly notice is not.
    static const QRegularExpression endWithReason(QStringLiteral("^end: (in order|at once), \\S"));
    EXPECT_TRUE(endWithReason.match(road.endLine).hasMatch()) << road.endLine.toStdString();
    const bool endedByBox = expected->kind == ExpectedEnd::Kind::Message;
    EXPECT_EQ(road.failed, endedByBox && road.messages.last().title == QLatin1String("  PTA Script "))
        << road.endLine.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Scenarios, ShippedRoad, ::testing::ValuesIn(shippedScenarioNames()), testName);
