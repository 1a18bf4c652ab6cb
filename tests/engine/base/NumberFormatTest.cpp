#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/NumberFormat.h"

namespace engine {
namespace {

TEST(NumberFormat, Table) {
  struct Case {
    double v;
    const char* fmt;
    const char* expected;
  };
  const Case cases[] = {
      {1234567, "n0", "1,234,567"},
      {-1500, "n0", "-1,500"},
      {0, "n0", "0"},
      {999, "n0", "999"},
      {1000, "n0", "1,000"},
      {2.5, "n0", "3"},  // half away from zero
      {-2.5, "n0", "-3"},
      {999.5, "n0", "1,000"},            // carry adds a digit and a separator
      {-0.4, "n0", "0"},                 // no "-0"
      {0.49999999999999994, "n0", "0"},  // just below the tie
      {1234.5, "n1", "1,234.5"},
      {1234.56, "n1", "1,234.6"},
      {0.25, "n1", "0.3"},  // exact tie in binary
      {0.35, "n1", "0.3"},  // 0.35 is really 0.34999999999999997...
      {-0.04, "n1", "0.0"},
      {1e21, "N0", "1,000,000,000,000,000,000,000"},
      {0.25, "P0", "25%"},
      {1, "P0", "100%"},
      {0.005, "P0", "1%"},
      {-0.5, "p0", "-50%"},
      {12.345, "P1", "1,234.5%"},
      {5, "00", "05"},
      {123, "00", "123"},
      {-5, "00", "-05"},
      {7.5, "000", "008"},
      {0, "0", "0"},
      {1.5, "x", "1.5"},  // unknown pattern: plain text
      {1.5, "n", "1.5"},
      {1.5, "n99", "1.5"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatNumber(c.v, c.fmt), c.expected) << c.v << " " << c.fmt;
}

TEST(NumberFormat, NonFinite) {
  EXPECT_EQ(FormatNumber(NAN, "n0"), "NaN");
  EXPECT_EQ(FormatNumber(INFINITY, "n0"), "Infinity");
  EXPECT_EQ(FormatNumber(-INFINITY, "P0"), "-Infinity");
}

}  // namespace
}  // namespace engine
