/*
 * Starts the built program with different arguments on a machine without a display and checks the
 * exit status and the text it gives. Help and version are answered in order, while a wrong
 * argument, or a plain start that would need windows, ends with CouldNotStart and a line beginning
 * with the program's name.
 */
#include "CommandLineAnswers.h"

#include "flow/CommandLine.h"

namespace {

// pta as a person or a script starts it, on a machine without a display.
TEST(CommandLine, IsAnsweredWithoutADisplayAndARunWithoutOneSaysSoInALine)
{
    // Each row holds the arguments, the exit status, the text expected on success and the text
    // expected on failure; one of the two texts is empty in each row. Options and plain arguments
    // are refused with different wording, and both point to --help. The last row passes no
    // arguments, so nothing but the missing display can stop the start. The version row takes its
    // number from the build's PTA_VERSION, so a new version needs no change here.
    expectAnswersWithoutADisplay(QStringLiteral(PTA_PROGRAM),
                                 {
                                     {{QStringLiteral("--help")},
                                      ExitStatus::InOrder,
                                      QStringLiteral("Usage: pta [--help] [--version]\n"),
                                      QString()},
                                     {{QStringLiteral("-h")},
                                      ExitStatus::InOrder,
                                      QStringLiteral("Exit status: 0 when the run ended"),
                                      QString()},
                                     {{QStringLiteral("--version")},
                                      ExitStatus::InOrder,
                                      QStringLiteral("pta %1\n").arg(PTA_VERSION),
                                      QString()},
                                     {{QStringLiteral("--bogus")},
                                      ExitStatus::CouldNotStart,
                                      QString(),
                                      QStringLiteral("pta: Unknown option 'bogus'. See --help.\n")},
                                     {{QStringLiteral("demo.scn")},
                                      ExitStatus::CouldNotStart,
                                      QString(),
                                      QStringLiteral("pta: Unexpected argument 'demo.scn'. See --help.\n")},
                                     {{},
                                      ExitStatus::CouldNotStart,
                                      QString(),
                                      QStringLiteral("pta: needs a display to show its windows, and none is set "
                                                     "(DISPLAY, WAYLAND_DISPLAY)\n")},
                                 });
}

} // namespace
