/*
 * Starts the directory simulator: parses options, loads the master files, builds the Site, then
 * either prints the truth JSON for one target and exits or serves HTTP until SIGTERM or SIGINT.
 * Exit status is 0 for help, a dump or a clean stop, 2 for bad options, and 1 when the master
 * data, the log file or the listening socket fails.
 */
#include "directory-sim/masterdata.h"
#include "directory-sim/requestlog.h"
#include "directory-sim/simoptions.h"
#include "directory-sim/simserver.h"
#include "directory-sim/site.h"
#include "directory-sim/truthwriter.h"

#include <QCoreApplication>
#include <QJsonDocument>

#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <thread>

using namespace narute::sim;
using namespace Qt::StringLiterals;

namespace {

void printErr(const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stderr);
    std::fputc('\n', stderr);
}

} // namespace

int main(int argc, char **argv)
{
    // SIGTERM and SIGINT are taken by the main thread alone (sigwait below);
    // every thread started from here on inherits the mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Ignoring SIGPIPE makes a write to a closed client connection fail with an error instead of
    // ending the process.
    std::signal(SIGPIPE, SIG_IGN);

    QCoreApplication app(argc, argv);
    QString error;
    bool help = false;
    const auto options = SimOptions::parse(app.arguments().mid(1), &error, &help);
    if (help) {
        std::fputs(SimOptions::usage().toLocal8Bit().constData(), stdout);
        return 0;
    }
    if (!options) {
        printErr(u"directory-sim: "_s + error);
        printErr(SimOptions::usage());
        return 2;
    }

    // Without a master directory option, the files are read from the directory holding the
    // executable.
    const QString masterDir = options->masterDir.isEmpty() ? QCoreApplication::applicationDirPath() : options->masterDir;
    auto master = MasterData::load(masterDir, &error);
    if (!master) {
        printErr(u"directory-sim: "_s + error);
        return 1;
    }
    DataSet data(std::move(*master), options->seed);
    data.setCharacterReferences(options->characterReferences);
    data.setNestedGroups(options->nestedGroups);
    const Site site(std::move(data), options->layout, ForcePolicy(options->force), options->quirks);

    if (!options->dumpTarget.isEmpty()) {
        // Auto has no single layout, so a dump under it uses layout B.
        const Layout layout = options->layout == LayoutMode::A ? Layout::A : Layout::B;
        const QJsonObject truth = TruthWriter(site).forTarget(QueryTarget::parse(options->dumpTarget.toUtf8()), layout);
        std::fputs(QJsonDocument(truth).toJson(QJsonDocument::Indented).constData(), stdout);
        return 0;
    }

    RequestLog log;
    if (!options->logFile.isEmpty() && !log.open(options->logFile, &error)) {
        printErr(u"directory-sim: "_s + error);
        return 1;
    }
    FaultPlan faults(options->faults, options->failRate, options->failSeed, options->failure);
    SimServer server(site, faults, log.isOpen() ? &log : nullptr);
    // The printed port is the one bindTo returns, which can differ from the port option; a
    // negative value means the bind failed.
    const int port = server.bindTo(options->host.toStdString(), options->port);
    if (port < 0) {
        printErr(u"directory-sim: cannot listen on %1:%2"_s.arg(options->host).arg(options->port));
        return 1;
    }
    std::thread serving([&server] { server.serve(); });
    server.waitRunning(5000);
    std::printf("directory-sim listening on http://%s:%d\n", options->host.toLocal8Bit().constData(), port);
    std::fflush(stdout);

    int signal = 0;
    // The main thread sleeps here until a stop signal arrives, then stops the server and waits for
    // the serving thread before exiting.
    sigwait(&stopSignals, &signal);
    server.shutdown();
    serving.join();
    std::fputs("directory-sim stopped\n", stderr);
    return 0;
}
