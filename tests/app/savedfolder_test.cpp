/*
 * Tests the 完了 box that follows a CSV save. Csv_File_OutPut shows modal message boxes, and a 10 ms
 * timer answers each one from inside its event loop: the confirmation with OK, the done box with
 * the case's button. The opener lambda records each URL it is given and returns whether the
 * desktop accepted it. A second test checks that a prompter without buttons records only the plain
 * prompt.
 */
#include "app/guicsvexporthost.h"
#include "output/csvexport.h"
#include "output/csvtexts.h"
#include "support/messageboxprompter.h"

#include "titledprompter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace narute;
using namespace narute::testing;
using namespace Qt::StringLiterals;

// The 完了 box after a save offers to open the folder of the saved file.
class SavedFolderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void doneBoxOpensTheSavedFilesFolder()
    {
        // Each case names the button to press ("Escape" means the key), whether the folder should
        // be opened, and what the opener returns.
        const struct
        {
            QString press;
            bool opens;
            bool openerWorks;
        } cases[] = {
            {u"フォルダを開く"_s, true, true},
            {u"OK"_s, false, true},
            {u"Escape"_s, false, true},
            // The desktop refuses: told, with the folder.
            {u"フォルダを開く"_s, true, false},
        };
        for (const auto &c : cases) {
            // Fresh temporary folders for each case, so no file from an earlier case is found.
            QTemporaryDir data;
            QTemporaryDir out;
            // The folder name holds a space and non-ASCII text, so the URL passed to the opener
            // must carry it intact.
            QVERIFY(QDir(out.path()).mkdir(u"顧客 リスト"_s));
            const QString folder = out.filePath(u"顧客 リスト"_s);
            ScriptedChooser chooser;
            chooser.paths = {folder + u"/list.csv"_s};
            MessageBoxPrompter prompter;
            QList<QUrl> opened;
            GuiCsvExportHost host(chooser, prompter, data.path(), [&](const QUrl &url) {
                opened << url;
                return c.openerWorks;
            });

            // Every box that comes up: the confirmation is answered OK, the
            // done box is looked at and answered with the case's button.
            QStringList doneButtons;
            QStringList titles;
            // The timer fires while a modal box's own event loop runs, because Csv_File_OutPut
            // does not return until every box is closed.
            QTimer poll;
            connect(&poll, &QTimer::timeout, this, [&] {
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                if (!box)
                    return;
                titles << box->windowTitle();
                // The done box is told apart from the other boxes by its text alone.
                const bool done = box->text() == kCsvDoneText;
                for (QAbstractButton *button : box->buttons()) {
                    if (done)
                        doneButtons << button->text();
                }
                // Escape has no button of its own, so it is sent as a key press.
                if (done && c.press == u"Escape"_s) {
                    QTest::keyClick(box, Qt::Key_Escape);
                    return;
                }
                for (QAbstractButton *button : box->buttons()) {
                    if (button->text() == (done ? c.press : u"OK"_s)) {
                        button->click();
                        return;
                    }
                }
            });
            poll.start(10);

            RecData record;
            record[FieldName] = u"a"_s;
            const CsvExportRequest request{ExportContent{QList<RecData>{record}, ColumnSet(), false}, u"東京都"_s, u"ラーメン"_s, 1,
                                           out.path(), QDateTime::currentDateTime()};
            QCOMPARE(Csv_File_OutPut(request, host), CsvExportOutcome::Written);
            poll.stop();
            QVERIFY(QFile::exists(folder + u"/list.csv"_s));
            // Sorted, so the order of the buttons does not matter.
            doneButtons.sort();
            QCOMPARE(doneButtons, (QStringList{u"OK"_s, u"フォルダを開く"_s}));
            if (c.opens)
                QCOMPARE(opened, (QList<QUrl>{QUrl::fromLocalFile(folder)}));
            else
                QVERIFY(opened.isEmpty());
            // Each box is closed on the tick that finds it, so there is one title per box: the
            // confirmation and the done box, plus a third box when the opener fails.
            QCOMPARE(titles.size(), c.openerWorks ? 2 : 3);
        }
    }

    // The CLI and the scripted hosts show the plain box and never the action.
    void promptersWithoutButtonsShowThePlainBox()
    {
        TitledPrompter prompter;
        bool triggered = false;
        const Prompt done{kCsvDoneText.toString(), kCsvDoneTitle.toString(), PromptIcon::Information,
                          PromptButtons::Ok};
        QVERIFY(prompter.promptWithAction(done, PromptAction{u"フォルダを開く"_s, [&] { triggered = true; }}));
        QCOMPARE(prompter.shown, QList<Prompt>{done});
        QVERIFY(!triggered);
    }
};

QTEST_MAIN(SavedFolderTest)
#include "savedfolder_test.moc"
