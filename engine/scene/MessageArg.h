#pragma once
// The optional argument of an operation called by name: an animation event,
// a scheduled call or SendMessage.
#include <string>

namespace engine {

class Object;

struct MessageArg {
  enum class Kind { None, Int, Float, String, Object };
  Kind kind = Kind::None;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
  Object* objectValue = nullptr;

  static MessageArg Int(int v) {
    MessageArg a;
    a.kind = Kind::Int;
    a.intValue = v;
    a.floatValue = float(v);
    return a;
  }
  static MessageArg Float(float v) {
    MessageArg a;
    a.kind = Kind::Float;
    a.floatValue = v;
    a.intValue = int(v);
    return a;
  }
  static MessageArg String(std::string v) {
    MessageArg a;
    a.kind = Kind::String;
    a.stringValue = std::move(v);
    return a;
  }
  static MessageArg Obj(Object* o) {
    MessageArg a;
    a.kind = Kind::Object;
    a.objectValue = o;
    return a;
  }
};

}  // namespace engine
