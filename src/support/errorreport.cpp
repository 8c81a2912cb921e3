#include "errorreport.h"

#include "net/urlencode.h"
#include "programinfo.h"

using namespace Qt::StringLiterals;

namespace narute {

// The order of this list is the order of the posted body. APP_TYPE comes from the program, not
// from the report.
FormFields errorReportFields(const ErrorReport &report)
{
    return {
        {u"APP_TYPE"_s, reportAppType()},
        {u"Err_Description"_s, report.Err_Description},
        {u"Err_Proc"_s, report.Err_Proc},
        {u"Err_Proc_Sub"_s, report.Err_Proc_Sub},
        {u"Err_Date"_s, report.Err_Date},
        {u"Err_URL"_s, report.Err_URL},
        {u"Down_Data"_s, report.Down_Data},
        {u"DownCnt_Nomal"_s, report.DownCnt_Nomal},
        {u"DownCnt_High"_s, report.DownCnt_High},
        {u"Rireki_Data"_s, report.Rireki_Data},
    };
}

QByteArray formBody(const FormFields &fields)
{
    QByteArray body;
    // Pairs are joined with "&": two fields give "n1=v1&n2=v2", with every name and value encoded.
    for (const auto &[name, value] : fields) {
        if (!body.isEmpty())
            body += '&';
        // toLatin1 copies the encoded text byte for byte only while Url_Encode returns ASCII.
        body += Url_Encode(name).toLatin1() + '=' + Url_Encode(value).toLatin1();
    }
    return body;
}

} // namespace narute
