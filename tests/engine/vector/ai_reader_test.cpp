// The Illustrator path reader: number scanning, the accepted lines, closing,
// shared-edge removal, nesting orientation and centring, in the "C" locale
// and in a comma-decimal one.
#include "engine/vector/ai_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <memory>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/errors.h"

namespace captrix {
namespace {

using SymbolPtr = AISymbolRef;

struct Loaded {
  std::int32_t code = -1;
  SymbolPtr symbol;
};

// Reads `text` as an Illustrator file, through a file opened as the caller
// of the reader opens it.
Loaded Load(const std::string& text) {
  std::FILE* file = std::tmpfile();
  EXPECT_NE(file, nullptr);
  std::fwrite(text.data(), 1, text.size(), file);
  std::rewind(file);
  Loaded loaded;
  loaded.code = LoadAISymbolFile(file, loaded.symbol);
  std::fclose(file);
  return loaded;
}

// A symbol's contours as text: orientation, start and the nodes' end points
// (curves with their controls), then the extents.
std::string Describe(const AISymbol& symbol) {
  std::ostringstream out;
  for (const FloatContour* contour = symbol.contours.get(); contour != nullptr;
       contour = contour->next.get()) {
    out << (contour->orientation > 0 ? "+" : "-") << " " << contour->start_x << ","
        << contour->start_y << ":";
    for (const FloatNode* node = contour->first.get(); node != nullptr; node = node->next.get()) {
      if (node->kind == FloatNode::kCurve) {
        const auto& c = static_cast<const FloatBezier&>(*node);
        out << " c" << c.x1 << "," << c.y1 << "," << c.x2 << "," << c.y2 << "," << c.x3 << ","
            << c.y3;
      } else {
        out << " l" << node->EndPoint().x << "," << node->EndPoint().y;
      }
    }
    out << "\n";
  }
  out << symbol.width << "x" << symbol.height;
  return out.str();
}

TEST(ScanNumberTest, ReadsOptionalMinusDigitsAndAFraction) {
  struct Case {
    const char* text;
    bool read;
    float value;
    const char* rest;  // where the pointer is left
  };
  const Case cases[] = {
      {"12 l", true, 12, "l"},       {"-3.5 m", true, -3.5f, "m"}, {"7. x", true, 7, "x"},
      {"  0.25  ", true, 0.25f, ""}, {"1e3 l", true, 1, "e3 l"},  // an exponent is not stepped over
      {"1.2.3", true, 1.2f, ".3"},   {"-0", true, -0.0f, ""},      {"+1", false, 0, "+1"},
      {".5", false, 0, ".5"},        {"- 3", false, 0, "3"},  // the minus stays passed
      {"\t5", false, 0, "\t5"},      {"  m", false, 0, "m"},       {"", false, 0, ""},
  };
  for (const Case& c : cases) {
    const char* p = c.text;
    float value = 99;
    EXPECT_EQ(ScanNumber(&p, &value), c.read) << c.text;
    EXPECT_EQ(value, c.read ? c.value : 99) << c.text;
    EXPECT_STREQ(p, c.rest) << c.text;
  }
  // Beyond single precision: infinity, as the C library reads it.
  const std::string huge = "1" + std::string(50, '0');
  const char* p = huge.c_str();
  float value = 0;
  ASSERT_TRUE(ScanNumber(&p, &value));
  EXPECT_TRUE(std::isinf(value));
  const std::string tiny = "0." + std::string(60, '0') + "1";
  p = tiny.c_str();
  ASSERT_TRUE(ScanNumber(&p, &value));
  EXPECT_EQ(value, 0);
}

struct FileCase {
  const char* name;
  std::string text;
  std::string expected;  // Describe() of the symbol read
};

void PrintTo(const FileCase& c, std::ostream* os) {
  *os << c.name;
}

const std::string kSquare = "0 0 m\n100 0 l\n100 100 l\n0 100 l\n";
// The square, turned clockwise and centred.
const std::string kSquareRead = "+ -50,-50: l-50,50 l50,50 l50,-50 l-50,-50\n100x100";

std::vector<FileCase> FileCases() {
  const std::string long_line = "%" + std::string(254, 'x') + "0 0 m\n";
  return {
      {"Square", "%!PS-Adobe-3.0\n%%EndComments\n" + kSquare + "f\n", kSquareRead},
      {"SquareWithCrLf", "0 0 m\r\n100 0 l\r\n100 100 l\r\n0 100 l\r\nf\r\n", kSquareRead},
      {"Uppercase", "0 0 M\n100 0 L\n100 100 L\n0 100 L\n", kSquareRead},
      {"DecimalPoints", "0.0 0.0 m\n100.0 0.0 l\n100.0 100.0 l\n0.0 100.0 l\n", kSquareRead},
      {"CurveAndLine", "0 0 m\n10 10 20 10 30 0 c\n0 0 l\n",
       "+ -15,-5: c-5,5,5,5,15,-5 l-15,-5\n30x10"},
      {"UppercaseCurve", "0 0 m\n10 10 20 10 30 0 C\n0 0 L\n",
       "+ -15,-5: c-5,5,5,5,15,-5 l-15,-5\n30x10"},
      // The box holds the controls, not just the curve (whose top is 37.5).
      {"CurveBoundsWithControls", "0 0 m\n0 50 100 50 100 0 c\n0 0 l\n",
       "+ -50,-25: c-50,25,50,25,50,-25 l-50,-25\n100x50"},
      {"FractionsKeepTheirPoint", "0 0 m\n0.5 0 l\n0.5 0.25 l\n0 0.25 l\n",
       "+ -0.25,-0.125: l-0.25,0.125 l0.25,0.125 l0.25,-0.125 l-0.25,-0.125\n0.5x0.25"},
      // A one-control curve (v) ends the contour; what came before stays.
      {"VEndsTheContour", kSquare + "50 150 0 100 v\n-50 50 l\n", kSquareRead},
      {"YEndsTheContour", kSquare + "50 150 0 100 y\n-50 50 l\n", kSquareRead},
      // A tab or an exponent is no separator: the line ends the contour.
      {"TabEndsTheContour", kSquare + "0\t50 l\n-50 50 l\n", kSquareRead},
      {"ExponentEndsTheContour", kSquare + "0 5e1 l\n-50 50 l\n", kSquareRead},
      {"SpacesWouldGoOn", kSquare + "0 50 l\n-50 50 l\n",
       "+ -25,-50: l-75,0 l-25,0 l-25,50 l75,50 l75,-50 l-25,-50\n150x100"},
      // A line of more than 255 characters is read in pieces: the second
      // piece starts a contour.
      {"LongLineInPieces", long_line + "100 0 l\n100 100 l\n0 100 l\n", kSquareRead},
      {"LineOutsideAContourIsIgnored", "5 5 l\n" + kSquare, kSquareRead},
      {"TwoSegments", "0 0 m\n10 0 l\n10 10 l\n", "0x0"},
      // Two squares sharing one side, both counter-clockwise: one contour
      // around both, collinear nodes kept.
      {"SharedSide", kSquare + "100 0 m\n200 0 l\n200 100 l\n100 100 l\n",
       "+ 0,-50: l-100,-50 l-100,50 l0,50 l100,50 l100,-50 l0,-50\n200x100"},
      // The second square clockwise: it is reversed to match, then merged.
      {"SharedSideOppositeWays", kSquare + "100 0 m\n100 100 l\n200 100 l\n200 0 l\n",
       "+ 0,-50: l-100,-50 l-100,50 l0,50 l100,50 l100,-50 l0,-50\n200x100"},
      // A spike out and back goes; the contour is cut where it was.
      {"Spike", "0 0 m\n100 0 l\n100 100 l\n50 100 l\n50 150 l\n50 100 l\n0 100 l\n",
       "+ 0,50: l50,50 l50,-50 l-50,-50 l-50,50 l0,50\n100x100"},
      // A bridge travelled out and back pinches the contour into two.
      {"Pinch",
       "0 0 m\n100 0 l\n100 50 l\n200 50 l\n200 0 l\n300 0 l\n300 100 l\n200 100 l\n"
       "200 50 l\n100 50 l\n100 100 l\n0 100 l\n",
       "+ -50,0: l-50,-50 l-150,-50 l-150,50 l-50,50 l-50,0\n"
       "+ 50,0: l50,50 l150,50 l150,-50 l50,-50 l50,0\n300x100"},
      // A contour that is nothing but a spike is gone.
      {"OnlyASpike", "0 0 m\n10 0 l\n0 0 l\n10 0 l\n", "0x0"},
      // The top spike decides the first orientation; once it is cut the
      // contour measures the other way, so its walk turns it around before
      // it goes on, and the bottom spike goes too.
      {"SpikesAcrossATurn",
       "10 10 m\n5 10 l\n5 20 l\n5 10 l\n0 10 l\n0 0 l\n3 0 l\n3 -5 l\n3 0 l\n10 0 l\n"
       "10 10 l\nf\n",
       "+ -2,-5: l-5,-5 l-5,5 l0,5 l5,5 l5,-5 l-2,-5\n10x10"},
  };
}

// Nested squares keep both contours: the outer one clockwise, the inner
// one counter-clockwise, whatever directions and order the file used.
std::vector<FileCase> NestingCases() {
  const std::string outer_ccw = "0 0 m\n100 0 l\n100 100 l\n0 100 l\n";
  const std::string outer_cw = "0 0 m\n0 100 l\n100 100 l\n100 0 l\n";
  const std::string inner_ccw = "25 25 m\n75 25 l\n75 75 l\n25 75 l\n";
  const std::string inner_cw = "25 25 m\n25 75 l\n75 75 l\n75 25 l\n";
  const std::string outer = "+ -50,-50: l-50,50 l50,50 l50,-50 l-50,-50";
  const std::string inner = "- -25,-25: l25,-25 l25,25 l-25,25 l-25,-25";
  const std::string outer_first = inner + "\n" + outer + "\n100x100";  // newest first
  const std::string inner_first = outer + "\n" + inner + "\n100x100";
  return {
      {"NestedCcwCcw", outer_ccw + inner_ccw, outer_first},
      {"NestedCcwCw", outer_ccw + inner_cw, outer_first},
      {"NestedCwCcw", outer_cw + inner_ccw, outer_first},
      {"NestedCwCw", outer_cw + inner_cw, outer_first},
      {"NestedInnerFirst", inner_cw + outer_cw, inner_first},
  };
}

// The comma-decimal locale the process is switched to: generated by
// scripts/install-deps.
std::string CommaDecimalLocale() {
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "ru_RU.UTF-8", "fr_FR.UTF-8"}) {
    if (std::setlocale(LC_ALL, name) != nullptr) {
      const bool comma = std::localeconv()->decimal_point[0] == ',';
      std::setlocale(LC_ALL, "C");
      if (comma) {
        return name;
      }
    }
  }
  return "";
}

class AIReaderTest : public ::testing::TestWithParam<std::tuple<bool, FileCase>> {
 protected:
  void SetUp() override {
    if (std::get<0>(GetParam())) {
      const std::string locale = CommaDecimalLocale();
      ASSERT_FALSE(locale.empty()) << "no comma-decimal locale: run scripts/install-deps";
      ASSERT_NE(std::setlocale(LC_ALL, locale.c_str()), nullptr);
      // The locale is one that would misread "3.5" through the C library.
      float misread = 0;
      ASSERT_EQ(std::sscanf("3.5", "%f", &misread), 1);
      ASSERT_EQ(misread, 3.0f);
    }
  }
  void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_P(AIReaderTest, ReadsTheFileAsExpected) {
  const FileCase& c = std::get<1>(GetParam());
  const Loaded loaded = Load(c.text);
  ASSERT_NE(loaded.symbol, nullptr);
  const bool usable = c.expected != "0x0";
  EXPECT_EQ(loaded.code, usable ? 0 : Errors::kBadFormat);
  EXPECT_EQ(Describe(*loaded.symbol), c.expected);
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<bool, FileCase>>& param) {
  return std::string(std::get<1>(param.param).name) +
         (std::get<0>(param.param) ? "CommaLocale" : "");
}

INSTANTIATE_TEST_SUITE_P(Table, AIReaderTest,
                         ::testing::Combine(::testing::Bool(), ::testing::ValuesIn(FileCases())),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(Nesting, AIReaderTest,
                         ::testing::Combine(::testing::Bool(), ::testing::ValuesIn(NestingCases())),
                         CaseName);

// Files that hold no usable contour, or numbers beyond single precision,
// give code 6 and a symbol without contours; the caller releases it.
TEST(AIReaderFailureTest, MalformedFilesGiveBadFormat) {
  const std::string huge = "1" + std::string(50, '0');
  const std::string cases[] = {
      "",
      "%!PS-Adobe-3.0\n%%EOF\n",
      "0 0 m\n0 0 m\n0 0 m\n",
      "0 0 m\n0 0 l\n0 0 l\n0 0 l\n",
      "100 0 l\n100 100 l\n0 100 l\n",
      std::string("0 0 m\n100 0 l\n") + '\0' + " 100 100 l\n0 100 l\n",
      "0 0 m\n" + huge + " 0 l\n" + huge + " 100 l\n0 100 l\n",
      std::string(5000, '\xff'),
  };
  AISymbol* const head_before = AISymbol::First();
  for (const std::string& text : cases) {
    Loaded loaded = Load(text);
    ASSERT_NE(loaded.symbol, nullptr);
    EXPECT_EQ(loaded.code, Errors::kBadFormat) << text;
    EXPECT_EQ(loaded.symbol->contours, nullptr);
    EXPECT_EQ(AISymbol::First(), loaded.symbol.get());
    EXPECT_EQ(loaded.symbol->ReferenceCount(), 1);
  }
  EXPECT_EQ(AISymbol::First(), head_before);
}

// Line nodes on a small grid of points, many of them shared and repeated:
// the clean-up finishes, and what it leaves is closed.
TEST(AIReaderFailureTest, TangledPathsFinish) {
  std::mt19937 random(4);
  std::uniform_int_distribution<int> coordinate(0, 3);
  std::uniform_int_distribution<int> kind(0, 19);
  for (int round = 0; round < 6; ++round) {
    std::string text;
    for (int line = 0; line < 2000; ++line) {
      const int k = kind(random);
      text += std::to_string(coordinate(random) * 10) + " " +
              std::to_string(coordinate(random) * 10) +
              (k == 0   ? " m\n"
               : k == 1 ? " h\n"
                        : " l\n");
    }
    Loaded loaded = Load("0 0 m\n" + text);
    ASSERT_NE(loaded.symbol, nullptr);
    ASSERT_TRUE(loaded.code == 0 || loaded.code == Errors::kBadFormat) << loaded.code;
    for (const FloatContour* contour = loaded.symbol->contours.get(); contour != nullptr;
         contour = contour->next.get()) {
      const FloatPoint end = contour->LastNode()->EndPoint();
      EXPECT_EQ(end.x, contour->start_x);
      EXPECT_EQ(end.y, contour->start_y);
      EXPECT_NE(contour->orientation, 0);
    }
  }
}

// A file of many small contours side by side, as outlined text makes: the
// contours whose bounds the ray from a top point cannot meet cost nothing,
// so the file is read in full.
TEST(AIReaderNestingTest, ManyContoursSideBySideAreRead) {
  constexpr int kColumns = 200;
  constexpr int kRows = 100;
  std::string text;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const std::string x0 = std::to_string(column * 3);
      const std::string x1 = std::to_string(column * 3 + 2);
      const std::string y0 = std::to_string(row * 3);
      const std::string y1 = std::to_string(row * 3 + 2);
      // Every other square runs the other way round.
      const std::string& xa = (row + column) % 2 == 0 ? x0 : x1;
      const std::string& xb = (row + column) % 2 == 0 ? x1 : x0;
      text += xa + " " + y0 + " m\n" + xb + " " + y0 + " l\n" + xb + " " + y1 + " l\n" + xa + " " +
              y1 + " l\nf\n";
    }
  }
  const Loaded loaded = Load(text);
  ASSERT_EQ(loaded.code, 0);
  int contours = 0;
  for (const FloatContour* contour = loaded.symbol->contours.get(); contour != nullptr;
       contour = contour->next.get()) {
    ++contours;
    EXPECT_EQ(contour->orientation, 1);
  }
  EXPECT_EQ(contours, kColumns * kRows);
  EXPECT_EQ(loaded.symbol->width, kColumns * 3 - 1);
  EXPECT_EQ(loaded.symbol->height, kRows * 3 - 1);
}

// Nesting depth as the upward-ray test of the contour nodes decides it, one
// contour after the other, on contours that share no edge.
std::vector<std::int32_t> ReferenceOrientations(
    const std::vector<std::vector<std::vector<float>>>& file_contours) {
  std::vector<std::unique_ptr<FloatContour>> list;  // newest first
  for (auto it = file_contours.rbegin(); it != file_contours.rend(); ++it) {
    const std::vector<std::vector<float>>& points = *it;
    auto contour = std::make_unique<FloatContour>(points[0][0], points[0][1]);
    for (std::size_t i = 1; i < points.size(); ++i) {
      const std::vector<float>& v = points[i];
      if (v.size() == 6) {
        contour->AppendNode(std::make_unique<FloatBezier>(v[0], v[1], v[2], v[3], v[4], v[5]));
      } else {
        contour->AppendNode(std::make_unique<FloatVector>(v[0], v[1]));
      }
    }
    if (contour->Validate()) {
      contour->ComputeOrientation();
      list.push_back(std::move(contour));
    }
  }
  std::vector<std::int32_t> orientations;
  for (auto& contour : list) {
    FloatPoint top{contour->start_x, contour->start_y};
    float ymax = contour->start_y;
    for (const FloatNode* node = contour->first.get(); node != nullptr; node = node->next.get()) {
      if (node->MaxY() > ymax) {
        ymax = node->MaxY();
        top = node->TopPoint();
      }
    }
    bool even = true;
    for (const auto& other : list) {
      if (other == contour) {
        continue;
      }
      FloatPoint s{other->start_x, other->start_y};
      for (const FloatNode* node = other->first.get(); node != nullptr; node = node->next.get()) {
        if (node->CrossesRayUp(top.x, top.y, s.x, s.y, other->first.get())) {
          even = !even;
        }
        s = node->EndPoint();
      }
    }
    if (even ? contour->orientation < 0 : contour->orientation > 0) {
      contour->Reverse();
    }
    orientations.push_back(contour->orientation);
  }
  return orientations;
}

// Contours whose vertices share few x values, so that rays from top points
// often meet vertices of other contours: the reader orients them as the
// node's own ray test does.
TEST(AIReaderNestingTest, RaysThroughVerticesCountAsTheNodesDecide) {
  std::mt19937 random(11);
  std::uniform_int_distribution<int> column(0, 3);
  std::uniform_int_distribution<int> contour_count(2, 6);
  std::uniform_int_distribution<int> node_count(3, 7);
  std::uniform_int_distribution<int> curve(0, 4);
  for (int round = 0; round < 300; ++round) {
    // Every point at its own height: no two segments alike.
    std::vector<int> heights(200);
    for (std::size_t i = 0; i < heights.size(); ++i) {
      heights[i] = static_cast<int>(i) * 3;
    }
    std::shuffle(heights.begin(), heights.end(), random);
    std::size_t next_height = 0;
    const auto point = [&] {
      return std::vector<float>{static_cast<float>(column(random) * 10),
                                static_cast<float>(heights[next_height++])};
    };
    std::vector<std::vector<std::vector<float>>> file_contours;
    std::string text;
    const int contours = contour_count(random);
    for (int c = 0; c < contours; ++c) {
      std::vector<std::vector<float>> points{point()};
      text += std::to_string(points[0][0]) + " " + std::to_string(points[0][1]) + " m\n";
      const int nodes = node_count(random);
      for (int n = 0; n < nodes; ++n) {
        std::vector<float> v = point();
        if (curve(random) == 0) {
          const std::vector<float> c1 = point();
          const std::vector<float> c2 = point();
          v = {c1[0], c1[1], c2[0], c2[1], v[0], v[1]};
        }
        for (const float value : v) {
          text += std::to_string(value) + " ";
        }
        text += v.size() == 6 ? "c\n" : "l\n";
        points.push_back(v);
      }
      file_contours.push_back(points);
    }
    const Loaded loaded = Load(text);
    ASSERT_EQ(loaded.code, 0) << text;
    std::vector<std::int32_t> read;
    for (const FloatContour* contour = loaded.symbol->contours.get(); contour != nullptr;
         contour = contour->next.get()) {
      read.push_back(contour->orientation);
    }
    ASSERT_EQ(read, ReferenceOrientations(file_contours)) << text;
  }
}

// A plain reading of the clean-up, for comparison with the reader's indexed
// one: contours as the file makes them, validated, then each contour walks
// its straight segments and looks for a match in itself and the contours
// after it, node by node. A segment is its own match when its contour now
// runs against the walk's orientation: the contour is turned around.
class ReferenceReader {
 public:
  // The symbol the reader should make of `lines` (path lines only).
  SymbolPtr Read(const std::vector<std::vector<float>>& lines, std::int32_t& code) {
    ReadLines(lines);
    for (auto it = list_.begin(); it != list_.end();) {
      if ((*it)->Validate()) {
        (*it)->ComputeOrientation();
        ++it;
      } else {
        it = list_.erase(it);
      }
    }
    if (!list_.empty()) {
      RemoveSharedEdges();
    }
    SymbolPtr symbol = AISymbol::Create();
    code = list_.empty() ? Errors::kBadFormat : 0;
    if (code != 0) {
      return symbol;
    }
    Orient();
    Centre(*symbol);
    return symbol;
  }

 private:
  using Nodes = std::vector<std::unique_ptr<FloatNode>>;

  void ReadLines(const std::vector<std::vector<float>>& lines) {
    FloatContour* open = nullptr;
    for (const std::vector<float>& v : lines) {
      if (v.size() == 3) {  // x y m
        list_.insert(list_.begin(), std::make_unique<FloatContour>(v[0], v[1]));
        open = list_.front().get();
      } else if (v.size() == 2 && open != nullptr) {
        open->AppendNode(std::make_unique<FloatVector>(v[0], v[1]));
      } else if (v.size() == 6 && open != nullptr) {
        open->AppendNode(std::make_unique<FloatBezier>(v[0], v[1], v[2], v[3], v[4], v[5]));
      } else {
        open = nullptr;
      }
    }
  }

  static Nodes Take(FloatContour& contour) {
    Nodes nodes;
    while (contour.first != nullptr) {
      std::unique_ptr<FloatNode> next = std::move(contour.first->next);
      nodes.push_back(std::move(contour.first));
      contour.first = std::move(next);
    }
    return nodes;
  }

  static void Give(FloatContour& contour, Nodes& nodes, FloatPoint start) {
    contour.start_x = start.x;
    contour.start_y = start.y;
    for (auto& node : nodes) {
      contour.AppendNode(std::move(node));
    }
  }

  std::size_t PositionOf(const FloatContour* contour) const {
    for (std::size_t i = 0; i < list_.size(); ++i) {
      if (list_[i].get() == contour) {
        return i;
      }
    }
    return list_.size();
  }

  void Remove(const FloatContour* contour) { list_.erase(list_.begin() + PositionOf(contour)); }

  bool Finish(FloatContour& contour) {
    if (!contour.Validate()) {
      Remove(&contour);
      return false;
    }
    contour.ComputeOrientation();
    return true;
  }

  void RemoveSharedEdges() {
    FloatContour* c = list_.front().get();
    while (c != nullptr) {
      const std::size_t at = PositionOf(c);
      next_ = at + 1 < list_.size() ? list_[at + 1].get() : nullptr;
      const std::int32_t oc = c->orientation;
      int walks = 0;
      while (Step(*c, oc) == Outcome::kAgain) {
        if (++walks > 100000) {
          ADD_FAILURE() << "the walk of a contour does not end";
          return;
        }
      }
      c = next_;
    }
  }

  enum class Outcome { kAgain, kDone, kGone };

  // One walk of c: finds the first match and resolves it.
  Outcome Step(FloatContour& c, std::int32_t oc) {
    FloatPoint p{c.start_x, c.start_y};
    for (FloatNode* n = c.first.get(); n != nullptr; n = n->next.get()) {
      const FloatPoint q = n->EndPoint();
      if (n->kind == FloatNode::kLine) {
        for (std::size_t d_at = PositionOf(&c); d_at < list_.size(); ++d_at) {
          FloatContour& d = *list_[d_at];
          const bool same = d.orientation == oc;
          FloatPoint s{d.start_x, d.start_y};
          for (FloatNode* m = d.first.get(); m != nullptr; m = m->next.get()) {
            const FloatPoint e = m->EndPoint();
            const bool match =
                m->kind == FloatNode::kLine && (same ? (s == q && e == p) : (s == p && e == q));
            if (match) {
              return Resolve(c, oc, *n, d, *m);
            }
            s = e;
          }
        }
      }
      p = q;
    }
    return Outcome::kDone;
  }

  Outcome Resolve(FloatContour& c, std::int32_t oc, FloatNode& n, FloatContour& d, FloatNode& m) {
    if (d.orientation != oc) {
      d.Reverse();
      return Outcome::kAgain;
    }
    if (&d != &c) {
      Nodes mine = Take(c);
      Nodes theirs = Take(d);
      std::size_t i = 0;
      while (mine[i].get() != &n) {
        ++i;
      }
      std::size_t j = 0;
      while (theirs[j].get() != &m) {
        ++j;
      }
      Nodes joined;
      for (std::size_t k = 0; k < i; ++k) {
        joined.push_back(std::move(mine[k]));
      }
      for (std::size_t k = j + 1; k < theirs.size(); ++k) {
        joined.push_back(std::move(theirs[k]));
      }
      for (std::size_t k = 0; k < j; ++k) {
        joined.push_back(std::move(theirs[k]));
      }
      for (std::size_t k = i + 1; k < mine.size(); ++k) {
        joined.push_back(std::move(mine[k]));
      }
      Give(c, joined, FloatPoint{c.start_x, c.start_y});
      if (next_ == &d) {
        const std::size_t at = PositionOf(&d);
        next_ = at + 1 < list_.size() ? list_[at + 1].get() : nullptr;
      }
      Remove(&d);
      return Outcome::kAgain;
    }
    Nodes ring = Take(c);
    const std::size_t count = ring.size();
    std::size_t i = 0;
    while (ring[i].get() != &n) {
      ++i;
    }
    std::size_t j = 0;
    while (ring[j].get() != &m) {
      ++j;
    }
    if ((i + 1) % count == j || (j + 1) % count == i) {
      // Spike: R is the node before the pair, the contour restarts after it.
      const std::size_t pair_first = (i + 1) % count == j ? i : j;
      Nodes kept;
      for (std::size_t k = pair_first + 2; k < pair_first + count; ++k) {
        kept.push_back(std::move(ring[k % count]));
      }
      if (kept.empty()) {
        Remove(&c);
        return Outcome::kGone;
      }
      const FloatPoint start = kept.back()->EndPoint();
      Give(c, kept, start);
      return Finish(c) ? Outcome::kAgain : Outcome::kGone;
    }
    Nodes loop;
    for (std::size_t k = (i + 1) % count; k != j; k = (k + 1) % count) {
      loop.push_back(std::move(ring[k]));
    }
    Nodes rest;
    for (std::size_t k = (j + 1) % count; k != i; k = (k + 1) % count) {
      rest.push_back(std::move(ring[k]));
    }
    list_.push_back(std::make_unique<FloatContour>());
    FloatContour& split = *list_.back();
    const FloatPoint loop_start = loop.back()->EndPoint();
    Give(split, loop, loop_start);
    if (Finish(split) && next_ == nullptr) {
      next_ = &split;
    }
    const FloatPoint start = rest.back()->EndPoint();
    Give(c, rest, start);
    return Finish(c) ? Outcome::kAgain : Outcome::kGone;
  }

  void Orient() {
    for (auto& contour : list_) {
      FloatPoint top{contour->start_x, contour->start_y};
      float ymax = contour->start_y;
      for (const FloatNode* n = contour->first.get(); n != nullptr; n = n->next.get()) {
        if (n->MaxY() > ymax) {
          ymax = n->MaxY();
          top = n->TopPoint();
        }
      }
      bool even = true;
      for (const auto& other : list_) {
        if (other == contour) {
          continue;
        }
        FloatPoint s{other->start_x, other->start_y};
        for (const FloatNode* n = other->first.get(); n != nullptr; n = n->next.get()) {
          if (n->CrossesRayUp(top.x, top.y, s.x, s.y, other->first.get())) {
            even = !even;
          }
          s = n->EndPoint();
        }
      }
      if (even ? contour->orientation < 0 : contour->orientation > 0) {
        contour->Reverse();
      }
    }
  }

  void Centre(AISymbol& symbol) {
    float min_x = list_.front()->start_x;
    float max_x = min_x;
    float min_y = list_.front()->start_y;
    float max_y = min_y;
    for (const auto& contour : list_) {
      min_x = std::min(min_x, contour->start_x);
      max_x = std::max(max_x, contour->start_x);
      min_y = std::min(min_y, contour->start_y);
      max_y = std::max(max_y, contour->start_y);
      for (const FloatNode* n = contour->first.get(); n != nullptr; n = n->next.get()) {
        min_x = std::min(min_x, n->MinX());
        max_x = std::max(max_x, n->MaxX());
        min_y = std::min(min_y, n->MinY());
        max_y = std::max(max_y, n->MaxY());
      }
    }
    const auto dx =
        static_cast<float>(-(static_cast<double>(min_x) + static_cast<double>(max_x)) / 2);
    const auto dy =
        static_cast<float>(-(static_cast<double>(min_y) + static_cast<double>(max_y)) / 2);
    std::unique_ptr<FloatContour>* link = &symbol.contours;
    for (auto& contour : list_) {
      contour->start_x += dx;
      contour->start_y += dy;
      for (FloatNode* n = contour->first.get(); n != nullptr; n = n->next.get()) {
        n->Offset(dx, dy);
      }
      *link = std::move(contour);
      link = &(*link)->next;
    }
    symbol.width = max_x - min_x;
    symbol.height = max_y - min_y;
  }

  std::vector<std::unique_ptr<FloatContour>> list_;  // newest first
  FloatContour* next_ = nullptr;
};

// Paths over a few grid points, so that segments are shared and repeated
// in every way: the reader gives what the plain reading gives.
TEST(AIReaderCleanUpTest, SharedEdgesGoAsThePlainReadingHasIt) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> coordinate(0, 2);
  std::uniform_int_distribution<int> kind(0, 24);
  std::uniform_int_distribution<int> length(4, 120);
  int merged = 0;
  for (int round = 0; round < 800; ++round) {
    std::vector<std::vector<float>> lines;
    std::string text;
    const int count = length(random);
    for (int l = 0; l < count; ++l) {
      const int k = kind(random);
      const auto x = static_cast<float>(coordinate(random) * 10);
      const auto y = static_cast<float>(coordinate(random) * 10);
      if (l == 0 || k < 2) {
        lines.push_back({x, y, 0});
        text += std::to_string(x) + " " + std::to_string(y) + " m\n";
      } else if (k == 2) {
        lines.push_back({});
        text += "f\n";
      } else if (k == 3) {
        const auto cx = static_cast<float>(coordinate(random) * 10 + 5);
        lines.push_back({cx, y, x, cx, x, y});
        text += std::to_string(cx) + " " + std::to_string(y) + " " + std::to_string(x) + " " +
                std::to_string(cx) + " " + std::to_string(x) + " " + std::to_string(y) + " c\n";
      } else {
        lines.push_back({x, y});
        text += std::to_string(x) + " " + std::to_string(y) + " l\n";
      }
    }
    const Loaded loaded = Load(text);
    std::int32_t code = -1;
    const SymbolPtr expected = ReferenceReader().Read(lines, code);
    ASSERT_EQ(loaded.code, code) << text;
    ASSERT_EQ(Describe(*loaded.symbol), Describe(*expected)) << text;
    merged += loaded.code == 0 ? 1 : 0;
  }
  EXPECT_GT(merged, 200);
}

}  // namespace
}  // namespace captrix
