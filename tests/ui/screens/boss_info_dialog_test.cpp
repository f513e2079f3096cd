// The boss information dialog on its own: what it shows of a boss (name, story, health,
// regeneration, each listed skill described for the boss), the skills it makes to describe and
// removes again, and when it may open and hold the game.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ai/boss_components.h"
#include "battle/battle_events.h"
#include "battle/battlefield_components.h"
#include "battle/bonus_components.h"
#include "battle/health_components.h"
#include "battle/unit_state_markers.h"
#include "ecs/engine/time_controller.h"
#include "ecs/group.h"
#include "meta/campaign_components.h"
#include "meta/level_components.h"
#include "meta/morale_components.h"
#include "platform/log.h"
#include "platform/time.h"
#include "presentation/boss_info_events.h"
#include "presentation/description_events.h"
#include "registry/nodes/skills.h"
#include "skills/skill_components.h"
#include "tests/battle/battle_flow_fixture.h"
#include "tests/support/description_lines.h"
#include "ui/screens/boss_info_dialog_builder.h"
#include "ui/screens/boss_info_ui_system.h"
#include "ui/screens/campaign_screen_components.h"

namespace {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;
using Brevane::UI::BossInfoSkillUI;

// The skills that answered a description, as they stood when they answered.
struct Described {
    EntityPtr Skill;
    std::string Path;
    int32_t Level = -1;
    Brevane::DescriptionTypes Type;
};

class BossInfoRecorder : public OstrumEcs::EcsSystem {
public:
    static constexpr std::string_view NAME = "BossInfoRecorder";
    static inline std::vector<Described>* described = nullptr;

    void Asked(Brevane::GetDescriptionEvent& e, Brevane::Nodes::SimpleDamageSkillLevelSystem_SkillNode& n) {
        const auto* level = n.GetEntity().Get<Brevane::LevelComponent>();
        described->push_back({n.EntityPtr(), n.GetEntity().ConfigPath.value_or("?"), level ? level->Level : -1,
                              e.DescriptionType});
    }
    static void Bind(OstrumEcs::Binder<BossInfoRecorder>& b) { b.On<&BossInfoRecorder::Asked>(-1000); }
};

class BossInfoDialogTest : public BattleFlowTest::BattleFlowFixture {
protected:
    std::filesystem::path RecordsFolder() const override {
        return std::filesystem::path(BREVANE_TEST_DATA_DIR) / "config-fixtures" / "ui" / "boss-info";
    }
    void SetUp() override {
        BattleFlowFixture::SetUp();
        ListenAlso<BossInfoRecorder>();
        BossInfoRecorder::described = &described;
        ui = Brevane::BuildBossInfoDialog(nullptr, Brevane::BossInfoDialogLayout{});
        Step(); // the close button is wired as the dialog starts
    }
    void TearDown() override {
        BossInfoRecorder::described = nullptr;
        BattleFlowFixture::TearDown();
    }

    static void Show(const EntityPtr& boss) { Ecs::STUB()->SendEvent(Brevane::ShowBossInfoDialogEvent(boss)); }
    // The boss record's boss at the level, as the boss selection offers it: scaled by the campaign
    // as it joins the offer.
    EntityPtr OfferedBoss(int32_t level) {
        EntityPtr boss = configs->CreateEntity("units/boss");
        boss->Get<Brevane::LevelComponent>()->Level = level;
        boss->Add<Brevane::PossibleBossComponent>();
        return boss;
    }
    static EntityPtr Campaign(int32_t difficulty) {
        auto c = Ecs::CreateEntity(std::string("Campaign"));
        c->Add<Brevane::LevelComponent>(0);
        c->Add<Brevane::CampaignSelectedLevelComponent>();
        c->Add<Brevane::CurrentLocationComponent>();
        c->Add<Brevane::CampaignBossLevelsComponent>()->BossLevels = {3, 3, 3};
        auto d = c->Add<Brevane::CampaignDifficultyComponent>();
        d->Difficulty = difficulty;
        d->MaxCompletedDifficulty = -1;
        c->Add<Brevane::CampaignModsComponent>();
        c->Add<Brevane::CampaignMoraleComponent>();
        c->Add<Brevane::CampaignLevelsPoolComponent>();
        return c;
    }

    // The shown skill lines, top to bottom.
    std::vector<BossInfoSkillUI*> Lines() const {
        std::vector<BossInfoSkillUI*> out;
        for (Platform::SceneObject* child : ui.skills->GetSceneObject()->Children())
            if (auto* line = child->GetBehaviour<BossInfoSkillUI>(); line && child->ActiveSelf()) out.push_back(line);
        return out;
    }
    static std::string Text(const Platform::Ref<MultiLanguage::TextState>& state) {
        const auto& data = state.Get()->TextData();
        return data ? TestSupport::ShowLine(*data) : "none";
    }
    static float Channel() {
        const auto& m = Utils::TimeController::Modifiers();
        const auto it = m.find(Brevane::UI::BossInfoDialog::TIME_FACTOR_ID);
        return it == m.end() ? 1.0f : it->second;
    }

    Brevane::BossInfoDialogObjects ui;
    std::vector<Described> described;
};

TEST_F(BossInfoDialogTest, ShowsTheBossAndDescribesEachListedSkillForItThenRemovesTheSkillsItMade) {
    EntityPtr boss = configs->CreateEntity("units/boss");
    boss->Get<Brevane::LevelComponent>()->Level = 4;
    boss->Get<Brevane::HealthComponent>()->MaxHealth = 1234.9f;
    // The boss owns the second skill of its list, not the first.
    EntityPtr roar = configs->CreateEntity("skills/roar");
    roar->AddComponent(boss->Get<Brevane::SkillsGroupComponent>()->CloneAsChildOf());
    roar->Get<Brevane::LevelComponent>()->Level = 9;
    Show(boss);

    Brevane::UI::BossInfoDialog* dialog = ui.dialog;
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(Text(dialog->bossName), "bosses.ogre.name()");
    EXPECT_EQ(Text(dialog->bossDescription), "bosses.ogre.description()");
    EXPECT_EQ(dialog->healthText.Get()->GetText(), "1234");

    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Text(lines[0]->descriptionText), "skills.blow.description(i:40)");
    EXPECT_EQ(Text(lines[0]->targetText), "battle.boss-info.target-format(<targets.random>)");
    EXPECT_EQ(lines[0]->skillIcon.Get()->sprite->id, "boss-skill-crush");
    EXPECT_FALSE(lines[0]->queueBorder.Get()->ActiveSelf());
    EXPECT_EQ(Text(lines[1]->descriptionText), "skills.roar.description(i:10)");
    EXPECT_EQ(Text(lines[1]->targetText), "battle.boss-info.target-format(<targets.party>)");
    EXPECT_TRUE(lines[1]->queueBorder.Get()->ActiveSelf());

    // The skill made for the first line took the boss's level and is gone; the boss's own skill
    // answered as it is and stays.
    ASSERT_EQ(described.size(), 4u);
    EXPECT_EQ(described[0].Path, "skills/blow");
    EXPECT_EQ(described[0].Level, 4);
    EXPECT_FALSE(described[0].Skill->IsRegistered());
    EXPECT_EQ(described[2].Skill, roar);
    EXPECT_EQ(described[2].Level, 9);
    EXPECT_TRUE(roar->IsRegistered());
    EXPECT_EQ(described[0].Type, Brevane::DescriptionTypes::NARRATIVE);
    EXPECT_EQ(described[1].Type, Brevane::DescriptionTypes::SKILL_TARGET);
}

TEST_F(BossInfoDialogTest, TheRegenerationShowsBothPercentsOnlyWhenTheBossHealsOnEveryDeath) {
    struct Case {
        float first, other;
        const char* text;
        bool objects;
    };
    for (const Case& c : std::vector<Case>{{5.0f, 0.0f, "5%", false},
                                           {5.0f, 2.5f, "5 / 2.5%", true},
                                           {0.0f, 2.5f, "0%", false}}) {
        SCOPED_TRACE(c.text);
        EntityPtr boss = configs->CreateEntity("units/boss");
        auto* regen = boss->Get<Brevane::BossComponent>();
        regen->RegenPercentOnUnitFirstDeath = c.first;
        regen->RegenPercentOnUnitOtherDeath = c.other;
        Show(boss);
        EXPECT_EQ(ui.dialog->healthRegenText.Get()->GetText(), c.text);
        ASSERT_EQ(ui.dialog->regenObjects.size(), 1u);
        EXPECT_EQ(ui.dialog->regenObjects[0].Get()->ActiveSelf(), c.objects);
    }
}

TEST_F(BossInfoDialogTest, AnOfferedBossIsDescribedAtItsOfferedLevel) {
    Campaign(0);
    std::vector<std::string> texts;
    for (int32_t level : {1, 3}) {
        Show(OfferedBoss(level));
        texts.push_back(Text(Lines()[0]->descriptionText));
    }
    // Level 1 keeps the record's hit; level 3 quadruples the boss's damage factor.
    EXPECT_EQ(texts, (std::vector<std::string>{"skills.blow.description(i:40)", "skills.blow.description(i:160)"}));
    EXPECT_EQ(described[described.size() - 2].Level, 3);
}

TEST_F(BossInfoDialogTest, ABossWithoutListedSkillsOrPartsShowsWhatItHas) {
    EntityPtr boss = configs->CreateEntity("units/boss");
    Show(boss);
    ASSERT_EQ(Lines().size(), 2u);

    // No list: an empty list, the rest as before.
    boss->Remove<Brevane::BossInfoComponent>();
    Platform::ScopedLogCapture log;
    Show(boss);
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(Text(ui.dialog->bossName), "bosses.ogre.name()");

    // A listed skill without a record, a boss without a story or health: each part it lacks
    // shows empty, the dialog opens all the same.
    auto info = OstrumEcs::NewComponent<Brevane::BossInfoComponent>();
    info->Skills = {{"skills/missing", true}, {"skills/roar", false}};
    boss->AddComponent(info);
    boss->Remove<Brevane::DescriptionComponent>();
    boss->Remove<Brevane::HealthComponent>();
    ui.dialog->Hide();
    Show(boss);
    EXPECT_TRUE(ui.dialog->IsShown());
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Text(Lines()[0]->descriptionText), "skills.roar.description(i:10)");
    EXPECT_EQ(Text(ui.dialog->bossDescription), "?()");
    EXPECT_EQ(ui.dialog->healthText.Get()->GetText(), "0");
    EXPECT_FALSE(log.Lines().empty());

    // No boss at all: the dialog stays as it was.
    Show(nullptr);
    EXPECT_EQ(Lines().size(), 1u);
}

TEST_F(BossInfoDialogTest, HoldsTheGameWhileOpenAndStaysClosedFromABattleEndToTheNextCountdown) {
    EntityPtr boss = configs->CreateEntity("units/boss");
    Show(boss);
    EXPECT_EQ(Channel(), 0.0f);
    EXPECT_EQ(Platform::Time::TimeScale(), 0.0f);
    ui.closeButton->Click();
    EXPECT_FALSE(ui.dialog->IsShown());
    EXPECT_EQ(Channel(), 1.0f);
    EXPECT_EQ(Platform::Time::TimeScale(), 1.0f);

    // The end of a battle closes an open dialog and gives the game its time back.
    Show(boss);
    EntityPtr field = Ecs::CreateEntity(std::string("Field"));
    field->Add<Brevane::BattleFieldComponent>();
    field->Add<Brevane::BattleConfigComponent>();
    field->SendEvent(Brevane::EndBattleEvent(false));
    EXPECT_FALSE(ui.dialog->IsShown());
    EXPECT_EQ(Channel(), 1.0f);

    // Until the next countdown ends a request fills the dialog and leaves it closed.
    boss->Get<Brevane::HealthComponent>()->MaxHealth = 777.0f;
    Show(boss);
    EXPECT_FALSE(ui.dialog->IsShown());
    EXPECT_EQ(ui.dialog->healthText.Get()->GetText(), "777");
    EXPECT_EQ(Channel(), 1.0f);
    Ecs::STUB()->SendEvent(Brevane::BattleCountedDownEvent{});
    Show(boss);
    EXPECT_TRUE(ui.dialog->IsShown());
    EXPECT_EQ(Channel(), 0.0f);

    // The boss selection screen becoming the active screen opens it again too.
    field->SendEvent(Brevane::EndBattleEvent(false));
    EntityPtr selection = Ecs::CreateEntity(std::string("BossSelection"));
    selection->Add<Brevane::BossSelectionUIControllerComponent>();
    selection->Add<Brevane::ActiveComponent>();
    Show(boss);
    EXPECT_TRUE(ui.dialog->IsShown());
}

} // namespace
