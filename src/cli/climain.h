#pragma once

#include "harvest/runsetup.h"

#include <QStringList>
#include <QTextStream>

#include <atomic>

namespace narute {

// Exit statuses of narute-cli.
enum CliExit { ExitNormal = 0, ExitUsage = 2, ExitError = 3, ExitStopped = 4 };

// The whole of narute-cli for the given arguments (without the program
// name), writing to out and err; interrupt turns true on Ctrl+C. Tests may
// bring their own transports.
int runCli(const QStringList &arguments, QTextStream &out, QTextStream &err,
           const std::atomic<bool> &interrupt, bool progressBar,
           const TransportMaker &makeTransport = makePageTransport);

} // namespace narute
