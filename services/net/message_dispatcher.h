#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <boost/describe.hpp>
#include <boost/mp11/algorithm.hpp>

#include "platform/log.h"
#include "services/net/log_text.h"
#include "services/net/message.h"
#include "services/net/tcp_connection_wrapper.h"

namespace Ostrum::Net {

struct DispatcherHandlerData {
    using Handler = std::function<void(const nlohmann::ordered_json&)>;
    int64_t Id = 0;
    int32_t Order = 0;
    Handler Action;
    // Given the data of an error message; none: error messages skip this record.
    Handler ErrorAction;
};

// Hands each message of the wrapper to the handlers of its type, in ascending order (equal orders
// in registration order). Every message is written to the log first, as one safe line; with a
// frame limiter given, lines of one type beyond its share of a frame are counted instead.
template <class TMessageType>
class MessageDispatcher {
public:
    using Handler = DispatcherHandlerData::Handler;

    MessageDispatcher(std::shared_ptr<TcpConnectionWrapper> wrapper, std::function<TMessageType(int16_t)> intToMessageType)
        : wrapper_(std::move(wrapper)), intToMessageType_(std::move(intToMessageType)) {
        subscription_ = wrapper_->OnMessage.AddListener([this](const Message& message) { InvokeMessageHandlers(message); });
    }
    ~MessageDispatcher() { wrapper_->OnMessage.RemoveListener(subscription_); }
    MessageDispatcher(const MessageDispatcher&) = delete;
    MessageDispatcher& operator=(const MessageDispatcher&) = delete;

    int64_t AddHandler(TMessageType type, int32_t order, Handler action, Handler errorAction = nullptr) {
        const int64_t id = lastHandlerId_++;
        auto& list = allHandlers_[type];
        list.push_back({id, order, std::move(action), std::move(errorAction)});
        std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.Order < b.Order; });
        return id;
    }

    void InvokeMessageHandlers(const Message& message) {
        const TMessageType type = intToMessageType_(message.MessageType);
        const std::string data = message.MessageData.is_null() ? std::string() : message.MessageData.dump();
        const std::string name = TypeName(type);
        std::string line = "////////// " + name + ": " + LogSafeText(data);
        if (log_) log_->Write(Platform::LogLevel::Info, name, line);
        else Platform::Log::Info(line);
        const auto found = allHandlers_.find(type);
        if (found == allHandlers_.end()) return;
        // A handler may register others: walk the list as it was.
        const std::vector<DispatcherHandlerData> snapshot = found->second;
        for (const auto& record : snapshot) {
            const Handler& handler = message.Error ? record.ErrorAction : record.Action;
            if (handler) handler(message.MessageData);
        }
    }

    const std::shared_ptr<Ostrum::Net::TcpConnectionWrapper>& Wrapper() const { return wrapper_; }
    void SetLog(std::shared_ptr<FrameLogLimiter> log) { log_ = std::move(log); }

private:
    static std::string TypeName(TMessageType type) {
        const char* name = nullptr;
        if constexpr (boost::describe::has_describe_enumerators<TMessageType>::value)
            boost::mp11::mp_for_each<boost::describe::describe_enumerators<TMessageType>>([&](auto d) {
                if (!name && d.value == type) name = d.name;
            });
        return name ? name : std::to_string(static_cast<int64_t>(type));
    }

    std::shared_ptr<Ostrum::Net::TcpConnectionWrapper> wrapper_;
    std::function<TMessageType(int16_t)> intToMessageType_;
    std::map<TMessageType, std::vector<DispatcherHandlerData>> allHandlers_;
    int64_t lastHandlerId_ = 0;
    uint64_t subscription_ = 0;
    std::shared_ptr<FrameLogLimiter> log_;
};

} // namespace Ostrum::Net
