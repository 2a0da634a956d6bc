#include "engine/color/texture.h"

#include <algorithm>
#include <array>
#include <climits>
#include <new>
#include <utility>

#include "engine/core/errors.h"
#include "engine/core/field_io.h"
#include "engine/raster/resample.h"
#include "engine/support/messages.h"
#include "engine/support/resource_strings.h"
#include "engine/support/same_file.h"
#include "platform/services/image_importer.h"
#include "resources/string_ids.h"

namespace captrix {
namespace {

constexpr std::size_t kBuiltInPixels = TLTexture::kBuiltInSize * TLTexture::kBuiltInSize;

// The built-in texture, rows bottom-up: grey tiles near 0x9F, raised and lit
// from the top left, with a faint grain, so that every copy of it shows
// where it lies.
constexpr std::array<Pixel32, kBuiltInPixels> MakeBuiltInTexture() {
  constexpr int kLast = TLTexture::kBuiltInSize - 1;
  std::array<Pixel32, kBuiltInPixels> table{};
  for (int y = 0; y <= kLast; ++y) {  // y = 0: the top row
    for (int x = 0; x <= kLast; ++x) {
      int level = 0x9F;
      if (x == 0 || y == 0) {
        level += 0x30;
      } else if (x == 1 || y == 1) {
        level += 0x18;
      } else if (x == kLast || y == kLast) {
        level -= 0x30;
      } else if (x == kLast - 1 || y == kLast - 1) {
        level -= 0x18;
      } else {
        level += (x * 37 + y * 91 + x * y * 13) % 11 - 5;
      }
      table[static_cast<std::size_t>((kLast - y) * TLTexture::kBuiltInSize + x)] =
          static_cast<Pixel32>(level) * 0x010101u;  // transparency 0: opaque
    }
  }
  return table;
}

constexpr std::array<Pixel32, kBuiltInPixels> kBuiltInTexture = MakeBuiltInTexture();

struct LoadedImage {
  std::vector<Pixel32> pixels;
  std::int32_t width = 0;
  std::int32_t height = 0;
};

// Reads `name` through the installed importer; throws Errors::kFatal without
// one and Errors::kBadFormat for a file that cannot be read, is empty or too
// large.
LoadedImage ReadImage(const std::string& name) {
  const std::shared_ptr<ImageImporter> importer = InstalledImageImporter();
  if (!importer) {
    throw Errors(Errors::kFatal);
  }
  std::unique_ptr<ImportedImage> image;
  if (Failed(importer->Open(name, -1, image)) || !image) {
    throw Errors(Errors::kBadFormat);
  }
  LoadedImage loaded;
  if (Failed(image->GetSize(loaded.width, loaded.height)) || loaded.width <= 0 ||
      loaded.height <= 0 ||
      std::int64_t{loaded.width} * std::int64_t{loaded.height} > TLTexture::kMaxPixels) {
    throw Errors(Errors::kBadFormat);
  }
  try {
    loaded.pixels.resize(static_cast<std::size_t>(loaded.width) *
                         static_cast<std::size_t>(loaded.height));
  } catch (const std::bad_alloc&) {
    throw Errors(Errors::kBadFormat);
  }
  if (Failed(image->CopyPixels(loaded.pixels))) {
    throw Errors(Errors::kBadFormat);
  }
  for (Pixel32& pixel : loaded.pixels) {
    pixel ^= 0xFF000000u;  // alpha becomes transparency
  }
  return loaded;
}

// Shown on the user-interface thread: a load may run on the worker.
void ReportLoadFailure(int code, const std::string& name) {
  try {
    Ui().PostToUiThread(
        [code, name] { ShowErrorMessage(code, LoadResString(ids::kTextureLoadCaption), name); });
  } catch (const std::bad_alloc&) {
    // Without memory for the report the failure stays silent; the texture
    // still keeps its pixels.
  }
}

// One axis of the layout: the reference span after placing the image, and
// the drawn span clipped to it unless the image tiles.
struct AxisLayout {
  std::int64_t low;
  std::int64_t high;
  std::int64_t drawn_low;
  std::int64_t drawn_high;
};

AxisLayout LayOutAxis(std::int32_t mode, std::int64_t low, std::int64_t high, std::int64_t size,
                      std::int64_t drawn_low, std::int64_t drawn_high) {
  switch (mode) {
    case placement::kLeft:
    case placement::kTile:
      high = low + size;
      break;
    case placement::kRight:
      low = high - size;
      break;
    case placement::kScale:
      break;
    default:  // centre, and the codes without a meaning of their own
      low += (high - low - size) / 2;
      high = low + size;
      break;
  }
  if (mode != placement::kTile) {
    drawn_low = std::max(drawn_low, low);
    drawn_high = std::min(drawn_high, high);
  }
  return AxisLayout{low, high, drawn_low, drawn_high};
}

bool FitsPlacedSize(std::int64_t size) {
  return size >= 1 && size <= INT32_MAX;
}

std::int64_t Clamp(std::int64_t value, std::int64_t low, std::int64_t high) {
  if (value < low) {
    return low;
  }
  return value >= high ? high - 1 : value;
}

std::int64_t Wrap(std::int64_t value, std::int64_t period) {
  const std::int64_t remainder = value % period;
  return remainder < 0 ? remainder + period : remainder;
}

}  // namespace

std::string_view TextureName(std::string_view file_name) {
  return file_name.substr(0, std::min(file_name.find('\0'), kMaxTextureNameLength));
}

TLTexture::TLTexture(std::string_view file_name) : name_(TextureName(file_name)) {}

TLTexture::~TLTexture() = default;

RefPtr<TLTexture> TLTexture::MakeUnlisted(std::string_view file_name) {
  return RefPtr<TLTexture>::Adopt(new TLTexture(file_name));
}

ColorFunctionRef TLTexture::Clone() const {
  return MakeColorFunction<TLTexture>(FileName());
}

bool TLTexture::IsEqual(const TLColorFunction* other) const {
  if (other == nullptr || !other->IsA(classes::TLTexture)) {
    return false;
  }
  // One parameter lock at a time: two threads comparing a pair both ways
  // cannot block each other.
  return other == this || static_cast<const TLTexture*>(other)->HasFileName(FileName());
}

std::string TLTexture::FileName() const {
  const std::lock_guard hold(parameter_lock_);
  return name_;
}

bool TLTexture::HasFileName(std::string_view name) const {
  const std::lock_guard hold(parameter_lock_);
  return name_ == name;
}

TLTexture::Size TLTexture::ImageSize() const {
  const std::shared_lock hold(pixel_lock_);
  return Size{image_width_, image_height_};
}

std::size_t TLTexture::ParamSize() const {
  const std::lock_guard hold(parameter_lock_);
  return 4 + (name_.empty() ? 0 : name_.size() + 1);
}

void TLTexture::GetParams(std::span<std::uint8_t> out) const {
  const std::lock_guard hold(parameter_lock_);
  FieldWriter writer(out);
  if (name_.empty()) {
    writer.U32(0);
    return;
  }
  writer.U32(static_cast<std::uint32_t>(name_.size() + 1));
  writer.Bytes(std::span(reinterpret_cast<const std::uint8_t*>(name_.data()), name_.size()));
  writer.U8(0);
}

void TLTexture::SetParams(std::span<const std::uint8_t> in) {
  FieldReader reader(in);
  const std::uint32_t length = reader.U32();
  const auto bytes = reader.Bytes(length);
  const std::string_view stored =
      TextureName(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  const std::lock_guard hold(parameter_lock_);
  if (length >= 1) {
    if (stored != name_) {
      name_.assign(stored);
      ++change_count_;
    }
  } else if (!name_.empty()) {
    name_.clear();
    ++change_count_;
  }
}

std::string TLTexture::TakeNameForLoad() {
  const std::lock_guard hold(parameter_lock_);
  std::string name = name_;
  // A load with nothing pending (an explicit one) leaves the counter at 0,
  // so that the next name change still loads.
  if (const std::int32_t pending = change_count_.load(); pending > 0) {
    change_count_.store(pending - 1);
  }
  return name;
}

int TLTexture::Load(FailureReport report) {
  const std::lock_guard load(load_lock_);
  return LoadHoldingLoadLock(report);
}

int TLTexture::LoadHoldingLoadLock(FailureReport report) {
  std::string name;
  int code = 0;
  try {
    name = TakeNameForLoad();
    if (name.empty()) {
      InstallPixels(std::vector<Pixel32>(kBuiltInTexture.begin(), kBuiltInTexture.end()),
                    kBuiltInSize, kBuiltInSize);
      return 0;
    }
    LoadedImage image = ReadImage(name);
    InstallPixels(std::move(image.pixels), image.width, image.height);
    return 0;
  } catch (const Errors& error) {
    code = error.Code();
  } catch (const std::bad_alloc&) {
    code = Errors::kOutOfMemory;
  }
  if (report == FailureReport::kShown) {
    ReportLoadFailure(code, name);
  }
  ForgetNameUnlessShared();
  return code;
}

void TLTexture::ForgetNameUnlessShared() {
  // A name other effects use stays: they would lose it with the next save.
  // The counter is left alone, so the name is not tried again.
  const std::lock_guard list(ColorFunctionLock());
  if (ReferenceCount() > 1) {
    return;
  }
  const std::lock_guard hold(parameter_lock_);
  name_.clear();
}

void TLTexture::InstallPixels(std::vector<Pixel32> pixels, std::int32_t width,
                              std::int32_t height) {
  const std::unique_lock hold(pixel_lock_);
  pixels_.swap(pixels);
  image_width_ = width;
  image_height_ = height;
}

bool TLTexture::TakePixelsFrom(TLTexture& loaded) {
  const std::string loaded_name = loaded.FileName();
  std::vector<Pixel32> pixels;
  Size size{};
  {
    const std::unique_lock hold(loaded.pixel_lock_);
    pixels.swap(loaded.pixels_);
    size = Size{loaded.image_width_, loaded.image_height_};
    loaded.image_width_ = 0;
    loaded.image_height_ = 0;
  }
  const std::lock_guard load(load_lock_);
  {
    const std::lock_guard hold(parameter_lock_);
    if (name_ != loaded_name) {
      return false;
    }
    if (const std::int32_t pending = change_count_.load(); pending > 0) {
      change_count_.store(pending - 1);
    }
  }
  InstallPixels(std::move(pixels), size.width, size.height);
  return true;
}

// One pass of a texture: the image laid out over the pass's area, read
// under the texture's pixel lock, held shared while the pass lives.
class TLTexture::Pass final : public XYColorPass {
 public:
  Pass(const TLTexture& texture, const PlacementRecord& record)
      : hold_(texture.pixel_lock_),
        pixels_(texture.pixels_),
        image_width_(texture.image_width_),
        image_height_(texture.image_height_) {
    const std::int32_t horizontal = placement::HorizontalMode(record.mode);
    const std::int32_t vertical = placement::VerticalMode(record.mode);
    const AxisLayout x = LayOutAxis(horizontal, record.reference.left, record.reference.right,
                                    image_width_, record.drawn.left, record.drawn.right);
    const AxisLayout y = LayOutAxis(vertical, record.reference.top, record.reference.bottom,
                                    image_height_, record.drawn.top, record.drawn.bottom);
    reference_left_ = x.low;
    reference_top_ = y.low;
    drawn_left_ = x.drawn_low;
    drawn_right_ = x.drawn_high;
    drawn_top_ = y.drawn_low;
    drawn_bottom_ = y.drawn_high;
    placed_width_ = x.high - x.low;
    placed_height_ = y.high - y.low;
    tile_x_ = horizontal == placement::kTile;
    scaling_ = horizontal == placement::kScale || vertical == placement::kScale;
    // A scaled image squeezed to nothing, or too large to address, paints
    // nothing rather than divide by zero.
    ready_ = !pixels_.empty() && FitsPlacedSize(placed_width_) && FitsPlacedSize(placed_height_);
    if (!ready_ || !scaling_) {
      return;
    }
    if (drawn_right_ <= drawn_left_) {
      ready_ = false;  // nothing of the area lies over the scaled image
      return;
    }
    // One scaled row at a time: the tiled width, or the drawn part of it.
    const std::int64_t count = tile_x_ ? placed_width_ : drawn_right_ - drawn_left_;
    first_column_ = tile_x_ ? 0 : drawn_left_ - reference_left_;
    row_buffer_.assign(static_cast<std::size_t>(count), 0);
  }

  EffectColor Evaluate(std::int32_t x_in, std::int32_t y_in) override {
    if (!ready_) {
      return kNoColor;
    }
    // The kernels ask row by row, left to right: the row is found once per
    // y, and the column follows x without a division while x steps by one.
    if (y_in != last_y_) {
      last_y_ = y_in;
      SelectRow(Wrap(Clamp(y_in, drawn_top_, drawn_bottom_) - reference_top_, placed_height_));
    }
    const std::int64_t x = Clamp(x_in, drawn_left_, drawn_right_);
    if (x != last_x_) {
      if (scaling_ && !tile_x_) {
        last_u_ = x - drawn_left_;  // the column within the drawn part
      } else if (x == last_x_ + 1) {
        last_u_ = last_u_ + 1 == placed_width_ ? 0 : last_u_ + 1;
      } else {
        last_u_ = Wrap(x - reference_left_, placed_width_);
      }
      last_x_ = x;
    }
    return row_[static_cast<std::size_t>(last_u_)];
  }

 private:
  // Points row_ at image row v from the top (scaled when scaling).
  void SelectRow(std::int64_t v) {
    if (v == cached_row_) {
      return;
    }
    cached_row_ = v;
    if (scaling_) {
      ResampleRgbaRow(row_buffer_, static_cast<int>(placed_width_),
                      static_cast<int>(placed_height_), static_cast<int>(first_column_),
                      static_cast<int>(placed_height_ - 1 - v), pixels_, image_width_,
                      image_height_);
      row_ = row_buffer_.data();
    } else {
      row_ = pixels_.data() + static_cast<std::size_t>(image_height_ - 1 - v) *
                                  static_cast<std::size_t>(image_width_);
    }
  }

  std::shared_lock<std::shared_mutex> hold_;
  const std::vector<Pixel32>& pixels_;
  const std::int32_t image_width_;
  const std::int32_t image_height_;
  bool ready_ = false;    // Evaluate may read pixels
  bool scaling_ = false;  // either direction scales
  bool tile_x_ = false;
  std::int64_t reference_left_ = 0;
  std::int64_t reference_top_ = 0;
  std::int64_t drawn_left_ = 0;
  std::int64_t drawn_top_ = 0;
  std::int64_t drawn_right_ = 0;
  std::int64_t drawn_bottom_ = 0;
  std::int64_t placed_width_ = 0;
  std::int64_t placed_height_ = 0;
  std::int64_t first_column_ = 0;  // of the scaled image in the row buffer
  std::int64_t cached_row_ = -1;   // the image row (from the top) in row_
  const Pixel32* row_ = nullptr;   // that row: in pixels_, or row_buffer_ when scaling
  std::vector<Pixel32> row_buffer_;
  std::int64_t last_x_ = INT64_MIN;  // the last x asked (clamped) and its column
  std::int64_t last_u_ = 0;
  std::int64_t last_y_ = INT64_MIN;  // the last y asked
};

std::unique_ptr<XYColorPass> TLTexture::StartXYPass(const PlacementRecord& record) {
  {
    // A load under way (another band's, or one the user asked for) ends
    // before the pass looks at the pixels: the counter falls when a load
    // begins, the pixels come when it ends.
    const std::lock_guard load(load_lock_);
    if (change_count_.load() > 0) {
      LoadHoldingLoadLock(FailureReport::kShown);
    }
  }
  return std::make_unique<Pass>(*this, record);
}

void TLTexture::BeginRender(const PlacementRecord& record) {
  if (OwnPass() != nullptr) {
    throw Errors(Errors::kFatal);
  }
  TLColorFunction::BeginRender(record);
}

namespace {
thread_local const TexturesBeside* t_textures_beside = nullptr;
}  // namespace

TexturesBeside::TexturesBeside(std::string file)
    : file_(std::move(file)), outer_(std::exchange(t_textures_beside, this)) {}

TexturesBeside::~TexturesBeside() {
  t_textures_beside = outer_;
}

std::string TexturesBeside::NameAsRead(std::string_view stored) {
  const std::string name(TextureName(stored));
  return t_textures_beside != nullptr ? PlaceBeside(t_textures_beside->file_, name) : name;
}

TextureRef SharedTexture(std::string_view file_name) {
  const std::string_view name = TextureName(file_name);
  // Looked up and made under one hold of the lock, so two threads asking
  // for a new name get one texture.
  const std::lock_guard hold(ColorFunctionLock());
  for (TLColorFunction* function = TLColorFunction::First(); function != nullptr;
       function = function->Next()) {
    if (!function->IsA(classes::TLTexture)) {
      continue;
    }
    auto* texture = static_cast<TLTexture*>(function);
    if (texture->HasFileName(name)) {
      texture->MoveToFront();
      return TextureRef::Share(texture);
    }
  }
  return MakeColorFunction<TLTexture>(name);
}

}  // namespace captrix
