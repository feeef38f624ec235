// Script values of matrices, nodes and controllers.
#include <gtest/gtest.h>

#include <hostsdk/hostsdk.h>
#include <hostctl/host_control.h>
#include <hostctl/scene.h>

#include "host_fixture.h"

namespace {

class SceneValuesTest : public HostTest {};

TEST_F(SceneValuesTest, MatrixValuesKeepTheirOwnCopy) {
  ScopedValueLocals locals(1);
  Matrix3 m = TransMatrix(Point3(1, 2, 3));
  locals[0] = new Matrix3Value(m);
  m.SetTrans(Point3(9, 9, 9));
  EXPECT_EQ(locals[0]->to_matrix3().GetTrans(), Point3(1, 2, 3));
  EXPECT_THROW(Integer::intern(3)->to_matrix3(), ConversionError);
  EXPECT_THROW(locals[0]->to_node(), ConversionError);
}

TEST_F(SceneValuesTest, NodeAndControllerValuesReachTheirObjectsUntilTheyAreDeleted) {
  INode* node = hostctl::createNode(L"Box001");
  ScopedValueLocals locals(2);
  locals[0] = MAXNode::intern(node);
  locals[1] = ScriptControl::intern(node->GetTMController());
  EXPECT_EQ(locals[0]->to_node(), node);
  EXPECT_EQ(locals[1]->to_controller(), node->GetTMController());
  EXPECT_THROW(locals[0]->to_controller(), ConversionError);
  EXPECT_THROW(locals[1]->to_node(), ConversionError);
  EXPECT_EQ(locals[0]->to_display_string(), L"$Box001");
  EXPECT_EQ(locals[1]->to_display_string(), L"Controller:Position/Rotation/Scale");

  hostctl::deleteNode(node);
  EXPECT_THROW(locals[0]->to_node(), RuntimeError);
  EXPECT_THROW(locals[1]->to_controller(), RuntimeError);
}

}  // namespace
