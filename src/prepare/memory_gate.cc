/*
 * Admits threads to a shared budget by ticket, with one mutex guarding the counters and one
 * condition for both turns and freed bytes.
 */
#include "prepare/memory_gate.h"

#include <algorithm>

namespace rovivar {

uint64_t MemoryGate::Asked() {
  std::lock_guard<std::mutex> lock(mutex_);
  return next_ticket_;
}

MemoryGate::Hold::Hold(MemoryGate& gate, uint64_t bytes)
    : gate_(gate), bytes_(std::min(bytes, gate.budget_)) {
  std::unique_lock<std::mutex> lock(gate_.mutex_);
  const uint64_t ticket = gate_.next_ticket_++;
  gate_.changed_.wait(lock, [&] {
    // The sum cannot stay too large forever: `bytes_` was cut to the budget, so it fits once
    // `held_` is 0.
    return ticket == gate_.serving_ && gate_.held_ + bytes_ <= gate_.budget_;
  });
  gate_.held_ += bytes_;
  ++gate_.serving_;
  // The next in turn may fit beside this one.
  gate_.changed_.notify_all();
}

MemoryGate::Hold::~Hold() {
  {
    std::lock_guard<std::mutex> lock(gate_.mutex_);
    gate_.held_ -= bytes_;
  }
  gate_.changed_.notify_all();
}

}  // namespace rovivar
