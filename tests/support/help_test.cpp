/*
 * Exercises the help window and the helpers it uses. A UrlCatcher registered for https in init
 * stands in for the browser, so link clicks can be seen without opening anything. The tests cover
 * a few things in turn. The page buttons act as a single choice that shows one panel. The version
 * page lays out its lines correctly. The text matches the run's pauses. Open_URL warns when it is
 * refused. showHelp keeps one window and centres it through centredWithin. cleanup deletes any
 * window a test left, so each showHelp starts from nothing.
 */
#include "scriptedprompter.h"
#include "support/helppages.h"
#include "support/helpwindow.h"
#include "support/openurl.h"
#include "support/programinfo.h"
#include "support/windowplacement.h"

#include <QAbstractButton>
#include <QDesktopServices>
#include <QLabel>
#include <QPointer>
#include <QScreen>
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
    // QDesktopServices calls this by the slot name "open" through the meta-object, so it must stay
    // a slot with this name.
    void open(const QUrl &url) { opened << url; }
};

// Panels are found by object name, and an index without a panel is left out of the result.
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
    void pausesAreDescribedAsTheRunMakesThem();
    void openUrlWarnsWhenRefused();
    void oneWindowAtATime();
    void placementStaysOnTheScreen();
    void opensCentredOnItsOwner();

private:
    UrlCatcher m_browser;
};

void HelpTest::init()
{
    // The handler is registered for https only, so an http URL would not reach the catcher.
    QDesktopServices::setUrlHandler(u"https"_s, &m_browser, "open");
    m_browser.opened.clear();
}

void HelpTest::cleanup()
{
    QDesktopServices::unsetUrlHandler(u"https"_s);
    // Deleting the remaining instance, or nullptr when there is none, keeps a window from one test
    // out of the next.
    delete HelpWindow::instance();
}

void HelpTest::pageButtonsShowOnePanel()
{
    testing::ScriptedPrompter prompter;
    HelpWindow window(prompter);
    window.show();
    QCOMPARE(visiblePanels(window), QList<int>{0});
    QVERIFY(pageButton(window, 0)->isChecked());

    // Repeated clicks on 3 and 5 check that choosing the current page keeps it shown. The check
    // after each click confirms that exactly one button is checked.
    for (int page : {3, 3, 11, 0, 10, 12, 5, 5}) {
        QTest::mouseClick(pageButton(window, page), Qt::LeftButton);
        QCOMPARE(visiblePanels(window), QList<int>{page});
        QCOMPARE(window.currentPage(), page);
        for (int i = 0; i < kHelpPageCount; ++i)
            QCOMPARE(pageButton(window, i)->isChecked(), i == page);
    }

    // Every text page has its text (the pages travel as resources of the
    // library and must reach the program), under its button's caption.
    for (int i = 0; i < kHelpPageCount; ++i) {
        // The version page has no text browser, so it is skipped here and its caption is checked
        // on its own below.
        if (i == kHelpVersionPage)
            continue;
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
    // The maker and the home page follow their captions as the version
    // follows its own, and all three lines start at the same edge.
    auto *versionLine = window.findChild<QLabel *>(u"txt_Ver"_s);
    // The caption is the other label whose vertical centre lies within 4 px of the value's. The
    // value must start no more than one space plus 2 px after the caption's natural width ends.
    const int gap = versionLine->fontMetrics().horizontalAdvance(u' ');
    for (const QString &name : {u"txt_comp"_s, u"txt_URL"_s}) {
        auto *value = window.findChild<QWidget *>(name);
        QLabel *caption = nullptr;
        for (QLabel *label : value->parentWidget()->findChildren<QLabel *>()) {
            if (label != value && std::abs(label->geometry().center().y() - value->geometry().center().y()) < 4)
                caption = label;
        }
        QVERIFY2(caption, qPrintable(name));
        QCOMPARE(caption->x(), versionLine->x());
        QVERIFY2(value->x() - (caption->x() + caption->sizeHint().width()) <= gap + 2,
                 qPrintable(u"%1 at %2 after a caption ending at %3"_s.arg(name).arg(value->x()).arg(
                     caption->x() + caption->sizeHint().width())));
    }

    auto *link = window.findChild<QAbstractButton *>(u"txt_URL"_s);
    QCOMPARE(link->text(), homePageUrl());
    QTest::mouseClick(link, Qt::LeftButton);
    // The click must reach the URL handler without any warning prompt, and the help window stays
    // open.
    QCOMPARE(m_browser.opened, QList<QUrl>{QUrl(homePageUrl())});
    QVERIFY(prompter.shown.isEmpty());
    QVERIFY(window.isVisible());
}

// The run waits 3 seconds before every tenth page (one more second before
// every thirtieth) and 3 seconds after each municipality; the help must not
// promise a pause between every two pages.
void HelpTest::pausesAreDescribedAsTheRunMakesThem()
{
    testing::ScriptedPrompter prompter;
    HelpWindow window(prompter);
    QString all;
    for (int i = 0; i < kHelpVersionPage; ++i)
        all += window.findChild<QTextBrowser *>(u"Pic_HELP_%1"_s.arg(i))->toPlainText();
    // The phrases checked are those that would describe a pause between every two pages and the
    // one that matches the run's actual timing.
    QVERIFY(!all.contains(u"1〜3秒"_s));
    QVERIFY(!all.contains(u"ページを読むたびに"_s));
    QVERIFY(all.contains(u"10ページ読むごとに3秒（30ページごとにはさらに1秒）"_s));
}

void HelpTest::openUrlWarnsWhenRefused()
{
    // An empty URL and a malformed one must both fail with this exact warning. A valid https URL
    // opens through the catcher with no prompt.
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
    // A second call returns the same window unchanged, still on page 7.
    QCOMPARE(HelpWindow::showHelp(prompter, nullptr), first.data());
    QCOMPARE(first->currentPage(), 7);

    // 閉じる unloads it; the next one opens on the greeting page.
    QTest::mouseClick(first->findChild<QAbstractButton *>(u"Cmd_Close"_s), Qt::LeftButton);
    // QTRY is used because the window is deleted later in the event loop, not during the click.
    QTRY_VERIFY(first.isNull());
    QVERIFY(!HelpWindow::instance());
    HelpWindow *second = HelpWindow::showHelp(prompter, nullptr);
    QCOMPARE(second->currentPage(), 0);
    QCOMPARE(visiblePanels(*second), QList<int>{0});
}

void HelpTest::placementStaysOnTheScreen()
{
    // Worked cases: 900×680 over a 1350×688 owner centres at (675−450, 344−340) = (225, 4). Over
    // the left owner, 160−450 clamps to x 0 and 360−300 gives y 60. Near the bottom, y 500 would
    // end at 800, so it moves up to 728−300 = 428. A window larger than the screen shrinks to fill
    // it.
    const QRect screen(0, 0, 1366, 728);
    const struct
    {
        const char *name;
        QSize size;
        QRect over;
        QRect placed;
    } cases[] = {
        {"centred on the owner", {900, 680}, {0, 0, 1350, 688}, {225, 4, 900, 680}},
        {"owner near the left edge", {900, 600}, {-40, 160, 400, 400}, {0, 60, 900, 600}},
        {"owner near the bottom", {400, 300}, {600, 500, 300, 300}, {550, 428, 400, 300}},
        {"larger than the screen", {1500, 900}, {100, 100, 600, 400}, {0, 0, 1366, 728}},
    };
    for (const auto &c : cases) {
        if (centredWithin(c.size, c.over, screen) != c.placed)
            QFAIL(c.name);
    }
}

void HelpTest::opensCentredOnItsOwner()
{
    testing::ScriptedPrompter prompter;
    QWidget owner;
    const QRect available = owner.screen()->availableGeometry();
    // In the middle of the screen, so the help window can be centred on it.
    owner.resize(available.size() / 2);
    // Half the available size, moved up and left by a quarter, puts the owner in the middle of the
    // screen.
    owner.move(available.center() - QPoint(available.width() / 4, available.height() / 4));
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));

    HelpWindow *help = HelpWindow::showHelp(prompter, &owner);
    QVERIFY(QTest::qWaitForWindowExposed(help));
    QVERIFY(available.contains(help->frameGeometry()));
    // The help window must stay inside the available area and share the owner's centre within 2
    // px.
    QVERIFY((help->frameGeometry().center() - owner.frameGeometry().center()).manhattanLength() <= 2);
}

QTEST_MAIN(HelpTest)
#include "help_test.moc"
