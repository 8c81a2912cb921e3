#pragma once

#include "base/searchconditions.h"

#include <QObject>
#include <QString>

#include <functional>

class QPlainTextEdit;
class QWidget;

namespace narute {

class MainPanel;
class Prompter;

// 条件を保存… and 条件を読み込み…: a run's conditions kept in a file that
// narute-cli --conditions runs too, and put back into the window.
class ConditionsFileControl : public QObject
{
    Q_OBJECT

public:
    // The file to save to or to load, empty when the user cancelled; the
    // folder is the one last used, empty the first time.
    using Chooser = std::function<QString(bool saving, const QString &folder)>;

    ConditionsFileControl(MainPanel &panel, QPlainTextEdit &log, Prompter &prompter, QObject *parent = nullptr);

    void setChooser(Chooser chooser) { m_chooser = std::move(chooser); }

    // Conditions a download would refuse are not saved: the refusal is
    // shown instead, as the download button shows it.
    void save(const SearchConditions &conditions);
    void load();

private:
    void remember(const QString &path);

    MainPanel &m_panel;
    QPlainTextEdit &m_log;
    Prompter &m_prompter;
    Chooser m_chooser;
    QString m_folder;
};

// The file dialogs behind the chooser.
QString askConditionsFile(QWidget *parent, bool saving, const QString &folder);

} // namespace narute
