// Draws the main window in each search mode (and in its error state when no
// directory is named), and the progress dialog during
// a download when NARUTE_DIRECTORY_URL names a running directory-sim, into
// PNG files, for looking at the layout by eye (run it under Xvfb):
//
//   xvfb-run -a -s "-screen 0 1400x1000x24" build/tests/gui/narute_screenshots OUTDIR
//
// Not a test: it checks nothing and is not registered with CTest. Every
// question is answered Yes/OK and the CSV goes to OUTDIR/download.csv.

#include "app/appearance.h"
#include "app/downloadsession.h"
#include "app/filechooser.h"
#include "app/mainpanel.h"
#include "app/mainwindow.h"
#include "app/progressdialog.h"
#include "conditions/areaselector.h"
#include "conditions/conditionlineedit.h"
#include "conditions/industrypanel.h"
#include "conditions/searchmodepanel.h"
#include "conditions/ticklist.h"
#include "harvest/prompt.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QRadioButton>
#include <QTest>

#include <cstdio>

using namespace narute;
using namespace Qt::StringLiterals;

namespace {

class YesPrompter final : public Prompter
{
public:
    bool prompt(const Prompt &p) override
    {
        std::fprintf(stderr, "[%s] %s\n", qUtf8Printable(p.title), qUtf8Printable(p.text));
        return true;
    }
};

class FolderChooser final : public FileChooser
{
public:
    explicit FolderChooser(QString folder) : m_folder(std::move(folder)) {}
    QString askSavePath(const QString &, const QString &) override { return m_folder + u"/download.csv"_s; }

private:
    QString m_folder;
};

void save(QWidget *widget, const QString &path)
{
    QTest::qWait(200);
    widget->grab().save(path);
    std::fprintf(stderr, "wrote %s\n", qUtf8Printable(path));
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
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    std::fprintf(stderr, "window %dx%d (minimum %dx%d)\n", window.width(), window.height(),
                 window.minimumSizeHint().width(), window.minimumSizeHint().height());
    save(&window, out + u"/main-industry.png"_s);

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

    if (qEnvironmentVariableIsEmpty("NARUTE_DIRECTORY_URL")) {
        window.enterErrorState();
        save(&window, out + u"/main-error.png"_s);
        return 0;
    }

    // A keyword run over a few municipalities of the first prefecture.
    search->findChild<QRadioButton *>(u"Opt_Sel_1"_s)->click();
    AreaSelector *area = window.panel()->area();
    area->Cmd_All_NoCheck_Click();
    for (int i = 0; i < 3 && i < area->choList()->topLevelItemCount(); ++i)
        area->choList()->setTicked(area->choList()->topLevelItem(i), true);
    window.setPauseScale(0.3);
    window.Cmd_DownLoad_Click();
    ProgressDialog *dialog = window.session()->progressDialog();
    QElapsedTimer clock;
    clock.start();
    while (!dialog->isVisible() && clock.elapsed() < 10000)
        QTest::qWait(50);
    QTest::qWait(2500);
    save(dialog, out + u"/progress.png"_s);
    save(&window, out + u"/main-during-run.png"_s);
    while (window.isDownloading() && clock.elapsed() < 120000)
        QTest::qWait(100);
    save(&window, out + u"/main-after-run.png"_s);
    return 0;
}
