#pragma once

namespace narute {

// Duplicate rules, numbered as the option buttons and the history file
// number them.
enum class DuplicateRule {
    None = 0,                  // 重複チェックなし
    SamePhoneNameAddress = 1,  // 同じ電話番号＋会社・店舗名＋住所はダウンロードしない
    SameNameAddress = 2,       // 同じ会社・店舗名＋住所はダウンロードしない
};

} // namespace narute
