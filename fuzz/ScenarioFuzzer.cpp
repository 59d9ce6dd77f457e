#include "central/Scenario.h"
#include "central/SimulatedCentralSystem.h"

#include <cstddef>
#include <cstdint>

// Any file is loaded or refused with a ScenarioError; a booking that loads can be
// shown, re-read and dumped.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Scenario scenario;
    try {
        scenario = parseScenario(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)),
                                 QStringLiteral("fuzz.scn"));
    } catch (const ScenarioError&) {
        return 0;
    }
    SimulatedCentralSystem central(std::move(scenario));
    for (const char* entry : {"RT", "TQT", "TQT/T1", "TQM", "TQM/M1", "IR", "IR", "IR", "TQTP", "ET", "IR"})
        central.answer(QString::fromLatin1(entry));
    central.activePnr();
    central.dump();
    return 0;
}
