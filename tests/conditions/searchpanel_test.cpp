/*
 * Drives the conditions widgets through their public slots and through child widgets found by
 * object name, and checks what they show against the fixture tables. The industry tests cover
 * three things: how the major box filters the middle list, how opening a middle replaces the
 * minors and clears their ticks, and how the scope radios hide the minors. The last two tests
 * cover switching pages in the search-mode panel and how the text boxes behave on focus. Each test
 * builds its own widgets, so no state passes from one test to the next.
 */
#include "conditions/conditionlineedit.h"
#include "conditions/industrypanel.h"
#include "conditions/reportlist.h"
#include "conditions/searchmodepanel.h"
#include "conditions/ticklist.h"

#include "fixturedata.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

using namespace narute;

// Every slot reads the same fixture tables; the empty slot closing each table is where the panels
// must stop, so the counts below leave it out.
class SearchPanelTest : public QObject
{
    Q_OBJECT

    ReferenceData data = testing::fixtureData();

    // Gathers one column of each top-level row in order, so a whole list can be compared in one
    // QCOMPARE.
    static QStringList texts(const QTreeWidget &list, int column)
    {
        QStringList out;
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            out << list.topLevelItem(i)->text(column);
        return out;
    }

    void load(IndustryPanel &panel)
    {
        // Fills the major box first and then loads the middle list, which gives each industry test
        // the すべて state that the first test checks.
        panel.fillMajorCategories(data);
        panel.ListViewLoad_Gyo();
    }

private Q_SLOTS:
    void majorBoxFiltersTheMiddleList()
    {
        IndustryPanel panel;
        load(panel);
        QCOMPARE(panel.majorBox()->itemText(0), u"すべて"_s);
        // The four items are すべて plus the majors 飲食店, 小売業 and 空分類; the empty slot adds no item.
        QCOMPARE(panel.majorBox()->count(), 4);
        // すべて: every middle category in file order, the first one open.
        QCOMPARE(texts(*panel.middleList(), 0), (QStringList{u"食堂"_s, u"書店"_s, u"喫茶店"_s}));
        QCOMPARE(panel.middleName(), u"食堂"_s);
        QCOMPARE(panel.middleId(), u"76"_s);
        QCOMPARE(texts(*panel.minorList(), TickList::kNameColumn), (QStringList{u"そば屋"_s, u"うどん屋"_s}));

        // Index 1 is 飲食店, the first real major after すべて, so 書店 of 小売業 drops out of the middle
        // list.
        panel.selectMajor(1);
        QCOMPARE(texts(*panel.middleList(), 0), (QStringList{u"食堂"_s, u"喫茶店"_s}));
        QCOMPARE(panel.middleName(), u"食堂"_s);

        // A major without middles empties Lsv_Gyo; the minors and their
        // ticks of the middle opened before stay.
        panel.minorList()->setTicked(panel.minorList()->topLevelItem(1), true);
        // Index 3 is 空分類, which no middle row names.
        panel.selectMajor(3);
        QCOMPARE(panel.middleList()->topLevelItemCount(), 0);
        QCOMPARE(panel.minorList()->tickedCount(), 1);
        QCOMPARE(panel.minors().at(1).value, u"762"_s);
    }

    void anotherMiddleClearsTheTicks()
    {
        IndustryPanel panel;
        load(panel);
        // Ticks both minors of 食堂, the middle that load left open.
        panel.Cmd_All_Check_G_Click();
        QCOMPARE(panel.minorList()->tickedCount(), 2);
        // Index 2 is 喫茶店, whose only minor row is 純喫茶 with code 771.
        panel.middleList()->setCurrentItem(panel.middleList()->topLevelItem(2)); // as a click does
        QCOMPARE(texts(*panel.minorList(), TickList::kNameColumn), QStringList{u"純喫茶"_s});
        QCOMPARE(panel.minorList()->tickedCount(), 0);
        QCOMPARE(panel.middleId(), u"77"_s);
    }

    void scopeHidesTheMinorsAndKeepsTheirTicks()
    {
        IndustryPanel panel;
        load(panel);
        panel.show();
        // On the default scope all minors count, and both the minor list and its label stay
        // hidden.
        QVERIFY(panel.allMinors());
        QVERIFY(!panel.minorList()->isVisible());
        QVERIFY(!panel.findChild<QLabel *>(u"Lbl_GyoInfo"_s)->isVisible());

        panel.findChild<QRadioButton *>(u"Opt_Gyo_Chk_1"_s)->click();
        QVERIFY(!panel.allMinors());
        QVERIFY(panel.minorList()->isVisible());
        panel.minorList()->setTicked(panel.minorList()->topLevelItem(0), true);

        panel.findChild<QRadioButton *>(u"Opt_Gyo_Chk_0"_s)->click();
        QVERIFY(!panel.minorList()->isVisible());
        panel.findChild<QRadioButton *>(u"Opt_Gyo_Chk_1"_s)->click();
        // The tick made before the scope went back to all minors is still there once the list
        // shows again.
        QCOMPARE(panel.minorList()->tickedCount(), 1);
    }

    void modeSwitchShowsOnePanelAndKeepsTypedText()
    {
        SearchModePanel modes;
        modes.show();
        QVERIFY(QTest::qWaitForWindowExposed(&modes));
        auto *industry = modes.findChild<QWidget *>(u"Pic_Step1_1"_s);
        auto *keyword = modes.findChild<QWidget *>(u"Pic_Step1_2"_s);
        auto *name = modes.findChild<QWidget *>(u"Pic_Step1_3"_s);
        // Only the industry page shows at first.
        QVERIFY(industry->isVisible() && !keyword->isVisible() && !name->isVisible());

        modes.findChild<QRadioButton *>(u"Opt_Sel_1"_s)->click();
        QCOMPARE(modes.mode(), SearchMode::Keyword);
        QVERIFY(!industry->isVisible() && keyword->isVisible() && !name->isVisible());
        // The text is set before leaving keyword mode, so the return at the end can check that it
        // survived the switch.
        modes.keywordBox()->setText(u"ラーメン"_s);

        modes.findChild<QRadioButton *>(u"Opt_Sel_2"_s)->click();
        QCOMPARE(modes.mode(), SearchMode::CompanyName);
        QVERIFY(name->isVisible() && !keyword->isVisible());
        modes.findChild<QRadioButton *>(u"Opt_Sel_1"_s)->click();
        QCOMPARE(modes.keywordBox()->text(), u"ラーメン"_s);
    }

    void textBoxesSelectAllOnFocusAndTreatEnterAsTab()
    {
        QWidget window;
        auto *first = new ConditionLineEdit(&window);
        auto *next = new ConditionLineEdit(&window);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(first);
        layout->addWidget(next);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        first->setText(u"ラーメン"_s);
        next->setFocus();
        QTRY_VERIFY(next->hasFocus());
        // Focus moves to next first, so this call is a real focus-in on first; that focus-in
        // selects all of its text and turns its base colour yellow.
        first->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(first->hasFocus());
        QCOMPARE(first->selectedText(), u"ラーメン"_s);
        QCOMPARE(first->palette().color(QPalette::Base), QColor(255, 255, 192));

        // Return moves focus on just as Tab does and leaves the text unchanged; the focus-out
        // restores the white base.
        QTest::keyClick(first, Qt::Key_Return);
        QTRY_VERIFY(next->hasFocus());
        QCOMPARE(first->text(), u"ラーメン"_s);
        QCOMPARE(first->palette().color(QPalette::Base), QColor(255, 255, 255));

        next->setText(u"山田商店"_s);
        QTest::keyClick(next, Qt::Key_Backtab, Qt::ShiftModifier);
        QTRY_VERIFY(first->hasFocus());
        QTest::keyClick(first, Qt::Key_Tab);
        QTRY_VERIFY(next->hasFocus());
        QCOMPARE(next->selectedText(), u"山田商店"_s);
        // Typing over the selection that Tab focus made replaces the whole text.
        QTest::keyClick(next, Qt::Key_X);
        QCOMPARE(next->text(), u"x"_s);
    }
};

QTEST_MAIN(SearchPanelTest)
#include "searchpanel_test.moc"
