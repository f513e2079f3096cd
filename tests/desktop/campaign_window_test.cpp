// "Main" in the window plays a campaign run: its first battle shows, and a win loads the next
// battle, whose boss's picture is on the boss panel.
#include <string>

#include "battle/end_battle_system.h"
#include "battle/unit_state_markers.h"
#include "meta/campaign_system.h"
#include "presentation/description_components.h"
#include "meta/level_components.h"
#include "registry/nodes/ai.h"
#include "registry/nodes/ui_battle.h"
#include "tests/desktop/entrance_window_fixture.h"
#include "ui/battle/unit_frame_view_components.h"
#include "ui/battle/unit_frame_views.h"

namespace DesktopTest {
namespace {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;

class CampaignWindowTest : public ShippedBattleWindowFixture {
protected:
    static std::string BossSprite() {
        const auto boss = Ecs::FirstNode<Brevane::Nodes::AISystem_ActiveBossNode>();
        const auto* sprite = boss ? boss->GetEntity().Get<Brevane::SpriteComponent>() : nullptr;
        return sprite ? sprite->SpriteId : std::string();
    }
    // Pixels of the boss panel's picture near the fill of a sprite.
    int PicturePixels(const std::string& sprite) {
        const auto node = Ecs::FirstNode<Brevane::Nodes::BossImageUISystem_BossImageUINode>();
        const auto* view = node ? node->Get<Brevane::BossImageUIComponent>().BossImageUI.Get() : nullptr;
        const Platform::SceneObject* picture = view ? view->CurrentImage() : nullptr;
        const auto* entry = Platform::Art::ArtLibrary::FindSprite(sprite);
        if (!picture || !entry) return -1;
        window.Advance(kDt);
        const Platform::Corners c = picture->Rect().WorldCorners();
        int n = 0;
        for (int x = static_cast<int>(c.points[0].x); x < static_cast<int>(c.points[3].x); ++x)
            for (int y = static_cast<int>(c.points[0].y); y < static_cast<int>(c.points[1].y); ++y)
                if (x >= 0 && y >= 0 && x < kWidth && y < kHeight)
                    n += Near(window.PixelAt(x, y), entry->style.fill, 10.0f / 255.0f);
        return n;
    }
};

TEST_F(CampaignWindowTest, TheRunsFirstBattleShowsAndAWinLoadsTheNextWithItsBossPicture) {
    const auto campaign = Brevane::CampaignSystem::Campaign();
    ASSERT_TRUE(campaign) << "\"Main\" started a run";
    EXPECT_EQ(campaign->Get<Brevane::LevelComponent>().Level, 0);
    const std::string first = BossSprite();
    EXPECT_EQ(first, "boss-training-dummy");
    EXPECT_GT(PicturePixels(first), 400) << "the dummy's picture on the boss panel";
    Keep("campaign-first-battle");
    window.Present();

    Brevane::EndBattleSystem::EndBattle(true);
    ASSERT_TRUE(FramesUntil([&] { return campaign->Get<Brevane::LevelComponent>().Level == 1; }, 64 * 5));
    ASSERT_TRUE(FramesUntil([] {
        const auto boss = Ecs::FirstNode<Brevane::Nodes::AISystem_ActiveBossNode>();
        return boss && boss->GetEntity().Has<Brevane::ActiveComponent>();
    }, 64 * 5));
    for (int i = 0; i < 80; ++i) window.Frame(kDt); // the countdown
    const std::string next = BossSprite();
    ASSERT_FALSE(next.empty());
    EXPECT_NE(next, first);
    EXPECT_GT(PicturePixels(next), 400) << next << " on the boss panel";
    EXPECT_LT(PicturePixels(first), 40) << "the dummy's picture is gone";
    Keep("campaign-next-battle");
    window.Present();
}

} // namespace
} // namespace DesktopTest
