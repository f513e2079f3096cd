/*
 * Drives the disintegration screen: shows and hides its panel, fills it with reward data and
 * reports when the playback has run out. Set lays out the plain cards first and then hands each
 * block's data to its own block controller, whose queue and bar timer IsPlaybackDone later polls.
 * Start binds the close button to Close, which hides the panel before asking for the main menu.
 */
#include "ui/items/disintegration_screen_controller.h"

#include "ecs/ecs.h"
#include "interfaces/net/server_notice.h"
#include "presentation/screen_events.h"

namespace Brevane::UI {

void DisintegrationScreenController::Show() {
    if (auto* o = objectToToggle.Get()) o->SetActive(true);
}

void DisintegrationScreenController::Hide() {
    Ostrum::Net::Quarn::SendServerNotice(BrevaneProtocol::MessageType::DISINTEGRATION_SHOWED);
    if (auto* o = objectToToggle.Get()) o->SetActive(false);
}

void DisintegrationScreenController::Set(const std::vector<DisintegrationBlockData>& blocks,
                                         const OtherRewards& otherRewards) {
    if (BattleWinRewardContainer* cards = otherRewardContainer.Get()) {
        cards->InitIfNeed();
        cards->Clear();
        std::vector<RewardUIData> data;
        data.reserve(otherRewards.size());
        for (const auto& reward : otherRewards) data.push_back(reward.second);
        cards->AddItems(data);
        if (Platform::SceneObject* row = cards->container.Get()) {
            std::vector<Platform::SceneObject*> shown;
            // Inactive children are left out, so they neither take a place in the row nor shift
            // its centre.
            for (Platform::SceneObject* child : row->Children())
                if (child->ActiveSelf()) shown.push_back(child);
            // Centres the row on x = 0: three cards 140 apart stand at -140, 0 and 140. The size
            // is unsigned, so an empty row subtracts 0 instead of wrapping below zero.
            const float left = -otherRewardSpacing * static_cast<float>(shown.size() - (shown.empty() ? 0 : 1)) / 2.0f;
            for (std::size_t i = 0; i < shown.size(); ++i)
                shown[i]->Rect().anchoredPosition = {left + otherRewardSpacing * static_cast<float>(i), 0};
        }
    }
    const bool anyOther = !otherRewards.empty();
    if (auto* title = otherRewardTitle.Get()) title->SetActive(anyOther);
    if (auto* toggler = otherRewardContainerToggler.Get()) toggler->SetActive(anyOther);

    DisintegrationBlockContainer* container = disintegrationBlockContainer.Get();
    if (!container) return;
    container->InitIfNeed();
    container->Clear();
    for (const DisintegrationBlockData& block : blocks)
        if (DisintegrationBlockUIController* controller = container->AddItem(block.SlotType)) {
            // Moving each block to the end makes the sibling order follow the order of the blocks,
            // before Arrange runs.
            controller->GetSceneObject()->SetAsLastSibling();
            controller->Set(block);
        }
    container->Arrange();
}

void DisintegrationScreenController::Close() {
    Hide();
    OstrumEcs::Ecs::STUB()->SendEvent(ChangeScreenEvent(ScreenTypes::MAIN_MENU));
}

bool DisintegrationScreenController::IsPlaybackDone() const {
    const DisintegrationBlockContainer* container = disintegrationBlockContainer.Get();
    // With no container, or one not yet set up, nothing can be playing, so this counts as done.
    if (!container || !container->IsInited()) return true;
    for (const auto& [type, block] : container->GetItems()) {
        if (!block || !block->GetSceneObject()->ActiveSelf()) continue;
        if (!block->Queue().empty()) return false;
        const DisintegrationBlockUI* view = block->ui.Get();
        // An empty queue is not enough: the bar may still be running for the last bonus.
        if (view && view->bonusExpTimer.Get() && view->bonusExpTimer.Get()->IsStarted()) return false;
    }
    return true;
}

void DisintegrationScreenController::Start() {
    if (auto* button = closeButton.Get()) button->onClick.AddListener([this] { Close(); });
}

} // namespace Brevane::UI
