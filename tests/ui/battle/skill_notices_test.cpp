#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "ai/boss_components.h"
#include "battle/battle_events.h"
#include "battle/battlefield_components.h"
#include "buffs/buff_components.h"
#include "items/equipment_components.h"
#include "platform/random.h"
#include "skills/cooldown_components.h"
#include "tests/ui/battle/hud_fixture.h"
#include "ui/battle/battle_screen_components.h"

namespace {

using namespace HudTest;
using Brevane::PlayerSkillRestrictedEvent;
using R = Brevane::TargetRestrictionTypes;

// The notice view over a field of frames, and a boss with its phrases.
class SkillNoticesTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        Platform::ScopedSceneBuild build;
        SceneObject* o = SceneObject::Create("Notice");
        notifier = o->AddBehaviour<Brevane::SkillUsingUINotifier>();
        notifier->movableObject = SceneObject::Create("Movable", o);
        notifier->rotatableObject = SceneObject::Create("Marker", notifier->movableObject.Get());
        notifier->icon = SceneObject::Create("Icon", notifier->rotatableObject.Get());
        notifier->notificationText = notifier->icon->AddBehaviour<Platform::Text>();
        notifier->animator = o->AddBehaviour<Platform::Animator>();
        auto* segment = o->AddBehaviour<Brevane::SkillUIPositionComponent>();
        notifier->skillUIPositionComponent = segment;
        auto* component = o->AddBehaviour<Brevane::SkillUsingUINotifierComponent>();
        component->SkillUsingUINotifier = notifier;
        auto* entity = o->AddBehaviour<OstrumEcs::EntityBehaviour>();
        entity->entityName = "Notice";
        entity->autoRegisterOnEnable = true;
        entity->componentsToAdd = {component};
        notifier->OnBossPhrase.AddListener([this](const MultiLanguage::TextStateData& text, bool replace, float time) {
            phrases.push_back(*text.TranslationKey);
            EXPECT_TRUE(replace);
            EXPECT_EQ(time, 3.0f);
        });
    }

    EntityPtr Target() {
        auto unit = Place(1, 0, 50, 100);
        frame = MakeFrame(1, 0);
        frame.behaviour->Owner().Rect().SetPosition({420, 640});
        unit->AddComponent(frame.Entity()->GetShared<Brevane::UnitUIPositionComponent>());
        return unit;
    }
    static EntityPtr Skill(int32_t slot) {
        auto skill = Ecs::CreateEntity(std::string("skill"));
        skill->Add<Brevane::EquippedComponent>(Brevane::EquipmentSlotType::SKILL, slot, nullptr);
        return skill;
    }
    EntityPtr Boss() {
        auto boss = Ecs::CreateEntity(std::string("boss"));
        auto data = OstrumEcs::NewComponent<Brevane::BossComponent>();
        data->BossDeathPhrases = {"boss.death.1", "boss.death.2"};
        data->BossWinPhrases = {"boss.win.1"};
        boss->AddComponent(data);
        auto restrictions = OstrumEcs::NewComponent<Brevane::BossSkillRestrictionPhrasesComponent>();
        restrictions->RestrictionPhrases = {{R::NOT_ENOUGH_MANA, "boss.no-mana"},
                                            {R::CANT_CAST_WHILE_CAST, "boss.busy"},
                                            {R::USELESS, "boss.useless"},
                                            {R::SKILL_ON_CD, ""}};
        boss->AddComponent(restrictions);
        return boss;
    }
    void Refuse(const EntityPtr& target, const EntityPtr& skill, R type, std::any data = {}) {
        Ecs::STUB()->SendEvent(PlayerSkillRestrictedEvent(nullptr, target, skill, std::move(data), type));
    }
    std::string Text() const { return notifier->notificationText->GetText(); }

    Brevane::SkillUsingUINotifier* notifier = nullptr;
    Frame frame;
    std::vector<std::string> phrases;
};

TEST_F(SkillNoticesTest, NoticesByReason) {
    const auto target = Target();
    Boss();
    auto cooling = Skill(2);
    cooling->Add<Brevane::CooldowningComponent>()->TimeLeft = 2.37f;
    auto silence = Ecs::CreateEntity(std::string("silence"));
    silence->Add<Brevane::DurationComponent>()->CurrentDuration = 4.04f;
    auto endless = Ecs::CreateEntity(std::string("endless silence"));

    struct Case {
        const char* what;
        EntityPtr skill;
        R type;
        std::any data;
        const char* text;
        const char* trigger;
        std::vector<std::string> phrases;
    };
    const Case cases[] = {
        {"missing mana, 30 at 25.5", Skill(1), R::NOT_ENOUGH_MANA, std::any(int32_t{4}),
         "<sprite name=mana><color=#204CFF>4</color>", "Cooldown", {"boss.no-mana"}},
        {"cooldown left", cooling, R::SKILL_ON_CD, {}, "<sprite name=cd>2.4", "Cooldown", {}},
        {"cooldown without a running cooldown", Skill(3), R::SKILL_ON_CD, {}, "<sprite name=cd>", "Cooldown", {}},
        {"silence left", Skill(0), R::SILENCE, std::any(silence), "<sprite name=cd>4.0", "Silence", {}},
        {"endless silence", Skill(0), R::SILENCE, std::any(endless), "<sprite name=cd>", "Silence", {}},
        {"dead target", Skill(4), R::CANT_CAST_ON_DEAD, {}, "<sprite name=target_dead>", "Cooldown", {}},
        {"dead caster", Skill(5), R::CANT_CAST_DEAD, {}, "<sprite name=player_dead>", "Cooldown", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        phrases.clear();
        notifier->animator->ResetTrigger("Cooldown");
        notifier->animator->ResetTrigger("Silence");
        Refuse(target, c.skill, c.type, c.data);
        EXPECT_EQ(Text(), c.text);
        EXPECT_TRUE(notifier->animator->IsTriggerSet(c.trigger));
        EXPECT_EQ(phrases, c.phrases);
        EXPECT_EQ(notifier->movableObject->Rect().Position(), (Platform::Vector2{420, 640}));
    }
    Refuse(target, cooling, R::SKILL_ON_CD);
    EXPECT_EQ(notifier->skillUIPositionComponent->Segment, 2);
    EXPECT_FLOAT_EQ(notifier->rotatableObject->Rect().rotation, -120.0f) << "120 degrees clockwise";
    EXPECT_FLOAT_EQ(notifier->icon->Rect().rotation, 120.0f) << "and its icon back upright";
}

TEST_F(SkillNoticesTest, PhraseOnlyAndSilentRefusals) {
    const auto target = Target();
    Boss();
    notifier->SetSector(1);
    notifier->notificationText->SetText("before");
    const R phraseOnly[] = {R::CANT_CAST_WHILE_CAST, R::NOTHING_TO_DISPEL};
    for (R type : phraseOnly) Refuse(target, Skill(3), type);
    EXPECT_EQ(phrases, (std::vector<std::string>{"boss.busy"})) << "no phrase configured for a dispel";
    const R silent[] = {R::USELESS, R::CANT_CAST_ON_EMPTY, R::NOT_ENOUGH_PLACE, R::CANT_CAST_ON_UNIT, R::NONE};
    for (R type : silent) Refuse(target, Skill(3), type);
    EXPECT_EQ(phrases.size(), 1u) << "not even the boss comments";
    Refuse(target, Ecs::CreateEntity(std::string("unequipped")), R::NOT_ENOUGH_MANA, std::any(int32_t{5}));
    Refuse(Place(2, 1, 10, 10), Skill(0), R::NOT_ENOUGH_MANA, std::any(int32_t{5})); // no hex place
    EXPECT_EQ(Text(), "before");
    EXPECT_EQ(notifier->skillUIPositionComponent->Segment, 1);
    EXPECT_EQ(phrases.size(), 1u);
}

TEST_F(SkillNoticesTest, BattleEndPhrasesComeFromTheBossLists) {
    Boss();
    auto field = Ecs::CreateEntity(std::string("battle"));
    field->Add<Brevane::BattleFieldComponent>();
    field->Add<Brevane::BattleConfigComponent>();
    Platform::Random::ScriptInts({1, 0});
    field->SendEvent(Brevane::EndBattleEvent(true));
    field->SendEvent(Brevane::EndBattleEvent(false));
    EXPECT_EQ(phrases, (std::vector<std::string>{"boss.death.2", "boss.win.1"}));
}

} // namespace
