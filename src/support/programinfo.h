#pragma once

#include <QString>

// What the program says about itself: its title, version and maker. The
// window captions, the help window's version page and the error report all
// read it from here so they never disagree.
namespace narute {

// "企業･顧客リスト作成ツール　TARVO ナルテ"
QString productTitle();

// The version as major.minor.revision, each plain decimal ("1.0.0").
QString versionNumberText();

// The name sent as APP_TYPE in an error report: the title and the version,
// so a report tells which build failed.
QString reportAppType();

// The maker and its home page (shown and opened by the help window).
QString makerName();
QString homePageUrl();

} // namespace narute
