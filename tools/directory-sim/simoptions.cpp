/*
 * Parses the simulator's command line into SimOptions and holds its usage text. Most options take
 * the following argument as their value. Those that attach a regular expression use the form
 * "VALUE:REGEX", split at the first colon, and compile the expression at once, so a bad pattern
 * stops parsing with a message. Each fault option appends a rule to o.faults in command-line
 * order. The Retry-After value is applied to the busy rules only after all arguments are read, so
 * it may come before or after them.
 */
#include "directory-sim/simoptions.h"

#include "directory-sim/pagekind.h"

using namespace Qt::StringLiterals;

namespace narute::sim {

namespace {

// error must be non-null, and it is set only when the expression does not compile.
std::optional<QRegularExpression> pattern(const QString &text, QString *error)
{
    QRegularExpression re(text);
    if (!re.isValid()) {
        *error = u"invalid pattern \"%1\": %2"_s.arg(text, re.errorString());
        return std::nullopt;
    }
    return re;
}

// "VALUE:REGEX" or "VALUE"; the pattern may itself hold colons.
QPair<QString, QString> splitValue(const QString &text)
{
    // Only the first colon splits, so "503:3:a:b" gives "503" and "3:a:b", and text without a
    // colon is all value.
    const qsizetype colon = text.indexOf(u':');
    return colon < 0 ? QPair<QString, QString>{text, QString()}
                     : QPair<QString, QString>{text.left(colon), text.mid(colon + 1)};
}

} // namespace

QString SimOptions::usage()
{
    // The kinds listed for --force come from pageKindNames, so this text always matches the names
    // that parse accepts.
    return u"usage: directory-sim [options]\n"
           "  --port N               port on 127.0.0.1 (0, the default, picks a free one)\n"
           "  --host ADDR            address to listen on (default 127.0.0.1)\n"
           "  --master-dir DIR       folder of RBX_SUB_*.DSD (default: beside the program)\n"
           "  --seed N               data set seed (default 1)\n"
           "  --layout A|B|auto      page layout (default auto: A for mode C requests)\n"
           "  --force KIND[:REGEX]   first pages of this kind (repeatable); kinds: "_s
        + pageKindNames()
        + u"\n"
          "  --log FILE             request log, one JSON object per line\n"
          "  --status CODE:REGEX    answer this status for matching targets (repeatable)\n"
          "  --delay MS[:REGEX]     wait before answering (repeatable)\n"
          "  --drop REGEX           close the connection without an answer (repeatable)\n"
          "  --truncate REGEX       announce the full length, send half the page (repeatable)\n"
          "  --huge REGEX           send a body without end (repeatable)\n"
          "  --busy 429|503|page:N[:REGEX]\n"
          "                         the first N matching requests ask for a wait: this status, or\n"
          "                         the service's busy page (repeatable)\n"
          "  --retry-after VALUE    Retry-After of the busy statuses (seconds or an HTTP date)\n"
          "  --fail-rate P          fail this share of requests (0..1)\n"
          "  --fail-seed N          seed of the failure draws (default 1)\n"
          "  --fail-kind drop|CODE  how a drawn failure fails (default drop)\n"
          "  --char-refs            every third listing's name starts with \"𠮷野家&\", written as\n"
          "                         \"&#134071;野家&amp;\" (the truth holds the decoded name)\n"
          "  --nested-groups        every member of a group is a group of its own, so group pages\n"
          "                         link further groups without end (a fault of the service)\n"
          "  --cap-1000 N           lists over N get the 1000 page (default 1000)\n"
          "  --cap-5000 N           lists over N get the 5000 page (default 5000)\n"
          "  --changed-marker REGEX result pages of matching targets write the address under\n"
          "                         another header (a redesigned page)\n"
          "  --looping-pager REGEX  result pages of matching targets link themselves again under\n"
          "                         a new address as their next page (a pager that loops)\n"
          "  --dump TARGET          print the truth JSON of a list or group target and exit\n"
          "  --help                 this text\n"_s;
}

std::optional<SimOptions> SimOptions::parse(const QStringList &arguments, QString *error, bool *help)
{
    SimOptions o;
    QByteArray retryAfter;
    *help = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &name = arguments.at(i);
        // Returns nullopt with help set and error left untouched, which lets the caller tell help
        // apart from a parse failure.
        if (name == u"--help" || name == u"-h") {
            *help = true;
            return std::nullopt;
        }
        // These two switches take no value, so they are handled before the value check below.
        if (name == u"--char-refs") {
            o.characterReferences = true;
            continue;
        }
        if (name == u"--nested-groups") {
            o.nestedGroups = true;
            continue;
        }
        // Every other option needs a following argument, so an unknown option in last place is
        // reported as a missing value.
        if (i + 1 >= arguments.size()) {
            *error = u"unknown option or missing value: "_s + name;
            return std::nullopt;
        }
        const QString value = arguments.at(++i);
        bool ok = true;
        if (name == u"--port") {
            o.port = value.toInt(&ok);
            ok = ok && o.port >= 0 && o.port <= 65535;
        } else if (name == u"--host") {
            o.host = value;
        } else if (name == u"--master-dir") {
            o.masterDir = value;
        } else if (name == u"--seed") {
            o.seed = value.toULongLong(&ok);
        } else if (name == u"--layout") {
            // A and B are matched in any case, but auto only in lower case.
            if (value.compare(u"A"_s, Qt::CaseInsensitive) == 0)
                o.layout = LayoutMode::A;
            else if (value.compare(u"B"_s, Qt::CaseInsensitive) == 0)
                o.layout = LayoutMode::B;
            else if (value == u"auto")
                o.layout = LayoutMode::Auto;
            else
                ok = false;
        } else if (name == u"--force") {
            const auto [kindName, re] = splitValue(value);
            const auto kind = pageKindFromName(kindName);
            if (!kind) {
                *error = u"unknown page kind \"%1\"; kinds: %2"_s.arg(kindName, pageKindNames());
                return std::nullopt;
            }
            ForceRule rule{*kind, std::nullopt};
            // A kind given without a pattern leaves the rule's pattern empty. A pattern that does
            // not compile ends parsing with the message set by pattern().
            if (!re.isEmpty() && !(rule.pattern = pattern(re, error)))
                return std::nullopt;
            o.force.append(rule);
        } else if (name == u"--log") {
            o.logFile = value;
        } else if (name == u"--status") {
            const auto [code, re] = splitValue(value);
            const int status = code.toInt(&ok);
            // Unlike the other valued fault options, --status requires a pattern, so "503" alone
            // is rejected.
            ok = ok && status >= 100 && status <= 999 && !re.isEmpty();
            if (ok) {
                const auto p = pattern(re, error);
                if (!p)
                    return std::nullopt;
                o.faults.append({FaultDecision::Status, status, p});
            }
        } else if (name == u"--delay") {
            const auto [ms, re] = splitValue(value);
            // A delay is stored as FaultDecision::None with the milliseconds in value: "250"
            // carries no pattern, while "250:^/result" carries one.
            FaultRule rule{FaultDecision::None, ms.toInt(&ok), std::nullopt};
            ok = ok && rule.value >= 0;
            if (ok && !re.isEmpty() && !(rule.pattern = pattern(re, error)))
                return std::nullopt;
            o.faults.append(rule);
        } else if (name == u"--drop" || name == u"--truncate" || name == u"--huge") {
            const auto p = pattern(value, error);
            if (!p)
                return std::nullopt;
            const auto action = name == u"--drop"       ? FaultDecision::Drop
                              : name == u"--truncate" ? FaultDecision::Truncate
                                                      : FaultDecision::Huge;
            o.faults.append({action, 0, p});
        } else if (name == u"--busy") {
            const auto [kind, rest] = splitValue(value);
            const auto [times, re] = splitValue(rest);
            const bool known = kind == u"page" || kind == u"429" || kind == u"503";
            // "page" is stored as status 200, and "429" or "503" as that status. An unknown kind,
            // or a count of zero or less, is rejected. For example, "page:3:^/dir" gives status
            // 200, times 3 and the pattern "^/dir".
            FaultRule rule{FaultDecision::Busy, kind == u"page" ? 200 : kind.toInt(), std::nullopt};
            rule.times = times.toInt(&ok);
            ok = ok && known && rule.times > 0;
            if (ok && !re.isEmpty() && !(rule.pattern = pattern(re, error)))
                return std::nullopt;
            o.faults.append(rule);
        } else if (name == u"--retry-after") {
            retryAfter = value.toLatin1();
        } else if (name == u"--fail-rate") {
            o.failRate = value.toDouble(&ok);
            // Rates outside 0 to 1, or text that is not a number, are rejected by the check below.
            ok = ok && o.failRate >= 0 && o.failRate <= 1;
        } else if (name == u"--fail-seed") {
            o.failSeed = value.toULongLong(&ok);
        } else if (name == u"--fail-kind") {
            if (value == u"drop") {
                o.failure = {FaultDecision::Drop, 0, 0};
            } else {
                const int status = value.toInt(&ok);
                ok = ok && status >= 100 && status <= 999;
                o.failure = {FaultDecision::Status, status, 0};
            }
        } else if (name == u"--cap-1000" || name == u"--cap-5000") {
            // A cap must be a positive number; --cap-1000 sets the list cap and --cap-5000 the
            // area cap.
            const int cap = value.toInt(&ok);
            ok = ok && cap > 0;
            (name == u"--cap-1000" ? o.quirks.caps.list : o.quirks.caps.area) = cap;
        } else if (name == u"--changed-marker" || name == u"--looping-pager") {
            const auto p = pattern(value, error);
            if (!p)
                return std::nullopt;
            (name == u"--changed-marker" ? o.quirks.changedAddressMarker : o.quirks.loopingPager) = p;
        } else if (name == u"--dump") {
            o.dumpTarget = value;
        } else {
            *error = u"unknown option: "_s + name;
            return std::nullopt;
        }
        // A single message covers every value that ok rejected, naming both the option and the raw
        // value.
        if (!ok) {
            *error = u"invalid value for %1: %2"_s.arg(name, value);
            return std::nullopt;
        }
    }
    // Busy rules answering 429 or 503 get the Retry-After value, while busy-page rules, stored as
    // 200, do not. Without --retry-after the value stays empty.
    for (FaultRule &rule : o.faults)
        if (rule.action == FaultDecision::Busy && rule.value != 200)
            rule.retryAfter = retryAfter;
    return o;
}

} // namespace narute::sim
