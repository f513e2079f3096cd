#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/object.h"
#include "platform/services.h"

namespace Platform {

class Button;
class SceneObject;
class Text;

// How the simulated service answers.
struct SimulatedAdvertScript {
    // Real seconds from initialising, or from the end of a show, until a placement is ready.
    float readyDelay = 1.5f;
    // Real seconds an advert plays before it counts as watched.
    float countdownSeconds = 5.0f;
    // When not empty, initialising reports this error and nothing ever gets ready.
    std::string initializeError;
    // Every show reports a failure and puts up no panel.
    bool showsFail = false;
};

// Where the simulated advert's panel sits, in reference pixels from the middle of the screen (y up).
struct SimulatedAdvertLayout {
    Vector2 referenceResolution{1080, 1920};
    int sortingOrder = 30000;
    Color backColor{0.10f, 0.08f, 0.18f, 1.0f};
    Color countdownColor{0.96f, 0.85f, 0.42f, 1.0f};
    float countdownFontSize = 220.0f;
    Vector2 countdownSize{600, 300};
    Color skipColor{0.85f, 0.27f, 0.33f, 1.0f};
    Color skipTextColor{1, 1, 1, 1};
    Vector2 skipPosition{340, 820};
    Vector2 skipSize{300, 130};
    float skipFontSize = 56.0f;
    std::string skipText = "Skip";
};

// The desktop's advert service: no network, no video. Both placements are ready a moment after
// it is initialised; showing one puts up a full-screen panel that counts a few real seconds down
// and offers a skip button, then reports the advert finished (or skipped). A script sets the
// delays and makes it fail, so tests can walk every answer.
class SimulatedAdvertService final : public IAdvertService,
                                     public std::enable_shared_from_this<SimulatedAdvertService> {
public:
    static constexpr const char* VIDEO = "video";
    static constexpr const char* REWARDED_VIDEO = "rewardedVideo";

    using Script = SimulatedAdvertScript;
    using Layout = SimulatedAdvertLayout;

    explicit SimulatedAdvertService(Script script = {}, Layout layout = {});
    ~SimulatedAdvertService() override;

    void Initialize(const std::string& applicationId, bool testMode) override;
    bool IsReady(const std::string& placement) const override;
    void Show(const std::string& placement) override;
    void SetListener(IAdvertListener* listener) override { listener_ = listener; }

    bool IsShowing() const { return !showing_.empty(); }
    const std::string& ShowingPlacement() const { return showing_; }
    SceneObject* Panel() const;
    Button* SkipButton() const;
    Text* CountdownText() const;
    const std::string& ApplicationId() const { return applicationId_; }
    // What the skip button does: the advert ends as skipped.
    void Skip();
    // Advances the delays and the countdown; the service's own driver calls it every frame.
    void Tick(float realSeconds);

private:
    struct Placement {
        std::string id;
        bool ready = false;
        // Seconds until ready; negative: not waiting.
        float readyIn = -1.0f;
    };
    Placement* Find(const std::string& id);
    const Placement* Find(const std::string& id) const;
    void EnsureDriver();
    void BuildPanel();
    void UpdateCountdown();
    void End(AdvertResult result);

    Script script_;
    Layout layout_;
    IAdvertListener* listener_ = nullptr;
    bool initialized_ = false;
    std::string applicationId_;
    std::vector<Placement> placements_;
    std::string showing_;
    float remaining_ = 0.0f;
    Ref<SceneObject> driver_;
    Ref<SceneObject> panel_;
    Ref<Button> skip_;
    Ref<Text> countdown_;
};

} // namespace Platform
