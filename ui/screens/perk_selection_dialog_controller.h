#pragma once
#include "platform/animation.h"
#include "platform/object.h"
#include "platform/scene_object.h"
#include "presentation/perk_view_requests.h"
#include "ui/screens/perk_selection_element.h"
#include "ui/text/animator_eventor.h"

namespace Brevane::UI {

// The perk offer dialog: the offered cards above the perks already taken in this run. A tap on an
// offered card chooses it, once per offer.
class PerkSelectionDialogController : public Platform::BehaviourOf<PerkSelectionDialogController> {
public:
    static constexpr const char* HIDE = "Hide";

    Platform::Ref<Platform::SceneObject> miniLoader;
    Platform::Ref<Platform::SceneObject> objectToToggle;
    Platform::Ref<PerkSelectionContainer> perksSelector;
    Platform::Ref<PerkSelectionContainer> takenPerks;
    Platform::Ref<AnimatorEventor> animator;

    void Show();
    // The beginner flag changes nothing.
    void Fill(const PerkCardsData& offered, const PerkCardsData& taken, bool isBeginner);
    void HideAnimation();
    void Hide();
    void InvokePerkSelectedEvent(PerkSelectionElement* card);

    void Start() override;

private:
    // Set by a choice and cleared by the next fill: one choice per offer.
    bool isChosen_ = false;
};

} // namespace Brevane::UI
