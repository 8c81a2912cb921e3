#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <optional>

namespace narute {

// The communication mode of the network settings: which transport fetches
// the pages and which layout the result pages are read in.
enum class NetMode {
    A,       // the transfer control; result layout B
    B,       // the WinHttp request; result layout B
    C,       // the WinINet functions; result layout A
    Unknown, // a stored value outside 0 to 2: every fetch returns empty text
};

// The three modes a user can choose, in the order of their buttons.
inline constexpr NetMode kNetModes[] = {NetMode::A, NetMode::B, NetMode::C};

// The mode of a stored NET_Mode value: 0, 1, 2 for A, B, C, anything else
// Unknown. The only place that knows the stored numbers.
NetMode netModeFromStored(qint16 stored);
// The value stored for a mode; Unknown is stored as -1, which reads back as
// Unknown.
qint16 storedNetMode(NetMode mode);

// The mode named by its letter, "A", "B" or "C" in either case.
std::optional<NetMode> netModeFromLetter(QStringView letter);

// Where the mode stands in kNetModes. An unknown mode is shown as mode A:
// its confirmation reads "モードＡ" and the network dialog selects
// "モード A", though it fetches nothing.
int netModeIndex(NetMode mode);

// "モードＡ", "モードＢ", "モードＣ": the word the download's confirmation
// shows.
QString netModeWord(NetMode mode);

// "モード A", "モード B", "モード C": the captions of the network dialog's
// buttons.
QString netModeCaption(NetMode mode);

} // namespace narute
