/*
 * Keeps every string-table text in one constant array sorted by id and finds an entry by binary
 * search, so adding an entry means putting it in id order. A compile-time check stops the build if
 * the order breaks or an id repeats, because FindString's lower_bound silently misses entries in
 * an unsorted array. Error texts come in two runs: 5000 + n carries printf placeholders and 5100 +
 * n is the same message without them. Entry 5000 is "OK", and there is no 5100, so
 * FindString(5100) gives nothing. Any id with no entry here, such as 5353, also gives nothing.
 */
#include "resources/string_table.h"

#include <algorithm>
#include <array>

namespace captrix::resources {
namespace {

// An id and its text. The views point at string literals, so FindString can hand them out without
// copying and they never dangle.
struct Entry {
  // The number from string_ids.h. It must be unique and larger than the previous entry's id.
  int id;
  // UTF-8. Entries 5001 to 5059 hold printf placeholders such as %s and %ld, which the caller must
  // fill with matching arguments.
  std::string_view text;
};

// Sorted by id. Every text the program shows stands here.
constexpr Entry kEntries[] = {
    // Error messages, with and without their placeholders.
    {5000, "OK"},
    {5001, "Unknown parameter type %ld"},
    {5002, "Not enough memory (%ld bytes)"},
    {5003, "No file '%s'"},
    {5004, "No shots"},
    {5005, "Bad number %ld (index out of array)"},
    {5006, "Bad file '%s'"},
    {5007, "Bad shot %ld"},
    {5008, "Bad parameter %ld"},
    {5009, "No connection with source"},
    {5010, "Not enough memory in video driver (%l bytes)"},
    {5011, "Can not start hardware video timer"},
    {5012, "There is no 'Velmora' device/driver"},
    {5013, "No channel"},
    {5014, "You should select an item before"},
    {5015, "User cancelled an action"},
    {5016, "It have been done already"},
    {5017, "Can not read file '%s'"},
    {5018, "Can not write file '%s'"},
    {5019, "No VTR device"},
    {5020, "No WAVE device"},
    {5021, "No MIDI device"},
    {5022, "Can not open file '%s'"},
    {5023, "Error while closing file '%s'"},
    {5024, "File '%s' is NOT Quillon film"},
    {5025, "Program is playing now"},
    {5026, "Can not initialize hardware device/driver"},
    {5027, "Can not attach hardware resources"},
    {5028, "Invalid video parameters (possible width and height of image)"},
    {5029, "Fatal (data or code destroyed)"},
    {5030, "Read/write channel initialize error"},
    {5031, "Read/write channel open error"},
    {5032, "Read/write channel close error"},
    {5033, "Read/write channel read error"},
    {5034, "Read/write channel write error"},
    {5035, "Read/write channel seek error"},
    {5036, "Read/write channel stack creation error"},
    {5037, "Attempting to operate with not opened channel"},
    {5038, "Open for read & write channel not supported"},
    {5039, "Channel rider initialize error"},
    {5040, "Channel rider open error"},
    {5041, "Channel rider close error"},
    {5042, "Channel rider read error"},
    {5043, "Channel rider write error"},
    {5044, "Channel rider channel not set"},
    {5045, "Attempting to operate with not opened channel rider"},
    {5046, "Read/write stream initialize error"},
    {5047, "Read/write stream open error"},
    {5048, "Read/write stream close error"},
    {5049, "Read/write stream read error"},
    {5050, "Read/write stream write error"},
    {5051, "Read/write stream seek error"},
    {5052, "Read/write stream rider not set"},
    {5053, "Attempting to operate with not opened read/write stream"},
    {5054, "Random access stream interface not supported"},
    {5055, "Chunk stream interface not supported"},
    {5056, "Image format not supported"},
    {5057, "Read file error or bad file format reading file '%s'"},
    {5058, "Image import library not found"},
    {5059, "Image export library not found"},
    {5101, "Unknown parameter type"},
    {5102, "Not enough memory"},
    {5103, "No file"},
    {5104, "No shots"},
    {5105, "Bad number (index out of array)"},
    {5106, "Bad file"},
    {5107, "Bad shot"},
    {5108, "Bad parameter"},
    {5109, "No connection with source"},
    {5110, "Not enough memory in video driver"},
    {5111, "Can not start hardware video timer"},
    {5112, "There is no 'Velmora' device/driver"},
    {5113, "No channel"},
    {5114, "You should select an item before"},
    {5115, "User cancelled an action"},
    {5116, "It have been done already"},
    {5117, "Can not read file"},
    {5118, "Can not write file"},
    {5119, "No VTR device"},
    {5120, "No WAVE device"},
    {5121, "No MIDI device"},
    {5122, "Can not open file"},
    {5123, "Error while closing file"},
    {5124, "File is NOT Quillon film"},
    {5125, "Program is playing now"},
    {5126, "Can not initialize hardware device/driver"},
    {5127, "Can not attach hardware resources"},
    {5128, "Invalid video parameters (possible width and height of image)"},
    {5129, "Fatal (data or code destroyed)"},
    {5130, "Read/write channel initialize error"},
    {5131, "Read/write channel open error"},
    {5132, "Read/write channel close error"},
    {5133, "Read/write channel read error"},
    {5134, "Read/write channel write error"},
    {5135, "Read/write channel seek error"},
    {5136, "Read/write channel stack creation error"},
    {5137, "Attempting to operate with not opened channel"},
    {5138, "Open for read & write channel not supported"},
    {5139, "Channel rider initialize error"},
    {5140, "Channel rider open error"},
    {5141, "Channel rider close error"},
    {5142, "Channel rider read error"},
    {5143, "Channel rider write error"},
    {5144, "Channel rider channel not set"},
    {5145, "Attempting to operate with not opened channel rider"},
    {5146, "Read/write stream initialize error"},
    {5147, "Read/write stream open error"},
    {5148, "Read/write stream close error"},
    {5149, "Read/write stream read error"},
    {5150, "Read/write stream write error"},
    {5151, "Read/write stream seek error"},
    {5152, "Read/write stream rider not set"},
    {5153, "Attempting to operate with not opened read/write stream"},
    {5154, "Random access stream interface not supported"},
    {5155, "Chunk stream interface not supported"},
    {5156, "Image format not supported"},
    {5157, "Read file error or bad file format reading file"},
    {5158, "Image import library not found"},
    {5159, "Image export library not found"},
    // Messages and captions.
    {5200, "Error"},
    {5301, "Unmatched '}'"},
    {5302, "Too many '{' -- memory exhausted"},
    {5303, "RTF ended during an open group"},
    {5304, "Invalid hex character found in data"},
    {5305, "RTF table (sym or prop) invalid"},
    {5306, "Font or effect name too long"},
    {5307, "Assertion failure"},
    {5308, "Not enough memory"},
    {5309, "End of file reached while reading RTF"},
    {5354, "Clipboard is empty"},
    {5355, "Rich Text Format Reader"},
    {5414, "Can not work with this font"},
    {5800, "Texture load"},
};

// True only when the ids strictly ascend. is_sorted alone accepts equal neighbours, so
// adjacent_find looks for them as well. For example, ids 5000, 5001, 5001 pass is_sorted but fail
// the adjacent_find check.
constexpr bool IsSortedById() {
  return std::is_sorted(std::begin(kEntries), std::end(kEntries),
                        [](const Entry& a, const Entry& b) { return a.id < b.id; }) &&
         std::adjacent_find(std::begin(kEntries), std::end(kEntries),
                            [](const Entry& a, const Entry& b) { return a.id == b.id; }) ==
             std::end(kEntries);
}
// Stops the build when an entry is inserted out of place, for example {5354, ...} ahead of {5200,
// ...}, which would otherwise make lookups of nearby ids fail at run time.
static_assert(IsSortedById(), "string-table entries must be sorted by id, without repeats");

}  // namespace

// Runs in O(log n) over the sorted array. Callers must handle the empty result, since many ids
// have no text.
std::optional<std::string_view> FindString(int id) {
  // The comparator takes an Entry and a bare int, so the search needs no Entry built from the key.
  // It lands on the first entry whose id is not below `id`.
  const auto* it = std::lower_bound(std::begin(kEntries), std::end(kEntries), id,
                                    [](const Entry& entry, int key) { return entry.id < key; });
  // Landing past the end, or on a larger id, means the id is absent. FindString(5060) and
  // FindString(5100) both land on 5101 and return nothing.
  if (it == std::end(kEntries) || it->id != id) {
    return std::nullopt;
  }
  // The view into the constant table, valid for the whole process.
  return it->text;
}

}  // namespace captrix::resources
