/*
 * Holds the three service objects that the static accessors hand out. Each slot starts with its
 * null implementation, and a setter given none puts a fresh null one back, so the accessors
 * dereference without a check. A returned reference lasts as long as the slot keeps that object:
 * setting another service destroys the old one unless someone else shares it.
 */
#include "platform/services.h"

namespace Platform {
namespace {
struct ServiceState {
    std::shared_ptr<IGameServices> games = std::make_shared<NullGameServices>();
    std::shared_ptr<IAnalyticsService> analytics = std::make_shared<NullAnalyticsService>();
    std::shared_ptr<IAdvertService> adverts = std::make_shared<NullAdvertService>();
};
// Built at the first call, so code running during static initialisation can already use it.
ServiceState& S() {
    static ServiceState s;
    return s;
}
} // namespace

const char* SavedGameStatusName(SavedGameStatus status) {
    switch (status) {
    case SavedGameStatus::Success: return "Success";
    case SavedGameStatus::NotAuthenticated: return "NotAuthenticated";
    case SavedGameStatus::Error: return "Error";
    case SavedGameStatus::Timeout: return "Timeout";
    case SavedGameStatus::InvalidRequest: return "InvalidRequest";
    }
    return "Unknown";
}

IGameServices& Services::GameServices() { return *S().games; }
IAnalyticsService& Services::Analytics() { return *S().analytics; }
IAdvertService& Services::Adverts() { return *S().adverts; }
void Services::SetGameServices(std::shared_ptr<IGameServices> s) {
    S().games = s ? std::move(s) : std::make_shared<NullGameServices>();
}
void Services::SetAnalytics(std::shared_ptr<IAnalyticsService> s) {
    S().analytics = s ? std::move(s) : std::make_shared<NullAnalyticsService>();
}
void Services::SetAdverts(std::shared_ptr<IAdvertService> s) {
    S().adverts = s ? std::move(s) : std::make_shared<NullAdvertService>();
}
void Services::Reset() {
    SetGameServices(nullptr);
    SetAnalytics(nullptr);
    SetAdverts(nullptr);
}

} // namespace Platform
