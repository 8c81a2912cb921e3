#pragma once

#include "extract/listingrecord.h"

#include <QString>

using namespace Qt::StringLiterals;

// A listing as the acceptance step stores it, in 東京都千代田区.
inline narute::RecData savedListing(const QString &name, const QString &phone, const QString &street,
                                    const QString &mail = {}, const QString &fax = {})
{
    narute::RecData rec;
    rec[narute::FieldName] = name;
    rec[narute::FieldPhone] = phone;
    rec[narute::FieldFax] = fax;
    rec[narute::FieldPrefecture] = u"東京都"_s;
    rec[narute::FieldCity] = u"千代田区"_s;
    rec[narute::FieldStreet] = street;
    rec[narute::FieldMail] = mail;
    return rec;
}

// Listing i of batch b (1 to 9): its own name, number and street.
inline narute::RecData numberedListing(int b, int i)
{
    const QString tag = QString::number(b) + u'-' + QString::number(i);
    return savedListing(u"商店"_s + tag, u'0' + QString::number(b) + u'-' + QString::number(i).rightJustified(8, u'0'),
                        u"丸の内"_s + tag);
}
