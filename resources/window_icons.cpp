/*
 * Holds the program's window icons as letter pictures in a constant array and finds one by id with
 * a binary search, so entries must stay in ascending id order. No compile-time check guards that
 * order here. Only the application, collection and region icons are held: asking for
 * kSessionFileIcon finds no entry and gives null.
 */
#include "resources/window_icons.h"

#include <algorithm>
#include <iterator>

namespace captrix::resources {
namespace {

// Sorted by id.
constexpr WindowIcon kIcons[] = {
    // the application: a video screen showing a title
    {kApplicationIcon,
     {
         "                ",
         " kkkkkkkkkkkkkk ",
         " knnnnnnnnnnnnk ",
         " knyyyyyyyyyynk ",
         " knyyyyyyyyyynk ",
         " knnnnnyynnnnnk ",
         " knnnnnyynnnnnk ",
         " knnnnnyynnnnnk ",
         " knnnnnyynnnnnk ",
         " knnnnnyynnnnnk ",
         " knnnnnnnnnnnnk ",
         " kkkkkkkkkkkkkk ",
         "      kggk      ",
         "    kkkkkkkk    ",
         "    kggggggk    ",
         "    kkkkkkkk    ",
     }},
    // a styles collection: a grid of style tiles
    {kCollectionIcon,
     {
         "kkkkkkk  kkkkkkk",
         "krrrrrk  kbbbbbk",
         "krwwwrk  kbwwwbk",
         "krrwrrk  kbbwbbk",
         "krrwrrk  kbbwbbk",
         "krrrrrk  kbbbbbk",
         "kkkkkkk  kkkkkkk",
         "                ",
         "                ",
         "kkkkkkk  kkkkkkk",
         "kGGGGGk  kyyyyyk",
         "kGwwwGk  kykkkyk",
         "kGGwGGk  kyykyyk",
         "kGGwGGk  kyykyyk",
         "kGGGGGk  kyyyyyk",
         "kkkkkkk  kkkkkkk",
     }},
    // a region: a title page with a caption and a line
    {kRegionIcon,
     {
         " nnnnnnnnnnnnnn ",
         " nccccccccccccn ",
         " nnnnnnnnnnnnnn ",
         " nwwwwwwwwwwwwn ",
         " nwrrrrrrrrrrwn ",
         " nwrrrrrrrrrrwn ",
         " nwwwwrrrrwwwwn ",
         " nwwwwrrrrwwwwn ",
         " nwwwwrrrrwwwwn ",
         " nwwwwrrrrwwwwn ",
         " nwwwwrrrrwwwwn ",
         " nwwwwwwwwwwwwn ",
         " nwbbbbbbbbbbwn ",
         " nwwwwwwwwwwwwn ",
         " nnnnnnnnnnnnnn ",
         "                ",
     }},
};

}  // namespace

// Binary search in O(log n), valid only while kIcons is sorted by id.
const WindowIcon* FindWindowIcon(int id) {
  // The comparator takes an icon and a bare int id, and finds the first icon whose id is not below
  // the key.
  const auto* found =
      std::lower_bound(std::begin(kIcons), std::end(kIcons), id,
                       [](const WindowIcon& icon, int key) { return icon.id < key; });
  // Gives null past the end or on a different id. FindWindowIcon(9903) lands on kRegionIcon (9904)
  // and returns null.
  return found != std::end(kIcons) && found->id == id ? found : nullptr;
}

}  // namespace captrix::resources
