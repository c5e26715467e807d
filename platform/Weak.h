#pragma once

#include <memory>

namespace orchard {

// Shared by an object and every handle to it; the object resets it when it is destroyed.
struct LifeToken {};

// A handle to a game object or component that tells when its target is gone, so nothing in
// the game ever holds a pointer that can dangle.
template <class T> class Weak {
public:
    Weak() = default;
    Weak(T* target, const std::shared_ptr<LifeToken>& token) : target(target), token(token) {}

    T* get() const { return token.expired() ? nullptr : target; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Weak& other) const { return get() == other.get(); }

private:
    T* target = nullptr;
    std::weak_ptr<LifeToken> token;
};

} // namespace orchard
