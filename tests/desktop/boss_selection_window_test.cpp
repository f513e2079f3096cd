// "Main" in the window with a forest run past its first battle: the boss selection screen shows
// the offered bosses' cards on the forest's background with their drops under the progress line,
// and a card dragged sideways with the mouse loads its battle.
#include <string>

#include "app/main_scene.h"
#include "battle/battle_field_util.h"
#include "meta/campaign_components.h"
#include "meta/campaign_events.h"
#include "meta/campaign_system.h"
#include "meta/level_components.h"
#include "presentation/screen_events.h"
#include "registry/nodes/ui_screens.h"
#include "tests/desktop/entrance_window_fixture.h"
#include "ui/screens/boss_selection_ui_controller.h"

namespace DesktopTest {
namespace {

using OstrumEcs::Ecs;

class BossSelectionWindowTest : public EntranceWindowFixture {
protected:
    // A run of the forest with its first battle selected (not fought), and the boss choice opened.
    void OpenBossSelection() {
        ReachMain();
        if (HasFatalFailure()) return;
        Brevane::CreateCampaignEvent create(0, 0);
        Ecs::STUB()->SendEvent(create);
        ASSERT_TRUE(create.Campaign);
        Ecs::STUB()->SendEvent(Brevane::SelectCampaignLevelEvent(
            create.Campaign->GetEntity().Get<Brevane::CampaignSelectedLevelComponent>()->SelectedLevelBattlePath));
        Ecs::STUB()->SendEvent(Brevane::ChangeScreenEvent(Brevane::ScreenTypes::BOSS_SELECTION));
        for (int i = 0; i < 10; ++i) window.Frame(kDt);
        ASSERT_TRUE(Ecs::FirstNode<Brevane::Nodes::BossSelectionSystem_ActiveScreenNode>());
    }
    Brevane::UI::BossSelectionUIController& Screen() { return *main.bossSelection.controller; }
    std::vector<Brevane::UI::BossSelectionElement*> Cards() {
        std::vector<Brevane::UI::BossSelectionElement*> out;
        for (Platform::SceneObject* child : Screen().bossSelector.Get()->container.Get()->Children())
            if (child->ActiveSelf()) out.push_back(child->GetBehaviour<Brevane::UI::BossSelectionElement>());
        return out;
    }
    void Mouse(Uint32 type, Platform::Vector2 p) {
        PushMouse(type, static_cast<int>(p.x), kHeight - static_cast<int>(p.y));
        window.Frame(kDt);
    }
};

TEST_F(BossSelectionWindowTest, TheCardsShowTheirBossesOnTheForestAndADraggedCardLoadsItsBattle) {
    OpenBossSelection();
    ASSERT_FALSE(HasFatalFailure());
    const auto cards = Cards();
    ASSERT_EQ(cards.size(), 2u);
    Keep("boss-selection-cards");
    for (auto* card : cards) {
        Platform::SceneObject* body = card->rectToOffset.Get();
        // The stage's background fills the card around its boss and drops.
        EXPECT_TRUE(Near(Pixel(At(body->Rect(), 0.1f, 0.75f)), Platform::Art::ArtLibrary::FindSprite("boss-card-bg-forest")->style.fill,
                         10.0f / 255.0f));
        const std::string portrait = body->FindChild("BossPortrait")->GetBehaviour<Platform::Image>()->SpriteId();
        EXPECT_NE(portrait, "boss-unknown");
        EXPECT_GT(PixelsOf(body->FindChild("BossPortrait"), portrait), 100) << portrait;
    }
    // The progress line: the won training dummy, then the current cell.
    const auto cells = Screen().progress.Get()->GetItems();
    ASSERT_GE(cells.size(), 2u);
    EXPECT_GT(PixelsOf(cells[0].second->bossImage.Get()->GetSceneObject(), "boss-training-dummy"), 50);

    // Every label of the screen fits its box, the drops' levels and chances among them, and the
    // progress line shows no cell cut by the window's edge.
    for (const std::string& fault : TextsOutgrowingTheirBoxes(window, Screen().objectToToggle.Get()))
        ADD_FAILURE() << "the boss choice shows " << fault;
    for (const auto& [key, cell] : cells) {
        const Platform::SceneObject* o = cell->GetSceneObject();
        if (!o->ActiveInHierarchy() || o->Rect().localScale.x == 0.0f) continue;
        const Platform::Corners c = o->Rect().WorldCorners();
        EXPECT_TRUE(c.points[0].x >= 0.0f && c.points[3].x <= static_cast<float>(kWidth))
            << "progress cell " << key << " spans " << c.points[0].x << " to " << c.points[3].x;
    }

    // Dragged right past the threshold and let go: the card's battle is chosen and loads.
    const std::string chosen = Screen().bossSelector.Get()->KeyOf(cards.back());
    Platform::SceneObject* body = cards.back()->rectToOffset.Get();
    const Platform::Vector2 start = At(body->Rect(), 0.5f, 0.7f);
    Mouse(SDL_MOUSEBUTTONDOWN, start);
    window.Frame(kDt);
    Mouse(SDL_MOUSEMOTION, {start.x - 60, start.y});
    Mouse(SDL_MOUSEMOTION, {start.x - 150, start.y});
    EXPECT_TRUE(cards.back()->selector.Get()->ActiveSelf());
    Keep("boss-selection-dragged");
    Mouse(SDL_MOUSEBUTTONUP, {start.x - 150, start.y});
    const auto campaign = Brevane::CampaignSystem::Campaign();
    ASSERT_TRUE(campaign);
    EXPECT_EQ(campaign->GetEntity().Get<Brevane::CampaignSelectedLevelComponent>()->SelectedLevelBattlePath, chosen);
    EXPECT_EQ(campaign->GetEntity().Get<Brevane::LevelComponent>()->Level, 1);
    ASSERT_TRUE(FramesUntil([] {
        const auto* field = Brevane::BattleFieldUtil::GetBattleField();
        return field && field->Units;
    }, 600));
    EXPECT_FALSE(Screen().objectToToggle.Get()->ActiveSelf());
    for (int i = 0; i < 30; ++i) window.Frame(kDt);
    Keep("boss-selection-battle");
}

} // namespace
} // namespace DesktopTest
