#pragma once

#include <optional>
#include <string>
#include <utility>

namespace orchard {

// A value or the reason there is none. The core runs without exceptions, so failures
// travel back to the caller as values.
template <class T> class Result {
public:
    Result(T value) : maybeValue(std::move(value)) {}
    static Result failure(std::string why) {
        Result result;
        result.why = std::move(why);
        return result;
    }

    bool ok() const { return maybeValue.has_value(); }
    explicit operator bool() const { return ok(); }
    T& value() { return *maybeValue; }
    const T& value() const { return *maybeValue; }
    T* operator->() { return &*maybeValue; }
    const T* operator->() const { return &*maybeValue; }
    T& operator*() { return *maybeValue; }
    const T& operator*() const { return *maybeValue; }
    const std::string& error() const { return why; }

private:
    Result() = default;
    std::optional<T> maybeValue;
    std::string why;
};

} // namespace orchard
