/*
 * Small generic helpers over vectors: visiting, random picks, removal, shuffling, choosing the
 * best item and cutting out a range. Random draws go through the engine's generator, whose upper
 * bound is exclusive, so the list size can be passed as it is. PopRandom, Pop, Shift and Shuffle
 * change the list they are given; the others leave it alone and return copies. On an empty list
 * the removing helpers throw, while Random, Min and Max return a default-built T.
 */
#pragma once
#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/core/Random.h"

// Collection helpers. "Random" is the engine's generator: integers in [a, b).
class ListExt {
public:
    template <class Seq, class F>
    static void ForEach(const Seq& sequence, F&& action) {
        // Chosen at compile time: an action that can take an index gets it, counted from 0. One
        // that accepts both forms is called with the index.
        if constexpr (std::is_invocable_v<F, decltype(*std::begin(sequence)), int>) {
            int i = 0;
            for (const auto& item : sequence) action(item, i++);
        } else {
            for (const auto& item : sequence) action(item);
        }
    }

    // A random element other than `except`. With one element, that element; when every
    // element equals `except`, the first one (there is nothing else to give).
    template <class T>
    static T Random(const std::vector<T>& list, const T& except) {
        if (list.empty()) return T{};
        if (list.size() == 1) return list[0];
        // Needed for the loop below, which would never end if no element differed from `except`.
        if (std::all_of(list.begin(), list.end(), [&](const T& v) { return v == except; })) return list[0];
        // Draws again until the pick differs, so the remaining elements keep equal chances; in {1,
        // 2, 2} without 2, it repeats until it hits 1.
        while (true) {
            const T& pick = list[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(list.size())))];
            if (!(pick == except)) return pick;
        }
    }

    // Removal goes by value, not by the drawn position: if index 2 of {5, 7, 5} is drawn, the
    // first 5 goes and {7, 5} remains. T's == must hold between an element and its copy, because
    // erase needs a position that was found.
    template <class T>
    static T PopRandom(std::vector<T>& list) {
        if (list.empty()) throw std::out_of_range("List is empty!");
        if (list.size() == 1) return Pop(list);
        T item = list[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(list.size())))];
        list.erase(std::find(list.begin(), list.end(), item));
        return item;
    }

    // The last element, removing the first element equal to it.
    template <class T>
    static T Pop(std::vector<T>& list) {
        if (list.empty()) throw std::out_of_range("List is empty!");
        // Copied before the erase, which would invalidate a reference. {1, 2, 1} returns 1 and
        // leaves {2, 1}.
        T item = list.back();
        list.erase(std::find(list.begin(), list.end(), item));
        return item;
    }

    // Removes the first element by position; the rest move down one place, so the cost grows with
    // the length of the list.
    template <class T>
    static T Shift(std::vector<T>& list) {
        if (list.empty()) throw std::out_of_range("List is empty!");
        T item = list.front();
        list.erase(list.begin());
        return item;
    }

    // Fisher-Yates shuffle: each position swaps with a random one from itself to the end.
    // Including itself lets an element stay put, which an even shuffle requires. The last position
    // has no choice left and is skipped.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        const int n = static_cast<int>(list.size());
        for (int i = 0; i + 1 < n; ++i) std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(eng::Random::Range(i, n))]);
    }

    // The item with the lowest value below `initValue` (ties keep the earlier one), or T{}.
    template <class T, class V>
    static T Min(const std::vector<T>& sequence, const std::function<V(const T&)>& valueGetter, V initValue) {
        return Best(sequence, valueGetter, initValue, [](const V& a, const V& b) { return a < b; });
    }
    // Values must be strictly above `initValue`: starting from 0 with only negative values gives
    // T{}.
    template <class T, class V>
    static T Max(const std::vector<T>& sequence, const std::function<V(const T&)>& valueGetter, V initValue) {
        return Best(sequence, valueGetter, initValue, [](const V& a, const V& b) { return a > b; });
    }
    // Optional values count only when both the item's value and the running best are present.
    template <class T, class V>
    static T Min(const std::vector<T>& sequence, const std::function<std::optional<V>(const T&)>& valueGetter,
                 std::optional<V> initValue) {
        return BestOptional(sequence, valueGetter, initValue, [](const V& a, const V& b) { return a < b; });
    }
    template <class T, class V>
    static T Max(const std::vector<T>& sequence, const std::function<std::optional<V>(const T&)>& valueGetter,
                 std::optional<V> initValue) {
        return BestOptional(sequence, valueGetter, initValue, [](const V& a, const V& b) { return a > b; });
    }

    // From {A, B, C, D}, start 2 and count 3 give C, D, A with looping and C, D without. A start
    // outside the list or a count of 0 or less gives an empty result.
    template <class T>
    static std::vector<T> SubList(const std::vector<T>& list, int fromIdx, int count, bool allowLoop) {
        std::vector<T> out;
        const int n = static_cast<int>(list.size());
        if (fromIdx < 0 || fromIdx >= n) return out;
        int i = fromIdx;
        while (static_cast<int>(out.size()) < count) {
            out.push_back(list[static_cast<size_t>(i)]);
            ++i;
            if (i >= n) {
                if (!allowLoop) break;
                i = 0;
            }
            // Back at the start after one full lap, so no position is taken twice even when
            // `count` exceeds the list size.
            if (i == fromIdx) break;
        }
        return out;
    }

private:
    // One pass for both Min and Max, with `better` setting the direction. For the lowest of 5, 3,
    // 3 from 10, it takes 5, then the first 3; the second is not strictly lower.
    template <class T, class V, class Better>
    static T Best(const std::vector<T>& seq, const std::function<V(const T&)>& get, V best, Better better) {
        T result{};
        for (const T& item : seq) {
            V v = get(item);
            if (better(v, best)) {
                best = v;
                result = item;
            }
        }
        return result;
    }
    template <class T, class V, class Better>
    static T BestOptional(const std::vector<T>& seq, const std::function<std::optional<V>(const T&)>& get,
                          std::optional<V> best, Better better) {
        T result{};
        for (const T& item : seq) {
            std::optional<V> v = get(item);
            // An empty start value stays empty, since `best` changes only inside this branch, and
            // the result is then T{}.
            if (v && best && better(*v, *best)) {
                best = v;
                result = item;
            }
        }
        return result;
    }
};
