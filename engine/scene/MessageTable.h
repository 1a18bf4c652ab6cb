#pragma once
// The operations a component answers by name (scheduled calls, animation
// events, SendMessage) as one table that both runs them and names them, so a
// misspelt name is caught where the call is bound: Invoke and InvokeRepeating
// log a name the table lacks at once ("no such operation"), instead of the
// call doing nothing when it comes due.
//
// A component declares its own table with a static function; ComponentT finds
// it, dispatches through it and answers Component::AnswersMessage from it:
//
//   class Drone : public engine::ComponentT<Drone> {
//    public:
//     static const engine::MessageTable<Drone>& Messages();
//     ...
//   };
//   const engine::MessageTable<Drone>& Drone::Messages() {
//     static const engine::MessageTable<Drone> table{{"CheckFire", &Drone::CheckFire}, {"Leave",
//     &Drone::Leave}}; return table;
//   }
//
// An operation that needs its argument turned into something else first takes
// a plain function of the component and the argument (a lambda without
// captures, which may use the class's private members):
//
//   {"PlayAudio", [](Zombie& z, const engine::MessageArg& a) { z.PlayAudio(AudioLibrary::Get(a.stringValue));
//   }}
//
// The table is fixed program data (built once, never changed), not process
// state: nothing in it needs a reset between games.
#include <initializer_list>
#include <string_view>
#include <vector>

#include "engine/scene/MessageArg.h"

namespace engine {

template <class T>
class MessageTable {
 public:
  struct Entry {
    Entry(std::string_view n, void (T::*f)()) : name(n), plain(f) {}
    Entry(std::string_view n, void (T::*f)(const MessageArg&)) : name(n), withArg(f) {}
    Entry(std::string_view n, void (*f)(T&, const MessageArg&)) : name(n), adapter(f) {}
    std::string_view name;
    void (T::*plain)() = nullptr;
    void (T::*withArg)(const MessageArg&) = nullptr;
    void (*adapter)(T&, const MessageArg&) = nullptr;
  };

  MessageTable(std::initializer_list<Entry> entries) : entries_(entries) {}

  /// Runs the operation called `name` on `self`; false when the table has none.
  bool Dispatch(T& self, std::string_view name, const MessageArg& arg) const {
    for (const Entry& e : entries_) {
      if (e.name != name) continue;
      if (e.plain) {
        (self.*e.plain)();
      } else if (e.withArg) {
        (self.*e.withArg)(arg);
      } else {
        e.adapter(self, arg);
      }
      return true;
    }
    return false;
  }
  bool Knows(std::string_view name) const {
    for (const Entry& e : entries_)
      if (e.name == name) return true;
    return false;
  }
  std::vector<std::string_view> Names() const {
    std::vector<std::string_view> out;
    for (const Entry& e : entries_) out.push_back(e.name);
    return out;
  }

 private:
  std::vector<Entry> entries_;
};

}  // namespace engine
