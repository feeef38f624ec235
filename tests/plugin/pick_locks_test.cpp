// SetPickLocks as script calls it: the token, the handle list and failures that keep the old set.
#include <hostsdk/hostsdk.h>
#include <hostctl/scene.h>

#include <string>

#include "binding_testing.h"

namespace {

class PickLocksTest : public BindingTest {
 protected:
  void setLocks(const MCHAR* token, const std::wstring& handles) {
    call(L"SetPickLocks", {text(token), text(handles.c_str())});
  }
  static std::wstring handleOf(Animatable* anim) { return std::to_wstring(Animatable::GetHandleByAnim(anim)); }
  std::wstring token() { return textProperty(L"PickToken"); }
};

TEST_F(PickLocksTest, TheTokenInForceIsCheckedBeforeTheHandles) {
  // No lock set was ever installed: the token in force is empty, so an empty token does nothing, even with
  // handles that name nothing.
  setLocks(L"", L"not a node|123456789");
  EXPECT_EQ(token(), L"");

  INode* box = hostctl::createNode(L"Box001");
  setLocks(L"tool", handleOf(box));
  EXPECT_EQ(token(), L"tool");
  setLocks(L"tool", L"999999999");  // same token: the handles are not looked at
  EXPECT_EQ(token(), L"tool");
}

TEST_F(PickLocksTest, HandleListsWithEmptyPiecesAndRepeatsAreAccepted) {
  INode* first = hostctl::createNode(L"Box001");
  INode* second = hostctl::createNode(L"Box002");
  for (const std::wstring& list : {handleOf(first) + L"||" + handleOf(second) + L"|",
                                   L"|" + handleOf(first) + L"|" + handleOf(first), std::wstring(),
                                   L"  " + handleOf(second) + L"xyz"}) {
    const std::wstring name = L"token " + list;
    setLocks(name.c_str(), list);
    EXPECT_EQ(token(), name);
  }
}

TEST_F(PickLocksTest, APieceThatIsNotASceneNodeFailsTheCallAndKeepsTheSetInForce) {
  INode* box = hostctl::createNode(L"Box001");
  setLocks(L"first", handleOf(box));
  for (const std::wstring& list : {handleOf(box) + L"|" + handleOf(box->GetTMController()), std::wstring(L"abc"),
                                   handleOf(box) + L"|999999999"}) {
    EXPECT_EQ(scriptError([&] { setLocks(L"second", list); }), L"C++ bridge native node unavailable") << list;
    EXPECT_EQ(token(), L"first");
  }
}

TEST_F(PickLocksTest, TheBindingsEndAndResetDropTheLockSet) {
  INode* box = hostctl::createNode(L"Box001");
  start();
  setLocks(L"tool", handleOf(box));
  start();  // the sole default client again: a new binding
  EXPECT_EQ(token(), L"");

  startClient(L"other");
  setLocks(L"tool", handleOf(box));
  start();  // the default client among others: the bridge reset
  EXPECT_EQ(token(), L"");
}

}  // namespace
