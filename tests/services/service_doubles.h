#pragma once
// Platform services that record what the game asks of them, for the online-services tests.
#include <string>
#include <vector>

#include "platform/services.h"

namespace ServicesTest {

// One report as the analytics service received it.
struct Report {
    std::string kind; // "session-start", "session-end", "tutorial-step" or "custom"
    int step = 0;
    std::string name;
    Platform::AnalyticsParameters parameters;

    friend bool operator==(const Report&, const Report&) = default;
};

inline Report Step(int step) { return {"tutorial-step", step, "", {}}; }
inline Report Custom(std::string name, Platform::AnalyticsParameters parameters = {}) {
    return {"custom", 0, std::move(name), std::move(parameters)};
}

class RecordingAnalytics final : public Platform::IAnalyticsService {
public:
    void StartSession() override { reports.push_back({"session-start", 0, "", {}}); }
    void EndSession() override { reports.push_back({"session-end", 0, "", {}}); }
    void TutorialStep(int step) override { reports.push_back(Step(step)); }
    void CustomEvent(const std::string& name, const Platform::AnalyticsParameters& parameters) override {
        reports.push_back(Custom(name, parameters));
    }
    std::vector<Report> reports;
};

// An advert service that answers only when the test makes it.
class ScriptedAdverts final : public Platform::IAdvertService {
public:
    void Initialize(const std::string& applicationId, bool testMode) override {
        initialized.push_back({applicationId, testMode});
    }
    bool IsReady(const std::string&) const override { return false; }
    void Show(const std::string& placement) override { shown.push_back(placement); }
    void SetListener(Platform::IAdvertListener* l) override { listener = l; }

    std::vector<std::pair<std::string, bool>> initialized;
    std::vector<std::string> shown;
    Platform::IAdvertListener* listener = nullptr;
};

} // namespace ServicesTest
