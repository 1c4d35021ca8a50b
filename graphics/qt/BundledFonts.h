#pragma once

#include <QString>

namespace ferun {

// The drawing, the sheet and the window are set in DejaVu, which Windows lacks. The program ships the
// fonts in a "fonts" folder beside itself and loads them at start-up, so that the picture, the sheet
// and `ferun-cli render` look the same everywhere. Returns how many font files were loaded; none
// (a build tree without the folder) leaves the system's fonts to serve.
int loadBundledFonts(const QString& programDir);

} // namespace ferun
