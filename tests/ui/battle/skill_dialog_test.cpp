#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "interfaces/api/translations.h"

#include "battle/self_component.h"
#include "ecs/engine/time_controller.h"
#include "items/equipment_components.h"
#include "platform/engine.h"
#include "platform/time.h"
#include "skills/cast_components.h"
#include "skills/cooldown_components.h"
#include "skills/kinds/dispel_mana_skill_components.h"
#include "skills/skill_components.h"
#include "tests/support/translation_table.h"
#include "tests/ui/battle/hud_fixture.h"
#include "ui/text/i18n_controller.h"
#include "ui/battle/battle_screen_components.h"
#include "presentation/description_components.h"

namespace {

using namespace HudTest;
using Brevane::BattleSkillsInfoController;

using Table = TestSupport::TranslationTable;

// The dialog with a slot row of six buttons over the player's skills.
class SkillDialogTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        player = Unit(100, 100, "priest");
        player->Add<Brevane::SelfComponent>();
        player->Add<Brevane::UIGroupComponent>();
        player->Add<Brevane::SkillsGroupComponent>();
        player->Add<Brevane::ActiveComponent>();
        heal = AddSkill(2, "skills.heal.name");
        heal->Add<Brevane::CastComponent>()->CastDuration = 1.5f;
        heal->Add<Brevane::CooldownComponent>()->Time = 6;
        heal->Add<Brevane::ManaCostComponent>()->ManaCost = 30;
        dispel = AddSkill(4, "skills.dispel.name");
        dispel->Add<Brevane::DispelSkillComponent>()->DispelPower = 2;
        Build();
    }

    EntityPtr AddSkill(int32_t slot, const char* name) {
        auto skill = Ecs::CreateEntity(std::string(name));
        skill->Add<Brevane::NameComponent>(name);
        skill->Add<Brevane::SpriteComponent>("icon");
        skill->AddComponent(player->Get<Brevane::SkillsGroupComponent>()->CloneAsChildOf());
        skill->Add<Brevane::EquippedComponent>(Brevane::EquipmentSlotType::SKILL, slot, nullptr);
        skill->Add<Brevane::SkillComponent>();
        return skill;
    }

    static MultiLanguage::TextState* State(SceneObject* o) {
        auto* state = o->AddBehaviour<MultiLanguage::TextState>();
        state->textMesh = o->AddBehaviour<Platform::Text>();
        return state;
    }
    Brevane::HideableTextStateFloat* Line(SceneObject* parent, const char* name) {
        auto* line = SceneObject::Create(name, parent)->AddBehaviour<Brevane::HideableTextStateFloat>();
        line->textState = State(&line->Owner());
        line->checker = line->Owner().AddBehaviour<Brevane::FloatChecker>();
        return line;
    }

    void Build() {
        Platform::ScopedSceneBuild build;
        SceneObject* o = SceneObject::Create("SkillDialog");
        info = SceneObject::Create("Details", o)->AddBehaviour<Brevane::BattleSkillInfoUI>();
        info->animator = info->Owner().AddBehaviour<Platform::Animator>();
        info->fingerHintAnimator = SceneObject::Create("Finger", o)->AddBehaviour<Platform::Animator>();
        info->title = State(SceneObject::Create("Title", o));
        info->description = State(SceneObject::Create("Description", o));
        info->manaCost = Line(o, "Mana");
        info->dispelPower = Line(o, "Dispel");
        info->cdTime = Line(o, "Cooldown");
        info->castTime = Line(o, "Cast");
        selector = SceneObject::Create("Slots", o)->AddBehaviour<Brevane::BattleSkillsSelector>();
        selector->IsDeselectable = true;
        for (int32_t slot = 0; slot < 6; ++slot) {
            auto* button = SceneObject::Create("Slot", &selector->Owner())->AddBehaviour<Brevane::SkillUI>();
            button->selector = SceneObject::Create("Selected", &button->Owner());
            buttons.push_back(button);
            selector->initialItems.push_back({slot, button});
        }
        background = SceneObject::Create("Background", o)->AddBehaviour<Platform::Button>();
        controller = o->AddBehaviour<BattleSkillsInfoController>();
        controller->skillsSelector = selector;
        controller->battleSkillInfoUI = info;
        controller->backgroundButton = background;
        auto* component = o->AddBehaviour<Brevane::BattleSkillsInfoControllerComponent>();
        component->BattleSkillsInfoController = controller;
        auto* entity = o->AddBehaviour<OstrumEcs::EntityBehaviour>();
        entity->entityName = "SkillDialog";
        entity->autoRegisterOnEnable = true;
        entity->componentsToAdd = {component};
    }

    // The slot's button is clicked; the battle screen's system answers the question it sends.
    void Choose(int32_t slot) { buttons[slot]->OnPointerClick({}); }
    bool Frozen() const { return Platform::Time::TimeScale() == 0.0f; }
    bool Shown() const { return info->animator->GetBool("Show"); }
    bool Finger(const char* trigger) const { return info->fingerHintAnimator->IsTriggerSet(trigger); }
    static void RealFrames(int n) { Platform::Engine::StepFrames(n, kDt); }

    EntityPtr player, heal, dispel;
    Brevane::BattleSkillInfoUI* info = nullptr;
    Brevane::BattleSkillsSelector* selector = nullptr;
    Platform::Button* background = nullptr;
    BattleSkillsInfoController* controller = nullptr;
    std::vector<Brevane::SkillUI*> buttons;
};

TEST_F(SkillDialogTest, SlotsOpenSwitchAndCloseTheDialog) {
    Choose(2);
    EXPECT_TRUE(Frozen());
    EXPECT_TRUE(controller->IsOpen);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(buttons[2]->selector->ActiveSelf());
    EXPECT_EQ(*info->title->TextData()->TranslationKey, "skills.heal.name");
    EXPECT_EQ(*info->castTime->textState->TextData()->TranslationKey, "format.seconds");
    EXPECT_TRUE(info->castTime->Owner().ActiveSelf());
    EXPECT_TRUE(info->manaCost->Owner().ActiveSelf());
    EXPECT_FALSE(info->dispelPower->Owner().ActiveSelf()) << "no dispel power: its line hides";
    EXPECT_FALSE(info->description->TextData()->TranslationKey) << "nobody described it: an empty text";
    EXPECT_FALSE(Finger("SwipeDownRight"));
    RealFrames(6); // 0.09 s of real time
    EXPECT_FALSE(Finger("SwipeDownRight"));
    RealFrames(2);
    EXPECT_TRUE(Finger("SwipeDownRight")) << "0.1 s of real time later, the game still held";
    EXPECT_TRUE(Frozen());

    Choose(4);
    EXPECT_TRUE(Frozen()) << "switching keeps the game held";
    EXPECT_FALSE(buttons[2]->selector->ActiveSelf());
    EXPECT_EQ(*info->title->TextData()->TranslationKey, "skills.dispel.name");
    EXPECT_FALSE(info->castTime->Owner().ActiveSelf()) << "no cast: 0 s, hidden";
    EXPECT_TRUE(info->dispelPower->Owner().ActiveSelf());
    RealFrames(8);
    EXPECT_TRUE(Finger("SwipeDownLeft"));

    Choose(4);
    EXPECT_FALSE(Frozen());
    EXPECT_FALSE(controller->IsOpen);
    EXPECT_FALSE(Shown());

    Choose(2);
    EXPECT_TRUE(Frozen());
    background->Click();
    EXPECT_FALSE(Frozen());
    EXPECT_FALSE(Shown());
    background->Click(); // closed already: nothing changes
    EXPECT_FALSE(controller->IsOpen);
}

TEST_F(SkillDialogTest, AnEmptySlotGetsNoAnswer) {
    Choose(1);
    EXPECT_FALSE(controller->IsOpen);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(selector->LastSelectedItem(), nullptr);
    auto item = Ecs::CreateEntity(std::string("buff in slot 3"));
    item->AddComponent(player->Get<Brevane::SkillsGroupComponent>()->CloneAsChildOf());
    item->Add<Brevane::EquippedComponent>(Brevane::EquipmentSlotType::BUFF, 3, nullptr);
    item->Add<Brevane::SkillComponent>();
    Choose(3);
    EXPECT_FALSE(controller->IsOpen) << "only a skill slot counts";
}

TEST_F(SkillDialogTest, TheDetailsFillEveryParameterAndFollowTheLanguage) {
    Brevane::Translations::Set(std::make_shared<Table>(std::map<std::string, std::string>{
        {"renew", "Renew"}, {"renew.text", "Heals {2} for {0} health over {1} seconds."}, {"ally", "an ally"},
        {"format.seconds", "{0} s"}, {"format.empty", "{0}"}}));
    using MultiLanguage::TextParameter;
    using MultiLanguage::TextStateData;
    const TextStateData description{
        "renew.text", std::vector<TextParameter>{int64_t{96}, 10.0, std::make_shared<TextStateData>(TextStateData{"ally", {}})}};
    info->Set(TextStateData{"renew", {}}, description, "icon", 20, 3, 0.0f, 1.5f, 0);
    EXPECT_EQ(info->title->textMesh->GetText(), "Renew");
    EXPECT_EQ(info->description->textMesh->GetText(), "Heals an ally for 96 health over 10 seconds.");
    EXPECT_EQ(info->cdTime->textState->textMesh->GetText(), "1.5 s");
    EXPECT_EQ(info->manaCost->textState->textMesh->GetText(), "20");
    EXPECT_FALSE(info->castTime->Owner().ActiveSelf());

    // A language switch writes the shown texts again, nested parameters too.
    Brevane::Translations::Set(std::make_shared<Table>(std::map<std::string, std::string>{
        {"renew", "Обновление"}, {"renew.text", "Исцеляет {2} на {0} ед. здоровья за {1} сек."}, {"ally", "союзника"},
        {"format.seconds", "{0} с"}, {"format.empty", "{0}"}}));
    MultiLanguage::I18NController::SwitchUILanguage();
    EXPECT_EQ(info->title->textMesh->GetText(), "Обновление");
    EXPECT_EQ(info->description->textMesh->GetText(), "Исцеляет союзника на 96 ед. здоровья за 10 сек.");
    EXPECT_EQ(info->cdTime->textState->textMesh->GetText(), "1.5 с");
    Brevane::Translations::Reset();
}

} // namespace
