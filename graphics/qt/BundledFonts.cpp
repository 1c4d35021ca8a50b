/*
 * Registers each .ttf in the fonts folder beside the program, in name order, counting the files Qt
 * accepts.
 */
#include "BundledFonts.h"

#include <QDir>
#include <QFontDatabase>

namespace ferun {

int loadBundledFonts(const QString& programDir)
{
    const QDir folder(programDir + "/fonts");
    int loaded = 0;
    for (const QString& name : folder.entryList({"*.ttf"}, QDir::Files, QDir::Name))
        loaded += QFontDatabase::addApplicationFont(folder.filePath(name)) >= 0 ? 1 : 0;
    return loaded;
}

} // namespace ferun
