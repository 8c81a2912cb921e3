/*
 * Covers how the program finds and prepares its data folder and the user's desktop folder.
 * dataFolderPath and prepareDataFolder take the folder from kDataFolderVariable, or from
 * XDG_DATA_HOME when that is unset. desktopFolder returns a Desktop folder when one exists and
 * HOME otherwise. Each test works in its own QTemporaryDir and changes environment variables only
 * through an EnvironmentGuard, which puts them back when the fixture is destroyed.
 */
#include "settings/folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

using namespace narute;
using namespace Qt::StringLiterals;

namespace {

// Sets environment variables for one test and puts them back afterwards.
class EnvironmentGuard
{
public:
    void set(const char *name, const QString &value)
    {
        remember(name);
        qputenv(name, value.toLocal8Bit());
    }
    void unset(const char *name)
    {
        remember(name);
        qunsetenv(name);
    }
    ~EnvironmentGuard()
    {
        for (const auto &[name, value] : m_saved) {
            if (value)
                qputenv(name, *value);
            else
                qunsetenv(name);
        }
    }

private:
    void remember(const char *name)
    {
        // qEnvironmentVariableIsSet tells an unset variable from one set to an empty value, so the
        // destructor can unset it again instead of leaving it set to empty.
        m_saved.emplace_back(name, qEnvironmentVariableIsSet(name)
                                       ? std::optional(qgetenv(name))
                                       : std::nullopt);
    }
    std::vector<std::pair<const char *, std::optional<QByteArray>>> m_saved;
};

class Folders : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    // Members are destroyed in reverse order, so the environment is put back before the temporary
    // folder is removed.
    EnvironmentGuard env;
};

} // namespace

TEST_F(Folders, DataFolderIsCreatedInsideTheUsersDataFolder)
{
    // With the override removed, the path has to come from XDG_DATA_HOME.
    env.unset(kDataFolderVariable);
    env.set("XDG_DATA_HOME", dir.filePath(u"share"_s));

    const QString expected = dir.filePath(u"share/kestrow/kestrow_store"_s);
    EXPECT_EQ(dataFolderPath(), expected);
    // dataFolderPath only computes the path; nothing is created until prepareDataFolder runs.
    EXPECT_FALSE(QFileInfo::exists(expected));
    EXPECT_EQ(prepareDataFolder(), expected);
    EXPECT_TRUE(QFileInfo(expected).isDir());
    // A second start leaves the folder (and what it holds) alone.
    QFile kept(expected + u"/RBX_REKI.Rek"_s);
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.close();
    EXPECT_EQ(prepareDataFolder(), expected);
    EXPECT_TRUE(kept.exists());
}

TEST_F(Folders, EnvironmentMovesTheDataFolder)
{
    env.set(kDataFolderVariable, dir.filePath(u"a/b/"_s));
    // The trailing slash of the variable's value does not appear in the returned path.
    EXPECT_EQ(prepareDataFolder(), dir.filePath(u"a/b"_s));
    EXPECT_TRUE(QFileInfo(dir.filePath(u"a/b"_s)).isDir());
}

TEST_F(Folders, FolderThatCannotBeCreatedIsNotAnError)
{
    QFile plain(dir.filePath(u"plain"_s));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    env.set(kDataFolderVariable, plain.fileName() + u"/store"_s);
    // A regular file stands where a parent folder would have to be, so creation fails, yet the
    // configured path is still returned as the answer.
    EXPECT_EQ(prepareDataFolder(), plain.fileName() + u"/store"_s);
}

TEST_F(Folders, DesktopFallsBackToTheHomeFolder)
{
    env.set("HOME", dir.path());
    // XDG_CONFIG_HOME points into the empty temporary folder, so no desktop setting of the real
    // account is read and the answer rests on HOME alone.
    env.set("XDG_CONFIG_HOME", dir.filePath(u"config"_s));
    EXPECT_EQ(desktopFolder(), dir.path());

    ASSERT_TRUE(QDir(dir.path()).mkdir(u"Desktop"_s));
    EXPECT_EQ(desktopFolder(), dir.filePath(u"Desktop"_s));
}
