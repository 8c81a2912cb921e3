#pragma once

#include "clioptions.h"

#include "store/storeaddress.h"

#include <QTextStream>

namespace narute {

// The shared store narute-cli was given: --store, else NARUTE_STORE; an
// empty address when neither names one, an error when the text is no
// address.
StoreAddressParse cliSharedStore(const CliOptions &options);

// --store-check: connects, makes or upgrades the tables, and prints whether
// the server answers, the schema version and the member name. ExitError when
// the store cannot be used, ExitUsage when none is given.
int runStoreCheck(const CliOptions &options, QTextStream &out, QTextStream &err);

// --publish-exclusions / --withdraw-exclusions: prints how many of the
// file's businesses were added or withdrawn. ExitUsage when no store is
// given or the file cannot be read, ExitError when the store cannot be used.
int runTeamExclusions(const CliOptions &options, QTextStream &out, QTextStream &err);

// --claim and --skip-claimed given without a shared store.
QString teamOptionsNeedStoreText();

} // namespace narute
