// An internal failure of the user-interface interception, carrying a fixed text that the boundary which
// catches it may replace by its own.
#pragma once

class NativeFailure {
 public:
  explicit NativeFailure(const wchar_t* text) : text_(text) {}
  const wchar_t* text() const { return text_; }

 private:
  const wchar_t* text_;
};
