#pragma once
#include <cstddef>
#include <string_view>

namespace OstrumEcs::detail {

// Compile-time names taken from the compiler's function signature, so that systems and handler
// bindings can report "AISystem" and "StopBossAI" without repeating the names by hand.
constexpr std::string_view TrimSignature(std::string_view sig, std::string_view marker) {
    auto start = sig.find(marker);
    if (start == std::string_view::npos) return sig;
    start += marker.size();
    auto end = sig.find_first_of(";]", start);
    return sig.substr(start, end - start);
}

constexpr std::string_view LastSegment(std::string_view qualified) {
    // Drop template arguments and a leading '&', then keep what follows the last "::".
    if (!qualified.empty() && qualified.front() == '&') qualified.remove_prefix(1);
    int depth = 0;
    std::size_t cut = 0;
    for (std::size_t i = 0; i < qualified.size(); ++i) {
        char c = qualified[i];
        if (c == '<') ++depth;
        else if (c == '>') --depth;
        else if (depth == 0 && c == ':' && i + 1 < qualified.size() && qualified[i + 1] == ':') cut = i + 2;
    }
    auto tail = qualified.substr(cut);
    auto lt = tail.find('<');
    return lt == std::string_view::npos ? tail : tail.substr(0, lt);
}

template <class T>
constexpr std::string_view ParseTypeName() {
    return LastSegment(TrimSignature(__PRETTY_FUNCTION__, "T = "));
}

template <auto M>
constexpr std::string_view ParseMemberName() {
    std::string_view s = TrimSignature(__PRETTY_FUNCTION__, "M = ");
    // A member pointer chosen through a cast prints as "static_cast<...>(&X::F)" with GCC, and a
    // class in an unnamed namespace as "(anonymous namespace)::X" with clang: only the cast's
    // closing parentheses are dropped.
    auto amp = s.rfind('&');
    if (amp != std::string_view::npos) s = s.substr(amp);
    while (!s.empty() && s.back() == ')') s.remove_suffix(1);
    return LastSegment(s);
}

// A name copied out of the signature into its own constant, so that it is parsed once by the
// compiler and never at run time.
template <std::size_t N>
struct FixedName {
    char Chars[N + 1] = {};

    constexpr explicit FixedName(std::string_view s) {
        for (std::size_t i = 0; i < N; ++i) Chars[i] = s[i];
    }
    constexpr std::string_view View() const { return {Chars, N}; }
};

template <class T>
inline constexpr FixedName<ParseTypeName<T>().size()> TYPE_NAME{ParseTypeName<T>()};

template <auto M>
inline constexpr FixedName<ParseMemberName<M>().size()> MEMBER_NAME{ParseMemberName<M>()};

template <class T>
constexpr std::string_view TypeNameOf() {
    return TYPE_NAME<T>.View();
}

template <auto M>
constexpr std::string_view MemberNameOf() {
    return MEMBER_NAME<M>.View();
}

} // namespace OstrumEcs::detail
