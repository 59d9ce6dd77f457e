/*
 * Starts the pta program with a table of argument lists and compares its exit status and texts
 * with what the row expects. The rows for options come first, then those where a stray argument
 * stops the program, and last those without arguments, which get as far as looking for a display.
 * A known option alone ends in ExitStatus::InOrder, while an unusable command line or a missing
 * display ends in ExitStatus::CouldNotStart. The shared helper does the starting and comparing, so
 * the table itself spells out the command line's behaviour.
 */
#include "CommandLineAnswers.h"

#include "flow/CommandLine.h"

namespace {

// pta as a person or a script starts it, on a machine without a display.
TEST(CommandLine, IsAnsweredWithoutADisplayAndARunWithoutOneSaysSoInALine)
{
    // A row gives the arguments, the exit status, the answer to an option and the message that
    // begins with "pta:"; one of these two texts is empty in each row. The last two rows add an
    // environment setting, so they name a display that does not answer. An argument outranks an
    // option wherever it stands: "--version extra" and "demo.scn --help" both give the line about
    // the unexpected argument, with no version or help. The wording is part of the check, so a
    // message changed in the program must be changed here too.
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
                                     // An option answered beside an argument would hide a mistyped line.
                                     {{QStringLiteral("--version"), QStringLiteral("extra")},
                                      ExitStatus::CouldNotStart,
                                      QString(),
                                      QStringLiteral("pta: Unexpected argument 'extra'. See --help.\n")},
                                     {{QStringLiteral("demo.scn"), QStringLiteral("--help")},
                                      ExitStatus::CouldNotStart,
                                      QString(),
                                      QStringLiteral("pta: Unexpected argument 'demo.scn'. See --help.\n")},
                                     {{},
                                      ExitStatus::CouldNotStart,
                                      QString(),
                                      QStringLiteral("pta: needs a display to show its windows, and none is set "
                                                     "(DISPLAY, WAYLAND_DISPLAY)\n")},
                                     // A display that is set but not there is as good as none.
                                     {{},
                                      ExitStatus::CouldNotStart,
                                      QString(),
                                      QStringLiteral("pta: needs a display to show its windows, and the X display "
                                                     ":65000 (DISPLAY) cannot be reached\n"),
                                      {QStringLiteral("DISPLAY=:65000")}},
                                     {{},
                                      ExitStatus::CouldNotStart,
                                      QString(),
                                      QStringLiteral("pta: needs a display to show its windows, and the Wayland "
                                                     "display pta-no-compositor (WAYLAND_DISPLAY) cannot be reached\n"),
                                      {QStringLiteral("WAYLAND_DISPLAY=pta-no-compositor")}},
                                 });
}

} // namespace
