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

// The folder of the running program, where the master files lie. Needs a
// QCoreApplication.
QString programFolder();

// Desktop_Path: the user's desktop, or the home folder when the desktop is
// unknown or does not exist.
QString desktopFolder();

} // namespace narute
