#include "services/signin/auth.h"

#include "platform/log.h"
#include "platform/services.h"

namespace Brevane {

void Auth::SignInWithGoogle(SuccessCallback onSuccess, FailCallback onFail) {
    // The platform may answer after the locator has let this service go: the answer then finds
    // nothing to store into and is dropped.
    std::weak_ptr<Auth> self = weak_from_this();
    if (self.expired()) {
        Platform::Log::Error("The sign-in service is not held by the locator; signing in is refused");
        if (onFail) onFail(SIGN_IN_FAILED_KEY);
        return;
    }
    Platform::Services::GameServices().SignIn(
        [self, onSuccess = std::move(onSuccess), onFail = std::move(onFail)](bool success, const std::string& errorText) {
            if (std::shared_ptr<Auth> auth = self.lock())
                auth->SendGoogleAuthToFirebase(success, errorText, onSuccess, onFail);
            else
                Platform::Log::Warning("Platform sign-in answered after the sign-in service was gone; dropped");
        });
}

void Auth::SendGoogleAuthToFirebase(bool success, const std::string& errorText, const SuccessCallback& onSuccess,
                                    const FailCallback& onFail) {
    Platform::IGameServices& services = Platform::Services::GameServices();
    std::string userId = success ? services.UserId() : std::string();
    if (success && userId.empty()) {
        // A sign-in without a user would pass for a guest and lose the account's saved game.
        success = false;
        Platform::Log::Error("Platform sign-in answered success without a user id; taken as a failure");
    }
    if (!success) {
        if (!errorText.empty()) Platform::Log::Warning("Platform sign-in failed: " + errorText);
        else Platform::Log::Warning("Platform sign-in failed");
        if (onFail) onFail(SIGN_IN_FAILED_KEY);
        return;
    }
    currentAuth_ = AuthSuccessData(std::move(userId), services.ServerAuthCode());
    Platform::Log::Info("Platform sign-in succeeded");
    if (onSuccess) onSuccess(*currentAuth_);
}

} // namespace Brevane
