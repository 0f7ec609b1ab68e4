#pragma once
// The storage of one Value in the room of a text alone. A text is held as the std::string itself; any other
// kind keeps its kind in the word where a text keeps the address of its characters (its own buffer or the
// heap), which never holds a number as small as a kind. A value is so 32 bytes, where a variant takes 40 (the
// text and an index rounded up), and each object's values take a fifth less memory to fill, walk and free.
#include "mobile/values/DateTime.h"
#include "mobile/values/Decimal.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#if !defined(__GLIBCXX__)
#error "a value's kind is read from the first word of its text, as this standard library lays a text out"
#endif

namespace mobile {

class ValueStorage {
public:
    // The kinds in the order of ValueKind.
    template <class T>
    static constexpr std::uintptr_t kindOf() {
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

    ValueStorage() noexcept { scalar_.kind = 0; }
    template <class T, class... A>
    explicit ValueStorage(std::in_place_type_t<T>, A&&... a) {
        if constexpr (std::is_same_v<T, std::string>)
            makeText(Scalar{}, std::forward<A>(a)...);
        else
            putScalar<T>(std::forward<A>(a)...);
    }
    ValueStorage(const ValueStorage& o) {
        if (o.holdsText())
            makeText(Scalar{}, o.text_);
        else
            scalar_ = o.scalar_;
    }
    ValueStorage(ValueStorage&& o) noexcept {
        if (o.holdsText())
            std::construct_at(&text_, std::move(o.text_));
        else
            scalar_ = o.scalar_;
    }
    ~ValueStorage() { dropText(); }

    ValueStorage& operator=(const ValueStorage& o) {
        if (this == &o) return *this;
        if (!o.holdsText()) {
            dropText();
            scalar_ = o.scalar_;
        } else if (holdsText()) {
            text_ = o.text_;
        } else {
            const Scalar kept = scalar_;
            makeText(kept, o.text_);
        }
        return *this;
    }
    ValueStorage& operator=(ValueStorage&& o) noexcept {
        if (this == &o) return *this;
        if (!o.holdsText()) {
            dropText();
            scalar_ = o.scalar_;
        } else if (holdsText()) {
            text_ = std::move(o.text_);
        } else {
            std::construct_at(&text_, std::move(o.text_));
        }
        return *this;
    }

    std::size_t index() const noexcept {
        const std::uintptr_t word = firstWord();
        return word < kTagLimit ? static_cast<std::size_t>(word) : kText;
    }

    template <class T>
    T* get_if() noexcept {
        if (index() != kindOf<T>()) return nullptr;
        if constexpr (std::is_same_v<T, std::string>)
            return &text_;
        else
            return std::launder(reinterpret_cast<T*>(scalar_.bytes));
    }
    template <class T>
    const T* get_if() const noexcept {
        return const_cast<ValueStorage*>(this)->get_if<T>();
    }

    // A T made from `a` in place of the held value. Should a text's memory not be had, the value held stays.
    template <class T, class... A>
    void emplace(A&&... a) {
        if constexpr (std::is_same_v<T, std::string>) {
            if (holdsText()) {
                std::string made(std::forward<A>(a)...);
                text_ = std::move(made);
            } else {
                const Scalar kept = scalar_;
                makeText(kept, std::forward<A>(a)...);
            }
        } else {
            dropText();
            if constexpr (std::is_same_v<T, std::monostate>)
                scalar_.kind = 0;
            else
                putScalar<T>(std::forward<A>(a)...);
        }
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
                return text_ == o.text_;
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
    static constexpr std::uintptr_t kText = 5;
    static constexpr std::uintptr_t kTagLimit = 16;
    struct Scalar {
        std::uintptr_t kind;
        alignas(8) unsigned char bytes[sizeof(std::string) - sizeof(std::uintptr_t)];
    };

    std::uintptr_t firstWord() const noexcept {
        std::uintptr_t word;
        std::memcpy(&word, static_cast<const void*>(this), sizeof word);
        return word;
    }
    // No kind is ever stored as the tag kText (a text is the string itself): one comparison tells a text.
    bool holdsText() const noexcept { return firstWord() >= kTagLimit; }
    // Inline wherever a value is written: row reads write every column of every row, over values that hold no text.
    [[gnu::always_inline]] void dropText() noexcept {
        if (holdsText()) std::destroy_at(&text_);
    }
    // Over storage that holds no text. A text that fails to be made leaves `otherwise`, not a half-made text whose
    // first word would read as one.
    template <class... A>
    void makeText(const Scalar& otherwise, A&&... a) {
        try {
            std::construct_at(&text_, std::forward<A>(a)...);
        } catch (...) {
            scalar_ = otherwise;
            throw;
        }
    }
    template <class T, class... A>
    void putScalar(A&&... a) noexcept {
        static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
        static_assert(sizeof(T) <= sizeof(Scalar::bytes) && alignof(T) <= 8);
        static_assert(kindOf<T>() != kText && kindOf<T>() < kTagLimit, "holdsText() reads any other tag as no text");
        scalar_.kind = kindOf<T>();
        std::construct_at(reinterpret_cast<T*>(scalar_.bytes), std::forward<A>(a)...);
    }
    template <class T>
    bool same(const ValueStorage& o) const {
        return *get_if<T>() == *o.get_if<T>();
    }

    union {
        std::string text_;
        Scalar scalar_;
    };
};

static_assert(sizeof(ValueStorage) == sizeof(std::string), "a value is the room of a text");

}  // namespace mobile
