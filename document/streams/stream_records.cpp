/*
 * Reads and writes tagged records: an 8-byte header of tag and payload length, then the payload.
 * Every write goes through WriteBytes and every read through ReadBytes, which raise StorageFailure
 * for a failing call and FormatFailure for a short transfer. Containers are written with length 0
 * and patched by seeking back once their contents are written, so the writer needs a seekable
 * stream. The reader checks each payload length against the kind asked for before reading.
 * FailShortRead picks the code by dialect.
 */
#include "document/streams/stream_records.h"

#include <array>
#include <cstring>

#include "engine/core/field_io.h"

namespace captrix {
namespace {

// Tag in the first four bytes, payload length in the next four.
std::array<std::uint8_t, kRecordHeaderSize> EncodeHeader(std::uint32_t tag, std::int32_t length) {
  std::array<std::uint8_t, kRecordHeaderSize> bytes{};
  StoreLittleEndian32(bytes.data(), tag);
  StoreLittleEndian32(bytes.data() + 4, static_cast<std::uint32_t>(length));
  return bytes;
}

void Check(HResult result) {
  if (Failed(result)) {
    throw StorageFailure(result);
  }
}

void ExpectLength(const RecordHeader& header, std::int32_t length) {
  if (header.length != length) {
    throw FormatFailure(hr::kFail);
  }
}

// A zero move from the current position reports where the stream stands without moving it.
std::uint64_t Tell(Stream& stream) {
  std::uint64_t position = 0;
  Check(stream.Seek(0, SeekOrigin::kCurrent, &position));
  return position;
}

void Seek(Stream& stream, std::uint64_t position) {
  // The stream's Seek takes a signed offset, so larger positions are refused instead of wrapping.
  if (position > static_cast<std::uint64_t>(INT64_MAX)) {
    throw FormatFailure(hr::kFail);
  }
  Check(stream.Seek(static_cast<std::int64_t>(position), SeekOrigin::kSet, nullptr));
}

}  // namespace

void RecordWriter::WriteBytes(std::span<const std::uint8_t> bytes) {
  // Write takes a 32-bit count; a count it does not fully write is a format failure.
  if (bytes.size() > UINT32_MAX) {
    throw FormatFailure(hr::kFail);
  }
  std::uint32_t written = 0;
  Check(stream_.Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &written));
  if (written != bytes.size()) {
    throw FormatFailure(hr::kFail);
  }
}

void RecordWriter::WriteInt(std::uint32_t tag, std::int32_t value) {
  std::array<std::uint8_t, 12> bytes{};
  const auto header = EncodeHeader(tag, 4);
  std::memcpy(bytes.data(), header.data(), header.size());
  StoreLittleEndian32(bytes.data() + 8, static_cast<std::uint32_t>(value));
  WriteBytes(bytes);
}

void RecordWriter::WriteString(std::uint32_t tag, std::string_view text, std::size_t max_length) {
  // Cutting at an embedded zero makes the stored terminator the only zero, so the reader's text
  // ends at the same place.
  const std::size_t terminator = text.find('\0');
  if (terminator != std::string_view::npos) {
    text = text.substr(0, terminator);
  }
  if (text.size() > max_length) {
    std::size_t length = max_length;
    // Never cut inside a UTF-8 character.
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) {
      --length;
    }
    text = text.substr(0, length);
  }
  // The length counts the added zero: at most max_length + 1, which is 255 by default, within what
  // ReadString accepts.
  WriteBytes(EncodeHeader(tag, static_cast<std::int32_t>(text.size() + 1)));
  std::string payload(text);
  payload.push_back('\0');
  WriteBytes(std::span(reinterpret_cast<const std::uint8_t*>(payload.data()), payload.size()));
}

void RecordWriter::WriteRect(std::uint32_t tag, const Rect& rect) {
  // Header plus left, top, right and bottom, in the order ReadRect takes them back.
  std::array<std::uint8_t, 24> bytes{};
  const auto header = EncodeHeader(tag, 16);
  std::memcpy(bytes.data(), header.data(), header.size());
  StoreLittleEndian32(bytes.data() + 8, static_cast<std::uint32_t>(rect.left));
  StoreLittleEndian32(bytes.data() + 12, static_cast<std::uint32_t>(rect.top));
  StoreLittleEndian32(bytes.data() + 16, static_cast<std::uint32_t>(rect.right));
  StoreLittleEndian32(bytes.data() + 20, static_cast<std::uint32_t>(rect.bottom));
  WriteBytes(bytes);
}

void RecordWriter::WriteStruct(std::uint32_t tag, std::span<const std::uint8_t> bytes) {
  // The length field is signed and negative lengths are refused on reading.
  if (bytes.size() > INT32_MAX) {
    throw FormatFailure(hr::kFail);
  }
  WriteBytes(EncodeHeader(tag, static_cast<std::int32_t>(bytes.size())));
  WriteBytes(bytes);
}

std::uint64_t RecordWriter::BeginContainer(std::uint32_t tag) {
  // The header's own position is returned so EndContainer can seek back to it.
  const std::uint64_t start = Position();
  WriteBytes(EncodeHeader(tag, 0));
  return start;
}

void RecordWriter::EndContainer(std::uint32_t tag, std::uint64_t start) {
  const std::uint64_t end = Position();
  // The payload is what followed the header: with start 100 and end 140 the length is 32.
  const std::uint64_t length = end - start - kRecordHeaderSize;
  if (length > INT32_MAX) {
    throw FormatFailure(hr::kFail);
  }
  // An empty container already holds the 0 BeginContainer wrote, so no seeking is needed.
  if (length > 0) {
    SeekTo(start);
    WriteBytes(EncodeHeader(tag, static_cast<std::int32_t>(length)));
    SeekTo(end);
  }
}

std::uint64_t RecordWriter::Position() {
  return Tell(stream_);
}

void RecordWriter::SeekTo(std::uint64_t position) {
  Seek(stream_, position);
}

RecordHeader RecordReader::ReadHeader() {
  std::array<std::uint8_t, kRecordHeaderSize> bytes{};
  ReadBytes(bytes);
  // The unsigned length is cast to signed; 2^31 and above turn negative and are refused.
  RecordHeader header{LoadLittleEndian32(bytes.data()),
                      static_cast<std::int32_t>(LoadLittleEndian32(bytes.data() + 4))};
  if (header.length < 0) {
    throw FormatFailure(hr::kFail);
  }
  return header;
}

std::optional<RecordHeader> RecordReader::ReadHeaderOrEnd() {
  std::array<std::uint8_t, kRecordHeaderSize> bytes{};
  std::uint32_t read = 0;
  // A failing read or fewer than 8 bytes counts as the stream's end, so a partial header is not an
  // error.
  if (Failed(stream_.Read(bytes.data(), kRecordHeaderSize, &read)) || read < kRecordHeaderSize) {
    return std::nullopt;
  }
  RecordHeader header{LoadLittleEndian32(bytes.data()),
                      static_cast<std::int32_t>(LoadLittleEndian32(bytes.data() + 4))};
  if (header.length < 0) {
    throw FormatFailure(hr::kFail);
  }
  return header;
}

void RecordReader::ReadBytes(std::span<std::uint8_t> bytes) {
  if (bytes.size() > UINT32_MAX) {
    throw FormatFailure(hr::kFail);
  }
  std::uint32_t read = 0;
  Check(stream_.Read(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &read));
  if (read != bytes.size()) {
    FailShortRead();
  }
}

std::int32_t RecordReader::ReadInt(const RecordHeader& header) {
  ExpectLength(header, 4);
  std::array<std::uint8_t, 4> bytes{};
  ReadBytes(bytes);
  return static_cast<std::int32_t>(LoadLittleEndian32(bytes.data()));
}

std::string RecordReader::ReadString(const RecordHeader& header) {
  // A 256-byte zeroed field read with at most 255 bytes leaves byte 255 zero even when the payload
  // has no zero.
  if (header.length < 1 || header.length > 255) {
    throw FormatFailure(hr::kFail);
  }
  std::array<std::uint8_t, 256> field{};
  ReadBytes(std::span(field.data(), static_cast<std::size_t>(header.length)));
  // The text ends at its first zero; the field always holds one.
  return std::string(reinterpret_cast<const char*>(field.data()));
}

Rect RecordReader::ReadRect(const RecordHeader& header) {
  ExpectLength(header, 16);
  std::array<std::uint8_t, 16> bytes{};
  ReadBytes(bytes);
  return Rect{static_cast<std::int32_t>(LoadLittleEndian32(bytes.data())),
              static_cast<std::int32_t>(LoadLittleEndian32(bytes.data() + 4)),
              static_cast<std::int32_t>(LoadLittleEndian32(bytes.data() + 8)),
              static_cast<std::int32_t>(LoadLittleEndian32(bytes.data() + 12))};
}

void RecordReader::ReadStruct(const RecordHeader& header, std::span<std::uint8_t> bytes) {
  if (static_cast<std::size_t>(header.length) != bytes.size()) {
    throw FormatFailure(hr::kFail);
  }
  ReadBytes(bytes);
}

void RecordReader::Skip(const RecordHeader& header) {
  // Moves past the payload relative to the current position, without reading it.
  Check(stream_.Seek(header.length, SeekOrigin::kCurrent, nullptr));
}

std::uint64_t RecordReader::Position() {
  return Tell(stream_);
}

void RecordReader::SeekTo(std::uint64_t position) {
  Seek(stream_, position);
}

std::uint64_t RecordReader::BytesLeft() {
  // Finds the end by seeking there, then returns to the saved position; a position past the end
  // gives 0.
  const std::uint64_t position = Position();
  std::uint64_t end = 0;
  Check(stream_.Seek(0, SeekOrigin::kEnd, &end));
  SeekTo(position);
  return end > position ? end - position : 0;
}

void RecordReader::RequireBytes(std::uint64_t count) {
  // Checked before a buffer is sized, so a large stored count cannot allocate beyond what the
  // stream holds.
  if (count > BytesLeft()) {
    FailShortRead();
  }
}

void RecordReader::FailShortRead() const {
  throw FormatFailure(IsOlderChunked() ? hr::kReadFault : hr::kFail);
}

}  // namespace captrix
