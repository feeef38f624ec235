#include "biped_scene.h"

#include <hostctl/script_calls.h>

#include <stdexcept>

namespace {

// A distinct rest transform for every body node, so that rows cannot be mixed up unnoticed.
Matrix3 restTransform(int index) {
  const auto n = static_cast<float>(index);
  return RotateZMatrix(0.1f * n) * TransMatrix(Point3(n, 2.0f * n, 3.0f * n + 50.0f));
}

}  // namespace

std::wstring handleText(Animatable* anim) { return std::to_wstring(Animatable::GetHandleByAnim(anim)); }

std::wstring handleList(std::initializer_list<Animatable*> anims) {
  std::wstring list;
  for (Animatable* anim : anims) list += (list.empty() ? L"" : L",") + handleText(anim);
  return list;
}

void BipedSceneTest::SetUp() {
  PluginTest::SetUp();
  held.emplace(1024);
  int index = 0;
  first.emplace(L"Bip001", restTransform(index++));
  for (int link = 0; link < 3; ++link) {
    spine[link] =
        first->addPart((L"Bip001 Spine" + std::to_wstring(link)).c_str(), BIPED_SPINE, link, restTransform(index++));
  }
  for (int link = 0; link < 2; ++link) {
    leftLeg[link] =
        first->addPart((L"Bip001 L Leg" + std::to_wstring(link)).c_str(), BIPED_LEFT_LEG, link, restTransform(index++));
    rightLeg[link] = first->addPart((L"Bip001 R Leg" + std::to_wstring(link)).c_str(), BIPED_RIGHT_LEG, link,
                                    restTransform(index++));
  }
  head = first->addPart(L"Bip001 Head", BIPED_HEAD, 0, restTransform(index++));
  second.emplace(L"Bip002", restTransform(index++));
  secondSpine = second->addPart(L"Bip002 Spine0", BIPED_SPINE, 0, restTransform(index++));
  secondLeftLeg = second->addPart(L"Bip002 L Leg0", BIPED_LEFT_LEG, 0, restTransform(index++));
  plain = hostctl::createNode(L"Box001");
}

void BipedSceneTest::TearDown() {
  first.reset();
  second.reset();
  held.reset();
  PluginTest::TearDown();
}

Array* BipedSceneTest::capture(Animatable* root, const std::wstring& chosen, TimeValue time, bool legs) {
  Value* result = hold(
      hostctl::callFunction(bridge(), L"CapturePose",
                            {string(handleText(root)), string(chosen), hold(Integer::intern(time)), boolean(legs)}));
  if (!result->is_kind_of(&Array_class)) throw std::logic_error("CapturePose gave no array");
  return static_cast<Array*>(result);
}

void BipedSceneTest::commit(Value* pose, int mask) {
  hostctl::callFunction(bridge(), L"CommitPose", {pose, hold(Integer::intern(mask))});
}
