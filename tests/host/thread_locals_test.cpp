// Per-thread script state: its layout, one state per thread, and the collector scanning every thread.
#include <hostsdk/hostsdk.h>
#include <hostctl/host_control.h>

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>

#include "host_fixture.h"
#include "tracked_value.h"

namespace {

// Plug-in code reaches these fields by offset: 13 pointer-sized fields, then two 32-bit ones.
static_assert(offsetof(HostScript_TLS, current_locals_frame) == 0);
static_assert(offsetof(HostScript_TLS, source_file) == 8 * sizeof(void*));
static_assert(offsetof(HostScript_TLS, error_handler_frame) == 12 * sizeof(void*));
static_assert(offsetof(HostScript_TLS, source_pos) == 13 * sizeof(void*));
static_assert(offsetof(HostScript_TLS, eval_depth) == 13 * sizeof(void*) + sizeof(int));
static_assert(sizeof(HostScript_TLS) == 13 * sizeof(void*) + 2 * sizeof(int));

HostScript_TLS* threadState() { return static_cast<HostScript_TLS*>(TlsGetValue(thread_locals_index)); }

// Runs on its own thread: roots one value in a frame and leaves another as its current result, lets the
// test collect, then ends without clearing the result.
class RootingThread {
 public:
  RootingThread(bool* inFrame, bool* asResult) : worker_([this, inFrame, asResult] { run(inFrame, asResult); }) {
    std::unique_lock hold(lock_);
    changed_.wait(hold, [this] { return rooted_; });
  }
  RootingThread(const RootingThread&) = delete;
  RootingThread& operator=(const RootingThread&) = delete;
  ~RootingThread() { finish(); }

  HostScript_TLS* state() const { return state_; }

  void finish() {
    {
      std::lock_guard hold(lock_);
      released_ = true;
    }
    changed_.notify_all();
    if (worker_.joinable()) worker_.join();
  }

 private:
  void run(bool* inFrame, bool* asResult) {
    init_thread_locals();
    ScopedValueLocals roots(1);
    roots[0] = new TrackedValue(inFrame);
    threadState()->current_result = new TrackedValue(asResult);
    std::unique_lock hold(lock_);
    state_ = threadState();
    rooted_ = true;
    changed_.notify_all();
    changed_.wait(hold, [this] { return released_; });
  }

  std::mutex lock_;
  std::condition_variable changed_;
  bool rooted_ = false;
  bool released_ = false;
  HostScript_TLS* state_ = nullptr;
  std::thread worker_;
};

class ThreadLocalsTest : public HostTest {
 protected:
  bool frameValueDestroyed = false;
  bool resultDestroyed = false;
};

TEST_F(ThreadLocalsTest, InitCreatesTheThreadsStateOnce) {
  init_thread_locals();
  HostScript_TLS* state = threadState();
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->current_locals_frame, nullptr);
  EXPECT_EQ(state->current_result, nullptr);
  EXPECT_EQ(state->eval_depth, 0);
  init_thread_locals();
  EXPECT_EQ(threadState(), state);
}

TEST_F(ThreadLocalsTest, EachThreadHasItsOwnState) {
  init_thread_locals();
  RootingThread other(&frameValueDestroyed, &resultDestroyed);
  ASSERT_NE(other.state(), nullptr);
  EXPECT_NE(other.state(), threadState());
  EXPECT_NE(other.state()->current_locals_frame, nullptr);
  EXPECT_EQ(threadState()->current_locals_frame, nullptr);
}

TEST_F(ThreadLocalsTest, TheCollectorScansEveryThreadAndForgetsThreadsThatEnded) {
  RootingThread other(&frameValueDestroyed, &resultDestroyed);
  hostctl::collectGarbage();
  EXPECT_FALSE(frameValueDestroyed);
  EXPECT_FALSE(resultDestroyed);
  other.finish();
  hostctl::collectGarbage();
  EXPECT_TRUE(frameValueDestroyed);
  EXPECT_TRUE(resultDestroyed);  // the ended thread's state is no root any more
}

TEST_F(ThreadLocalsTest, AResetEmptiesEveryThreadsState) {
  init_thread_locals();
  threadState()->eval_depth = 3;
  threadState()->source_pos = 17;
  threadState()->current_result = &true_value;
  hostctl::resetHost();
  EXPECT_EQ(threadState()->eval_depth, 0);
  EXPECT_EQ(threadState()->source_pos, 0);
  EXPECT_EQ(threadState()->current_result, nullptr);
}

}  // namespace
