#pragma once
// An interview frame that only keeps what a screen registers with it, for tests of a screen
// outside the real frame.

#include "ChildForm.h"

#include <functional>

struct TFakeFrame : IInterviewFrame {
  std::function<void(QObject*)> next, back, del;
  std::function<void()> check;
  bool valid = true;
  void SetNextHook(std::function<void(QObject*)> h) override { next = std::move(h); }
  void SetCheckValidHook(std::function<void()> h) override { check = std::move(h); }
  void SetBackHook(std::function<void(QObject*)> h) override { back = std::move(h); }
  void SetDeleteHook(std::function<void(QObject*)> h) override { del = std::move(h); }
  void SetScreenValid(bool v) override { valid = v; }
};
