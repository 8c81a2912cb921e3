/*
 * Drives NetInfoDialog, the network settings dialog, through Qt Test. Each case builds the dialog
 * from a NetworkSettings value with DialogFixture, whose ScriptedPrompter records message boxes in
 * prompter.shown instead of showing them. initTestCase sends the per-user store into a temporary
 * folder, and init empties that store before each case, so a check on "SETUP/NET_Mode" shows
 * whether the dialog saved. Widgets are looked up by object name and operated with QTest clicks
 * and key presses. Colours are read from the widget palettes.
 */
#include "scriptedprompter.h"
#include "settings/netinfodialog.h"
#include "support/programinfo.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace narute;
using namespace Qt::StringLiterals;

namespace {

// These are the colours the cases below expect: kGrey for a disabled proxy box, kWhite when it is
// enabled, kYellow while it has focus, kLabel for labels at rest, and kRed for the label of the
// focused group.
const QColor kGrey(224, 224, 224);
const QColor kWhite(255, 255, 255);
const QColor kYellow(255, 255, 192);
const QColor kLabel(64, 64, 64);
const QColor kRed(255, 0, 0);

struct DialogFixture
{
    testing::ScriptedPrompter prompter;
    // The dialog is declared after the prompter it is given, so it is destroyed first.
    std::unique_ptr<NetInfoDialog> dialog;

    explicit DialogFixture(const NetworkSettings &current)
        : dialog(std::make_unique<NetInfoDialog>(current, prompter))
    {
    }
    // The keyboard and focus cases need an active window. This returns false if the window is not
    // active within QTest's wait, and callers QVERIFY the result.
    bool showActive()
    {
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        return QTest::qWaitForWindowActive(dialog.get());
    }
    template<typename T = QWidget>
    T *child(const QString &name) const
    {
        // findChild matches on both object name and type, and returns nullptr when no child
        // matches.
        return dialog->findChild<T *>(name);
    }
    QRadioButton *option(const QString &name) const { return child<QRadioButton>(name); }
    QLineEdit *proxyBox() const { return child<QLineEdit>(u"Txt_Pro"_s); }
    QColor boxColour() const { return proxyBox()->palette().color(QPalette::Base); }
    QColor labelColour(const QString &name) const
    {
        return child<QLabel>(name)->palette().color(QPalette::WindowText);
    }
    void click(const QString &name) { QTest::mouseClick(child(name), Qt::LeftButton); }
};

} // namespace

class NetInfoDialogTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void showsTheValuesInForce();
    void proxyButtonsShowTheLastStoredName();
    void proxyWithoutNameIsRefused();
    void closeSavesTheChosenValues();
    void enterMovesTheFocusOn();
    void onlyCloseButtonCloses();
    void focusColours();
    void unsavedValuesStillApply();

private:
    QTemporaryDir m_store;
};

void NetInfoDialogTest::initTestCase()
{
    // The per-user store of this test lives in a folder of its own.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_store.isValid());
    // This has to run before any QSettings is built. Test mode keeps QStandardPaths away from the
    // account's real folders.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_store.path());
}

void NetInfoDialogTest::init()
{
    // Clearing the store before each case makes the later contains checks show only what that case
    // saved.
    QSettings(u"kestrow"_s, u"RBX_APP_PRO_TRY"_s).clear();
}

void NetInfoDialogTest::showsTheValuesInForce()
{
    // Each row gives the stored values and what the dialog must show. In the second row the proxy
    // flag is off, so the box is empty and disabled even though a name is stored. An Unknown mode
    // checks Opt_Type_0.
    const struct
    {
        NetworkSettings stored;
        QString mode;
        QString proxy;
        QString name;
        bool boxEnabled;
    } cases[] = {
        {{NetMode::C, true, u"proxy.example:8080"_s}, u"Opt_Type_2"_s, u"Opt_Pro_1"_s, u"proxy.example:8080"_s, true},
        {{NetMode::B, false, u"proxy.example:8080"_s}, u"Opt_Type_1"_s, u"Opt_Pro_0"_s, QString(), false},
        {{NetMode::Unknown, false, u"p:1"_s}, u"Opt_Type_0"_s, u"Opt_Pro_0"_s, QString(), false},
    };
    for (const auto &c : cases) {
        DialogFixture f(c.stored);
        QVERIFY(f.option(c.mode)->isChecked());
        QVERIFY(f.option(c.proxy)->isChecked());
        QCOMPARE(f.proxyBox()->text(), c.name);
        QCOMPARE(f.proxyBox()->isEnabled(), c.boxEnabled);
        QCOMPARE(f.boxColour(), c.boxEnabled ? kWhite : kGrey);
    }
    // A default value is enough here, because only the title and modality are checked.
    DialogFixture f({});
    QCOMPARE(f.dialog->windowTitle(), u"企業･顧客リスト作成ツール　TARVO ナルテ　通信設定"_s);
    QVERIFY(f.dialog->isModal());
}

void NetInfoDialogTest::proxyButtonsShowTheLastStoredName()
{
    DialogFixture f({NetMode::A, true, u"stored.example:3128"_s});
    QVERIFY(f.showActive());
    // selectAll followed by typing replaces the stored name with an edit that is never saved.
    f.proxyBox()->selectAll();
    QTest::keyClicks(f.proxyBox(), u"typed.example"_s);

    // Choosing no proxy empties the box and disables it.
    f.click(u"Opt_Pro_0"_s);
    QCOMPARE(f.proxyBox()->text(), QString());
    QVERIFY(!f.proxyBox()->isEnabled());
    QCOMPARE(f.boxColour(), kGrey);

    f.click(u"Opt_Pro_1"_s);
    // Choosing the proxy again brings back the name the dialog was built with, not the text typed
    // before.
    QCOMPARE(f.proxyBox()->text(), u"stored.example:3128"_s);
    QVERIFY(f.proxyBox()->isEnabled());
    QCOMPARE(f.boxColour(), kWhite);
}

void NetInfoDialogTest::proxyWithoutNameIsRefused()
{
    const Prompt warning{u"プロキシサーバ名が指定されてません。"_s, productTitle(), PromptIcon::Exclamation,
                         PromptButtons::Ok};
    // An empty value, ASCII spaces and full-width spaces all count as no name, so the check trims
    // ideographic spaces too.
    for (const QString &typed : {QString(), u"   "_s, u"　　"_s}) {
        DialogFixture f({});
        QVERIFY(f.showActive());
        f.click(u"Opt_Pro_1"_s);
        f.proxyBox()->insert(typed); // keyClicks types ASCII only
        f.click(u"Cmd_Close"_s);

        // Exactly one warning is shown. The dialog stays open with focus back in the box, nothing
        // is stored, and settings() still holds the default.
        QCOMPARE(f.prompter.shown, QList<Prompt>{warning});
        QVERIFY(f.dialog->isVisible());
        QCOMPARE(f.dialog->focusWidget(), f.proxyBox());
        QVERIFY(!QSettings(u"kestrow"_s, u"RBX_APP_PRO_TRY"_s).contains(u"SETUP/NET_Mode"_s));
        QCOMPARE(f.dialog->settings(), NetworkSettings{});
    }
}

void NetInfoDialogTest::closeSavesTheChosenValues()
{
    {
        DialogFixture f({});
        QVERIFY(f.showActive());
        f.click(u"Opt_Type_2"_s);
        f.click(u"Opt_Pro_1"_s);
        // The expected value below has no surrounding spaces, so the name is trimmed before it is
        // kept.
        QTest::keyClicks(f.proxyBox(), u"  proxy.local:8080  "_s);
        f.click(u"Cmd_Close"_s);

        QVERIFY(f.prompter.shown.isEmpty());
        QVERIFY(!f.dialog->isVisible());
        // Closing with Cmd_Close accepts the dialog.
        QCOMPARE(f.dialog->result(), int(QDialog::Accepted));
        const NetworkSettings chosen{NetMode::C, true, u"proxy.local:8080"_s};
        QCOMPARE(f.dialog->settings(), chosen);
        QCOMPARE(NetworkSettings::load(), chosen);
    }
    // Choosing 指定なし clears the stored name.
    DialogFixture f(NetworkSettings::load());
    QVERIFY(f.showActive());
    f.click(u"Opt_Pro_0"_s);
    f.click(u"Cmd_Close"_s);
    // With the flag off, the stored name is saved as an empty string.
    QCOMPARE(NetworkSettings::load(), (NetworkSettings{NetMode::C, false, QString()}));
}

void NetInfoDialogTest::enterMovesTheFocusOn()
{
    // For each starting widget and for both Return and Enter, the key must move focus to another
    // widget rather than press a default button. The dialog stays open, shows no prompt and saves
    // nothing.
    for (const QString &start : {u"Txt_Pro"_s, u"Opt_Type_1"_s, u"Opt_Pro_1"_s}) {
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            DialogFixture f({NetMode::B, true, u"proxy.example:8080"_s});
            QVERIFY(f.showActive());
            QWidget *from = f.child(start);
            from->setFocus(Qt::TabFocusReason);
            QCOMPARE(QApplication::focusWidget(), from);

            QTest::keyClick(from, key);
            QVERIFY2(QApplication::focusWidget() != from, qPrintable(start));
            QVERIFY2(f.dialog->isVisible(), qPrintable(start));
            QVERIFY(f.prompter.shown.isEmpty());
            QVERIFY(!QSettings(u"kestrow"_s, u"RBX_APP_PRO_TRY"_s).contains(u"SETUP/NET_Mode"_s));
        }
    }
}

void NetInfoDialogTest::onlyCloseButtonCloses()
{
    DialogFixture f({});
    QVERIFY(f.showActive());
    // close() returns false because the close request is refused, and Escape is ignored as well.
    // Only Cmd_Close ends the dialog.
    QVERIFY(!f.dialog->close());
    QVERIFY(f.dialog->isVisible());
    QTest::keyClick(f.dialog.get(), Qt::Key_Escape);
    QVERIFY(f.dialog->isVisible());
    QVERIFY(!QSettings(u"kestrow"_s, u"RBX_APP_PRO_TRY"_s).contains(u"SETUP/NET_Mode"_s));

    f.click(u"Cmd_Close"_s);
    QVERIFY(!f.dialog->isVisible());
}

void NetInfoDialogTest::focusColours()
{
    DialogFixture f({NetMode::A, true, u"proxy.example:8080"_s});
    QVERIFY(f.showActive());
    // Focus starts on the button, so no label is highlighted.
    f.child(u"Cmd_Close"_s)->setFocus(Qt::TabFocusReason);
    for (const QString &label : {u"Lbl_type"_s, u"Lbl_Pro"_s, u"Lbl_Pro_Name"_s})
        QCOMPARE(f.labelColour(label), kLabel);

    f.proxyBox()->setFocus(Qt::TabFocusReason);
    QCOMPARE(f.boxColour(), kYellow);
    // Giving the box focus selects all of its text, and its label turns red.
    QCOMPARE(f.proxyBox()->selectedText(), u"proxy.example:8080"_s);
    QCOMPARE(f.labelColour(u"Lbl_Pro_Name"_s), kRed);

    // When focus moves to a mode option, the box goes back to white and the red highlight moves to
    // the mode group's label.
    f.option(u"Opt_Type_1"_s)->setFocus(Qt::TabFocusReason);
    QCOMPARE(f.boxColour(), kWhite);
    QCOMPARE(f.labelColour(u"Lbl_Pro_Name"_s), kLabel);
    QCOMPARE(f.labelColour(u"Lbl_type"_s), kRed);
    QCOMPARE(f.labelColour(u"Lbl_Pro"_s), kLabel);

    f.option(u"Opt_Pro_0"_s)->setFocus(Qt::TabFocusReason);
    QCOMPARE(f.labelColour(u"Lbl_type"_s), kLabel);
    QCOMPARE(f.labelColour(u"Lbl_Pro"_s), kRed);
}

void NetInfoDialogTest::unsavedValuesStillApply()
{
    // A store that cannot be written: its folder would have to be a file.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, u"/dev/null/store"_s);
    DialogFixture f({});
    QVERIFY(f.showActive());
    f.click(u"Opt_Type_1"_s);
    f.click(u"Cmd_Close"_s);
    // The path is restored before the checks, because a failed check would end the case and leave
    // later cases pointing at the unwritable store.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_store.path());

    // The single warning says the values were not saved but stay in force until the program exits.
    // The dialog still closes, and settings() holds the chosen mode B.
    QCOMPARE(f.prompter.shown.size(), 1);
    QCOMPARE(f.prompter.shown.first().text,
             u"通信設定を保存できませんでした。\r\nこの設定はプログラムを終了するまで有効です。"_s);
    QCOMPARE(f.prompter.shown.first().icon, PromptIcon::Exclamation);
    QVERIFY(!f.dialog->isVisible());
    QCOMPARE(f.dialog->settings(), (NetworkSettings{NetMode::B, false, QString()}));
}

QTEST_MAIN(NetInfoDialogTest)
#include "netinfodialog_test.moc"
