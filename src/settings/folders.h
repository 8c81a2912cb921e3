#pragma once

#include <QString>

// Every folder the program reads from or writes to is computed here, so the
// GUI, the CLI and the tests agree on them.
namespace narute {

// Environment variable that moves the data folder (tests and the CLI use it
// to keep their settings and history apart from the user's).
inline constexpr char kDataFolderVariable[] = "NARUTE_DATA_DIR";

// Data_Path: where RBX_APP.ini and RBX_REKI.Rek live. NARUTE_DATA_DIR when
// set, otherwise "kestrow/kestrow_store" in the user's generic data folder.
// Only computes the path.
QString dataFolderPath();

// dataFolderPath(), created when missing. A folder that cannot be created is
// not reported: the settings and history operations report their own
// failures later.
QString prepareDataFolder();

// Where the master files lie: the program's data folder in its install
// prefix (share/narute beside bin) when the program runs installed,
// otherwise the folder of the program itself, where the build puts them.
// Needs a QCoreApplication.
QString masterFolder();

// Desktop_Path: the user's desktop, or the home folder when the desktop is
// unknown or does not exist.
QString desktopFolder();

} // namespace narute
