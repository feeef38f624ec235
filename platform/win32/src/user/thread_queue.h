// Per-thread message queues: posted messages, input messages, messages sent from other threads,
// the quit request, and the thread's keyboard state, focus and capture.
#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <unordered_map>

#include <windows.h>

#include <win32/user.h>

namespace win32::user {

struct ThreadQueue;

// An input message and the key (a VK_ code; 0 for none) whose state changes when it leaves the queue.
struct InputMessage {
  MSG message{};
  BYTE key = 0;
  bool keyDown = false;
};

// A message sent from another thread, waiting for this thread to call the window procedure.
struct SentMessage {
  HWND window = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  LRESULT result = 0;
  bool done = false;
  std::shared_ptr<ThreadQueue> sender;  // woken when done
};

struct ThreadQueue {
  explicit ThreadQueue(DWORD thread) : threadId(thread) {}

  // Wakes the thread if it waits for messages, and records a new arrival for WaitMessage.
  void notify() {
    ++arrivals;
    wake.notify_all();
  }
  // Discards everything queued and the thread's input state; answers waiting senders with 0.
  void clear();

  const DWORD threadId;
  std::deque<MSG> posted;
  std::deque<InputMessage> input;
  std::deque<std::shared_ptr<SentMessage>> sent;
  std::optional<int> quitCode;
  std::condition_variable wake;
  std::uint64_t arrivals = 0;      // messages and paint requests that arrived so far
  std::uint64_t seenArrivals = 0;  // arrivals when GetMessageW/PeekMessageW last looked
  std::array<BYTE, 256> keyState{};
  HWND focus = nullptr;
  HWND capture = nullptr;
  DWORD messageTime = 0;  // the time stamp of the message retrieved last (GetMessageTime)
};

// The maximum number of posted messages a queue holds, as on Windows.
inline constexpr std::size_t postedMessageLimit = 10000;

class QueueTable {
 public:
  // The calling thread's queue, created on first use; its thread's windows, hooks and queue are
  // discarded when the thread exits.
  std::shared_ptr<ThreadQueue> current();
  std::shared_ptr<ThreadQueue> find(DWORD threadId) const;
  void remove(DWORD threadId);
  template <typename Visit>
  void forEach(Visit visit) {
    for (auto& [thread, queue] : queues_) {
      visit(*queue);
    }
  }

 private:
  std::unordered_map<DWORD, std::shared_ptr<ThreadQueue>> queues_;
};

} // namespace win32::user
