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
#include "tests/classes/necro/necro_bones_fixture.h"

namespace NecroBonesTest {
namespace {

using namespace Brevane;

class NecroShippedBones : public NecroBonesFixture {
protected:
    void SetUp() override {
        NecroBonesFixture::SetUp();
        Platform::Paths::SetContentFolder(std::filesystem::path(BREVANE_CONFIG_PACK_FILE).parent_path());
        shipped = Platform::SceneObject::Create("ShippedConfigs")->AddBehaviour<OstrumEcs::EcsConfigService>();
        shipped->SetRecordTable(Kolvent::Configs::GameRecordTable());
        ASSERT_TRUE(shipped->LoadShippedPack());
        shipped->Init();
        necro = Necro(100, 0.0f);
    }
    // The shipped skill, owned by the Necro, equipped in slot 1.
    EntityPtr ShippedSkill(const std::string& path) {
        EntityPtr skill = shipped->CreateEntity(path);
        skill->Name = "bone";
        skill->AddComponent(necro->Get<SkillsGroupComponent>()->CloneAsChildOf());
        skill->AddComponent(std::make_shared<EquippedComponent>(EquipmentSlotType::SKILL, 1, nullptr));
        return skill;
    }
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
    EXPECT_EQ(Parameters(request.Result[0]), (std::vector<P>{P(50.0), P(10.0)}));

    EntityPtr ally = Member("ally", 100.0f);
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
    ally->Add<DeadComponent>();
    EXPECT_FLOAT_EQ(Mana(necro), 40.0f);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(NecroShippedBones, BoneShieldOfSkullsHoldsItsSizeOrThePower) {
    EntityPtr unit = Member("unit");
    EntityPtr sized = shipped->CreateEntity("heroes/necro/skills/skulls/shield-buff");
    sized->Get<ShieldDataComponent>()->ShieldSize = 45.0f;
    sized->Get<SourceComponent>()->Sources = {necro};
    sized->SendEvent(UseBuffEvent(unit, std::nullopt));
    EXPECT_FLOAT_EQ(Shield(unit), 45.0f);

    EntityPtr unsized = shipped->CreateEntity("heroes/necro/skills/skulls/shield-buff");
    unsized->Get<SourceComponent>()->Sources = {necro};
    unsized->SendEvent(UseBuffEvent(unit, std::nullopt));
    EXPECT_NEAR(Shield(unit), 105.0f, 1e-4f) << "45 and 0.6 x 100";
    Step(8.1f);
    EXPECT_NEAR(Shield(unit), 0.0f, 1e-4f);
    EXPECT_TRUE(unit->Get<ShieldComponent>()->ShieldsValue.Keys().empty()) << "both go with their buffs";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Each perk's buff puts its component on the Necro while it lasts, and the perk describes itself with
// the numbers of its record on the Necro's power.
TEST_F(NecroShippedBones, EveryBonePerkMarksTheHeroAndDescribesItsNumbers) {
    using P = MultiLanguage::TextParameter;
    struct Case {
        const char* perk;
        int16_t component;
        bool namesTheBoneSkill;
        std::vector<P> numbers; // after the skill's name
    };
    const Case cases[] = {
        {"fast-bone", FastBonePerkComponent::TYPE_ID, true, {P(3.0)}},
        {"strong-bone", StrongBonePerkComponent::TYPE_ID, true, {P(int64_t{15})}},
        {"shield-heal", ShieldHealPerkComponent::TYPE_ID, false, {P(int64_t{30})}},
        {"shield-bone-return", ShieldBoneReturnPerkComponent::TYPE_ID, false, {}},
        {"summon-mastery", SummonMasteryPerkComponent::TYPE_ID, true, {P(int64_t{5}), P(int64_t{5})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.perk);
        const std::string folder = std::string("heroes/necro/perks/") + c.perk;
        EntityPtr perk = shipped->CreateEntity(folder + "/perk");
        ASSERT_TRUE(perk->Has<GiveableComponent>());
        ASSERT_TRUE(perk->Has<CampaignPersistentComponent>());
        const auto* grants = perk->Get<EquipmentBuffComponent>();
        ASSERT_TRUE(grants);
        ASSERT_EQ(grants->BuffConfigPaths, (std::vector<std::string>{folder + "/buff"}));

        GetDescriptionEvent request(DescriptionTypes::NARRATIVE, necro);
        perk->SendEvent(request);
        ASSERT_EQ(request.Result.size(), 1u);
        EXPECT_EQ(request.Result[0].TranslationKey, "perks.necro." + std::string(c.perk) + ".narrative");
        std::vector<P> shown = Parameters(request.Result[0]);
        if (c.namesTheBoneSkill) {
            ASSERT_FALSE(shown.empty());
            const auto* name = std::get_if<std::shared_ptr<MultiLanguage::TextStateData>>(&shown.front());
            ASSERT_TRUE(name && *name);
            EXPECT_EQ((*name)->TranslationKey, "skills.necro.bone.name");
            shown.erase(shown.begin());
        }
        EXPECT_EQ(shown, c.numbers);

        EntityPtr buff = shipped->CreateEntity(grants->BuffConfigPaths[0]);
        EXPECT_TRUE(buff->Has<CampaignPersistentComponent>());
        buff->Get<SourceComponent>()->Sources = {necro};
        buff->SendEvent(UseBuffEvent(necro, std::nullopt));
        EXPECT_TRUE(necro->HasComponent(c.component));
        buff->SendEvent(EndBuffEvent(false, false));
        EXPECT_FALSE(necro->HasComponent(c.component));
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

} // namespace
} // namespace NecroBonesTest
