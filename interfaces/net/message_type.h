#pragma once
#include <cstdint>

#include <boost/describe.hpp>

namespace BrevaneProtocol {

// The server protocol's message types; the number travels.
enum class MessageType : int16_t {
    CONNECT = 0,
    DISCONNECT = 1,
    // The server's ping and the client's answer.
    PONG = 2,
    REQUEST_USER_DATA = 3,
    WIN_CAMPAIGN_LEVEL = 4,
    REQUEST_WIN_REWARD = 5,
    GET_TIME = 6,
    // Sent when the disintegration screen closes; no answer.
    DISINTEGRATION_SHOWED = 7,
    OPEN_CONTAINER = 8,
    REQUEST_CALENDAR_REWARD = 9,
    UPGRADE_MASTERY = 10,
    BUY_HERO = 11,
    REQUEST_DAILY_QUESTS = 12,
};
BOOST_DESCRIBE_ENUM(MessageType, CONNECT, DISCONNECT, PONG, REQUEST_USER_DATA, WIN_CAMPAIGN_LEVEL, REQUEST_WIN_REWARD,
                    GET_TIME, DISINTEGRATION_SHOWED, OPEN_CONTAINER, REQUEST_CALENDAR_REWARD, UPGRADE_MASTERY, BUY_HERO,
                    REQUEST_DAILY_QUESTS)

} // namespace BrevaneProtocol
