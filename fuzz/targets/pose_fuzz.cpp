// CapturePose on any root and chosen texts, and CommitPose on what it captured and on any value the
// fuzzer builds: each call gives its result or one of its documented errors; a capture holds the root's
// handle, the time and one row per piece of the chosen list, and commits again with any mask from 0 to 3;
// a commit never leaves the rig's key batch open.
#include <hostsdk/hostsdk.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cwchar>
#include <string>
#include <vector>

#include "fuzz_host.h"

namespace {

const std::vector<std::wstring> captureErrors{L"C++ bridge native node unavailable",
                                              L"C++ native Biped key interface unavailable",
                                              L"C++ key scope outside allowed Biped parts"};
const std::vector<std::wstring> commitErrors{L"C++ invalid native key capture", L"C++ captured Biped root unavailable",
                                             L"C++ captured Biped key interface unavailable",
                                             L"C++ invalid captured key row", L"C++ captured key scope invalid"};

bool documented(const std::wstring& error, const std::vector<std::wstring>& texts) {
  // The runtime's own conversion errors reach the caller unchanged.
  return std::find(texts.begin(), texts.end(), error) != texts.end() || error.rfind(L"Unable to convert: ", 0) == 0;
}

// The fuzzer's bytes, read one at a time; 0 once they are used up.
class Bytes {
 public:
  explicit Bytes(const std::string& bytes) : bytes_(bytes) {}
  unsigned next() { return at_ < bytes_.size() ? static_cast<unsigned char>(bytes_[at_++]) : 0; }
  int integer() { return static_cast<int>(next() | next() << 8 | next() << 16 | next() << 24); }
  std::string text(size_t length) {
    const std::string part = bytes_.substr(std::min(at_, bytes_.size()), length);
    at_ += part.size();
    return part;
  }

 private:
  const std::string& bytes_;
  size_t at_ = 0;
};

// Script values built from bytes, every one kept reachable in one array while the collector may run at
// every allocation.
class ValueBuilder {
 public:
  ValueBuilder(Bytes& bytes, FuzzHost& host) : bytes_(bytes), host_(host) { kept_[0] = new Array(16); }

  Value* value(int depth = 0) {
    switch (bytes_.next() % 9) {
      case 0: return depth < 3 ? array(bytes_.next() % 5, depth) : keep(Integer::intern(bytes_.integer()));
      case 1: return keep(Integer::intern(bytes_.integer()));
      case 2: return handle();
      case 3: return keep(new Float(static_cast<float>(bytes_.integer()) / 256.0f));
      case 4: return keep(new String(wideText(bytes_.text(bytes_.next() % 16)).c_str()));
      case 5: return matrix();
      case 6: return bytes_.next() % 2 ? static_cast<Value*>(&undefined) : &true_value;
      case 7: return row();
      default: return pose();
    }
  }

 private:
  Value* keep(Value* value) {
    static_cast<Array*>(kept_[0])->append(value);
    return value;
  }
  Value* array(unsigned count, int depth) {
    auto* made = static_cast<Array*>(keep(new Array(static_cast<int>(count))));
    for (unsigned index = 0; index < count; ++index) made->append(value(depth + 1));
    return made;
  }
  // A node's animatable handle now and then, or any number.
  Value* handle() {
    const unsigned which = bytes_.next();
    std::vector<INode*> nodes = host_.plainNodes();
    nodes.push_back(host_.rig().root());
    nodes.insert(nodes.end(), host_.parts().begin(), host_.parts().end());
    const INT_PTR number = which < nodes.size() * 16 ? static_cast<INT_PTR>(Animatable::GetHandleByAnim(nodes[which % nodes.size()]))
                                                     : static_cast<INT_PTR>(bytes_.integer());
    return keep(IntegerPtr::intern(number));
  }
  Value* matrix() {
    Matrix3 made(1);
    made.SetTrans(Point3(static_cast<float>(bytes_.integer() % 1000), 0.0f, 0.0f));
    return keep(new Matrix3Value(made));
  }
  // A key row, its part one of those a commit accepts now and then.
  Value* row() {
    auto* made = static_cast<Array*>(keep(new Array(3)));
    const int parts[] = {4, 5, 8, 12, 1, -1};
    made->append(keep(Integer::intern(parts[bytes_.next() % 6])));
    made->append(keep(Integer::intern(static_cast<int>(bytes_.next() % 4) - 1)));
    made->append(bytes_.next() % 4 ? matrix() : value(3));
    return made;
  }
  Value* pose() {
    auto* made = static_cast<Array*>(keep(new Array(3)));
    made->append(handle());
    made->append(keep(Integer::intern(bytes_.integer())));
    auto* rows = static_cast<Array*>(keep(new Array(0)));
    made->append(rows);
    for (unsigned count = bytes_.next() % 4; count > 0; --count) rows->append(row());
    return made;
  }

  Bytes& bytes_;
  FuzzHost& host_;
  ScopedValueLocals kept_{1};
};

// The pieces of a chosen list: split at every comma; none for an empty list or after a final comma.
size_t pieces(const std::wstring& chosen) {
  if (chosen.empty()) return 0;
  size_t count = 1 + static_cast<size_t>(std::count(chosen.begin(), chosen.end(), L','));
  return chosen.back() == L',' ? count - 1 : count;
}

void requireBatchesClosed(FuzzHost& host) {
  require(host.rig().openBatches() == 0 && host.rig().unmatchedBatchEnds() == 0, "every key batch ended once");
}

Value* maskValue(unsigned choice) {
  const int masks[] = {0, 1, 2, 3, 4, -1, 1000, 0x7FFFFFFF};
  return Integer::intern(masks[choice % 8]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzHost& host = FuzzHost::get();
  // The first line: a flags byte, a time byte and the root's text; then the chosen text; then the bytes
  // the second commit's value is built from.
  const std::vector<std::string> input = fields(std::string(reinterpret_cast<const char*>(data), size), 3);
  const std::string& head = input[0];
  const std::wstring root = wideText(head.substr(std::min<size_t>(head.size(), 2)));
  const std::wstring chosen = wideText(input[1]);
  const std::string& rest = input[2];
  const unsigned flags = head.empty() ? 0 : static_cast<unsigned char>(head[0]);
  const int time = head.size() < 2 ? 0 : static_cast<signed char>(head[1]);
  const bool legs = flags & 1;

  ScopedValueLocals values(5);
  values[0] = new String(root.c_str());
  values[1] = new String(chosen.c_str());
  values[2] = Integer::intern(time);
  values[3] = legs ? static_cast<Value*>(&true_value) : &false_value;
  const FuzzHost::Outcome capture = host.call(L"CapturePose", {values[0], values[1], values[2], values[3]});
  if (capture.error) {
    require(documented(*capture.error, captureErrors), "a documented CapturePose error");
  } else {
    values[4] = capture.result;
    require(capture.result->is_kind_of(&Array_class), "the capture is an array");
    const auto* pose = static_cast<Array*>(capture.result);
    require(pose->size == 3 && pose->data[0]->is_kind_of(&IntegerPtr_class), "the capture's root handle first");
    const auto rootHandle = static_cast<AnimHandle>(static_cast<IntegerPtr*>(pose->data[0])->value);
    require(rootHandle == static_cast<AnimHandle>(_wcstoui64(root.c_str(), nullptr, 10)), "the root's handle as read");
    require(pose->data[1]->to_int() == time, "the capture's time");
    require(pose->data[2]->is_kind_of(&Array_class) && static_cast<size_t>(static_cast<Array*>(pose->data[2])->size) == pieces(chosen),
            "one row per piece of the chosen list");
    values[0] = maskValue(flags >> 1 & 3);
    const FuzzHost::Outcome commit = host.call(L"CommitPose", {values[4], values[0]});
    require(!commit.error, "a capture commits with a mask from 0 to 3");
    requireBatchesClosed(host);
  }

  Bytes bytes(rest);
  ValueBuilder builder(bytes, host);
  values[4] = builder.value();
  values[0] = maskValue(flags >> 3);
  const FuzzHost::Outcome commit = host.call(L"CommitPose", {values[4], values[0]});
  require(!commit.error || documented(*commit.error, commitErrors), "a documented CommitPose error");
  requireBatchesClosed(host);
  host.collectGarbage();
  return 0;
}
