// "Main" in the window after start-up as a guest: the main menu with the forest's picture (hills and
// pines under the sun, told apart from the temple's columns) between
// its arrows and the campaign button, and the right arrow clicked with the mouse bringing the temple,
// a location still to buy, then the left arrow bringing the forest back.
#include <string>

#include "app/main_scene.h"
#include "meta/campaign_system.h"
#include "platform/scene_manager.h"
#include "platform/widgets.h"
#include "registry/nodes/ui_screens.h"
#include "tests/desktop/entrance_window_fixture.h"
#include "ui/screens/main_menu_controller.h"
#include "ui/screens/main_menu_view.h"
#include "ui/text/i18n.h"

namespace DesktopTest {
namespace {

using OstrumEcs::Ecs;

class MainMenuWindowTest : public EntranceWindowFixture {
protected:
    // As a guest, through start-up, to "Main" on its main menu.
    void ReachMenu(bool tutorialPassed = true) {
        if (tutorialPassed) StorePassedTutorial();
        // "Main" as the window shows it: its root a canvas over the whole window.
        Platform::SceneManager::RegisterScene(ScenesManager::MainMenu, [] {
            Platform::SceneObject* root = Brevane::MainScene::Build().root;
            root->AddBehaviour<Platform::Canvas>();
            root->AddBehaviour<Platform::CanvasScaler>();
        });
        ASSERT_TRUE(FramesUntil([&] { return scene.initializer->CurrentStage() == Stage::WaitingForChoice; }));
        window.Frame(kDt);
        ClickOn(scene.guestSignInButton->Rect());
        ASSERT_TRUE(FramesUntil([&] { return scene.initializer->CurrentStage() == Stage::HandedOver; }));
        ASSERT_TRUE(FramesUntil([] { return !Brevane::UI::LoaderView::INSTANCE()->IsShown(); }, 400));
        ASSERT_TRUE(Ecs::FirstNode<Brevane::Nodes::MainMenuUISystem_ActiveMainMenuNode>());
        for (auto* root : Platform::SceneObject::Roots())
            if (!view) view = root->GetBehaviourInChildren<Brevane::MainMenuView>();
        ASSERT_TRUE(view);
        for (int i = 0; i < 5; ++i) window.Frame(kDt);
    }
    static int32_t Selected() { return Brevane::CampaignSystem::GetOrCreateSelectedLocationCampaign().LocationNumber; }
    float LocationShare(const std::string& sprite) { return PictureShare(view->LocationObject(), sprite); }
    Platform::SceneObject* Of(const Platform::Behaviour* b) const { return b->GetSceneObject(); }
    // The fill of a sprite at a point of an object's rectangle (u, v from its bottom-left corner).
    bool FillAt(const Platform::SceneObject* o, float u, float v, const std::string& sprite) {
        const auto* entry = Platform::Art::ArtLibrary::FindSprite(sprite);
        return entry && Near(Pixel(At(o->Rect(), u, v)), entry->style.fill, 10.0f / 255.0f);
    }

    Brevane::MainMenuView* view = nullptr;
};

TEST_F(MainMenuWindowTest, TheMenuShowsItsLocationAndTheRightArrowClickedBringsTheNext) {
    ReachMenu();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Selected(), 0);
    EXPECT_GT(LocationShare("main-menu-location-forest"), 0.8f) << "the forest's picture";
    EXPECT_LT(LocationShare("main-menu-location-temple"), 0.5f) << "the forest is no other place";
    EXPECT_TRUE(FillAt(Of(view->campaignButton.Get()), 0.1f, 0.5f, "main-menu-campaign-button"))
        << "the campaign button";
    EXPECT_GT(PixelsOf(Of(view->rightArrowButton.Get()), "main-menu-arrow"), 500) << "the right arrow";
    EXPECT_GT(PixelsOf(Of(view->settingsButton.Get()), "main-menu-settings-button"), 500) << "the settings button";
    EXPECT_FALSE(view->leftArrowButton.Get()->interactable) << "no location left of the first";
    EXPECT_LT(PixelsOf(Of(view->leftArrowButton.Get()), "main-menu-arrow"), 50)
        << "the left arrow is faded: a click on it leads nowhere";
    // The won lessons can be played again.
    for (const auto* lesson : {view->tutorialButton1.Get(), view->tutorialButton2.Get(), view->tutorialButton3.Get()})
        EXPECT_TRUE(Of(lesson)->ActiveInHierarchy());
    Keep("main-menu-forest");

    ClickOn(Of(view->rightArrowButton.Get())->Rect());
    EXPECT_EQ(Selected(), 1);
    ASSERT_TRUE(FramesUntil([&] { return LocationShare("main-menu-location-temple") > 0.8f; }, 120));
    EXPECT_LT(LocationShare("main-menu-location-forest"), 0.5f) << "the temple is no other place";
    EXPECT_TRUE(FillAt(Of(view->buyButton.Get()), 0.1f, 0.5f, "main-menu-buy-button")) << "the temple is to buy";
    EXPECT_FALSE(Of(view->campaignButton.Get())->ActiveInHierarchy());
    Keep("main-menu-temple");

    ClickOn(Of(view->leftArrowButton.Get())->Rect());
    EXPECT_EQ(Selected(), 0);
    ASSERT_TRUE(FramesUntil([&] { return LocationShare("main-menu-location-forest") > 0.8f; }, 120));
    // The campaign button comes back once the change is over.
    EXPECT_TRUE(FramesUntil([&] { return FillAt(Of(view->campaignButton.Get()), 0.1f, 0.5f, "main-menu-campaign-button"); }, 120));
}

// A new player meets the lessons in their order, through the campaign button alone.
TEST_F(MainMenuWindowTest, ANewPlayersMenuOffersNoLessonOutOfOrder) {
    ReachMenu(false);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(FillAt(Of(view->campaignButton.Get()), 0.1f, 0.5f, "main-menu-campaign-button"));
    EXPECT_GT(LocationShare("main-menu-location-temple"), 0.8f) << "the temple's picture";
    for (const auto* lesson : {view->tutorialButton1.Get(), view->tutorialButton2.Get(), view->tutorialButton3.Get()})
        EXPECT_FALSE(Of(lesson)->ActiveInHierarchy());
    for (const std::string& text : DrawnTexts())
        for (const char* key : {"main-menu.tutorial-1", "main-menu.tutorial-2", "main-menu.tutorial-3"})
            EXPECT_NE(text, MultiLanguage::I18N::GetString(key));
    Keep("main-menu-new-player");
}

} // namespace
} // namespace DesktopTest
