#pragma once

// Runs ferun-cli as a user would and reads what it prints.

#include <QByteArray>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifdef _WIN32
#include <QSettings>

// Sets the decimal separator of the user's regional settings for as long as it lives, then puts the
// old one back; the programs started meanwhile read it as Windows gives it to them.
class UserDecimalSeparator {
public:
    explicit UserDecimalSeparator(const QString& separator)
        : m_settings("HKEY_CURRENT_USER\\Control Panel\\International", QSettings::NativeFormat),
          m_old(m_settings.value("sDecimal"))
    {
        m_settings.setValue("sDecimal", separator);
        m_settings.sync();
    }
    ~UserDecimalSeparator()
    {
        if (m_old.isValid())
            m_settings.setValue("sDecimal", m_old);
        else
            m_settings.remove("sDecimal");
        m_settings.sync();
    }

private:
    QSettings m_settings;
    QVariant m_old;
};
#endif

struct CliRun {
    int exitCode = -1;
    QByteArray out;
    QString err;
    QJsonObject json() const { return QJsonDocument::fromJson(out).object(); }
};

class CliCommand : public testing::Test {
protected:
    QString beamFile(const QByteArray& bytes, const QString& name = "beam.dat")
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // The decimal separator comes from LC_NUMERIC; no generated locale is needed for Qt to know it.
    // No display either: the command line must never need one.
    CliRun run(const QStringList& args, const QString& numericLocale = "C", const QString& program = FERUN_CLI)
    {
#ifdef _WIN32
        // Windows takes it from the user's regional settings instead, whatever LC_NUMERIC says.
        const UserDecimalSeparator separator(numericLocale.startsWith("ru") ? "," : ".");
#endif
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("LC_ALL");
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        env.remove("QT_QPA_PLATFORM");
        env.insert("LANG", "C");
        env.insert("LC_NUMERIC", numericLocale);
        process.setProcessEnvironment(env);
        process.start(program, args);
        EXPECT_TRUE(process.waitForFinished(120000));
        return {process.exitCode(), process.readAllStandardOutput(), QString::fromUtf8(process.readAllStandardError())};
    }

    QTemporaryDir m_dir;
};
