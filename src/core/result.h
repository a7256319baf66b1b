#pragma once

// A value, or the reason why there is none: the part of std::expected that the program uses.
// std::expected itself needs C++23, and the project builds as C++20 (GCC 12 and its MinGW-w64
// build offer it only under -std=c++23). `return failure(reason);` makes a failed result.

#include <optional>
#include <utility>
#include <variant>

namespace ringlark {

template <class Error>
struct Failure {
  Error error;
};

template <class Error>
[[nodiscard]] Failure<Error> failure(Error error) {
  return {std::move(error)};
}

template <class Value, class Error>
class [[nodiscard]] Result {
 public:
  // Implicit, as std::expected's: `return bytes;` and `return failure(reason);`.
  Result(Value value) : outcome_(std::in_place_index<0>, std::move(value)) {}
  Result(Failure<Error> failed) : outcome_(std::in_place_index<1>, std::move(failed.error)) {}

  bool has_value() const { return outcome_.index() == 0; }
  explicit operator bool() const { return has_value(); }
  // Only with a value; only without one, error().
  const Value& value() const& { return std::get<0>(outcome_); }
  Value&& value() && { return std::get<0>(std::move(outcome_)); }
  const Error& error() const { return std::get<1>(outcome_); }
  Value value_or(Value otherwise) && { return has_value() ? std::move(*this).value() : std::move(otherwise); }

  // As std::expected's: equal to a value only when it holds that value.
  friend bool operator==(const Result& result, const Value& value) {
    return result.has_value() && result.value() == value;
  }

 private:
  std::variant<Value, Error> outcome_;
};

// Success that carries nothing, or the reason for the failure.
template <class Error>
class [[nodiscard]] Result<void, Error> {
 public:
  Result() = default;
  Result(Failure<Error> failed) : error_(std::move(failed.error)) {}

  bool has_value() const { return !error_.has_value(); }
  explicit operator bool() const { return has_value(); }
  const Error& error() const { return *error_; }

 private:
  std::optional<Error> error_;
};

}  // namespace ringlark
