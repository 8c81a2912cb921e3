#pragma once

#include <QLockFile>
#include <QString>

namespace narute {

class Prompter;

// One copy of the program per user: a lock file in the data folder, held
// for as long as this object lives. A lock left behind by a copy that
// crashed is taken over.
class SingleInstance
{
public:
    explicit SingleInstance(const QString &dataFolder);

    // Check_PrevInstance: true when another copy is running, after telling
    // the user so.
    bool Check_PrevInstance(Prompter &prompter);

private:
    QLockFile m_lock;
};

} // namespace narute
