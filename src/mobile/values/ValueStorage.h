#pragma once
// The storage of one Value in 24 bytes. The last byte tells the kind. A scalar sits in the first 16 bytes; a text
// of up to kShortText bytes sits in the first 22 with its length in the 23rd; a longer text keeps its characters
// in a block of its own (address, length, room). Objects hold one value per attribute, so every byte here is paid
// by each list read to fill, walk and free; most texts (names, codes, streets) fit inside without a block at all.
#include "mobile/values/DateTime.h"
#include "mobile/values/Decimal.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

namespace mobile {

class ValueStorage {
public:
    static constexpr std::size_t kShortText = 22;

    // The kinds in the order of ValueKind.
    template <class T>
    static constexpr unsigned char kindOf() {
        if constexpr (std::is_same_v<T, std::monostate>) return 0;
        if constexpr (std::is_same_v<T, bool>) return 1;
        if constexpr (std::is_same_v<T, std::int32_t>) return 2;
        if constexpr (std::is_same_v<T, std::int64_t>) return 3;
        if constexpr (std::is_same_v<T, char16_t>) return 4;
        if constexpr (std::is_same_v<T, std::string>) return kText;
        if constexpr (std::is_same_v<T, Decimal>) return 6;
        if constexpr (std::is_same_v<T, Date>) return 7;
        if constexpr (std::is_same_v<T, Time>) return 8;
        if constexpr (std::is_same_v<T, DateTime>) return 9;
    }

    ValueStorage() noexcept { setTag(0); }
    explicit ValueStorage(std::string_view text) { putText(text); }
    template <class T, class... A>
    explicit ValueStorage(std::in_place_type_t<T>, A&&... a) noexcept {
        putScalar<T>(std::forward<A>(a)...);
    }
    ValueStorage(const ValueStorage& o) {
        if (o.holdsLongText())
            putText(o.text());
        else
            std::memcpy(raw_, o.raw_, sizeof raw_);
    }
    ValueStorage(ValueStorage&& o) noexcept {
        std::memcpy(raw_, o.raw_, sizeof raw_);
        if (o.holdsLongText()) o.putText({});  // as a moved-from text: empty
    }
    ~ValueStorage() { dropLongText(); }

    ValueStorage& operator=(const ValueStorage& o) {
        if (this == &o) return *this;
        if (o.holdsLongText()) {
            setText(o.text());
        } else {
            dropLongText();
            std::memcpy(raw_, o.raw_, sizeof raw_);
        }
        return *this;
    }
    ValueStorage& operator=(ValueStorage&& o) noexcept {
        if (this == &o) return *this;
        dropLongText();
        std::memcpy(raw_, o.raw_, sizeof raw_);
        if (o.holdsLongText()) o.putText({});
        return *this;
    }

    std::size_t index() const noexcept { return tag() & kKindBits; }
    bool holdsText() const noexcept { return index() == kText; }

    // The held text's bytes (valid while this value lives unchanged); the empty text for any other kind.
    std::string_view text() const noexcept {
        const unsigned char t = tag();
        if (t == kText) return {reinterpret_cast<const char*>(raw_), raw_[kShortSizeAt]};
        if (t == kLongText) return {longData(), longSize()};
        return {};
    }

    // How many bytes from the text's start may be read: the room it sits in, at least its size.
    std::size_t textRoom() const noexcept { return holdsLongText() ? longRoom() : sizeof raw_; }

    template <class T>
    const T* get_if() const noexcept {
        static_assert(!std::is_same_v<T, std::string>, "a text is read through text()");
        if (tag() != kindOf<T>()) return nullptr;
        return std::launder(reinterpret_cast<const T*>(raw_));
    }

    // A text in place of the held value: a text block already held is written over where it has the room. Should
    // a block's memory not be had, the value held stays.
    void setText(std::string_view v) {
        if (holdsLongText() && longRoom() >= v.size()) {
            if (!v.empty()) std::memmove(longData(), v.data(), v.size());
            setLongSize(v.size());
            return;
        }
        if (v.size() <= kShortText) {
            dropLongText();
            putShort(v);
            return;
        }
        char* block = allocate(v.size());
        dropLongText();
        putLong(block, v);
    }
    template <class T, class... A>
    void emplace(A&&... a) noexcept {
        dropLongText();
        if constexpr (std::is_same_v<T, std::monostate>)
            setTag(0);
        else
            putScalar<T>(std::forward<A>(a)...);
    }

    bool operator==(const ValueStorage& o) const {
        const std::size_t k = index();
        if (k != o.index()) return false;
        switch (k) {
            case 0:
                return true;
            case 1:
                return same<bool>(o);
            case 2:
                return same<std::int32_t>(o);
            case 3:
                return same<std::int64_t>(o);
            case 4:
                return same<char16_t>(o);
            case kText:
                return text() == o.text();
            case 6:
                return same<Decimal>(o);
            case 7:
                return same<Date>(o);
            case 8:
                return same<Time>(o);
            default:
                return same<DateTime>(o);
        }
    }

private:
    static constexpr unsigned char kText = 5;
    // A text in a block of its own reads as a text; the high bit alone tells that there is a block to free.
    static constexpr unsigned char kLongText = kText | 0x80;
    static constexpr unsigned char kKindBits = 0x7F;
    static constexpr std::size_t kTagAt = 23, kShortSizeAt = 22, kSizeAt = 8, kRoomAt = 16, kRoomBytes = 7;
    static constexpr std::size_t kLargestRoom = (std::size_t{1} << (8 * kRoomBytes)) - 1;

    unsigned char tag() const noexcept { return raw_[kTagAt]; }
    void setTag(unsigned char t) noexcept { raw_[kTagAt] = t; }
    bool holdsLongText() const noexcept { return tag() == kLongText; }

    template <class W>
    W word(std::size_t at) const noexcept {
        W w;
        std::memcpy(&w, raw_ + at, sizeof w);
        return w;
    }
    char* longData() const noexcept { return word<char*>(0); }
    std::size_t longSize() const noexcept { return word<std::size_t>(kSizeAt); }
    void setLongSize(std::size_t n) noexcept { std::memcpy(raw_ + kSizeAt, &n, sizeof n); }
    std::size_t longRoom() const noexcept {
        std::size_t room = 0;
        std::memcpy(&room, raw_ + kRoomAt, kRoomBytes);  // the low bytes first, as this machine orders a word
        return room;
    }

    static char* allocate(std::size_t n) {
        if (n > kLargestRoom) throw std::length_error("a value's text is too long");
        return static_cast<char*>(::operator new(n));
    }
    // Inline wherever a value is written: row reads write every column of every row, over values that own no block.
    [[gnu::always_inline]] void dropLongText() noexcept {
        if (holdsLongText()) ::operator delete(longData());
    }

    // Over storage that owns no block.
    void putText(std::string_view v) {
        if (v.size() <= kShortText)
            putShort(v);
        else
            putLong(allocate(v.size()), v);
    }
    void putShort(std::string_view v) noexcept {
        if (!v.empty()) std::memmove(raw_, v.data(), v.size());  // the text may be a part of this one
        raw_[kShortSizeAt] = static_cast<unsigned char>(v.size());
        setTag(kText);
    }
    void putLong(char* block, std::string_view v) noexcept {
        std::memcpy(block, v.data(), v.size());
        const std::size_t n = v.size();
        std::memcpy(raw_, &block, sizeof block);
        std::memcpy(raw_ + kSizeAt, &n, sizeof n);
        std::memcpy(raw_ + kRoomAt, &n, kRoomBytes);
        setTag(kLongText);
    }
    template <class T, class... A>
    void putScalar(A&&... a) noexcept {
        static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
        static_assert(sizeof(T) <= kShortSizeAt && alignof(T) <= alignof(std::uint64_t));
        static_assert(kindOf<T>() != kText && kindOf<T>() <= kKindBits);
        std::construct_at(reinterpret_cast<T*>(raw_), std::forward<A>(a)...);
        setTag(kindOf<T>());
    }
    template <class T>
    bool same(const ValueStorage& o) const {
        return *get_if<T>() == *o.get_if<T>();
    }

    alignas(std::uint64_t) unsigned char raw_[24];
};

static_assert(std::endian::native == std::endian::little, "a text block's room is kept in the low bytes of a word");
static_assert(sizeof(ValueStorage) == 24, "a value is 24 bytes");

}  // namespace mobile
