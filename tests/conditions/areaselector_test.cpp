#include "conditions/areaselector.h"
#include "conditions/ticklist.h"

#include "fixturedata.h"

#include <QApplication>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

using namespace narute;

class AreaSelectorTest : public QObject
{
    Q_OBJECT

    ReferenceData data = testing::fixtureData();

    static QStringList names(const QList<ConditionRow> &rows)
    {
        QStringList out;
        for (const ConditionRow &r : rows)
            out << r.name;
        return out;
    }

    // The list sorts with the locale's collation.
    static QStringList collated(QStringList list, Qt::SortOrder order)
    {
        std::sort(list.begin(), list.end(),
                  [](const QString &a, const QString &b) { return QString::localeAwareCompare(a, b) < 0; });
        if (order == Qt::DescendingOrder)
            std::reverse(list.begin(), list.end());
        return list;
    }

    static bool styledTicked(const QTreeWidgetItem *item)
    {
        return item->font(TickList::kNameColumn).bold()
            && item->foreground(TickList::kNameColumn).color() == QColor(0, 0, 192);
    }
    static bool styledPlain(const QTreeWidgetItem *item)
    {
        return !item->font(TickList::kNameColumn).bold()
            && item->foreground(TickList::kNameColumn).color() == QColor(0, 0, 0);
    }

private Q_SLOTS:
    void prefectureSwitchRebuildsInFileOrderAndDropsTicks()
    {
        AreaSelector area;
        area.ListViewLoad_Todo(data);
        QCOMPARE(area.prefecture(), u"北海道"_s);
        QCOMPARE(names(area.cities()), (QStringList{u"札幌市中央区"_s, u"函館市"_s, u"小樽市"_s}));
        QCOMPARE(area.cities().at(1).value, u"01202"_s);
        QCOMPARE(area.choList()->tickedCount(), 0);

        area.choList()->setTicked(area.choList()->topLevelItem(0), true);
        area.todoList()->setCurrentItem(area.todoList()->topLevelItem(1)); // as a click does
        QCOMPARE(area.prefecture(), u"東京都"_s);
        // The walk ends at the empty slot: 文京区 behind it is never listed.
        QCOMPARE(names(area.cities()), (QStringList{u"千代田区"_s, u"港区"_s, u"新宿区"_s}));
        QCOMPARE(area.choList()->tickedCount(), 0);
        QVERIFY(area.allCheckFlag());
    }

    void starHeaderTogglesAfterTheFirstClick()
    {
        AreaSelector area;
        area.ListViewLoad_Todo(data);
        TickList &cho = *area.choList();
        // Right after a rebuild the flag is set: the first click clears the
        // (already clear) boxes, the second ticks them all, the third clears.
        const int expectedTicks[] = {0, 3, 0, 3};
        for (int expected : expectedTicks) {
            Q_EMIT cho.header()->sectionClicked(0);
            QCOMPARE(cho.tickedCount(), expected);
            for (const QTreeWidgetItem *item : cho.items())
                QVERIFY(expected ? styledTicked(item) : styledPlain(item));
        }
        // 全てを選択 leaves the flag alone, so the next header click clears.
        area.Cmd_All_NoCheck_Click();
        area.Cmd_All_Check_Click();
        Q_EMIT cho.header()->sectionClicked(0);
        QCOMPARE(cho.tickedCount(), 0);

        // A prefecture without municipalities: the header does nothing.
        area.selectPrefecture(u"空県"_s);
        const bool flag = area.allCheckFlag();
        Q_EMIT cho.header()->sectionClicked(0);
        QCOMPARE(area.allCheckFlag(), flag);
        QCOMPARE(cho.topLevelItemCount(), 0);
    }

    void headerSortReversesOnEveryClickAndSurvivesARebuild()
    {
        AreaSelector area;
        area.ListViewLoad_Todo(data);
        area.selectPrefecture(u"東京都"_s);
        QHeaderView *header = area.choList()->header();

        const QStringList fileOrder = names(area.cities());
        Q_EMIT header->sectionClicked(TickList::kNameColumn);
        QCOMPARE(area.choList()->sortDirection(), Qt::DescendingOrder);
        QCOMPARE(names(area.cities()), collated(fileOrder, Qt::DescendingOrder));

        Q_EMIT header->sectionClicked(TickList::kNameColumn);
        QCOMPARE(area.choList()->sortDirection(), Qt::AscendingOrder);
        QCOMPARE(names(area.cities()), collated(fileOrder, Qt::AscendingOrder));

        // The next prefecture comes up sorted the same way.
        area.selectPrefecture(u"北海道"_s);
        const QStringList hokkaido = {u"札幌市中央区"_s, u"函館市"_s, u"小樽市"_s};
        QCOMPARE(names(area.cities()), collated(hokkaido, Qt::AscendingOrder));

        // The download reads the rows in display order.
        Q_EMIT header->sectionClicked(TickList::kNameColumn);
        area.Cmd_All_Check_Click();
        QCOMPARE(names(area.cities()), collated(hokkaido, Qt::DescendingOrder));
    }

    // The filter box narrows the rows shown; the download still reads every
    // row with its tick, and "*" / 全てを選択 / 選択を解除 reach only the
    // rows shown.
    void filterHidesRowsButKeepsTheirTicks()
    {
        AreaSelector area;
        area.ListViewLoad_Todo(data);
        TickList &cho = *area.choList();
        QLineEdit *filter = area.findChild<QLineEdit *>(u"Txt_Cho_Filter"_s);
        QVERIFY(filter);
        QCOMPARE(filter, area.choFilter());
        QVERIFY(!filter->placeholderText().isEmpty());
        const auto shown = [&] {
            QStringList out;
            for (const QTreeWidgetItem *item : cho.items()) {
                if (!item->isHidden())
                    out << item->text(TickList::kNameColumn);
            }
            return out;
        };
        // In file order, whatever the sort.
        const auto ticked = [&] {
            QStringList out;
            for (const QString &name : {u"札幌市中央区"_s, u"函館市"_s, u"小樽市"_s}) {
                for (const ConditionRow &row : area.cities()) {
                    if (row.checked && row.name == name)
                        out << row.name;
                }
            }
            return out;
        };

        cho.setTicked(cho.topLevelItem(0), true); // 札幌市中央区
        // Typed through an input method, as Japanese is.
        QInputMethodEvent typed;
        typed.setCommitString(u"はこだて"_s);
        QApplication::sendEvent(filter, &typed);
        QCOMPARE(shown(), QStringList{u"函館市"_s});
        QCOMPARE(ticked(), QStringList{u"札幌市中央区"_s});

        area.Cmd_All_Check_Click();
        QCOMPARE(ticked(), (QStringList{u"札幌市中央区"_s, u"函館市"_s}));
        area.Cmd_All_NoCheck_Click();
        QCOMPARE(ticked(), QStringList{u"札幌市中央区"_s});
        // The "*" header: the first click after the rebuild clears, the
        // second ticks what is shown.
        Q_EMIT cho.header()->sectionClicked(0);
        Q_EMIT cho.header()->sectionClicked(0);
        QCOMPARE(ticked(), (QStringList{u"札幌市中央区"_s, u"函館市"_s}));

        // Sorting keeps the filter.
        filter->setText(u"小樽"_s);
        Q_EMIT cho.header()->sectionClicked(TickList::kNameColumn);
        QCOMPARE(shown(), QStringList{u"小樽市"_s});

        // Nothing shown: the "*" header does nothing, as on an empty list.
        filter->setText(u"那覇"_s);
        QVERIFY(shown().isEmpty());
        const bool flag = area.allCheckFlag();
        Q_EMIT cho.header()->sectionClicked(0);
        QCOMPARE(area.allCheckFlag(), flag);

        // Cleared: every row again, ticks as they were.
        filter->clear();
        QCOMPARE(shown().size(), 3);
        QCOMPARE(ticked(), (QStringList{u"札幌市中央区"_s, u"函館市"_s}));

        // Another prefecture shows all its rows and an empty box.
        filter->setText(u"函館"_s);
        area.selectPrefecture(u"東京都"_s);
        QVERIFY(filter->text().isEmpty());
        QCOMPARE(shown().size(), 3);
    }

    void tickStyleFollowsTheBox()
    {
        AreaSelector area;
        area.ListViewLoad_Todo(data);
        QTreeWidgetItem *row = area.choList()->topLevelItem(1);
        QVERIFY(styledPlain(row));
        row->setCheckState(0, Qt::Checked); // what a click on the box does
        QVERIFY(styledTicked(row));
        QVERIFY(styledPlain(area.choList()->topLevelItem(0)));
        row->setCheckState(0, Qt::Unchecked);
        QVERIFY(styledPlain(row));

        area.Cmd_All_Check_Click();
        for (const QTreeWidgetItem *item : area.choList()->items())
            QVERIFY(styledTicked(item));
        area.Cmd_All_NoCheck_Click();
        for (const QTreeWidgetItem *item : area.choList()->items())
            QVERIFY(styledPlain(item));
    }

    // While a run disables the panel, ticked (bold blue) and plain (black)
    // names are drawn in the disabled text colour like every other list.
    void disabledListDrawsEveryNameGreyed()
    {
        QWidget panel; // Pic1, which the window disables
        auto *area = new AreaSelector(&panel);
        area->ListViewLoad_Todo(data);
        TickList *list = area->choList();
        list->setTicked(list->topLevelItem(0), true);
        panel.resize(420, 300);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        panel.setEnabled(false);

        const QImage image = list->viewport()->grab().toImage();
        const QColor disabledText = list->palette().color(QPalette::Disabled, QPalette::Text);
        const int left = list->header()->sectionViewportPosition(TickList::kNameColumn);
        const int width = list->header()->sectionSize(TickList::kNameColumn);
        for (int row : {0, 1}) {
            const QRect rowRect = list->visualItemRect(list->topLevelItem(row));
            const QRect cell = QRect(left, rowRect.top(), width, rowRect.height()).intersected(image.rect());
            int darkest = 255;
            for (int y = cell.top(); y <= cell.bottom(); ++y) {
                for (int x = cell.left(); x <= cell.right(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    darkest = std::min(darkest, c.lightness());
                    // Grey, never tinted: the text colour and the background mix.
                    if (c.blue() - c.red() > 24)
                        QFAIL(qPrintable(u"row %1: tinted pixel %2"_s.arg(row).arg(c.name())));
                }
            }
            QVERIFY2(darkest < 240, "the name is drawn");
            QVERIFY2(darkest >= disabledText.lightness() - 12,
                     qPrintable(u"row %1: darkest %2, disabled text %3"_s.arg(row).arg(darkest).arg(
                         disabledText.lightness())));
        }
        // The items keep their styling; it shows again when the panel returns.
        QVERIFY(styledTicked(list->topLevelItem(0)));
        QVERIFY(styledPlain(list->topLevelItem(1)));
    }

    void listsTurnLightYellowWhileFocused()
    {
        AreaSelector area;
        area.ListViewLoad_Todo(data);
        area.show();
        area.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&area));
        area.todoList()->setFocus();
        QTRY_COMPARE(area.todoList()->palette().color(QPalette::Base), QColor(255, 255, 192));
        area.choList()->setFocus();
        QTRY_COMPARE(area.choList()->palette().color(QPalette::Base), QColor(255, 255, 192));
        QCOMPARE(area.todoList()->palette().color(QPalette::Base), QColor(255, 255, 255));
        // The filter box too, as the other entry boxes.
        area.choFilter()->setFocus();
        QTRY_COMPARE(area.choFilter()->palette().color(QPalette::Base), QColor(255, 255, 192));
        QCOMPARE(area.choList()->palette().color(QPalette::Base), QColor(255, 255, 255));
    }

    // Disabled with the panel, the empty filter box shows its hint greyed,
    // never as dark as typed text.
    void disabledFilterHintIsGreyed()
    {
        QWidget panel;
        auto *area = new AreaSelector(&panel);
        area->ListViewLoad_Todo(data);
        panel.resize(420, 300);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        panel.setEnabled(false);
        QLineEdit *filter = area->choFilter();
        QVERIFY(filter->text().isEmpty() && !filter->placeholderText().isEmpty());

        const QImage image = filter->grab().toImage();
        const QColor disabledText = filter->palette().color(QPalette::Disabled, QPalette::Text);
        // Inside the frame, left of the clear button's place.
        const QRect inner = image.rect().adjusted(4, 4, -image.height(), -4);
        int darkest = 255;
        for (int y = inner.top(); y <= inner.bottom(); ++y) {
            for (int x = inner.left(); x <= inner.right(); ++x)
                darkest = std::min(darkest, image.pixelColor(x, y).lightness());
        }
        QVERIFY2(darkest < 240, "the hint is drawn");
        QVERIFY2(darkest >= disabledText.lightness() - 12,
                 qPrintable(QStringLiteral("darkest %1, disabled text %2").arg(darkest).arg(disabledText.lightness())));
    }

    void emptyPrefectureTableIsReported()
    {
        AreaSelector area;
        QStringList tags;
        area.setErrorReport([&](const QString &, const QString &tag) { tags << tag; });
        ReferenceData empty;
        area.ListViewLoad_Todo(empty);
        QCOMPARE(tags, QStringList{u"F01_RBX_APP_MAIN(ListViewLoad_Todo)"_s});
        QCOMPARE(area.todoList()->topLevelItemCount(), 0);
        QCOMPARE(area.choList()->topLevelItemCount(), 0);
    }
};

QTEST_MAIN(AreaSelectorTest)
#include "areaselector_test.moc"
