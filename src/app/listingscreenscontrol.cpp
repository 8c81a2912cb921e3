/*
 * Ties the saved-store box and the run-options panel to the local saved-listing store, a shared
 * store and the remembered exclusion files. load must run first: it sets the data folder that
 * every other method reads, drops any open store and reads the remembered files. refreshCount
 * opens the local store lazily on the GUI thread, then calls refreshTeamCount. refreshTeamCount
 * counts the shared store's keys on a worker QThread and posts the result back through a queued
 * call. Only one count thread runs at a time; a request made meanwhile sets a flag that reruns the
 * count once the thread finishes.
 */
#include "listingscreenscontrol.h"

#include "base/prompt.h"
#include "conditions/runoptionspanel.h"
#include "conditions/savedstorebox.h"
#include "sharedstoredialog.h"
#include "settings/settingsfile.h"
#include "store/exclusionfile.h"
#include "store/savedlistingstore.h"
#include "store/sharedstore.h"
#include "store/storeaddress.h"
#include "store/storeemptying.h"
#include "store/storetexts.h"
#include "support/programinfo.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QThread>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

constexpr QStringView kIniExclusionSection = u"Exclusion";
constexpr QStringView kIniExclusionFilesKey = u"Files";
constexpr int kIniFilesSize = 32768;

const QString kForgetTitle = u"保存済み掲載の消去"_s;

} // namespace

ListingScreensControl::ListingScreensControl(RunOptionsPanel &panel, SavedStoreBox &storeBox, Prompter &prompter,
                                             QObject *parent)
    : QObject(parent)
    , m_panel(panel)
    , m_storeBox(storeBox)
    , m_prompter(prompter)
{
    connect(&storeBox, &SavedStoreBox::forgetRequested, this, &ListingScreensControl::forgetSaved);
    connect(&panel, &RunOptionsPanel::chooseExclusionRequested, this, &ListingScreensControl::chooseExclusionFiles);
    connect(&panel, &RunOptionsPanel::clearExclusionRequested, this, &ListingScreensControl::clearExclusionFiles);
}

ListingScreensControl::~ListingScreensControl()
{
    // The count ends within libpq's connect_timeout; its thread must not
    // outlive the box it reports to.
    if (m_teamCounting)
        m_teamCounting->wait();
}

void ListingScreensControl::load(const QString &dataFolder)
{
    m_dataFolder = dataFolder;
    // Dropping the store makes refreshCount open the one in the new folder.
    m_store.reset();
    refreshCount();

    const QString remembered =
        Ini_Read(kIniExclusionSection, kIniExclusionFilesKey, m_dataFolder, QString(), kIniFilesSize);
    // SkipEmptyParts makes an empty value give no files rather than one empty path.
    m_panel.setExclusionFiles(remembered.split(u'|', Qt::SkipEmptyParts));
}

void ListingScreensControl::refreshCount()
{
    // No file is made before a download saves something. A store that
    // cannot be opened shows no count; a download tells why.
    const bool exists = SavedListingStore::existsIn(m_dataFolder);
    // The store is opened once and then kept; a failed open leaves m_store null, so the next
    // refresh tries again.
    if (!m_store && exists) {
        auto store = std::make_unique<SavedListingStore>();
        if (store->open(m_dataFolder).ok)
            m_store = std::move(store);
    }
    if (m_store)
        m_storeBox.setSavedCount(m_store->count());
    else
        m_storeBox.setSavedCount(exists ? std::nullopt : std::optional<qint64>(0));
    refreshTeamCount();
}

void ListingScreensControl::refreshTeamCount()
{
    const StoreAddressParse parsed = parseStoreAddress(rememberedSharedStore(m_dataFolder));
    // When no shared store address parses, the team count is hidden and the server is not asked.
    m_storeBox.setTeamCountShown(parsed.address.has_value());
    if (!parsed.address)
        return;
    // A count is already running, so the request is noted instead of starting a second thread.
    if (m_teamCounting) {
        m_teamRecount = true;
        return;
    }
    // The box shows no count while the new one is fetched.
    m_storeBox.setTeamCount(std::nullopt);
    // The connection belongs to the thread that opens it; a server that
    // does not answer must not hold the window.
    const StoreAddress address = *parsed.address;
    m_teamCounting = QThread::create([this, address] {
        SharedStore store;
        std::optional<SharedStore::KeyCount> count;
        if (store.open(address).ok)
            count = store.keyCount();
        // The result goes back to this object's thread as a queued call, so the box is only
        // touched on the GUI thread.
        QMetaObject::invokeMethod(
            this,
            [this, count] {
                m_storeBox.setTeamCount(count ? std::optional<qint64>(count->keys) : std::nullopt,
                                        count && count->estimated);
            },
            Qt::QueuedConnection);
    });
    // The pointer is cleared before a pending recount runs, so refreshTeamCount sees no thread and
    // starts a fresh one.
    connect(m_teamCounting, &QThread::finished, this, [this] {
        m_teamCounting->deleteLater();
        m_teamCounting = nullptr;
        if (m_teamRecount) {
            m_teamRecount = false;
            refreshTeamCount();
        }
    });
    m_teamCounting->start();
}

void ListingScreensControl::forgetSaved()
{
    // Without an open store the count is unknown, and the question says the record cannot be read.
    const std::optional<qint64> count = m_store ? m_store->count() : std::nullopt;
    const QString what = count ? u"保存済み掲載の記録（%1件）をすべて消去します。\r\n"_s.arg(*count)
                               : u"保存済み掲載の記録を読めません。すべて消去します。\r\n"
                                 u"記録が壊れているときは、日付を付けた名前で残して新しい記録を始めます。\r\n"_s;
    const QString text = what + u"消去すると、これまでに保存した掲載も次の検索で出力されます。\r\n"
                                u"よろしいですか？"_s;
    if (!m_prompter.prompt(Prompt{text, kForgetTitle, PromptIcon::Question, PromptButtons::OkCancel}))
        return;
    // An open store is handed over; otherwise a new, unopened one is. Afterwards it is kept only
    // if the emptying left it open.
    std::unique_ptr<SavedListingStore> store = m_store ? std::move(m_store) : std::make_unique<SavedListingStore>();
    const StoreEmptying emptying = emptySavedListings(*store, m_dataFolder);
    if (store->isOpen())
        m_store = std::move(store);
    // Both boxes can appear: one when something was set aside, and one when the emptying failed.
    if (!emptying.setAside.isEmpty())
        m_prompter.prompt(Prompt{storeSetAsideText(emptying.setAside), kForgetTitle, PromptIcon::Information,
                                 PromptButtons::Ok});
    if (!emptying.result.ok)
        m_prompter.prompt(Prompt{storeAccessFailureText(emptying.result), kStoreFailureTitle.toString(),
                                 PromptIcon::Critical, PromptButtons::Ok});
    refreshCount();
}

void ListingScreensControl::chooseExclusionFiles()
{
    const QStringList current = m_panel.exclusionFiles();
    // The dialog opens in the folder of the last file currently chosen, or in the default folder
    // when none is chosen.
    const QString folder = current.isEmpty() ? QString() : QFileInfo(current.constLast()).absolutePath();
    const QStringList chosen = m_chooseFiles ? m_chooseFiles(folder) : QStringList();
    if (chosen.isEmpty())
        return;
    // A file that cannot be used is told now, not after the next start;
    // the files chosen before stay.
    for (const QString &file : chosen) {
        // Each file is read through with a callback that discards the keys, only to learn whether
        // it can be read.
        const FileWriteResult read = readExclusionFile(file, [](const ListingKeys &, qsizetype) {});
        if (!read.ok) {
            // The first unreadable file ends the check, and the whole new choice is dropped.
            m_prompter.prompt(exclusionFailurePrompt(read));
            return;
        }
    }
    rememberFiles(chosen);
}

void ListingScreensControl::clearExclusionFiles()
{
    rememberFiles({});
}

void ListingScreensControl::rememberFiles(const QStringList &files)
{
    m_panel.setExclusionFiles(files);
    // The choice holds for this program run even when it cannot be kept.
    if (!Ini_Write(kIniExclusionSection, kIniExclusionFilesKey, files.join(u'|'), m_dataFolder))
        m_prompter.prompt(Prompt{iniWriteFailureText(), productTitle(), PromptIcon::Critical, PromptButtons::Ok});
}

Prompt exclusionFailurePrompt(const FileWriteResult &result)
{
    const QFileInfo file(result.path);
    const QString text = u"除外リストを読み込めませんでした。\r\n\r\n"_s + u"ファイル：\t"_s + file.fileName()
                         + u"\r\n"_s + u"フォルダ：\t"_s + QDir::toNativeSeparators(file.path()) + u"\r\n"_s
                         + u"原因：\t"_s + result.reason;
    return Prompt{text, kExclusionFailureTitle.toString(), PromptIcon::Critical, PromptButtons::Ok};
}

QStringList askExclusionFiles(QWidget *parent, const QString &folder)
{
    return QFileDialog::getOpenFileNames(parent, u"除外リストを選択"_s, folder,
                                         u"CSVﾌｧｲﾙ(*.csv *.CSV);;すべてのファイル (*)"_s);
}

} // namespace narute
