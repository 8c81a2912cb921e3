/*
 * Exercises the command-line front end in stages. parseCliArguments turns an argument list into
 * options or an error text. buildCliConditions resolves those options against the master data into
 * the SearchConditions the window would hold. runCli drives a whole run with injected out and err
 * streams, an interrupt flag and an optional transport maker. The progress text of CliHost and the
 * JSON line of statsLine are checked on their own. RefusingTransport lets a run reach its first
 * requests with no network, and the loaded master data is shared by the tests that resolve names.
 */
#include "cli/cliconditions.h"
#include "cli/clihost.h"
#include "cli/climain.h"
#include "cli/clioptions.h"
#include "cli/statswriter.h"

#include "refdata/masterload.h"

#include "scopedenv.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "qtprinters.h"

using namespace narute;
using namespace Qt::StringLiterals;

namespace {

// Records each request and fails it.
class RefusingTransport final : public PageTransport
{
public:
    // Holds a reference, not a copy, so the caller's list must outlive the transport; each URL
    // asked for lands in that list.
    explicit RefusingTransport(QStringList &requests) : m_requests(requests) {}
    // Every fetch fails with the text "refused", so a run records its URLs but never receives a
    // page and cannot go past its first attempts.
    HttpFetch fetch(const QString &url) override
    {
        m_requests << url;
        return HttpFetch::failure(QStringLiteral("refused"));
    }

private:
    QStringList &m_requests;
};

// Splits on single spaces and drops empty parts, so no argument here may contain a space. For
// example, "--dup 2" becomes {"--dup", "2"}, while "--keyword=a=b" stays a single argument.
QStringList args(const char *line)
{
    return QString::fromUtf8(line).split(u' ', Qt::SkipEmptyParts);
}

const ReferenceData &shippedData()
{
    // A function-local static initialised by a lambda loads the master files on the first call
    // only; later calls return the same object. NARUTE_SOURCE_DATA_DIR is supplied by the build.
    static const ReferenceData data = [] {
        ReferenceData d;
        loadMasterFiles(d, QStringLiteral(NARUTE_SOURCE_DATA_DIR));
        return d;
    }();
    return data;
}

} // namespace

TEST(CliOptions, RefusesUnknownOptionsAndImpossibleCombinations)
{
    // An empty errorPart means the line must parse with no error; otherwise the error text must
    // contain errorPart.
    struct Case { const char *line; const char *errorPart; };
    const Case cases[] = {
        {"--keyword 麺屋 --prefecture 東京都 --all-cities", ""},
        {"--keyword 麺屋 --prefecture 東京都 --city 千代田区 --city 港区 --mode c --dup 2 --columns 0,2,7", ""},
        {"--bogus", "unknown option: --bogus"},
        {"stray", "unexpected argument: stray"},
        {"--keyword 麺屋 --company 山田 --prefecture 東京都 --all-cities", "give exactly one of"},
        {"--prefecture 東京都 --all-cities", "give exactly one of"},
        {"--keyword 麺屋 --minor 食堂 --prefecture 東京都 --all-cities", "need --industry"},
        {"--keyword 麺屋 --all-cities", "--prefecture is required"},
        // Without any municipality the window's own check speaks (see below).
        {"--keyword 麺屋 --prefecture 東京都", ""},
        {"--keyword 麺屋 --prefecture 東京都 --city 港区 --all-cities", "give --city or --all-cities"},
        {"--keyword 麺屋 --keyword 蕎麦 --prefecture 東京都 --all-cities", "may be given once"},
        {"--keyword 麺屋 --prefecture 東京都 --all-cities --dup 3", "--dup is 0, 1 or 2"},
        {"--keyword 麺屋 --prefecture 東京都 --all-cities --mode D", "--mode is A, B or C"},
        {"--keyword 麺屋 --prefecture 東京都 --all-cities --columns 0,12", "field numbers 0-11"},
        {"--keyword 麺屋 --prefecture 東京都 --all-cities --columns 1,1", "field numbers 0-11"},
        {"--keyword 麺屋 --prefecture 東京都 --all-cities --title=yes", "takes no value"},
        {"--keyword", "needs a value"},
        {"--keyword 麺屋 --prefecture 東京都 --all-cities --format ods", "--format is cp932, utf8 or xlsx"},
        {"--keyword 麺屋 --prefecture 東京都 --all-cities --skip-saved --dup-normalised --exclude a.csv --exclude b.csv", ""},
        {"--keyword 麺屋 --prefecture 東京都 --all-cities --exclude", "needs a value"},
        {"--saved-count", ""},
        {"--forget-saved --saved-count", ""},
        {"--saved-count --keyword 麺屋", "take no other option: --keyword"},
        {"--forget-saved --skip-saved", "take no other option: --skip-saved"},
        {"--keyword 麺屋 --prefecture 東京都 --all-cities --coverage=", "--coverage needs a file name"},
        {"--resume --coverage c.csv", ""},
        {"--recover --coverage c.csv", "takes the run's own conditions, not --coverage"},
        {"--keyword 麺屋 --prefecture 東京都 --all-cities --claim 365 --skip-claimed", ""},
        {"--keyword 麺屋 --prefecture 東京都 --all-cities --claim 0", "--claim takes a number of days, 1-365"},
        {"--keyword 麺屋 --prefecture 東京都 --all-cities --claim 366", "--claim takes a number of days, 1-365"},
        {"--keyword 麺屋 --prefecture 東京都 --all-cities --claim 7日", "--claim takes a number of days, 1-365"},
        {"--conditions c.json --claim 30 --skip-claimed", ""},
        {"--resume --claim 30", "takes the run's own conditions, not --claim"},
        {"--publish-exclusions dnc.csv --store postgresql://bob@db/team", ""},
        {"--publish-exclusions dnc.csv --withdraw-exclusions dnc.csv", "takes no option but --store"},
        {"--withdraw-exclusions dnc.csv --skip-saved", "takes no option but --store: --skip-saved"},
        // Of two options that may not stand there, the first given is named.
        {"--resume --city 港区 --keyword 麺屋", "not --city"},
        {"--resume --keyword 麺屋 --city 港区", "not --keyword"},
        {"--recover --title --keyword 麺屋", "not --title"},
        {"--conditions c.json --city 港区 --keyword 麺屋", "not --city"},
        {"--conditions c.json --keyword 麺屋 --city 港区", "not --keyword"},
    };
    for (const Case &c : cases) {
        // Prints the argument line with any failure, since all cases share one loop.
        SCOPED_TRACE(c.line);
        const CliParse parse = parseCliArguments(args(c.line));
        // No line here asks for help, so help must stay false even when parsing stops at an error.
        EXPECT_FALSE(parse.help);
        if (*c.errorPart == '\0')
            EXPECT_TRUE(parse.error.isEmpty()) << parse.error.toStdString();
        else
            EXPECT_TRUE(parse.error.contains(QString::fromUtf8(c.errorPart))) << parse.error.toStdString();
    }
    // --help still wins when it follows other options.
    EXPECT_TRUE(parseCliArguments(args("--keyword x --help")).help);
    // The "=" form splits at the first "=" only, so "--keyword=a=b" yields the keyword "a=b".
    EXPECT_EQ(parseCliArguments(args("--keyword=a=b --prefecture 東京都 --all-cities")).options.keyword, u"a=b"_s);
    // With no --format given, the export format defaults to Cp932.
    EXPECT_EQ(parseCliArguments(args("--keyword a --prefecture 東京都 --all-cities")).options.format, ExportFormat::Cp932);
    EXPECT_EQ(parseCliArguments(args("--resume --coverage c.csv")).options.coverage, u"c.csv"_s);
    // The --format value is matched without regard to case: "UTF8" gives Utf8.
    EXPECT_EQ(parseCliArguments(args("--keyword a --prefecture 東京都 --all-cities --format UTF8")).options.format,
              ExportFormat::Utf8);
}

TEST(CliConditions, BuildsWhatTheWindowWouldHold)
{
    // The minors and cities are given here in a different order from the master data, which the
    // checks below rely on.
    const CliParse parse = parseCliArguments(
        args("--industry 飲食店 --minor 喫茶店 --minor 食堂，レストラン（専門料理店を除く） --prefecture 東京都 "
             "--city 港区 --city 千代田区 --columns 7,0 --quote --dup 1 --mode C --proxy px:8080 "
             "--skip-saved --dup-normalised --exclude 顧客.csv --exclude 停止.csv"));
    ASSERT_TRUE(parse.error.isEmpty()) << parse.error.toStdString();
    NetworkSettings network;
    // A default NetworkSettings is passed, so the proxy checked below can only come from --proxy.
    const CliConditions built = buildCliConditions(parse.options, shippedData(), network);
    ASSERT_TRUE(built.error.isEmpty()) << built.error.toStdString();
    const SearchConditions &c = built.conditions;

    EXPECT_EQ(c.mode, SearchMode::Industry);
    // The industry name resolves to its middle-category id from the master data, and naming single
    // minors leaves allMinors false.
    EXPECT_EQ(c.middleId, u"76"_s);
    EXPECT_FALSE(c.allMinors);
    QStringList ticked;
    for (const ConditionRow &r : c.minors)
        if (r.checked)
            ticked << r.value;
    EXPECT_EQ(ticked, (QStringList{u"761"_s, u"767"_s})); // master order, not command-line order
    // selectedMinor is the later of the two --minor names, which is also the later one in master
    // order.
    EXPECT_EQ(c.selectedMinor, u"食堂，レストラン（専門料理店を除く）"_s);

    QStringList cities;
    for (const ConditionRow &r : c.cities)
        if (r.checked)
            cities << r.name + u"="_s + r.value;
    // Cities also come out in master order: 千代田区 before 港区, although 港区 was given first.
    EXPECT_EQ(cities, (QStringList{u"千代田区=13101"_s, u"港区=13103"_s}));

    // --columns 7,0 puts field 7 at position 0 and field 0 at position 1. Position 2 onward is
    // then not output, as the next checks show.
    EXPECT_EQ(c.columns.positions[0].field, 7);
    EXPECT_EQ(c.columns.positions[1].field, 0);
    EXPECT_FALSE(c.columns.positions[2].output);
    EXPECT_TRUE(c.columns.quote);
    // --dup 1 maps to SamePhoneNameAddress, and --mode C maps to NetMode::C.
    EXPECT_EQ(c.duplicateRule, DuplicateRule::SamePhoneNameAddress);
    EXPECT_EQ(c.netMode, NetMode::C);
    // --proxy both turns the proxy on and sets its server.
    EXPECT_TRUE(c.useProxy);
    EXPECT_EQ(c.proxy, u"px:8080"_s);
    EXPECT_TRUE(c.skipSaved);
    EXPECT_TRUE(c.dupNormalised);
    // Exclusion files, unlike minors and cities, keep the command-line order.
    EXPECT_EQ(c.exclusionFiles, (QStringList{u"顧客.csv"_s, u"停止.csv"_s}));
}

TEST(CliConditions, NamesMissingFromTheMasterData)
{
    struct Case { const char *line; const char *errorPart; };
    const Case cases[] = {
        {"--keyword 麺屋 --prefecture 東京府 --all-cities", "東京府"},
        {"--keyword 麺屋 --prefecture 東京都 --city 横浜市西区", "横浜市西区"},
        {"--industry 宇宙港 --prefecture 東京都 --all-cities", "宇宙港"},
        {"--industry 飲食店 --major 漁業 --prefecture 東京都 --all-cities", "飲食店"},
        {"--industry 飲食店 --minor 屋台 --prefecture 東京都 --all-cities", "屋台"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        const CliParse parse = parseCliArguments(args(c.line));
        // All of these lines parse cleanly, because names are only checked against the master data
        // when the conditions are built.
        ASSERT_TRUE(parse.error.isEmpty());
        // The error must quote the name that was not found. In the --major case, the industry 飲食店
        // is named, not the major.
        const CliConditions built = buildCliConditions(parse.options, shippedData(), NetworkSettings{});
        EXPECT_TRUE(built.error.contains(QString::fromUtf8(c.errorPart))) << built.error.toStdString();
    }
}

// Conditions the window would refuse are refused with the window's texts,
// before anything is fetched.
TEST(CliMain, RefusesConditionsWithTheWindowsTexts)
{
    struct Case { const char *line; QString message; };
    const Case cases[] = {
        {"--keyword 麺屋 --prefecture 東京都", u"【ダウンロード条件エラー】市区町村が指定されていません。\n"_s},
        {"--keyword 麺 --prefecture 東京都 --all-cities",
         u"【ダウンロード条件エラー】キーワードを２文字以上で指定してください。\n"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        QString out;
        QString err;
        QTextStream outStream(&out);
        QTextStream errStream(&err);
        // Never set, so no run is interrupted.
        const std::atomic<bool> interrupt = false;
        // --master-dir points runCli at the shipped master files, which it loads itself.
        const QStringList arguments =
            args(c.line) + QStringList{u"--master-dir"_s, QStringLiteral(NARUTE_SOURCE_DATA_DIR)};
        // No transport maker is passed, and none is needed: the window's own checks refuse these
        // lines before any fetch. The result is ExitUsage, with the exact message on err and
        // nothing on out.
        EXPECT_EQ(runCli(arguments, outStream, errStream, interrupt, false), ExitUsage);
        EXPECT_EQ(err, c.message);
        EXPECT_EQ(out, QString());
    }
}

// narute-cli puts a download together as the window does: the mode and proxy
// of the command line (or the settings), the address of --base-url.
TEST(CliMain, AssemblesTheRunFromItsOptions)
{
    // The temporary NARUTE_DATA_DIR keeps the run's stored state out of the user's directory.
    // NARUTE_DIRECTORY_URL is set only to show that --base-url takes precedence over it.
    QTemporaryDir data;
    const test::ScopedEnv env{{"NARUTE_DATA_DIR", data.path().toLocal8Bit()}, {"NARUTE_PAUSE_SCALE", "0"},
                              {"NARUTE_DIRECTORY_URL", QByteArray("http://ignored.test")}};
    QList<NetMode> modes;
    QList<ProxySetting> proxies;
    QStringList requests;
    // Each transport the run builds records the mode and proxy it was built with. The checks below
    // expect exactly one build.
    const TransportMaker maker = [&](NetMode mode, const ProxySetting &proxy, const TransportLimits &) {
        modes << mode;
        proxies << proxy;
        return std::make_unique<RefusingTransport>(requests);
    };
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    const std::atomic<bool> interrupt = false;
    const QStringList arguments = args("--keyword 麺屋 --prefecture 東京都 --city 千代田区 --mode C --proxy px.test:8080 "
                                       "--base-url http://dir.test/")
        + QStringList{u"--master-dir"_s, QStringLiteral(NARUTE_SOURCE_DATA_DIR)};

    // Every fetch is refused, so the run ends with ExitError.
    EXPECT_EQ(runCli(arguments, outStream, errStream, interrupt, false, maker), ExitError);
    EXPECT_EQ(modes, QList<NetMode>{NetMode::C});
    ASSERT_EQ(proxies.size(), 1);
    EXPECT_TRUE(proxies[0].enabled);
    EXPECT_EQ(proxies[0].server, u"px.test:8080"_s);
    // Mode C turns to the root first, then asks for the first page.
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0], u"http://dir.test/"_s);
    // The first page's URL must lie under the --base-url address.
    EXPECT_TRUE(requests[1].startsWith(u"http://dir.test/"_s)) << requests[1].toStdString();
}

// The progress carries the run's times once it has given them: on the info
// line of each area, or on the bar.
TEST(CliHost, ProgressShowsTheRunsTimes)
{
    // Both progress styles are checked: line-per-message and bar.
    for (const bool bar : {false, true}) {
        QString out;
        QString err;
        QTextStream outStream(&out);
        QTextStream errStream(&err);
        // Progress goes to the err stream, which is why err is inspected below.
        CliHost host(outStream, errStream, QString(), bar);
        host.setLabel(ProgressLabel::Info, u"準備中です。。。"_s);
        // Until setTimes is called, no times appear on the progress.
        EXPECT_FALSE(err.contains(u"経過時間"_s)) << bar;
        // The times are in milliseconds: 65 000 shows as elapsed 01:05, and 750 000 as remaining
        // about 12:30.
        host.setTimes(RunTimes{65'000, 750'000});
        host.setLabel(ProgressLabel::Info, u"【キーワード】:麺屋 【地域】:東京都港区"_s);
        const QString times = u"経過時間 01:05　残り時間 約12:30"_s;
        // On the bar, the times come before the label and the text ends without a newline. Without
        // the bar, they follow the label after a full-width space and the line ends with a
        // newline.
        if (bar)
            EXPECT_TRUE(err.endsWith(times + u" 【キーワード】:麺屋 【地域】:東京都港区"_s)) << err.toStdString();
        else
            EXPECT_TRUE(err.endsWith(u"【キーワード】:麺屋 【地域】:東京都港区　"_s + times + u"\n"_s))
                << err.toStdString();
    }
}

// The --stats line is a format scripts read: its fields, their order and
// their spelling stay as documented.
TEST(CliStats, LineFormat)
{
    RunStatistics stats;
    // The quotes in the area name must come out escaped as \" in the JSON.
    stats.area = u"東京都千代田区\"本店\""_s;
    stats.areasDone = 1;
    stats.areasTotal = 3;
    // The eight counts appear in the line as requests 41, pages 40, the five failure kinds 1 to 5,
    // and service_waits 1.
    stats.fetches = FetchCounts{41, 40, 1, 2, 3, 4, 5, 1};
    stats.listingsRead = 130;
    stats.kept = 120;
    // Over 20 000 ms, 120 kept records give 6 per second, so records_per_minute is 360.0. A
    // remaining time of 39 500 ms is shown as 40 seconds.
    EXPECT_EQ(statsLine(stats, 20'000, 39'500, false),
              QByteArray(R"({"version":1,"elapsed_s":20.0,"area":"東京都千代田区\"本店\"","areas_done":1,)"
                         R"("areas_total":3,"requests":41,"pages":40,"failed":{"http":1,"timeout":2,"refused":3,)"
                         R"("cut_off":4,"other":5},"service_waits":1,"listings_read":130,"kept":120,)"
                         R"("records_per_minute":360.0,"remaining_s":40,"final":false})"));
    // With zero elapsed, the rate is 0.0, not a division by zero. kUnknown remaining becomes null,
    // and the final flag is written last.
    EXPECT_TRUE(statsLine(RunStatistics{}, 0, RunTimes::kUnknown, true)
                    .endsWith(R"("records_per_minute":0.0,"remaining_s":null,"final":true})"));
}
