#pragma once

#include "filechooser.h"

#include <QPointer>
#include <QWidget>

namespace narute {

class Prompter;

// The save dialog: title CSVファイル保存指定 (Excelブック保存指定 while the
// workbook is chosen), the filters of the export
// formats (the code page 932 CSV first), opened on the proposed folder with
// the proposed name and format. Choosing a file that exists asks whether to
// add to it, since a CSV export appends and never replaces, or, for a
// workbook, which cannot be added to, whether to replace it; No goes back
// to the dialog.
class SaveFileDialog final : public FileChooser
{
public:
    SaveFileDialog(Prompter &prompter, QWidget *parent);

    QString askSavePath(const QString &folder, const QString &fileName, ExportFormat &format) override;

private:
    Prompter &m_prompter;
    QPointer<QWidget> m_parent;
};

} // namespace narute
