#pragma once
// Data sets made once per size and shared by every benchmark of that size; dropped at the end of the run.
#include <functional>
#include <map>
#include <memory>

namespace benchsupport {

template <class Data>
class SizedSets {
public:
    // The set of size `n`, filled by `fill` the first time it is asked for.
    Data& get(int n, const std::function<void(Data&, int)>& fill) {
        auto& slot = sets_[n];
        if (!slot) {
            slot = std::make_unique<Data>();
            fill(*slot, n);
        }
        return *slot;
    }
    void clear() { sets_.clear(); }

    // The program's one collection of `Data` sets, kept across its benchmarks.
    static SizedSets& shared() {
        static SizedSets s;
        return s;
    }

private:
    std::map<int, std::unique_ptr<Data>> sets_;
};

}  // namespace benchsupport
