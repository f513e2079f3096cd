#pragma once
#include <cstdint>
#include <vector>

#include "meta/chat_config.h"
#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/signal.h"
#include "platform/widgets.h"
#include "presentation/perk_selection_element_data.h"
#include "ui/screens/delta_bar.h"
#include "ui/screens/perk_selection_element.h"
#include "ui/text/animator_eventor.h"
#include "ui/text/chat_ui.h"

namespace Brevane::UI {

// The screen after a lost campaign battle: the run's morale with the battle's change, the party's
// chat about the defeat, a button that fights the battle again, one that ends the run, and one
// that asks for a rewarded advert, whose reward fights the battle again too.
class CampaignBattleLoseUIController : public Platform::BehaviourOf<CampaignBattleLoseUIController> {
public:
    static constexpr const char* HIDE = "Hide";

    Platform::Ref<Platform::SceneObject> objectToToggle;
    Platform::Ref<Platform::Button> nextButton;
    Platform::Ref<Platform::Button> continueButton;
    Platform::Ref<Platform::Button> repeatBattleButton;
    // Kept hidden: it has no action.
    Platform::Ref<Platform::Button> hardContinueButton;
    // Asks for the rewarded advert; shown while the run still offers the advert continue.
    Platform::Ref<Platform::Button> watchAdvertButton;
    Platform::Ref<AnimatorEventor> animator;
    Platform::Ref<DeltaBar> moraleBar;
    Platform::Ref<ChatUIController> chat;
    Platform::Ref<Platform::SceneObject> newPerkDialog;
    Platform::Ref<Platform::SceneObject> inputBlocker;
    Platform::Ref<PerkSelectionElement> perkSelectionElement;

    void Start() override;
    void OnDestroy() override;

    void Show();
    void Hide();
    void HideAnimation();
    // The bar from the morale before the battle to the morale now; a maximum not above 0 gives an
    // empty bar.
    void SetMorale(int32_t maxMorale, int32_t morale, int32_t moraleDelta);
    void SetMessages(const std::vector<UnitTextTuple>& messages);
    void SetButtonsState();
    void SetAdvertOffered(bool offered);
    void WatchAdvert();
    void RequestPerk();
    void ShowPerk(const PerkSelectionElementData& perkData);
    void RepeatBattle();
    void StartMainMenuLoading();

private:
    Platform::RuntimeState<Platform::Signal<>::Token> rewardToken_;
};

} // namespace Brevane::UI
