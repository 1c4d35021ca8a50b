#include "AppSettings.h"

#include <QFileInfo>

namespace ferun {

std::unique_ptr<QSettings> openAppSettings()
{
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, "Ferun", "Ferun");
}

QStringList withRecentFile(QStringList recent, const QString& path)
{
    // The same file reached by another spelling of its path is still one file.
    const QString canonical = QFileInfo(path).absoluteFilePath();
    recent.removeIf([&](const QString& known) { return QFileInfo(known).absoluteFilePath() == canonical; });
    recent.prepend(canonical);
    while (recent.size() > RecentFileCount)
        recent.removeLast();
    return recent;
}

} // namespace ferun
