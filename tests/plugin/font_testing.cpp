#include "font_testing.h"

#include <chrono>
#include <condition_variable>
#include <cwchar>
#include <future>
#include <mutex>
#include <optional>
#include <tuple>
#include <utility>

#include "answering_sends.h"

HFONT fontOf(HWND window) { return reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)); }

bool showsFont(HWND window, HFONT font) {
  const HFONT shown = fontOf(window);
  if (shown == font) return true;
  const std::optional<LOGFONTW> shownInfo = fontInfo(shown);
  const std::optional<LOGFONTW> givenInfo = fontInfo(font);
  return shownInfo && givenInfo && shownInfo->lfHeight == givenInfo->lfHeight &&
         shownInfo->lfWeight == givenInfo->lfWeight && std::wcscmp(shownInfo->lfFaceName, givenInfo->lfFaceName) == 0;
}

void FontTest::SetUp() {
  DesktopTest::SetUp();
  loadHostControlClasses();
}

bool FontTest::fontStart() { return call(L"FontStart") == &true_value; }
bool FontTest::fontStop() { return call(L"FontStop") == &true_value; }
bool FontTest::fontApply(HWND target) { return call(L"FontApply", {window(target)}) == &true_value; }
void FontTest::fontBeginScope() { call(L"FontBeginScope"); }
void FontTest::fontEndScope() { call(L"FontEndScope"); }
bool FontTest::fontQtDirty() { return call(L"FontQtDirty") == &true_value; }
int FontTest::fontCount() { return call(L"FontCount")->to_int(); }
int FontTest::fontPasses() { return call(L"FontPasses")->to_int(); }
int FontTest::fontScopeDepth() { return call(L"FontScopeDepth")->to_int(); }

HFONT FontTest::uiFont() {
  const HWND probe = desktop->control(desktop->dialog(L"Probe", false), L"Static");
  EXPECT_TRUE(fontApply(probe));
  return fontOf(probe);
}

FontMessages::FontMessages(HWND control) : control_(control) {
  EXPECT_TRUE(SetWindowSubclass(control_, procedure, 0, reinterpret_cast<DWORD_PTR>(this)));
}

FontMessages::~FontMessages() {
  if (IsWindow(control_)) RemoveWindowSubclass(control_, procedure, 0);
}

LRESULT CALLBACK FontMessages::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                         DWORD_PTR self) {
  FontMessages& messages = *reinterpret_cast<FontMessages*>(self);
  if (message == WM_SETFONT) {
    ++messages.setFontCount_;
    if (messages.onSetFont_) messages.onSetFont_();
  }
  return DefSubclassProc(window, message, wParam, lParam);
}

namespace {

// A thread message that makes the control's thread hang where it retrieves it.
constexpr UINT hangMessage = WM_APP + 77;

// A child control made or destroyed on another thread notifies its parent here (WM_PARENTNOTIFY), and an
// edit control asks its parent for its colours as it paints (WM_CTLCOLOREDIT); its thread waits for the
// answer, so the test thread answers sends while it waits for that thread.
using win32test::answerSendsUntil;

template <class Result>
Result answerSendsUntil(std::future<Result>& done) {
  answerSendsUntil([&done] { return done.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready; });
  return done.get();
}

}  // namespace

struct ControlOfAnotherThread::Shared {
  std::mutex mutex;
  std::condition_variable changed;
  bool hangAtSetFont = false;
  bool hanging = false;
  std::promise<void> ended;  // set when the thread has destroyed the control

  // On the control's thread: tells the test thread that it hangs, then waits for recover().
  void hangHere() {
    std::unique_lock lock(mutex);
    hanging = true;
    changed.notify_all();
    changed.wait(lock, [this] { return !hanging; });
  }
};

ControlOfAnotherThread::ControlOfAnotherThread(HWND parent, const wchar_t* className, HFONT font)
    : shared_(std::make_unique<Shared>()) {
  std::promise<std::pair<DWORD, HWND>> created;
  std::future<std::pair<DWORD, HWND>> creation = created.get_future();
  thread_ = std::thread([this, parent, className, font, &created] {
    const HWND control = CreateWindowExW(0, className, L"", WS_CHILD | WS_VISIBLE, 0, 0, 40, 20, parent, nullptr,
                                         nullptr, nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SetWindowSubclass(control, procedure, 0, reinterpret_cast<DWORD_PTR>(shared_.get()));
    created.set_value({GetCurrentThreadId(), control});
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
      if (message.message == hangMessage && message.hwnd == nullptr) shared_->hangHere();
      DispatchMessageW(&message);
    }
    DestroyWindow(control);
    shared_->ended.set_value();
  });
  std::tie(threadId_, window_) = answerSendsUntil(creation);
}

ControlOfAnotherThread::~ControlOfAnotherThread() {
  recover();
  std::future<void> ended = shared_->ended.get_future();
  PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
  answerSendsUntil(ended);
  thread_.join();
}

void ControlOfAnotherThread::hang() {
  PostThreadMessageW(threadId_, hangMessage, 0, 0);
  answerSendsUntil([this] {
    const std::lock_guard lock(shared_->mutex);
    return shared_->hanging;
  });
}

void ControlOfAnotherThread::hangAtSetFont() {
  const std::lock_guard lock(shared_->mutex);
  shared_->hangAtSetFont = true;
}

void ControlOfAnotherThread::recover() {
  const std::lock_guard lock(shared_->mutex);
  shared_->hanging = false;
  shared_->changed.notify_all();
}

LRESULT CALLBACK ControlOfAnotherThread::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                                   DWORD_PTR sharedData) {
  Shared& shared = *reinterpret_cast<Shared*>(sharedData);
  if (message == WM_SETFONT) {
    bool hang = false;
    {
      const std::lock_guard lock(shared.mutex);
      hang = std::exchange(shared.hangAtSetFont, false);
    }
    if (hang) shared.hangHere();
  }
  return DefSubclassProc(window, message, wParam, lParam);
}
