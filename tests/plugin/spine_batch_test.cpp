// BatchSpineUpdates reached from script: reference messages suspended exactly while the script function
// runs, the root invalidated once afterwards, and both also when the function fails.
#include <hostctl/collector_control.h>
#include <hostctl/references.h>
#include <hostctl/script_calls.h>
#include <hostsdk/hostsdk.h>

#include <functional>
#include <optional>
#include <string>

#include "biped_scene.h"

namespace {

// What the script function does when called.
std::function<Value*(Value** arguments, int count)> scriptBody;

Value* runScriptBody(Value** arguments, int count) { return scriptBody(arguments, count); }

class SpineBatch : public BipedSceneTest {
 protected:
  void SetUp() override {
    BipedSceneTest::SetUp();
    function.emplace(L"spineBatchTestFunction", runScriptBody);
    recorder.emplace(plain);
    rootValue = hold(MAXNode::intern(first->root()));
    calls = 0;
  }

  void TearDown() override {
    recorder.reset();
    function.reset();
    scriptBody = nullptr;
    BipedSceneTest::TearDown();
  }

  Value* batch(Value* root, Value* fn, Value* rotations) {
    return hold(hostctl::callFunction(bridge(), L"BatchSpineUpdates", {root, fn, rotations}));
  }

  // Moves the plain node, which tells its dependents unless reference messages are suspended.
  void movePlainNode() {
    Matrix3 moved = TransMatrix(Point3(static_cast<float>(++moves), 0.0f, 0.0f));
    plain->SetNodeTM(0, moved);
  }

  // A body that records its call, checks the suspension and moves the plain node.
  void recordingBody(std::function<Value*(Value* rotations)> then) {
    scriptBody = [this, then](Value** arguments, int count) {
      ++calls;
      EXPECT_EQ(1, count);
      EXPECT_TRUE(hostctl::refMessagesDisabled());
      movePlainNode();
      return then(arguments[0]);
    };
  }

  std::optional<Primitive> function;
  std::optional<hostctl::MessageRecorder> recorder;
  Value* rootValue = nullptr;
  int calls = 0;
  int moves = 0;
};

TEST_F(SpineBatch, TheFunctionRunsWithReferenceMessagesSuspendedAndItsResultIsReturned) {
  Value* rotations = hold(new Array(0));
  Value* seen = nullptr;
  recordingBody([&](Value* argument) {
    seen = argument;
    EXPECT_TRUE(recorder->received.empty());
    return new String(L"done");
  });
  Value* result = batch(rootValue, &*function, rotations);
  EXPECT_EQ(1, calls);
  EXPECT_EQ(rotations, seen);
  ASSERT_TRUE(result->is_kind_of(&String_class));
  EXPECT_STREQ(L"done", result->to_string());
  EXPECT_TRUE(recorder->received.empty());  // what was sent during the batch is dropped
  EXPECT_FALSE(hostctl::refMessagesDisabled());
  EXPECT_EQ(1, hostctl::invalidateCount(first->root()));
  movePlainNode();
  EXPECT_EQ(std::vector<RefMessage>{REFMSG_CHANGE}, recorder->codes());
}

TEST_F(SpineBatch, KeysSetInsideTheBatchShowOnTheBodyNodesAfterIt) {
  spine[1]->GetNodeTM(0);
  const Matrix3 bent = RotateXMatrix(0.3f);
  scriptBody = [&](Value**, int) -> Value* {
    first->driver()->SetPartKey(0, bent, BIPED_SPINE, 1);
    return &undefined;
  };
  EXPECT_EQ(&undefined, batch(rootValue, &*function, &undefined));
  EXPECT_EQ(bent, spine[1]->GetNodeTM(0));
}

TEST_F(SpineBatch, AFailingOrUncallableFunctionStillResumesMessagesAndInvalidatesTheRoot) {
  recordingBody([](Value*) -> Value* { throw RuntimeError(L"spine rotation failed"); });
  EXPECT_EQ(L"spine rotation failed", errorOf([&] { batch(rootValue, &*function, &undefined); }));
  EXPECT_EQ(1, calls);
  EXPECT_FALSE(hostctl::refMessagesDisabled());
  EXPECT_EQ(1, hostctl::invalidateCount(first->root()));

  EXPECT_EQ(L"Call needs function or class, got: 5",
            errorOf([&] { batch(rootValue, hold(Integer::intern(5)), &undefined); }));
  EXPECT_FALSE(hostctl::refMessagesDisabled());
  EXPECT_EQ(2, hostctl::invalidateCount(first->root()));
  EXPECT_TRUE(recorder->received.empty());
  movePlainNode();
  EXPECT_EQ(std::vector<RefMessage>{REFMSG_CHANGE}, recorder->codes());
}

TEST_F(SpineBatch, ARootThatIsNotANodeTouchesNothing) {
  recordingBody([](Value*) { return &ok; });
  for (Value* root :
       {hold<Value>(Integer::intern(7)), hold<Value>(new String(L"Bip001")), static_cast<Value*>(&undefined),
        hold<Value>(ScriptControl::intern(first->root()->GetTMController()))}) {
    const std::wstring error = errorOf([&] { batch(root, &*function, &undefined); });
    EXPECT_EQ(0u, error.find(L"Unable to convert: ")) << error;
  }
  EXPECT_EQ(0, calls);
  EXPECT_FALSE(hostctl::refMessagesDisabled());
  for (INode* node : hostctl::allNodes()) EXPECT_EQ(0, hostctl::invalidateCount(node)) << node->GetName();
}

TEST_F(SpineBatch, AFunctionThatDeletesTheRootKeepsItsResultOrItsError) {
  scriptBody = [&](Value**, int) -> Value* {
    hostctl::deleteNode(first->root());
    return Integer::intern(3);
  };
  EXPECT_EQ(3, batch(rootValue, &*function, &undefined)->to_int());
  EXPECT_FALSE(hostctl::refMessagesDisabled());

  Value* secondRoot = hold(MAXNode::intern(second->root()));
  scriptBody = [&](Value**, int) -> Value* {
    hostctl::deleteNode(second->root());
    throw RuntimeError(L"gave up");
  };
  EXPECT_EQ(L"gave up", errorOf([&] { batch(secondRoot, &*function, &undefined); }));
  EXPECT_FALSE(hostctl::refMessagesDisabled());
}

TEST_F(SpineBatch, TheResultSurvivesACollectorThatRunsAtEveryAllocation) {
  hostctl::setCollectorStress(true);
  scriptBody = [](Value**, int) -> Value* {
    ScopedValueLocals locals(1);
    auto* made = new Array(2);
    locals[0] = made;
    made->append(new String(L"spine"));
    made->append(new Matrix3Value(RotateZMatrix(1.0f)));
    return made;
  };
  Value* result = batch(rootValue, &*function, &undefined);
  hostctl::collectGarbage();
  ASSERT_TRUE(result->is_kind_of(&Array_class));
  auto* made = static_cast<Array*>(result);
  ASSERT_EQ(2, made->size);
  EXPECT_STREQ(L"spine", made->data[0]->to_string());
  EXPECT_EQ(RotateZMatrix(1.0f), made->data[1]->to_matrix3());
}

}  // namespace
