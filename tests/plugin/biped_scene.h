// The scene of the pose service tests: two Biped rigs, a plain node, and handle texts and captures
// made the way the script side makes them.
#pragma once

#include <hostctl/biped_rig.h>
#include <hostctl/scene.h>
#include <hostsdk/hostsdk.h>

#include <initializer_list>
#include <optional>
#include <string>

#include "plugin_fixture.h"

// The animatable handle of anim as the script side writes it.
std::wstring handleText(Animatable* anim);
// Handle texts joined by commas.
std::wstring handleList(std::initializer_list<Animatable*> anims);

class BipedSceneTest : public PluginTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Keeps a script value reachable for the rest of the test (room for many more than `keep`).
  template <class V>
  V* hold(V* value) {
    held->keep(value);
    return value;
  }
  Value* string(const std::wstring& value) { return hold(new String(value.c_str())); }

  // CapturePose called from script; the capture is kept reachable.
  Array* capture(Animatable* root, const std::wstring& chosen, TimeValue time, bool legs);
  // CommitPose called from script.
  void commit(Value* pose, int mask);

  // Bip001: its root (the vertical track), spine links 0 to 2, left and right leg links 0 and 1, a head.
  std::optional<hostctl::BipedRig> first;
  INode* spine[3] = {};
  INode* leftLeg[2] = {};
  INode* rightLeg[2] = {};
  INode* head = nullptr;
  // Bip002: its root, spine link 0 and left leg link 0.
  std::optional<hostctl::BipedRig> second;
  INode* secondSpine = nullptr;
  INode* secondLeftLeg = nullptr;
  // A node with the host's own transform controller.
  INode* plain = nullptr;

 private:
  std::optional<ScriptRoots> held;
};

// The script error text of a call, or "no error".
template <class Call>
std::wstring errorOf(Call&& call) {
  try {
    call();
  } catch (const HostScriptException& error) {
    return error.message();
  }
  return L"no error";
}
