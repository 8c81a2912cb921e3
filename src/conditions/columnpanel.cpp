/*
 * Output-column panel of kColumnPositions positions. m_fields records which field each position
 * shows, and its switch records whether that field is exported. columnSet() reads this state back
 * from the widgets, and setColumnSet() writes a whole set into them. Switch clicks, drag swaps,
 * the title and quote options, setColumnSet and setOptions all end by redrawing the sample through
 * View_Col_Sample. A swap reads the current set, exchanges two positions and writes the whole set
 * back.
 */
#include "columnpanel.h"

#include "columnbutton.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

namespace narute {

ColumnPanel::ColumnPanel(QWidget *parent)
    : QWidget(parent)
    , m_title(new QCheckBox(u"項目名を出力する"_s, this))
    , m_quote(new QCheckBox(u"出力データをダブルクォーテーションで囲む"_s, this))
    , m_fax(new QCheckBox(u"Faxがある場合のみ出力"_s, this))
    , m_mail(new QCheckBox(u"メールがある場合のみ出力"_s, this))
    , m_sample(new QPlainTextEdit(this))
{
    m_title->setObjectName(u"Chk_OutTitle"_s);
    m_quote->setObjectName(u"chk_outtype"_s);
    m_fax->setObjectName(u"Chk_FaxOut"_s);
    m_mail->setObjectName(u"Chk_MailOut"_s);
    m_sample->setObjectName(u"Txt_Col_Sample"_s);
    m_sample->setReadOnly(true);
    m_sample->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Room for two lines of text plus 16 pixels for the frame.
    m_sample->setFixedHeight(m_sample->fontMetrics().lineSpacing() * 2 + 16);
    m_sample->setFocusPolicy(Qt::ClickFocus);

    auto *columns = new QWidget(this);
    auto *grid = new QGridLayout(columns);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    // Position p takes grid column p, button above switch; each lambda captures its own p so a
    // switch reports its own position.
    for (int p = 0; p < kColumnPositions; ++p) {
        auto *button = new ColumnButton(p, columns);
        auto *output = new QCheckBox(u"出力"_s, columns);
        output->setObjectName(u"Chk_Col_"_s + QString::number(p));
        m_buttons[size_t(p)] = button;
        m_switches[size_t(p)] = output;
        grid->addWidget(button, 0, p);
        grid->addWidget(output, 1, p, Qt::AlignHCenter);
        grid->setColumnStretch(p, 1);
        connect(output, &QCheckBox::clicked, this, [this, p] { Chk_Col_Click(p); });
        connect(button, &ColumnButton::dropped, this, &ColumnPanel::Cmd_Col_OLEDragDrop);
    }

    auto *options = new QHBoxLayout;
    for (QCheckBox *box : {m_title, m_quote, m_fax, m_mail}) {
        options->addWidget(box);
        options->addSpacing(12);
    }
    options->addStretch();
    // Only title and quote change the sample; the fax and mail options are just read through their
    // getters.
    connect(m_title, &QCheckBox::clicked, this, &ColumnPanel::View_Col_Sample);
    connect(m_quote, &QCheckBox::clicked, this, &ColumnPanel::View_Col_Sample);

    auto *hint = new QLabel(u"項目ボタンをドラッグ＆ドロップすると、出力する順番を入れ替えられます。"_s, this);
    hint->setObjectName(u"Lbl_ColInfo"_s);
    auto *sampleLabel = new QLabel(u"出力イメージ"_s, this);
    sampleLabel->setBuddy(m_sample);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(hint);
    layout->addWidget(columns);
    layout->addLayout(options);
    auto *sampleRow = new QHBoxLayout;
    sampleRow->addWidget(sampleLabel, 0, Qt::AlignTop);
    sampleRow->addWidget(m_sample, 1);
    layout->addLayout(sampleRow);

    resetColumns();
}

void ColumnPanel::showField(int position, int field)
{
    m_fields[size_t(position)] = field;
    // A field that Col_Caption has no entry for leaves the button's text empty, because value()
    // returns a default.
    m_buttons[size_t(position)]->setText(Col_Caption().value(field));
}

void ColumnPanel::resetColumns()
{
    // A default-constructed ColumnSet, then all four options off; the sample is redrawn by both
    // calls.
    setColumnSet(ColumnSet());
    setOptions(false, false, false, false);
}

ColumnSet ColumnPanel::columnSet() const
{
    ColumnSet set;
    for (int p = 0; p < kColumnPositions; ++p)
        set.positions[size_t(p)] = ColumnPosition{m_fields[size_t(p)], m_switches[size_t(p)]->isChecked()};
    // Quote is the only option stored in ColumnSet; title, fax and mail stay on their own boxes.
    set.quote = m_quote->isChecked();
    return set;
}

void ColumnPanel::setColumnSet(const ColumnSet &columns)
{
    for (int p = 0; p < kColumnPositions; ++p) {
        const ColumnPosition &pos = columns.positions[size_t(p)];
        // setChecked does not emit clicked, so Chk_Col_Click does not run; the button colour is
        // therefore set here directly.
        showField(p, pos.field);
        m_switches[size_t(p)]->setChecked(pos.output);
        m_buttons[size_t(p)]->setExported(pos.output);
    }
    m_quote->setChecked(columns.quote);
    View_Col_Sample();
}

bool ColumnPanel::withTitle() const { return m_title->isChecked(); }
bool ColumnPanel::faxOnly() const { return m_fax->isChecked(); }
bool ColumnPanel::mailOnly() const { return m_mail->isChecked(); }

void ColumnPanel::setOptions(bool withTitle, bool quote, bool faxOnly, bool mailOnly)
{
    m_title->setChecked(withTitle);
    m_quote->setChecked(quote);
    m_fax->setChecked(faxOnly);
    m_mail->setChecked(mailOnly);
    View_Col_Sample();
}

void ColumnPanel::Chk_Col_Click(int position)
{
    // The button's colour follows its switch.
    m_buttons[size_t(position)]->setExported(m_switches[size_t(position)]->isChecked());
    View_Col_Sample();
}

void ColumnPanel::Cmd_Col_OLEDragDrop(int source, int target)
{
    // Any position outside the range, including the -1 from a payload that named no position, is
    // reported and changes nothing.
    if (source < 0 || source >= kColumnPositions || target < 0 || target >= kColumnPositions) {
        if (m_report)
            m_report(u"列の位置ではないデータがドロップされました。"_s, u"F01_RBX_APP_MAIN(Cmd_Col_OLEDragDrop)"_s);
        return;
    }
    if (source == target)
        return;
    // ColumnSet::swap decides what moves; writing the whole set back updates captions, switches,
    // colours and the sample together.
    ColumnSet set = columnSet();
    set.swap(source, target);
    setColumnSet(set);
}

void ColumnPanel::View_Col_Sample()
{
    const ColumnSet set = columnSet();
    for (const ColumnPosition &pos : set.positions) {
        // Only an exported position with a field outside 0 to kFieldCount-1 blocks the sample,
        // which is then emptied and reported.
        if (pos.output && (pos.field < 0 || pos.field >= kFieldCount)) {
            m_sample->clear();
            if (m_report)
                m_report(u"出力項目の番号が正しくありません。"_s, u"F01_RBX_APP_MAIN(Set_Col_Data)"_s);
            return;
        }
    }
    // The box shows the lines without their final line break.
    QString text = narute::View_Col_Sample(set, withTitle());
    // For example, "A,B\r\nx,y\r\n" loses its last break and shows as "A,B\nx,y".
    if (text.endsWith(u"\r\n"_s))
        text.chop(2);
    m_sample->setPlainText(text.replace(u"\r\n"_s, u"\n"_s));
}

} // namespace narute
