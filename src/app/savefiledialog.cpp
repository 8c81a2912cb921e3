#include "savefiledialog.h"

#include "base/prompt.h"
#include "output/csvtexts.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QTreeView>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

// Qt's own dialog, where the desktop offers none, opens small, with its
// date column too narrow for a date and time: the names take the room left
// and every other column is as wide as what it shows.
void fitDetailView(QFileDialog &dialog)
{
    dialog.setViewMode(QFileDialog::Detail);
    auto *view = dialog.findChild<QTreeView *>(u"treeView"_s);
    if (!view)
        return;
    dialog.resize(dialog.size().expandedTo(QSize(820, 480)));
    QHeaderView *header = view->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < header->count(); ++column)
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
}

// The title names what is saved: the described one for the CSVs, the
// workbook's own word for a workbook.
QString dialogTitle(ExportFormat format)
{
    return format == ExportFormat::Xlsx ? u"Excelブック保存指定"_s : kCsvSaveDialogTitle.toString();
}

} // namespace

SaveFileDialog::SaveFileDialog(Prompter &prompter, QWidget *parent)
    : m_prompter(prompter)
    , m_parent(parent)
{
}

QString SaveFileDialog::askSavePath(const QString &folder, const QString &fileName, ExportFormat &format)
{
    QString start = QDir(folder).filePath(fileName);
    for (;;) {
        QFileDialog dialog(m_parent.data(), dialogTitle(format), start);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setNameFilters(exportDialogFilters());
        dialog.selectNameFilter(exportDialogFilter(format));
        dialog.setDefaultSuffix(exportSuffix(format));
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        // The typed name follows the chosen format's suffix.
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString &filter) {
            const ExportFormat chosen = exportFormatOfFilter(filter);
            dialog.setWindowTitle(dialogTitle(chosen));
            dialog.setDefaultSuffix(exportSuffix(chosen));
            if (!dialog.selectedFiles().isEmpty())
                dialog.selectFile(QFileInfo(withExportSuffix(dialog.selectedFiles().constFirst(), chosen)).fileName());
        });
        fitDetailView(dialog);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        format = exportFormatOfFilter(dialog.selectedNameFilter());
        QString path = QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
        if (!exportAppends(format) && !path.endsWith(u".xlsx"_s, Qt::CaseInsensitive))
            path = withExportSuffix(path, format);
        if (!QFileInfo::exists(path))
            return path;
        const QString question = exportAppends(format) ? u"このファイルの最後に追加して保存しますか？"_s
                                                       : u"Excelブックには追加できません。このファイルを置き換えて保存しますか？"_s;
        const Prompt ask{QFileInfo(path).fileName() + u" は既に存在します。\r\n"_s + question,
                         dialogTitle(format), PromptIcon::Exclamation, PromptButtons::YesNo};
        if (m_prompter.prompt(ask))
            return path;
        start = path;
    }
}

} // namespace narute
