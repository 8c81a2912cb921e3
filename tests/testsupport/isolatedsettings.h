#pragma once

// Keeps a test's per-user settings (the network settings store) in a
// folder of its own, so no test reads what another test or the user saved.

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

class IsolatedSettings
{
public:
    IsolatedSettings()
    {
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path());
    }

private:
    QTemporaryDir m_dir;
};
