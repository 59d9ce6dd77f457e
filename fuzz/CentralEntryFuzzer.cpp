#include "central/Scenario.h"
#include "central/SimulatedCentralSystem.h"

#include <cstddef>
#include <cstdint>

// Each input is a run of entries, one a line, against a fresh demo booking: whatever
// they are, every one is answered, and the booking can still be shown and dumped.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const Scenario demo = loadScenario(QStringLiteral(PTA_SOURCE_DIR "/scenarios/demo.scn"));
    SimulatedCentralSystem central(demo);
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const QByteArray& entry : input.split('\n'))
        central.answer(QString::fromLatin1(entry));
    central.activePnr();
    central.dump();
    return 0;
}
