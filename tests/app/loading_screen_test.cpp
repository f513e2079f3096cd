/*
 * Checks how the loader's bar, percent text and OnLoad event move together, and that a visible
 * loader keeps presses from the menu below. Most tests build a bare loader, set a target percent,
 * step frames and read the result back. The fill grows by speed times frame time, and a frame is
 * 1/64 of a second here, so each speed is picked to give a known step. The last test builds the
 * entrance scene instead and sends taps through the input system.
 */
#include "app/entrance_scene.h"
#include "platform/input.h"
#include "platform/scene_object.h"
#include "platform/screen.h"
#include "platform/widgets.h"
#include "tests/app/app_fixture.h"
#include "ui/battle/input/circle_input_controller.h"
#include "ui/screens/loading_screen.h"
#include "ui/text/i18n.h"

namespace AppTest {
namespace {

using Brevane::UI::LoaderView;

class LoadingScreenTest : public AppFixture {
protected:
    // Wires the image, the text and the speed before returning, so the loader has them all by its
    // first step. The bar starts empty, and the objects belong to the scene, not to the caller.
    LoaderView* MakeLoader(float speed) {
        Platform::SceneObject* root = Platform::SceneObject::Create("loader");
        auto* bar = Platform::SceneObject::Create("bar", root)->AddBehaviour<Platform::Image>();
        bar->SetFillAmount(0.0f);
        auto* text = Platform::SceneObject::Create("text", root)->AddBehaviour<Platform::Text>();
        auto* loader = root->AddBehaviour<LoaderView>();
        loader->fillableImage = bar;
        loader->loadingPercent = text;
        loader->fillSpeed = speed;
        return loader;
    }
};

TEST_F(LoadingScreenTest, BarWaitsBelowATargetUnder100) {
    LoaderView* loader = MakeLoader(1.28f); // 0.02 per frame
    loader->ResetLoading();
    // One more step would take 0.39 to 0.41, past the target of 0.40, so the bar must stay where
    // it is for all five frames. The text is set by hand to show that a waiting bar does not
    // rewrite it.
    loader->fillableImage->SetFillAmount(0.39f);
    loader->SetCurrentMaxValue(40);
    loader->loadingPercent->SetText("39%");
    Platform::Engine::StepFrames(5, kDt);
    EXPECT_FLOAT_EQ(loader->Fill(), 0.39f);
    EXPECT_EQ(loader->loadingPercent->GetText(), "39%");
}

TEST_F(LoadingScreenTest, Target100FillsAndRaisesOnLoadOnce) {
    // Speed 4 adds 0.0625 a frame, so the bar is full after 16 frames. The other 24 frames run
    // with a full bar and must not raise OnLoad again.
    LoaderView* loader = MakeLoader(4.0f);
    int loads = 0;
    loader->OnLoad.AddListener([&] { ++loads; });
    loader->ResetLoading();
    loader->SetCurrentMaxValue(100);
    Platform::Engine::StepFrames(40, kDt);
    EXPECT_EQ(loader->Fill(), 1.0f);
    EXPECT_EQ(loader->loadingPercent->GetText(), "100%");
    EXPECT_EQ(loads, 1);

    // A reset drops the target to 0 and arms OnLoad again, so the second fill brings the count to
    // 2.
    loader->ResetLoading();
    EXPECT_EQ(loader->CurrentMaxPercent(), 0);
    loader->SetCurrentMaxValue(100);
    Platform::Engine::StepFrames(40, kDt);
    EXPECT_EQ(loads, 2);
}

TEST_F(LoadingScreenTest, TheFirstLoaderStaysTheOne) {
    LoaderView* first = MakeLoader(1.0f);
    // This step lets the first loader start before the second one exists, so the order in which
    // they claim the instance is certain.
    Platform::Engine::Step(kDt);
    MakeLoader(1.0f);
    Platform::Engine::Step(kDt);
    EXPECT_EQ(LoaderView::INSTANCE(), first);
}

TEST_F(LoadingScreenTest, ThePercentFollowsTheLanguageAndOnlyAMovingBar) {
    LoaderView* loader = MakeLoader(1.28f); // 0.02 per frame
    for (const char* language : {"en", "ru"}) {
        SCOPED_TRACE(language);
        MultiLanguage::I18N::SwitchLanguage(language);
        loader->ResetLoading();
        loader->fillableImage->SetFillAmount(0.3f);
        loader->SetCurrentMaxValue(40);
        // A single step takes the fill from 0.30 to 0.32, which both languages write as "32%".
        Platform::Engine::Step(kDt);
        EXPECT_EQ(loader->loadingPercent->GetText(), "32%");
    }
    // The format is the language's, whatever it says.
    MultiLanguage::I18N::LoadFromText("format.percent=Loading {0} %\r\n", "test");
    // From 0.50 one step gives 0.52, and only the {0} in the loaded format is replaced: its words
    // and its space stay.
    loader->fillableImage->SetFillAmount(0.5f);
    loader->SetCurrentMaxValue(100);
    Platform::Engine::Step(kDt);
    EXPECT_EQ(loader->loadingPercent->GetText(), "Loading 52 %");

    // A bar without speed, or a full one, stands still and leaves the text alone.
    for (const float fill : {0.5f, 1.0f}) {
        SCOPED_TRACE(fill);
        // Each case has one reason to stand still: at 0.5 the speed is 0, while at 1.0 the speed
        // is normal but nothing is left to fill. The target is still 100 from above.
        loader->fillSpeed = fill == 1.0f ? 1.28f : 0.0f;
        loader->fillableImage->SetFillAmount(fill);
        loader->loadingPercent->SetText("kept");
        Platform::Engine::StepFrames(3, kDt);
        EXPECT_EQ(loader->Fill(), fill);
        EXPECT_EQ(loader->loadingPercent->GetText(), "kept");
    }
}

TEST_F(LoadingScreenTest, AShownLoaderTakesEveryPress) {
    Settings::SettingsController::SET_LANGUAGE("en");
    Brevane::EntranceScene::Layout layout;
    layout.configPackFile = BREVANE_CONFIG_PACK_FILE;
    auto scene = Brevane::EntranceScene::Build(layout);
    // A menu button under the loader, covering the middle of the screen.
    Platform::SceneObject* menu = Platform::SceneObject::Create("Menu");
    menu->AddBehaviour<Platform::Canvas>()->sortingOrder = 10;
    menu->AddBehaviour<Platform::GraphicRaycaster>();
    Platform::SceneObject* buttonObject = Platform::SceneObject::Create("Button", menu);
    buttonObject->Rect().sizeDelta = {400, 400};
    buttonObject->AddBehaviour<Platform::Image>();
    int clicks = 0;
    buttonObject->AddBehaviour<Platform::Button>()->onClick.AddListener([&] { ++clicks; });
    Platform::Engine::Step(kDt);
    scene.signInDialog->SetActive(false); // answered: only the loader stands over the menu
    const Platform::Vector2 middle = Platform::Screen::Size() / 2.0f;

    scene.loader->SetActive(true);
    Platform::Engine::Step(kDt);
    // A tap and a quick second one, a double tap, on the shown loader.
    for (int tap = 0; tap < 2; ++tap) {
        Platform::Input::InjectTap(middle);
        Platform::Engine::Step(kDt);
    }
    EXPECT_EQ(clicks, 0);
    const auto hits = Platform::Input::RaycastAll(middle);
    ASSERT_FALSE(hits.empty());
    // The battle's tap listener skips a release over this layer.
    EXPECT_EQ(hits.front().layer, static_cast<int>(Brevane::Layers::TapEventorBlocker));

    // The same tap with the loader hidden does click the button. This proves that the button was
    // within reach, so the zero clicks earlier were the loader's doing.
    scene.loader->SetActive(false);
    Platform::Engine::Step(kDt);
    Platform::Input::InjectTap(middle);
    Platform::Engine::Step(kDt);
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace AppTest
