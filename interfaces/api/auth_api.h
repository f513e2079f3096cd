#pragma once
#include <functional>
#include <optional>
#include <string>

namespace Brevane {

// The result of a sign-in. Made with an id only (empty token) it stands for a guest.
struct AuthSuccessData {
    AuthSuccessData() = default;
    explicit AuthSuccessData(std::string id) : Id(std::move(id)) {}
    AuthSuccessData(std::string id, std::string token) : Id(std::move(id)), Token(std::move(token)) {}
    std::string Id;
    std::string Token;
};

// Sign-in with the phone platform's game services. Answers through one of the two callbacks, also
// when it can answer at once; the failure callback gets a message key for the error overlay.
class IAuthApi {
public:
    using SuccessCallback = std::function<void(const AuthSuccessData&)>;
    using FailCallback = std::function<void(const std::string& messageKey)>;
    virtual ~IAuthApi() = default;
    // The last successful sign-in, or none.
    virtual const std::optional<AuthSuccessData>& CurrentAuth() const = 0;
    virtual void SignInWithGoogle(SuccessCallback onSuccess, FailCallback onFail) = 0;
};

} // namespace Brevane
