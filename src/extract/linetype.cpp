/*
 * Turns each line kind into its word and joins an entry's words with colons: adding Main, then
 * PhoneAndFax, gives "代表:Fax兼用".
 */
#include "linetype.h"

using namespace Qt::StringLiterals;

namespace narute {
namespace {

QString wordFor(LineKind kind)
{
    switch (kind) {
    case LineKind::Main: return kLineTypeMain;
    case LineKind::FaxOnly: return kLineTypeFaxOnly;
    case LineKind::PhoneAndFax: return kLineTypePhoneAndFax;
    case LineKind::SharpDial: return u"＃ダイヤル"_s;
    case LineKind::DialQ2: return u"ダイヤルＱ２"_s;
    }
    return {};
}

} // namespace

void LineTypeWord::add(LineKind kind)
{
    if (!m_text.isEmpty())
        m_text.append(u':');
    m_text.append(wordFor(kind));
}

} // namespace narute
