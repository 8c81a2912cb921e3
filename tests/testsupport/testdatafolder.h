#pragma once

// A data folder of the test's own: from construction on, the program keeps
// its history, settings file, journal and store in a fresh temporary folder
// (NARUTE_DATA_DIR), so no test reads what another test or the user left.

#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

class TestDataFolder
{
public:
    TestDataFolder() { qputenv("NARUTE_DATA_DIR", m_dir.path().toLocal8Bit()); }

    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};
