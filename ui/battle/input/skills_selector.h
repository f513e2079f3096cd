#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ecs/engine/abstract_container.h"
#include "ecs/engine/scriptable_map.h"
#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/signal.h"
#include "platform/widgets.h"

namespace Brevane {

// One item of a skill picker: a skill's icon on a button, with a selection mark.
class SkillButtonUI : public Platform::BehaviourOf<SkillButtonUI> {
public:
    Platform::Ref<Platform::Button> button;
    Platform::Ref<Platform::Image> image;
    Platform::Ref<Platform::SceneObject> selector;
    ScriptableObjects::ScriptableImageMap skillsImages;
    Platform::Signal<SkillButtonUI*> OnClick;

    void Set(const std::string& spriteId);
    void SetSelection(bool isSelected);
    void Awake() override;
};

// A single-choice picker of skills by key; clicking an item selects it.
class SkillsSelector
    : public Platform::BehaviourOf<SkillsSelector, Pellwick::AbstractSingleTargetSelector<uint64_t, SkillButtonUI>> {
public:
    std::vector<Platform::Ref<SkillButtonUI>> initialItems;

    void Init() override;
    void SetItems(const std::map<uint64_t, std::string>& items);
};

} // namespace Brevane
