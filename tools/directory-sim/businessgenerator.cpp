/*
 * Builds a simulated directory listing from a seed and a key. Each field is drawn from a SimRandom
 * stream in a fixed order, so the same seed and key give the same listing again. The local helpers
 * each turn draws into one field, and the phone number depends on the line kinds drawn before it.
 * The name comes from one stream and all other fields from a second, so a caller that supplies its
 * own name still gets the same other fields. Adding or reordering a draw changes every field drawn
 * after it.
 */
#include "directory-sim/businessgenerator.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace narute::sim {

namespace {

QString digits(SimRandom &rng, int count)
{
    QString out;
    for (int i = 0; i < count; ++i)
        out.append(QChar(u'0' + rng.below(10)));
    return out;
}

unsigned lineKinds(SimRandom &rng)
{
    // The bounds are cumulative, and a draw u takes the first row whose bound is above it. So u =
    // 0.80 gives FaxOnly, and the shares are 45% MainNumber, 18% no kind, 12% PhoneAndFax, and so
    // on. The last bound is above 1, so any draw below 1 finds a row.
    static const struct { double upTo; unsigned kinds; } table[] = {
        {0.45, MainNumber},
        {0.63, 0},
        {0.75, PhoneAndFax},
        {0.81, FaxOnly},
        {0.87, MainNumber | PhoneAndFax},
        {0.90, MainNumber | FaxOnly},
        {0.92, SharpDial},
        {0.93, DialQ2},
        {0.95, MainNumber | SharpDial},
        {0.97, PhoneAndFax | SharpDial},
        {0.99, FaxOnly | PhoneAndFax},
        {1.01, MainNumber | FaxOnly | PhoneAndFax | SharpDial | DialQ2},
    };
    const double u = rng.unit();
    for (const auto &row : table) {
        if (u < row.upTo)
            return row.kinds;
    }
    return MainNumber;
}

QString number(SimRandom &rng, unsigned kinds)
{
    // Only a lone SharpDial or DialQ2 gets its own format. Any combination, such as MainNumber |
    // SharpDial, falls through to an ordinary number.
    if (kinds == SharpDial)
        return u"#"_s + digits(rng, 4);
    if (kinds == DialQ2)
        return u"0990-"_s + digits(rng, 2) + u'-' + digits(rng, 4);
    switch (rng.below(4)) {
    case 0:
        return u"03-"_s + digits(rng, 4) + u'-' + digits(rng, 4);
    case 1:
        return u"06-"_s + digits(rng, 4) + u'-' + digits(rng, 4);
    case 2:
        return u"0"_s + digits(rng, 2) + u'-' + digits(rng, 3) + u'-' + digits(rng, 4);
    default:
        return u"0120-"_s + digits(rng, 3) + u'-' + digits(rng, 3);
    }
}

// Addresses mostly start with the prefecture and municipality; some leave the
// prefecture out and a few start with the town. "&nbsp;" stands now and then
// where the page puts a gap.
QString addressMarkup(SimRandom &rng, const Municipality &area)
{
    const double u = rng.unit();
    QString head;
    // A draw below 0.88 gives the prefecture and the municipality, sometimes with a gap between
    // them. Below 0.95 it gives the municipality alone. Otherwise the head stays empty and the
    // address starts with the town.
    if (u < 0.88)
        head = area.prefecture + (rng.chance(0.2) ? u"&nbsp;"_s : QString()) + area.name;
    else if (u < 0.95)
        head = area.name;
    QString street = NameMaker::town(rng);
    if (rng.chance(0.6))
        street += QString::number(rng.between(1, 5)) + u"丁目"_s;
    street += QString::number(rng.between(1, 30)) + u'-' + QString::number(rng.between(1, 20));
    if (!head.isEmpty() && rng.chance(0.2))
        street = u"&nbsp;"_s + street;
    QString out = head + street;
    if (rng.chance(0.3))
        out += (rng.chance(0.5) ? u"&nbsp;"_s : u" "_s) + NameMaker::building(rng);
    return out;
}

QString homePage(SimRandom &rng, const QString &domain)
{
    const QString host = u"www."_s + domain + u".co.jp/"_s;
    const double u = rng.unit();
    if (u < 0.55)
        return u"http://"_s + host;
    if (u < 0.62)
        return u"https://"_s + domain + u".jp/"_s;
    if (u < 0.67)
        return u"hhttp://"_s + host;
    if (u < 0.72)
        return u"http:///"_s + host;
    if (u < 0.76)
        return u"http//"_s + host;
    if (u < 0.79)
        return u"http://:"_s + host;
    if (u < 0.82)
        return u"http:://"_s + host;
    if (u < 0.87)
        return u"httpwww."_s + domain + u".co.jp/"_s;
    if (u < 0.95)
        return u"http://"_s + host + u"<br />http://"_s + domain + u".shop-site.jp/"_s;
    return u"http://"_s + host + u"<br />"_s;
}

QString memoCell(SimRandom &rng, const QString &domain)
{
    static const QStringList memos = {
        u"地域密着で営業しております。"_s,
        u"年中無休・駐車場あり。"_s,
        u"お見積り無料, お気軽にご相談ください。"_s,
        u"創業50年の\"老舗\"です。"_s,
        u"土日祝も営業しております。"_s,
        u"各種カードご利用いただけます。"_s,
        u"ご予約優先制です。"_s,
        u"ＬＩＮＥでのお問い合わせも受け付けております。"_s,
    };
    if (rng.chance(0.15))
        return u"詳しくは<a href=\"http://www."_s + domain + u".co.jp/\">ホームページ</a>をご覧ください。"_s;
    return memos.at(rng.below(int(memos.size())));
}

} // namespace

Business BusinessGenerator::make(QStringView key, const Municipality &area, const QString &category) const
{
    // The name gets its own "name|" stream, so the second overload draws the same other fields
    // whether the name comes from here or from the caller.
    SimRandom rng(m_seed, QString(u"name|"_s + key.toString()));
    return make(key, area, category, NameMaker::business(rng));
}

Business BusinessGenerator::make(QStringView key, const Municipality &area, const QString &category,
                                 const NameMaker::Name &name) const
{
    SimRandom rng(m_seed, QString(u"shop|"_s + key.toString()));
    Business b;
    // A 64-bit draw is cut to its last ten decimal digits and zero-padded, so the id is always
    // "KN" plus ten digits.
    b.shopId = u"KN"_s + QString::number(rng.next() % 10000000000ULL).rightJustified(10, u'0');
    b.name = name.text;
    b.category = category;
    b.lineKinds = lineKinds(rng);
    b.number = number(rng, b.lineKinds);
    b.boldNumber = rng.chance(0.6);
    if (rng.chance(0.9))
        b.postalCode = digits(rng, 3) + u'-' + digits(rng, 4);
    b.addressMarkup = addressMarkup(rng, area);
    b.mapButton = rng.chance(0.7);
    b.imageBox = rng.chance(0.75);
    if (rng.chance(0.4))
        b.urlCell = homePage(rng, name.domain);
    if (rng.chance(0.25)) {
        const QString mail = u"info@"_s + name.domain + u".co.jp"_s;
        // One draw decides both the text and the link form. Below 0.6 it is a link with one
        // address, and from 0.6 to 0.8 the same address without a link. From 0.8 to 0.92 it gives
        // two addresses, and above that one address with a trailing break; neither of these last
        // two is a link.
        const double u = rng.unit();
        b.mailAsLink = u < 0.6;
        if (u < 0.8)
            b.mailCell = mail;
        else if (u < 0.92)
            b.mailCell = mail + u"<br />sales@"_s + name.domain + u".co.jp"_s;
        else
            b.mailCell = mail + u"<br />"_s;
    }
    if (rng.chance(0.5))
        b.memoCell = memoCell(rng, name.domain);
    return b;
}

} // namespace narute::sim
