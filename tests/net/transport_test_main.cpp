#include <QCoreApplication>

#include <gtest/gtest.h>

// Mode A needs an application object; its event loop is never run here, as
// the transports wait on loops of their own.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
