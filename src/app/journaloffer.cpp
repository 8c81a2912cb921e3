/*
 * Builds the journal-based questions and lookups behind start-up recovery and the history list.
 * Each lookup walks journalsOf for the data folder and filters on the journal's flags:
 * interrupted, saved, end outcome and record count. Runs are matched by runStartTime, so a
 * journal's loose start text compares equal to the history list's padded form. The prompt builders
 * only assemble text and return a Prompt value; showing it and acting on the answer is left to the
 * caller.
 */
#include "journaloffer.h"

#include "base/searchmode.h"
#include "extract/fieldcleanup.h"
#include "harvest/conditioncheck.h"
#include "journal/journalfolder.h"

#include <QDir>
#include <QFile>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

// A long list of names is cut after a few, with how many more there are.
QString shortList(const QStringList &names)
{
    // With seven names, the first five are joined by 、 and " ほか2件" follows; five or fewer are
    // joined whole.
    constexpr qsizetype kShown = 5;
    if (names.size() <= kShown)
        return names.join(u"、"_s);
    return names.mid(0, kShown).join(u"、"_s) + u" ほか"_s + QString::number(names.size() - kShown) + u"件"_s;
}

QStringList checkedNames(const QList<ConditionRow> &rows)
{
    QStringList names;
    for (const ConditionRow &row : rows) {
        if (row.checked)
            names << row.name;
    }
    return names;
}

QString conditionLine(const SearchConditions &c)
{
    QString line = searchModeLabel(c.mode) + u":"_s + conditionText(c);
    // The ticked minors are appended in full-width brackets only for an industry search that is
    // narrowed to some minors.
    if (c.mode == SearchMode::Industry && !c.allMinors)
        line += u"（"_s + shortList(checkedNames(c.minors)) + u"）"_s;
    return line;
}

} // namespace

QList<JournalSummary> recoverableJournals(const QString &dataFolder)
{
    QList<JournalSummary> found;
    for (const JournalSummary &journal : journalsOf(dataFolder)) {
        // prepend reverses the order that journalsOf yields.
        if (journal.interrupted() && !journal.saved && journal.allRecords() > 0)
            found.prepend(journal);
    }
    return found;
}

Prompt recoveryPrompt(const JournalSummary &journal, bool continuable)
{
    const SearchConditions &c = journal.start.conditions;
    // The start as the history list shows it, so the two can be matched.
    const QDateTime start = runStartTime(journal.start.runStart);
    // A start text that does not parse is shown as written.
    const QString startText =
        start.isValid() ? start.toString(u"yyyy/MM/dd HH:mm:ss"_s) : journal.start.runStart;
    const QString text = u"前回のダウンロードが途中で終了しています。\r\n\r\n"_s
                         + u"検索条件：\t"_s + conditionLine(c) + u"\r\n"_s
                         + u"地域：\t"_s + trimBlanks(c.prefecture) + u" "_s + shortList(checkedNames(c.cities))
                         + u"\r\n"_s + u"開始日時：\t"_s + startText + u"\r\n"_s + u"取得件数：\t"_s
                         + QString::number(journal.allRecords()) + u"件\r\n\r\n"_s
                         + u"取得したデータを今すぐ保存しますか？\r\n"_s
                         + u"「いいえ」を選ぶとデータは残り、次回の起動時にもう一度お知らせします。"_s
                         + (continuable ? u"\r\n「"_s + kContinueRunCaption.toString()
                                              + u"」を選ぶと、終わっていない市区町村から検索を続けます。"_s
                                        : QString());
    return Prompt{text, u"中断データの保存"_s, PromptIcon::Question, PromptButtons::YesNo};
}

QDateTime runStartTime(const QString &text)
{
    // simplified() folds runs of whitespace into single spaces. The single-letter fields accept
    // numbers with or without leading zeros, so padded and unpadded text give the same QDateTime.
    return QDateTime::fromString(text.simplified(), u"yyyy/M/d H:m:s"_s);
}

JournalRuns journalRunsOf(const QString &dataFolder)
{
    JournalRuns runs;
    for (const JournalSummary &journal : journalsOf(dataFolder)) {
        const QDateTime start = runStartTime(journal.start.runStart);
        // kept takes every journal, including one whose start does not parse; that journal adds an
        // invalid QDateTime.
        runs.kept.insert(start);
        if (journal.allRecords() > 0)
            runs.savable.insert(start);
        // A run with no end record, or one that ended other than normally, counts as continuable
        // whatever its record count.
        if (!journal.end || journal.end->outcome != RunOutcome::Normal)
            runs.continuable.insert(start);
    }
    return runs;
}

std::optional<JournalSummary> journalOfEntry(const QString &dataFolder, const QString &startTime, JournalPick pick,
                                             QString *reason)
{
    // findJournal takes the start as text, so the entry's text is swapped for the journal's own
    // spelling of the same time. When nothing matches, or the entry's text does not parse, the
    // entry's text is passed on unchanged.
    const QDateTime wanted = runStartTime(startTime);
    QString runStart = startTime;
    for (const JournalSummary &journal : journalsOf(dataFolder)) {
        if (wanted.isValid() && runStartTime(journal.start.runStart) == wanted) {
            runStart = journal.start.runStart;
            break;
        }
    }
    return findJournal(dataFolder, pick, runStart, reason);
}

UnsavedRecords unsavedRecordsOf(const QString &dataFolder)
{
    UnsavedRecords unsaved;
    for (const JournalSummary &journal : journalsOf(dataFolder)) {
        // This is the test of recoverableJournals without the interrupted condition, so finished
        // runs that were never saved count too.
        if (!journal.saved && journal.allRecords() > 0) {
            ++unsaved.runs;
            unsaved.records += journal.allRecords();
        }
    }
    return unsaved;
}

Prompt journalDamagePrompt(const JournalSummary &journal)
{
    const QString text = journal.damage + u"（読み取れない行："_s + QString::number(journal.damagedLines)
                         + u"行）\r\n"_s + u"読み取れたデータだけを保存します。作業ファイルは削除せずに残します。\r\n"_s
                         + u"(作業ファイル："_s + QDir::toNativeSeparators(journal.path) + u')';
    return Prompt{text, u"中断データの保存"_s, PromptIcon::Exclamation, PromptButtons::Ok};
}

Prompt unsavedDeletionPrompt(const UnsavedRecords &unsaved)
{
    const QString text = u"まだ保存していないデータがあります（"_s + QString::number(unsaved.runs) + u"回分、"_s
                         + QString::number(unsaved.records) + u"件）。\r\n"_s
                         + u"履歴と一緒にこのデータも削除してよろしいですか？\r\n"_s
                         + u"「いいえ」を選ぶと、履歴もデータも削除しません。"_s;
    return Prompt{text, u"未保存データの削除確認"_s, PromptIcon::Exclamation, PromptButtons::YesNo};
}

void removeIdleJournals(const QString &dataFolder)
{
    // isJournalInUse keeps the journals that a running download still holds.
    for (const QString &path : journalFiles(journalFolderOf(dataFolder))) {
        if (!isJournalInUse(path))
            QFile::remove(path);
    }
}

} // namespace narute
