/*
 * Turns the values cut from one listing into a record and decides whether that record is emitted.
 * Add_Listing drops empty entries and applies the fax-only and mail-only filters. It then fills
 * the run's shared record and checks the duplicate rule against the run's key set. Only an entry
 * that passes appends its formatted line and advances the counter. The record is written before
 * the duplicate check, so a rejected duplicate still leaves its fields in context.record.
 */
#include "addlisting.h"

#include "fieldcleanup.h"
#include "linetype.h"
#include "runcontext.h"

namespace narute {
namespace {

bool isFaxLine(const QString &lineType)
{
    return lineType == kLineTypePhoneAndFax || lineType == kLineTypeFaxOnly;
}

QString stored(const QString &value, bool cleaned)
{
    // CR and LF are removed before blanks are trimmed, so " 03-1234\r\n" becomes "03-1234".
    return cleaned ? trimBlanks(DltCRLF(value)) : value;
}

} // namespace

bool ListingValues::allEmpty() const
{
    return name.isEmpty() && lineType.isEmpty() && number.isEmpty() && postalCode.isEmpty()
        && address.isEmpty() && url.isEmpty() && mail.isEmpty() && memo.isEmpty();
}

void Add_Listing(RunContext &context, const ListingValues &values, const QString &prefecture,
                 const QString &city, bool cleaned, QString &rowText, int &counter)
{
    // A block whose markers are all missing carries nothing of the business.
    if (values.allEmpty())
        return;
    if (context.faxOnly && !isFaxLine(values.lineType))
        return;
    if (context.mailOnly && trimBlanks(values.mail).isEmpty())
        return;

    QString street = values.address;
    // Every exact occurrence of prefecture and city joined is removed: with "P" and "C", the
    // address "PC 1-2" becomes " 1-2". An address that writes the city without its prefecture
    // keeps it.
    street.remove(prefecture + city, Qt::CaseSensitive);

    RecData &rec = context.record;
    // The line type decides whether the number goes into the phone field or the fax field; the
    // other one is left empty.
    const bool fax = isFaxLine(values.lineType);
    rec[FieldName] = stored(values.name, cleaned);
    rec[FieldLineType] = values.lineType;
    rec[FieldPhone] = fax ? QString() : stored(values.number, cleaned);
    rec[FieldFax] = fax ? stored(values.number, cleaned) : QString();
    rec[FieldPostal] = stored(values.postalCode, cleaned);
    rec[FieldPrefecture] = stored(prefecture, cleaned);
    rec[FieldCity] = stored(city, cleaned);
    rec[FieldStreet] = stored(street, cleaned);
    rec[FieldUrl] = stored(values.url, cleaned);
    rec[FieldMail] = stored(values.mail, cleaned);
    rec[FieldMemo] = stored(values.memo, cleaned);
    rec[FieldIndustry] = values.industry;
    rec[FieldLatitude] = values.latitude;
    rec[FieldLongitude] = values.longitude;

    switch (context.duplicateRule) {
    case DuplicateRule::None:
        break;
    case DuplicateRule::SamePhoneNameAddress:
        // insert returns false for a key kept earlier, so the entry ends here without a line and
        // without advancing the counter.
        if (!context.duplicateKeys.insert(values.name + values.number + prefecture + city + street))
            return;
        break;
    case DuplicateRule::SameNameAddress:
        // Without the fax filter this rule keeps main numbers and entries
        // without a line type only.
        if (!context.faxOnly && !values.lineType.isEmpty() && values.lineType != kLineTypeMain)
            return;
        if (!context.duplicateKeys.insert(values.name + prefecture + city + street))
            return;
        break;
    }

    if (context.formatRow)
        rowText += context.formatRow(rec);
    // The counter advances even when no row formatter is set.
    ++counter;
}

} // namespace narute
