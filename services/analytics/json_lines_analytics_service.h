#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "interfaces/stored/date_time.h"
#include "platform/services.h"

namespace Brevane::Analytics {

// The desktop's analytics service: every report becomes one JSON object on a line of its own
// (the local time, the kind, the event's name and its typed parameters in order), appended to a
// file. When the next line would take the file past its limit it becomes the one older file and a
// new one begins, so the reports never take more than twice the limit.
class JsonLinesAnalyticsService final : public Platform::IAnalyticsService {
public:
    static constexpr const char* FILE_NAME = "analytics.jsonl";
    static constexpr const char* OLDER_FILE_NAME = "analytics.1.jsonl";
    static constexpr std::uintmax_t MAX_FILE_BYTES = 1024 * 1024;

    explicit JsonLinesAnalyticsService(std::filesystem::path file, std::uintmax_t maxFileBytes = MAX_FILE_BYTES);
    // analytics.jsonl in the user data folder.
    static std::shared_ptr<JsonLinesAnalyticsService> InUserDataFolder();

    void StartSession() override;
    void EndSession() override;
    void TutorialStep(int step) override;
    void CustomEvent(const std::string& name, const Platform::AnalyticsParameters& parameters) override;

    const std::filesystem::path& File() const { return file_; }
    std::filesystem::path OlderFile() const;
    // The local date and time as "YYYY-MM-DDThh:mm:ss.fff".
    static std::string TimeText(Utils::DateTime local);

private:
    void Append(std::string line);
    bool Open();
    void Rotate();
    void Fail(const std::string& what);

    std::filesystem::path file_;
    std::uintmax_t maxFileBytes_;
    std::ofstream out_;
    std::uintmax_t size_ = 0;
    bool failureLogged_ = false;
};

} // namespace Brevane::Analytics
