/*
 * Holds a compound file as an in-memory tree of storages and streams, loaded from bytes and
 * written back to bytes through libgsf. OpenBytes checks the signature and the directory limits
 * before libgsf parses the file, then LoadStorage copies every stream into StorageNode and
 * StreamNode trees. MemoryStorage and MemoryStream reach those nodes through shared pointers, so
 * each stream created or opened edits the same bytes that are later saved. SaveToBytes refuses any
 * tree that OpensAgain rejects and then writes the tree through libgsf. Save hands the result to
 * WriteFileAtomically.
 */
#include "platform/storage/compound_storage.h"

#include <gsf/gsf.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <random>
#include <string>
#include <system_error>

#include "platform/base/ascii.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/compound_directory.h"
#include "platform/storage/regular_file.h"

#ifdef __unix__
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace captrix {

// The bytes are shared by the tree and by every MemoryStream opened on this stream, so a write
// through any of them shows in the next save.
struct StreamNode {
  std::vector<std::uint8_t> bytes;
};

struct StorageNode {
  struct Element {
    std::string name;
    // Exactly one of the two pointers is set by each code path that makes an element. WriteStorage
    // dereferences stream whenever storage is null.
    std::shared_ptr<StreamNode> stream;    // set for a stream
    std::shared_ptr<StorageNode> storage;  // set for a sub-storage
  };

  explicit StorageNode(bool is_writable) : writable(is_writable) {}

  // Whether this node accepts new elements, and whether streams opened in it accept writes.
  // LoadStorage gives every loaded node the root's flag.
  bool writable;
  // Replacing an existing name keeps that element's slot, so the order of elements in the saved
  // file follows first creation.
  std::vector<Element> elements;  // in the order they were made
};

namespace {

// Counted with Utf16Length, not in bytes.
constexpr std::size_t kMaxNameLength = 31;  // UTF-16 characters
constexpr int kMaxStorageDepth = 32;
constexpr std::uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

// gsf_init runs once per process, on the first OpenBytes or SaveToBytes.
void InitGsf() {
  static std::once_flag once;
  std::call_once(once, [] { gsf_init(); });
}

template <typename T>
struct GObjectDeleter {
  void operator()(T* object) const {
    if (object != nullptr) {
      g_object_unref(object);
    }
  }
};
template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectDeleter<T>>;

struct GErrorDeleter {
  void operator()(GError* error) const { g_error_free(error); }
};

// Number of UTF-16 code units of a UTF-8 name; SIZE_MAX when it is not UTF-8.
std::size_t Utf16Length(std::string_view name) {
  std::size_t units = 0;
  for (std::size_t i = 0; i < name.size();) {
    const auto lead = static_cast<unsigned char>(name[i]);
    std::size_t length = 0;
    // The lead byte alone fixes the sequence length. Sequences of one to three bytes count one
    // unit and four-byte ones count two: "é" (C3 A9) counts 1, and a four-byte character counts 2.
    if (lead < 0x80) {
      length = 1;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
    } else {
      // A stray continuation byte, or a lead byte above the four-byte forms.
      return SIZE_MAX;
    }
    // A sequence cut off by the end of the name.
    if (i + length > name.size()) {
      return SIZE_MAX;
    }
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(name[i + k]) & 0xC0) != 0x80) {
        return SIZE_MAX;
      }
    }
    units += length == 4 ? 2 : 1;
    i += length;
  }
  return units;
}

bool IsValidName(std::string_view name) {
  // Invalid UTF-8 yields SIZE_MAX, which is larger than kMaxNameLength, so it fails this same
  // test.
  if (name.empty() || Utf16Length(name) > kMaxNameLength) {
    return false;
  }
  return std::none_of(name.begin(), name.end(), [](char c) {
    return c == '/' || c == '\\' || c == ':' || c == '!' || static_cast<unsigned char>(c) < 0x20;
  });
}

// Names match ignoring ASCII case, so "Data" and "data" are one element. Returns the first match,
// or null when none matches.
StorageNode::Element* FindElement(StorageNode& node, std::string_view name) {
  const auto it = std::find_if(
      node.elements.begin(), node.elements.end(),
      [name](const auto& element) { return EqualIgnoringAsciiCase(element.name, name); });
  return it != node.elements.end() ? &*it : nullptr;
}

// The read and write position belongs to this object, so two streams opened on the same node move
// independently.
class MemoryStream final : public Stream {
 public:
  MemoryStream(std::shared_ptr<StreamNode> node, bool writable)
      : node_(std::move(node)), writable_(writable) {}

  HResult Read(void* buffer, std::uint32_t count, std::uint32_t* read) override {
    const std::vector<std::uint8_t>& bytes = node_->bytes;
    // A position past the end, which Seek allows, reads nothing and still returns kOk with *read
    // set to 0.
    const std::size_t available = position_ < bytes.size() ? bytes.size() - position_ : 0;
    const std::size_t taken = std::min<std::size_t>(count, available);
    if (taken > 0) {
      std::memcpy(buffer, bytes.data() + position_, taken);
    }
    position_ += taken;
    if (read != nullptr) {
      *read = static_cast<std::uint32_t>(taken);
    }
    return hr::kOk;
  }

  HResult Write(const void* buffer, std::uint32_t count, std::uint32_t* written) override {
    if (written != nullptr) {
      *written = 0;
    }
    if (!writable_) {
      return hr::kAccessDenied;
    }
    std::vector<std::uint8_t>& bytes = node_->bytes;
    try {
      // Writing past the end grows the vector, and resize fills any gap with zeros. For example,
      // on a 4-byte stream after a seek to 10, writing 2 bytes gives 12 bytes, with bytes 4 to 9
      // zero.
      if (position_ + count > bytes.size()) {
        bytes.resize(position_ + count);
      }
    } catch (const std::bad_alloc&) {
      return hr::kOutOfMemory;
    } catch (const std::length_error&) {
      return hr::kOutOfMemory;
    }
    if (count > 0) {
      std::memcpy(bytes.data() + position_, buffer, count);
    }
    position_ += count;
    if (written != nullptr) {
      *written = count;
    }
    return hr::kOk;
  }

  HResult Seek(std::int64_t move, SeekOrigin origin, std::uint64_t* new_position) override {
    std::int64_t base = 0;
    switch (origin) {
      case SeekOrigin::kSet:
        base = 0;
        break;
      case SeekOrigin::kCurrent:
        base = static_cast<std::int64_t>(position_);
        break;
      case SeekOrigin::kEnd:
        base = static_cast<std::int64_t>(node_->bytes.size());
        break;
    }
    // Refuses moves that would land before 0 or overflow int64: kEnd on 100 bytes with move -150
    // gives kInvalidFunction and leaves the position as it was.
    if ((move < 0 && base < -move) || (move > 0 && base > INT64_MAX - move)) {
      return hr::kInvalidFunction;
    }
    position_ = static_cast<std::size_t>(base + move);
    if (new_position != nullptr) {
      *new_position = position_;
    }
    return hr::kOk;
  }

 private:
  std::shared_ptr<StreamNode> node_;
  bool writable_;
  std::size_t position_ = 0;
};

class MemoryStorage final : public Storage {
 public:
  explicit MemoryStorage(std::shared_ptr<StorageNode> node) : node_(std::move(node)) {}

  HResult CreateStream(std::string_view name, std::unique_ptr<Stream>& stream) override {
    // The out-parameter is cleared first, so every failure leaves it null.
    stream.reset();
    auto node = std::make_shared<StreamNode>();
    // An existing element of the same name, whether stream or storage, is replaced by the new
    // empty stream.
    const HResult result = Replace(name, {std::string(name), node, nullptr});
    if (!Failed(result)) {
      stream = std::make_unique<MemoryStream>(std::move(node), true);
    }
    return result;
  }

  HResult OpenStream(std::string_view name, std::unique_ptr<Stream>& stream) override {
    stream.reset();
    const StorageNode::Element* element = FindElement(*node_, name);
    if (element == nullptr || element->stream == nullptr) {
      return hr::kFileNotFound;
    }
    // The stream is writable only when the storage it is opened from is writable.
    stream = std::make_unique<MemoryStream>(element->stream, node_->writable);
    return hr::kOk;
  }

  HResult CreateStorage(std::string_view name, std::unique_ptr<Storage>& storage) override {
    storage.reset();
    // A created sub-storage is always writable, but Replace makes one only inside a writable
    // storage.
    auto node = std::make_shared<StorageNode>(true);
    const HResult result = Replace(name, {std::string(name), nullptr, node});
    if (!Failed(result)) {
      storage = std::make_unique<MemoryStorage>(std::move(node));
    }
    return result;
  }

  HResult OpenStorage(std::string_view name, std::unique_ptr<Storage>& storage) override {
    storage.reset();
    const StorageNode::Element* element = FindElement(*node_, name);
    if (element == nullptr || element->storage == nullptr) {
      return hr::kFileNotFound;
    }
    // The opened storage shares the node, so changes through it are part of the tree that gets
    // saved.
    storage = std::make_unique<MemoryStorage>(element->storage);
    return hr::kOk;
  }

 private:
  HResult Replace(std::string_view name, StorageNode::Element element) {
    // Writability is checked before the name, so a read-only storage answers kAccessDenied even
    // for an invalid name.
    if (!node_->writable) {
      return hr::kAccessDenied;
    }
    if (!IsValidName(name)) {
      return hr::kInvalidName;
    }
    if (StorageNode::Element* existing = FindElement(*node_, name)) {
      *existing = std::move(element);
    } else {
      node_->elements.push_back(std::move(element));
    }
    return hr::kOk;
  }

  std::shared_ptr<StorageNode> node_;
};

// Reads a stored tree into memory. `budget` is what the file can hold in
// all: a stream that claims more is damage, not a reason to allocate.
HResult LoadStorage(GsfInfile* infile, StorageNode& node, int depth, std::uint64_t& budget) {
  const bool writable = node.writable;
  if (depth > kMaxStorageDepth) {
    return hr::kDocfileCorrupt;
  }
  const int count = gsf_infile_num_children(infile);
  for (int i = 0; i < count; ++i) {
    const char* name = gsf_infile_name_by_index(infile, i);
    GObjectPtr<GsfInput> child(gsf_infile_child_by_index(infile, i));
    if (name == nullptr || child == nullptr) {
      return hr::kDocfileCorrupt;
    }
    StorageNode::Element element{name, nullptr, nullptr};
    // A child counts as a storage when it is an infile that reports a non-negative number of
    // children. Anything else is read as a stream.
    if (GSF_IS_INFILE(child.get()) && gsf_infile_num_children(GSF_INFILE(child.get())) >= 0) {
      element.storage = std::make_shared<StorageNode>(writable);
      const HResult result =
          LoadStorage(GSF_INFILE(child.get()), *element.storage, depth + 1, budget);
      if (Failed(result)) {
        return result;
      }
    } else {
      const gsf_off_t size = gsf_input_size(child.get());
      // For example, a 4096-byte file starts with a budget of 4096. Streams claiming 3000 bytes
      // and then 2000 fail on the second, before anything is allocated for it.
      if (size < 0 || static_cast<std::uint64_t>(size) > budget) {
        return hr::kDocfileCorrupt;
      }
      budget -= static_cast<std::uint64_t>(size);
      element.stream = std::make_shared<StreamNode>();
      element.stream->bytes.resize(static_cast<std::size_t>(size));
      // A short read returns null, and the file counts as damaged.
      if (size > 0 && gsf_input_read(child.get(), static_cast<std::size_t>(size),
                                     element.stream->bytes.data()) == nullptr) {
        return hr::kDocfileCorrupt;
      }
    }
    node.elements.push_back(std::move(element));
  }
  return hr::kOk;
}

// True when the file that `root` makes is one we open again: storages
// nested no deeper than kMaxStorageDepth and a directory within the limits
// of IsDirectoryWithinLimits. The storage library links each storage's
// children one below the other, so a child lies at most as many links below
// its storage as the storage has children.
bool OpensAgain(const StorageNode& root) {
  struct Pending {
    const StorageNode* node;
    int nesting;
    // The worst-case number of directory links from the root down to this storage's own entry.
    std::size_t links;
  };
  std::vector<Pending> pending{{&root, 0, 0}};
  std::size_t entries = 1;
  while (!pending.empty()) {
    const Pending at = pending.back();
    pending.pop_back();
    const std::size_t count = at.node->elements.size();
    entries += count;
    // Worked example: a root with 3 children, one of them a storage with 2 children. Entries go
    // 1+3=4, then 6. That storage sits at links 0+3=3, and its children at most 3+2=5 links down.
    if (at.nesting > kMaxStorageDepth || entries > kMaxDirectoryEntries ||
        at.links + count > kMaxDirectoryDepth) {
      return false;
    }
    for (const StorageNode::Element& element : at.node->elements) {
      if (element.storage != nullptr) {
        pending.push_back({element.storage.get(), at.nesting + 1, at.links + count});
      }
    }
  }
  return true;
}

bool WriteStorage(GsfOutfile* outfile, const StorageNode& node) {
  for (const StorageNode::Element& element : node.elements) {
    // The last argument makes the child a storage rather than a stream.
    GObjectPtr<GsfOutput> child(
        gsf_outfile_new_child(outfile, element.name.c_str(), element.storage != nullptr));
    if (child == nullptr) {
      return false;
    }
    bool ok = true;
    if (element.storage != nullptr) {
      ok = WriteStorage(GSF_OUTFILE(child.get()), *element.storage);
    } else if (!element.stream->bytes.empty()) {
      ok = gsf_output_write(child.get(), element.stream->bytes.size(),
                            element.stream->bytes.data()) != FALSE;
    }
    // Always close: libgsf finishes an element only on close.
    ok = gsf_output_close(child.get()) != FALSE && ok;
    if (!ok) {
      return false;
    }
  }
  return true;
}

}  // namespace

CompoundFile::CompoundFile(std::shared_ptr<StorageNode> root) : root_(std::move(root)) {}

CompoundFile::~CompoundFile() = default;

std::unique_ptr<CompoundFile> CompoundFile::Create() {
  return std::unique_ptr<CompoundFile>(new CompoundFile(std::make_shared<StorageNode>(true)));
}

std::unique_ptr<Storage> CompoundFile::Root() {
  return std::make_unique<MemoryStorage>(root_);
}

bool CompoundFile::IsCompoundBytes(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= sizeof(kSignature) &&
         std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin());
}

// Reads only the first eight bytes. A missing or unreadable file, or a shorter one, gives false.
bool CompoundFile::IsCompoundFile(const std::filesystem::path& path) {
  const FileHolder file = OpenRegularFile(path);
  std::uint8_t header[sizeof(kSignature)] = {};
  return file != nullptr && std::fread(header, 1, sizeof(header), file.get()) == sizeof(header) &&
         IsCompoundBytes(header);
}

HResult CompoundFile::Open(const std::filesystem::path& path, std::unique_ptr<CompoundFile>& file) {
  file.reset();
  std::vector<std::uint8_t> bytes;
  const HResult read = ReadRegularFile(path, bytes);
  if (Failed(read)) {
    return read;
  }
  return OpenBytes(bytes, file);
}

HResult CompoundFile::OpenBytes(std::span<const std::uint8_t> bytes,
                                std::unique_ptr<CompoundFile>& file, CompoundAccess access) {
  file.reset();
  if (!IsCompoundBytes(bytes)) {
    // Bytes without the signature get this code before any other check.
    return hr::kFileAlreadyExists;
  }
  // Refused before the library walks it: its walk recurses along the tree.
  if (!IsDirectoryWithinLimits(bytes)) {
    return hr::kDocfileCorrupt;
  }
  InitGsf();
  GObjectPtr<GsfInput> input(
      gsf_input_memory_new_clone(bytes.data(), static_cast<gsf_off_t>(bytes.size())));
  if (input == nullptr) {
    return hr::kOutOfMemory;
  }
  GError* raw_error = nullptr;
  GObjectPtr<GsfInfile> infile(gsf_infile_msole_new(input.get(), &raw_error));
  // unique_ptr calls its deleter only for a non-null pointer, so the GError is freed on every
  // return and a null error needs no check.
  std::unique_ptr<GError, GErrorDeleter> error(raw_error);
  if (infile == nullptr) {
    return hr::kDocfileCorrupt;
  }
  // The access chosen here applies to the whole tree, since LoadStorage copies it into each node.
  auto root = std::make_shared<StorageNode>(access == CompoundAccess::kReadWrite);
  std::uint64_t budget = bytes.size();
  HResult result = hr::kOk;
  // An allocation failure inside LoadStorage becomes kOutOfMemory, and `file` stays null.
  try {
    result = LoadStorage(infile.get(), *root, 0, budget);
  } catch (const std::bad_alloc&) {
    result = hr::kOutOfMemory;
  }
  if (Failed(result)) {
    return result;
  }
  file.reset(new CompoundFile(std::move(root)));
  return hr::kOk;
}

HResult CompoundFile::SaveToBytes(std::vector<std::uint8_t>& bytes) const {
  // Never write what would not open again.
  if (!OpensAgain(*root_)) {
    return hr::kWriteFault;
  }
  InitGsf();
  GObjectPtr<GsfOutput> sink(gsf_output_memory_new());
  if (sink == nullptr) {
    return hr::kOutOfMemory;
  }
  GObjectPtr<GsfOutfile> outfile(gsf_outfile_msole_new(sink.get()));
  if (outfile == nullptr) {
    return hr::kWriteFault;
  }
  const bool written = WriteStorage(outfile.get(), *root_);
  // Closing the outfile writes its tables and closes the sink; it must happen
  // even when a stream failed, or libgsf leaves a half-made file behind.
  const bool closed = gsf_output_close(GSF_OUTPUT(outfile.get())) != FALSE;
  if (!written || !closed) {
    return hr::kWriteFault;
  }
  // The data belongs to the sink, which is released when this function returns, so it is copied
  // into `bytes` first.
  const guint8* data = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink.get()));
  const gsf_off_t size = gsf_output_size(sink.get());
  // An empty output counts as a failed write.
  if (data == nullptr || size <= 0) {
    return hr::kWriteFault;
  }
  try {
    bytes.assign(data, data + size);
  } catch (const std::bad_alloc&) {
    return hr::kOutOfMemory;
  }
  return hr::kOk;
}

HResult CompoundFile::Save(const std::filesystem::path& path) const {
  std::vector<std::uint8_t> bytes;
  const HResult result = SaveToBytes(bytes);
  if (Failed(result)) {
    return result;
  }
  // The compound bytes are built in full before the file on disk is touched, so a failed build
  // leaves the old file as it was.
  return WriteFileAtomically(path, bytes);
}

}  // namespace captrix
