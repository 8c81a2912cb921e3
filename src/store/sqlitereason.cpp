/*
 * Turns a QSqlError from the SQLite driver into a reason fit for the user. The native code is
 * reduced to SQLite's primary code and mapped to a plain phrase, and the database's or driver's
 * own text is added in full-width brackets. sqliteFailure also marks corrupt and not-a-database
 * results as damaged, which is how the store-emptying code decides to set a file aside.
 */
#include "sqlitereason.h"

#include <QSqlError>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

// SQLite's primary result codes, as the driver reports them.
enum SqliteCode {
    Perm = 3,
    Busy = 5,
    Locked = 6,
    NoMem = 7,
    ReadOnly = 8,
    IoErr = 10,
    Corrupt = 11,
    Full = 13,
    CantOpen = 14,
    NotADb = 26,
};

QString plainReason(int code)
{
    switch (code) {
    case Busy:
    case Locked:
        return u"ほかのプログラムが使用中です"_s;
    case Corrupt:
    case NotADb:
        return storeReasonDamaged();
    case Perm:
    case ReadOnly:
    case CantOpen:
        return u"ファイルを開けないか、書き込みが許可されていません"_s;
    case Full:
        return u"ディスクの空き容量が足りません"_s;
    case IoErr:
        return u"ファイルの読み書きに失敗しました"_s;
    case NoMem:
        return u"メモリが足りません"_s;
    default:
        return u"データベースのエラーです"_s;
    }
}

int primaryCode(const QSqlError &error)
{
    bool numeric = false;
    // Extended codes keep the primary code in the low byte, e.g. 266 & 0xFF = 10, an I/O error;
    // non-numeric text gives -1, which falls to the generic reason.
    const int code = error.nativeErrorCode().toInt(&numeric) & 0xFF;
    return numeric ? code : -1;
}

QString failureReason(const QSqlError &error)
{
    QString reason = plainReason(primaryCode(error));
    // The database's text is preferred; the driver's is used only when the database gave none.
    const QString detail = error.databaseText().isEmpty() ? error.driverText() : error.databaseText();
    if (!detail.isEmpty())
        reason += u"（"_s + detail + u"）"_s;
    return reason;
}

} // namespace

FileWriteResult sqliteFailure(const QSqlError &error)
{
    const int code = primaryCode(error);
    FileWriteResult result = FileWriteResult::failure({}, failureReason(error));
    // Only codes 11 and 26 mark the file damaged; busy or unwritable files are not.
    result.damaged = code == Corrupt || code == NotADb;
    return result;
}

QString storeReasonNoDriver()
{
    return u"SQLite のドライバ（QSQLITE）が見つかりません"_s;
}

QString storeReasonForeignFile()
{
    return u"保存済み掲載の記録ではないデータベースです"_s;
}

QString storeReasonNewerVersion()
{
    return u"新しい版のプログラムで作られた記録です"_s;
}

QString storeReasonDamaged()
{
    return u"ファイルが壊れているか、保存済み掲載の記録ではありません"_s;
}

QString storeReasonNotOpen()
{
    return u"保存済み掲載の記録を開いていません"_s;
}

} // namespace narute
