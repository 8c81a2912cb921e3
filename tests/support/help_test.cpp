#include "scriptedprompter.h"
#include "support/helppages.h"
#include "support/helpwindow.h"
#include "support/openurl.h"
#include "support/programinfo.h"

#include <QAbstractButton>
#include <QDesktopServices>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTextBrowser>

using namespace narute;
using namespace Qt::StringLiterals;

namespace {

// Stands in for the desktop's browser: QDesktopServices hands it the URLs
// of the schemes it is registered for.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl &url) { opened << url; }
};

QList<int> visiblePanels(const HelpWindow &window)
{
    QList<int> visible;
    for (int i = 0; i < kHelpPageCount; ++i) {
        auto *panel = window.findChild<QWidget *>(u"Pic_HELP_%1"_s.arg(i));
        if (panel && panel->isVisible())
            visible << i;
    }
    return visible;
}

QAbstractButton *pageButton(const HelpWindow &window, int i)
{
    return window.findChild<QAbstractButton *>(u"Opt_Help_%1"_s.arg(i));
}

} // namespace

class HelpTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void pageButtonsShowOnePanel();
    void versionPageAndHomePageLink();
    void openUrlWarnsWhenRefused();
    void oneWindowAtATime();

private:
    UrlCatcher m_browser;
};

void HelpTest::init()
{
    QDesktopServices::setUrlHandler(u"https"_s, &m_browser, "open");
    m_browser.opened.clear();
}

void HelpTest::cleanup()
{
    QDesktopServices::unsetUrlHandler(u"https"_s);
    delete HelpWindow::instance();
}

void HelpTest::pageButtonsShowOnePanel()
{
    testing::ScriptedPrompter prompter;
    HelpWindow window(prompter);
    window.show();
    QCOMPARE(visiblePanels(window), QList<int>{0});
    QVERIFY(pageButton(window, 0)->isChecked());

    for (int page : {3, 3, 11, 0, 10, 5, 5}) {
        QTest::mouseClick(pageButton(window, page), Qt::LeftButton);
        QCOMPARE(visiblePanels(window), QList<int>{page});
        QCOMPARE(window.currentPage(), page);
        for (int i = 0; i < kHelpPageCount; ++i)
            QCOMPARE(pageButton(window, i)->isChecked(), i == page);
    }

    // Every text page has its text (the pages travel as resources of the
    // library and must reach the program), under its button's caption.
    for (int i = 0; i < kHelpVersionPage; ++i) {
        auto *browser = window.findChild<QTextBrowser *>(u"Pic_HELP_%1"_s.arg(i));
        QVERIFY(browser);
        QVERIFY2(browser->toPlainText().size() > 200, qPrintable(helpPageCaptions()[i]));
        QCOMPARE(pageButton(window, i)->text(), helpPageCaptions()[i]);
    }
    QCOMPARE(pageButton(window, kHelpVersionPage)->text(), u"バージョン情報"_s);
}

void HelpTest::versionPageAndHomePageLink()
{
    testing::ScriptedPrompter prompter;
    HelpWindow window(prompter, kHelpVersionPage);
    window.show();
    QCOMPARE(visiblePanels(window), QList<int>{kHelpVersionPage});

    QCOMPARE(window.findChild<QLabel *>(u"txt_Ver"_s)->text(),
             u"バージョン： Ver "_s + QStringLiteral(NARUTE_EXPECTED_VERSION));
    QCOMPARE(window.findChild<QLabel *>(u"txt_SoftName"_s)->text(), u"企業･顧客リスト作成ツール　TARVO ナルテ"_s);
    QCOMPARE(window.findChild<QLabel *>(u"txt_comp"_s)->text(), makerName());

    auto *link = window.findChild<QAbstractButton *>(u"txt_URL"_s);
    QCOMPARE(link->text(), homePageUrl());
    QTest::mouseClick(link, Qt::LeftButton);
    QCOMPARE(m_browser.opened, QList<QUrl>{QUrl(homePageUrl())});
    QVERIFY(prompter.shown.isEmpty());
    QVERIFY(window.isVisible());
}

void HelpTest::openUrlWarnsWhenRefused()
{
    const Prompt warning{u"ホームページがオープンできませんでした。"_s, u"ホームページオープンエラー"_s,
                         PromptIcon::Exclamation, PromptButtons::Ok};
    const struct
    {
        QString url;
        bool opened;
    } cases[] = {
        {u"https://kestrow.example/"_s, true},
        {QString(), false},
        {u"http://[::1"_s, false},
    };
    for (const auto &c : cases) {
        testing::ScriptedPrompter prompter;
        QCOMPARE(Open_URL(c.url, prompter), c.opened);
        QCOMPARE(prompter.shown, c.opened ? QList<Prompt>{} : QList<Prompt>{warning});
    }
}

void HelpTest::oneWindowAtATime()
{
    testing::ScriptedPrompter prompter;
    QPointer<HelpWindow> first = HelpWindow::showHelp(prompter, nullptr);
    QVERIFY(first && first->isVisible());
    QCOMPARE(first->currentPage(), 0);

    // A second click brings the open window forward as it is.
    QTest::mouseClick(pageButton(*first, 7), Qt::LeftButton);
    QCOMPARE(HelpWindow::showHelp(prompter, nullptr), first.data());
    QCOMPARE(first->currentPage(), 7);

    // 閉じる unloads it; the next one opens on the greeting page.
    QTest::mouseClick(first->findChild<QAbstractButton *>(u"Cmd_Close"_s), Qt::LeftButton);
    QTRY_VERIFY(first.isNull());
    QVERIFY(!HelpWindow::instance());
    HelpWindow *second = HelpWindow::showHelp(prompter, nullptr);
    QCOMPARE(second->currentPage(), 0);
    QCOMPARE(visiblePanels(*second), QList<int>{0});
}

QTEST_MAIN(HelpTest)
#include "help_test.moc"
