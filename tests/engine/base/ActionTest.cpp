/*
 * Checks the order in which an Action calls its handlers and what happens when handlers change the
 * list, clear it or invoke it again while it is running. Handlers append to a vector, and the
 * whole sequence is compared, so an extra, missing or misplaced call fails.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Action.h"

namespace engine {
namespace {

TEST(Action, CallsInOrderWithArguments) {
  Action<int, const std::string&> action;
  std::vector<std::string> calls;
  action.Add([&](int n, const std::string& s) { calls.push_back("a" + std::to_string(n) + s); });
  const auto b =
      action.Add([&](int n, const std::string& s) { calls.push_back("b" + std::to_string(n) + s); });
  EXPECT_EQ(action.size(), 2u);
  action.Invoke(1, "x");
  action.Remove(b);
  action.Remove(b);  // twice is harmless
  action.Remove(999);
  action.Invoke(2, "y");
  EXPECT_EQ(calls, (std::vector<std::string>{"a1x", "b1x", "a2y"}));
  EXPECT_EQ(action.size(), 1u);
  // A null handler is not stored and yields handle 0.
  EXPECT_EQ(action.Add(nullptr), 0u);
  EXPECT_EQ(action.size(), 1u);
}

TEST(Action, ChangesDuringInvoke) {
  Action<> action;
  std::vector<std::string> calls;
  // Declared before the first handler, which captures it by reference and reads the real handle
  // only when invoked.
  Action<>::Handle second = 0;
  action.Add([&] {
    calls.push_back("first");
    action.Remove(second);  // removed before its turn: not called
    action.Add([&] { calls.push_back("added"); });
  });
  second = action.Add([&] { calls.push_back("second"); });
  Action<>::Handle self = 0;
  self = action.Add([&] {
    calls.push_back("self");
    action.Remove(self);  // removing itself while running
  });
  action.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "self"}));
  calls.clear();
  action.Invoke();  // the added one runs now, and adds another for later
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
  // The first handler and the two it has added; the one that removed itself is gone.
  EXPECT_EQ(action.size(), 3u);
}

TEST(Action, ClearAndNestedInvokeDuringInvoke) {
  Action<int> action;
  std::vector<int> calls;
  action.Add([&](int depth) {
    calls.push_back(depth);
    if (depth == 0) action.Invoke(1);
  });
  action.Add([&](int depth) {
    calls.push_back(10 + depth);
    if (depth == 0) action.Clear();
  });
  action.Add([&](int depth) { calls.push_back(20 + depth); });
  action.Invoke(0);
  // The nested call runs to its end inside the first handler, giving 1, 11, 21. The outer pass
  // then logs 10 and clears the list, so 20 is not reached.
  EXPECT_EQ(calls, (std::vector<int>{0, 1, 11, 21, 10}));
  EXPECT_TRUE(action.empty());
  action.Invoke(0);
  EXPECT_EQ(calls.size(), 5u);
}

}  // namespace
}  // namespace engine
