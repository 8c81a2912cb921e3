#pragma once

// Test doubles for the window: a prompter that records every message box
// and answers by title (Yes/OK unless scripted otherwise), and a file chooser
// that hands out scripted paths. The prompter is called on the GUI thread
// only, also for the questions of a run on its worker.

#include "app/filechooser.h"
#include "base/prompt.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <functional>

namespace narute::testing {

class TitledPrompter final : public Prompter
{
public:
    QList<Prompt> shown;
    QHash<QString, QList<bool>> answers; // by title, used in order; then Yes
    std::function<void(const Prompt &)> onPrompt;

    void answer(const QString &title, bool yes) { answers[title].append(yes); }

    QStringList titles() const
    {
        QStringList out;
        for (const Prompt &p : shown)
            out << p.title;
        return out;
    }

    bool prompt(const Prompt &p) override
    {
        shown << p;
        if (onPrompt)
            onPrompt(p);
        auto it = answers.find(p.title);
        return it == answers.end() || it->isEmpty() ? true : it->takeFirst();
    }
};

class ScriptedChooser final : public FileChooser
{
public:
    QStringList paths; // handed out in order; then "cancelled"
    QList<QStringList> asked;

    QString askSavePath(const QString &folder, const QString &fileName, ExportFormat &) override
    {
        asked << QStringList{folder, fileName};
        return paths.isEmpty() ? QString() : paths.takeFirst();
    }
};

} // namespace narute::testing
