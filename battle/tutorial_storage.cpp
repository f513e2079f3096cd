/*
 * Switches tutorial scene objects on and off. Both switches by id share one linear search over the
 * pairs, while the switch-all walk skips objects that are gone without logging them.
 */
#include "battle/tutorial_storage.h"

#include "platform/log.h"

namespace Brevane::Tutorial {

void TutorialStorage::ActivateTutorial(std::string_view tutorialId) { SetTutorialActive(tutorialId, true); }
void TutorialStorage::DeactivateTutorial(std::string_view tutorialId) { SetTutorialActive(tutorialId, false); }

void TutorialStorage::Deactivate() {
    for (auto& pair : tutorials)
        if (auto* o = pair.Object.Get()) o->SetActive(false);
}

void TutorialStorage::SetTutorialActive(std::string_view tutorialId, bool isActive) {
    for (auto& pair : tutorials) {
        if (pair.Key != tutorialId) continue;
        if (auto* o = pair.Object.Get()) o->SetActive(isActive);
        else Platform::Log::Error("TutorialStorage: the object of tutorial \"" + std::string(tutorialId) + "\" is gone");
        // Ends at the first match, even when its object is gone, so a later pair with the same key
        // is never reached.
        return;
    }
    Platform::Log::Error("TutorialStorage: no tutorial object has the id \"" + std::string(tutorialId) + "\"");
}

} // namespace Brevane::Tutorial
