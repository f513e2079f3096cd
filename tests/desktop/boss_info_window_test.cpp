// The shipped battle in the window: a mouse click on the boss's picture opens its information
// dialog over the battle, which stands still until the dialog's close button is clicked.
#include <string>

#include "battle/health_components.h"
#include "ecs/group.h"
#include "presentation/ui_group_components.h"
#include "platform/time.h"
#include "presentation/description_components.h"
#include "tests/desktop/entrance_window_fixture.h"
#include "ui/battle/battle_boss_info_opener.h"
#include "ui/screens/boss_info_dialog.h"
#include "ui/text/i18n.h"

namespace DesktopTest {
namespace {

class BossInfoWindowTest : public ShippedBattleWindowFixture {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) window.Frame(kDt);
    }
    // The shown skill lines.
    int Lines() const {
        int n = 0;
        for (Platform::SceneObject* child : main.bossInfoDialog.skills->GetSceneObject()->Children())
            n += child->GetBehaviour<Brevane::UI::BossInfoSkillUI>() && child->ActiveSelf();
        return n;
    }
};

TEST_F(BossInfoWindowTest, AClickOnTheBossOpensItsDialogOverTheStillBattleUntilItIsClosed) {
    Brevane::UI::BossInfoDialog* dialog = main.bossInfoDialog.dialog;
    ASSERT_TRUE(dialog);
    Brevane::BattleBossInfoOpener* opener = main.battleScreen.bossInfoOpener;
    ASSERT_TRUE(opener);
    EXPECT_GT(PixelsOf(opener->GetSceneObject()->FindChild("Badge"), "boss-info-button"), 100) << "the badge shows";
    ASSERT_FALSE(dialog->IsShown());

    Platform::SceneObject* panel = dialog->objectToToggle->FindChild("Panel");
    // The battle's own pixels of the panel's colour where the panel will stand (its translucent
    // bars over the place's picture come near it).
    const int battleAlone = PixelsOf(panel, "boss-info-panel");
    ClickOn(opener->button->Owner().Rect());
    Frames(2);
    ASSERT_TRUE(dialog->IsShown());
    SCOPED_TRACE("opened");
    EXPECT_GT(PixelsOf(panel, "boss-info-panel"), 60000);
    EXPECT_GT(PixelsOf(panel->FindChild("HealthIcon"), "boss-info-health"), 100);
    const OstrumEcs::EntityPtr boss = opener->uiEntity->Entity()
                                          ? OstrumEcs::EcsGroupController::GetGroupOwner(
                                                *opener->uiEntity->Entity()->Get<Brevane::UIGroupComponent>())
                                          : nullptr;
    ASSERT_TRUE(boss);
    EXPECT_EQ(dialog->bossName->textMesh->GetText(),
              MultiLanguage::I18N::GetString(boss->Get<Brevane::NameComponent>()->NameKey));
    EXPECT_FALSE(dialog->bossDescription->textMesh->GetText().empty());
    EXPECT_EQ(dialog->healthText->GetText(),
              std::to_string(static_cast<int>(boss->Get<Brevane::HealthComponent>()->MaxHealth)));
    EXPECT_GE(Lines(), 3);
    // The health number stands clear of its heart; the dummy regenerates nothing, so no bare
    // percent stands where the regeneration would be told.
    const Platform::Corners heart = panel->FindChild("HealthIcon")->Rect().WorldCorners();
    const Platform::Corners number = dialog->healthText->Rect().WorldCorners();
    EXPECT_GT(number.points[0].x, heart.points[3].x + 3.0f) << "the number starts right of its heart";
    for (const std::string& text : DrawnTexts()) EXPECT_NE(text, "0%");
    auto* line = main.bossInfoDialog.skills->GetSceneObject()->GetChild(1);
    EXPECT_GT(PixelsOf(line, "boss-info-line"), 5000) << "a skill line is drawn";
    EXPECT_NE(line->GetBehaviour<Brevane::UI::BossInfoSkillUI>()->targetText->textMesh->GetText().find("Target: "),
              std::string::npos);
    const float health = boss->Get<Brevane::HealthComponent>()->CurrentHealth;
    const float gameTime = Platform::Time::GameTime();
    Frames(60);
    EXPECT_EQ(Platform::Time::GameTime(), gameTime) << "the battle stands still";
    EXPECT_EQ(boss->Get<Brevane::HealthComponent>()->CurrentHealth, health);
    Keep("boss-info-opened");

    ClickOn(main.bossInfoDialog.closeButton->Owner().Rect());
    Frames(2);
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_LT(PixelsOf(panel, "boss-info-panel"), battleAlone + 5000) << "the battle shows again where the panel stood";
    Frames(10);
    EXPECT_GT(Platform::Time::GameTime(), gameTime) << "the battle goes on";
    Keep("boss-info-closed");
}

} // namespace
} // namespace DesktopTest
