/*
 * Exercises the export dialogs against a scripted prompter: the progress dialog's stop question,
 * close control and animation, and the save dialog's start folder, file types, append or replace
 * questions and date column. It also covers the settings file that remembers the folder and
 * format. A blocking file dialog is driven by a zero-delay timer queued before the call. The timer
 * finds the active modal QFileDialog, reads or changes it, then accepts or rejects it so the call
 * returns. The test that changes HOME, XDG_CONFIG_HOME and the working folder restores them at its
 * end.
 */
#include "app/guicsvexporthost.h"
#include "app/progressdialog.h"
#include "app/savefiledialog.h"
#include "output/csvexport.h"
#include "settings/folders.h"
#include "settings/settingsfile.h"
#include "support/programinfo.h"

#include "titledprompter.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

using namespace narute;
using namespace narute::testing;
using namespace Qt::StringLiterals;

class DialogsTest : public QObject
{
    Q_OBJECT

    const Prompt stopQuestion{u"ダウンロード処理を中断しますか？"_s, u"ダウンロード処理中断"_s, PromptIcon::Question,
                              PromptButtons::YesNo};

private Q_SLOTS:
    // Stop is refused twice with No, once through the button and once through close(), and then
    // goes through on the third try.
    void stopAskedAndAnswered()
    {
        TitledPrompter prompter;
        ProgressDialog dialog(prompter);
        QSignalSpy stop(&dialog, &ProgressDialog::stopRequested);
        dialog.openProgress();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.windowTitle(), u"ダウンロード中・・・"_s);

        // Answers are queued before the click, because the question is asked while the click is
        // being handled.
        prompter.answer(stopQuestion.title, false);
        dialog.findChild<QPushButton *>(u"Cmd_Stop"_s)->click();
        QCOMPARE(prompter.shown, QList<Prompt>{stopQuestion});
        QVERIFY(dialog.isVisible());
        QCOMPARE(stop.count(), 0);

        // The frame's close control is Stop too.
        prompter.answer(stopQuestion.title, false);
        // close() returns false when the close event was ignored, so the dialog refused to shut
        // after No.
        QVERIFY(!dialog.close());
        QCOMPARE(prompter.shown.size(), 2);
        QVERIFY(dialog.isVisible());

        dialog.findChild<QPushButton *>(u"Cmd_Stop"_s)->click();
        // With no No queued, this click emits stopRequested once and hides the dialog.
        QCOMPARE(stop.count(), 1);
        QVERIFY(!dialog.isVisible());

        // The run may still write before it notices; the dialog stays shut.
        dialog.setLabel(ProgressLabel::Count, u"3/10"_s);
        // Labels and bars still take the values written after the stop, but the dialog must not
        // reappear.
        dialog.setBar(ProgressBar::Record, 10, 3);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.findChild<QLabel *>(u"lbl_Count"_s)->text(), u"3/10"_s);
        QCOMPARE(dialog.findChild<QProgressBar *>(u"PB2"_s)->value(), 3);
    }

    void animationAlternatesItsTwoFrames()
    {
        TitledPrompter prompter;
        ProgressDialog dialog(prompter);
        dialog.openProgress();
        auto *one = dialog.findChild<QLabel *>(u"Image1"_s);
        auto *two = dialog.findChild<QLabel *>(u"Image2"_s);
        QVERIFY(!one->pixmap().isNull() && !two->pixmap().isNull());
        QVERIFY(one->isVisible() && !two->isVisible());
        // Each frame must take over from the other within two seconds, and the first frame must
        // come back, so one full cycle is checked.
        QTRY_VERIFY_WITH_TIMEOUT(!one->isVisible() && two->isVisible(), 2000);
        QTRY_VERIFY_WITH_TIMEOUT(one->isVisible() && !two->isVisible(), 2000);
    }

    // Started from a menu the working folder is often "/", where nobody can
    // write: the dialog starts on the desktop, or the home folder when there
    // is no desktop, never in the working folder.
    void saveDialogStartsOnTheDesktopNeverTheWorkingFolder()
    {
        // Three throwaway folders: a fake home, a working folder, and the data folder that holds
        // the settings file.
        QTemporaryDir home;
        QTemporaryDir work;
        QTemporaryDir data;
        const QByteArray oldHome = qgetenv("HOME");
        const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
        const QString oldWork = QDir::currentPath();
        // HOME and XDG_CONFIG_HOME point into the fake home, so the desktop and home folders the
        // code finds lie there and not in the real account.
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(u"config"_s)));
        QDir::setCurrent(work.path());

        TitledPrompter prompter;
        SaveFileDialog chooser(prompter, nullptr);
        GuiCsvExportHost host(chooser, prompter, data.path());
        // The folder each opened dialog shows; then the dialog is cancelled.
        const auto startFolder = [&] {
            QString shown;
            // Queued before Csv_File_OutPut blocks in the modal dialog; it runs from inside that
            // dialog's event loop.
            QTimer::singleShot(0, this, [&] {
                auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
                QVERIFY(dialog);
                shown = dialog->directory().absolutePath();
                dialog->reject();
            });
            // desktopFolder() is evaluated on each call, after the environment has been changed.
            const CsvExportRequest request{ExportContent{}, u"東京都"_s, u"ラーメン"_s, 1, desktopFolder(),
                                           QDateTime::currentDateTime()};
            Csv_File_OutPut(request, host);
            return shown;
        };

        // First a remembered folder that was removed since: before any other
        // dialog, so the dialog has no earlier folder of its own to go back to.
        QVERIFY(Ini_Write(kIniPathSection, kIniOutPathKey, home.filePath(u"gone/"_s), data.path()));
        // The remembered folder no longer exists and there is no Desktop yet, so home is expected.
        QCOMPARE(startFolder(), home.path());
        // An empty remembered folder falls back the same way.
        QVERIFY(Ini_Write(kIniPathSection, kIniOutPathKey, u""_s, data.path()));
        QCOMPARE(startFolder(), home.path());
        // Once Desktop exists under home, it becomes the start folder.
        QVERIFY(QDir(home.path()).mkdir(u"Desktop"_s));
        QCOMPARE(startFolder(), home.filePath(u"Desktop"_s));

        QDir::setCurrent(oldWork);
        qputenv("HOME", oldHome);
        // qgetenv returns a null array for an unset variable. In that case the variable is removed
        // again rather than set to an empty value.
        if (oldConfig.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", oldConfig);
    }

    // A settings file that can be neither read nor written costs the
    // remembered folder, not the export; each failure is told once.
    void settingsFileFailuresAreToldAndTheCsvIsWritten()
    {
        QTemporaryDir data;
        QTemporaryDir out;
        // A folder in the file's place: it cannot be read, nor replaced.
        QVERIFY(QDir(data.path()).mkdir(u"RBX_APP.ini"_s));
        TitledPrompter prompter;
        ScriptedChooser chooser;
        // The scripted chooser hands back this single path for the one save question.
        chooser.paths = {out.filePath(u"list.csv"_s)};
        GuiCsvExportHost host(chooser, prompter, data.path());
        const CsvExportRequest request{ExportContent{}, u"東京都"_s, u"ラーメン"_s, 1, out.path(),
                                       QDateTime::currentDateTime()};

        // The export still succeeds. The prompts come in order: the read failure, the
        // confirmation, the write failure from remembering the folder, then completion. Each
        // failure is told only once.
        QCOMPARE(Csv_File_OutPut(request, host), CsvExportOutcome::Written);
        QVERIFY(QFile::exists(out.filePath(u"list.csv"_s)));
        QCOMPARE(chooser.asked.size(), 1);
        // With the settings unreadable, the chooser starts in the request's own folder.
        QCOMPARE(chooser.asked[0].first(), out.path());
        QCOMPARE(prompter.shown.size(), 4);
        QCOMPARE(prompter.shown[0], (Prompt{u"RBX_APP.ini ファイルの読み込みに失敗しました。"_s, productTitle(),
                                            PromptIcon::Critical, PromptButtons::Ok}));
        QCOMPARE(prompter.shown[1].title, u"ダウンロードCSVファイル出力確認"_s);
        QCOMPARE(prompter.shown[2], (Prompt{u"RBX_APP.ini ファイルへの書き込みに失敗しました。"_s, productTitle(),
                                            PromptIcon::Critical, PromptButtons::Ok}));
        QCOMPARE(prompter.shown[3].title, u"ダウンロードCSVファイル出力完了"_s);
    }

    // Picking the workbook in the list of file types turns the proposed
    // name's suffix into .xlsx, and the chosen format comes back.
    void choosingAFormatFollowsWithTheSuffix()
    {
        QTemporaryDir folder;
        TitledPrompter prompter;
        SaveFileDialog chooser(prompter, nullptr);
        QString shownName;
        QStringList titles;
        QTimer::singleShot(0, this, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            titles << dialog->windowTitle();
            auto *types = dialog->findChild<QComboBox *>(u"fileTypeCombo"_s);
            QVERIFY(types);
            // Index 2 is the third filter, the workbook. Setting the index in code emits no
            // activated or textActivated, so both are emitted by hand as a user's pick would.
            types->setCurrentIndex(2);
            Q_EMIT types->activated(2);
            Q_EMIT types->textActivated(types->itemText(2));
            auto *name = dialog->findChild<QLineEdit *>(u"fileNameEdit"_s);
            QVERIFY(name);
            // Read after the signals, so it shows the name with its suffix already changed.
            shownName = name->text();
            titles << dialog->windowTitle();
            static_cast<QDialog *>(dialog)->accept();
        });
        // The format goes in as Cp932 and is expected to come back as the format picked in the
        // dialog.
        ExportFormat format = ExportFormat::Cp932;
        const QString path = chooser.askSavePath(folder.path(), u"RBX_提案.csv"_s, format);
        QCOMPARE(shownName, u"RBX_提案.xlsx"_s);
        QCOMPARE(titles, (QStringList{u"CSVファイル保存指定"_s, u"Excelブック保存指定"_s}));
        QCOMPARE(format, ExportFormat::Xlsx);
        // The returned path uses the platform's native separators.
        QCOMPARE(path, QDir::toNativeSeparators(folder.filePath(u"RBX_提案.xlsx"_s)));
        QVERIFY(prompter.shown.isEmpty());
    }

    // The chosen format lives in RBX_APP.ini beside the folder; a value the
    // program does not know counts as the default.
    void formatIsRememberedInTheSettingsFile()
    {
        QTemporaryDir data;
        TitledPrompter prompter;
        ScriptedChooser chooser;
        GuiCsvExportHost host(chooser, prompter, data.path());
        // Nothing stored yet gives Cp932.
        QCOMPARE(host.rememberedFormat(), ExportFormat::Cp932);
        QVERIFY(host.rememberFormat(ExportFormat::Xlsx));
        // Stored as the text "xlsx" under the output section, in the same file as the folder.
        QCOMPARE(Ini_Read(kIniOutputSection, kIniFormatKey, data.path(), QString()), u"xlsx"_s);
        QCOMPARE(host.rememberedFormat(), ExportFormat::Xlsx);
        // A value written directly that the program does not know reads back as Cp932, with no
        // prompt shown.
        QVERIFY(Ini_Write(kIniOutputSection, kIniFormatKey, u"ods"_s, data.path()));
        QCOMPARE(host.rememberedFormat(), ExportFormat::Cp932);
        QVERIFY(prompter.shown.isEmpty());
    }

    // Qt's own dialog (where the desktop offers none) starts in its detail
    // view with a date column too narrow for a date and time.
    void saveDialogShowsWholeDates()
    {
        QTemporaryDir folder;
        // The folder needs a file, so the detail view has a row whose date cell gives the column a
        // size hint.
        QFile file(folder.filePath(u"RBX_ラーメン_東京都(20261206153650).csv"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();

        TitledPrompter prompter;
        SaveFileDialog chooser(prompter, nullptr);
        int dateWidth = 0;
        int dateNeeds = 0;
        QTimer::singleShot(0, this, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            auto *view = dialog->findChild<QTreeView *>(u"treeView"_s);
            QVERIFY(view);
            // QTRY is needed because the file system model fills the folder in the background.
            QTRY_VERIFY(view->model()->rowCount(view->rootIndex()) == 1);
            // In the file system model's columns (name, size, type, date), the date is at index 3.
            constexpr int kDateColumn = 3;
            QTRY_VERIFY(static_cast<QAbstractItemView *>(view)->sizeHintForColumn(kDateColumn) > 0);
            dateNeeds = static_cast<QAbstractItemView *>(view)->sizeHintForColumn(kDateColumn);
            dateWidth = view->header()->sectionSize(kDateColumn);
            dialog->reject();
        });
        ExportFormat format = ExportFormat::Cp932;
        chooser.askSavePath(folder.path(), u"RBX_提案.csv"_s, format);
        // On failure, the message shows both widths.
        QVERIFY2(dateWidth >= dateNeeds, qPrintable(u"%1 < %2"_s.arg(dateWidth).arg(dateNeeds)));
    }

    void existingFileIsAddedToOnlyAfterAsking()
    {
        QTemporaryDir folder;
        const QString existing = folder.filePath(u"list.csv"_s);
        QFile file(existing);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();

        TitledPrompter prompter;
        SaveFileDialog chooser(prompter, nullptr);
        QStringList titles;
        // Each time the dialog opens: note its title and filter, pick the file.
        const auto pick = [&](bool cancel) {
            // cancel is captured by value, because the timer fires after pick has returned.
            QTimer::singleShot(0, this, [&, cancel] {
                auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
                QVERIFY(dialog);
                titles << dialog->windowTitle() << dialog->nameFilters().join(u';');
                if (cancel) {
                    dialog->reject();
                    return;
                }
                dialog->selectFile(existing);
                static_cast<QDialog *>(dialog)->accept();
            });
        };

        ExportFormat format = ExportFormat::Cp932;
        pick(false);
        // Choosing an existing .csv asks exactly once whether to append. With no answer queued,
        // the existing path comes back and the format is unchanged.
        QCOMPARE(chooser.askSavePath(folder.path(), u"RBX_提案.csv"_s, format), existing);
        QCOMPARE(format, ExportFormat::Cp932);
        QCOMPARE(prompter.shown.size(), 1);
        QCOMPARE(prompter.shown[0].text, u"list.csv は既に存在します。\r\nこのファイルの最後に追加して保存しますか？"_s);
        // Each dialog adds two entries: its title, then its filters joined with ';'.
        QCOMPARE(titles, (QStringList{u"CSVファイル保存指定"_s,
                                      u"CSVﾌｧｲﾙ(*.csv);CSVﾌｧｲﾙ UTF-8(*.csv);Excelブック(*.xlsx)"_s}));

        // No: back to the dialog, which is then cancelled.
        prompter.answer(u"CSVファイル保存指定"_s, false);
        // When the question appears, a cancelling pick is queued, so the dialog reopened after No
        // is cancelled and the call returns empty.
        prompter.onPrompt = [&](const Prompt &) { pick(true); };
        pick(false);
        QCOMPARE(chooser.askSavePath(folder.path(), u"RBX_提案.csv"_s, format), QString());
        QCOMPARE(prompter.shown.size(), 2);
        // Six entries means three dialogs: one in the first call and two in the second.
        QCOMPARE(titles.size(), 6);
    }

    // A workbook cannot be added to: choosing an existing one asks to
    // replace it, and the chosen filter names the format.
    void existingWorkbookIsReplacedOnlyAfterAsking()
    {
        QTemporaryDir folder;
        const QString existing = folder.filePath(u"list.xlsx"_s);
        QFile file(existing);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();

        TitledPrompter prompter;
        SaveFileDialog chooser(prompter, nullptr);
        QString selectedFilter;
        QString title;
        QTimer::singleShot(0, this, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            selectedFilter = dialog->selectedNameFilter();
            title = dialog->windowTitle();
            dialog->selectFile(existing);
            static_cast<QDialog *>(dialog)->accept();
        });
        // Passing Xlsx in makes the dialog open with the workbook filter already selected.
        ExportFormat format = ExportFormat::Xlsx;
        QCOMPARE(chooser.askSavePath(folder.path(), u"RBX_提案.xlsx"_s, format), existing);
        QCOMPARE(selectedFilter, u"Excelブック(*.xlsx)"_s);
        QCOMPARE(format, ExportFormat::Xlsx);
        // One question is asked, titled like the dialog, offering replacement because a workbook
        // cannot be appended to.
        QCOMPARE(prompter.shown.size(), 1);
        QCOMPARE(title, u"Excelブック保存指定"_s);
        QCOMPARE(prompter.shown[0].title, u"Excelブック保存指定"_s);
        QCOMPARE(prompter.shown[0].text,
                 u"list.xlsx は既に存在します。\r\nExcelブックには追加できません。このファイルを置き換えて保存しますか？"_s);
    }
};

QTEST_MAIN(DialogsTest)
#include "dialogs_test.moc"
