#pragma once

#include "extract/recordsource.h"
#include "keymirror.h"
#include "io/filewriteresult.h"

#include <QString>
#include <QStringView>

#include <chrono>
#include <memory>
#include <optional>
#include <span>

namespace narute {

struct ListingKeys;

// When and by which run a listing was first saved.
struct SavedOrigin
{
    QString firstSaved; // ISO 8601 local time with its offset
    QString runStart;   // the run's start time, as its history entry has it
};

// The listings the user's runs have saved to files, in an SQLite database in
// the data folder. Several programs may use one store at once: SQLite's own
// locking keeps their records apart, and WAL mode lets a run read while
// another records.
//
// Identity: a listing is in the store when any of its keys is: a phone or fax
// number, its name with its address, or one of its mail addresses (see
// ListingKeys). A listing with no key at all cannot be told apart and is
// neither recorded nor found.
//
// Opening reads no keys: a store of a million listings opens at once to be
// counted. The keys there were at open are read by loadKeys, or by the first
// contains.
//
// open, loadKeys, record, count, origin and forget belong to the thread that
// opened the store, and so does the first contains when loadKeys was not
// called; once the keys are loaded, contains reads only memory and may be
// called from any thread while nothing records or forgets.
class SavedListingStore
{
public:
    static constexpr QStringView kFileName = u"saved_listings.sqlite";
    // Whether folder holds a store: none is made before a file is saved.
    static bool existsIn(const QString &folder);
    // How long opening waits for a file another program holds; the caller
    // then runs without the store.
    static constexpr std::chrono::milliseconds kOpenWait{1000};
    // How long recording waits for another program's records to be written.
    static constexpr std::chrono::milliseconds kDefaultWriteWait{10000};

    SavedListingStore();
    ~SavedListingStore();
    SavedListingStore(const SavedListingStore &) = delete;
    SavedListingStore &operator=(const SavedListingStore &) = delete;

    // Opens (or makes) the store in folder, without its keys. On failure the
    // store stays closed and the result says why.
    FileWriteResult open(const QString &folder);
    // Reads the keys contains needs; a damaged key row is a damage failure.
    FileWriteResult loadKeys();
    void close();
    bool isOpen() const { return !m_connection.isEmpty(); }
    QString path() const { return m_path; }

    void setWriteWait(std::chrono::milliseconds wait) { m_writeWait = wait; }

    // A few hash lookups in memory: the keys as they were at open, plus what
    // this store recorded (and learnt from other programs while recording)
    // since. Loads the keys first when they are not; a listing is not found
    // when they cannot be read.
    bool contains(const RecData &listing) const;
    bool contains(const ListingKeys &keys) const;

    // Records the listings of one saved file (call it once the file is
    // written), each once, in one transaction: a listing already there keeps
    // its first date and run, and gains the keys it did not have. On failure
    // nothing of the batch is kept.
    FileWriteResult record(const RecordSource &records, const QString &runStart);
    FileWriteResult record(std::span<const RecData> records, const QString &runStart);

    // The same, for listings that go by one at a time while their file is
    // written: begin, add each, then commit once the file is written, or
    // abandon. Beginning again abandons what was begun. add is false once
    // the recording failed; commit then says why, and keeps nothing.
    FileWriteResult beginRecording(const QString &runStart);
    bool addToRecording(const RecData &listing);
    FileWriteResult commitRecording();
    void abandonRecording();
    // Whether the calling thread is the one the store belongs to.
    bool isOwnThread() const;

    // The number of listings held; nothing when the store is closed or the
    // database cannot be read.
    std::optional<qint64> count() const;
    std::optional<SavedOrigin> origin(const RecData &listing) const;

    // Empties the store.
    FileWriteResult forget();

private:
    FileWriteResult failure(const QString &reason) const { return FileWriteResult::failure(m_path, reason); }
    FileWriteResult withPath(FileWriteResult result) const;
    FileWriteResult syncKeys() const;
    bool keysReady() const { return m_keysLoaded || syncKeys().ok; }

    struct Recording;
    std::unique_ptr<Recording> m_recording;
    QString m_connection;
    QString m_path;
    // Filled on demand by a const contains, on the opening thread.
    mutable KeyMirror m_mirror;
    mutable bool m_keysLoaded = false;
    qint64 m_keysAtOpen = 0; // the last key row there was at open
    Qt::HANDLE m_thread = nullptr;
    std::chrono::milliseconds m_writeWait = kDefaultWriteWait;
};

} // namespace narute
