#pragma once

#include "base/prompt.h"
#include "io/filewriteresult.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QThread;

namespace narute {

class Prompter;
class RunOptionsPanel;
class SavedListingStore;
class SavedStoreBox;

// The window's side of the saved-listing store and the exclusion list: the
// store's size and its emptying after a confirmation (SavedStoreBox), and the customer files chosen with "除外リスト…",
// remembered in RBX_APP.ini (section "Exclusion", key "Files", "|" between
// the paths). The store is opened on the GUI thread for this once its file
// is there, without its keys (the count comes from SQL); a download opens
// its own.
class ListingScreensControl : public QObject
{
    Q_OBJECT

public:
    // The chosen files, or none when the user cancelled.
    using FilesChooser = std::function<QStringList(const QString &folder)>;

    ListingScreensControl(RunOptionsPanel &panel, SavedStoreBox &storeBox, Prompter &prompter,
                          QObject *parent = nullptr);
    ~ListingScreensControl() override;

    void setFilesChooser(FilesChooser chooser) { m_chooseFiles = std::move(chooser); }

    // Shows the size of the data folder's store and the remembered customer
    // files.
    void load(const QString &dataFolder);
    // Shows the store's size as it is now (after a download), and the
    // team's count when a shared store is set (asked off the GUI thread).
    void refreshCount();

    void forgetSaved();
    void chooseExclusionFiles();
    void clearExclusionFiles();

private:
    void rememberFiles(const QStringList &files);
    void refreshTeamCount();

    RunOptionsPanel &m_panel;
    SavedStoreBox &m_storeBox;
    Prompter &m_prompter;
    FilesChooser m_chooseFiles;
    QString m_dataFolder;
    std::unique_ptr<SavedListingStore> m_store;
    QThread *m_teamCounting = nullptr; // while the server is asked
    bool m_teamRecount = false;        // asked again meanwhile
};

// The box for an exclusion file that cannot be used. The box is narrow: the
// file's name and its folder stand on lines of their own, so a path breaks
// between them rather than inside a name.
Prompt exclusionFailurePrompt(const FileWriteResult &result);

// The "除外リスト…" file dialog: CSV files, several at once.
QStringList askExclusionFiles(QWidget *parent, const QString &folder);

} // namespace narute
