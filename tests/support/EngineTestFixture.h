#pragma once

// A test engine over the recording link, initialised on a storage folder of
// its own (the engine name is the test's name), with its tables built.

#include "CRecordingDeviceLink.h"
#include "CTestEngine.h"

#include "json/MemoryPoolAllocator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace quarna_test {

class EngineTestFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The categories the engine is built with.
    virtual std::vector<std::string> Categories() const { return {"reverb", "eq", "dynamics"}; }

    std::string Root() const { return link->GetEngineRootPath(); }
    std::string EngineFile(const std::string& name) const { return engine->GetEngineFilePath(name); }
    std::string LumoFile(const std::string& name) const { return engine->GetLumoFilePath(name); }
    // The text a save of the current state writes.
    std::string StorageText() const;
    void SetCounter(int value);
    // Runs everything queued on the main thread so far.
    void Drain();

    std::shared_ptr<CRecordingDeviceLink> link;
    std::unique_ptr<CTestEngine> engine;
};

} // namespace quarna_test
