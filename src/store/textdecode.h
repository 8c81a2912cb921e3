#pragma once

#include <QByteArrayView>
#include <QString>

namespace narute {

// The text of a file a user hands in: UTF-8 when it starts with a UTF-8
// byte-order mark or is valid UTF-8 throughout (plain ASCII included),
// otherwise code page 932 (what Windows spreadsheets save as CSV).
QString decodeUserText(QByteArrayView bytes);

// The same, for a file read in pieces: tell the encoding from every piece
// (UserTextSniffer), then decode the pieces one by one (decodeUserPiece).
// Pieces must be cut where userTextCut says, so that a character is never
// split.
enum class UserTextEncoding { Utf8, Cp932 };

// Where bytes may be cut: after their last byte below 0x40, which stands for
// itself in UTF-8 and in code page 932 alike (no trail byte is that low); 0
// when there is none.
qsizetype userTextCut(QByteArrayView bytes);

class UserTextSniffer
{
public:
    // The pieces in order, cut where userTextCut says (the last as it is).
    void look(QByteArrayView piece);
    bool hasByteOrderMark() const { return m_bom; }
    UserTextEncoding encoding() const;

private:
    bool m_first = true;
    bool m_bom = false;
    bool m_utf8 = true;
};

QString decodeUserPiece(QByteArrayView piece, UserTextEncoding encoding);

} // namespace narute
