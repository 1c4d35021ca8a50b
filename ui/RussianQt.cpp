#include "RussianQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace ferun {

bool installRussianQtTranslation()
{
    static QTranslator translator; // lives as long as the application that uses it
    // Qt's own folder, or a "translations" folder beside the program where it ships with its Qt.
    if (!translator.load(QLocale(QLocale::Russian), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        !translator.load(QLocale(QLocale::Russian), "qtbase", "_",
                         QCoreApplication::applicationDirPath() + "/translations"))
        return false;
    return QCoreApplication::installTranslator(&translator);
}

} // namespace ferun
