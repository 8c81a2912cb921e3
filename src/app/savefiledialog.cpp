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

} // namespace

SaveFileDialog::SaveFileDialog(Prompter &prompter, QWidget *parent)
    : m_prompter(prompter)
    , m_parent(parent)
{
}

QString SaveFileDialog::askSavePath(const QString &folder, const QString &fileName)
{
    QString start = QDir(folder).filePath(fileName);
    for (;;) {
        QFileDialog dialog(m_parent.data(), kCsvSaveDialogTitle.toString(), start);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setNameFilter(kCsvDialogFilter.toString());
        dialog.setDefaultSuffix(u"csv"_s);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        fitDetailView(dialog);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        const QString path = QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
        if (!QFileInfo::exists(path))
            return path;
        const Prompt append{QFileInfo(path).fileName() + u" は既に存在します。\r\n"_s
                                + u"このファイルの最後に追加して保存しますか？"_s,
                            kCsvSaveDialogTitle.toString(), PromptIcon::Exclamation, PromptButtons::YesNo};
        if (m_prompter.prompt(append))
            return path;
        start = path;
    }
}

} // namespace narute
