#pragma once
#include <cstdint>

#include "platform/scene_object.h"
#include "platform/signal.h"
#include "platform/widgets.h"

namespace Brevane::UI {

// The loading screen: a bar that fills at a steady speed towards the target percentage that the
// loading code raises step by step. Below 100 the bar waits just short of the target; at 100 it
// runs on to full and raises OnLoad once. One loader lives for the whole run.
class LoaderView : public Platform::BehaviourOf<LoaderView> {
public:
    Platform::Ref<Platform::Canvas> canvas;
    Platform::Ref<Platform::SceneObject> objectToToggle;
    Platform::Ref<Platform::Image> fillableImage;
    Platform::Ref<Platform::Text> loadingPercent;
    // Share of the bar filled per second of game time.
    float fillSpeed = 1.0f;
    Platform::Signal<> OnLoad;
    // The translation key of the percent text, a format with one placeholder for the percent.
    static constexpr const char* LOADING_FORMAT = "format.percent";

    static LoaderView* INSTANCE() { return instance_.Get(); }

    void Awake() override;
    void Update() override;

    void SetActive(bool isActive);
    void ResetLoading();
    void SetCurrentMaxValue(int32_t maxPercent) {
        currentMaxPercent_ = maxPercent;
        Wake();
    }
    int32_t CurrentMaxPercent() const { return currentMaxPercent_; }
    float Fill() const;
    bool IsShown() const;

    static void Reset() { instance_ = nullptr; }

private:
    int32_t currentMaxPercent_ = 0;
    bool isLoadInvoked_ = false;
    Platform::RuntimeState<bool> missingFormatLogged_;
    static inline Platform::Ref<LoaderView> instance_;
};

} // namespace Brevane::UI
