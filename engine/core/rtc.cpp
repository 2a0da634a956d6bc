/*
 * Links run-time class records into one chain that starts at the root, filling each record's
 * ancestor table from its parent's, which is registered first.
 */
#include "engine/core/rtc.h"

#include "engine/core/class_records.h"

namespace captrix {
namespace {
ClassRecord* g_chain_head = &classes::RTC;
}  // namespace

int RegisterClassRecord(ClassRecord& record) {
  if (record.link != nullptr || record.parent == nullptr) {
    return 0;
  }
  ClassRecord& parent = *record.parent;
  RegisterClassRecord(parent);
  // A record at depth 2 copies its parent's entries 0 and 1, then takes entry 2 itself.
  for (std::int32_t depth = 0; depth < record.depth; ++depth) {
    record.ancestors[depth] = parent.ancestors[depth];
  }
  record.ancestors[record.depth] = &record;
  record.link = g_chain_head;
  g_chain_head = &record;
  return 0;
}

const ClassRecord& RegisteredClassChain() {
  return *g_chain_head;
}

const ClassRecord& RTC::ClassId() const {
  return classes::RTC;
}

}  // namespace captrix
