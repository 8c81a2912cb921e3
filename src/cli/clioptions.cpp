/*
 * Turns narute-cli's argument list into a CliParse that holds the options, the help request, or a
 * single bilingual error text. ArgumentReader first sorts the arguments by the option table into
 * flags and values. parseCliArguments then calls its steps in a fixed order. Each step either
 * settles the line, through an error or through an action that stands alone (exclusions, journal,
 * conditions file, store check, store actions), or lets the next step run. Later steps read fields
 * that earlier ones filled, such as saveConditions and the store-action flags. cliHelpText returns
 * the usage text that runCli prints for --help.
 */
#include "clioptions.h"

#include "base/searchconditions.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

// OptionalValue: a flag, or a value given as --name=VALUE.
enum class Kind { Flag, Value, List, OptionalValue };

// Built once on the first call; a function-local static is initialised only once, even across
// threads. Names are matched exactly with their "--" prefix, and readList maps -h to --help before
// the lookup.
const QHash<QString, Kind> &optionKinds()
{
    // The Kind of each name decides three things in readList: whether a value may follow, whether
    // it may repeat, and whether it may stand bare.
    static const QHash<QString, Kind> kinds = {
        {u"--keyword"_s, Kind::Value},   {u"--company"_s, Kind::Value},  {u"--industry"_s, Kind::Value},
        {u"--major"_s, Kind::Value},     {u"--minor"_s, Kind::List},     {u"--prefecture"_s, Kind::Value},
        {u"--city"_s, Kind::List},       {u"--all-cities"_s, Kind::Flag}, {u"--out"_s, Kind::Value},
        {u"--columns"_s, Kind::Value},   {u"--title"_s, Kind::Flag},     {u"--quote"_s, Kind::Flag},
        {u"--fax-only"_s, Kind::Flag},   {u"--mail-only"_s, Kind::Flag}, {u"--dup"_s, Kind::Value},
        {u"--mode"_s, Kind::Value},      {u"--proxy"_s, Kind::Value},    {u"--high-speed"_s, Kind::Flag},
        {u"--base-url"_s, Kind::Value},  {u"--master-dir"_s, Kind::Value}, {u"--help"_s, Kind::Flag},
        {u"--resume"_s, Kind::OptionalValue}, {u"--recover"_s, Kind::OptionalValue},
        {u"--format"_s, Kind::Value},
        {u"--skip-saved"_s, Kind::Flag}, {u"--exclude"_s, Kind::List},  {u"--dup-normalised"_s, Kind::Flag},
        {u"--saved-count"_s, Kind::Flag}, {u"--forget-saved"_s, Kind::Flag},
        {u"--coverage"_s, Kind::Value},
        {u"--fetch-once"_s, Kind::Flag}, {u"--split-over-cap"_s, Kind::Flag},
        {u"--polite-retry"_s, Kind::Flag}, {u"--stats"_s, Kind::Value},
        {u"--conditions"_s, Kind::Value}, {u"--save-conditions"_s, Kind::Value},
        {u"--store"_s, Kind::Value}, {u"--store-check"_s, Kind::Flag},
        {u"--claim"_s, Kind::Value}, {u"--skip-claimed"_s, Kind::Flag},
        {u"--publish-exclusions"_s, Kind::Value}, {u"--withdraw-exclusions"_s, Kind::Value},
    };
    return kinds;
}

// Reads a comma-separated list of field numbers in the given order. Any part that is not a number,
// falls outside 0 to 11, or repeats an earlier number gives an empty optional. An empty text
// splits into one empty part, so it fails as well.
std::optional<QList<int>> parseColumns(const QString &text)
{
    QList<int> fields;
    for (const QString &part : text.split(u',')) {
        bool ok = false;
        const int field = part.trimmed().toInt(&ok);
        // For example, "11, 3" gives [11, 3] because each part is trimmed, while "0,2,2" fails on
        // the second 2 and "12" fails on the range.
        if (!ok || field < 0 || field > 11 || fields.contains(field))
            return std::nullopt;
        fields << field;
    }
    return fields;
}

// The command line read step by step. Each step returns true once the line
// is settled: an error was found, or the line asks for an action that takes
// nothing more. The order of the steps is the order of the checks, so the
// first fault found is the one reported.
class ArgumentReader
{
public:
    ArgumentReader() = default;
    Q_DISABLE_COPY_MOVE(ArgumentReader) // o refers into parse

    CliParse parse;

    // Sorts every argument before any check runs. It returns true only on an unknown name, a stray
    // argument, a missing value, a value given to a flag, or a repeat of an option that is given
    // once.
    bool readList(const QStringList &arguments);
    // Settles the line when --help or -h appears anywhere. It runs only after readList has passed,
    // so "--help --bogus" reports the unknown option and does not print the help.
    bool takeHelp();
    bool checkFileNames();
    bool takeExclusionsAction();
    bool takeJournalAction();
    bool takeConditionsFile();
    // Only copies values and returns nothing. Every check on them comes afterwards, in
    // takeStoreCheck, takeStoreActions, checkSearch and checkOutputValues.
    void readSearchAndOutput();
    bool takeStoreCheck();
    bool takeStoreActions();
    // Checks that the line names exactly one kind of search, gives a prefecture, and uses --major
    // or --minor only together with --industry.
    bool checkSearch();
    // The last step. parseCliArguments returns the parse whatever this returns; any error it finds
    // is already stored in parse.error.
    bool checkOutputValues();

private:
    // A reference member bound to parse.options when the reader is built, so every step writes
    // straight into the result that parseCliArguments returns.
    CliOptions &o = parse.options;
    // Holds the values of Value, List and OptionalValue options by name, in the order given. A
    // bare OptionalValue is stored as an empty string, so contains() still sees it.
    QHash<QString, QStringList> values;
    QStringList flags;
    // Every option given, in the order given: an option that may not stand
    // beside another is named the same way on every run.
    QStringList given;

    // Returns the first value given for name, or a null QString when the option is absent. For
    // List options only the first of their values is returned.
    QString one(const QString &name) const { return values.value(name).value(0); }
    // Stores the error and returns true, so a step can write "return fail(...)" to settle the
    // line. Steps stop at their first failure, so the text that was stored first is not replaced.
    bool fail(const QString &error)
    {
        parse.error = error;
        return true;
    }
    void readRunTargets();
    bool readFormat();
    bool readClaims();
};

// Sorts the arguments into flags and values by the option table.
bool ArgumentReader::readList(const QStringList &arguments)
{
    // The index moves one extra place when an option takes the following argument as its value, so
    // that argument is never read as a name.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QString name = arguments[i];
        QString value;
        bool inlineValue = false;
        // "--name=VALUE" splits at the first '=': "--out=a=b.csv" gives the name "--out" and the
        // value "a=b.csv". Only names that start with "--" are split, so "-h=x" stays a single
        // unknown name.
        if (name.startsWith(u"--"_s) && name.contains(u'=')) {
            value = name.section(u'=', 1);
            name = name.section(u'=', 0, 0);
            inlineValue = true;
        }
        // -h is the only short name. It is mapped before the lookup, so it lands in flags and
        // given as --help.
        if (name == u"-h"_s)
            name = u"--help"_s;
        const auto kind = optionKinds().constFind(name);
        // A name missing from the table is reported as an unknown option when it starts with '-',
        // and otherwise as a stray argument, such as a search word given without its flag.
        if (kind == optionKinds().cend())
            return fail(name.startsWith(u'-') ? u"不明なオプションです / unknown option: "_s + name
                                              : u"余分な引数です / unexpected argument: "_s + name);
        // In bare form an OptionalValue records an empty string. A second --resume or --recover is
        // refused, whichever form either one takes.
        if (*kind == Kind::OptionalValue) {
            if (values.contains(name))
                return fail(name + u" は一度だけ指定できます / may be given once"_s);
            values[name] << (inlineValue ? value : QString());
            given << name;
            continue;
        }
        // A flag refuses an inline value. A repeated flag is accepted and is appended to flags and
        // given again.
        if (*kind == Kind::Flag) {
            if (inlineValue)
                return fail(name + u" には値を指定できません / takes no value"_s);
            flags << name;
            given << name;
            continue;
        }
        // A Value or List option without '=' takes the following argument whatever it looks like:
        // "--out --title" makes "--title" the file name. When it is the last argument, the line
        // fails because the value is missing.
        if (!inlineValue) {
            if (i + 1 >= arguments.size())
                return fail(name + u" に値がありません / needs a value"_s);
            value = arguments[++i];
        }
        // A Value option may appear once. List options (--minor, --city, --exclude) collect every
        // value in the order given.
        if (*kind == Kind::Value && values.contains(name))
            return fail(name + u" は一度だけ指定できます / may be given once"_s);
        // A List option enters given only on its first use, so a check that names an option which
        // may not stand beside another names it once.
        if (!values.contains(name))
            given << name;
        values[name] << value;
    }
    // Every argument was sorted without an error; the later steps decide the rest.
    return false;
}

bool ArgumentReader::takeHelp()
{
    parse.help = flags.contains(u"--help"_s);
    return parse.help;
}

// Files the run writes as it goes need a name wherever they are given.
bool ArgumentReader::checkFileNames()
{
    // An inline empty value such as "--coverage=" is present but empty and fails here. An absent
    // option passes and leaves the path empty.
    if (values.contains(u"--coverage"_s) && one(u"--coverage"_s).isEmpty())
        return fail(u"--coverage にファイル名を指定してください / --coverage needs a file name"_s);
    if (values.contains(u"--stats"_s) && one(u"--stats"_s).isEmpty())
        return fail(u"--stats にファイル名を指定してください / --stats needs a file name"_s);
    return false;
}

// A customer file for the team's exclusion entries takes only the store.
bool ArgumentReader::takeExclusionsAction()
{
    // Publish is examined first. When both options are given, withdraw sits in given and fails the
    // companion check, so that error names --withdraw-exclusions.
    for (const QString &name : {u"--publish-exclusions"_s, u"--withdraw-exclusions"_s}) {
        if (!values.contains(name))
            continue;
        for (const QString &other : given) {
            if (other != name && other != u"--store"_s)
                return fail(name + u" は --store のほかのオプションと一緒に指定できません / "_s + name
                            + u" takes no option but --store: "_s + other);
        }
        // The file name is checked after the companions, so a wrong companion option is reported
        // before an empty file name.
        if (one(name).isEmpty())
            return fail(name + u" にファイル名を指定してください / "_s + name + u" needs a file name"_s);
        // Both fields are filled from values. Only one of them can be non-empty, because a line
        // with both options was refused above.
        o.publishExclusions = one(u"--publish-exclusions"_s);
        o.withdrawExclusions = one(u"--withdraw-exclusions"_s);
        o.store = one(u"--store"_s);
        return true;
    }
    return false;
}

// Continuing or saving an earlier run takes that run's own conditions.
bool ArgumentReader::takeJournalAction()
{
    if (!values.contains(u"--resume"_s) && !values.contains(u"--recover"_s))
        return false;
    // Only one journal action per line, whichever order the two options were given in.
    if (values.contains(u"--resume"_s) && values.contains(u"--recover"_s))
        return fail(u"--resume と --recover は一緒に指定できません / give --resume or --recover, not both"_s);
    const QString name = values.contains(u"--resume"_s) ? u"--resume"_s : u"--recover"_s;
    // --coverage and --stats are allowed only beside --resume, the journal action that fetches
    // pages again.
    QStringList allowed = {name, u"--out"_s, u"--format"_s, u"--base-url"_s, u"--master-dir"_s, u"--store"_s};
    if (name == u"--resume"_s)
        allowed << u"--coverage"_s << u"--stats"_s;
    auto refuse = [&](const QString &other) {
        return fail(name + u" と "_s + other + u" は一緒に指定できません（条件は中断した時のものを使います） / "_s + name
                    + u" takes the run's own conditions, not "_s + other);
    };
    for (const QString &other : given) {
        if (!allowed.contains(other))
            return refuse(other);
    }
    o.journalAction = name == u"--resume"_s ? JournalAction::Resume : JournalAction::Recover;
    // Trimmed, and empty when the option was given bare. climain passes it on as the run to pick
    // in the journal lookup.
    o.journalRun = one(name).trimmed();
    readRunTargets();
    // The return value is ignored. A bad --format still leaves its text in parse.error, and
    // because this step returns true the line is settled either way. When no --format is given,
    // formatGiven stays false and climain keeps the journal's own format.
    readFormat();
    return true;
}

// A conditions file holds the search conditions; only what it does not
// hold (where the records go, which service) is given beside it.
bool ArgumentReader::takeConditionsFile()
{
    // Both options need a file name whenever they are given. This holds with or without the other
    // one.
    for (const QString &name : {u"--conditions"_s, u"--save-conditions"_s}) {
        if (values.contains(name) && one(name).isEmpty())
            return fail(name + u" にファイル名を指定してください / "_s + name + u" needs a file name"_s);
    }
    // Read on every line that reaches this step, including lines built from search flags, because
    // readSearchAndOutput never sets it. This lets "search flags --save-conditions FILE" write the
    // conditions.
    o.saveConditions = one(u"--save-conditions"_s);
    if (!values.contains(u"--conditions"_s))
        return false;
    // The options allowed beside --conditions: targets, store, and the claim and skip switches
    // that climain merges into what the file holds.
    static const QStringList beside = {u"--conditions"_s, u"--save-conditions"_s, u"--out"_s,
                                       u"--format"_s,     u"--base-url"_s,        u"--master-dir"_s,
                                       u"--coverage"_s,   u"--skip-saved"_s,      u"--stats"_s,
                                       u"--store"_s,      u"--claim"_s,           u"--skip-claimed"_s};
    for (const QString &name : given) {
        if (!beside.contains(name))
            return fail(u"--conditions と "_s + name + u" は一緒に指定できません（検索条件は条件ファイルのものを使います） / "_s
                        + u"--conditions gives the search conditions, not "_s + name);
    }
    o.conditionsFile = one(u"--conditions"_s);
    readRunTargets();
    // A flag here can only turn skipping on; newConditions ORs it with the file's own setting.
    o.skipSaved = flags.contains(u"--skip-saved"_s);
    // A bad --claim is reported ahead of a bad --format, because readFormat is skipped once
    // readClaims has stored its error.
    if (readClaims())
        readFormat();
    return true;
}

// Everything a download from the flags takes, as given; checked afterwards.
void ArgumentReader::readSearchAndOutput()
{
    // Absent options stay null QStrings. checkSearch relies on isNull() to tell "not given" apart
    // from "given empty".
    o.keyword = one(u"--keyword"_s);
    o.company = one(u"--company"_s);
    o.industry = one(u"--industry"_s);
    o.major = one(u"--major"_s);
    o.minors = values.value(u"--minor"_s);
    o.prefecture = one(u"--prefecture"_s);
    o.cities = values.value(u"--city"_s);
    o.allCities = flags.contains(u"--all-cities"_s);
    o.title = flags.contains(u"--title"_s);
    o.quote = flags.contains(u"--quote"_s);
    o.faxOnly = flags.contains(u"--fax-only"_s);
    o.mailOnly = flags.contains(u"--mail-only"_s);
    o.highSpeed = flags.contains(u"--high-speed"_s);
    o.fetchOnce = flags.contains(u"--fetch-once"_s);
    o.splitOverCap = flags.contains(u"--split-over-cap"_s);
    o.politeRetry = flags.contains(u"--polite-retry"_s);
    o.proxy = one(u"--proxy"_s);
    // The flag path reads --skip-saved here; the conditions-file path has already read it in
    // takeConditionsFile.
    o.skipSaved = flags.contains(u"--skip-saved"_s);
    o.exclude = values.value(u"--exclude"_s);
    o.dupNormalised = flags.contains(u"--dup-normalised"_s);
    o.savedCount = flags.contains(u"--saved-count"_s);
    o.forgetSaved = flags.contains(u"--forget-saved"_s);
    // The store-action flags are read here so that the next two steps can settle the line before
    // the search checks run.
    o.storeCheck = flags.contains(u"--store-check"_s);
    readRunTargets();
}

bool ArgumentReader::takeStoreCheck()
{
    if (!o.storeCheck)
        return false;
    // --store-check accepts only --store beside it, because the store address is all that the
    // check uses.
    for (const QString &name : given) {
        if (name != u"--store-check"_s && name != u"--store"_s)
            return fail(u"--store-check は --store のほかのオプションと一緒に指定できません / --store-check takes no option but --store: "_s + name);
    }
    return true;
}

// The saved-listing store's own actions take no download options.
bool ArgumentReader::takeStoreActions()
{
    if (!o.savedCount && !o.forgetSaved)
        return false;
    // --saved-count and --forget-saved may be given together; runStoreActions in climain then
    // empties the store first and counts afterwards.
    for (const QString &name : given) {
        if (name != u"--saved-count"_s && name != u"--forget-saved"_s)
            return fail(u"--saved-count と --forget-saved はほかのオプションと一緒に指定できません / --saved-count and --forget-saved take no other option: "_s + name);
    }
    return true;
}

bool ArgumentReader::checkSearch()
{
    // Counts which of the three search options are present. "--keyword a --company b" gives 2 and
    // no search option gives 0, and both fail. "--keyword ''" counts as one, since presence is all
    // that is tested.
    const int searches = int(values.contains(u"--keyword"_s)) + int(values.contains(u"--company"_s))
        + int(values.contains(u"--industry"_s));
    if (searches != 1)
        return fail(u"--keyword、--company、--industry のどれか一つを指定してください / give exactly one of --keyword, --company, --industry"_s);
    // Tested with isNull, so --major with an empty --industry "" passes this step.
    if ((values.contains(u"--major"_s) || values.contains(u"--minor"_s)) && o.industry.isNull())
        return fail(u"--major と --minor は --industry と一緒に指定してください / --major and --minor need --industry"_s);
    // An empty "--prefecture ''" is not null and passes here.
    if (o.prefecture.isNull())
        return fail(u"--prefecture を指定してください / --prefecture is required"_s);
    // Neither of them is no usage error: the condition check refuses it with
    // the window's own text.
    if (!o.cities.isEmpty() && o.allCities)
        return fail(u"--city か --all-cities のどちらかを指定してください / give --city or --all-cities, not both"_s);
    return false;
}

bool ArgumentReader::checkOutputValues()
{
    // A bad list reports one text covering non-numbers, the range and repeats; parseColumns does
    // not say which of these it found.
    if (values.contains(u"--columns"_s)) {
        const auto columns = parseColumns(one(u"--columns"_s));
        if (!columns)
            return fail(u"--columns は 0～11 の番号をカンマ区切りで重複なく指定してください / --columns takes distinct field numbers 0-11"_s);
        o.columns = *columns;
    }
    if (values.contains(u"--dup"_s)) {
        const QString dup = one(u"--dup"_s);
        // Only the exact strings are accepted, so "01" or " 1" fail even though they would read as
        // numbers.
        if (dup != u"0"_s && dup != u"1"_s && dup != u"2"_s)
            return fail(u"--dup は 0、1、2 のどれかです / --dup is 0, 1 or 2"_s);
        o.dup = dup.toInt();
    }
    if (values.contains(u"--mode"_s)) {
        // An unknown letter gives an empty optional from netModeFromLetter, and that is reported
        // as the mode error.
        o.mode = netModeFromLetter(one(u"--mode"_s));
        if (!o.mode)
            return fail(u"--mode は A、B、C のどれかです / --mode is A, B or C"_s);
    }
    // readFormat and readClaims store their own error texts; returning true keeps that text and
    // stops before the proxy check.
    if (!readFormat() || !readClaims())
        return true;
    // A proxy made only of spaces is refused. An absent proxy stays null and passes.
    if (values.contains(u"--proxy"_s) && o.proxy.trimmed().isEmpty())
        return fail(u"プロキシサーバ名が指定されてません。 / --proxy needs HOST[:PORT]"_s);
    return false;
}

// Where the records, the counts and the requests go: read alike on every
// path that downloads or saves a run.
void ArgumentReader::readRunTargets()
{
    // Options that are absent give null strings. climain reads an empty --out as "use the default
    // name or the journal's file".
    o.out = one(u"--out"_s);
    o.baseUrl = one(u"--base-url"_s);
    o.masterDir = one(u"--master-dir"_s);
    o.coverage = one(u"--coverage"_s);
    o.stats = one(u"--stats"_s);
    o.store = one(u"--store"_s);
}

bool ArgumentReader::readFormat()
{
    // An absent --format counts as success: the default format stays and formatGiven stays false.
    if (!values.contains(u"--format"_s))
        return true;
    const auto format = exportFormatFromName(one(u"--format"_s));
    // Unlike fail(), this returns false on an error, and each caller decides whether that settles
    // the line.
    if (!format) {
        parse.error = u"--format は cp932、utf8、xlsx のどれかです / --format is cp932, utf8 or xlsx"_s;
        return false;
    }
    o.format = *format;
    o.formatGiven = true;
    return true;
}

bool ArgumentReader::readClaims()
{
    // skipClaimed is set before --claim is looked at, so the flag holds even when --claim is
    // absent.
    o.skipClaimed = flags.contains(u"--skip-claimed"_s);
    if (!values.contains(u"--claim"_s))
        return true;
    bool ok = false;
    o.claimDays = one(u"--claim"_s).toInt(&ok);
    // Days must lie from 1 to kMaxClaimDays: "--claim 0" and "--claim x" both fail. claimDays goes
    // back to 0, so climain's claimDays > 0 test sees no claim.
    if (!ok || o.claimDays < 1 || o.claimDays > kMaxClaimDays) {
        o.claimDays = 0;
        parse.error = u"--claim は 1～%1 の日数です / --claim takes a number of days, 1-%1"_s.arg(kMaxClaimDays);
        return false;
    }
    return true;
}

} // namespace

CliParse parseCliArguments(const QStringList &arguments)
{
    ArgumentReader reader;
    // The order of these calls is the order of the checks. An unknown option beats --help, and
    // --help beats every later refusal.
    if (reader.readList(arguments) || reader.takeHelp() || reader.checkFileNames())
        return reader.parse;
    // Exclusions are checked before the journal actions: "--resume --publish-exclusions f" fails
    // in takeExclusionsAction and names --resume as the option that may not stand beside it.
    if (reader.takeExclusionsAction() || reader.takeJournalAction() || reader.takeConditionsFile())
        return reader.parse;
    // Only lines that no standalone action claimed get this far; they are search lines or store
    // actions.
    reader.readSearchAndOutput();
    if (reader.takeStoreCheck() || reader.takeStoreActions())
        return reader.parse;
    // Store actions and the store check have already returned, so the search rules apply only to
    // downloads and --save-conditions.
    if (reader.checkSearch())
        return reader.parse;
    reader.checkOutputValues();
    return reader.parse;
}

QString cliHelpText()
{
    // runCli prints this text word for word for --help. Its option names are not checked against
    // optionKinds, so any change to that table needs the same change here.
    return uR"(使い方 / Usage:
  narute-cli (--keyword TEXT | --company TEXT | --industry MIDDLE [--major MAJOR] [--minor NAME]...)
             --prefecture NAME (--city NAME... | --all-cities)
             [--out FILE] [--format cp932|utf8|xlsx] [--columns 0,1,..] [--title] [--quote] [--fax-only] [--mail-only] [--dup 0|1|2]
             [--mode A|B|C] [--proxy HOST[:PORT]] [--high-speed] [--fetch-once] [--split-over-cap] [--polite-retry]
             [--base-url URL] [--master-dir DIR] [--skip-saved] [--exclude FILE]... [--dup-normalised]
             [--coverage FILE] [--stats FILE] [--store URL] [--claim DAYS] [--skip-claimed]
  narute-cli --conditions FILE [--out FILE] [--format F] [--base-url URL] [--master-dir DIR] [--coverage FILE]
             [--stats FILE] [--store URL] [--skip-saved] [--claim DAYS] [--skip-claimed] [--save-conditions FILE]
  narute-cli （検索条件） --save-conditions FILE
  narute-cli --saved-count | --forget-saved
  narute-cli --store-check [--store URL]
  narute-cli (--publish-exclusions FILE | --withdraw-exclusions FILE) [--store URL]
  narute-cli --resume[="開始日時"] [--out FILE] [--format F] [--base-url URL] [--coverage FILE] [--stats FILE]
             [--store URL]
  narute-cli --recover[="開始日時"] [--out FILE] [--format F] [--store URL]

iタウンページから企業・顧客リストをダウンロードし、CSVファイル（Shift_JIS）に保存します。
画面版と同じ条件チェック、同じ処理、同じCSV、同じ履歴を使います。

検索条件:
  --keyword TEXT        キーワードで検索します。
  --company TEXT        店舗・会社名で検索します。
  --industry MIDDLE     業種（中分類名）で検索します。
  --major MAJOR         中分類名が複数の大分類にあるときの大分類名。
  --minor NAME          検索する小分類名（複数指定可）。省略すると「全て」。
  --prefecture NAME     都道府県名（例: 東京都）。
  --city NAME           市区町村名（複数指定可、マスタの順に検索）。
  --all-cities          都道府県のすべての市区町村を検索します。
出力:
  --out FILE            CSVファイル。既存のファイルには追記します。
                        {date} は開始日（YYYYMMDD）、{time} は開始時刻（HHMMSS、どちらも現地時刻）に
                        置き換わります（例 --out "list-{date}-{time}.csv"）。ほかの {…} はそのままです。
                        省略すると RBX_<条件>_<都道府県>(日時).csv を作業フォルダに作ります。
                        保存できなかったときは、データをデータフォルダの unsaved に残し、
                        その場所を表示して終了コード 3 で終わります。
  --format cp932|utf8|xlsx
                        出力形式。cp932（既定）は Shift_JIS のCSVで、表せない文字は「?」になり、
                        その件数と対象データを標準エラーに表示します。utf8 は BOM 付き UTF-8 の
                        CSV、xlsx は Excelブック（すべて文字列のセル）。Excelブックには追記できない
                        ため、既存のファイルを --out に指定するとエラー（終了コード 2）になります。
  --columns 0,1,..      出力する項目番号の並び（0 会社名、1 回線種別、2 電話番号、3 ＦＡＸ、
                        4 郵便番号、5 都道府県、6 市区町村、7 番地以下、8 ＵＲＬ、9 メール、
                        10 メモ、11 業種）。省略すると全項目。
  --title               項目名を出力する
  --quote               出力データをダブルクォーテーションで囲む
  --fax-only            Faxがある場合のみ出力
  --mail-only           メールがある場合のみ出力
  --dup 0|1|2           0 重複チェックなし、1 同じ電話番号＋会社・店舗名＋住所はダウンロードしない、
                        2 同じ会社・店舗名＋住所はダウンロードしない
  --dup-normalised      表記ゆれを吸収して重複チェック（全角・半角、空白、株式会社・（株）などの
                        会社の種類、ハイフンや長音の違いを同じとみなし、電話番号は数字だけで比べます）
  --coverage FILE       地域ごとの取得状況（告知件数、読んだページ・読めなかったページ、読み取った件数、
                        条件・重複・保存済み・除外リストで除いた件数、出力件数、完了・一部のみ・
                        上限超過・該当なし・エラー）を BOM 付き UTF-8 の CSV に書き、最後に標準エラーへ
                        「取得状況: 完了 N 地域 / 一部のみ N / …」を表示します。--resume では中断前の
                        地域も含みます。書けなかったときは終了コード 3。
  --stats FILE          実行中の統計を10秒ごとと最後に、1行1つの JSON として書きます（下の例）。
                        書けないファイルなら検索を始めず終了コード 2、途中で書けなくなったら 3。
保存済み掲載と除外リスト:
  --skip-saved          過去に保存した掲載は出力しない（これまでにファイルへ保存した掲載を除きます）
  --exclude FILE        除外リスト（CSV、Shift_JIS または UTF-8、項目名の行はあってもなくても可）に
                        ある掲載を除きます。電話・FAX番号、会社名と住所、メールアドレスのどれかが
                        一致すれば除外します（複数指定可）。読めないファイルがあると検索を始めません。
  --saved-count         保存済み掲載の件数を標準出力に表示して終わります。
  --forget-saved        保存済み掲載の記録を空にして終わります。
  保存したファイルの掲載は、データフォルダの saved_listings.sqlite に毎回記録されます。
共有ストア:
  --store URL           チームの共有ストア（PostgreSQL）。postgresql://ユーザー@ホスト:ポート/データベース
                        の形で、?sslmode=verify-full などの接続設定を続けられます。省略すると環境変数
                        NARUTE_STORE。保存したファイルの掲載を共有ストアにも記録し、--skip-saved は
                        チームのだれかが保存した掲載を除きます。パスワードはアドレスに書かず、
                        ~/.pgpass（PGPASSFILE）、サービスファイル（PGSERVICE）または PGPASSWORD で渡します。
  --store-check         共有ストアに接続し、応答・スキーマの版・書き込むメンバー名（データベースの
                        ユーザー名）を表示して終わります。接続できなければ終了コード 3。
  --publish-exclusions FILE
                        除外リスト（--exclude と同じ形式）の掲載をチームの除外リストに登録して終わります。
                        共有ストアを使うメンバー全員のダウンロードで除外されます。登録済みのものは
                        そのまま残ります。
  --withdraw-exclusions FILE
                        ファイルの掲載をチームの除外リストから取り消して終わります（だれがいつ登録・
                        取り消したかは残ります）。
  --claim DAYS          保存した掲載を担当にする（1～365日）。ページを読んだ時点で、まだだれも担当して
                        いない掲載を自分の担当にします。早い者勝ちで、期限が過ぎると全員に戻ります。
                        ファイルを保存せずに終わったときは担当を取り消します。
  --skip-claimed        他のメンバーが担当中の掲載は出力しない（自分の担当は除きません）。
                        --claim と --skip-claimed には共有ストアが必要です。
通信:
  --mode A|B|C          通信モード（省略すると「通信設定」の値）。
  --proxy HOST[:PORT]   プロキシサーバを使います。
  --high-speed          高速検索モードを使用
  --fetch-once          同じページを二度取得しない（件数の確認で読んだ地域の最初のページを、
                        もう一度取得せずにそのまま使います。CSV・ログ・履歴は同じで、
                        接続回数と待ち時間が減ります）
  --split-over-cap      上限を超えた地域を分けて取得（業種検索「全て」で件数の上限を超えた地域は
                        小分類ごとに、キーワード・店名検索で業種内訳が出た地域は内訳の業種ごとに
                        取得し直します）
  --polite-retry        サービスが混雑しているときは待って再試行（429・503 の応答や混雑のお知らせの
                        ページには、Retry-After の秒数または日時だけ（3秒以上10分以内）待ってから
                        同じページをもう一度読みます。3回まで再試行し、それでも読めなければ取得
                        エラーです。その後の待ち時間は2倍になります。待った理由と長さは実行ログに
                        出ます）
  --base-url URL        接続先（既定は NARUTE_DIRECTORY_URL またはiタウンページ）。
  --master-dir DIR      マスタファイル（*.DSD）のフォルダ（既定はインストール先の share/narute、
                        ビルドしたままならプログラムのフォルダ）。
条件ファイル:
  --save-conditions FILE
                        検索条件（出力する項目・オプション・通信モードを含む）を条件ファイル（JSON）に
                        保存して、ダウンロードせずに終わります。条件チェックを通らない条件は保存しません。
  --conditions FILE     検索条件を条件ファイルから読みます（画面の「条件を保存…」のファイルも同じ）。
                        一緒に指定できるのは --out、--format、--base-url、--master-dir、--coverage、
                        --stats、--store、--skip-saved・--skip-claimed（オンにするだけ）、--claim、
                        --save-conditions だけです。新しい版のファイルや
                        知らない項目のあるファイルは読み込まず、終了コード 2 で終わります。
  定期実行の例（systemd のユーザータイマー、毎朝 6 時に前回からの新しい掲載だけを別ファイルに保存）:
    narute-cli --keyword そば --prefecture 東京都 --all-cities --save-conditions ~/soba.json
    ~/.config/systemd/user/narute-soba.service:
      [Service]
      Type=oneshot
      ExecStart=/usr/bin/narute-cli --conditions %h/soba.json --skip-saved --out %h/lists/soba-{date}-{time}.csv
    ~/.config/systemd/user/narute-soba.timer:
      [Timer]
      OnCalendar=*-*-* 06:00
      Persistent=true
      [Install]
      WantedBy=timers.target
    systemctl --user enable --now narute-soba.timer
中断したダウンロード:
  --resume[=開始日時]    中断・エラー終了・強制終了したダウンロードを、終わっていない最初の地域から
                        続けます。条件・出力先・形式・接続先は中断したダウンロードのもの（--out、
                        --format、--base-url で別のファイル・形式・接続先）。途中までのデータを保存した
                        ファイルには、まだ入っていないデータだけを追加します（保存後に変更された
                        ファイルなら、横に新しいファイルを作って全件を保存します）。
                        開始日時（履歴の「開始日時」、例 --resume="2026/12/13 9:05:07"）を省略すると
                        いちばん新しいもの。
  --recover[=開始日時]   中断したダウンロードの取得済みデータを、検索せずにCSVファイルに保存します。
                        続きのダウンロードは後から --resume でできます。

実行ログは標準出力に、進行状況とメッセージは標準エラーに出ます。Ctrl+C（SIGINT、SIGTERM、
SIGHUP）は「中断」と同じで、途中までのデータをCSVに出力します。履歴は画面版と同じ履歴ファイルに
追加されます。ダウンロード中のデータは作業ファイル（データフォルダの journal）に随時書き込まれる
ので、強制終了しても --recover で保存でき、--resume で続けられます。

Downloads a customer list from the Directory service and saves it as a code page 932 CSV file,
with the same checks, engine, CSV bytes and history entry as the window.
The run log goes to stdout; progress and messages go to stderr. Ctrl+C (SIGINT, SIGTERM, SIGHUP)
stops the run like the Stop button and writes the records collected so far. Every run keeps a
journal in the data folder as it goes: --resume continues a stopped, failed or killed run from the
first area it did not finish (with its own conditions, output file, format and service address;
--out, --format and --base-url name others), --recover saves an unfinished run's records without fetching. Both take the newest
such run, or the one whose history entry started at the given time (--resume="2026/12/13 9:05:07").
A file that already holds part of the run's records gets only the records it lacks; one changed
since that save is left alone and the run goes whole into a new file beside it.
--fetch-once reads each area's first page once: the page read to classify the area is also the
first page of its list instead of being requested again (same CSV, log and history, fewer requests
and pauses).
--split-over-cap reads an area the service caps again in parts: an industry search over all minor
categories minor category by minor category, a keyword or name search with an industry breakdown
industry by industry. A listing in two parts counts once; the run log and --coverage say into how
many parts the area was split and whether every part was read whole.
--format utf8 writes a UTF-8 CSV with a byte-order mark, --format xlsx an Excel workbook of text
cells (never added to: an existing --out file is refused with exit status 2). A cp932 save names
on stderr the records whose characters became "?". When --out cannot be written, the records are
kept in the data folder's unsaved/ folder and, as far as it could take them, in the run's journal
(--recover), and the exit status is 3.
Every listing saved to a file is recorded in saved_listings.sqlite in the data folder;
--skip-saved leaves out listings recorded before, --exclude FILE the listings of a customer file
(phone or fax number, name with address, or mail address), --dup-normalised makes the
duplicate rule see through spelling variants. --saved-count prints how many listings the
store holds, --forget-saved empties it.
--save-conditions FILE writes the search conditions the flags build (after the same checks as a
run) to a JSON file and exits without downloading; --conditions FILE runs them again (only --out,
--format, --base-url, --master-dir, --coverage, --stats, --store, --skip-saved, --claim, --skip-claimed and
--save-conditions may be given
beside it; a file of a newer version or with unknown fields is refused with exit status 2).
In --out, {date} becomes the run's start date (YYYYMMDD) and {time} its start time (HHMMSS), local
time; other braces stay as written. With --skip-saved a timer that runs the same conditions file
delivers in each new file only what is new since the last run (see the systemd example above).
--store URL (else NARUTE_STORE) names the team's shared store on PostgreSQL
(postgresql://user@host:port/database?sslmode=...): saved files' listings are recorded there too,
under the database user as the member name, and --skip-saved leaves out what anyone in the team
saved. Passwords come from libpq (~/.pgpass, a service file, PGPASSWORD), never from the address.
The program makes its tables itself, on the first connection of the database's owner; a role that
may only use them needs (once the tables are there)
  GRANT CONNECT ON DATABASE db TO role; GRANT USAGE ON SCHEMA public TO role;
  GRANT SELECT, INSERT, UPDATE ON ALL TABLES IN SCHEMA public TO role;
  GRANT USAGE ON ALL SEQUENCES IN SCHEMA public TO role;
  ALTER DEFAULT PRIVILEGES FOR ROLE owner IN SCHEMA public GRANT SELECT, INSERT, UPDATE ON TABLES TO role;
  ALTER DEFAULT PRIVILEGES FOR ROLE owner IN SCHEMA public GRANT USAGE ON SEQUENCES TO role;
--store-check prints whether the server answers, the schema version and the member name.
While the server cannot be reached a run goes on and keeps what it would record in shared_outbox/
of the data folder; the next run or --store-check that reaches the server sends it first.
--publish-exclusions FILE adds a customer file's businesses (read as --exclude reads it) to the
team's exclusion entries, which every member's run with the store applies; --withdraw-exclusions
FILE withdraws them. Entries are never deleted: who added or withdrew them, and when, stays.
--claim DAYS (1-365) makes what the run keeps this member's for DAYS days, taken as each page is
read: the first claim wins, an expired one returns the listing to everyone, and a run that writes
no file lets go of its claims. --skip-claimed leaves out listings another member holds (never the
member's own). Both need a shared store.
--coverage FILE writes a UTF-8 CSV (with a byte-order mark) of what each area and category pass
read: the announced count (or the cap the service named), pages read and failed, listings read,
those the filters, the duplicate rule and the screens took out, those kept, and an outcome
(完了 complete, 一部のみ partial, 上限超過 over the cap, 該当なし none, エラー error); stderr then
ends with one "取得状況: ..." line. With --resume the table covers the whole run. A table that
cannot be written gives exit status 3.
--polite-retry waits when the service asks: after a 429 or 503 answer (for its Retry-After, in
seconds or as an HTTP date) or the service's busy page, the run waits (3 s at least, 10 minutes at
most; Ctrl+C ends the wait) and asks for the page again, three times at most, then it is a failed
fetch; the pauses of the rest of the run are twice as long. The run log says why and how long.
--stats FILE writes the run's counts as one JSON object per line, every 10 seconds and at the end
(the last line has "final":true); a file that cannot be written stops the command before the
first request (exit status 2). Fields: version (1; raised only when a field changes), elapsed_s,
area (being read), areas_done, areas_total (of this run), requests (root page and repeated pages
included), pages, failed (http: status 400 and up, timeout, refused, cut_off, other),
service_waits, listings_read, kept, records_per_minute, remaining_s (null before the first
estimate), final. Example:
  {"version":1,"elapsed_s":20.0,"area":"東京都千代田区","areas_done":1,"areas_total":3,"requests":41,
   "pages":40,"failed":{"http":1,"timeout":0,"refused":0,"cut_off":0,"other":0},"service_waits":1,
   "listings_read":130,"kept":120,"records_per_minute":360.0,"remaining_s":40,"final":false}

終了コード / Exit status:
  0  正常終了 (normal end, also with 0 records)
  2  条件または使い方の誤り (invalid conditions or usage)
  3  エラー終了、または履歴に書き込めなかった (ended by an error, or the history entry could not be written)
  4  中断終了 (stopped)
)"_s;
}

} // namespace narute
