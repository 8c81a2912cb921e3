/*
 * Exercises ColumnPanel, the editor of export columns. Each of kColumnPositions positions has a
 * button showing its field's caption and a switch deciding whether that position is output.
 * Dropping one button's drag onto another swaps their fields together with their switches. Every
 * change rebuilds the sample line shown in Txt_Col_Sample, which also reflects the header-line and
 * quoting boxes. Drags are delivered here by sending enter and drop events straight to the target
 * button.
 */
#include "conditions/columnbutton.h"
#include "conditions/columnpanel.h"

#include <QCheckBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>

using namespace narute;
using namespace Qt::StringLiterals;

class ColumnPanelTest : public QObject
{
    Q_OBJECT

    // Delivers a drag of `data` onto the button as the window system would:
    // enter, then drop when the enter was accepted. True when it landed.
    static bool dropOn(ColumnButton *target, QMimeData *data)
    {
        // Both events are aimed at the button's centre.
        const QPoint at = target->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        // A refused enter means the drop event is never sent, just as the window system would not
        // send it.
        if (!enter.isAccepted())
            return false;
        QDropEvent drop(QPointF(at), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &drop);
        return drop.isAccepted();
    }

    static QMimeData *columnDrag(const QString &payload)
    {
        auto *data = new QMimeData;
        data->setText(payload);
        // The payload is set both as text and in ColumnButton's own format; plain text alone is
        // refused, as the foreign drag below shows.
        data->setData(ColumnButton::mimeType(), payload.toLatin1());
        return data;
    }

    static QString sample(const ColumnPanel &panel)
    {
        return panel.findChild<QPlainTextEdit *>(u"Txt_Col_Sample"_s)->toPlainText();
    }

private Q_SLOTS:
    void dropSwapsExactlyTwoPositions()
    {
        ColumnPanel panel;
        panel.show();
        // With position 7 switched off, the swap below shows the switch moving along with the
        // field.
        panel.columnSwitch(7)->click(); // position 7 off, so the switch travels too
        QStringList reports;
        panel.setErrorReport([&](const QString &, const QString &tag) { reports << tag; });

        // The payload names position 3, and the drag is dropped onto position 7.
        std::unique_ptr<QMimeData> drag(columnDrag(u"3"_s));
        QVERIFY(dropOn(panel.columnButton(7), drag.get()));

        const ColumnSet set = panel.columnSet();
        for (int p = 0; p < kColumnPositions; ++p) {
            // After the swap, position 3 holds field 7 and position 7 holds field 3. The off
            // switch moved from 7 to 3, so only position 3 is not output.
            const int field = p == 3 ? 7 : p == 7 ? 3 : p;
            QCOMPARE(set.positions[size_t(p)].field, field);
            QCOMPARE(panel.columnButton(p)->text(), Col_Caption().at(field));
            QCOMPARE(set.positions[size_t(p)].output, p != 3);
        }
        // Grey (192,192,192) marks a position that is off, and white marks one that is on.
        QCOMPARE(panel.columnButton(3)->palette().color(QPalette::Button), QColor(192, 192, 192));
        QCOMPARE(panel.columnButton(7)->palette().color(QPalette::Button), QColor(255, 255, 255));
        // The sample follows the new order 0,1,2,4,5,6,3,8. Field 7 (2-22) is dropped, and
        // 03-3210-5678 now sits after 千代田区神保町.
        QVERIFY(sample(panel).startsWith(u"サンプル会社,FAX兼用,03-3210-9876,222-0091,東京都,千代田区神保町,03-3210-5678,http"_s));

        // Onto itself: nothing moves.
        std::unique_ptr<QMimeData> self(columnDrag(u"5"_s));
        // A drop onto its own button is accepted but leaves the set unchanged.
        QVERIFY(dropOn(panel.columnButton(5), self.get()));
        QCOMPARE(panel.columnSet(), set);

        // Plain text from elsewhere is refused before it lands.
        std::unique_ptr<QMimeData> foreign(new QMimeData);
        foreign->setText(u"3"_s);
        QVERIFY(!dropOn(panel.columnButton(7), foreign.get()));
        QCOMPARE(panel.columnSet(), set);

        // Our own format naming no position is an error of the program.
        std::unique_ptr<QMimeData> broken(columnDrag(u"x"_s));
        // The result of this drop is not checked; only the unchanged set and the single error
        // report are.
        dropOn(panel.columnButton(2), broken.get());
        QCOMPARE(panel.columnSet(), set);
        QCOMPARE(reports, QStringList{u"F01_RBX_APP_MAIN(Cmd_Col_OLEDragDrop)"_s});
    }

    void switchColoursTheButtonAndRebuildsTheSample()
    {
        ColumnPanel panel;
        // By default, all twelve fields are output in field order, unquoted and with no header
        // line.
        QCOMPARE(sample(panel),
                 u"サンプル会社,FAX兼用,03-3210-9876,03-3210-5678,222-0091,東京都,千代田区神保町,2-22,"
                 "http://www.example.co.jp/,info@example.co.jp,サンプルおまかせ！！,小売業"_s);
        // Each click on a switch toggles it, recolours the button and rebuilds the sample.
        panel.columnSwitch(1)->click();
        QCOMPARE(panel.columnButton(1)->palette().color(QPalette::Button), QColor(192, 192, 192));
        QVERIFY(!sample(panel).contains(u"FAX兼用"_s));
        panel.columnSwitch(1)->click();
        QCOMPARE(panel.columnButton(1)->palette().color(QPalette::Button), QColor(255, 255, 255));
        QVERIFY(sample(panel).contains(u"FAX兼用"_s));

        // Header line and quoting show at once.
        for (int p = 2; p < kColumnPositions; ++p)
            panel.columnSwitch(p)->click();
        // Chk_OutTitle adds a header line of captions, and chk_outtype quotes every field. Only
        // fields 0 and 1 are still on here.
        panel.findChild<QCheckBox *>(u"Chk_OutTitle"_s)->click();
        panel.findChild<QCheckBox *>(u"chk_outtype"_s)->click();
        QCOMPARE(sample(panel), u"\"会社名\",\"回線種別\"\n\"サンプル会社\",\"FAX兼用\""_s);

        // Nothing exported: the box is empty.
        panel.columnSwitch(0)->click();
        panel.columnSwitch(1)->click();
        // With every position off, the sample is empty, even with the header box ticked.
        QCOMPARE(sample(panel), QString());

        // resetColumns restores the default ColumnSet and also clears the header-line option.
        panel.resetColumns();
        QCOMPARE(panel.columnSet(), ColumnSet());
        QVERIFY(!panel.withTitle());
    }
};

QTEST_MAIN(ColumnPanelTest)
#include "columnpanel_test.moc"
