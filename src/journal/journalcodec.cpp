/*
 * Turns journal events into single lines and back. Writing visits the event variant: page events
 * go to pageLine, and every other kind is built as a JSON object by ToJson, written compactly and
 * ended with a newline. Reading first tries the page-line reader, then parses the line as JSON and
 * dispatches on its "e" field to one parser per kind. Each parser checks every field's type and
 * returns nullopt on any mismatch, so a damaged or foreign line yields no event rather than a
 * partial one. Fields that older journals lack are checked with isAbsentOr and take a default when
 * missing.
 */
#include "journalcodec.h"

#include "conditionsjson.h"
#include "coveragejson.h"
#include "pageline.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <type_traits>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

// Gives the names that end lines carry. outcomeOf reverses this by trying each of the three
// outcomes in turn, so a new enumerator must be listed in both places.
QString outcomeName(RunOutcome outcome)
{
    switch (outcome) {
    case RunOutcome::Normal: return u"normal"_s;
    case RunOutcome::Stopped: return u"stopped"_s;
    case RunOutcome::Failed: return u"failed"_s;
    }
    // Reached only for a value outside the three enumerators; the empty name matches no outcome
    // when read back, so such an end line does not parse.
    return QString();
}

std::optional<RunOutcome> outcomeOf(const QString &name)
{
    for (RunOutcome outcome : {RunOutcome::Normal, RunOutcome::Stopped, RunOutcome::Failed})
        if (outcomeName(outcome) == name)
            return outcome;
    return std::nullopt;
}

// A place is written as the two-element array [pass, area]; for example, pass 1 and area 7 become
// [1,7].
QJsonArray placeToJson(const JournalPlace &place) { return QJsonArray{place.pass, place.area}; }

std::optional<JournalPlace> placeOf(const QJsonValue &value)
{
    const QJsonArray array = value.toArray();
    if (array.size() != 2 || !array[0].isDouble() || !array[1].isDouble())
        return std::nullopt;
    // toInt(-1) gives -1 for a number that is not whole, such as 2.5, so fractional positions are
    // rejected together with negative ones.
    const int pass = array[0].toInt(-1);
    const int area = array[1].toInt(-1);
    if (pass < 0 || area < 0)
        return std::nullopt;
    return JournalPlace{pass, area};
}

std::optional<RecData> recordOf(const QJsonValue &value)
{
    // A record is an array of at most kFieldCount strings. A shorter array leaves the remaining
    // fields at their defaults, and any entry that is not a string rejects the whole record.
    const QJsonArray array = value.toArray();
    if (!value.isArray() || array.size() > kFieldCount)
        return std::nullopt;
    RecData record;
    for (int f = 0; f < array.size(); ++f) {
        if (!array[f].isString())
            return std::nullopt;
        record.fields[size_t(f)] = array[f].toString();
    }
    return record;
}

// Has one overload for each event kind except pages, and each overload tags its object with "e" so
// that journalEventOf can dispatch on it. JournalPage needs no overload because journalLine sends
// it to pageLine.
struct ToJson
{
    QJsonObject operator()(const JournalStart &s) const
    {
        QJsonObject object{{u"e"_s, u"start"_s}, {u"v"_s, kJournalVersion}, {u"runStart"_s, s.runStart},
                           {u"conditions"_s, conditionsToJson(s.conditions)}, {u"out"_s, s.outPath},
                           {u"format"_s, s.format}};
        // base is written only when set; the readers treat a missing base as empty.
        if (!s.baseAddress.isEmpty())
            object.insert(u"base"_s, s.baseAddress);
        return object;
    }
    QJsonObject operator()(const JournalArea &a) const
    {
        QJsonObject object{{u"e"_s, u"area"_s}, {u"at"_s, placeToJson(a.place)}, {u"city"_s, a.city},
                           {u"label"_s, a.label}, {u"word"_s, a.word}, {u"log"_s, a.logLine}, {u"total"_s, a.total}};
        // complete is written only when false, so most area lines stay shorter, and a line without
        // it reads as complete through toBool(true) in areaOf.
        if (!a.complete)
            object.insert(u"complete"_s, false);
        if (a.coverage)
            object.insert(u"coverage"_s, coverageToJson(*a.coverage));
        return object;
    }
    QJsonObject operator()(const JournalResume &r) const
    {
        QJsonObject object{{u"e"_s, u"resume"_s}, {u"runStart"_s, r.runStart}};
        if (!r.baseAddress.isEmpty())
            object.insert(u"base"_s, r.baseAddress);
        return object;
    }
    QJsonObject operator()(const JournalEnd &e) const
    {
        return {{u"e"_s, u"end"_s}, {u"outcome"_s, outcomeName(e.outcome)}, {u"total"_s, e.total}};
    }
    QJsonObject operator()(const JournalExporting &x) const
    {
        // The size goes out as a JSON number, which is a double; sizeOf reads it back only while
        // it is an exact whole number.
        return {{u"e"_s, u"exporting"_s}, {u"file"_s, x.file}, {u"size"_s, double(x.size)}};
    }
    QJsonObject operator()(const JournalSaved &s) const
    {
        // An empty file name writes the tag alone, and savedOf reads that back as a default
        // JournalSaved.
        if (s.file.isEmpty())
            return {{u"e"_s, u"saved"_s}};
        return {{u"e"_s, u"saved"_s},        {u"file"_s, s.file},     {u"size"_s, double(s.size)},
                {u"records"_s, s.records}, {u"digest"_s, s.digest}, {u"format"_s, s.format}};
    }
};

bool isCount(const QJsonValue &value) { return value.isDouble() && value.toInt(-1) >= 0; }

// A file length: a whole number from -1 (not known) up.
std::optional<qint64> sizeOf(const QJsonValue &value)
{
    // The default of -2 lies below the accepted -1, so a value that is not a number fails. The
    // bound of 2^53 keeps every accepted size an exact double, and the round trip through qint64
    // rejects fractions such as 10.5.
    const double size = value.toDouble(-2);
    if (!value.isDouble() || size < -1 || size > 9007199254740992.0 || size != double(qint64(size)))
        return std::nullopt;
    return qint64(size);
}

std::optional<JournalEvent> exportingOf(const QJsonObject &o)
{
    const auto size = sizeOf(o.value(u"size"_s));
    if (!o.value(u"file"_s).isString() || !size)
        return std::nullopt;
    return JournalExporting{o.value(u"file"_s).toString(), *size};
}

// A bare mark is one of an earlier version: saved, nothing more known.
std::optional<JournalEvent> savedOf(const QJsonObject &o)
{
    // Whether "file" is present chooses the form. Without it the mark is accepted whatever else
    // the object holds; with it, every field must have its type.
    if (!o.contains(u"file"_s))
        return JournalSaved{};
    const auto size = sizeOf(o.value(u"size"_s));
    if (!o.value(u"file"_s).isString() || !size || !isCount(o.value(u"records"_s)) || !o.value(u"digest"_s).isString()
        || !o.value(u"format"_s).isString())
        return std::nullopt;
    return JournalSaved{o.value(u"file"_s).toString(), *size, o.value(u"records"_s).toInt(),
                        o.value(u"digest"_s).toString(), o.value(u"format"_s).toString()};
}

// A field that older journals do not have: absent, or of the type given.
bool isAbsentOr(const QJsonValue &value, QJsonValue::Type type)
{
    return value.isUndefined() || value.type() == type;
}

std::optional<JournalEvent> startOf(const QJsonObject &o)
{
    // Only kJournalVersion is accepted. A missing "v" gives 0 from toInt, which fails the check.
    if (o.value(u"v"_s).toInt() != kJournalVersion || !o.value(u"runStart"_s).isString()
        || !o.value(u"out"_s).isString() || !o.value(u"format"_s).isString()
        || !isAbsentOr(o.value(u"base"_s), QJsonValue::String))
        return std::nullopt;
    // A missing or non-object "conditions" becomes an empty object here, and conditionsFromJson
    // decides whether that reads.
    const auto conditions = conditionsFromJson(o.value(u"conditions"_s).toObject());
    if (!conditions)
        return std::nullopt;
    return JournalStart{o.value(u"runStart"_s).toString(), *conditions, o.value(u"out"_s).toString(),
                        o.value(u"format"_s).toString(), o.value(u"base"_s).toString()};
}

std::optional<JournalEvent> pageOf(const QJsonObject &o)
{
    const auto place = placeOf(o.value(u"at"_s));
    const QJsonValue records = o.value(u"records"_s);
    const QJsonValue keys = o.value(u"keys"_s);
    // In the JSON page form, keys may be absent but records must be an array. A single bad record
    // or a key that is not a string drops the whole line.
    if (!place || !isCount(o.value(u"page"_s)) || !records.isArray() || !(keys.isUndefined() || keys.isArray()))
        return std::nullopt;
    JournalPage page{*place, o.value(u"page"_s).toInt(), {}, {}};
    for (const QJsonValue &value : records.toArray()) {
        const auto record = recordOf(value);
        if (!record)
            return std::nullopt;
        page.records.append(*record);
    }
    for (const QJsonValue &key : keys.toArray()) {
        if (!key.isString())
            return std::nullopt;
        page.keys.append(key.toString());
    }
    return page;
}

std::optional<JournalEvent> areaOf(const QJsonObject &o)
{
    const auto place = placeOf(o.value(u"at"_s));
    // All four text fields must be strings; empty strings are allowed.
    for (const QString &key : {u"city"_s, u"label"_s, u"word"_s, u"log"_s})
        if (!o.value(key).isString())
            return std::nullopt;
    if (!place || !isCount(o.value(u"total"_s)) || !isAbsentOr(o.value(u"complete"_s), QJsonValue::Bool))
        return std::nullopt;
    // A malformed coverage becomes nullopt through coverageOf and does not fail the line.
    return JournalArea{*place,
                       o.value(u"city"_s).toString(),
                       o.value(u"label"_s).toString(),
                       o.value(u"word"_s).toString(),
                       o.value(u"log"_s).toString(),
                       o.value(u"total"_s).toInt(),
                       o.value(u"complete"_s).toBool(true),
                       coverageOf(o.value(u"coverage"_s))};
}

} // namespace

QByteArray journalLine(const JournalEvent &event)
{
    QByteArray line = std::visit(
        [](const auto &e) {
            // A run writes a page line before every request: no document for it.
            if constexpr (std::is_same_v<std::decay_t<decltype(e)>, JournalPage>)
                return pageLine(e);
            else
                return QJsonDocument(ToJson{}(e)).toJson(QJsonDocument::Compact);
        },
        event);
    // The newline after either form makes each event exactly one line, and the readers split the
    // journal on it.
    line.append('\n');
    return line;
}

std::optional<JournalEvent> journalEventOf(QByteArrayView line, RecordText records)
{
    // Page lines go to their own reader first. Only lines it rejects fall through to general JSON
    // parsing, which can still read the JSON page form.
    if (std::optional<JournalPage> page = pageOfLine(line, records))
        return std::move(*page);
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(line.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject o = document.object();
    // A missing or non-string "e" gives an empty kind, which matches no branch and ends in
    // nullopt.
    const QString kind = o.value(u"e"_s).toString();
    if (kind == u"start")
        return startOf(o);
    if (kind == u"page")
        return pageOf(o);
    if (kind == u"area")
        return areaOf(o);
    if (kind == u"resume" && o.value(u"runStart"_s).isString() && isAbsentOr(o.value(u"base"_s), QJsonValue::String))
        return JournalResume{o.value(u"runStart"_s).toString(), o.value(u"base"_s).toString()};
    // An end line with an unknown outcome name, or without a valid total, falls through to the
    // final nullopt.
    if (kind == u"end" && isCount(o.value(u"total"_s))) {
        const auto outcome = outcomeOf(o.value(u"outcome"_s).toString());
        if (outcome)
            return JournalEnd{*outcome, o.value(u"total"_s).toInt()};
    }
    if (kind == u"exporting")
        return exportingOf(o);
    if (kind == u"saved")
        return savedOf(o);
    return std::nullopt;
}

} // namespace narute
