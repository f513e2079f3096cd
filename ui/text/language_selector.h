#pragma once
#include <string>
#include <vector>

#include "ecs/engine/abstract_container.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/signal.h"
#include "platform/widgets.h"

namespace MultiLanguage {

// One language of the settings' list: its name, and a mark while it is the chosen one.
class LanguageElement : public Platform::BehaviourOf<LanguageElement>,
                        public Pellwick::ISelectableItem<LanguageElement>,
                        public Platform::IPointerClickHandler {
public:
    Platform::Ref<Platform::Text> languageName;
    Platform::Ref<Platform::SceneObject> selector;

    std::string Name() const;
    void Set(const std::string& name);
    void SetSelection(bool isSelected) override;
    void OnPointerClick(const Platform::PointerEventData&) override { OnClick.Invoke(this); }
};

// The list of offered languages, by code; a tap selects one, a tap on the selected one raises the
// same-select notification instead, so choosing a language twice changes nothing.
class LanguageSelector
    : public Platform::BehaviourOf<LanguageSelector, Pellwick::AbstractSingleTargetSelector<std::string, LanguageElement>> {
public:
    struct StringStringTuple {
        std::string Key;   // the language code
        std::string Value; // the name shown
    };
    std::vector<StringStringTuple> initialItems{{"en", "English"}, {"ru", "Русский"}};

    void Start() override { InitIfNeed(); }
    void Init() override;
};

} // namespace MultiLanguage
