// What a decoder makes of a file, and the one boundary every public decoder runs its
// reader through: a reader raises ParseError (or runs out of memory) anywhere inside, and
// the boundary turns that into an empty result that says which error it was.
#pragma once

#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "parse_error.h"

namespace ui {

// The result of one decode: the value, or an empty value and the error that stopped it.
template <class T>
struct Decoded {
    T value;
    DecodeError error = DecodeError::none;
    std::string message;  // for people; empty when the value decoded

    bool ok() const { return error == DecodeError::none; }
};

namespace detail {

// A failed result. It never throws: when not even the message fits in memory, the kind
// alone tells what happened.
template <class T>
Decoded<T> failed(DecodeError kind, std::string_view message) noexcept {
    Decoded<T> out;
    out.error = kind;
    try {
        out.message = message;
    } catch (const std::bad_alloc&) {
        out.message.clear();
    }
    return out;
}

}  // namespace detail

// Runs read() and returns its result; a ParseError or an allocation failure inside it
// becomes an empty value with the error's kind and message. Other exceptions pass.
template <class Read>
Decoded<std::invoke_result_t<Read&>> guarded(Read&& read) {
    using T = std::invoke_result_t<Read&>;
    try {
        return Decoded<T>{read(), DecodeError::none, {}};
    } catch (const ParseError& e) {
        return detail::failed<T>(e.kind(), e.what());
    } catch (const std::bad_alloc&) {
        return detail::failed<T>(DecodeError::out_of_memory, describe(DecodeError::out_of_memory));
    }
}

}  // namespace ui
