/*
 * Works out which columns of a customer file hold the name, numbers, mails and address parts.
 * byCaptions folds each caption of the first row and looks it up in a fixed table.
 * findExclusionColumns trusts the captions when any of them is known. It falls back to
 * columnsByContent when none is known, or when the known ones give no usable key.
 */
#include "exclusioncolumns.h"

#include "contentsniff.h"

#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

enum class Role { None, Name, Number, Mail, Prefecture, City, Street };

// Captions folded as foldCaption leaves them.
const QHash<QString, Role> &captionRoles()
{
    // The table is built once, on first use. Its entries are already folded: lower case, because
    // foldCaption case-folds, and "e-mail" keeps its hyphen because only blanks are removed.
    static const QHash<QString, Role> roles = [] {
        QHash<QString, Role> r;
        const auto add = [&r](Role role, std::initializer_list<QString> captions) {
            for (const QString &c : captions)
                r.insert(c, role);
        };
        add(Role::Name, {u"会社名"_s, u"社名"_s, u"企業名"_s, u"会社・店舗名"_s, u"店舗名"_s, u"店名"_s,
                         u"名称"_s, u"屋号"_s, u"法人名"_s, u"事業者名"_s, u"事業所名"_s, u"取引先名"_s,
                         u"顧客名"_s, u"施設名"_s, u"団体名"_s, u"company"_s, u"companyname"_s, u"name"_s});
        add(Role::Number, {u"電話番号"_s, u"電話"_s, u"tel"_s, u"tel番号"_s, u"telephone"_s, u"phone"_s,
                           u"代表電話"_s, u"代表電話番号"_s, u"携帯電話"_s, u"携帯番号"_s, u"携帯電話番号"_s,
                           u"fax"_s, u"fax番号"_s, u"ファックス"_s, u"ファックス番号"_s, u"ファクス"_s,
                           u"ファクス番号"_s, u"ファクシミリ"_s});
        add(Role::Mail, {u"メール"_s, u"メールアドレス"_s, u"e-mail"_s, u"email"_s, u"eメール"_s,
                         u"e-mailアドレス"_s, u"emailアドレス"_s, u"mail"_s, u"mailaddress"_s,
                         u"電子メール"_s, u"電子メールアドレス"_s});
        add(Role::Prefecture, {u"都道府県"_s, u"都道府県名"_s});
        add(Role::City, {u"市区町村"_s, u"市区町村名"_s, u"市町村"_s});
        add(Role::Street, {u"番地以下"_s, u"番地"_s, u"町名番地"_s, u"住所"_s, u"所在地"_s, u"address"_s});
        return r;
    }();
    return roles;
}

// Full and half width, case and blanks do not matter, nor a number that
// tells several columns of one kind apart ("電話番号2").
QString foldCaption(const QString &caption)
{
    // NFKC turns "ＦＡＸ" into "FAX" and case folding turns that into "fax". Trailing digits are cut
    // after normalisation, so both "電話番号 2" and "電話番号２" become "電話番号".
    QString folded = caption.normalized(QString::NormalizationForm_KC).toCaseFolded();
    folded.removeIf([](QChar c) { return c.isSpace(); });
    while (!folded.isEmpty() && folded.back().isDigit())
        folded.chop(1);
    return folded;
}

ExclusionColumns byCaptions(const QStringList &captions)
{
    ExclusionColumns columns;
    QList<std::pair<Role, int>> address;
    for (int i = 0; i < captions.size(); ++i) {
        const Role role = captionRoles().value(foldCaption(captions[i]), Role::None);
        switch (role) {
        case Role::None: break;
        case Role::Name:
            // Only the first name column is kept, while every number and mail column is collected.
            if (columns.name < 0)
                columns.name = i;
            break;
        case Role::Number: columns.numbers.append(i); break;
        case Role::Mail: columns.mails.append(i); break;
        case Role::Prefecture:
        case Role::City:
        case Role::Street: address.append({role, i}); break;
        }
    }
    // The stable sort orders the parts as the Role enum declares (prefecture, municipality,
    // street) and keeps file order within a role. With 住所 at column 1 and 都道府県 at column 4,
    // addressParts is {4, 1}.
    std::stable_sort(address.begin(), address.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[role, column] : address)
        columns.addressParts.append(column);
    // Any known caption marks the first row as a header, even one that gives no usable key.
    columns.header = columns.name >= 0 || !columns.numbers.isEmpty() || !columns.mails.isEmpty()
        || !columns.addressParts.isEmpty();
    return columns;
}

} // namespace

ExclusionColumns findExclusionColumns(const QList<CsvRow> &rows)
{
    // An empty file gives default columns: no header, and not usable.
    if (rows.isEmpty())
        return {};
    ExclusionColumns columns = byCaptions(rows.front().fields);
    if (!columns.header)
        return columnsByContent(rows);
    // Content then decides from the rows after the caption row, and header is set back to true so
    // that row is still skipped as a business.
    if (!columns.usable()) {
        // Captions we know but not enough of them: the values may still tell.
        columns = columnsByContent(rows.mid(1));
        columns.header = true;
    }
    return columns;
}

} // namespace narute
