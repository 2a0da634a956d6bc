#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "engine/core/class_records.h"
#include "engine/core/geometry.h"
#include "engine/core/process_list.h"
#include "engine/core/ref_ptr.h"
#include "engine/core/rtc.h"
#include "engine/effects/effect.h"
#include "engine/effects/effect_list.h"
#include "engine/raster/pixel_buffer.h"

namespace captrix {

class AISymbol;
class GlyphMaskBatch;
class RecordReader;
class RecordWriter;
class TGObject;
class TLFont;
template <typename T>
class UsedList;
using GObjectRef = RefPtr<TGObject>;

// Type codes of graphic objects. The older codes for squares, rounded
// squares and circles are accepted when objects are made and stored as the
// rectangle, rounded rectangle and oval they are.
namespace object_type {
inline constexpr std::int32_t kTextBox = 1;
inline constexpr std::int32_t kRectangle = 2;
inline constexpr std::int32_t kRoundRectangle = 3;
inline constexpr std::int32_t kSquare = 4;
inline constexpr std::int32_t kRoundSquare = 5;
inline constexpr std::int32_t kOval = 6;
inline constexpr std::int32_t kCircle = 7;
inline constexpr std::int32_t kHorizontalLine = 8;
inline constexpr std::int32_t kVerticalLine = 9;
inline constexpr std::int32_t kVectorSymbol = 10;
}  // namespace object_type

// Where an object may stand and how large it may be, as the object dialogs
// take them: its left and top edges from kMinItemPosition to
// kMaxItemPosition (as far beyond the largest region as before its origin),
// each side from kMinItemSide to kMaxItemSide. Positions and sizes from
// files or typed values are held within them, so that no rectangle's edges
// wrap.
inline constexpr std::int32_t kMinItemSide = 4;
inline constexpr std::int32_t kMaxItemSide = 8192;
inline constexpr std::int32_t kMinItemPosition = -8192;
inline constexpr std::int32_t kMaxItemPosition = 8192 + 8192;

// `rect` with its left and top edges held within the positions an object
// may take and each side at most kMaxItemSide (a side below kMinItemSide
// is left for the object to raise).
Rect WithinItemLimits(const Rect& rect);

// Effect passes run from 0 to kLastPass; a pass number outside that range
// (from a damaged file or clipboard text) is never drawn.
inline constexpr std::int32_t kLastPass = 25;

// Half of a sum, rounded toward minus infinity: the centre of an object.
// Halving with truncation would move the centre of an odd-sized object
// that lies partly left of or above the origin by one pixel, which makes
// its mask two pixels too large.
constexpr std::int32_t FloorHalf(std::int64_t sum) {
  return static_cast<std::int32_t>(sum >> 1);  // an arithmetic shift floors
}

// One object's drawing of one clip made ready by PrepareDraw: its masks
// built and its glyphs looked up as its Draw would have done, so that the
// clip can be painted in parts, on several threads at once, each part
// touching only its own pixels. The object stays unchanged while it lives;
// painters hold the glyph paint lock shared (glyph_heap.h).
class PreparedDraw {
 public:
  virtual ~PreparedDraw() = default;
  // Paints the part `part` of the prepared clip into `pixels`, the buffer
  // of rectangle `buffer` (rows bottom-up).
  virtual void Paint(std::span<Pixel32> pixels, const Rect& buffer, const Rect& part) const = 0;
};

// An object as a region draws it: with the reference rectangles its
// effects lay out in.
struct DrawnObject {
  TGObject* object;
  ReferenceRects rects;
};

// A visible item of a region: a text box, a shape or a vector symbol, with
// the effect list that paints it.
//
// Objects are made by the factory only and are shared by reference count:
// each holder owns one reference (GObjectRef). Every living object made by
// the factory stands in one process-wide list, newest first. A change to an
// object that others may hold is made on the copy MakeUnique gives.
// User-interface thread only, but for two cases: a batch title renders its
// region's objects on a worker of the render pool while no other thread
// touches them, and a prepared draw paints on any thread.
class TGObject : public RTC, public ProcessListItem<TGObject> {
 public:
  // The factory (graphic_object_factory.cpp): a new object of the class that `type` names, with the
  // rectangle (right and bottom outside; held within the item limits) and
  // count 1, at the head of the list of objects. `symbol` serves vector symbols only and may be
  // null. Null for an unknown type code and when memory runs out.
  static GObjectRef Create(std::int32_t type, std::int32_t left, std::int32_t top,
                           std::int32_t right, std::int32_t bottom, AISymbol* symbol = nullptr);

  // Unlinks the object and lets its effect list go.
  ~TGObject() override;
  TGObject(const TGObject&) = delete;
  TGObject& operator=(const TGObject&) = delete;

  const ClassRecord& ClassId() const override { return classes::TGObject; }

  // A new object of the same type and rectangle through the factory,
  // sharing the effect list; null when none can be made.
  virtual GObjectRef Clone() const;
  // Paints the object into `pixels`, the buffer of rectangle `buffer` (rows
  // bottom-up), inside `clip`; the reference rectangles go to the effects.
  // May build the object's masks, hence not const.
  virtual void Draw(std::span<Pixel32> pixels, const Rect& buffer, const Rect& clip,
                    const ReferenceRects& rects) = 0;
  // Drawing in parts (document/render), under the glyph cache lock:
  // PlanDraw tells what Draw of `clip` would build without building it (the
  // glyph masks it would look up go into `batch`; the result is the glyph
  // heap bytes of the object's own mask); PrepareDraw then builds and looks
  // up what Draw of `clip` would, in the same order, taking the glyph masks
  // the batch built.
  virtual std::size_t PlanDraw(const Rect& clip, GlyphMaskBatch& batch) const = 0;
  virtual std::unique_ptr<PreparedDraw> PrepareDraw(const Rect& clip, const ReferenceRects& rects,
                                                    const GlyphMaskBatch& batch) = 0;
  // The area that drawing the object can touch.
  virtual Rect GetBounds() const = 0;
  // Brings what depends on the effect list up to date.
  virtual void Update() {}
  // Moves the top left corner to (x, y), each held within kMinItemPosition
  // to kMaxItemPosition, keeping the size.
  virtual void MoveTo(std::int32_t x, std::int32_t y);
  // Sets width and height, each held within kMinItemSide to kMaxItemSide.
  virtual void SetSize(std::int32_t width, std::int32_t height);
  // Replaces the effect list with `list` (taking a reference of its own);
  // null stands for the shared empty list.
  virtual void SetEffectList(TLNEffectList* list) = 0;
  // The effect list, without a reference for the caller.
  virtual TLNEffectList* GetEffectList() { return effect_list_.get(); }

  // The stored form, defined with the object records (document/files/records/).
  // Writes the object's record: type code, saved index and rectangle, then
  // the container its class adds. Shared items go by their saved indexes.
  virtual void WriteStream(RecordWriter& writer) const;
  // Reads the payload of `length` bytes of the container its class adds.
  virtual void ReadStream(RecordReader& reader, std::int32_t length) = 0;
  // Reads the payload of `length` bytes of the class record that the
  // oldest files keep after an object's type and rectangle; the base class
  // reads nothing.
  virtual void ReadOldMmio(RecordReader& /*reader*/, std::int32_t /*length*/) {}
  // Adds the fonts, effect lists and symbols the object uses to the lists
  // from which a document's shared streams are written.
  virtual void CollectResources(UsedList<TLFont>& /*fonts*/, UsedList<TLNEffectList>& /*lists*/,
                                UsedList<AISymbol>& /*symbols*/) const {}

  // Copy on write: the object itself when this is its only holder, else a
  // clone (count 1); null when the clone cannot be made. The caller puts
  // the result in place of its holder, which lets the shared object go.
  GObjectRef MakeUnique();

  std::int32_t TypeCode() const { return type_code_; }
  const Rect& Rectangle() const { return rect_; }
  std::int32_t CentreX() const { return FloorHalf(std::int64_t{rect_.left} + rect_.right); }
  std::int32_t CentreY() const { return FloorHalf(std::int64_t{rect_.top} + rect_.bottom); }

  void AddReference() { ++reference_count_; }
  // Lowers the count; below 1 the object is destroyed.
  void ReleaseReference();
  std::int32_t ReferenceCount() const { return reference_count_; }

  // 0 except while a document is written or read: the object's number then.
  std::int32_t SavedIndex() const { return saved_index_; }
  void SetSavedIndex(std::int32_t index) { saved_index_ = index; }

  // The process-wide list of objects, newest first.
  static TGObject* First();

 protected:
  // The object with the shared empty effect list; throws std::bad_alloc
  // when there is none to be had. Not linked into the list: the factory
  // does that.
  TGObject(std::int32_t type, const Rect& rect);

  // Clone through the factory, handing it `symbol`.
  GObjectRef CloneThrough(AISymbol* symbol) const;
  // The effect list without the text box's notion of a current one.
  TLNEffectList* HeldEffectList() const { return effect_list_.get(); }
  // The list reference itself, for the subclasses that replace it.
  EffectListRef& EffectListHolder() { return effect_list_; }
  void SetRectangle(const Rect& rect) { rect_ = rect; }

 private:
  void LinkAtHead();

  std::int32_t type_code_;
  std::int32_t saved_index_ = 0;
  std::int32_t reference_count_ = 1;
  Rect rect_;
  EffectListRef effect_list_;
};

// Before a document's objects are written: every object's saved index to 0.
void ResetGObjectIndexes();
// After a document's objects are read: for every object with a saved
// index, the index back to 0 and the reader's reference dropped, so that
// objects nothing else took are freed.
void ReleaseIndexedGObjects();

}  // namespace captrix
