#include "savedstorebox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace narute {

SavedStoreBox::SavedStoreBox(QWidget *parent)
    : QWidget(parent)
    , m_count(new QLabel(this))
    , m_forget(new QPushButton(u"記録を消去"_s, this))
{
    m_count->setObjectName(u"lbl_SavedCount"_s);
    m_count->setToolTip(u"これまでにファイルへ保存した掲載の件数です。"_s);
    m_forget->setObjectName(u"Cmd_ForgetSaved"_s);
    m_forget->setAutoDefault(false);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_count);
    layout->addWidget(m_forget);
    connect(m_forget, &QPushButton::clicked, this, &SavedStoreBox::forgetRequested);
    setSavedCount(std::nullopt);
    m_forget->setEnabled(false);
}

void SavedStoreBox::setSavedCount(std::optional<qint64> count)
{
    m_count->setText(count ? u"保存済み掲載：%1件"_s.arg(*count) : u"保存済み掲載：－"_s);
    m_forget->setEnabled(!count || *count > 0);
}

} // namespace narute
