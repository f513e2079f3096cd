/*
 * Chooses what the party says in a battle chat and who says it. GetUnitsPhrases reads the battle's
 * and the general phrases; Choose filters them by the classes present, draws from each kind and
 * shuffles the result. A barbed phrase is passed on as written, while each other chosen phrase
 * takes one member out of the party, so no member is given two of them. The party list is the
 * caller's own: after the call it holds those who were given no phrase. Phrase lists and party
 * both shrink on the way, so the draws check them again.
 */
#include "ui/text/units_chat_controller.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

#include "config/service/ecs_config_service.h"
#include "ecs/engine/random_util.h"
#include "platform/log.h"
#include "platform/random.h"

namespace Brevane {

namespace {

using Phrases = std::vector<UnitTextTuple>;

// The hero's list of one map; a record without it gives nothing to say (logged).
const Phrases& ListOf(const HeroPhrases& map, const std::string& hero, const char* what) {
    // Static because a reference to it is returned and must outlive the call.
    static const Phrases EMPTY;
    const auto it = map.find(hero);
    if (it != map.end()) return it->second;
    Platform::Log::Error(std::string("Party chat: no ") + what + " for the hero \"" + hero + "\"");
    return EMPTY;
}

bool HasClass(const std::vector<ChatPartyMember>& party, UnitClass unitClass) {
    return std::any_of(party.begin(), party.end(), [&](const ChatPartyMember& m) { return m.first == unitClass; });
}

Phrases Fitting(const Phrases& phrases, const std::vector<ChatPartyMember>& party) {
    Phrases out;
    for (const UnitTextTuple& p : phrases)
        if (p.UnitClass == UnitClass::None || HasClass(party, p.UnitClass)) out.push_back(p);
    return out;
}

// The position of a phrase drawn from the list: among the class phrases while there are any,
// else among the phrases anybody may say. The list must not be empty.
std::size_t Pick(const Phrases& list) {
    // For the classes None, A, None, B the classed positions are 1 and 3, and the draw is between
    // these two.
    std::vector<std::size_t> classed, anyone;
    for (std::size_t i = 0; i < list.size(); ++i)
        (list[i].UnitClass == UnitClass::None ? anyone : classed).push_back(i);
    return RandomUtil::GetRandomElement(classed.empty() ? anyone : classed);
}

UnitTextTuple TakeAt(Phrases& list, std::size_t index) {
    UnitTextTuple p = list[index];
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    return p;
}

void RemoveClass(Phrases& list, UnitClass unitClass) {
    std::erase_if(list, [&](const UnitTextTuple& p) { return p.UnitClass == unitClass; });
}

} // namespace

std::vector<UnitTextTuple> UnitsChatController::GetUnitsPhrases(const std::string& configPath,
                                                                const std::string& heroConfigPath,
                                                                std::vector<ChatPartyMember>& partyUnits) {
    // Stays null when the read throws, so the fallback below takes its place; the general phrases
    // are still tried.
    std::shared_ptr<const UnitChatPhrases> battle;
    try {
        battle = OstrumEcs::EcsConfigService::Current().GetConfig<UnitChatPhrases>(configPath);
    } catch (const std::exception& e) {
        Platform::Log::Error("Party chat: the battle's phrases \"" + configPath + "\" cannot be read: " + e.what());
    }
    std::shared_ptr<const ChatConfig> general;
    try {
        general = ChatConfig::INSTANCE();
    } catch (const std::exception& e) {
        Platform::Log::Error(std::string("Party chat: \"chat-config\" cannot be read: ") + e.what());
    }
    // A default record stands in for whichever read failed, so one unreadable config does not
    // silence the other.
    const UnitChatPhrases noBattle;
    const ChatConfig noGeneral;
    return Choose(battle ? *battle : noBattle, general ? *general : noGeneral, heroConfigPath, partyUnits);
}

std::vector<UnitTextTuple> UnitsChatController::Choose(const UnitChatPhrases& battle, const ChatConfig& general,
                                                       const std::string& hero,
                                                       std::vector<ChatPartyMember>& party) {
    Phrases tactics = Fitting(ListOf(battle.TacticPhrases, hero, "battle tactic phrases"), party);
    Phrases generalTactics = Fitting(ListOf(general.TacticPhrases, hero, "general tactic phrases"), party);
    Phrases funny = Fitting(ListOf(battle.FunnyPhrases, hero, "battle funny phrases"), party);
    const Phrases& generalFunny = ListOf(general.FunnyPhrases, hero, "general funny phrases");
    funny.insert(funny.end(), generalFunny.begin(), generalFunny.end());
    const Phrases& barbed = ListOf(battle.BarbedPhrases, hero, "battle barbed phrases");
    // This call and the two after it are made for their log line alone: ListOf reports a hero the
    // map lacks.
    ListOf(general.BarbedPhrases, hero, "general barbed phrases");
    ListOf(battle.GoodPhrases, hero, "battle good phrases");
    ListOf(general.GoodPhrases, hero, "general good phrases");

    Phrases result;
    // The chosen phrase with its speaker's chat name, or none when nobody is left to say it. The
    // speaker leaves the party; a class with nobody left to speak for it says nothing more.
    auto name = [&](const UnitTextTuple& picked) -> std::optional<UnitTextTuple> {
        if (picked.UnitClass == UnitClass::None) {
            if (party.empty()) return std::nullopt;
            const auto at = static_cast<std::size_t>(Platform::Random::Range(0, static_cast<int>(party.size())));
            // The drawn position is checked before use, so one outside the party yields no speaker
            // instead of a bad access.
            if (at >= party.size()) return std::nullopt;
            const ChatPartyMember member = party[at];
            party.erase(party.begin() + static_cast<std::ptrdiff_t>(at));
            // Asked after the speaker was taken out: of two members of one class, the first to
            // leave keeps the class phrases in the lists and the second clears them.
            if (!HasClass(party, member.first)) {
                RemoveClass(tactics, member.first);
                RemoveClass(generalTactics, member.first);
                RemoveClass(funny, member.first);
            }
            // A phrase for anybody takes on the class of the member drawn, not None.
            UnitTextTuple chosen(member.first, picked.TextId);
            chosen.ChatName = member.second;
            return chosen;
        }
        const auto speaker = std::find_if(party.begin(), party.end(),
                                          [&](const ChatPartyMember& m) { return m.first == picked.UnitClass; });
        if (speaker == party.end()) return std::nullopt;
        UnitTextTuple chosen(picked.UnitClass, picked.TextId);
        chosen.ChatName = speaker->second;
        party.erase(speaker);
        return chosen;
    };
    auto add = [&](const std::optional<UnitTextTuple>& chosen) {
        if (chosen) result.push_back(*chosen);
    };

    if (IsBarbedPhrasesPossible() && !barbed.empty()) result.push_back(RandomUtil::GetRandomElement(barbed));

    // One tactic phrase is held back, but at least one draw is planned while there is a member,
    // and no more draws than members: 4 phrases and 5 members give 3, 4 phrases and 2 members give
    // 2, 1 phrase and 5 members give 1.
    const std::size_t tacticCount =
        std::min(std::max<std::size_t>(1, tactics.empty() ? 0 : tactics.size() - 1), party.size());
    // Naming a speaker can clear a class from tactics, so the list is checked again before each
    // draw; TakeAt removes the phrase, so the same entry is not drawn twice.
    for (std::size_t i = 0; i < tacticCount && !tactics.empty(); ++i) add(name(TakeAt(tactics, Pick(tactics))));

    if (!party.empty() && !generalTactics.empty() && RandomUtil::IsPercentChanceSuccessfull(50.0f))
        add(name(generalTactics[Pick(generalTactics)]));

    // A negative limit counts as 0; cast straight to size_t it would become a huge number.
    const std::size_t jokes = std::min(static_cast<std::size_t>(std::max(0, funnyMaxCount_)), funny.size());
    for (std::size_t i = 0; i < jokes && !party.empty() && !funny.empty(); ++i) add(name(TakeAt(funny, Pick(funny))));

    // Shuffled by drawn keys; equal keys keep the order the phrases were chosen in.
    std::vector<std::pair<int, UnitTextTuple>> keyed;
    keyed.reserve(result.size());
    for (UnitTextTuple& p : result) keyed.emplace_back(Platform::Random::Range(0, 100), std::move(p));
    // Keys 40, 7, 40 for the phrases A, B, C give the order B, A, C.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    Phrases out;
    out.reserve(keyed.size());
    for (auto& [key, p] : keyed) out.push_back(std::move(p));
    return out;
}

} // namespace Brevane
