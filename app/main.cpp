#include "MainWindow.h"
#include "SplashForm.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QTranslator>

#include <memory>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);

    // The whole interface is Russian, Qt's own dialog buttons included.
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::Russian), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);

    auto splash = std::make_unique<ferun::TSplashForm>();
    splash->show();
    QApplication::processEvents();

    QApplication::setApplicationName("Ferun");
    ferun::TMainForm window;
    splash.reset();

    // Maximised; without a window manager to do it, the window takes the screen's free area itself.
    if (const QScreen* screen = QApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    return QApplication::exec();
}
