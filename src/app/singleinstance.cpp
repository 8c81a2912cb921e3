#include "singleinstance.h"

#include "base/prompt.h"
#include "support/programinfo.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace narute {

namespace {

QString lockPath(const QString &dataFolder)
{
    QDir().mkpath(dataFolder);
    return QDir(dataFolder).filePath(u"narute.lock"_s);
}

} // namespace

SingleInstance::SingleInstance(const QString &dataFolder)
    : m_lock(lockPath(dataFolder))
{
}

bool SingleInstance::Check_PrevInstance(Prompter &prompter)
{
    // Only a lock held by a live copy counts; a folder that cannot hold the
    // lock file must not keep the program from starting.
    if (m_lock.tryLock(0) || m_lock.error() != QLockFile::LockFailedError)
        return false;
    prompter.prompt(Prompt{u"このアプリケーションはすでに開かれています。"_s, productTitle(), PromptIcon::Exclamation,
                           PromptButtons::Ok});
    return true;
}

} // namespace narute
