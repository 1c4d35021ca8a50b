#include "BundledFonts.h"
#include "MainWindow.h"
#include "RussianQt.h"
#include "SplashForm.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>

#include <memory>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    ferun::loadBundledFonts(ferun::TMainForm::programDataFolder());

    // The whole interface is Russian, Qt's own dialog buttons included.
    ferun::installRussianQtTranslation();

    auto splash = std::make_unique<ferun::TSplashForm>();
    splash->show();
    QApplication::processEvents();

    QApplication::setApplicationName("Ferun");
    ferun::TMainForm window;
    splash.reset();

    // The size, splitters and page of the last run; on a first start the window is maximised and,
    // without a window manager to do it, takes the screen's free area itself.
    if (window.restoreLayout()) {
        window.show();
    } else {
        if (const QScreen* screen = QApplication::primaryScreen())
            window.setGeometry(screen->availableGeometry());
        window.showMaximized();
    }

    // `ferun BEAM.dat` opens the beam file once the window is on screen, so its messages have a parent.
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1) {
        const QString fileName = arguments.at(1);
        QTimer::singleShot(0, &window, [&window, fileName] { window.openBeamFile(fileName); });
    }
    return QApplication::exec();
}
