#pragma once

#include <string_view>

#include "engine/Operations.h"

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

}  // namespace velkora::engine
