// One application object for a whole GoogleTest program, for code that needs
// one (Qt SQL loads its drivers as plugins). Linked as an object file, so the
// environment registers itself.

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

class CoreAppEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "narute_tests";
        static char *argv[] = {name, nullptr};
        m_app = std::make_unique<QCoreApplication>(argc, argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    std::unique_ptr<QCoreApplication> m_app;
};

const auto *const kEnvironment = ::testing::AddGlobalTestEnvironment(new CoreAppEnvironment);

} // namespace
