#pragma once

#include "io/filewriteresult.h"

#include <QString>
#include <QStringView>

// The texts of the messages about the saved-listing store and the exclusion
// lists.
namespace narute {

inline constexpr QStringView kStoreFailureTitle = u"保存済み掲載の記録エラー";
inline constexpr QStringView kExclusionFailureTitle = u"除外リスト読み込みエラー";

// The store could not be opened; the download goes on without it.
QString storeOpenFailureText(const FileWriteResult &result);

// The saved file's listings could not be recorded; the file itself is fine.
QString storeRecordFailureText(const FileWriteResult &result);

// The store could not be opened, counted or emptied at the user's request.
QString storeAccessFailureText(const FileWriteResult &result);

// Emptying found the store damaged: it was renamed to setAside and a new
// one begun.
QString storeSetAsideText(const QString &setAside);

// An exclusion list could not be read; the run does not start.
QString exclusionReadFailureText(const FileWriteResult &result);

} // namespace narute
