/*
 * Plays pretend adverts on a timer and reports each step to one listener. Initialize starts a
 * ready delay for both placements and creates a scene object whose behaviour calls Tick every
 * frame. Tick counts those delays down and, while an advert shows, its remaining time. Show takes
 * a ready placement and puts up the panel; the show ends through End, reached from Tick at zero or
 * from Skip, which restarts that placement's delay. The scene side refers back to the service only
 * through weak pointers, so the service must be owned by a shared pointer.
 */
#include "platform/simulated_adverts.h"

#include <cmath>
#include <string>

#include "platform/log.h"
#include "platform/scene_object.h"
#include "platform/time.h"
#include "platform/widgets.h"

namespace Platform {
namespace {

// Drives the service from the frame loop; it outlives scene changes with the service.
class AdvertDriver : public BehaviourOf<AdvertDriver> {
public:
    std::weak_ptr<SimulatedAdvertService> service;
    void Update() override {
        // Once the service is gone the lock fails and the frame does nothing.
        if (const auto s = service.lock()) s->Tick(Time::RealDeltaTime());
    }
};

// With the anchors on the parent's opposite corners, a zero size delta and offset make the rect
// exactly fill its parent.
void Stretch(RectTransform& r) {
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.sizeDelta = {0, 0};
    r.anchoredPosition = {0, 0};
}

} // namespace

SimulatedAdvertService::SimulatedAdvertService(Script script, Layout layout)
    : script_(std::move(script)), layout_(std::move(layout)),
      placements_{Placement{VIDEO}, Placement{REWARDED_VIDEO}} {}

SimulatedAdvertService::~SimulatedAdvertService() {
    // The panel and driver are kept across scene loads, so no scene change would remove them.
    if (SceneObject* panel = panel_.Get()) SceneObject::Destroy(panel);
    if (SceneObject* driver = driver_.Get()) SceneObject::Destroy(driver);
}

SimulatedAdvertService::Placement* SimulatedAdvertService::Find(const std::string& id) {
    for (Placement& p : placements_)
        if (p.id == id) return &p;
    return nullptr;
}

const SimulatedAdvertService::Placement* SimulatedAdvertService::Find(const std::string& id) const {
    for (const Placement& p : placements_)
        if (p.id == id) return &p;
    return nullptr;
}

void SimulatedAdvertService::Initialize(const std::string& applicationId, bool testMode) {
    applicationId_ = applicationId;
    // A scripted error leaves initialized_ false, so a later Show reports that the service is not
    // initialised.
    if (!script_.initializeError.empty()) {
        if (listener_) listener_->OnAdvertError(script_.initializeError);
        return;
    }
    // A repeated call updates the application id but does not restart delays already running.
    if (initialized_) return;
    initialized_ = true;
    for (Placement& p : placements_) p.readyIn = script_.readyDelay;
    EnsureDriver();
}

bool SimulatedAdvertService::IsReady(const std::string& placement) const {
    const Placement* p = Find(placement);
    return p && p->ready;
}

void SimulatedAdvertService::Show(const std::string& placement) {
    Placement* p = Find(placement);
    if (!p) {
        if (listener_) listener_->OnAdvertError("there is no advert placement \"" + placement + "\"");
        return;
    }
    if (!initialized_) {
        if (listener_) listener_->OnAdvertError("the advert service is not initialised");
        return;
    }
    if (IsShowing()) {
        if (listener_) listener_->OnAdvertError("an advert is showing already");
        return;
    }
    // Tested before readiness, so a scripted failure is reported even while the placement is still
    // waiting.
    if (script_.showsFail) {
        if (listener_) listener_->OnAdvertFinished(placement, AdvertResult::Failed);
        return;
    }
    if (!p->ready) {
        if (listener_) listener_->OnAdvertError("the advert \"" + placement + "\" is not ready");
        return;
    }
    // The state is complete before the listener hears of the start, and remaining_ is set before
    // BuildPanel because that writes the first countdown text.
    p->ready = false;
    showing_ = placement;
    remaining_ = script_.countdownSeconds;
    BuildPanel();
    if (listener_) listener_->OnAdvertStarted(placement);
}

void SimulatedAdvertService::Skip() {
    if (IsShowing()) End(AdvertResult::Skipped);
}

void SimulatedAdvertService::Tick(float realSeconds) {
    // Written as a negation so that NaN is turned away along with negative times.
    if (!(realSeconds >= 0.0f)) return;
    if (IsShowing()) {
        remaining_ -= realSeconds;
        if (remaining_ <= 0.0f) {
            End(AdvertResult::Finished);
        } else {
            UpdateCountdown();
        }
    }
    // A listener may show an advert from its ready report, so each report is made alone.
    for (std::size_t i = 0; i < placements_.size(); ++i) {
        Placement& p = placements_[i];
        if (p.readyIn < 0.0f || p.id == showing_) continue;
        p.readyIn -= realSeconds;
        if (p.readyIn > 0.0f) continue;
        // Settled before the report, so a listener calling Show from it finds the placement ready.
        // With a delay of 1.5 and ticks of 0.5, readyIn goes 1.0, 0.5, 0.0 and the third tick
        // reports.
        p.readyIn = -1.0f;
        p.ready = true;
        const std::string id = p.id;
        if (listener_) listener_->OnAdvertReady(id);
    }
}

void SimulatedAdvertService::End(AdvertResult result) {
    // The name is copied because showing_ is cleared before the listener is told; the listener may
    // thus start the other placement, if ready, from its finish report.
    const std::string placement = showing_;
    showing_.clear();
    if (SceneObject* panel = panel_.Get()) SceneObject::Destroy(panel);
    panel_ = nullptr;
    skip_ = nullptr;
    countdown_ = nullptr;
    // When Tick ended the show, its loop takes the same frame's time off this new delay.
    if (Placement* p = Find(placement)) p->readyIn = script_.readyDelay;
    if (listener_) listener_->OnAdvertFinished(placement, result);
}

void SimulatedAdvertService::EnsureDriver() {
    if (driver_.Get()) return;
    SceneObject* driver = SceneObject::Create("SimulatedAdverts");
    driver->AddBehaviour<AdvertDriver>()->service = weak_from_this();
    SceneObject::DontDestroyOnLoad(driver);
    driver_ = driver;
    // Without a shared owner the driver's weak pointer is empty, and it never calls Tick.
    if (weak_from_this().expired())
        Log::Error("The simulated advert service is not held by a shared pointer; nothing will get ready");
}

void SimulatedAdvertService::BuildPanel() {
    SceneObject* panel = SceneObject::Create("AdvertPanel");
    auto* canvas = panel->AddBehaviour<Canvas>();
    canvas->sortingOrder = layout_.sortingOrder;
    panel->AddBehaviour<CanvasScaler>()->referenceResolution = layout_.referenceResolution;
    panel->AddBehaviour<GraphicRaycaster>();
    SceneObject::DontDestroyOnLoad(panel);

    // The back takes every touch, so nothing under the advert can be pressed while it plays.
    SceneObject* back = SceneObject::Create("Back", panel);
    Stretch(back->Rect());
    back->AddBehaviour<Image>()->color = layout_.backColor;

    SceneObject* countdown = SceneObject::Create("Countdown", panel);
    countdown->Rect().sizeDelta = layout_.countdownSize;
    auto* text = countdown->AddBehaviour<Text>();
    text->fontSize = layout_.countdownFontSize;
    text->alignment = Text::Alignment::Center;
    text->color = layout_.countdownColor;
    text->raycastTarget = false;

    SceneObject* skip = SceneObject::Create("Skip", panel);
    skip->Rect().anchoredPosition = layout_.skipPosition;
    skip->Rect().sizeDelta = layout_.skipSize;
    skip->AddBehaviour<Image>()->color = layout_.skipColor;
    auto* button = skip->AddBehaviour<Button>();
    // A weak pointer keeps the button's callback from prolonging the service's life.
    std::weak_ptr<SimulatedAdvertService> self = weak_from_this();
    button->onClick.AddListener([self] {
        if (const auto s = self.lock()) s->Skip();
    });
    SceneObject* label = SceneObject::Create("Label", skip);
    Stretch(label->Rect());
    auto* labelText = label->AddBehaviour<Text>();
    labelText->fontSize = layout_.skipFontSize;
    labelText->alignment = Text::Alignment::Center;
    labelText->color = layout_.skipTextColor;
    // The label covers the whole button, so it must let touches through to it.
    labelText->raycastTarget = false;
    labelText->SetText(layout_.skipText);

    panel_ = panel;
    skip_ = button;
    countdown_ = text;
    UpdateCountdown();
}

void SimulatedAdvertService::UpdateCountdown() {
    if (Text* text = countdown_.Get()) {
        // Rounds up, so 4.2 seconds left reads 5 and 0.3 reads 1; zero appears only when no time
        // is left. The cap at 3600 keeps the conversion to int in range for huge scripted times.
        const int seconds = remaining_ > 0.0f ? static_cast<int>(std::ceil(std::fmin(remaining_, 3600.0f))) : 0;
        text->SetText(std::to_string(seconds));
    }
}

SceneObject* SimulatedAdvertService::Panel() const { return panel_.Get(); }
Button* SimulatedAdvertService::SkipButton() const { return skip_.Get(); }
Text* SimulatedAdvertService::CountdownText() const { return countdown_.Get(); }

} // namespace Platform
