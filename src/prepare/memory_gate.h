// A budget of memory that the threads of a run share: each holds what its
// work needs while it works, and waits its turn while the budget would be
// passed.
#ifndef ROVIVAR_PREPARE_MEMORY_GATE_H_
#define ROVIVAR_PREPARE_MEMORY_GATE_H_

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace rovivar {

class MemoryGate {
 public:
  explicit MemoryGate(uint64_t budget) : budget_(budget) {}
  MemoryGate(const MemoryGate&) = delete;
  MemoryGate& operator=(const MemoryGate&) = delete;

  // How many holds have asked for their turn so far, let in or waiting.
  uint64_t Asked();

  // Holds `bytes` of the budget from its making to its end. Threads are let
  // in in the order they came, so a large need is not passed by smaller
  // ones forever; a need larger than the whole budget waits until nothing
  // else is held and then holds all of it, so it runs alone.
  class Hold {
   public:
    Hold(MemoryGate& gate, uint64_t bytes);
    ~Hold();
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

   private:
    MemoryGate& gate_;
    const uint64_t bytes_;
  };

 private:
  const uint64_t budget_;
  std::mutex mutex_;
  std::condition_variable changed_;
  uint64_t held_ = 0;
  uint64_t next_ticket_ = 0;  // the turn the next thread to come takes
  uint64_t serving_ = 0;      // the turn let in next
};

}  // namespace rovivar

#endif  // ROVIVAR_PREPARE_MEMORY_GATE_H_
