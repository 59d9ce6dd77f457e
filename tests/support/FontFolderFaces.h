#pragma once

// Where the tests read their fonts from one folder (QT_QPA_FONTDIR, as the Windows build's
// wine-run.sh gives them), the offscreen platform has no fontconfig to tell which face of
// the folder its theme's proportional and fixed-pitch families are, and would take the
// first face for both: this names the folder's first proportional face for the one and
// its first fixed-pitch face for the other. Nothing changes where no folder is named.
// Call it once the application exists.
void mapThemeFamiliesOntoTheFontFolder();
