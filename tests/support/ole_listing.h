#pragma once

// The elements of a compound file as an independent reader sees them:
// python3-olefile under /usr/bin/python3.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace captrix::testing {

// One element: its path ("Region Storage/Region Stream"), whether it is a
// storage, its size and, for a stream, the first four bytes as a
// little-endian word (the tag of its first record).
struct OleEntry {
  std::string path;
  bool storage = false;
  std::size_t size = 0;
  std::uint32_t first_word = 0;

  bool operator==(const OleEntry&) const = default;
};

inline void PrintTo(const OleEntry& entry, std::ostream* out) {
  *out << "{" << entry.path << (entry.storage ? " storage" : " stream") << " " << entry.size << " "
       << entry.first_word << "}";
}

// Every element, in path order; nothing when olefile is not installed. A
// file olefile reads with a defect fails the listing (an empty list).
inline std::optional<std::vector<OleEntry>> ListWithOleFile(const std::filesystem::path& file) {
  if (std::system("/usr/bin/python3 -c 'import olefile' 2>/dev/null") != 0) {
    return std::nullopt;
  }
  const std::filesystem::path listing = file.string() + ".listing";
  const std::string command =
      "/usr/bin/python3 -c \"import olefile,sys\n"
      "ole = olefile.OleFileIO(sys.argv[1], raise_defects=olefile.DEFECT_INCORRECT)\n"
      "for entry in sorted(ole.listdir(streams=True, storages=True)):\n"
      "    name = '/'.join(entry)\n"
      "    stream = ole.get_type(name) == olefile.STGTY_STREAM\n"
      "    data = ole.openstream(name).read() if stream else b''\n"
      "    print(name, 0 if stream else 1, len(data), int.from_bytes(data[:4], 'little'),"
      " sep='\\t')\n\" '" +
      file.string() + "' > '" + listing.string() + "'";
  std::vector<OleEntry> entries;
  if (std::system(command.c_str()) != 0) {
    return entries;
  }
  std::ifstream in(listing);
  OleEntry entry;
  int storage = 0;
  while (std::getline(in, entry.path, '\t') && in >> storage >> entry.size >> entry.first_word) {
    entry.storage = storage != 0;
    entries.push_back(entry);
    in.ignore(1);
  }
  std::filesystem::remove(listing);
  return entries;
}

}  // namespace captrix::testing
