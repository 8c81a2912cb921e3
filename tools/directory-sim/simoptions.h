#pragma once

#include "directory-sim/faultplan.h"
#include "directory-sim/forcepolicy.h"
#include "directory-sim/layout.h"
#include "directory-sim/pagequirks.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace narute::sim {

// The command line of directory-sim.
struct SimOptions
{
    QString host = QStringLiteral("127.0.0.1");
    int port = 0;
    QString masterDir;               // empty: the executable's folder
    std::uint64_t seed = 1;
    bool characterReferences = false; // --char-refs
    bool nestedGroups = false;        // --nested-groups
    LayoutMode layout = LayoutMode::Auto;
    QList<ForceRule> force;
    PageQuirks quirks;                // --cap-1000, --cap-5000, --changed-marker, --looping-pager
    QString logFile;
    QList<FaultRule> faults;
    double failRate = 0;
    std::uint64_t failSeed = 1;
    FaultDecision failure{FaultDecision::Drop, 0, 0};
    QString dumpTarget;              // non-empty: print the truth of this target and exit

    // Parses arguments (without the program name). On failure returns
    // nullopt and sets error; --help sets help instead.
    static std::optional<SimOptions> parse(const QStringList &arguments, QString *error, bool *help);
    static QString usage();
};

} // namespace narute::sim
