// CapturePose: the world transforms of chosen Biped body nodes at a time, with their parts and links, as
// one script array.
#include <hostsdk/hostsdk.h>

#include <algorithm>
#include <string_view>

#include "biped/biped_rig.h"
#include "biped/node_lookup.h"
#include "biped/value_scope.h"
#include "bridge/bridge_operations.h"

namespace {

enum Local { captureLocal, rowsLocal, rowLocal, localCount };

// The key row of the chosen node whose handle text starts at `handle`: part id, link number, world
// transform at `time`.
void appendRow(ValueScope& scope, Array* rows, IBipDriver11& driver, const MCHAR* handle, TimeValue time,
               bool legs) {
  INode* node = nodeFromHandleText(handle);
  int partId = 0;
  int link = 0;
  if (!driver.GetPartAndLink(node, partId, link) || (legs ? !isLegPart(partId) : !isSpinePart(partId))) {
    throw RuntimeError(L"C++ key scope outside allowed Biped parts");
  }
  Array* row = scope.keep(rowLocal, new Array(3));
  row->append(Integer::intern(partId));
  row->append(Integer::intern(link));
  row->append(new Matrix3Value(node->GetNodeTM(time)));
  rows->append(row);
}

// Comma-separated handles: an empty list has no token, a comma at the end adds none, and two commas in a
// row give an empty token, which reads as handle 0.
size_t tokenCount(std::wstring_view list) {
  if (list.empty()) return 0;
  const auto commas = static_cast<size_t>(std::ranges::count(list, L','));
  return list.back() == L',' ? commas : commas + 1;
}

}  // namespace

// Each token is read where it lies in `chosen`: the comma after it ends the number.
Value* capturePose(const MCHAR* root, const MCHAR* chosen, TimeValue time, bool legs) {
  INode* rootNode = nodeFromHandleText(root);
  IBipDriver11* driver = bipedDriverOf(rootNode);
  if (!driver) throw RuntimeError(L"C++ native Biped key interface unavailable");

  const std::wstring_view list = chosen ? chosen : L"";
  ValueScope scope(localCount);
  Array* capture = scope.keep(captureLocal, new Array(3));
  Array* rows = scope.keep(rowsLocal, new Array(static_cast<int>(std::min<size_t>(tokenCount(list), INT_MAX))));
  capture->append(IntegerPtr::intern(static_cast<INT_PTR>(Animatable::GetHandleByAnim(rootNode))));
  capture->append(Integer::intern(time));
  capture->append(rows);

  for (size_t start = 0; start < list.size();) {
    appendRow(scope, rows, *driver, list.data() + start, time, legs);
    const size_t comma = list.find(L',', start);
    if (comma == std::wstring_view::npos) break;
    start = comma + 1;
  }
  return scope.result(capture);
}
