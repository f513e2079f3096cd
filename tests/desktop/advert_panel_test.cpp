// The desktop's simulated advert in the window: the full-screen panel with its countdown and
// skip button, asked for through the game's advert listener, skipped with the mouse.
#include <memory>

#include "platform/services.h"
#include "platform/simulated_adverts.h"
#include "interfaces/ads/rewarded_ads_listener.h"
#include "tests/desktop/desktop_fixture.h"

namespace DesktopTest {
namespace {

class AdvertPanelTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        adverts = std::make_shared<Platform::SimulatedAdvertService>(
            Platform::SimulatedAdvertScript{.readyDelay = 0.25f, .countdownSeconds = 3.0f});
        Platform::Services::SetAdverts(adverts);
        // Something of the game under the panel, which the panel must cover and shield.
        auto* below = Canvas("Below");
        auto* button = Platform::SceneObject::Create("Under", below);
        button->Rect().sizeDelta = {kWidth, kHeight};
        button->AddBehaviour<Platform::Image>()->color = Hex(0x20a040);
        button->AddBehaviour<Platform::Button>()->onClick.AddListener([this] { ++clicksBelow; });
        listener = Platform::SceneObject::Create("RewardedAdsListener")->AddBehaviour<Brevane::RewardedAdsListener>();
        listener->OnReward.AddListener([this] { ++rewards; });
    }
    template <class Pred>
    bool FramesUntil(Pred pred, int limit = 600) {
        for (int i = 0; i < limit && !pred(); ++i) window.Frame(kDt);
        return pred();
    }
    // The middle of a rectangle in screen pixels.
    static Platform::Vector2 Middle(const Platform::RectTransform& r) { return r.Position(); }
    Platform::Color Pixel(Platform::Vector2 p) const {
        return window.PixelAt(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    std::shared_ptr<Platform::SimulatedAdvertService> adverts;
    Brevane::RewardedAdsListener* listener = nullptr;
    int rewards = 0;
    int clicksBelow = 0;
};

TEST_F(AdvertPanelTest, TheRewardedAdvertCoversTheScreenCountsDownAndIsSkippedWithTheMouse) {
    const Platform::SimulatedAdvertLayout look;
    listener->ShowRewardAd();
    ASSERT_TRUE(FramesUntil([&] { return adverts->IsShowing(); }));
    window.Advance(kDt);

    // The back everywhere outside the countdown and the button, the button in its own colour.
    EXPECT_TRUE(Near(window.PixelAt(4, 4), look.backColor));
    EXPECT_TRUE(Near(window.PixelAt(kWidth - 4, kHeight / 2), look.backColor));
    Platform::Button* skip = adverts->SkipButton();
    ASSERT_NE(skip, nullptr);
    const Platform::Corners corners = skip->Rect().WorldCorners();
    EXPECT_TRUE(Near(Pixel(corners.points[0] + Platform::Vector2{3, 3}), look.skipColor));
    // The countdown is written in its colour in the middle.
    EXPECT_EQ(adverts->CountdownText()->GetText(), "3");
    const Platform::Corners digits = adverts->CountdownText()->Rect().WorldCorners();
    int lit = 0;
    for (float x = digits.points[0].x; x < digits.points[3].x; x += 1.0f)
        for (float y = digits.points[0].y; y < digits.points[1].y; y += 2.0f)
            lit += Near(Pixel({x, y}), look.countdownColor, 20.0f / 255.0f);
    EXPECT_GT(lit, 50);
    Keep("advert-panel");
    window.Present();

    // A click outside the button reaches nothing under the panel.
    PushMouse(SDL_MOUSEBUTTONDOWN, 20, kHeight - 20);
    PushMouse(SDL_MOUSEBUTTONUP, 20, kHeight - 20);
    window.Frame(kDt);
    EXPECT_EQ(clicksBelow, 0);
    EXPECT_TRUE(adverts->IsShowing());

    const Platform::Vector2 middle = Middle(skip->Rect());
    const int x = static_cast<int>(middle.x), y = kHeight - static_cast<int>(middle.y);
    PushMouse(SDL_MOUSEBUTTONDOWN, x, y);
    PushMouse(SDL_MOUSEBUTTONUP, x, y);
    window.Frame(kDt);
    EXPECT_FALSE(adverts->IsShowing());
    EXPECT_EQ(adverts->Panel(), nullptr);
    EXPECT_EQ(rewards, 0) << "skipped";
    EXPECT_TRUE(listener->Requests().empty());
    window.Advance(kDt);
    EXPECT_TRUE(Near(window.PixelAt(4, 4), Hex(0x20a040))) << "the game shows again";
    window.Present();

    // Asked again and watched to the end: the reward, once.
    ASSERT_TRUE(FramesUntil([&] { return adverts->IsReady(Platform::SimulatedAdvertService::REWARDED_VIDEO); }));
    listener->ShowRewardAd();
    ASSERT_TRUE(adverts->IsShowing());
    ASSERT_TRUE(FramesUntil([&] { return !adverts->IsShowing(); }, 3 * 64 + 10));
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(clicksBelow, 0);
}

} // namespace
} // namespace DesktopTest
