#pragma once

// A listing in 北海道札幌市中央区 with only its name and phone number set,
// for the window tests that write a run's journal themselves.

#include "extract/listingrecord.h"

#include <QString>

namespace narute::testing {

inline RecData sapporoListing(const QString &name, const QString &phone)
{
    using namespace Qt::StringLiterals;
    RecData record;
    record[FieldName] = name;
    record[FieldPhone] = phone;
    record[FieldPrefecture] = u"北海道"_s;
    record[FieldCity] = u"札幌市中央区"_s;
    return record;
}

} // namespace narute::testing
