// The party's chat after a lost battle: which phrases are chosen for the actual party, who says
// them, the shuffle, and the view that shows them one by one in real time.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "interfaces/api/translations.h"
#include "platform/engine.h"
#include "platform/random.h"
#include "platform/scene_manager.h"
#include "platform/scene_object.h"
#include "platform/time.h"
#include "tests/support/game_state.h"
#include "tests/support/translation_table.h"
#include "ui/text/chat_ui.h"
#include "ui/text/units_chat_controller.h"

namespace {

using Brevane::ChatConfig;
using Brevane::ChatPartyMember;
using Brevane::UnitChatPhrases;
using Brevane::UnitClass;
using Brevane::UnitsChatController;
using Brevane::UnitTextTuple;
using Platform::Random;

constexpr const char* HERO = "heroes/novice/hero";

// What was said: the phrase, its speaker's class and chat name.
struct Said {
    std::string text;
    UnitClass unitClass;
    std::string name;
    friend bool operator==(const Said&, const Said&) = default;
};
std::ostream& operator<<(std::ostream& os, const Said& s) {
    return os << s.text << " by " << s.name << " (" << static_cast<int>(s.unitClass) << ")";
}

std::vector<Said> SaidOf(const std::vector<UnitTextTuple>& phrases) {
    std::vector<Said> out;
    for (const auto& p : phrases) out.push_back({p.TextId, p.UnitClass, p.ChatName});
    return out;
}

std::vector<UnitTextTuple> List(std::initializer_list<std::pair<UnitClass, const char*>> items) {
    std::vector<UnitTextTuple> out;
    for (const auto& [unitClass, text] : items) out.emplace_back(unitClass, text);
    return out;
}

class UnitsChatTest : public ::testing::Test {
protected:
    void SetUp() override {
        Random::Reset();
        for (auto* map : {&battle.BarbedPhrases, &battle.FunnyPhrases, &battle.GoodPhrases, &battle.TacticPhrases,
                          &general.BarbedPhrases, &general.FunnyPhrases, &general.GoodPhrases, &general.TacticPhrases})
            (*map)[HERO] = {};
    }
    void TearDown() override { Random::Reset(); }

    std::vector<UnitTextTuple> Choose(std::vector<ChatPartyMember>& party) {
        return chat.Choose(battle, general, HERO, party);
    }

    UnitsChatController chat;
    UnitChatPhrases battle;
    ChatConfig general;
};

// The tactic count: one fewer than the fitting tactic phrases, at least one, at most the party.
TEST_F(UnitsChatTest, TacticsAreOneFewerThanTheFittingPhrasesAtLeastOneAndAtMostTheParty) {
    const auto party = std::vector<ChatPartyMember>{
        {UnitClass::Tank, "chat.names.brom"}, {UnitClass::Rogue, "chat.names.wren"}, {UnitClass::Mystic, "chat.names.ilsa"}};
    struct Case {
        const char* name;
        std::vector<UnitTextTuple> tactics;
        std::vector<int> draws; // picks, then one shuffle key per phrase said
        std::vector<Said> said;
    } cases[] = {
        // Four fitting phrases: n = min(3, 3). The class phrases are picked before the None one.
        {"four fitting",
         List({{UnitClass::Tank, "t.tank"}, {UnitClass::Rogue, "t.rogue"}, {UnitClass::Mystic, "t.mystic"},
               {UnitClass::None, "t.any"}, {UnitClass::Knight, "t.knight"}}),
         {0, 0, 0, 1, 2, 3},
         {{"t.tank", UnitClass::Tank, "chat.names.brom"},
          {"t.rogue", UnitClass::Rogue, "chat.names.wren"},
          {"t.mystic", UnitClass::Mystic, "chat.names.ilsa"}}},
        // One fitting phrase (the Knight's does not fit the party): n = 1.
        {"one fitting",
         List({{UnitClass::Knight, "t.knight"}, {UnitClass::Rogue, "t.rogue"}}),
         {0, 7},
         {{"t.rogue", UnitClass::Rogue, "chat.names.wren"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        battle.TacticPhrases[HERO] = c.tactics;
        auto members = party;
        Random::ScriptInts(c.draws);
        EXPECT_EQ(SaidOf(Choose(members)), c.said);
        EXPECT_EQ(Random::ScriptedLeft(), 0u) << "every scripted draw used";
        Random::Reset();
    }
}

// A None phrase goes to a drawn member, who says nothing else; with the only member of its class
// gone, no phrase of that class is left, in the battle's lists or the general ones.
TEST_F(UnitsChatTest, ANonePhraseTakesADrawnMemberAndLeavesNoPhraseOfItsClassIfTheOnlyOne) {
    battle.TacticPhrases[HERO] = List({{UnitClass::None, "t.any-1"}, {UnitClass::None, "t.any-2"}});
    general.TacticPhrases[HERO] = List({{UnitClass::Rogue, "g.rogue"}, {UnitClass::None, "g.any"}});
    battle.FunnyPhrases[HERO] = List({{UnitClass::Rogue, "f.rogue"}});
    std::vector<ChatPartyMember> party = {{UnitClass::Tank, "chat.names.brom"}, {UnitClass::Rogue, "chat.names.wren"}};
    // n = min(max(1, 1), 2) = 1: the second None phrase, said by the second member (the Rogue).
    // Then the tip passes its chance: the Rogue's tip is gone, the None one goes to the Tank.
    Random::ScriptInts({1, 1, /* tip */ 0, 0, /* shuffle */ 4, 4});
    Random::ScriptFloats({10.0f});
    const auto said = SaidOf(Choose(party));
    EXPECT_EQ(said, (std::vector<Said>{{"t.any-2", UnitClass::Rogue, "chat.names.wren"},
                                       {"g.any", UnitClass::Tank, "chat.names.brom"}}));
    EXPECT_TRUE(party.empty()) << "every speaker left the list";
    EXPECT_EQ(Random::ScriptedLeft(), 0u);
}

// A class phrase picked after its only member has spoken is dropped; the next member still jokes.
TEST_F(UnitsChatTest, AClassPhrasePickedAfterItsOnlyMemberSpokeIsDropped) {
    battle.TacticPhrases[HERO] =
        List({{UnitClass::Tank, "t.tank-1"}, {UnitClass::Tank, "t.tank-2"}, {UnitClass::None, "t.any"}});
    battle.FunnyPhrases[HERO] = List({{UnitClass::None, "f.any"}});
    std::vector<ChatPartyMember> party = {{UnitClass::Tank, "chat.names.brom"}, {UnitClass::Rogue, "chat.names.wren"}};
    // n = 2: both Tank phrases (class phrases first); the second has nobody left to say it. No tip
    // list; the joke goes to the one member left.
    Random::ScriptInts({0, 0, /* joke */ 0, 0, /* shuffle */ 3, 3});
    EXPECT_EQ(SaidOf(Choose(party)), (std::vector<Said>{{"t.tank-1", UnitClass::Tank, "chat.names.brom"},
                                                         {"f.any", UnitClass::Rogue, "chat.names.wren"}}));
    EXPECT_EQ(Random::ScriptedLeft(), 0u);
}

TEST_F(UnitsChatTest, AnEmptyPartySaysNothingAndDrawsNothing) {
    battle.TacticPhrases[HERO] = List({{UnitClass::None, "t.any"}});
    general.TacticPhrases[HERO] = List({{UnitClass::None, "g.any"}});
    general.FunnyPhrases[HERO] = List({{UnitClass::None, "f.any"}});
    std::vector<ChatPartyMember> party;
    const uint64_t draws = Random::DrawCount();
    EXPECT_TRUE(Choose(party).empty());
    EXPECT_EQ(Random::DrawCount(), draws);
}

// The drawn keys order the result; equal keys keep the order of choosing. The records are not
// touched, and the barbed line comes only after a streak of more than four, said by nobody.
TEST_F(UnitsChatTest, TheShuffleSortsByDrawnKeysAndTheRecordsStayAsTheyWere) {
    battle.TacticPhrases[HERO] = List({{UnitClass::Tank, "t.tank"}, {UnitClass::Rogue, "t.rogue"},
                                       {UnitClass::Mystic, "t.mystic"}, {UnitClass::None, "t.any"}});
    battle.BarbedPhrases[HERO] = List({{UnitClass::None, "b.any"}});
    const UnitChatPhrases before = battle;
    std::vector<ChatPartyMember> party = {
        {UnitClass::Tank, "a"}, {UnitClass::Rogue, "b"}, {UnitClass::Mystic, "c"}};
    Random::ScriptInts({0, 0, 0, /* keys */ 50, 10, 50});
    const auto said = SaidOf(Choose(party));
    ASSERT_EQ(said.size(), 3u);
    EXPECT_EQ(said[0].text, "t.rogue");
    EXPECT_EQ(said[1].text, "t.tank");
    EXPECT_EQ(said[2].text, "t.mystic");
    ASSERT_EQ(battle.TacticPhrases.at(HERO).size(), before.TacticPhrases.at(HERO).size());
    for (std::size_t i = 0; i < before.TacticPhrases.at(HERO).size(); ++i) {
        EXPECT_EQ(battle.TacticPhrases.at(HERO)[i].TextId, before.TacticPhrases.at(HERO)[i].TextId);
        EXPECT_TRUE(battle.TacticPhrases.at(HERO)[i].ChatName.empty()) << "the record's entry is never named";
    }

    for (int i = 0; i < 5; ++i) chat.IncreaseWinStreak();
    ASSERT_TRUE(chat.IsBarbedPhrasesPossible());
    std::vector<ChatPartyMember> alone = {{UnitClass::Tank, "a"}};
    Random::ScriptInts({0, /* tactic */ 0, /* keys */ 1, 2});
    const auto barbed = SaidOf(Choose(alone));
    EXPECT_EQ(barbed, (std::vector<Said>{{"b.any", UnitClass::None, ""}, {"t.tank", UnitClass::Tank, "a"}}));
    chat.DropWinStreak();
    EXPECT_FALSE(chat.IsBarbedPhrasesPossible());
}

// A record without the hero's lists gives nothing to say, without failing.
TEST_F(UnitsChatTest, AHeroWithoutListsGetsNoPhrases) {
    battle.TacticPhrases[HERO] = List({{UnitClass::None, "t.any"}});
    std::vector<ChatPartyMember> party = {{UnitClass::Tank, "a"}};
    EXPECT_TRUE(chat.Choose(battle, general, "heroes/shaman/hero", party).empty());
    EXPECT_EQ(party.size(), 1u);
}

// The view: messages come one by one after delay to delay + delayRandom seconds of real time each,
// also while the game stands still, the newest first; a new chat drops what the last still had.
class ChatViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::ResetGameState();
        Brevane::Translations::Set(std::make_shared<TestSupport::TranslationTable>(std::map<std::string, std::string>{
            {"n.a", "Brom"}, {"n.b", "Wren"}, {"m.1", "First"}, {"m.2", "Second"}, {"m.3", "Third"}}));
        Platform::ScopedSceneBuild build;
        using Platform::SceneObject;
        SceneObject* root = SceneObject::Create("Chat");
        chat = root->AddBehaviour<Brevane::UI::ChatUIController>();
        chat->delay = 1.0f;
        chat->delayRandom = 0.5f;
        SceneObject* list = SceneObject::Create("Messages", root);
        container = list->AddBehaviour<Brevane::UI::ChatMessageContainer>();
        container->container = list;
        SceneObject* view = SceneObject::Create("Template", root);
        auto* message = view->AddBehaviour<Brevane::UI::ChatMessageUI>();
        auto text = [&](const char* name) {
            SceneObject* o = SceneObject::Create(name, view);
            auto* state = o->AddBehaviour<MultiLanguage::TextState>();
            state->textMesh = o->AddBehaviour<Platform::Text>();
            return state;
        };
        message->nickText = text("Nick");
        message->messageText = text("Message");
        message->avatar = SceneObject::Create("Avatar", view)->AddBehaviour<Platform::Image>();
        view->SetActive(false);
        container->itemViewTemplate = message;
        chat->messageContainer = container;
    }
    void TearDown() override { TestSupport::ResetGameState(); }

    // The shown messages' texts, first in the list first.
    std::vector<std::string> Shown() const {
        std::vector<std::pair<int, std::string>> ordered;
        for (const auto& [key, view] : container->GetItems())
            if (view->GetSceneObject()->ActiveSelf())
                ordered.emplace_back(view->GetSceneObject()->SiblingIndex(),
                                     view->nickText->textMesh->GetText() + ": " + view->messageText->textMesh->GetText());
        std::sort(ordered.begin(), ordered.end());
        std::vector<std::string> out;
        for (auto& [index, text] : ordered) out.push_back(text);
        return out;
    }
    static void StepSeconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 64 + 0.5f); ++i) Platform::Engine::Step(1.0f / 64);
    }

    Brevane::UI::ChatUIController* chat = nullptr;
    Brevane::UI::ChatMessageContainer* container = nullptr;
};

UnitTextTuple Phrase(UnitClass unitClass, const char* text, const char* name) {
    UnitTextTuple p(unitClass, text);
    p.ChatName = name;
    return p;
}

TEST_F(ChatViewTest, MessagesComeOneByOneInRealTimeTheNewestFirst) {
    Platform::Time::SetTimeScale(0.0f);
    // Waits of 1.25, 1.5 and 1.0 s.
    Random::ScriptFloats({0.25f, 0.5f, 0.0f});
    chat->Set({Phrase(UnitClass::Tank, "m.1", "n.a"), Phrase(UnitClass::Rogue, "m.2", "n.b"),
               Phrase(UnitClass::Tank, "m.3", "n.a")});
    StepSeconds(1.2f);
    EXPECT_TRUE(Shown().empty());
    StepSeconds(0.1f);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Brom: First"}));
    StepSeconds(1.4f);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Brom: First"}));
    StepSeconds(0.15f);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Wren: Second", "Brom: First"}));
    StepSeconds(1.0f);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Brom: Third", "Wren: Second", "Brom: First"}));
    EXPECT_EQ(container->LastId(), 3);
    EXPECT_FALSE(chat->IsShowing());
}

TEST_F(ChatViewTest, ANewChatEmptiesTheViewAndDropsTheLinesTheLastOneStillHad) {
    Random::ScriptFloats({0.0f, 0.0f, 0.0f});
    chat->Set({Phrase(UnitClass::Tank, "m.1", "n.a"), Phrase(UnitClass::Rogue, "m.2", "n.b")});
    StepSeconds(1.1f);
    ASSERT_EQ(Shown().size(), 1u);
    chat->Set({Phrase(UnitClass::Tank, "m.3", "n.a")});
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(container->LastId(), 0);
    StepSeconds(3.0f);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Brom: Third"}));
}

} // namespace
