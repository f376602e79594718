#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace velkora::engine {

class GameObject;
class Label;
class Button;
class Animator;

/// Visitor through which a component names its fields for the automation dump
/// ("GameManager.txt_answer") and for naming played animator states.
class FieldReport {
 public:
  virtual ~FieldReport() = default;
  virtual void Object(std::string_view field, const GameObject* object) = 0;
  virtual void Label(std::string_view field, const engine::Label* label) = 0;
  virtual void Button(std::string_view field, const engine::Button* button) = 0;
  virtual void Animator(std::string_view field, const engine::Animator* animator) = 0;
};

/// Public operations of a component by name; an argument, when given, is text.
class Operations {
 public:
  using Handler = std::function<void(const std::string& arg)>;
  virtual ~Operations() = default;
  virtual void Add(std::string_view name, Handler handler) = 0;
  void Add(std::string_view name, std::function<void()> handler) {
    Add(name, Handler([h = std::move(handler)](const std::string&) { h(); }));
  }
};

}  // namespace velkora::engine
