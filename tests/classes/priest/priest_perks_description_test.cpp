// Texts of perks, of the Priest's and the mana perk buffs, and of the Priest's mastery.
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "buffs/equipment_buff_component.h"
#include "classes/hero_class_markers.h"
#include "classes/priest/priest_perk_components.h"
#include "meta/progression_stat_components.h"
#include "registry/nodes/priest.h"
#include "tests/classes/priest/priest_support_fixture.h"
#include "presentation/description_events.h"
#include "presentation/mastery_description_event.h"
#include "tests/support/plain_description.h"

namespace PriestSupportTest {
namespace {

using namespace Brevane;

// A text as "key(parameters)": a number as itself ("20", "-0.5f"), a text in quotes, a nested text
// as its key.
std::string Show(const MultiLanguage::TextStateData& text) {
    // A missing key shows as "?" and a missing parameter list as "()", so an incomplete answer
    // fails the comparison with a readable text instead of throwing here.
    std::string out = text.TranslationKey.value_or("?") + "(";
    bool first = true;
    for (const auto& p : text.Parameters.value_or(std::vector<MultiLanguage::TextParameter>{})) {
        if (!first) out += ", ";
        first = false;
        // The kind of each parameter stays visible: the integer 20 gives 20, the double 10 gives
        // 10.000000f because to_string writes six decimals, and the text 25 keeps its quotes. The
        // last branch takes whatever is left as a nested text and reads through its pointer, so
        // that pointer must not be null.
        if (const auto* s = std::get_if<std::string>(&p)) out += "\"" + *s + "\"";
        else if (const auto* i = std::get_if<int64_t>(&p)) out += std::to_string(*i);
        else if (const auto* d = std::get_if<double>(&p)) out += std::to_string(*d) + "f";
        else out += std::get<std::shared_ptr<MultiLanguage::TextStateData>>(p)->TranslationKey.value_or("?");
    }
    return out + ")";
}

class PriestPerksDescription : public PriestSupportFixture {
protected:
    // A perk buff of kind C in code, with the NARRATIVE key "perks.<name>".
    template <class C>
    static EntityPtr PerkBuff(const std::string& name, std::function<void(C&)> fill) {
        EntityPtr buff = OstrumEcs::Ecs::CreateEntity(name);
        auto kind = std::make_shared<C>();
        // The fields are set before the component joins the entity, so no system can meet it half
        // filled.
        fill(*kind);
        buff->AddComponent(kind);
        auto description = OstrumEcs::NewComponent<DescriptionComponent>();
        description->Descriptions[DescriptionTypes::NARRATIVE] = {"perks." + name, std::nullopt};
        buff->AddComponent(description);
        return buff;
    }
    // The systems write their answer into the request itself, which is why it is a local read
    // after SendEvent. Pass canceled to learn as well whether someone claimed the request.
    static std::vector<std::string> Ask(const EntityPtr& entity, DescriptionTypes type, bool* canceled = nullptr) {
        GetDescriptionEvent request(type);
        entity->SendEvent(request);
        if (canceled) *canceled = request.IsCanceled;
        std::vector<std::string> out;
        for (const auto& text : request.Result) out.push_back(Show(text));
        return out;
    }
};

TEST_F(PriestPerksDescription, AnswersEachKindFromItsFields) {
    // The entities are all created while the table is built and live until the test ends, so they
    // exist side by side during every request. The node count at the end relies on this.
    struct Case {
        EntityPtr entity;
        DescriptionTypes type;
        std::vector<std::string> answer;
    };
    const auto NARRATIVE = DescriptionTypes::NARRATIVE;
    const Case cases[] = {
        {PerkBuff<AddHotPerkBuffComponent>("add-hot", [](auto& c) { c.SourceSkillPath = "skills/named"; }), NARRATIVE,
         {"perks.add-hot(skills.named.name)"}},
        {PerkBuff<HealLowHPUnitPerkBuffComponent>("low-hp",
                                                  [](auto& c) {
                                                      c.SourceSkillPath = "skills/named";
                                                      // A factor is shown as a percentage: 0.25 becomes
                                                      // the text "25".
                                                      c.PowerFactor = 0.25f;
                                                  }),
         NARRATIVE, {"perks.low-hp(skills.named.name, \"25\")"}},
        {PerkBuff<FreeResourceAndCooldownPerkBuffComponent>("free-25",
                                                            [](auto& c) {
                                                                c.SkillPath = "skills/named";
                                                                // A chance is already a percentage, so 25 is shown
                                                                // without multiplying by 100.
                                                                c.Chance = 25.0f;
                                                            }),
         NARRATIVE, {"perks.free-25(\"25\", skills.named.name)"}},
        {PerkBuff<FreeResourceAndCooldownPerkBuffComponent>("free-5",
                                                            [](auto& c) {
                                                                c.SkillPath = "skills/named";
                                                                // The expected texts keep two significant digits: 25
                                                                // reads "25", while 5 reads "5.0".
                                                                c.Chance = 5.0f;
                                                            }),
         NARRATIVE, {"perks.free-5(\"5.0\", skills.named.name)"}},
        {PerkBuff<AddShieldPerkBuffComponent>("shield",
                                              [](auto& c) {
                                                  c.SourceSkillPath = "skills/named";
                                                  // 0.3 is shown as "30". The third parameter, "6.0",
                                                  // is not a field of this component: it is the
                                                  // duration of the shields/plain record named by the
                                                  // path below.
                                                  c.FactorShieldSize = 0.3f;
                                                  c.ShieldBuffConfigPath = "shields/plain";
                                              }),
         NARRATIVE, {"perks.shield(skills.named.name, \"30\", \"6.0\")"}},
        {PerkBuff<HotArmorPerkBuffComponent>("hot-armor",
                                             [](auto& c) {
                                                 c.SourceSkillPath = "skills/named";
                                                 // Unlike the chances and factors above, this bonus
                                                 // is passed on as a number and not as a text, hence
                                                 // the f and no quotes in the answer.
                                                 c.ArmorPercentBonus = 10.0f;
                                             }),
         NARRATIVE, {"perks.hot-armor(skills.named.name, 10.000000f)"}},
        {configs->CreateEntity("perks/max-mana"), NARRATIVE, {"perks.max-mana(20)"}},
        {configs->CreateEntity("perks/mana-regen"), NARRATIVE, {"perks.mana-regen(-0.500000f)"}},
        // A perk: the narrative texts of its buffs in order, whatever was asked that the equipment
        // answer leaves open; a silent buff adds none.
        {configs->CreateEntity("perks/two-buffs"), DescriptionTypes::SKILL_TARGET,
         {"perks.mana-regen(-0.500000f)", "perks.max-mana(20)"}},
        // The buff texts answer narrative requests only.
        {configs->CreateEntity("perks/max-mana"), DescriptionTypes::BUFF_BONUS, {}},
    };
    for (const Case& c : cases) {
        // The name tells the cases apart in a failure message, since the loop checks them all
        // through the same two lines.
        SCOPED_TRACE(NameOf(c.entity));
        bool canceled = false;
        EXPECT_EQ(Ask(c.entity, c.type, &canceled), c.answer);
        // An answered request must be canceled and an unanswered one must stay open. The
        // BUFF_BONUS case is the one with an empty answer, so it covers the second half.
        EXPECT_EQ(canceled, !c.answer.empty());
    }
    EXPECT_TRUE(errors.empty());
    // Only the two max-mana buffs of the table remain: the perk's temporary buffs are gone.
    EXPECT_EQ(OstrumEcs::Ecs::NodesOf<Nodes::PriestPerksDescriptionSystem_MaxManaPerkNode>().size(), 2u);
}

TEST_F(PriestPerksDescription, PerkWithoutBuffsAndTextNamingAnUnnamedSkillStayOpen) {
    // Both are left to their plain keys.
    const EntityPtr noBuffs = configs->CreateEntity("perks/no-buffs");
    // Each half uses its own request, so an answer or cancellation from the first cannot leak into
    // the second.
    GetDescriptionEvent first(DescriptionTypes::NARRATIVE);
    noBuffs->SendEvent(first);
    TestSupport::ExpectPlainDescriptionOrNone(noBuffs, first);

    // The same kind of buff as the first case of the table above; only the skill path differs, so
    // the missing name alone makes the difference.
    EntityPtr unnamed =
        PerkBuff<AddHotPerkBuffComponent>("add-hot", [](auto& c) { c.SourceSkillPath = "skills/unnamed"; });
    GetDescriptionEvent second(DescriptionTypes::NARRATIVE);
    unnamed->SendEvent(second);
    TestSupport::ExpectPlainDescriptionOrNone(unnamed, second);
    // One line for both halves: a perk without buffs is silent, and only the unnamed skill is
    // logged. ASSERT is used because errors[0] is read next.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("skills/unnamed"), std::string::npos);
}

TEST_F(PriestPerksDescription, PriestMasteryText) {
    EntityPtr hero = Hero("priest", 100);
    // Hero() gives power and party membership but no class, so the Priest marker is added here.
    hero->Add<PriestComponent>();
    auto mastery = OstrumEcs::NewComponent<HeroMasteryStatComponent>();
    // Differs from the hero's power of 100, so a text built from the wrong stat would be noticed.
    mastery->HeroMasteryStat = 120;
    hero->AddComponent(mastery);
    GetMasteryStatDescriptionEvent request;
    hero->SendEvent(request);
    EXPECT_EQ(Show(request.Result), "descriptions.stats.priest-mastery(120)");
    // Unlike the perk texts, this request stays uncanceled although it has been answered.
    EXPECT_FALSE(request.IsCanceled);
}

} // namespace
} // namespace PriestSupportTest
