#pragma once
#include <optional>
#include <string>

#include "ecs/entity.h"
#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"
#include "presentation/perk_view_requests.h"
#include "ui/screens/perk_selection_element.h"
#include "ui/rewards/reward_ui.h"
#include "ui/text/string_id_image.h"

namespace Brevane::UI {

// Greets a hero that gained a level: its portrait, the chest of the new level and the perk the
// level opens, when it opens one.
class LevelUpScreen : public Platform::BehaviourOf<LevelUpScreen> {
public:
    Platform::Ref<Platform::SceneObject> objectToToggle;
    // The screen's entity, which the close button asks to hide.
    OstrumEcs::EntityPtr screenEntity;
    Platform::Ref<Platform::Button> closeButton;
    Platform::Ref<StringIdImage> portrait;
    Platform::Ref<RewardUI> chestUI;
    Platform::Ref<Platform::SceneObject> perkBlock;
    Platform::Ref<PerkSelectionElement> perk;

    void Show();
    void Hide();
    void FillGeneral(const std::string& portraitId, const std::optional<RewardUIData>& chest);
    void Fill(const std::string& portraitId, const std::optional<RewardUIData>& chest);
    void Fill(const std::string& portraitId, const std::optional<RewardUIData>& chest,
              const PerkSelectionElementData& perkData);

    void Start() override;
};

} // namespace Brevane::UI
