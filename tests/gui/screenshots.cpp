// Draws the main window in each search mode, the municipality filter in use,
// the help window where it opens, the shared store's dialog, a message box
// with a long title, the save dialog, and the main window in its error state
// (no directory named) or during and after a download with the progress dialog's times and the done
// box (NARUTE_DIRECTORY_URL names a running directory-sim), into PNG files, for
// looking at the layout by eye. Run it under Xvfb at the size of a small
// laptop screen, with a window manager so that frames and titles show:
//
//   xvfb-run -a -s "-screen 0 1366x768x24" sh -c 'openbox & sleep 1;
//       build/tests/gui/narute_screenshots OUTDIR'
//
// Files named screen-*.png hold the whole screen, frames included.
// Not a test: it checks nothing and is not registered with CTest. Every
// question but Stop (drawn, then answered No) is answered Yes/OK and the CSV goes to OUTDIR/download.csv;
// the done box is drawn with its open-folder button and closed with OK.
// After the run a journal as a killed run leaves it is written for the newest
// history entry: the start-up question over it (drawn, then answered No) and
// the history list's context menu with データを保存 and 続きをダウンロード.
// Last, a run over 東京都's 23 wards in mode B, unpaced, and its coverage
// report (取得状況): the dialog, the screen, and the whole chart. Start the
// directory-sim with a few faults (--force too-many:ad=13103&, --status
// 500:ad=13119&.*pg=3) to see incomplete areas flagged.
// Then the conditions file dialogs (条件を保存… and 条件を読み込み…), and the notice of a run's end while another
// window is active: run the program under dbus-run-session with a
// notification daemon (such as dunst) started on the Xvfb display to see it.

#include "app/appearance.h"
#include "app/coveragechart.h"
#include "app/coveragedialog.h"
#include "app/downloadsession.h"
#include "app/filechooser.h"
#include "app/historymodel.h"
#include "app/historypanel.h"
#include "app/historyview.h"
#include "app/listingscreenscontrol.h"
#include "app/mainpanel.h"
#include "app/mainwindow.h"
#include "app/progressdialog.h"
#include "app/runendnotice.h"
#include "app/savefiledialog.h"
#include "app/sharedstoredialog.h"
#include "conditions/areaselector.h"
#include "conditions/conditionlineedit.h"
#include "conditions/industrypanel.h"
#include "conditions/runoptionspanel.h"
#include "conditions/teamoptionsrow.h"
#include "conditions/searchmodepanel.h"
#include "conditions/ticklist.h"
#include "base/prompt.h"
#include "journal/journalfolder.h"
#include "journal/journalwriter.h"
#include "support/helppages.h"
#include "support/helpwindow.h"
#include "support/messageboxprompter.h"

#include <QApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <functional>

using namespace narute;
using namespace Qt::StringLiterals;

namespace {

class YesPrompter final : public Prompter
{
public:
    std::function<void()> beforeActionBox;

    // The box with an extra button (the done box) as the user sees it.
    bool promptWithAction(const Prompt &p, const PromptAction &action) override
    {
        std::fprintf(stderr, "[%s] %s (+%s)\n", qUtf8Printable(p.title), qUtf8Printable(p.text),
                     qUtf8Printable(action.caption));
        if (beforeActionBox)
            beforeActionBox();
        return m_boxes.promptWithAction(p, action);
    }

    bool prompt(const Prompt &p) override
    {
        std::fprintf(stderr, "[%s] %s\n", qUtf8Printable(p.title), qUtf8Printable(p.text));
        if (p.title == u"ダウンロード処理中断"_s || p.title == u"中断データの保存"_s
            || p.title == u"除外リスト読み込みエラー"_s)
            return m_boxes.prompt(p); // the questions drawn, as the user sees them
        return true;
    }

private:
    MessageBoxPrompter m_boxes;
};

class FolderChooser final : public FileChooser
{
public:
    explicit FolderChooser(QString folder) : m_folder(std::move(folder)) {}
    QString askSavePath(const QString &, const QString &, ExportFormat &) override
    {
        return m_folder + u"/download.csv"_s;
    }

private:
    QString m_folder;
};

void save(QWidget *widget, const QString &path)
{
    QTest::qWait(300);
    widget->grab().save(path);
    std::fprintf(stderr, "wrote %s\n", qUtf8Printable(path));
}

void saveScreen(const QString &path)
{
    QTest::qWait(600);
    QGuiApplication::primaryScreen()->grabWindow(0).save(path);
    std::fprintf(stderr, "wrote %s\n", qUtf8Printable(path));
}

// Once the modal `T` is up: draw it and the screen, then close it.
template<typename T>
void whenModal(const QString &name, const QString &out, std::function<void(T *)> close)
{
    QTimer::singleShot(500, [=] {
        auto *modal = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!modal) {
            std::fprintf(stderr, "no modal window for %s\n", qUtf8Printable(name));
            return;
        }
        save(modal, out + u'/' + name + u".png"_s);
        saveScreen(out + u"/screen-"_s + name + u".png"_s);
        close(modal);
    });
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    applyAppearance(app);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(out);

    YesPrompter prompter;
    FolderChooser chooser(out);
    MainWindow window;
    window.setPrompter(&prompter);
    window.setFileChooser(&chooser);
    window.Form_Load();
    window.fitToScreen();
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    std::fprintf(stderr, "window %dx%d (minimum %dx%d), screen free area %dx%d\n", window.width(), window.height(),
                 window.minimumSizeHint().width(), window.minimumSizeHint().height(),
                 window.screen()->availableGeometry().width(), window.screen()->availableGeometry().height());
    save(&window, out + u"/main-industry.png"_s);
    saveScreen(out + u"/screen-main.png"_s);

    SearchModePanel *search = window.panel()->search();
    search->industry()->setAllMinors(false);
    search->industry()->Cmd_All_Check_G_Click();
    window.panel()->area()->Cmd_All_Check_Click();
    save(&window, out + u"/main-industry-chosen.png"_s);

    search->findChild<QRadioButton *>(u"Opt_Sel_1"_s)->click();
    search->keywordBox()->setText(u"ラーメン"_s);
    save(&window, out + u"/main-keyword.png"_s);
    search->findChild<QRadioButton *>(u"Opt_Sel_2"_s)->click();
    search->nameBox()->setText(u"山田商店"_s);
    save(&window, out + u"/main-company.png"_s);

    // The municipality filter on the first prefecture (北海道): a reading
    // typed in hiragana, the rows shown all ticked.
    AreaSelector *area = window.panel()->area();
    area->Cmd_All_NoCheck_Click();
    area->choFilter()->setText(u"さっぽろ"_s);
    area->Cmd_All_Check_Click();
    area->choFilter()->setFocus();
    save(&window, out + u"/main-area-filter.png"_s);
    area->choFilter()->clear();
    area->Cmd_All_NoCheck_Click();
    // The options with the listings kept out: both switches on and two
    // customer files chosen.
    RunOptionsPanel *options = window.panel()->options();
    for (const QString &name : {u"/既存顧客.csv"_s, u"/配信停止.csv"_s}) {
        QFile customers(out + name);
        if (customers.open(QIODevice::WriteOnly))
            customers.write(u"会社名,電話番号\r\n山田商店,03-1111-2222\r\n"_s.toUtf8());
    }
    window.listingScreens()->setFilesChooser([&out](const QString &) {
        return QStringList{out + u"/既存顧客.csv"_s, out + u"/配信停止.csv"_s};
    });
    options->findChild<QAbstractButton *>(u"Cmd_Exclusion"_s)->click();
    options->skipSavedBox()->setChecked(true);
    options->dupNormalisedBox()->setChecked(true);
    options->setDuplicateRule(DuplicateRule::SamePhoneNameAddress);
    save(options->parentWidget(), out + u"/options-panel.png"_s);
    save(&window, out + u"/main-options.png"_s);
    // The team's options as a member with a shared store sees them.
    TeamOptionsRow *team = options->team();
    team->setStoreAvailable(true);
    team->setOptions(14, true);
    save(options->parentWidget(), out + u"/options-team.png"_s);
    team->setOptions(0, false);
    team->setStoreAvailable(false);
    // The shared store's dialog after a connection test to a port where no
    // server listens: the failure names the server and the reason.
    options->sharedStoreButton()->click();
    if (auto *shared = window.findChild<SharedStoreDialog *>()) {
        shared->addressEdit()->setText(u"postgresql://yamada@127.0.0.1:1/team?sslmode=disable"_s);
        shared->testButton()->click();
        if (!QTest::qWaitFor([shared] { return shared->testButton()->isEnabled(); }, 20000))
            std::fprintf(stderr, "the connection test did not end: the dialog is shown while it runs\n");
        save(shared, out + u"/shared-store.png"_s);
        saveScreen(out + u"/screen-shared-store.png"_s);
        shared->reject();
    }
    // 画面を初期化 reached with Tab from ダウンロード開始: its focus frame.
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        std::fprintf(stderr, "the window is not active: no focus frame\n");
    window.panel()->downloadButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(window.panel()->downloadButton(), Qt::Key_Tab);
    save(window.panel()->downloadButton()->parentWidget(), out + u"/focus-frame.png"_s);
    // A file that cannot be used is refused when it is chosen.
    window.listingScreens()->setFilesChooser([&out](const QString &) {
        return QStringList{out + u"/顧客リスト/2026年12月/営業部/既存のお客様_電話番号と住所の一覧_最新版.csv"_s};
    });
    whenModal<QMessageBox>(u"exclusion-error"_s, out, [](QMessageBox *box) { box->accept(); });
    options->findChild<QAbstractButton *>(u"Cmd_Exclusion"_s)->click();
    // The run below keeps only the skip of saved listings, so its log
    // lines show what it left out.
    window.listingScreens()->clearExclusionFiles();
    options->dupNormalisedBox()->setChecked(false);
    options->setDuplicateRule(DuplicateRule::None);

    window.cmd_help_Click();
    saveScreen(out + u"/screen-help.png"_s);
    if (HelpWindow *help = HelpWindow::instance())
        help->close();
    for (const int page : {kHelpVersionPage, 5}) {
        HelpWindow help(prompter, page);
        help.show();
        save(&help, out + u"/help-page-%1.png"_s.arg(page));
    }

    // The zero-result box: a title longer than its text.
    MessageBoxPrompter boxes(&window);
    whenModal<QMessageBox>(u"zero-result"_s, out, [](QMessageBox *box) { box->accept(); });
    boxes.prompt(Prompt{u"検索件数は０件でした。"_s, u"ダウンロード件数０件"_s, PromptIcon::Information,
                        PromptButtons::Ok});

    // A file from an earlier export, so the dialog's columns have something to show.
    QFile earlier(out + u"/RBX_ラーメン_北海道(20261205101500).csv"_s);
    if (earlier.open(QIODevice::WriteOnly))
        earlier.close();
    SaveFileDialog dialog(prompter, &window);
    whenModal<QFileDialog>(u"save-dialog"_s, out, [](QFileDialog *d) { d->reject(); });
    ExportFormat format = ExportFormat::Cp932;
    dialog.askSavePath(out, u"RBX_ラーメン_北海道(20261206153650).csv"_s, format);

    // The same dialog with its list of formats open.
    QTimer::singleShot(500, [out] {
        auto *modal = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        auto *types = modal ? modal->findChild<QComboBox *>(u"fileTypeCombo"_s) : nullptr;
        if (!types) {
            std::fprintf(stderr, "no format list in the save dialog\n");
            if (modal)
                modal->reject();
            return;
        }
        types->showPopup();
        saveScreen(out + u"/screen-save-dialog-formats.png"_s);
        types->hidePopup();
        modal->reject();
    });
    dialog.askSavePath(out, u"RBX_ラーメン_北海道(20261206153650).csv"_s, format);

    if (qEnvironmentVariableIsEmpty("NARUTE_DIRECTORY_URL")) {
        window.enterErrorState();
        save(&window, out + u"/main-error.png"_s);
        return 0;
    }

    // A keyword run over a few ticked municipalities of the first prefecture.
    search->findChild<QRadioButton *>(u"Opt_Sel_1"_s)->click();
    area->Cmd_All_NoCheck_Click();
    for (int i = 0; i < 6 && i < area->choList()->topLevelItemCount(); ++i)
        area->choList()->setTicked(area->choList()->topLevelItem(i), true);
    window.setPauseScale(0.3);
    window.Cmd_DownLoad_Click();
    ProgressDialog *progress = window.session()->progressDialog();
    QElapsedTimer clock;
    clock.start();
    while (!progress->isVisible() && clock.elapsed() < 10000)
        QTest::qWait(50);
    QTest::qWait(2500);
    save(progress, out + u"/progress.png"_s);
    // Once the first areas are read the time left is estimated.
    auto *times = progress->findChild<QLabel *>(u"lbl_Time"_s);
    while (times && !times->text().contains(u"約"_s) && clock.elapsed() < 60000)
        QTest::qWait(100);
    QTest::qWait(1200);
    save(progress, out + u"/progress-times.png"_s);
    save(&window, out + u"/main-during-run.png"_s);
    // The Stop question mid-run, answered No so the run goes on.
    whenModal<QMessageBox>(u"stop-question"_s, out, [](QMessageBox *box) {
        box->button(QMessageBox::No)->click();
    });
    progress->Cmd_Stop_Click();
    prompter.beforeActionBox = [out] {
        whenModal<QMessageBox>(u"done-box"_s, out, [](QMessageBox *box) { box->button(QMessageBox::Ok)->click(); });
    };
    while (window.isDownloading() && clock.elapsed() < 120000)
        QTest::qWait(100);
    save(&window, out + u"/main-after-run.png"_s);

    // A journal of the newest entry's run, as a kill leaves it: a start and
    // one page of records.
    HistoryPanel *history = window.panel()->history();
    const QModelIndex newest = history->model()->index(0, 0);
    JournalWriter journal;
    RecData record;
    record[FieldName] = u"らーめん一番"_s;
    record[FieldPrefecture] = u"北海道"_s;
    if (journal.create(journalFolderOf(window.dataFolder()),
                       JournalStart{history->entryOf(newest).startTime, window.currentConditions(), {}, {}})
            .ok)
        journal.write(JournalPage{{0, 0}, 1, {record, record}, {}});
    journal.close();
    prompter.beforeActionBox = nullptr;
    whenModal<QMessageBox>(u"recovery-question"_s, out, [](QMessageBox *box) {
        box->button(QMessageBox::No)->click();
    });
    window.offerRecovery();

    history->list()->setCurrentIndex(newest);
    save(&window, out + u"/main-history-journal.png"_s);
    QTimer::singleShot(500, [out] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        saveScreen(out + u"/screen-history-menu.png"_s);
        if (menu)
            menu->close();
    });
    const QRect row = history->list()->visualRect(newest);
    Q_EMIT history->list()->customContextMenuRequested(row.center() + QPoint(120, 0));

    // The 23 wards, the first municipalities of 東京都 in master order.
    area->selectPrefecture(u"東京都"_s);
    area->Cmd_All_NoCheck_Click();
    for (int i = 0; i < 23 && i < area->choList()->topLevelItemCount(); ++i)
        area->choList()->setTicked(area->choList()->topLevelItem(i), true);
    // The duplicate rule on, so the bars show listings it left out.
    options->setDuplicateRule(DuplicateRule::SameNameAddress);
    options->dupNormalisedBox()->setChecked(true);
    NetworkSettings network = window.networkSettings();
    network.NET_Mode = NetMode::B;
    window.setNetworkSettings(network);
    window.setPauseScale(0);
    prompter.beforeActionBox = [] {
        QTimer::singleShot(300, [] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                box->button(QMessageBox::Ok)->click();
        });
    };
    window.Cmd_DownLoad_Click();
    clock.restart();
    while (window.isDownloading() && clock.elapsed() < 300000)
        QTest::qWait(100);
    window.findChild<QPushButton *>(u"Cmd_Coverage"_s)->click();
    CoverageDialog *report = window.coverageDialog();
    if (!report) {
        std::fprintf(stderr, "no coverage report\n");
        return 1;
    }
    if (!QTest::qWaitForWindowExposed(report))
        std::fprintf(stderr, "the coverage report is not shown\n");
    save(report, out + u"/coverage.png"_s);
    saveScreen(out + u"/screen-coverage.png"_s);
    save(report->chart(), out + u"/coverage-chart.png"_s);
    report->close();

    history->list()->setCurrentIndex(QModelIndex());
    whenModal<QFileDialog>(u"conditions-save"_s, out, [out](QFileDialog *dialog) {
        dialog->selectFile(out + u"/条件.json"_s);
        QMetaObject::invokeMethod(dialog, "accept");
    });
    history->saveConditionsAction()->trigger();
    whenModal<QFileDialog>(u"conditions-load"_s, out, [](QFileDialog *dialog) { dialog->reject(); });
    history->loadConditionsAction()->trigger();

    QWidget elsewhere;
    elsewhere.setWindowTitle(u"別のアプリケーション"_s);
    elsewhere.setGeometry(900, 500, 360, 160);
    elsewhere.show();
    elsewhere.activateWindow();
    QApplication::setActiveWindow(&elsewhere);
    QTest::qWait(500);
    noticeRunEnd(&window, runEndNoticeText(u"正常終了"_s, 1213));
    QTest::qWait(1500);
    saveScreen(out + u"/screen-run-end-notice.png"_s);
    return 0;
}
