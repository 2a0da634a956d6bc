// Paragraphs made and copied: copies share their lines until either changes
// them, and freed nodes are kept for the next copies.
#include <memory>
#include <new>
#include <utility>

#include "document/text/text_model.h"

namespace captrix {
namespace {

// Whether freed paragraph nodes are kept for reuse: not under the address
// sanitizer, whose check of use after free a reused node would hide.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kKeepFreedParagraphs = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kKeepFreedParagraphs = false;
#else
constexpr bool kKeepFreedParagraphs = true;
#endif
#else
constexpr bool kKeepFreedParagraphs = true;
#endif

// The paragraph nodes a thread freed, kept for its next ones. A text's copy
// for undo makes a node a paragraph, and an undo state dropped frees as
// many: thousands at a time in a long text, where the allocator's own cache
// of a thread keeps a few of a size. At most kKept are kept.
class FreedParagraphs {
 public:
  FreedParagraphs() = default;
  ~FreedParagraphs() {
    t_freed_paragraphs_gone = true;
    while (first_ != nullptr) {
      ::operator delete(std::exchange(first_, first_->next));
    }
  }
  FreedParagraphs(const FreedParagraphs&) = delete;
  FreedParagraphs& operator=(const FreedParagraphs&) = delete;

  // A kept node, or null when none is.
  void* Take() {
    if (first_ == nullptr) {
      return nullptr;
    }
    --count_;
    return std::exchange(first_, first_->next);
  }
  // Keeps `node`; false when the store is full.
  bool Keep(void* node) {
    if (count_ == kKept) {
      return false;
    }
    first_ = ::new (node) Node{first_};
    ++count_;
    return true;
  }

  // Set once the thread's store is gone: nodes freed later (by objects
  // destroyed after it at the thread's end) go back to the allocator.
  static thread_local bool t_freed_paragraphs_gone;

 private:
  struct Node {
    Node* next;
  };
  static constexpr std::size_t kKept = 4096;
  Node* first_ = nullptr;
  std::size_t count_ = 0;
};

thread_local bool FreedParagraphs::t_freed_paragraphs_gone = false;
thread_local FreedParagraphs t_freed_paragraphs;

}  // namespace

void* TLParagraph::operator new(std::size_t size) {
  if (kKeepFreedParagraphs && size == sizeof(TLParagraph) &&
      !FreedParagraphs::t_freed_paragraphs_gone) {
    if (void* node = t_freed_paragraphs.Take(); node != nullptr) {
      return node;
    }
  }
  return ::operator new(size);
}

void TLParagraph::operator delete(void* node, std::size_t size) noexcept {
  if (kKeepFreedParagraphs && size == sizeof(TLParagraph) &&
      !FreedParagraphs::t_freed_paragraphs_gone && t_freed_paragraphs.Keep(node)) {
    return;
  }
  ::operator delete(node);
}

TLParagraph::TLParagraph() : lines_(std::make_shared<OwnedList<TLString>>()) {}

TLParagraph::TLParagraph(TLFont* font, TLNEffectList* effects)
    : lines_(std::make_shared<OwnedList<TLString>>()),
      font_(FontRef::Share(font)),
      effects_(EffectListRef::Share(effects)) {}

std::unique_ptr<TLParagraph> TLParagraph::MakeLike(const TLParagraph& model) {
  auto paragraph = std::make_unique<TLParagraph>(model.Font(), model.Effects());
  paragraph->format = model.format;
  return paragraph;
}

TLParagraph::TLParagraph(const TLParagraph& source, Copying)
    : format(source.format),
      x(source.x),
      y(source.y),
      width(source.width),
      height(source.height),
      ink(source.ink),
      lines_(source.lines_),
      font_(source.font_),
      effects_(source.effects_),
      version_(source.version_),
      wrapped_version_(source.wrapped_version_),
      wrapped_width_(source.wrapped_width_),
      wrapped_format_(source.wrapped_format_),
      min_width_version_(source.min_width_version_),
      min_width_format_(source.min_width_format_),
      min_width_(source.min_width_) {}

std::unique_ptr<TLParagraph> TLParagraph::Clone() const {
  // A page's copy for undo is a node a paragraph: no lines are made, only
  // shared.
  try {
    return std::unique_ptr<TLParagraph>(new TLParagraph(*this, Copying{}));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

OwnedList<TLString>& TLParagraph::Lines() {
  if (lines_.use_count() > 1) {
    // Shared with a copy: the lines become this paragraph's own.
    auto own = std::make_shared<OwnedList<TLString>>();
    TLString* last = nullptr;
    for (const TLString* line = lines_->First(); line != nullptr; line = line->Next()) {
      std::unique_ptr<TLString> line_copy = line->Clone();
      if (line_copy == nullptr) {
        throw std::bad_alloc();
      }
      last = own->InsertAfter(std::move(line_copy), last);
    }
    lines_ = std::move(own);
  }
  ++version_;
  return *lines_;
}

void TLParagraph::SetFont(TLFont* font) {
  font_ = FontRef::Share(font);
  ++version_;
}

bool TLParagraph::NeedsWrap(std::int32_t wrap_width) const {
  return wrapped_version_ != version_ || wrapped_width_ != wrap_width ||
         !(wrapped_format_ == format);
}

}  // namespace captrix
