/*
 * Shows the saved-listing count with its forget button and, while a shared store is set, the
 * team's key count. The forget button only emits forgetRequested; the window does the emptying and
 * pushes the new counts back through the setters.
 */
#include "savedstorebox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace narute {

SavedStoreBox::SavedStoreBox(QWidget *parent)
    : QWidget(parent)
    , m_count(new QLabel(this))
    , m_teamCount(new QLabel(this))
    , m_forget(new QPushButton(u"記録を消去"_s, this))
{
    m_teamCount->setObjectName(u"lbl_TeamSavedCount"_s);
    m_teamCount->setToolTip(u"チーム全員がファイルへ保存した掲載の照合キー（電話・FAX番号、名前と住所、メールアドレス）の数です。"
                            u"1件の掲載には1～数個のキーがあります。"_s);
    m_teamCount->hide();
    m_count->setObjectName(u"lbl_SavedCount"_s);
    m_count->setToolTip(u"これまでにファイルへ保存した掲載の件数です。"_s);
    m_forget->setObjectName(u"Cmd_ForgetSaved"_s);
    m_forget->setAutoDefault(false);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_count);
    layout->addWidget(m_forget);
    layout->addWidget(m_teamCount);
    connect(m_forget, &QPushButton::clicked, this, &SavedStoreBox::forgetRequested);
    setSavedCount(std::nullopt);
    // Must follow setSavedCount, which enables the button for a missing count.
    m_forget->setEnabled(false);
}

void SavedStoreBox::setSavedCount(std::optional<qint64> count)
{
    m_count->setText(count ? u"保存済み掲載：%1件"_s.arg(*count) : u"保存済み掲載：－"_s);
    // Examples: nullopt shows － with the button on, 0 shows 0件 with it off, and 12 shows 12件 with
    // it on.
    m_forget->setEnabled(!count || *count > 0);
}

void SavedStoreBox::setTeamCountShown(bool shown)
{
    m_teamCount->setVisible(shown);
}

void SavedStoreBox::setTeamCount(std::optional<qint64> keys, bool estimated)
{
    // Two arg calls: %1 takes 約 or nothing and %2 takes the keys, so 1200 estimated reads 約1200キー.
    m_teamCount->setText(keys ? u"チーム（共有ストア）：%1%2キー"_s.arg(estimated ? u"約"_s : QString()).arg(*keys)
                              : u"チーム（共有ストア）：－"_s);
}

} // namespace narute
