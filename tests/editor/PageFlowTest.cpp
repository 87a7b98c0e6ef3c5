// Where printed lines go on the pages, without a printer: every line once, in order, wholly
// on one page, also for a list far longer than a page position could hold in device pixels.
#include "TableRow.h"
#include "platform/Printer.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using platform::PageFlow;

struct Placed {
    int page;
    double top;
    bool operator==(const Placed&) const = default;
};
void PrintTo(const Placed& p, std::ostream* os) {
    *os << "page " << p.page << " at " << p.top;
}

struct FlowCase : testsupport::TableRow {
    double pageHeight;
    std::vector<double> heights;
    std::vector<Placed> places;
    int pages;
};
class PageFlowTest : public ::testing::TestWithParam<FlowCase> {};

TEST_P(PageFlowTest, PutsEachLineUnderTheLastOrAtTheTopOfTheNextPage) {
    PageFlow flow(GetParam().pageHeight);
    std::vector<Placed> places;
    for (double height : GetParam().heights) {
        const PageFlow::Place at = flow.place(height);
        places.push_back({at.page, at.top});
    }
    EXPECT_EQ(places, GetParam().places);
    EXPECT_EQ(flow.pageCount(), GetParam().pages);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, PageFlowTest,
    ::testing::Values(FlowCase{"NoLines", 300, {}, {}, 1},
                      FlowCase{"FillsThePageExactly",
                               300,
                               {100, 100, 100, 100},
                               {{0, 0}, {0, 100}, {0, 200}, {1, 0}},
                               2},
                      FlowCase{"ALineThatWouldCrossTheFootGoesOver",
                               300,
                               {120, 120, 120, 50},
                               {{0, 0}, {0, 120}, {1, 0}, {1, 120}},
                               2},
                      FlowCase{"ALineTallerThanAPageStaysAtTheTopOfItsOwn",
                               300,
                               {50, 700, 50},
                               {{0, 0}, {1, 0}, {2, 0}},
                               3},
                      FlowCase{"ATallFirstLine", 300, {700, 10}, {{0, 0}, {1, 0}}, 2},
                      FlowCase{"LinesOfSeveralHeights",
                               100,
                               {30.5, 30.5, 30.5, 8.5, 40, 60.25, 0},
                               {{0, 0}, {0, 30.5}, {0, 61}, {0, 91.5}, {1, 0}, {2, 0}, {2, 60.25}},
                               3}),
    testsupport::RowName());

// A million entries at 8 points on A4 in 1200 dpi: 11,112 pages, 90 lines each, the last one
// holding 10; each line a whole line height below the one before it on its page.
TEST(PageFlow, AMillionLinesGoNinetyAPageFromTheTopOfEach) {
    constexpr double kPageHeight = 14033;       // device pixels
    constexpr double kLineHeight = 9919.0 / 64; // 154.98..., in the layout's 1/64 steps
    constexpr int kLines = 1000000, kPerPage = 90;
    PageFlow flow(kPageHeight);
    int wrong = 0;
    for (int line = 0; line < kLines; ++line) {
        const PageFlow::Place at = flow.place(kLineHeight);
        const Placed expected{line / kPerPage, (line % kPerPage) * kLineHeight};
        if (Placed{at.page, at.top} != expected && ++wrong <= 3)
            ADD_FAILURE() << "line " << line << " goes on page " << at.page << " at " << at.top
                          << ", not on page " << expected.page << " at " << expected.top;
        if (at.top + kLineHeight > kPageHeight && ++wrong <= 3)
            ADD_FAILURE() << "line " << line << " crosses the foot of its page";
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(flow.pageCount(), (kLines + kPerPage - 1) / kPerPage);
}

} // namespace
