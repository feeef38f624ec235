#include <hostsdk/class_desc.h>
#include <hostsdk/param_block.h>

#include <algorithm>

#include "construction_journal.h"

ClassDesc::~ClassDesc() = default;

ClassDesc2::ClassDesc2() { constructionjournal::record(L"ClassDesc2"); }

ClassDesc2::~ClassDesc2() {
  for (ParamBlockDesc2* pbd : blockDescs_) pbd->cd = nullptr;
}

void ClassDesc2::AddParamBlockDesc(ParamBlockDesc2* pbd) {
  if (pbd && std::find(blockDescs_.begin(), blockDescs_.end(), pbd) == blockDescs_.end()) blockDescs_.push_back(pbd);
}

void ClassDesc2::RemoveParamBlockDesc(ParamBlockDesc2* pbd) { std::erase(blockDescs_, pbd); }

int ClassDesc2::NumParamBlockDescs() { return static_cast<int>(blockDescs_.size()); }

ParamBlockDesc2* ClassDesc2::GetParamBlockDesc(int i) {
  return i >= 0 && i < NumParamBlockDescs() ? blockDescs_[static_cast<size_t>(i)] : nullptr;
}

ParamBlockDesc2* ClassDesc2::GetParamBlockDescByID(short id) {
  const auto found =
      std::find_if(blockDescs_.begin(), blockDescs_.end(), [id](ParamBlockDesc2* pbd) { return pbd->ID == id; });
  return found == blockDescs_.end() ? nullptr : *found;
}

void ClassDesc2::MakeAutoParamBlocks(ReferenceMaker* owner) {
  if (!owner) return;
  for (ParamBlockDesc2* pbd : blockDescs_) {
    if (!(pbd->flags & P_AUTO_CONSTRUCT)) continue;
    IParamBlock2* block = CreateParameterBlock2(pbd);
    if (owner->ReplaceReference(pbd->ref_no, block) != REF_SUCCEED) block->DeleteThis();
  }
}
