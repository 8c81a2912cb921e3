#pragma once

#include "io/cp932.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace narute::test {

// A temporary folder that plays the program's folder: master files are
// written into it as code page 932 bytes, exactly as given (line ends too).
class MasterFolder
{
public:
    QString path() const { return m_dir.path(); }

    QString write(const QString &name, const QString &text) const
    {
        return writeBytes(name, cp932::encode(text));
    }

    QString writeBytes(const QString &name, const QByteArray &bytes) const
    {
        const QString file = m_dir.filePath(name);
        QFile out(file);
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            out.write(bytes);
        return file;
    }

private:
    QTemporaryDir m_dir;
};

} // namespace narute::test
