#pragma once

#include "base/netmode.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace narute {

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
    QList<int> columns;      // exported fields in order; empty = all twelve
    bool title = false;
    bool quote = false;
    bool faxOnly = false;
    bool mailOnly = false;
    int dup = 0;
    std::optional<NetMode> mode; // unset = the saved setting
    QString proxy;
    bool highSpeed = false;
    QString baseUrl;
    QString masterDir;
    bool skipSaved = false;      // leave out listings saved before
    QStringList exclude;         // customer files whose listings are left out
    bool dupNormalised = false;  // duplicate rule through spelling variants
    // Store actions instead of a download.
    bool savedCount = false;
    bool forgetSaved = false;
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
