#pragma once

#include "filechooser.h"

#include <QPointer>
#include <QWidget>

namespace narute {

class Prompter;

// The CSV save dialog: title CSVファイル保存指定, the one CSV filter, opened
// on the proposed folder with the proposed name. Choosing a file that
// exists asks whether to add to it, since the export appends and never
// replaces; No goes back to the dialog.
class SaveFileDialog final : public FileChooser
{
public:
    SaveFileDialog(Prompter &prompter, QWidget *parent);

    QString askSavePath(const QString &folder, const QString &fileName) override;

private:
    Prompter &m_prompter;
    QPointer<QWidget> m_parent;
};

} // namespace narute
