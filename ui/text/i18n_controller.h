#pragma once
#include <optional>
#include <string>

#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/signal.h"

namespace MultiLanguage {

// Chooses the language when the game starts and switches it later; one lives across scenes and a
// copy met in a later scene removes itself.
class I18NController : public Platform::BehaviourOf<I18NController> {
public:
    static I18NController* Instance() { return instance_.Get(); }

    void Awake() override;
    void OnDestroy() override;

    // The stored language, or the phone's when none or an unshipped one is stored (then stored),
    // loaded as the table.
    static void LoadLanguage();
    // Loads the code's table and renders every text again; an unshipped code is refused (logged)
    // and the phone's language stored instead.
    static void SwitchClientLanguage(const std::string& code);
    // Every live translatable view, shown or hidden, renders itself again once.
    static void SwitchUILanguage();

private:
    static inline Platform::Ref<I18NController> instance_;
};

// Connects the stored language setting to the controller, so every change of it switches the
// texts; one lives across scenes, a later copy removes itself.
class I18NConnector : public Platform::BehaviourOf<I18NConnector> {
public:
    Platform::Ref<MultiLanguage::I18NController> controller;

    static I18NConnector* Instance() { return instance_.Get(); }

    void Awake() override;
    void OnDestroy() override;

private:
    static inline Platform::Ref<I18NConnector> instance_;
    Platform::RuntimeState<std::optional<Platform::Signal<const std::string&>::Token>> subscription_;
};

} // namespace MultiLanguage
