#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/services/ui_hooks.h"

namespace captrix {

// A kind of data on the clipboard.
using ClipboardFormat = std::uint32_t;

// Plain text, as UTF-8; it ends at its first 0 byte or with the data. The
// document converts between it and the code pages of its fonts.
inline constexpr ClipboardFormat kClipboardText = 1;

// The system clipboard, as the document uses it: data of several formats
// put together between Open and Close, each format a block of bytes. The
// application installs its implementation at start-up; until then there is
// no clipboard (see NoClipboard). User-interface thread only.
class Clipboard {
 public:
  virtual ~Clipboard() = default;

  // The format registered under `name`: the same id for the same name in
  // every call, never kClipboardText; 0 when none can be had.
  virtual ClipboardFormat RegisterFormat(std::string_view name) = 0;

  // Opens the clipboard for `owner` (null: the active window); false when
  // it cannot be had. Each successful Open is followed by one Close.
  virtual bool Open(WindowHandle owner) = 0;
  // Closes it; data put since Empty becomes the clipboard's content.
  virtual void Close() = 0;
  // Drops what the clipboard holds, so that new data can be put; false when
  // that fails. Only while open.
  virtual bool Empty() = 0;
  // Puts a copy of `data` as the content of `format`; false when it was not
  // put. Only while open and after Empty.
  virtual bool SetData(ClipboardFormat format, std::span<const std::uint8_t> data) = 0;

  // True when data of `format` can be had.
  virtual bool IsFormatAvailable(ClipboardFormat format) const = 0;
  // A copy of the data of `format`; nothing when there is none. Only while
  // open.
  virtual std::optional<std::vector<std::uint8_t>> GetData(ClipboardFormat format) const = 0;
};

// The clipboard of a program without one: it never opens and holds nothing.
class NoClipboard final : public Clipboard {
 public:
  ClipboardFormat RegisterFormat(std::string_view name) override;
  bool Open(WindowHandle owner) override;
  void Close() override;
  bool Empty() override;
  bool SetData(ClipboardFormat format, std::span<const std::uint8_t> data) override;
  bool IsFormatAvailable(ClipboardFormat format) const override;
  std::optional<std::vector<std::uint8_t>> GetData(ClipboardFormat format) const override;
};

// The installed clipboard, or a NoClipboard when none is installed.
Clipboard& InstalledClipboard();

// Makes `clipboard` the process-wide clipboard (null: none). The caller keeps
// ownership and keeps it alive while it is installed.
void InstallClipboard(Clipboard* clipboard);

// Holds a clipboard open for its lifetime. User-interface thread only.
class OpenClipboard {
 public:
  OpenClipboard(Clipboard& clipboard, WindowHandle owner)
      : clipboard_(clipboard), open_(clipboard.Open(owner)) {}
  ~OpenClipboard() {
    if (open_) {
      clipboard_.Close();
    }
  }
  OpenClipboard(const OpenClipboard&) = delete;
  OpenClipboard& operator=(const OpenClipboard&) = delete;

  bool IsOpen() const { return open_; }

 private:
  Clipboard& clipboard_;
  bool open_;
};

}  // namespace captrix
