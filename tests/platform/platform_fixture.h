#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/awake_behaviours.h"
#include "platform/engine.h"
#include "platform/scene_object.h"

namespace PlatformTest {

inline constexpr float kDt = 1.0f / 64.0f;

// Whether the frame loop lists the behaviour now.
inline bool Listed(const Platform::Behaviour* b) {
    for (const Platform::Behaviour* listed : Platform::AwakeBehaviours::Listed())
        if (listed == b) return true;
    return false;
}

// A behaviour that does nothing but host routines.
struct Host : Platform::BehaviourOf<Host> {};

class PlatformFixture : public ::testing::Test {
protected:
    void SetUp() override { Platform::Engine::Reset(); }
    void TearDown() override { Platform::Engine::Reset(); }

    static Host* MakeHost(const char* name = "host") {
        return Platform::SceneObject::Create(name)->AddBehaviour<Host>();
    }
};

// For a test file whose behaviours write what happens to them through its own log pointer: the
// pointer holds the running test's log and is cleared after the test.
template <std::vector<std::string>*& Log>
class LoggingPlatformFixture : public PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        Log = &log;
    }
    void TearDown() override {
        PlatformFixture::TearDown();
        Log = nullptr;
    }
    std::vector<std::string> log;
};

} // namespace PlatformTest
