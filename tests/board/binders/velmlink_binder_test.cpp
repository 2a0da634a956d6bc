#include "board/binders/velmlink_binder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "board/stand_ins/stand_in_control.h"
#include "tests/board/binders/stand_in_library.h"
#include "tests/board/stand_in_paths.h"
#include "tests/support/memory_settings_store.h"

namespace captrix {
namespace {

using testing::IsLibraryLoaded;
using testing::kPartialVelmlinkStandIn;
using testing::kVelmlinkStandIn;
using testing::LibraryPathOverride;
using testing::LoadedStandIn;

// Every slot called with arguments that are all zero; true when each
// answered 0.
bool EverySlotAnswersZero() {
  const VelmlinkSlots& slots = Velmlink();
  bool all_zero = true;
// `CAPTRIX_VELMLINK_EXPORTS` expands the check once per export with its name and argument count,
// and token pasting picks the matching `CAPTRIX_CALL_n`.
#define CAPTRIX_CALL_0(name) slots.name()
#define CAPTRIX_CALL_1(name) slots.name(0)
#define CAPTRIX_CALL_2(name) slots.name(0, 0)
#define CAPTRIX_CALL_3(name) slots.name(0, 0, 0)
#define CAPTRIX_CALL_4(name) slots.name(0, 0, 0, 0)
#define CAPTRIX_CALL_5(name) slots.name(0, 0, 0, 0, 0)
#define CAPTRIX_CALL_6(name) slots.name(0, 0, 0, 0, 0, 0)
// The call comes before `&& all_zero` so every slot is still called after one has answered
// nonzero; the other order would short-circuit.
#define CAPTRIX_CHECK(name, count) all_zero = CAPTRIX_CALL_##count(name) == 0 && all_zero;
  CAPTRIX_VELMLINK_EXPORTS(CAPTRIX_CHECK)
#undef CAPTRIX_CHECK
  return all_zero;
}

// The number of calls of `name` the loaded stand-in has recorded.
int CallsOf(const LoadedStandIn& library, const char* name) {
  const auto count =
      library.Get<decltype(&velmlink_standin_call_count)>("velmlink_standin_call_count");
  const auto call_name =
      library.Get<decltype(&velmlink_standin_call_name)>("velmlink_standin_call_name");
  int calls = 0;
  // Walks every recorded call from the first and counts those whose name matches exactly.
  for (std::size_t i = 0; i < count(); ++i) {
    calls += std::strcmp(call_name(i), name) == 0 ? 1 : 0;
  }
  return calls;
}

class VelmlinkBinderTest : public ::testing::Test {
 protected:
  // Unloads after each test so that the next starts with the stubs bound.
  void TearDown() override { UnloadVelmlink(); }
};

TEST_F(VelmlinkBinderTest, WithoutTheLibraryEverySlotIsAStub) {
  const LibraryPathOverride path(kVelmlinkLibraryVariable, "/nonexistent/libvelmlink.so");
  EXPECT_FALSE(LoadVelmlink());
  EXPECT_FALSE(IsVelmlinkLoaded());
  EXPECT_EQ(Velmlink().vdc_get_version(), 0);
  EXPECT_TRUE(EverySlotAnswersZero());
}

TEST_F(VelmlinkBinderTest, TheStandInBindsEverySlot) {
  const LibraryPathOverride path(kVelmlinkLibraryVariable, kVelmlinkStandIn);
  ASSERT_TRUE(LoadVelmlink());
  EXPECT_EQ(Velmlink().vdc_get_version(), 1073);
  std::int32_t scale[4] = {-1, -1, -1, -1};
  Velmlink().vdc_output_get_scale(
      reinterpret_cast<std::intptr_t>(&scale[0]), reinterpret_cast<std::intptr_t>(&scale[1]),
      reinterpret_cast<std::intptr_t>(&scale[2]), reinterpret_cast<std::intptr_t>(&scale[3]));
  EXPECT_EQ(scale[2], 720);
  EXPECT_EQ(scale[3], 576);
  // The video data sent is recorded byte for byte.
  const std::uint8_t first[] = {1, 2, 3};
  const std::uint8_t second[] = {4, 5, 6};
  Velmlink().vdc_put_video_alpha_data(reinterpret_cast<std::intptr_t>(first),
                                      reinterpret_cast<std::intptr_t>(second), 3, 1);
  // Opened only after the call so that the record read back is the one just made.
  const LoadedStandIn library(kVelmlinkStandIn);
  const auto count =
      library.Get<decltype(&velmlink_standin_call_count)>("velmlink_standin_call_count");
  const auto bytes =
      library.Get<decltype(&velmlink_standin_call_bytes)>("velmlink_standin_call_bytes");
  const auto argument =
      library.Get<decltype(&velmlink_standin_call_argument)>("velmlink_standin_call_argument");
  // The put was the last call; argument 1 is the `second` buffer, so its length is 3 and its last
  // byte 6, and argument 3 is the 1.
  const std::size_t last = count() - 1;
  std::size_t length = 0;
  const std::uint8_t* sent = bytes(last, 1, &length);
  ASSERT_EQ(length, 3u);
  EXPECT_EQ(sent[2], 6);
  EXPECT_EQ(argument(last, 3), 1);
}

TEST_F(VelmlinkBinderTest, LoadingTwiceOpensOnceAndUnloadingRebindsTheStubs) {
  const LibraryPathOverride path(kVelmlinkLibraryVariable, kVelmlinkStandIn);
  ASSERT_TRUE(LoadVelmlink());
  ASSERT_TRUE(LoadVelmlink());
  {
    const LoadedStandIn library(kVelmlinkStandIn);
    // Only the first load asks the library for its status.
    EXPECT_EQ(CallsOf(library, "vlmdll_status"), 1);
  }
  UnloadVelmlink();
  EXPECT_FALSE(IsVelmlinkLoaded());
  EXPECT_FALSE(IsLibraryLoaded(kVelmlinkStandIn)) << "one unload freed the one open";
  EXPECT_TRUE(EverySlotAnswersZero());
}

TEST_F(VelmlinkBinderTest, AMissingExportStubsOnlyItsSlot) {
  const LibraryPathOverride path(kVelmlinkLibraryVariable, kPartialVelmlinkStandIn);
  EXPECT_FALSE(LoadVelmlink());
  EXPECT_TRUE(IsVelmlinkLoaded()) << "the rest of the library is used";
  // The missing `vdc_mixer_a_set` gets the one-argument stub, while its neighbour is bound to the
  // library.
  EXPECT_EQ(Velmlink().vdc_mixer_a_set, &VelmlinkStub<1>::Call);
  EXPECT_NE(Velmlink().vdc_mixer_b_set, &VelmlinkStub<1>::Call);
  EXPECT_EQ(Velmlink().vdc_get_version(), 1073);
}

TEST_F(VelmlinkBinderTest, AStatusOfZeroLeavesTheLibraryUnused) {
  // Opened here first so that its answer can be set before the binder asks.
  void* own = ::dlopen(kVelmlinkStandIn.c_str(), RTLD_NOW);
  ASSERT_NE(own, nullptr);
  reinterpret_cast<decltype(&velmlink_standin_set_status)>(
      ::dlsym(own, "velmlink_standin_set_status"))(0);
  const LibraryPathOverride path(kVelmlinkLibraryVariable, kVelmlinkStandIn);
  EXPECT_FALSE(LoadVelmlink());
  EXPECT_FALSE(IsVelmlinkLoaded());
  EXPECT_EQ(Velmlink().vdc_get_version(), 0);
  reinterpret_cast<decltype(&velmlink_standin_reset)>(::dlsym(own, "velmlink_standin_reset"))();
  ::dlclose(own);
}

TEST_F(VelmlinkBinderTest, TheSettingNamesTheLibraryAndTheVariableWins) {
  // Holds settings in memory for this test, so `WriteSetting` reaches nothing outside it.
  const testing::MemorySettingsStore store;
  WriteSetting(kVelmlinkLibrarySetting, kVelmlinkStandIn);
  EXPECT_TRUE(LoadVelmlink());
  UnloadVelmlink();
  const LibraryPathOverride path(kVelmlinkLibraryVariable, "/nonexistent/libvelmlink.so");
  EXPECT_FALSE(LoadVelmlink());
}

}  // namespace
}  // namespace captrix
