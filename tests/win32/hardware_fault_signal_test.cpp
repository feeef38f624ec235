// How the layer turns POSIX signals into exceptions where Windows has no counterpart to test against:
// a bus error of a mapped file, and the signal handler that was installed before the layer's.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <thread>
#include <vector>

#include <windows.h>

#include "fault_sites.h"
#include "scoped_handler.h"

namespace {

const auto* const address0x10 = reinterpret_cast<const void*>(0x10);
std::vector<EXCEPTION_RECORD> records;

LONG NTAPI recordAndResumeAfterTheRead(EXCEPTION_POINTERS* exception) {
  records.push_back(*exception->ExceptionRecord);
  exception->ContextRecord->Rip = reinterpret_cast<DWORD64>(faultingReadResume);
  return EXCEPTION_CONTINUE_EXECUTION;
}

LONG NTAPI continueSearch(EXCEPTION_POINTERS*) {
  return EXCEPTION_CONTINUE_SEARCH;
}

// A page of a mapped file that has no bytes behind it: reading it is an in-page error.
class PageBeyondEndOfFile {
public:
  PageBeyondEndOfFile() {
    char path[] = "/tmp/win32_in_page_XXXXXX";
    const int fd = mkstemp(path);
    unlink(path);
    page_ = mmap(nullptr, pageSize(), PROT_READ, MAP_SHARED, fd, 0);
    close(fd);
  }
  PageBeyondEndOfFile(const PageBeyondEndOfFile&) = delete;
  PageBeyondEndOfFile& operator=(const PageBeyondEndOfFile&) = delete;
  ~PageBeyondEndOfFile() { munmap(page_, pageSize()); }
  const void* address() const { return page_; }

private:
  static std::size_t pageSize() { return static_cast<std::size_t>(sysconf(_SC_PAGESIZE)); }
  void* page_;
};

TEST(HardwareFaults, AReadBeyondAMappedFileIsAnInPageError) {
  const PageBeyondEndOfFile page;
  ScopedVectoredHandler handler(1, recordAndResumeAfterTheRead);
  records.clear();
  faultingRead(page.address());
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].ExceptionCode, EXCEPTION_IN_PAGE_ERROR);
  ASSERT_EQ(records[0].NumberParameters, 3u);
  EXPECT_EQ(records[0].ExceptionInformation[0], 0u);
  EXPECT_EQ(records[0].ExceptionInformation[1], reinterpret_cast<ULONG_PTR>(page.address()));
  // The third is the status of the failed read: an error status.
  EXPECT_EQ(records[0].ExceptionInformation[2] >> 30, 3u) << std::hex << records[0].ExceptionInformation[2];
}

// A thread that registers a handler gets an alternate signal stack, so that a stack overflow can
// still be reported; the stack goes with the thread.
TEST(HardwareFaults, AThreadsAlternateSignalStackIsUnmappedWhenTheThreadEnds) {
  void* stack = nullptr;
  std::thread([&stack] {
    const ScopedVectoredHandler handler(1, continueSearch);
    stack_t current{};
    ASSERT_EQ(sigaltstack(nullptr, &current), 0);
    ASSERT_EQ(current.ss_flags & SS_DISABLE, 0);
    stack = current.ss_sp;
  }).join();
  ASSERT_NE(stack, nullptr);
  errno = 0;
  EXPECT_EQ(msync(stack, static_cast<std::size_t>(sysconf(_SC_PAGESIZE)), MS_ASYNC), -1);
  EXPECT_EQ(errno, ENOMEM) << "the stack's memory is still mapped";
}

void exitFromPreviousHandler(int signal, siginfo_t* info, void*) {
  if (signal == SIGSEGV && info->si_addr == address0x10) {
    static constexpr char message[] = "previous handler\n";
    write(STDERR_FILENO, message, sizeof message - 1);
    _exit(3);
  }
  _exit(4);
}

TEST(HardwareFaultsDeathTest, AFaultNoHandlerContinuesGoesToThePreviousSignalHandler) {
  EXPECT_EXIT(
      {
        struct sigaction previous {};
        previous.sa_sigaction = exitFromPreviousHandler;
        previous.sa_flags = SA_SIGINFO;
        sigaction(SIGSEGV, &previous, nullptr);
        ScopedVectoredHandler handler(1, continueSearch);
        faultingRead(address0x10);
      },
      testing::ExitedWithCode(3), "previous handler");
}

} // namespace
