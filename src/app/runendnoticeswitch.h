#pragma once

#include <QObject>
#include <QString>

class QAction;
class QPlainTextEdit;
class QPoint;

namespace narute {

class Prompter;

// The one switch of the notice at a run's end: a checkable entry of the run
// log's context menu, where a run's end is told, so the conditions panel
// and the network settings stay as they are. Kept in RBX_APP.ini; on until
// switched off.
class RunEndNoticeSwitch : public QObject
{
    Q_OBJECT

public:
    RunEndNoticeSwitch(QPlainTextEdit &log, Prompter &prompter, QObject *parent = nullptr);

    // Reads the switch from the settings file of the data folder.
    void load(const QString &dataFolder);
    bool isOn() const;
    QAction *action() const { return m_action; }

private:
    void showMenu(const QPoint &position);
    void store(bool on);

    QPlainTextEdit &m_log;
    Prompter &m_prompter;
    QAction *m_action;
    QString m_dataFolder;
};

} // namespace narute
