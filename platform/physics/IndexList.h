#pragma once
// A short list of indices (the colliders on a node, the colliders of a body) that keeps its first few
// entries inline: records made and reused as objects come and go take no allocation for their lists, and
// a list that outgrows the inline room moves to the heap and keeps that room when emptied.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <type_traits>

namespace platform::physics {

template <class T, size_t N = 4>
class IndexList {
    static_assert(std::is_trivially_copyable_v<T> && N > 0);

  public:
    IndexList() = default;
    IndexList(const IndexList& other) { *this = other; }
    IndexList& operator=(const IndexList& other) {
        if (this == &other) return *this;
        clear();
        Reserve(other.size_);
        std::copy(other.begin(), other.end(), data_);
        size_ = other.size_;
        return *this;
    }
    // Moves copy the few entries; a heap list changes hands as it is.
    IndexList(IndexList&& other) noexcept { *this = std::move(other); }
    IndexList& operator=(IndexList&& other) noexcept {
        if (this == &other) return *this;
        if (other.heap_) {
            heap_ = std::move(other.heap_);
            data_ = heap_.get();
            capacity_ = other.capacity_;
            size_ = other.size_;
        } else {
            clear();
            std::copy(other.begin(), other.end(), data_);
            size_ = other.size_;
        }
        other.heap_.reset();
        other.data_ = other.inline_;
        other.capacity_ = N;
        other.size_ = 0;
        return *this;
    }

    T* begin() { return data_; }
    T* end() { return data_ + size_; }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + size_; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    size_t capacity() const { return capacity_; }
    T& operator[](size_t i) { return data_[i]; }
    const T& operator[](size_t i) const { return data_[i]; }
    T& back() { return data_[size_ - 1]; }
    const T& back() const { return data_[size_ - 1]; }

    void push_back(T value) {
        if (size_ == capacity_) Reserve(capacity_ * 2);
        data_[size_++] = value;
    }
    void pop_back() { --size_; }
    void clear() { size_ = 0; }
    bool contains(T value) const { return std::find(begin(), end(), value) != end(); }
    // Takes every entry equal to `value` out, keeping the order of the rest.
    void erase(T value) { size_ = static_cast<size_t>(std::remove(begin(), end(), value) - begin()); }

  private:
    void Reserve(size_t capacity) {
        if (capacity <= capacity_) return;
        auto grown = std::make_unique<T[]>(capacity);
        std::copy(begin(), end(), grown.get());
        heap_ = std::move(grown);
        data_ = heap_.get();
        capacity_ = capacity;
    }

    T inline_[N];
    std::unique_ptr<T[]> heap_;
    T* data_ = inline_;
    size_t capacity_ = N;
    size_t size_ = 0;
};

}  // namespace platform::physics
