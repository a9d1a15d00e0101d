#include "TestEnvironment.h"

#include "json/JsonAssert.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    quarna_test::PrepareTestEnvironment();
    // Misuse of the JSON library's raw accessors must fail the test.
    JsonSetAssertFatal(true);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
