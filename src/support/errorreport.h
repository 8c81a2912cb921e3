#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace narute {

// The values of one error report, named as the maker's report form names
// its fields. The report dialog shows them in its nine value labels.
struct ErrorReport
{
    QString Err_Description;
    QString Err_Proc;       // "F01_RBX_APP_MAIN(" + procedure + ")"
    QString Err_Proc_Sub;   // the procedure's checkpoint
    QString Err_Date;       // "yyyy/MM/dd HH:mm:ss", local time
    QString Err_URL;
    QString Down_Data;      // downloadContextText()
    QString DownCnt_Nomal;
    QString DownCnt_High;
    QString Rireki_Data;    // never filled: sent empty

    bool operator==(const ErrorReport &) const = default;
};

using FormFields = QList<QPair<QString, QString>>;

// The form's fields in the form's order: APP_TYPE (the program's name and
// version) first, then the nine report values.
FormFields errorReportFields(const ErrorReport &report);

// The fields as an application/x-www-form-urlencoded body. The report form
// is a Shift_JIS page, so every value is percent-encoded from its code page
// 932 bytes, as a browser posting that form would send it.
QByteArray formBody(const FormFields &fields);

} // namespace narute
