#include "TestEnvironment.h"

#include "json/JsonAssert.h"

#include <QApplication>
#include <clocale>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    quarna_test::PrepareTestEnvironment();
    // Misuse of the JSON library's raw accessors must fail the test.
    JsonSetAssertFatal(true);
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    // Qt takes the user's locale; numbers in text must not follow it.
    std::setlocale(LC_NUMERIC, "C");
    return RUN_ALL_TESTS();
}
