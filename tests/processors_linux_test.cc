#include <gtest/gtest.h>
#include <sched.h>

#include "platform/processors.h"

namespace rovivar {
namespace {

// What taskset does to a process: its processors narrowed to a few.
TEST(ProcessorsTest, ANarrowedProcessCountsOnlyTheProcessorsItMayUse) {
  cpu_set_t all;
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  EXPECT_EQ(UsableProcessors(), size_t(CPU_COUNT(&all)));
  if (CPU_COUNT(&all) < 3) GTEST_SKIP() << "fewer than 3 processors here";
  cpu_set_t two;
  CPU_ZERO(&two);
  for (int cpu = 0; CPU_COUNT(&two) < 2; ++cpu) {
    if (CPU_ISSET(cpu, &all)) CPU_SET(cpu, &two);
  }
  ASSERT_EQ(sched_setaffinity(0, sizeof two, &two), 0);
  const size_t narrowed = UsableProcessors();
  ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
  EXPECT_EQ(narrowed, 2u);
}

}  // namespace
}  // namespace rovivar
