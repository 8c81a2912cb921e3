#pragma once

#include "io/filewriteresult.h"

#include <QString>
#include <QStringView>

class QIODevice;

// The history file RBX_REKI.Rek in the data folder: one entry per line, code
// page 932, CR LF.
namespace narute {

inline constexpr QStringView kHistoryFileName = u"RBX_REKI.Rek";

// Tags under which failures reach the error routine.
inline constexpr QStringView kHistoryWriteErrorTag = u"F01_RBX_APP_MAIN(Rireki_File_OutPut)";
inline constexpr QStringView kHistoryLoadErrorTag = u"F01_RBX_APP_MAIN(Rireki_Load)";
inline constexpr QStringView kHistoryDeleteErrorTag = u"F01_RBX_APP_MAIN(Cmd_Del_Rireki_Click)";

// The question before the history is deleted (OK and Cancel).
inline constexpr QStringView kHistoryDeleteTitle = u"履歴情報を削除確認";
inline constexpr QStringView kHistoryDeleteText = u"履歴情報を削除してもよろしいですか？";

// dataFolder/RBX_REKI.Rek
QString historyFilePath(const QString &dataFolder);

// Writes the line (HistoryEntry::toLine) and CR LF in code page 932.
FileWriteResult writeHistoryLine(QIODevice *device, QStringView line);

// Appends the line to the history file in place, creating it when missing
// (see appendBytesToFile): runs that end at the same time each add their
// whole line, and a failed write leaves the file as it was.
FileWriteResult Rireki_File_OutPut(const QString &dataFolder, QStringView line);

// Removes the whole history. A missing file is no failure.
FileWriteResult deleteHistoryFile(const QString &dataFolder);

} // namespace narute
