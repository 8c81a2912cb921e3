/*
 * Reads and writes a run's saved conditions file. readConditionsFile opens the file, caps its size
 * and parses the JSON. It then checks the version, refuses any key it does not know at the top or
 * inside the conditions, and hands the inner object to conditionsFromJson. conditionKeys builds
 * the allowed inner keys once from conditionsToJson, so the list of known keys follows what the
 * writer emits. writeConditionsFile wraps conditionsToJson in the version envelope and writes it
 * through QSaveFile. Every failure comes back as a message naming the file and the reason.
 */
#include "conditionsfile.h"

#include "conditionsjson.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSet>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

// Every read failure goes through here, so each message names the file, with native separators,
// followed by the specific reason.
QString refusal(const QString &path, const QString &reason)
{
    return u"条件ファイル "_s + QDir::toNativeSeparators(path) + u" を読み込めません: "_s + reason;
}

// Every key a set of conditions may hold, the ones written only when on
// included.
const QSet<QString> &conditionKeys()
{
    // The lambda runs once, on first use. Each optional field is set to a value that
    // conditionsToJson writes (claimDays 1 is the smallest it emits), so the set holds the
    // always-written keys plus fetchOnce, splitOverCap, politeRetry, claimDays and skipClaimed.
    static const QSet<QString> keys = [] {
        SearchConditions every;
        every.fetchOnce = true;
        every.splitOverCap = true;
        every.politeRetry = true;
        every.claimDays = 1;
        every.skipClaimed = true;
        const QStringList names = conditionsToJson(every).keys();
        return QSet<QString>(names.cbegin(), names.cend());
    }();
    return keys;
}

// Walks the object in its own key order and returns the first key absent from known; returns an
// empty string when every key is known.
QString firstUnknownKey(const QJsonObject &object, const QSet<QString> &known)
{
    for (auto it = object.constBegin(); it != object.constEnd(); ++it)
        if (!known.contains(it.key()))
            return it.key();
    return QString();
}

} // namespace

ConditionsFileRead readConditionsFile(const QString &path)
{
    ConditionsFileRead read;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        read.error = refusal(path, file.errorString());
        return read;
    }
    // One byte past the cap tells a file that is too large without reading it all.
    const QByteArray bytes = file.read(kConditionsFileMaxBytes + 1);
    // Example: a file of exactly 1048576 bytes reads whole and passes; one of 1048577 bytes or
    // more yields 1048577 here and is refused.
    if (bytes.size() > kConditionsFileMaxBytes) {
        read.error = refusal(path, u"ファイルが大きすぎます（1 MiB まで）"_s);
        return read;
    }
    // trimmed drops whitespace, so a file of only spaces and newlines counts as empty.
    if (bytes.trimmed().isEmpty()) {
        read.error = refusal(path, u"ファイルが空です"_s);
        return read;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        read.error = refusal(path, u"条件ファイルの形式ではありません（JSON として読めません）"_s);
        return read;
    }
    const QJsonObject top = document.object();
    const QJsonValue version = top.value(u"version"_s);
    // The version must be a whole number of at least 1: 1.5 fails the comparison with its int
    // conversion, and a missing or string value is not a double.
    if (!version.isDouble() || version.toDouble() != double(version.toInt()) || version.toInt() < 1) {
        read.error = refusal(path, u"版（version）がありません"_s);
        return read;
    }
    if (version.toInt() > kConditionsFileVersion) {
        read.error = refusal(path, u"このプログラムより新しい版（version %1）のファイルです"_s.arg(version.toInt()));
        return read;
    }
    // Only "version" and "conditions" may appear at the top level.
    if (const QString key = firstUnknownKey(top, {u"version"_s, u"conditions"_s}); !key.isEmpty()) {
        read.error = refusal(path, u"知らない項目 \"%1\" があります"_s.arg(key));
        return read;
    }
    // A missing or non-object "conditions" becomes an empty object here, which conditionsFromJson
    // then refuses because its required keys are absent.
    const QJsonObject conditions = top.value(u"conditions"_s).toObject();
    if (const QString key = firstUnknownKey(conditions, conditionKeys()); !key.isEmpty()) {
        read.error = refusal(path, u"条件に知らない項目 \"%1\" があります"_s.arg(key));
        return read;
    }
    read.conditions = conditionsFromJson(conditions);
    // On a malformed set, conditions stays empty and error is set, so the caller can test either.
    if (!read.conditions)
        read.error = refusal(path, u"条件が欠けているか、値の形が違います"_s);
    return read;
}

QString writeConditionsFile(const QString &path, const SearchConditions &conditions)
{
    const QJsonObject top{{u"version"_s, kConditionsFileVersion}, {u"conditions"_s, conditionsToJson(conditions)}};
    // QSaveFile replaces the file only on commit, so a failed open or write leaves the old file
    // untouched; a write error makes commit fail, which is why the write's return is not checked.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QJsonDocument(top).toJson(QJsonDocument::Indented));
        if (file.commit())
            return QString();
    }
    return u"条件ファイル "_s + QDir::toNativeSeparators(path) + u" に保存できません: "_s + file.errorString();
}

} // namespace narute
