#pragma once

// The main window against the built directory-sim, for whole downloads
// through the window: a keyword search of ラーメン in the first two
// municipalities of 北海道, a data folder of its own per test, and what a
// correct reader takes from the simulator's pages.

#include "app/mainpanel.h"
#include "app/mainwindow.h"
#include "conditions/areaselector.h"
#include "conditions/ticklist.h"
#include "harvest/querybuilder.h"
#include "io/cp932.h"

#include "e2esupport.h"
#include "isolatedsettings.h"
#include "testdatafolder.h"
#include "titledprompter.h"

#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

#include <memory>

namespace narute::testing {

struct KeywordWindow
{
    TitledPrompter prompter;
    ScriptedChooser chooser;
    MainWindow window;

    KeywordWindow()
    {
        window.setPrompter(&prompter);
        window.setFileChooser(&chooser);
        window.Form_Load();
        window.show();
        window.findChild<QRadioButton *>(QStringLiteral("Opt_Sel_1"))->click();
        window.findChild<QLineEdit *>(QStringLiteral("Txt_Key"))->setText(QStringLiteral("ラーメン"));
        TickList *cities = window.panel()->area()->choList();
        cities->topLevelItem(0)->setCheckState(0, Qt::Checked);
        cities->topLevelItem(1)->setCheckState(0, Qt::Checked);
    }

    QStringList logLines() const
    {
        return window.findChild<QPlainTextEdit *>(QStringLiteral("txt_out_main"))
            ->toPlainText()
            .split(u'\n', Qt::SkipEmptyParts);
    }
};

// The simulator and the settings for a whole test class (start() in
// initTestCase), and a fresh data folder for each test (freshData() in init).
class SimulatorRig
{
public:
    bool start()
    {
        m_settings = std::make_unique<IsolatedSettings>();
        qunsetenv("http_proxy");
        qunsetenv("HTTP_PROXY");
        m_sim = std::make_unique<e2e::Simulator>();
        if (!m_sim->ready())
            return false;
        qputenv("NARUTE_DIRECTORY_URL", m_sim->url().toUtf8());
        return true;
    }
    void freshData() { m_data = std::make_unique<TestDataFolder>(); }
    const e2e::Simulator &sim() const { return *m_sim; }

private:
    std::unique_ptr<IsolatedSettings> m_settings;
    std::unique_ptr<e2e::Simulator> m_sim;
    std::unique_ptr<TestDataFolder> m_data;
};

// The lines of a code page 932 CSV file, split at CR LF.
inline QStringList csvLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return cp932::decode(file.readAll()).split(QStringLiteral("\r\n"));
}

// What a correct reader takes from the keyword pages of an area.
inline QStringList truthLines(const QString &area)
{
    const QString target = keywordQueryUrl(QString(), area, QStringLiteral("ラーメン"));
    return e2e::expectedLines(e2e::Simulator::truth(target), QString());
}

} // namespace narute::testing
