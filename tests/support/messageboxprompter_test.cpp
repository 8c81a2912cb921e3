/*
 * Exercises MessageBoxPrompter through its real modal QMessageBox. Each case arms a zero-delay
 * single-shot timer before calling prompt(), so the lambda runs inside the box's own event loop.
 * It finds the box through activeModalWidget, records what it shows and clicks a button, which
 * lets prompt() return. The first test checks which captions each PromptButtons value gives and
 * which answer each click returns; the second checks that the box is at least as wide as its bold
 * title plus the frame's extras.
 */
#include "support/messageboxprompter.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace narute;
using namespace Qt::StringLiterals;

class MessageBoxPrompterTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void answersFromTheClickedButton();
    void boxIsWideEnoughForItsTitle();
};

void MessageBoxPrompterTest::answersFromTheClickedButton()
{
    // Each case gives the button set, the caption to click, every caption the box must offer, and
    // what prompt() must return.
    const struct
    {
        PromptButtons buttons;
        QString click;
        QStringList captions;
        bool answer;
    } cases[] = {
        {PromptButtons::Ok, u"OK"_s, {u"OK"_s}, true},
        {PromptButtons::YesNo, u"はい(&Y)"_s, {u"はい(&Y)"_s, u"いいえ(&N)"_s}, true},
        {PromptButtons::YesNo, u"いいえ(&N)"_s, {u"はい(&Y)"_s, u"いいえ(&N)"_s}, false},
        {PromptButtons::OkCancel, u"OK"_s, {u"OK"_s, u"キャンセル"_s}, true},
        {PromptButtons::OkCancel, u"キャンセル"_s, {u"OK"_s, u"キャンセル"_s}, false},
    };
    for (const auto &c : cases) {
        MessageBoxPrompter prompter;
        QString text;
        QString title;
        Qt::TextFormat format = Qt::AutoText;
        QStringList captions;
        // The box is modal: look at it and click once it is up.
        QTimer::singleShot(0, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            text = box->text();
            title = box->windowTitle();
            format = box->textFormat();
            // The captions are collected before any click, because clicking closes the box.
            for (QAbstractButton *button : box->buttons())
                captions << button->text();
            // Only a button whose caption matches exactly, mnemonic marker included, is clicked.
            for (QAbstractButton *button : box->buttons()) {
                if (button->text() == c.click)
                    button->click();
            }
        });
        const bool answer = prompter.prompt(
            Prompt{u"1行目\r\n<b>2行目</b>"_s, u"題名"_s, PromptIcon::Question, c.buttons});
        QCOMPARE(answer, c.answer);
        // CR LF in the prompt text must arrive as a single LF, and the <b> tags must stay as
        // literal characters.
        QCOMPARE(text, u"1行目\n<b>2行目</b>"_s);
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(title, u"題名"_s);
        // Both lists are sorted, so the order of the buttons in the box does not matter.
        captions.sort();
        QStringList expected = c.captions;
        expected.sort();
        QCOMPARE(captions, expected);
    }
}

// The frame shows the title beside its icon and its buttons; a box sized for
// a short text would cut a longer title ("ダウンロ… 数０件").
void MessageBoxPrompterTest::boxIsWideEnoughForItsTitle()
{
    const Prompt prompts[] = {
        {u"検索件数は０件でした。"_s, u"ダウンロード件数０件"_s, PromptIcon::Information, PromptButtons::Ok},
        {u"終了してよろしいですか？"_s, u"終了確認"_s, PromptIcon::Question, PromptButtons::OkCancel},
        {u"短い"_s, u"ダウンロードCSVファイル出力完了のお知らせ"_s, PromptIcon::None, PromptButtons::Ok},
    };
    for (const Prompt &p : prompts) {
        MessageBoxPrompter prompter;
        int width = 0;
        QTimer::singleShot(0, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            // Waiting for exposure makes the width the laid-out one rather than the size before
            // the box is shown.
            QVERIFY(QTest::qWaitForWindowExposed(box));
            width = box->width();
            // The first button is clicked, whichever it is, just to close the box; the answer is
            // not checked here.
            box->buttons().constFirst()->click();
        });
        prompter.prompt(p);
        QFont titleFont = QApplication::font();
        titleFont.setBold(true);
        // Room for the frame's icon and its three buttons, about 30 pixels each.
        const int needed = QFontMetrics(titleFont).horizontalAdvance(p.title) + 4 * 30;
        // On failure the message names the title and both widths.
        QVERIFY2(width >= needed, qPrintable(p.title + u": %1 < %2"_s.arg(width).arg(needed)));
    }
}

QTEST_MAIN(MessageBoxPrompterTest)
#include "messageboxprompter_test.moc"
