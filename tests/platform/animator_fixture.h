#pragma once
#include <memory>
#include <utility>

#include "platform/animation.h"
#include "tests/platform/platform_fixture.h"

namespace PlatformTest {

// Plays one animator on an object of its own.
class AnimatorFixture : public PlatformFixture {
protected:
    Platform::Animator* Animate(std::shared_ptr<Platform::AnimatorController> controller) {
        object = Platform::SceneObject::Create("animated");
        auto* a = object->AddBehaviour<Platform::Animator>();
        a->controller = std::move(controller);
        return a;
    }
    Platform::SceneObject* object = nullptr;
};

} // namespace PlatformTest
