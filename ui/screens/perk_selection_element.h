#pragma once
#include <optional>
#include <string>
#include <vector>

#include "ecs/engine/abstract_container.h"
#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"
#include "presentation/perk_view_requests.h"
#include "ui/screens/rarity_view.h"
#include "ui/text/string_id_image.h"
#include "ui/text/text_state_view.h"

namespace Brevane::UI {

// One perk card: picture, rarity, name and description; a press of its button raises OnClick.
class PerkSelectionElement : public Platform::BehaviourOf<PerkSelectionElement>,
                             public Pellwick::ISelectableItem<PerkSelectionElement> {
public:
    Platform::Ref<StringIdImage> perkImage;
    Platform::Ref<RarityView> perkRarity; // optional
    Platform::Ref<MultiLanguage::TextState> perkNameText;
    Platform::Ref<MultiLanguage::TextState> perkDescriptionText;
    Platform::Ref<Platform::SceneObject> rectToOffset;
    Platform::Ref<Platform::SceneObject> selector;
    Platform::Ref<Platform::Button> button;

    void Set(const PerkSelectionElementData& data);
    void Set(const std::string& spriteId, Rarity rarity, const std::optional<std::string>& nameKey,
             const std::optional<std::vector<MultiLanguage::TextParameter>>& nameParameters,
             const std::optional<std::string>& descriptionKey,
             const std::optional<std::vector<MultiLanguage::TextParameter>>& descriptionParameters);
    void SetSelection(bool) override {}
    void MarkAsReadyToSelect(bool isReady);
    void SetOffset(float x);

    void Start() override;
};

// The single-choice list of perk cards, keyed by the card's key.
class PerkSelectionContainer
    : public Platform::BehaviourOf<PerkSelectionContainer,
                                   Pellwick::AbstractSingleTargetSelector<std::string, PerkSelectionElement>> {
public:
    // The cards stand in a row, centred, this far apart (0: where the template stands).
    float spacing = 0.0f;

    void Init() override;
    void SetItems(const PerkCardsData& items);
};

} // namespace Brevane::UI
