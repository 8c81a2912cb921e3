#pragma once

#include <QString>

namespace narute::sim {

// Phone line kinds an entry can carry, in the order the line type word lists them.
enum LineKind : unsigned {
    MainNumber = 1u << 0,
    FaxOnly = 1u << 1,
    PhoneAndFax = 1u << 2,
    SharpDial = 1u << 3,
    DialQ2 = 1u << 4,
};

// One entry of a result page, as the writers put it on the page. The raw
// cells keep the faults the real pages have (broken home page addresses,
// "<br />" separators, "&nbsp;" in addresses, links in memos); the accessors
// give what a correct reader makes of them.
struct Business
{
    QString shopId;
    QString name;
    QString category;          // shown beside the name
    unsigned lineKinds = 0;
    QString number;
    bool boldNumber = false;
    QString postalCode;        // empty: the entry shows no postal mark
    QString addressMarkup;     // may hold "&nbsp;"; layouts B and C write it as is
    bool mapButton = false;
    bool imageBox = false;
    QString urlCell;           // empty: no home page row
    QString mailCell;          // empty: no mail
    bool mailAsLink = false;   // a mailto link instead of the mail row
    QString memoCell;          // empty: no memo paragraph
    QString groupId;           // non-empty: a group listing ("複数掲載あり")

    bool isGroup() const { return !groupId.isEmpty(); }

    // The name as the pages write it: "&", "<" and ">" as named references,
    // a character beyond the BMP as a decimal one ("&#134071;").
    QString nameMarkup() const;

    // "代表", "FAX専用", "Fax兼用", "＃ダイヤル", "ダイヤルＱ２" joined with ":".
    QString lineTypeWord() const;
    bool numberIsFax() const;
    // The address without "&nbsp;" (layout A writes this form).
    QString address() const;
    // The home page cell with the broken forms mended, several joined with "、".
    QString url() const;
    // The mail cell with several addresses joined with ";".
    QString mail() const;
    // The memo, empty when its paragraph holds a link.
    QString memo() const;
};

} // namespace narute::sim
