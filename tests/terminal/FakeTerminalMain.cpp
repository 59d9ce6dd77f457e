#include "FakeCentralSystem.h"

#include "ui/TerminalApp.h"

// The terminal process over the fake central system, so that the process itself (its
// options, standard input and output, exit) can be tested on a booking of its own.
int main(int argc, char* argv[])
{
    return runTerminal(argc, argv, [](const TerminalOptions&) -> std::unique_ptr<CentralSystem> {
        auto central = std::make_unique<FakeCentralSystem>();
        central->answers[QStringLiteral("RT")] = {QStringLiteral("RP/NCE1A0950/ ABC123\n  1.SMITH/JOHN MR"), true};
        central->answers[QStringLiteral("TQT")] = {QStringLiteral("TST 1 SMITH/JOHN MR"), true};
        central->answers[QStringLiteral("SLOW")] = {QStringLiteral("SLOW ANSWER"), true, 300, false};
        return central;
    });
}
