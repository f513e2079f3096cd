#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/object.h"
#include "platform/scene_object.h"

namespace Brevane::Tutorial {

// The battle scene's tutorial objects, each under its id; a tutorial battle switches its own on.
class TutorialStorage : public Platform::BehaviourOf<TutorialStorage> {
public:
    struct Pair {
        std::string Key;
        Platform::Ref<Platform::SceneObject> Object;
    };
    std::vector<Pair> tutorials;

    // Switches on (off) the object of the first pair whose key is the id. An unknown id is logged.
    void ActivateTutorial(std::string_view tutorialId);
    void DeactivateTutorial(std::string_view tutorialId);
    // Switches every stored object off.
    void Deactivate();

private:
    void SetTutorialActive(std::string_view tutorialId, bool isActive);
};

} // namespace Brevane::Tutorial
