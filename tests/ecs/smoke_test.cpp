/*
 * Passes whenever ecs/ecs.h compiles and the test binary links and starts.
 */
#include <gtest/gtest.h>
#include "ecs/ecs.h"
TEST(Smoke, Builds) { SUCCEED(); }
