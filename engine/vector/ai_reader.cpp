#include "engine/vector/ai_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <system_error>
#include <utility>

#include "engine/core/errors.h"
#include "engine/vector/contour_cleanup.h"
#include "engine/vector/float_contour.h"
#include "platform/base/ascii.h"

namespace captrix {
namespace {

// A line is read in pieces of at most kLineBufferSize - 1 characters.
constexpr int kLineBufferSize = 256;
constexpr int kMaxNumbers = 6;
// The most contours and nodes a file may make: far more than any real
// symbol needs, and a bound on the memory a hostile file can take.
constexpr std::size_t kMaxItems = 1'000'000;

const char* SkipSpaces(const char* p) {
  while (*p == ' ') {
    ++p;
  }
  return p;
}

// The value of "digits[.digits]" as the C library converts it in any locale
// (a value beyond single precision becomes infinity, a tiny one 0).
float DecimalValue(const char* first, const char* last) {
  float value = 0;
  const std::from_chars_result result =
      std::from_chars(first, last, value, std::chars_format::fixed);
  if (result.ec == std::errc::result_out_of_range) {
    const bool large =
        std::any_of(first, std::find(first, last, '.'), [](char c) { return c != '0'; });
    return large ? std::numeric_limits<float>::infinity() : 0.0f;
  }
  return value;
}

// Reads the path lines into `contours`, newest first; each move starts a
// contour, each line or curve of the right form extends the open one, any
// other line ends it. False when the file makes more than kMaxItems
// contours and nodes.
bool ReadPathLines(std::FILE* file, ContourList& contours) {
  char line[kLineBufferSize];
  FloatContour* open = nullptr;
  FloatNode* last = nullptr;
  std::size_t items = 0;
  while (std::fgets(line, kLineBufferSize, file) != nullptr) {
    const char* p = line;
    float v[kMaxNumbers] = {};
    int count = 0;
    while (count < kMaxNumbers && ScanNumber(&p, &v[count])) {
      ++count;
    }
    const char op = *p;
    std::unique_ptr<FloatNode> node;
    if (open != nullptr && count == 2 && (op == 'l' || op == 'L')) {
      node = std::make_unique<FloatVector>(v[0], v[1]);
    } else if (open != nullptr && count == 6 && (op == 'c' || op == 'C')) {
      node = std::make_unique<FloatBezier>(v[0], v[1], v[2], v[3], v[4], v[5]);
    }
    if (node != nullptr) {
      if (++items > kMaxItems) {
        return false;
      }
      FloatNode* added = node.get();
      (last != nullptr ? last->next : open->first) = std::move(node);
      last = added;
      continue;
    }
    open = nullptr;
    last = nullptr;
    if (count == 2 && (op == 'm' || op == 'M')) {
      if (++items > kMaxItems) {
        return false;
      }
      contours.push_front(std::make_unique<FloatContour>(v[0], v[1]));
      open = contours.front().get();
    }
  }
  return true;
}

// Closes every contour and measures its orientation; drops those that
// enclose no area.
void ValidateContours(ContourList& contours) {
  for (auto it = contours.begin(); it != contours.end();) {
    if ((*it)->Validate()) {
      (*it)->ComputeOrientation();
      ++it;
    } else {
      it = contours.erase(it);
    }
  }
}

void Widen(float value, float& low, float& high) {
  if (value < low) {
    low = value;
  }
  if (value > high) {
    high = value;
  }
}

}  // namespace

bool ScanNumber(const char** text, float* value) {
  const char* p = SkipSpaces(*text);
  const bool minus = *p == '-';
  if (minus) {
    ++p;
  }
  if (!IsAsciiDigit(*p)) {
    *text = SkipSpaces(p);
    return false;
  }
  const char* first = p;
  while (IsAsciiDigit(*p)) {
    ++p;
  }
  const char* last = p;
  if (*p == '.') {
    ++p;
    while (IsAsciiDigit(*p)) {
      ++p;
    }
    if (p - last > 1) {
      last = p;  // a point without digits after it adds nothing
    }
  }
  const float number = DecimalValue(first, last);
  *value = minus ? -number : number;
  *text = SkipSpaces(p);
  return true;
}

std::int32_t AISymbol::ReadAIPaths(std::FILE* file) {
  DeleteContourList(contours);
  width = 0;
  height = 0;
  if (file == nullptr) {
    return Errors::kBadFormat;
  }
  try {
    ContourList list;
    if (!ReadPathLines(file, list)) {
      return Errors::kBadFormat;
    }
    ValidateContours(list);
    if (list.empty()) {
      return Errors::kBadFormat;
    }
    StepBudget budget;
    RemoveSharedEdges(list, budget);
    if (list.empty()) {
      return Errors::kBadFormat;
    }
    OrientByNesting(list, budget);

    // The box of all points, control points included, centred on the origin.
    const FloatContour& head = *list.front();
    float min_x = head.start_x;
    float max_x = head.start_x;
    float min_y = head.start_y;
    float max_y = head.start_y;
    for (const auto& contour : list) {
      Widen(contour->start_x, min_x, max_x);
      Widen(contour->start_y, min_y, max_y);
      for (const FloatNode* node = contour->first.get(); node != nullptr; node = node->next.get()) {
        Widen(node->MinX(), min_x, max_x);
        Widen(node->MaxX(), min_x, max_x);
        Widen(node->MinY(), min_y, max_y);
        Widen(node->MaxY(), min_y, max_y);
      }
    }
    const float extent_x = max_x - min_x;
    const float extent_y = max_y - min_y;
    const auto dx =
        static_cast<float>(-(static_cast<double>(min_x) + static_cast<double>(max_x)) * 0.5);
    const auto dy =
        static_cast<float>(-(static_cast<double>(min_y) + static_cast<double>(max_y)) * 0.5);
    if (!std::isfinite(extent_x) || !std::isfinite(extent_y) || !std::isfinite(dx) ||
        !std::isfinite(dy)) {
      return Errors::kBadFormat;  // beyond single precision
    }
    for (const auto& contour : list) {
      contour->start_x += dx;
      contour->start_y += dy;
      for (FloatNode* node = contour->first.get(); node != nullptr; node = node->next.get()) {
        node->Offset(dx, dy);
      }
    }
    width = extent_x;
    height = extent_y;
    std::unique_ptr<FloatContour>* link = &contours;
    for (auto& contour : list) {
      *link = std::move(contour);
      link = &(*link)->next;
    }
    return 0;
  } catch (const TooComplex&) {
    return Errors::kBadFormat;
  } catch (const std::bad_alloc&) {
    return Errors::kOutOfMemory;
  }
}

std::int32_t LoadAISymbolFile(std::FILE* file, AISymbolRef& symbol) {
  symbol = nullptr;
  try {
    symbol = AISymbol::Create();
  } catch (const std::bad_alloc&) {
    return Errors::kOutOfMemory;
  }
  return symbol->ReadAIPaths(file);
}

}  // namespace captrix
