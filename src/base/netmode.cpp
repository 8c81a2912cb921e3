/*
 * Converts network modes between their stored numbers, their letters, their place in kNetModes and
 * the words the dialog and confirmation show. The letter tables run parallel to kNetModes, so a
 * new mode needs a letter in both.
 */
#include "netmode.h"

#include <iterator>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

// The letter of each mode of kNetModes, as the dialog and the confirmation
// write it.
constexpr char16_t kLetters[] = {u'A', u'B', u'C'};
constexpr char16_t kWideLetters[] = {u'Ａ', u'Ｂ', u'Ｃ'};

// Guards the index lookups below: a table shorter than kNetModes would be read past its end.
static_assert(std::size(kLetters) == std::size(kNetModes) && std::size(kWideLetters) == std::size(kNetModes));

} // namespace

NetMode netModeFromStored(qint16 stored)
{
    switch (stored) {
    case 0: return NetMode::A;
    case 1: return NetMode::B;
    case 2: return NetMode::C;
    default: return NetMode::Unknown;
    }
}

qint16 storedNetMode(NetMode mode)
{
    switch (mode) {
    case NetMode::A: return 0;
    case NetMode::B: return 1;
    case NetMode::C: return 2;
    case NetMode::Unknown: break;
    }
    return -1;
}

std::optional<NetMode> netModeFromLetter(QStringView letter)
{
    for (size_t i = 0; i < std::size(kNetModes); ++i) {
        // Matches "a" as well as "A"; text longer than one character matches no letter.
        if (letter.compare(QChar(kLetters[i]), Qt::CaseInsensitive) == 0)
            return kNetModes[i];
    }
    return std::nullopt;
}

int netModeIndex(NetMode mode)
{
    for (size_t i = 0; i < std::size(kNetModes); ++i) {
        if (kNetModes[i] == mode)
            return int(i);
    }
    // Unknown falls through to index 0, which is why it is displayed as mode A.
    return 0;
}

QString netModeWord(NetMode mode)
{
    return u"モード"_s + QChar(kWideLetters[netModeIndex(mode)]);
}

QString netModeCaption(NetMode mode)
{
    return u"モード "_s + QChar(kLetters[netModeIndex(mode)]);
}

} // namespace narute
