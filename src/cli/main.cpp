/*
 * Entry point of narute-cli: SIGINT, SIGTERM and SIGHUP only set a shared atomic flag, and runCli
 * receives the arguments without the program name, the standard streams, that flag and whether
 * stderr is a terminal.
 */
#include "climain.h"

#include <QCoreApplication>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

std::atomic<bool> g_interrupted{false};

extern "C" void onInterrupt(int)
{
    g_interrupted = true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("narute-cli"));
    std::signal(SIGINT, onInterrupt);
    std::signal(SIGTERM, onInterrupt);
    std::signal(SIGHUP, onInterrupt);

    QTextStream out(stdout);
    QTextStream err(stderr);
    const bool terminal = isatty(fileno(stderr)) != 0;
    return narute::runCli(QCoreApplication::arguments().mid(1), out, err, g_interrupted, terminal);
}
