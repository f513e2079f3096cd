// The shipped battle's skill dialog, opened with the mouse, shows the text the skill's description
// answers: the builder of its logic key ahead of the skill's own answer, drawn in either language.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "interfaces/settings/settings_controller.h"
#include "buffs/buff_skill_kinds.h"
#include "config/service/ecs_config_service.h"
#include "items/item_events.h"
#include "meta/progression_stat_components.h"
#include "presentation/description_components.h"
#include "registry/nodes/ui_battle.h"
#include "skills/skill_components.h"
#include "tests/desktop/entrance_window_fixture.h"
#include "ui/battle/battle_screen.h"
#include "ui/battle/battle_screen_components.h"
#include "ui/battle/battle_skills_info_controller.h"
#include "ui/battle/skill_slots.h"
#include "ui/battle/skill_ui.h"

namespace DesktopTest {
namespace {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;
using Platform::Vector2;

class SkillDialogTextsTest : public ShippedBattleWindowFixture {
protected:
    void TearDown() override {
        Settings::SettingsController::SET_LANGUAGE("en");
        ShippedBattleWindowFixture::TearDown();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) window.Frame(kDt);
    }
    static EntityPtr Give(const EntityPtr& hero, const std::string& path, int32_t slot) {
        EntityPtr skill = OstrumEcs::EcsConfigService::Current().CreateEntity(path);
        auto group = hero->GetShared<Brevane::SkillsGroupComponent>();
        skill->SendEvent(Brevane::GiveEvent(group, hero));
        skill->SendEvent(Brevane::EquipEvent(group, slot));
        return skill;
    }
    static Brevane::SkillUI* BarButton(int32_t slot) {
        for (const auto& node : Ecs::NodesOf<Brevane::Nodes::SkillUIConnectionSystem_SkillUINode>()) {
            auto* view = node->Get<Brevane::SkillUIComponent>().SkillUI.Get();
            if (view && node->Get<Brevane::SkillUIPositionComponent>().Segment == slot &&
                view->Owner().Parent()->Name() == "SkillBar")
                return view;
        }
        return nullptr;
    }
    void Click(Vector2 p) {
        const int x = static_cast<int>(p.x), y = kHeight - static_cast<int>(p.y);
        PushMouse(SDL_MOUSEBUTTONDOWN, x, y);
        window.Frame(kDt);
        PushMouse(SDL_MOUSEBUTTONUP, x, y);
        window.Frame(kDt);
    }
    static Brevane::BattleSkillsInfoController* Dialog() {
        const auto node = Ecs::FirstNode<Brevane::Nodes::BattleUISystem_BattleSkillInfoControllerNode>();
        return node ? node->Get<Brevane::BattleSkillsInfoControllerComponent>().BattleSkillsInfoController.Get() : nullptr;
    }
    // The drawn pixels of a text's rectangle, row by row.
    std::vector<uint32_t> Pixels(const Platform::Text& text) const {
        const Platform::Corners c = text.Rect().WorldCorners();
        std::vector<uint32_t> out;
        for (int y = static_cast<int>(c.points[0].y); y < static_cast<int>(c.points[1].y); ++y)
            for (int x = static_cast<int>(c.points[0].x); x < static_cast<int>(c.points[3].x); ++x) {
                if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
                const Platform::Color p = window.PixelAt(x, y);
                out.push_back(static_cast<uint32_t>(p.r * 255) << 16 | static_cast<uint32_t>(p.g * 255) << 8 |
                              static_cast<uint32_t>(p.b * 255));
            }
        return out;
    }
    // Where the text's ink is: the letters, whatever moves behind them.
    static std::vector<bool> Ink(const std::vector<uint32_t>& pixels, Platform::Color ink) {
        std::vector<bool> out;
        for (uint32_t p : pixels) out.push_back(Near(Hex(p), ink, 40.0f / 255.0f));
        return out;
    }
    static int Inked(const std::vector<bool>& ink) { return static_cast<int>(std::count(ink.begin(), ink.end(), true)); }
};

TEST_F(SkillDialogTextsTest, ALogicKeysTextBeatsTheSkillsOwnAnswerAndIsDrawnInEitherLanguage) {
    const EntityPtr hero = Brevane::SkillSlots::PlayerUnit();
    ASSERT_TRUE(hero);
    const auto* power = hero->Get<Brevane::HeroPowerStatComponent>();
    ASSERT_TRUE(power);
    const int32_t slot = 3;
    const EntityPtr sanctuary = Give(hero, "heroes/novice/skills/mass-shield/skill", slot);
    Frames(4);
    Brevane::SkillUI* button = BarButton(slot);
    ASSERT_TRUE(button);
    const Vector2 at = button->Owner().Rect().Position();
    auto* dialog = Dialog();
    ASSERT_TRUE(dialog);
    const Platform::Text* description = dialog->battleSkillInfoUI->description->textMesh.Get();
    const Platform::Color ink = Brevane::BattleScreen::Layout().textColor;

    // Without a logic key the Priest's own answer tells the shield.
    Click(at);
    Frames(20); // the dialog grows on real time while the game stands
    ASSERT_TRUE(dialog->IsOpen);
    const std::string own = description->GetText();
    EXPECT_TRUE(own.starts_with("Shields every living unit on the field against ")) << own;
    EXPECT_EQ(own.find("6.0"), std::string::npos) << own;
    Click(at); // the same button closes it
    Frames(20);
    ASSERT_FALSE(dialog->IsOpen);

    // Named by a logic key, its builder answers first: the shield buff it names, sized by the
    // hero's power, and the duration written with one decimal.
    sanctuary->Add<Brevane::SimpleAoeBuffSkillComponent>()->BuffConfigPath = "heroes/novice/skills/dispel-shield-buff";
    sanctuary->Get<Brevane::DescriptionComponent>()->Descriptions[Brevane::DescriptionTypes::NARRATIVE] = {
        "skills.novice.mass-shield.narrative", "mass-shield-skill"};
    Click(at);
    Frames(20);
    ASSERT_TRUE(dialog->IsOpen);
    // The hint's finger swipes across the text; it is set aside so that the letters alone are
    // compared.
    dialog->battleSkillInfoUI->fingerHintAnimator->Owner().SetActive(false);
    Frames(1);
    const std::string english = description->GetText();
    const std::string amount = std::to_string(static_cast<int>(0.5f * static_cast<float>(power->HeroPowerStat)));
    EXPECT_TRUE(english.starts_with("Shields every living unit on the field against " + amount)) << english;
    EXPECT_TRUE(english.ends_with(" damage for 6.0 seconds.")) << english;
    EXPECT_NE(english, own);
    EXPECT_EQ(dialog->battleSkillInfoUI->title->textMesh->GetText(), "Sanctuary");
    const std::vector<bool> englishInk = Ink(Pixels(*description), ink);
    EXPECT_GT(Inked(englishInk), 150) << "the description is drawn";
    Keep("battle-skill-dialog-logic-key-en");

    Settings::SettingsController::SET_LANGUAGE("ru");
    Frames(2);
    const std::string russian = description->GetText();
    EXPECT_TRUE(russian.starts_with("Защищает каждого живого на поле щитом от " + amount)) << russian;
    EXPECT_TRUE(russian.ends_with(" урона на 6.0 с.")) << russian;
    EXPECT_EQ(dialog->battleSkillInfoUI->title->textMesh->GetText(), "Святилище");
    const std::vector<bool> russianInk = Ink(Pixels(*description), ink);
    EXPECT_GT(Inked(russianInk), 150);
    EXPECT_NE(russianInk, englishInk) << "the Russian words are drawn, not the English ones";
    Keep("battle-skill-dialog-logic-key-ru");

    // Back in English the same words are drawn again.
    Settings::SettingsController::SET_LANGUAGE("en");
    Frames(2);
    EXPECT_EQ(description->GetText(), english);
    EXPECT_EQ(Ink(Pixels(*description), ink), englishInk);
}

} // namespace
} // namespace DesktopTest
