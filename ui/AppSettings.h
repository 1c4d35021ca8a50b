#pragma once

#include <QSettings>
#include <QStringList>

#include <memory>

namespace ferun {

// The window's remembered state: recent files, the last folder, the layout. One INI file in the
// user's configuration folder, wherever QSettings puts it for this user (tests move it with
// QSettings::setPath).
std::unique_ptr<QSettings> openAppSettings();

// How many beam files the File menu lists.
constexpr int RecentFileCount = 5;

// `recent` with `path` moved to the front, each file once, at most RecentFileCount of them.
QStringList withRecentFile(QStringList recent, const QString& path);

} // namespace ferun
