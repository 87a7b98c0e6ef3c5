// Rows of the benchmark table: each row sets what the user's command costs ("ours") beside the
// least work that gives the same result (the limit), on the same data in the same run, at three
// sizes. A row's goal caps ours / limit; a run fails when a gated row is over its goal or not
// run, or when any row's command gives a wrong result.
//
// Each row and size is one Google Benchmark (`--benchmark_filter` takes `<id>/<size>`) that runs
// one iteration of its own rounds: a warm-up round, then rounds until the size's count or the
// row's time budget is reached, ours and the limit one after the other in an order that flips
// every round (a long warm-up is the only round). The table gives the medians of ours, of the
// limit and of the rounds' ratios. A size whose smaller size, grown in proportion, would take
// too long a round is not run.
#pragma once

#include "TempFolder.h"

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace bench {

enum class Measure { Time, Memory };

struct RowDefinition {
    RowDefinition(std::string rowId, std::string rowOperation, std::string rowLimit)
        : id(std::move(rowId)), operation(std::move(rowOperation)), limit(std::move(rowLimit)) {}
    RowDefinition& goalAtMost(double ratio) {
        goal = ratio;
        return *this;
    }
    RowDefinition& gatedFromSize(std::size_t size, std::string why) {
        gatedFrom = size;
        whyShownOnly = std::move(why);
        return *this;
    }
    RowDefinition& shownOnly(std::string why) {
        goal = 0;
        whyShownOnly = std::move(why);
        return *this;
    }
    RowDefinition& growthAtMost(double ratio, std::size_t fromSize) {
        growthGoal = ratio;
        growthFrom = fromSize;
        return *this;
    }
    RowDefinition& inMemory() {
        measure = Measure::Memory;
        return *this;
    }
    RowDefinition& inKeys() {
        keys = true;
        return *this;
    }

    std::string id;            // the benchmark's name, without the size
    std::string operation;     // as the table names it
    std::string limit;         // the limit's work, in words
    double goal = 0;           // ours / limit at most this; 0: the row is shown only
    std::size_t gatedFrom = 0; // the goal holds from this size up; smaller sizes are shown only
    std::string whyShownOnly;  // why the row, or its smaller sizes, are not held to the goal
    // ours(n) / ours(n / 10) at most this where n / 10 >= growthFrom; 0: the growth is shown only
    double growthGoal = 0;
    std::size_t growthFrom = 0;
    Measure measure = Measure::Time;
    bool keys = false; // the size counts registry keys, not playlist entries
};

inline const std::vector<std::size_t> kPlaylistSizes = {10'000, 100'000, 1'000'000};
inline const std::vector<std::size_t> kRegistrySizes = {1'600, 16'000, 160'000};

// The steps of one timed round. The set-up steps and the check are not timed and may be empty.
struct PairSteps {
    using Step = std::function<void()>;
    PairSteps(Step setUpOursStep, Step oursStep, Step setUpLimitStep, Step limitStep,
              Step checkOursStep = {})
        : setUpOurs(std::move(setUpOursStep)), ours(std::move(oursStep)),
          setUpLimit(std::move(setUpLimitStep)), limit(std::move(limitStep)),
          checkOurs(std::move(checkOursStep)) {}
    Step setUpOurs;
    Step ours;
    Step setUpLimit;
    Step limit;
    Step checkOurs; // runs right after ours: whether it gave the right result
};

// What a row's body works with at one size.
class Row {
public:
    explicit Row(std::size_t size) : m_size(size) {}

    std::size_t size() const { return m_size; }
    // A file in this benchmark's own temporary folder.
    std::string file(const std::string& name) const { return m_folder.file(name); }

    // Times ours and the limit in rounds (see above).
    void timePair(const PairSteps& steps);
    // One round of a memory row: ours and the limit in MiB.
    void addValues(double ours, double limit);
    // Something the table says about this size (what was counted, say).
    void remark(std::string text);
    // The command gave a wrong result: the row fails whatever its ratio.
    void wrong(std::string text);
    // The command missed a part of the goal other than the ratio: a gated row is over its goal.
    void missGoal(std::string text);

    // For the runner.
    const std::vector<double>& ours() const { return m_ours; }
    const std::vector<double>& limits() const { return m_limits; }
    const std::vector<double>& ratios() const { return m_ratios; }
    const std::string& remarks() const { return m_remarks; }
    bool isWrong() const { return m_wrong; }
    bool missedGoal() const { return m_missedGoal; }

private:
    std::size_t m_size;
    TempFolder m_folder;
    std::vector<double> m_ours, m_limits, m_ratios;
    std::string m_remarks;
    bool m_wrong = false;
    bool m_missedGoal = false;
};

// Registers the row at each of `sizes`, smallest first.
void addRow(RowDefinition definition, const std::vector<std::size_t>& sizes,
            std::function<void(Row&)> body);

// Runs the rows `argv` selects and prints each as a tab-separated record that
// scripts/bench.sh turns into the table. Non-zero when a gated row is over its goal, not run,
// wrong or failed.
int runRows(int argc, char** argv);

} // namespace bench
