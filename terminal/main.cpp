#include "central/Scenario.h"
#include "central/SimulatedCentralSystem.h"
#include "ui/TerminalApp.h"
#include "ui/TerminalOptions.h"

int main(int argc, char* argv[])
{
    return runTerminal(argc, argv, [](const TerminalOptions& options) -> std::unique_ptr<CentralSystem> {
        // Without a scenario the terminal starts with no booking active.
        Scenario scenario = options.scenarioFile.isEmpty() ? Scenario() : loadScenario(options.scenarioFile);
        return std::make_unique<SimulatedCentralSystem>(std::move(scenario));
    });
}
