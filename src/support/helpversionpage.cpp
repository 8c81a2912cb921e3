/*
 * Builds the help window's version page as a framed white sheet, laid out top to bottom. It holds
 * a heading, a rule, the product title, the version line, and two caption-and-value rows for the
 * maker and the home-page address. Every text comes from the programinfo functions through
 * plain-text labels, so nothing is read as markup. The only active part is a flat, link-styled
 * button. Its click is passed on as homePageRequested, and the page itself opens nothing.
 */
#include "helpversionpage.h"

#include "plainlabel.h"
#include "programinfo.h"

#include <QHBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace narute {

HelpVersionPage::HelpVersionPage(QWidget *parent)
    : QFrame(parent)
{
    // Looks like the text pages beside it: a white, framed sheet.
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    // Without auto-fill the white Window colour set below would not be painted, and the parent's
    // background would show through.
    setAutoFillBackground(true);
    QPalette page = palette();
    page.setColor(QPalette::Window, Qt::white);
    setPalette(page);
    QFont pageFont = font();
    // This is the same 10.5 points the text pages set on their browsers, so both kinds of page
    // read at one size.
    pageFont.setPointSizeF(10.5);
    setFont(pageFont);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(14);

    auto *heading = wrappedPlainLabel(u"バージョン情報"_s, this);
    QFont headingFont = heading->font();
    // Labels created after setFont inherit the frame's font, so the heading becomes 10.5 × 1.4 =
    // 14.7 points.
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.4);
    headingFont.setBold(true);
    heading->setFont(headingFont);
    QPalette headingPalette = heading->palette();
    headingPalette.setColor(QPalette::WindowText, QColor(0x1f, 0x3f, 0x7a));
    heading->setPalette(headingPalette);
    layout->addWidget(heading);

    auto *rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    layout->addWidget(rule);

    auto *softName = wrappedPlainLabel(productTitle(), this);
    softName->setObjectName(u"txt_SoftName"_s);
    QFont nameFont = softName->font();
    // The name becomes 10.5 × 1.2 = 12.6 points, between the heading and the body text.
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.2);
    nameFont.setBold(true);
    softName->setFont(nameFont);
    layout->addWidget(softName);

    auto *version = wrappedPlainLabel(u"バージョン： Ver "_s + versionNumberText(), this);
    version->setObjectName(u"txt_Ver"_s);
    layout->addWidget(version);

    // Each line reads like the version line above: the caption, a space's
    // width, the value.
    const int gap = version->fontMetrics().horizontalAdvance(u' ');
    const auto addLine = [&](const QString &caption, QWidget *value) {
        auto *label = wrappedPlainLabel(caption, this);
        // The caption stays on one line, and the trailing stretch takes the spare width, so
        // caption and value sit together at the left edge.
        label->setWordWrap(false);
        auto *line = new QHBoxLayout;
        line->setSpacing(gap);
        line->addWidget(label);
        line->addWidget(value);
        line->addStretch(1);
        layout->addLayout(line);
    };
    auto *maker = wrappedPlainLabel(makerName(), this);
    maker->setObjectName(u"txt_comp"_s);
    maker->setWordWrap(false);
    addLine(u"開発元："_s, maker);

    auto *url = new QPushButton(homePageUrl(), this);
    url->setObjectName(u"txt_URL"_s);
    url->setFlat(true);
    url->setCursor(Qt::PointingHandCursor);
    url->setToolTip(u"ホームページをブラウザで開きます"_s);
    // The flat button is made to read like a link: no border or padding, left-aligned, underlined
    // blue text, so it lines up with the maker's name above it.
    url->setStyleSheet(u"QPushButton { color: rgb(0, 0, 192); text-decoration: underline; border: none;"
                       " text-align: left; padding: 0; }"_s);
    addLine(u"ホームページ："_s, url);

    layout->addWidget(wrappedPlainLabel(u"最新の情報やお問い合わせ先は、ホームページでご案内しています。"_s, this));
    layout->addStretch(1);

    // The page only reports the click. The owning window decides how to open the address.
    connect(url, &QPushButton::clicked, this, &HelpVersionPage::homePageRequested);
}

} // namespace narute
