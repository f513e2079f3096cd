// One analytics report appended to the desktop's JSON lines file, as a lost campaign battle makes
// it through the adapter: the line is built, written and flushed.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/services.h"
#include "services/analytics/dev2dev_game_analytics.h"
#include "services/analytics/json_lines_analytics_service.h"

namespace {

void BM_AnalyticsLineAppended(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "brevane-analytics-bench";
    std::filesystem::remove_all(folder);
    Platform::Services::SetAnalytics(
        std::make_shared<Brevane::Analytics::JsonLinesAnalyticsService>(folder / "analytics.jsonl"));
    Brevane::Analytics::Dev2DevGameAnalytics reports;
    for (auto _ : state) reports.LoseCampaignBattle("bosses/forest/mephisto/boss", 2, 5);
    Platform::Services::SetAnalytics(nullptr);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_AnalyticsLineAppended)->Unit(benchmark::kMicrosecond);

} // namespace
