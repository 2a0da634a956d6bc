/*
 * Stands in for the system clipboard and installs itself while it lives. It keeps each format's
 * bytes in a map and records opens (by owner), closes and empties, so tests can check what the
 * program did. The flags refuse_open and refused let tests make Open or SetData fail.
 */
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "document/services/clipboard.h"

namespace captrix::testing {

// A clipboard in memory that records what the program does with it.
// Installs itself for its lifetime.
class RecordingClipboard final : public Clipboard {
 public:
  RecordingClipboard() { InstallClipboard(this); }
  ~RecordingClipboard() override { InstallClipboard(nullptr); }
  RecordingClipboard(const RecordingClipboard&) = delete;
  RecordingClipboard& operator=(const RecordingClipboard&) = delete;

  ClipboardFormat RegisterFormat(std::string_view name) override {
    const auto it = registered.find(std::string(name));
    if (it != registered.end()) {
      return it->second;
    }
    // New names get formats counting up from 0xC000 in order of first registration, so the second
    // name is 0xC001. A repeated name returns its first format.
    const ClipboardFormat format = 0xC000 + static_cast<ClipboardFormat>(registered.size());
    registered.emplace(std::string(name), format);
    return format;
  }
  bool Open(WindowHandle owner) override {
    // Opening while already open fails, so owners grows only on a successful open.
    if (refuse_open || is_open) {
      return false;
    }
    is_open = true;
    owners.push_back(owner);
    return true;
  }
  void Close() override {
    // Close always succeeds and is counted, even when the clipboard was not open.
    is_open = false;
    ++closes;
  }
  bool Empty() override {
    // Empty and SetData work only between Open and Close; reads need no Open.
    if (!is_open) {
      return false;
    }
    data.clear();
    ++empties;
    return true;
  }
  bool SetData(ClipboardFormat format, std::span<const std::uint8_t> bytes) override {
    if (!is_open || refused.contains(format)) {
      return false;
    }
    // Setting a format again replaces its bytes.
    data[format].assign(bytes.begin(), bytes.end());
    return true;
  }
  bool IsFormatAvailable(ClipboardFormat format) const override { return data.contains(format); }
  std::optional<std::vector<std::uint8_t>> GetData(ClipboardFormat format) const override {
    const auto it = data.find(format);
    if (it == data.end()) {
      return std::nullopt;
    }
    return it->second;
  }

  // The data of `format` as text.
  std::string Text(ClipboardFormat format) const {
    const auto it = data.find(format);
    // A missing format gives an empty string, the same as a format holding no bytes.
    return it == data.end() ? std::string() : std::string(it->second.begin(), it->second.end());
  }
  ClipboardFormat RichText() { return RegisterFormat("Rich Text Format"); }

  bool refuse_open = false;
  std::set<ClipboardFormat> refused;  // SetData fails for these
  bool is_open = false;
  int closes = 0;
  int empties = 0;
  std::vector<WindowHandle> owners;
  std::map<std::string, ClipboardFormat> registered;
  std::map<ClipboardFormat, std::vector<std::uint8_t>> data;
};

}  // namespace captrix::testing
