// The Necro's bone records as the game ships them, used by a Necro of power 100.
#include <filesystem>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "battle/shield_data.h"
#include "buffs/equipment_buff_component.h"
#include "config/records/game_record_table.h"
#include "platform/files.h"
#include "presentation/description_events.h"
#include "skills/kinds/summon_utils.h"
#include "tests/classes/necro/necro_bones_fixture.h"

namespace NecroBonesTest {
namespace {

using namespace Brevane;

// Works with two config services at once: the fixture's own one supplies a small Necro record,
// while skills, perks and buffs come from the shipped pack. Expected numbers follow from the
// shipped records and the Necro's power of 100, so changing the balance of those records means
// changing the numbers here.
class NecroShippedBones : public NecroBonesFixture {
protected:
    void SetUp() override {
        NecroBonesFixture::SetUp();
        // The content folder is set before the pack is loaded, and the record table is handed over
        // before that as well, so the load finds both in place.
        Platform::Paths::SetContentFolder(std::filesystem::path(BREVANE_CONFIG_PACK_FILE).parent_path());
        shipped = Platform::SceneObject::Create("ShippedConfigs")->AddBehaviour<OstrumEcs::EcsConfigService>();
        shipped->SetRecordTable(Kolvent::Configs::GameRecordTable());
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs on a
        // pack that did not load.
        ASSERT_TRUE(shipped->LoadShippedPack());
        shipped->Init();
        // Mana starts at zero and this Necro does not regenerate, so any mana seen later was given
        // back by bones.
        necro = Necro(100, 0.0f);
    }
    // The shipped skill, owned by the Necro, equipped in slot 1.
    EntityPtr ShippedSkill(const std::string& path) {
        EntityPtr skill = shipped->CreateEntity(path);
        skill->Name = "bone";
        // Cloning the Necro's skills group as a child link makes the Necro the skill's owner.
        // Descriptions rely on this, because their request names no hero.
        skill->AddComponent(necro->Get<SkillsGroupComponent>()->CloneAsChildOf());
        skill->AddComponent(std::make_shared<EquippedComponent>(EquipmentSlotType::SKILL, 1, nullptr));
        return skill;
    }
    // A text without parameters counts as an empty list, which lets callers compare sizes and
    // contents without checking the optional.
    static std::vector<MultiLanguage::TextParameter> Parameters(const MultiLanguage::TextStateData& text) {
        return text.Parameters ? *text.Parameters : std::vector<MultiLanguage::TextParameter>{};
    }

    OstrumEcs::EcsConfigService* shipped = nullptr;
    EntityPtr necro;
};

TEST_F(NecroShippedBones, BoneSkillHealsLendsItsCostAndDescribesItself) {
    EntityPtr skill = ShippedSkill("heroes/necro/skills/bone/skill");
    GetDescriptionEvent request(DescriptionTypes::NARRATIVE);
    skill->SendEvent(request);
    ASSERT_EQ(request.Result.size(), 1u);
    EXPECT_EQ(request.Result[0].TranslationKey, "skills.necro.bone.narrative");
    using P = MultiLanguage::TextParameter;
    // 50 is the size of the heal hit checked below, half of the power of 100. 10 agrees with the
    // wait of 10.1 s after which the mana is back.
    EXPECT_EQ(Parameters(request.Result[0]), (std::vector<P>{P(50.0), P(10.0)}));

    EntityPtr ally = Member("ally", 100.0f);
    // Cast applies the skill without charging for it, so the Necro can cast with no mana and the
    // 20 gained later is the full amount lent to the ally.
    Cast(skill, necro, ally);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_FLOAT_EQ(hits[0].Damages[0].Value, -50.0f);
    const auto bones = BuffsOf(ally, "heroes/necro/skills/bone/bone-buff");
    ASSERT_EQ(bones.size(), 1u);
    EXPECT_EQ(Bones(bones[0]), 20);
    Step(10.1f);
    EXPECT_FLOAT_EQ(Mana(necro), 20.0f);

    // Its holder's death gives the bones back at once.
    Cast(skill, necro, ally);
    // No frame is stepped between the death marker and the check, so the return must happen while
    // the marker is being added. The 20 from the expired bones and 20 from this cast make 40.
    ally->Add<DeadComponent>();
    EXPECT_FLOAT_EQ(Mana(necro), 40.0f);
    // The message after the check is evaluated just when the check fails, and then the list has a
    // front element.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(NecroShippedBones, BoneShieldOfSkullsHoldsItsSizeOrThePower) {
    EntityPtr unit = Member("unit");
    EntityPtr sized = shipped->CreateEntity("heroes/necro/skills/skulls/shield-buff");
    // A size written before use replaces the one derived from power: the shield is 45, not 0.6 x
    // 100 = 60. The value has to be set before the event, since the shield is read right after it.
    sized->Get<ShieldDataComponent>()->ShieldSize = 45.0f;
    sized->Get<SourceComponent>()->Sources = {necro};
    sized->SendEvent(UseBuffEvent(unit, std::nullopt));
    EXPECT_FLOAT_EQ(Shield(unit), 45.0f);

    // The same record without a written size falls back to the caster's power and adds its 60 to
    // the 45 already there, so a second shield neither replaces nor refreshes the first.
    EntityPtr unsized = shipped->CreateEntity("heroes/necro/skills/skulls/shield-buff");
    unsized->Get<SourceComponent>()->Sources = {necro};
    unsized->SendEvent(UseBuffEvent(unit, std::nullopt));
    EXPECT_NEAR(Shield(unit), 105.0f, 1e-4f) << "45 and 0.6 x 100";
    Step(8.1f);
    EXPECT_NEAR(Shield(unit), 0.0f, 1e-4f);
    // A total near zero could still hide spent entries, so the map of single shields must be empty
    // too.
    EXPECT_TRUE(unit->Get<ShieldComponent>()->ShieldsValue.Keys().empty()) << "both go with their buffs";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Each perk's buff puts its component on the Necro while it lasts, and the perk describes itself with
// the numbers of its record on the Necro's power.
TEST_F(NecroShippedBones, EveryComponentPerkMarksTheHeroAndDescribesItsNumbers) {
    using P = MultiLanguage::TextParameter;
    const char* BONE = "skills.necro.bone.name";
    struct Case {
        const char* perk;
        // The component type is kept as a runtime id, which lets one loop check perks of different
        // types through HasComponent.
        int16_t component;
        const char* namedSkill; // the name key of the skill it names first, if any
        std::vector<P> numbers; // after the skill's name
    };
    // Parameters are variants, and two variants are equal just when they hold the same
    // alternative. P(int64_t{15}) therefore differs from P(15.0), and the table fixes whether a
    // number is sent as whole or real as well as its value.
    const Case cases[] = {
        {"fast-bone", FastBonePerkComponent::TYPE_ID, BONE, {P(3.0)}},
        {"strong-bone", StrongBonePerkComponent::TYPE_ID, BONE, {P(int64_t{15})}},
        {"shield-heal", ShieldHealPerkComponent::TYPE_ID, nullptr, {P(int64_t{30})}},
        {"shield-bone-return", ShieldBoneReturnPerkComponent::TYPE_ID, nullptr, {}},
        {"summon-mastery", SummonMasteryPerkComponent::TYPE_ID, BONE, {P(int64_t{5}), P(int64_t{5})}},
        // Percentages of the per-skeleton deltas.
        {"skeleton-mages", SkeletonMagePerkComponent::TYPE_ID, nullptr, {P(6.25), P(12.5)}},
        {"summon-damage", SummonDamagePerkComponent::TYPE_ID, nullptr, {P(50.0)}},
        // 0.8 x 100.
        {"golem-death", GolemDeathHealPerkComponent::TYPE_ID, nullptr, {P(int64_t{80})}},
        // The armor points as stored, the strike bonus as a percentage.
        {"skulls-armor", SkullsArmorPerkComponent::TYPE_ID, nullptr, {P(15.0)}},
        {"skulls-sword", SkullsSwordPerkComponent::TYPE_ID, nullptr, {P(25.0)}},
    };
    // All cases use the same Necro, so each one ends its buff before the next begins.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.perk);
        const std::string folder = std::string("heroes/necro/perks/") + c.perk;
        EntityPtr perk = shipped->CreateEntity(folder + "/perk");
        ASSERT_TRUE(perk->Has<GiveableComponent>());
        ASSERT_TRUE(perk->Has<CampaignPersistentComponent>());
        const auto* grants = perk->Get<EquipmentBuffComponent>();
        ASSERT_TRUE(grants);
        // A perk must grant exactly one buff, stored beside it in its own folder. The path read
        // here is the one used further down to make the buff.
        ASSERT_EQ(grants->BuffConfigPaths, (std::vector<std::string>{folder + "/buff"}));

        // The perk has not been given to anyone, so the request names the hero whose power the
        // numbers use. Golem death needs it: 0.8 x 100 = 80.
        GetDescriptionEvent request(DescriptionTypes::NARRATIVE, necro);
        perk->SendEvent(request);
        ASSERT_EQ(request.Result.size(), 1u);
        EXPECT_EQ(request.Result[0].TranslationKey, "perks.necro." + std::string(c.perk) + ".narrative");
        std::vector<P> shown = Parameters(request.Result[0]);
        if (c.namedSkill) {
            ASSERT_FALSE(shown.empty());
            // The skill's name arrives as a nested text held by pointer. Comparing it as a
            // parameter would compare addresses, so its key is checked here and the entry is
            // removed before the numbers are compared.
            const auto* name = std::get_if<std::shared_ptr<MultiLanguage::TextStateData>>(&shown.front());
            ASSERT_TRUE(name && *name);
            EXPECT_EQ((*name)->TranslationKey, c.namedSkill);
            shown.erase(shown.begin());
        }
        EXPECT_EQ(shown, c.numbers);

        EntityPtr buff = shipped->CreateEntity(grants->BuffConfigPaths[0]);
        EXPECT_TRUE(buff->Has<CampaignPersistentComponent>());
        buff->Get<SourceComponent>()->Sources = {necro};
        buff->SendEvent(UseBuffEvent(necro, std::nullopt));
        EXPECT_TRUE(necro->HasComponent(c.component));
        // Ending the buff directly checks that the component goes with it, without waiting for any
        // duration.
        buff->SendEvent(EndBuffEvent(false, false));
        EXPECT_FALSE(necro->HasComponent(c.component));
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Skulls as shipped: a skeleton of the party on an empty hex, a shield of 1.2 x the power with its
// heal over time on a unit, and the numbers of its description.
TEST_F(NecroShippedBones, SkullsRaisesTheShippedSkeletonAndShieldsWithItsRecords) {
    EntityPtr skill = ShippedSkill("heroes/necro/skills/skulls/skill");
    GetDescriptionEvent request(DescriptionTypes::NARRATIVE);
    skill->SendEvent(request);
    ASSERT_EQ(request.Result.size(), 1u);
    EXPECT_EQ(request.Result[0].TranslationKey, "skills.necro.skulls.narrative");
    using P = MultiLanguage::TextParameter;
    // 1.2 x 100; 4 ticks of 0.1 x 100; the heal's 8 s; the bones' 8 s and 15 s.
    const std::vector<double> expected = {120.0, 40.0, 8.0, 8.0, 15.0};
    const std::vector<P> shown = Parameters(request.Result[0]);
    ASSERT_EQ(shown.size(), expected.size());
    // The products come from float factors and need a tolerance instead of the exact comparison
    // used for the bone skill. The alternative is asserted first because std::get throws when the
    // variant holds another type.
    for (std::size_t i = 0; i < shown.size(); ++i) {
        ASSERT_TRUE(std::holds_alternative<double>(shown[i])) << i;
        EXPECT_NEAR(std::get<double>(shown[i]), expected[i], 1e-4) << i;
    }

    EntityPtr empty = OstrumEcs::Ecs::CreateEntity(std::string("empty"));
    empty->Add<EmptyUnitComponent>();
    empty->Add<UnitComponent>();
    empty->Add<HexUnitComponent>();
    EntityPtr ally = Member("ally");
    // The row puts the empty hex first, at {0, 0}, which is where the skeleton is looked up after
    // the cast.
    Row({empty, ally});
    Cast(skill, necro, empty);
    const EntityPtr skeleton = SummonUtils::GetBattleField()->Units->GetItem({0, 0});
    // The summon puts a new entity in the hex instead of changing the empty one, so the unit must
    // be read again from the battlefield.
    ASSERT_NE(skeleton, empty);
    EXPECT_EQ(skeleton->ConfigPath, "units/necro-skeleton/unit");
    EXPECT_TRUE(skeleton->Has<SkeletonComponent>() && skeleton->Has<PartyMemberComponent>());
    EXPECT_LT(skeleton->Get<HealthComponent>()->MaxHealth, 1500.0f) << "the blood pool's sacrifice kills it";
    EXPECT_EQ(BuffsOf(skeleton, "heroes/necro/skills/skulls/summon-bone-buff").size(), 1u);

    // The same skill on a living member gives a shield of 1.2 x 100 instead of a summon. Both
    // casts happen at the same game time, so their bones start together.
    Cast(skill, necro, ally);
    EXPECT_NEAR(Shield(ally), 120.0f, 1e-3f);
    EXPECT_EQ(BuffsOf(ally, "heroes/necro/skills/skulls/hot-buff").size(), 1u);
    // 8.1 s is past the 8 s of the shield and its bones but short of the 15 s of the skeleton's
    // bones, so the mana checked below holds one return and not two.
    Step(8.1f);
    EXPECT_NEAR(Shield(ally), 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(Mana(necro), 25.0f) << "the shield's bones are back; the skeleton's wait";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The perks that carry no component: their descriptions read their buffs.
TEST_F(NecroShippedBones, TheRisingSkeletonAndMaximumHealthPerksDescribeTheirBuffs) {
    using P = MultiLanguage::TextParameter;
    const std::pair<const char*, std::vector<P>> cases[] = {
        {"skelet-spawn", {P(20.0)}}, // seconds between two skeletons
        {"hp-max", {P(25.0)}},       // percent of maximum health
    };
    for (const auto& [name, numbers] : cases) {
        SCOPED_TRACE(name);
        EntityPtr perk = shipped->CreateEntity(std::string("heroes/necro/perks/") + name + "/perk");
        // Neither perk's buff is applied to the Necro here, so the numbers must be readable before
        // the perk has any effect.
        GetDescriptionEvent request(DescriptionTypes::NARRATIVE, necro);
        perk->SendEvent(request);
        ASSERT_EQ(request.Result.size(), 1u);
        EXPECT_EQ(request.Result[0].TranslationKey, "perks.necro." + std::string(name) + ".narrative");
        EXPECT_EQ(Parameters(request.Result[0]), numbers);
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

} // namespace
} // namespace NecroBonesTest
