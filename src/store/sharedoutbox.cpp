/*
 * Keeps recordings the team's server could not take as small JSON files in the data folder's
 * shared_outbox folder, and sends them later. keepInOutbox writes one file per recording under a
 * random name ending in .outbox, through QSaveFile, with its keys as hexadecimal text. sendOutbox
 * reads every such file in name order with readOutboxFile, renames the unreadable ones aside and
 * skips those meant for other servers. It hands the rest to SharedStore::recordAll in one call and
 * removes the files only when that call succeeds.
 */
#include "sharedoutbox.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

const QString kSuffix = u".outbox"_s;
// Only a file whose format field is exactly this number is read; a file with any other value is
// set aside as damaged.
constexpr int kFormat = 1;
// An outbox file bigger than this is no outbox file: its keys would not fit
// in memory anyway.
constexpr qint64 kMaxFileSize = qint64(1) << 30;

struct OutboxFile
{
    QString server;
    SharedRecording recording;
};

// Rejects the whole file, with *reason set, when it cannot be opened, is over 1 GiB, is not valid
// JSON, lacks a string server, run_start or file_name or a keys array, or has any key that is not
// hexadecimal text.
std::optional<OutboxFile> readOutboxFile(const QString &path, QString *reason)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *reason = file.errorString();
        return std::nullopt;
    }
    if (file.size() > kMaxFileSize) {
        *reason = u"too large"_s;
        return std::nullopt;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    const QJsonObject object = document.object();
    if (error.error != QJsonParseError::NoError || object.value(u"format"_s).toInt() != kFormat ||
        !object.value(u"server"_s).isString() || !object.value(u"run_start"_s).isString() ||
        !object.value(u"file_name"_s).isString() || !object.value(u"keys"_s).isArray()) {
        *reason = error.error != QJsonParseError::NoError ? error.errorString() : u"not an outbox file"_s;
        return std::nullopt;
    }
    OutboxFile read{object.value(u"server"_s).toString(),
                    SharedRecording{object.value(u"run_start"_s).toString(), object.value(u"file_name"_s).toString(), {}}};
    const QJsonArray keys = object.value(u"keys"_s).toArray();
    read.recording.hashes.reserve(size_t(keys.size()));
    for (const QJsonValue &key : keys) {
        bool ok = false;
        // Hexadecimal text: a JSON number would lose the low bits of a
        // 64-bit key.
        const quint64 hash = key.toString().toULongLong(&ok, 16);
        // One bad key rejects the file rather than dropping only that key; a key that is not a
        // string reads as empty text and fails here too.
        if (!ok) {
            *reason = u"a key that is not a number"_s;
            return std::nullopt;
        }
        read.recording.hashes.push_back(hash);
    }
    return read;
}

} // namespace

QString sharedOutboxFolderOf(const QString &dataFolder)
{
    return QDir(dataFolder).filePath(u"shared_outbox"_s);
}

FileWriteResult keepInOutbox(const QString &dataFolder, const QString &server, const SharedRecording &recording)
{
    const QString folder = sharedOutboxFolderOf(dataFolder);
    if (!QDir().mkpath(folder))
        return FileWriteResult::failure(QDir::toNativeSeparators(folder), u"フォルダーを作れません"_s);
    QJsonArray keys;
    for (quint64 h : recording.hashes)
        keys.append(QString::number(h, 16));
    const QJsonObject object{{u"format"_s, kFormat},
                             {u"server"_s, server},
                             {u"run_start"_s, recording.runStart},
                             {u"file_name"_s, recording.fileName},
                             {u"keys"_s, keys}};
    // A fresh UUID per file, so two runs keeping recordings at once do not pick the same name.
    const QString path = QDir(folder).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + kSuffix);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return FileWriteResult::failure(QDir::toNativeSeparators(path), file.errorString());
    const QByteArray bytes = QJsonDocument(object).toJson(QJsonDocument::Compact);
    // A short write or a failed commit leaves nothing at path, because QSaveFile replaces the file
    // only on commit.
    if (file.write(bytes) != bytes.size() || !file.commit())
        return FileWriteResult::failure(QDir::toNativeSeparators(path), file.errorString());
    return {};
}

OutboxSending sendOutbox(const QString &dataFolder, SharedStore &store)
{
    OutboxSending sending;
    const QDir folder(sharedOutboxFolderOf(dataFolder));
    const QStringList names = folder.entryList(QStringList{u"*"_s + kSuffix}, QDir::Files, QDir::Name);
    QStringList paths;
    std::vector<SharedRecording> recordings;
    for (const QString &name : names) {
        const QString path = folder.filePath(name);
        QString reason;
        std::optional<OutboxFile> read = readOutboxFile(path, &reason);
        if (!read) {
            const QString aside = path + u".damaged"_s;
            // Any earlier set-aside copy is removed first so the rename can succeed; the new name
            // no longer ends in .outbox, so later sends do not read it again.
            QFile::remove(aside);
            QFile::rename(path, aside);
            sending.setAside << QDir::toNativeSeparators(aside) + u": "_s + reason;
            continue;
        }
        // Kept for another team's server: it waits for a run that reaches it.
        if (read->server != store.server())
            continue;
        paths << path;
        recordings.push_back(std::move(read->recording));
    }
    if (recordings.empty())
        return sending;
    // One transaction for all the files: on failure every file stays for a later run and filesSent
    // stays 0.
    sending.result = store.recordAll(recordings);
    if (!sending.result.ok)
        return sending;
    for (const QString &path : std::as_const(paths))
        QFile::remove(path);
    sending.filesSent = int(paths.size());
    return sending;
}

} // namespace narute
