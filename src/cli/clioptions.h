#pragma once

#include "base/netmode.h"
#include "output/exportformat.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace narute {

// Working on an earlier run's journal instead of a new download.
enum class JournalAction {
    None,
    Resume,  // --resume: continue the run where it stopped
    Recover, // --recover: save its records without fetching
};

// What narute-cli was asked to do, as given on its command line.
struct CliOptions
{
    QString keyword;
    QString company;
    QString industry;        // middle category name
    QString major;           // major category name, optional
    QStringList minors;      // chosen minor categories; none = 全て
    QString prefecture;
    QStringList cities;
    bool allCities = false;
    QString out;             // CSV file; empty = the proposed name in the working folder
    ExportFormat format = ExportFormat::Cp932;
    bool formatGiven = false;
    QList<int> columns;      // exported fields in order; empty = all twelve
    bool title = false;
    bool quote = false;
    bool faxOnly = false;
    bool mailOnly = false;
    int dup = 0;
    std::optional<NetMode> mode; // unset = the saved setting
    QString proxy;
    bool highSpeed = false;
    bool fetchOnce = false;  // the area's first page is requested once
    bool splitOverCap = false; // an area over the cap is read again in parts
    bool politeRetry = false; // busy answers are waited out and the page asked for again
    QString stats;           // where the run's counts go, a line every ten seconds; empty = nowhere
    QString baseUrl;
    QString masterDir;
    JournalAction journalAction = JournalAction::None;
    QString journalRun;      // the run's start time as its history entry has it; empty = the newest
    bool skipSaved = false;      // leave out listings saved before
    QStringList exclude;         // customer files whose listings are left out
    bool dupNormalised = false;  // duplicate rule through spelling variants
    QString coverage;            // where the table of what each area read goes; empty = nowhere
    // Store actions instead of a download.
    bool savedCount = false;
    bool forgetSaved = false;
    // Saved conditions: read from a file instead of the search flags, or
    // written to one instead of downloading.
    QString conditionsFile;
    QString saveConditions;
    // The team's shared store: --store URL (else NARUTE_STORE, read where
    // the run is set up); --store-check tells whether it answers instead of
    // downloading.
    QString store;
    bool storeCheck = false;
    // --claim DAYS: what the run keeps is the member's for so many days
    // (0: no claims); --skip-claimed leaves out what other members hold.
    int claimDays = 0;
    bool skipClaimed = false;
    // A customer file added to, or withdrawn from, the team's exclusion
    // entries instead of downloading.
    QString publishExclusions;
    QString withdrawExclusions;
};

struct CliParse
{
    CliOptions options;
    bool help = false;
    QString error;   // usage error, empty when the line was understood
};

// Reads the arguments (without the program name).
CliParse parseCliArguments(const QStringList &arguments);

// The --help text, in Japanese and English.
QString cliHelpText();

} // namespace narute
