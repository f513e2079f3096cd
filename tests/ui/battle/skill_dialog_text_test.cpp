// The skill dialog over the shipped battle: every shipped Priest skill's name, description and value
// lines read whole in both languages, and an open dialog writes them again when the language changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "items/item_events.h"
#include "interfaces/api/translations.h"
#include "interfaces/settings/settings_controller.h"
#include "ecs/group.h"
#include "skills/skill_components.h"
#include "platform/files.h"
#include "platform/scene_manager.h"
#include "ui/text/i18n_controller.h"
#include "tests/battle/battle_flow_fixture.h"
#include "ui/battle/battle_screen.h"
#include "ui/battle/battle_skills_info_controller.h"
#include "ui/battle/skill_ui.h"
#include "presentation/description_components.h"

namespace BattleFlowTest {
namespace {

using OstrumEcs::Ecs;
using Brevane::BattleScreen;

const char* const PRIEST_SKILLS[] = {"simple-heal", "strong-heal", "heal-and-heal-weakest", "mass-heal",
                                     "hot",         "dispel",      "mass-shield",           "recover"};
constexpr int32_t SLOT = 1;

// The literal pieces of a pattern between its placeholders stand in the text in their order, every
// placeholder was filled with something and no brace is left.
void ExpectWhole(const std::string& text, const std::string& pattern) {
    SCOPED_TRACE("\"" + text + "\" from \"" + pattern + "\"");
    ASSERT_FALSE(pattern.empty());
    EXPECT_EQ(text.find_first_of("{}"), std::string::npos);
    static const std::regex placeholder(R"(\{[0-9]+[^}]*\})");
    std::size_t at = 0, literal = 0, holes = 0;
    for (std::sregex_token_iterator piece(pattern.begin(), pattern.end(), placeholder, -1), end; piece != end; ++piece) {
        const std::string p = *piece;
        const std::size_t found = text.find(p, at);
        ASSERT_NE(found, std::string::npos) << "missing \"" << p << "\"";
        at = found + p.size();
        literal += p.size();
    }
    for (std::sregex_iterator m(pattern.begin(), pattern.end(), placeholder), end; m != end; ++m) ++holes;
    EXPECT_GE(text.size(), literal + holes) << "every placeholder holds a value";
}

std::string Translation(const std::string& key) { return Brevane::Translations::GetString(key).value_or(""); }

class SkillDialogTextTest : public BattleFlowFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        BattleFlowFixture::SetUp();
        Platform::Paths::SetContentFolder(std::string(BREVANE_SOURCE_DIR) + "/content");
        Settings::SettingsController::SET_LANGUAGE("en");
        MultiLanguage::I18NController::LoadLanguage();
        Platform::ScopedSceneBuild build;
        Platform::SceneObject::Create("I18NConnector")->AddBehaviour<MultiLanguage::I18NConnector>();
        screen = BattleScreen::Build(BattleScreen::Layout{}, scene.pauseDialog);
    }

    EntityPtr GiveSkill(const EntityPtr& hero, const std::string& path) {
        EntityPtr skill = configs->CreateEntity(path);
        auto group = hero->GetShared<Brevane::SkillsGroupComponent>();
        skill->SendEvent(Brevane::GiveEvent(group, hero));
        skill->SendEvent(Brevane::EquipEvent(group, SLOT));
        return skill;
    }
    const Platform::Text& Shown(const Platform::Ref<MultiLanguage::TextState>& state) const {
        return *state->textMesh.Get();
    }
    std::string Line(const Platform::Ref<Brevane::HideableTextStateFloat>& line) const {
        return line->Owner().ActiveSelf() ? line->textState->textMesh->GetText() : std::string();
    }
    void ExpectSkillShownWhole(const EntityPtr& skill) {
        const auto* details = screen.input.dialogDetails;
        const auto& narrative =
            skill->Get<Brevane::DescriptionComponent>()->Descriptions.at(Brevane::DescriptionTypes::NARRATIVE);
        EXPECT_EQ(Shown(details->title).GetText(), Translation(skill->Get<Brevane::NameComponent>()->NameKey));
        ExpectWhole(Shown(details->description).GetText(), Translation(narrative.TranslationKey));
        for (const auto* line : {&details->manaCost, &details->cdTime, &details->castTime, &details->dispelPower})
            EXPECT_EQ(Line(*line).find_first_of("{}"), std::string::npos) << Line(*line);
    }

    BattleScreen::Objects screen;
};

TEST_P(SkillDialogTextTest, TheSkillBarOpensItsWholeTextInBothLanguages) {
    const EntityPtr hero = SelectHero();
    Ecs::STUB()->SendEvent(Brevane::LoadSimpleBattleEvent(1, Battle("battles/training/battle")));
    StepSeconds(4.0f); // loading and the countdown
    const EntityPtr skill = GiveSkill(hero, std::string("heroes/novice/skills/") + GetParam() + "/skill");
    ASSERT_TRUE(skill);
    const auto members = OstrumEcs::EcsGroupController::MembersOf(*hero->Get<Brevane::SkillsGroupComponent>());
    ASSERT_NE(std::find(members.begin(), members.end(), skill), members.end()) << "the hero can be given the skill";
    screen.input.skillButtons[SLOT]->OnPointerClick({});
    ASSERT_TRUE(screen.input.dialog->IsOpen);
    ExpectSkillShownWhole(skill);
    const std::string english = Shown(screen.input.dialogDetails->description).GetText();
    const std::string englishCooldown = Line(screen.input.dialogDetails->cdTime);

    // The open dialog follows the language at once.
    Settings::SettingsController::SET_LANGUAGE("ru");
    ExpectSkillShownWhole(skill);
    EXPECT_NE(Shown(screen.input.dialogDetails->description).GetText(), english);
    if (!englishCooldown.empty()) {
        EXPECT_NE(Line(screen.input.dialogDetails->cdTime), englishCooldown);
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedPriestSkills, SkillDialogTextTest, ::testing::ValuesIn(PRIEST_SKILLS),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

} // namespace
} // namespace BattleFlowTest
