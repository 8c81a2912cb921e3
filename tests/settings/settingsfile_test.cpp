/*
 * Tests Ini_Read and Ini_Write, which read and edit RBX_APP.ini inside a given folder by section
 * and key. Files are set up and checked as raw bytes through writeBytes and readBytes, so each
 * case fixes the exact layout, including CR LF line ends. The cases cover defaults, name matching,
 * edits that touch only one line, the length limit on values, refused writes and the two failure
 * texts.
 */
#include "settings/settingsfile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "filebytes.h"

#include <gtest/gtest.h>

using namespace narute;
using namespace Qt::StringLiterals;

namespace {

class SettingsFile : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString iniPath() const { return dir.filePath(u"RBX_APP.ini"_s); }
};

} // namespace

TEST_F(SettingsFile, MissingFileSectionOrKeyGivesTheDefault)
{
    // With no file at all, the default comes back.
    EXPECT_EQ(Ini_Read(u"Path", u"OutPath", dir.path(), u"def"_s), u"def"_s);

    ASSERT_TRUE(writeBytes(iniPath(), "[Other]\r\nOutPath=x\r\n[Path]\r\nInPath=y\r\n"));
    EXPECT_EQ(Ini_Read(u"Path", u"OutPath", dir.path(), u"def"_s), u"def"_s);
    EXPECT_EQ(Ini_Read(u"Missing", u"OutPath", dir.path(), QString()), QString());
}

TEST_F(SettingsFile, NamesMatchWithoutCaseAndFirstMatchWins)
{
    ASSERT_TRUE(writeBytes(iniPath(), "; note\r\n[ path ]\r\n OUTPATH = /a/ \r\noutpath=/b/\r\n[PATH]\r\nOutPath=/c/\r\n"));
    // "[ path ]" and " OUTPATH " match once trimmed and compared without case. The first match,
    // "/a/", wins over the later key and the later section, and the value is trimmed too.
    EXPECT_EQ(Ini_Read(u"Path", u"OutPath", dir.path(), QString()), u"/a/"_s);
}

TEST_F(SettingsFile, FirstWriteCreatesFileSectionAndKey)
{
    // One call creates the file, the section and the key.
    ASSERT_TRUE(Ini_Write(u"Path", u"OutPath", u"/home/山田/出力/", dir.path()));
    EXPECT_EQ(readBytes(iniPath()),
              QByteArray("[Path]\r\nOutPath=/home/\x8E\x52\x93\x63/\x8F\x6F\x97\xCD/\r\n"));
    // A folder given with a trailing slash works as well. Reading back returns the original text,
    // so non-ASCII characters survive the write and the read.
    EXPECT_EQ(Ini_Read(u"Path", u"OutPath", dir.path() + u'/', QString()), u"/home/山田/出力/"_s);
}

TEST_F(SettingsFile, WriteChangesOnlyItsOwnLine)
{
    // A comment, a blank line, another section and a byte that is not valid
    // code page 932 must all come back untouched.
    const QByteArray before = "; kept\r\n[path]\r\noutpath=/old/\r\nOther=\xFF\r\n\r\n[Tail]\r\nk=v\r\n";
    ASSERT_TRUE(writeBytes(iniPath(), before));

    // The existing line is rewritten in place. The key takes the caller's spelling, so "outpath"
    // becomes "OutPath", while the byte 0xFF on the next line is kept as it was.
    ASSERT_TRUE(Ini_Write(u"Path", u"OutPath", u"/new/", dir.path()));
    EXPECT_EQ(readBytes(iniPath()),
              QByteArray("; kept\r\n[path]\r\nOutPath=/new/\r\nOther=\xFF\r\n\r\n[Tail]\r\nk=v\r\n"));

    // A new key goes to the end of its section, before the blank line.
    ASSERT_TRUE(Ini_Write(u"PATH", u"Extra", u"1", dir.path()));
    EXPECT_EQ(readBytes(iniPath()),
              QByteArray("; kept\r\n[path]\r\nOutPath=/new/\r\nOther=\xFF\r\nExtra=1\r\n\r\n[Tail]\r\nk=v\r\n"));
}

TEST_F(SettingsFile, ValueIsCutToTheBuffer)
{
    // A value of 1023 characters fills the buffer. Both size 0 and size 1024 return all 1023
    // characters. Size 5 leaves room for 4 characters, giving "aaaa", and the default "default"
    // read with size 4 comes back as "def".
    const QString exact(1023, u'a');
    const QString longer = exact + u"bc"_s;
    ASSERT_TRUE(Ini_Write(u"Path", u"OutPath", exact, dir.path()));
    EXPECT_EQ(Ini_Read(u"Path", u"OutPath", dir.path(), QString(), 0), exact);

    ASSERT_TRUE(Ini_Write(u"Path", u"OutPath", longer, dir.path()));
    EXPECT_EQ(Ini_Read(u"Path", u"OutPath", dir.path(), QString(), 0), exact);
    EXPECT_EQ(Ini_Read(u"Path", u"OutPath", dir.path(), QString(), 1024), exact);
    EXPECT_EQ(Ini_Read(u"Path", u"OutPath", dir.path(), QString(), 5), u"aaaa"_s);
    // The default goes through the same buffer.
    EXPECT_EQ(Ini_Read(u"Path", u"None", dir.path(), u"default"_s, 4), u"def"_s);
}

TEST_F(SettingsFile, UnwritablePlacesFailAndLeaveTheFile)
{
    // A regular file where the folder should be cannot hold RBX_APP.ini, even
    // for a user who may write everywhere.
    const QString notAFolder = dir.filePath(u"plain"_s);
    ASSERT_TRUE(writeBytes(notAFolder, "x"));
    // The target folder is a regular file, and in the next call it does not exist. Both writes
    // fail.
    EXPECT_FALSE(Ini_Write(u"Path", u"OutPath", u"/x/", notAFolder));
    EXPECT_FALSE(Ini_Write(u"Path", u"OutPath", u"/x/", dir.filePath(u"missing/folder"_s)));

    // Values that would break the line structure are refused, not written.
    const QByteArray before = "[Path]\r\nOutPath=/old/\r\n";
    ASSERT_TRUE(writeBytes(iniPath(), before));
    // A CR LF inside a value, a ']' in a section name, an '=' in a key and an empty key are all
    // refused, and the file keeps its old bytes.
    EXPECT_FALSE(Ini_Write(u"Path", u"OutPath", u"/a/\r\n[Evil]", dir.path()));
    EXPECT_FALSE(Ini_Write(u"Pa]th", u"OutPath", u"/a/", dir.path()));
    EXPECT_FALSE(Ini_Write(u"Path", u"Out=Path", u"/a/", dir.path()));
    EXPECT_FALSE(Ini_Write(u"Path", u"", u"/a/", dir.path()));
    EXPECT_EQ(readBytes(iniPath()), before);
}

TEST_F(SettingsFile, UnreadableFileIsReportedWithTheDefault)
{
    // A folder named RBX_APP.ini makes the file unreadable. Ini_Read then returns the default and
    // sets ok to false, and Ini_Write fails.
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"RBX_APP.ini"_s));
    bool ok = true;
    EXPECT_EQ(Ini_Read(u"Path", u"OutPath", dir.path(), u"def"_s, 0, &ok), u"def"_s);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(Ini_Write(u"Path", u"OutPath", u"/x/", dir.path()));
}

TEST(SettingsFileTexts, FailureTextsNameTheFile)
{
    // Both failure messages name RBX_APP.ini.
    EXPECT_EQ(iniWriteFailureText(), u"RBX_APP.ini ファイルへの書き込みに失敗しました。"_s);
    EXPECT_EQ(iniReadFailureText(), u"RBX_APP.ini ファイルの読み込みに失敗しました。"_s);
}
