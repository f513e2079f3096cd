#pragma once
#include <filesystem>

#include "tests/classes/priest/priest_fixture.h"

namespace NecroTest {

using OstrumEcs::EntityPtr;
using PriestTest::Dealt;

// The class fixture of the heals with the records of tests/config-fixtures/necro/: the game's
// registry, the recorder of what units were dealt, the battle scene's timer controllers.
class NecroFixture : public PriestTest::PriestFixture {
protected:
    void SetUp() override {
        PriestFixture::SetUp();
        configs = TestSupport::StartFixtureConfigs(std::filesystem::path(BREVANE_TEST_DATA_DIR) / "config-fixtures" /
                                                   "necro");
    }
};

} // namespace NecroTest
