#include "prepare/memory_gate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

namespace rovivar {
namespace {

constexpr uint64_t kBudget = 100;

TEST(MemoryGateTest, NoMoreThanTheBudgetIsHeldAtOnce) {
  MemoryGate gate(kBudget);
  std::atomic<uint64_t> held{0};
  std::atomic<uint64_t> most{0};
  std::atomic<int> over_budget_beside_others{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 12; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 40; ++i) {
        // Now and then more than the whole budget, which runs alone.
        const uint64_t need =
            (t * 7 + i * 13) % 17 == 0 ? 3 * kBudget : 1 + (t * 31 + i) % 60;
        const MemoryGate::Hold hold(gate, need);
        const uint64_t counted = std::min(need, kBudget);
        const uint64_t now = held += counted;
        uint64_t seen = most;
        while (now > seen && !most.compare_exchange_weak(seen, now)) {
        }
        if (need > kBudget && now != counted) ++over_budget_beside_others;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        held -= counted;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_LE(most, kBudget);
  EXPECT_EQ(over_budget_beside_others, 0);
  EXPECT_EQ(held, 0u);
}

TEST(MemoryGateTest, ALargeNeedIsNotPassedBySmallerOnesThatCameLater) {
  MemoryGate gate(kBudget);
  std::atomic<int> entered{0};
  int large_turn = -1, small_turn = -1;
  std::thread large, small;
  {
    const MemoryGate::Hold first(gate, 60);
    // Too large to be held beside the small one too, so that the order in
    // which they come in is the order the gate let them in.
    large = std::thread([&] {
      const MemoryGate::Hold hold(gate, 95);
      large_turn = entered++;
    });
    // It takes its turn and waits, however busy the machine.
    while (gate.Asked() < 2) std::this_thread::yield();
    small = std::thread([&] {
      // Fits beside the first, but its turn comes after the large one's.
      const MemoryGate::Hold hold(gate, 10);
      small_turn = entered++;
    });
    while (gate.Asked() < 3) std::this_thread::yield();
    // Had the small one been let in past the large, it would be in soon.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(entered, 0);
  }
  large.join();
  small.join();
  EXPECT_EQ(large_turn, 0);
  EXPECT_EQ(small_turn, 1);
}

}  // namespace
}  // namespace rovivar
