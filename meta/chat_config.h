#pragma once
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <boost/describe.hpp>

#include "battle/unit_class.h"
#include "config/records/single_config.h"

namespace Brevane {

// One chat phrase: the class of party member that says it (None: any member) and its text key.
// ChatName is not configured: it is filled with the speaker's chat name when the phrase is chosen.
struct UnitTextTuple {
    Brevane::UnitClass UnitClass = Brevane::UnitClass::None;
    std::string TextId;
    std::string ChatName;

    UnitTextTuple() = default;
    UnitTextTuple(Brevane::UnitClass unitClass, std::string textId) : UnitClass(unitClass), TextId(std::move(textId)) {}
};
BOOST_DESCRIBE_STRUCT(UnitTextTuple, (), (UnitClass, TextId, ChatName))

using HeroPhrases = std::map<std::string, std::vector<UnitTextTuple>>;

// The singleton record "chat-config": the chat names each unit class may be given (the list under
// None serves classes without one) and the general phrases, keyed by a hero's configuration path.
struct ChatConfig : Kolvent::Configs::SingleConfigOf<ChatConfig> {
    static constexpr std::string_view FULL_NAME = "Brevane.ChatConfig";
    static constexpr std::string_view KEY = "chat-config";

    std::map<Brevane::UnitClass, std::vector<std::string>> Units;
    HeroPhrases BarbedPhrases;
    HeroPhrases FunnyPhrases;
    HeroPhrases GoodPhrases;
    HeroPhrases TacticPhrases;
};
BOOST_DESCRIBE_STRUCT(ChatConfig, (), (Units, BarbedPhrases, FunnyPhrases, GoodPhrases, TacticPhrases))

// The phrases of one battle, keyed by a hero's configuration path; the battle names it in its
// UnitChatPhrasesPath. The party comments on a loss with them.
struct UnitChatPhrases {
    static constexpr std::string_view FULL_NAME = "Brevane.UnitChatPhrases";

    HeroPhrases BarbedPhrases;
    HeroPhrases FunnyPhrases;
    HeroPhrases GoodPhrases;
    HeroPhrases TacticPhrases;
};
BOOST_DESCRIBE_STRUCT(UnitChatPhrases, (), (BarbedPhrases, FunnyPhrases, GoodPhrases, TacticPhrases))

} // namespace Brevane
