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
#include <optional>

namespace narute::testing {

class TitledPrompter final : public Prompter
{
public:
    QList<Prompt> shown;
    QHash<QString, QList<bool>> answers; // by title, used in order; then Yes
    QStringList actionAnswers;           // titles answered once with the box's extra button
    QStringList actionCaptions;          // the extra buttons offered, in order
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

    bool promptWithAction(const Prompt &p, const PromptAction &action) override
    {
        actionCaptions << action.caption;
        if (!actionAnswers.removeOne(p.title))
            return prompt(p);
        shown << p;
        if (onPrompt)
            onPrompt(p);
        if (action.trigger)
            action.trigger();
        return true;
    }
};

class ScriptedChooser final : public FileChooser
{
public:
    QStringList paths; // handed out in order; then "cancelled"
    QList<QStringList> asked;
    std::optional<ExportFormat> format; // chosen in the dialog; else the proposed one

    QString askSavePath(const QString &folder, const QString &fileName, ExportFormat &proposed) override
    {
        asked << QStringList{folder, fileName};
        if (format)
            proposed = *format;
        return paths.isEmpty() ? QString() : paths.takeFirst();
    }
};

} // namespace narute::testing
