#pragma once

#include "downloadrun.h"

#include "base/searchconditions.h"
#include "net/pagetransport.h"
#include "io/filewriteresult.h"

#include <QString>

#include <functional>
#include <memory>

namespace narute {

// Makes the transport of a communication mode; makePageTransport unless a
// test brings its own.
using TransportMaker =
    std::function<std::unique_ptr<PageTransport>(NetMode mode, const ProxySetting &proxy, const TransportLimits &limits)>;

// A download put together: where it reads from and writes to, what fetches
// its pages, and the customer files it keeps out.
struct RunSetup
{
    RunEnvironment environment;
    std::unique_ptr<PageTransport> transport;
    // A customer file that could not be read: the run must not start.
    FileWriteResult exclusionRead;
};

// The Directory service to ask: baseUrl when one is given (narute-cli's
// --base-url), else NARUTE_DIRECTORY_URL when set, else the service's public
// address; trimmed and without a trailing "/".
QString directoryBaseAddress(const QString &baseUrl = QString());

// The one place a download is put together, for the window and narute-cli
// alike: the base address (directoryBaseAddress), the data folder for the
// history, and the transport of the conditions' mode and proxy within the
// limits of the environment (TransportLimits::fromEnvironment), and the
// customer files of the conditions, read in the order given.
RunSetup setUpRun(const SearchConditions &conditions, const QString &dataFolder, const QString &baseUrl = QString(),
                  const TransportMaker &makeTransport = makePageTransport);

} // namespace narute
