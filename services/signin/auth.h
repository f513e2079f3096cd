#pragma once
#include <memory>
#include <optional>
#include <string>

#include "interfaces/api/auth_api.h"

namespace Brevane {

// Sign-in with the phone platform's game-services account. The result of the last success is kept
// for the server's user-data request; a failure keeps what was there.
class Auth final : public IAuthApi, public std::enable_shared_from_this<Auth> {
public:
    static constexpr const char* SIGN_IN_FAILED_KEY = "errors.sign-in-failed";

    const std::optional<AuthSuccessData>& CurrentAuth() const override { return currentAuth_; }
    // Asks the platform to sign in interactively; answers through one of the callbacks (either may
    // be empty). A failure shows the key: the platform's own text goes to the log only.
    void SignInWithGoogle(SuccessCallback onSuccess, FailCallback onFail) override;

private:
    void SendGoogleAuthToFirebase(bool success, const std::string& errorText, const SuccessCallback& onSuccess,
                                  const FailCallback& onFail);

    std::optional<AuthSuccessData> currentAuth_;
};

} // namespace Brevane
