#pragma once

#include <QString>

struct RunLogRecord;

// Sets up FOLDER for a replay of the logged run, from the log alone: Mirtal.ini with
// every value the run read from its INI file (in the section it came from), the
// per-user store as the run found it in config/pta/ (where pta finds it with
// XDG_CONFIG_HOME=FOLDER/config), and replay.env, the shell assignments of the run's
// start in its own local time, its time zone and its locale, for scripts/replay.sh.
// Fails (std::runtime_error) when the folder cannot be written.
void writeReplayFolder(const RunLogRecord& record, const QString& folder);
