#pragma once
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/scene_object.h"

namespace PlatformTest {

inline constexpr float kDt = 1.0f / 64.0f;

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

} // namespace PlatformTest
